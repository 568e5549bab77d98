// What each kind of tween drives and where it ends.
#include <algorithm>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"

namespace engine::testing {
namespace {

// The readings a kind can be checked by: positions, scale, or where the object faces.
Vector3 WorldPosition(const Transform& t) { return t.GetPosition(); }
Vector3 LocalPosition(const Transform& t) { return t.GetLocalPosition(); }
Vector3 LocalScale(const Transform& t) { return t.GetLocalScale(); }
// Reads a rotation as a direction, so that rotations fit the same check as positions. A roll about
// the forward axis would not show in it.
Vector3 WorldForward(const Transform& t) { return t.Forward(); }

// One row for each kind of tween. Plain function pointers are enough because the lambdas in the
// table capture nothing.
struct KindCase {
    const char* name;
    Tween (*start)(Transform&);
    // Decides the space in which the expected value is given, world or local.
    Vector3 (*read)(const Transform&);
    Vector3 expected;
};

// The object sits under a parent at (10, 0, 0) turned 90 degrees about y, at local
// (1, 2, 3): world (13, 2, -1), facing world +x. World and local readings differ.
const KindCase kKinds[] = {
    {"Move",
     [](Transform& t) {
         // The target is a world position, so the parent's offset and turn must not show in the
         // result.
         return Tweens::Move(t, {4, 5, 6}, 1);
     },
     WorldPosition,
     {4, 5, 6}},
    {"LocalMove",
     [](Transform& t) {
         return Tweens::LocalMove(t, {4, 5, 6}, 1);
     },
     LocalPosition,
     {4, 5, 6}},
    {"MoveX", [](Transform& t) { return Tweens::MoveX(t, 7, 1); }, WorldPosition, {7, 2, -1}},
    {"MoveY", [](Transform& t) { return Tweens::MoveY(t, 7, 1); }, WorldPosition, {13, 7, -1}},
    {"LocalMoveY", [](Transform& t) { return Tweens::LocalMoveY(t, 7, 1); }, LocalPosition, {1, 7, 3}},
    {"Scale",
     [](Transform& t) {
         return Tweens::Scale(t, Vector3{2, 3, 4}, 1);
     },
     LocalScale,
     {2, 3, 4}},
    {"ScaleUniform", [](Transform& t) { return Tweens::Scale(t, 0.5f, 1); }, LocalScale, {0.5f, 0.5f, 0.5f}},
    {"ScaleX", [](Transform& t) { return Tweens::ScaleX(t, 2, 1); }, LocalScale, {2, 1, 1}},
    {"ScaleY", [](Transform& t) { return Tweens::ScaleY(t, 3, 1); }, LocalScale, {1, 3, 1}},
    {"LocalPath",
     [](Transform& t) {
         // The path begins where the object stands, at (1, 2, 3): 2 units along z, then 3 along x.
         // The array itself is gone once the lambda returns, before the first step.
         const Vector3 points[] = {{1, 2, 5}, {4, 2, 5}};
         return Tweens::LocalPath(t, points, 1);
     },
     LocalPosition,
     {4, 2, 5}},
    {"RotateFast",
     [](Transform& t) {
         // A world rotation replaces the parent's turn: -90 degrees about y faces -x.
         return Tweens::Rotate(t, {0, -90, 0}, 1);
     },
     WorldForward,
     {-1, 0, 0}},
    {"LocalRotateFast",
     [](Transform& t) {
         // The parent's 90 degrees and the local -90 cancel out, so the object faces world +z.
         return Tweens::LocalRotate(t, {0, -90, 0}, 1);
     },
     WorldForward,
     {0, 0, 1}},
    {"RotateBeyond360",
     [](Transform& t) {
         // 360 degrees is the same orientation as 0, hence world +z at the end.
         return Tweens::Rotate(t, {0, 360, 0}, 1, RotateMode::FastBeyond360);
     },
     WorldForward,
     {0, 0, 1}},
    {"LocalRotateBeyond360",
     [](Transform& t) {
         // A full turn ends facing +x, just where it began, so the reading at half time is what
         // shows that the object turned at all.
         return Tweens::LocalRotate(t, {360, 0, 0}, 1, RotateMode::FastBeyond360);
     },
     WorldForward,
     {1, 0, 0}},
};

// The threshold lies far above the 1e-4 tolerance of the end check, so rounding cannot pass for
// progress.
bool Differs(Vector3 a, Vector3 b) { return (a - b).Magnitude() > 0.01f; }

class TweenKinds : public TweenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKinds, MovesThroughTheMiddleAndEndsOnItsEndValue) {
    const KindCase& kind = GetParam();
    Transform& parent = NewObject("parent", {10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Transform& object = GameObject::Create("object", &parent).GetTransform();
    object.SetLocalPosition({1, 2, 3});
    const Vector3 before = kind.read(object);

    Tween tween = kind.start(object);
    // No kind sets an ease, so the default out-quad has covered three quarters of the way here:
    // MoveX goes from 13 to 7 and stands at 8.5.
    Run(0.5f);
    const Vector3 middle = kind.read(object);
    EXPECT_TRUE(Differs(middle, before)) << "no progress by half time";
    EXPECT_TRUE(Differs(middle, kind.expected)) << "already at the end by half time";
    EXPECT_TRUE(tween.IsActive());

    // Runs to 1.25 s, a quarter second past the end, so an overshoot would show too.
    Run(0.75f);
    ExpectNear(kind.read(object), kind.expected);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TweenKinds, ::testing::ValuesIn(kKinds), CaseName{});

// The three tweens last 1 s and the test runs for 1 s, so none of them is left to write to the
// dial when it goes out of scope.
TEST_F(TweenTest, GenericPropertiesDriveTheirObjectWithTheDefaultOutQuadEase) {
    Dial dial;
    dial.vector = {0, 0, 0};
    // Alpha starts at 1 and fades to 0 while the other channels rise, so the half-time value of
    // 0.5 checks a falling channel.
    dial.color = {0, 0, 0, 1};
    Tweens::FloatProperty(dial, Dial::GetValue, Dial::SetValue, 10, 1);
    Tweens::VectorProperty(dial, Dial::GetVector, Dial::SetVector, {2, 4, 8}, 1).SetEase(Ease::Linear);
    Tweens::ColorProperty(dial, Dial::GetColor, Dial::SetColor, {1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);

    Run(0.5f);
    EXPECT_NEAR(dial.value, 7.5f, 1e-4f);  // out-quad is three quarters there at half time
    ExpectNear(dial.vector, {1, 2, 4});
    EXPECT_NEAR(dial.color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(dial.color.a, 0.5f, 1e-4f);

    Run(0.5f);
    EXPECT_EQ(dial.value, 10.0f);
    EXPECT_EQ(dial.vector, (Vector3{2, 4, 8}));
    EXPECT_EQ(dial.color, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, GenericPropertyWithoutAccessorsIsRefused) {
    Dial dial;
    // A single missing accessor is enough: the handle comes back inactive and nothing is added to
    // the active tweens.
    const Tween tween = Tweens::FloatProperty(dial, nullptr, Dial::SetValue, 1, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(LogContains("getter and a setter"));
}

// A point the curve has to pass: the eased value expected at progress t.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, CurvesPassTheirTellingPointsAndEndExactly) {
    // In-expo at one half is (2^5 - 1) / (2^10 - 1), a curve shifted and scaled to start at
    // exactly 0. Out-bounce first touches 1 at t = 1 / 2.75. Flash peaks half way and is falling
    // again at 0.75.
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::InOutSine, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InExpo, 0.5f, 31.0f / 1023.0f}, {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::Flash, 0.5f, 1.0f},      {Ease::Flash, 0.75f, 0.75f},
    };
    for (const EasePoint& p : points) {
        EXPECT_NEAR(ApplyEase(p.ease, p.t), p.expected, 1e-5f) << static_cast<int>(p.ease) << " at " << p.t;
    }
    // This list is kept by hand, so a new ease is checked here only once it is added.
    const Ease all[] = {Ease::Linear, Ease::InOutSine, Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad, Ease::OutCubic,
                        Ease::InExpo, Ease::InBack,    Ease::OutBack, Ease::OutBounce, Ease::Flash};
    for (const Ease ease : all) {
        // The ends are compared exactly, because tweens are expected to land on their end value
        // without a remainder.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f) << static_cast<int>(ease);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f) << "progress past the end is clamped";
    }
    // The back curves swing past their ends on the way.
    EXPECT_LT(ApplyEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f);
    // The bounce falls back between its hits and never leaves 0..1.
    EXPECT_LT(ApplyEase(Ease::OutBounce, 0.55f), ApplyEase(Ease::OutBounce, 1 / 2.75f));
    // Adding 0.01 over and over is not exact in float, so the loop may stop just short of 1; that
    // point has its own check above.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(ApplyEase(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(ApplyEase(Ease::OutBounce, t), 1.0f);
    }
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndBeyond360MakesFullTurns) {
    Transform& shortWay = NewObject("short");
    Transform& fullTurn = NewObject("full");
    // 270 degrees one way is 90 the other: the short way is a quarter turn.
    Tweens::Rotate(shortWay, {0, 270, 0}, 1).SetEase(Ease::Linear);
    // The end is the same orientation as the start. Taken the short way there would be nothing to
    // turn, while a full turn stands at 180 degrees at half time.
    Tweens::LocalRotate(fullTurn, {0, 0, 360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);

    Run(0.5f);
    EXPECT_NEAR(DegreesBetween(shortWay.GetRotation(), Quaternion::Identity()), 45.0f, 0.05f);
    EXPECT_NEAR(DegreesBetween(fullTurn.GetRotation(), Quaternion::Identity()), 180.0f, 0.05f);
    Run(0.5f);
    EXPECT_NEAR(DegreesBetween(shortWay.GetRotation(), Quaternion::Euler(0, 270, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(DegreesBetween(fullTurn.GetRotation(), Quaternion::Identity()), 0.0f, 0.05f);
}

TEST_F(TweenTest, PunchScaleSwingsBothWaysAroundItsStartAndEndsThere) {
    Transform& elastic = NewObject("elastic");
    Transform& stiff = NewObject("stiff");
    elastic.SetLocalScale({2, 2, 2});
    stiff.SetLocalScale({2, 2, 2});
    // The two punches differ in the last argument alone, the elasticity, so any difference in
    // their swing comes from it.
    Tweens::PunchScale(elastic, {0.5f, 0.5f, 0.5f}, 1, 6, 1).SetEase(Ease::Linear);
    Tweens::PunchScale(stiff, {0.5f, 0.5f, 0.5f}, 1, 6, 0).SetEase(Ease::Linear);

    float elasticLow = 2, elasticHigh = 2, stiffLow = 2;
    // Steps by hand instead of calling Run, since the extremes can fall on any of the 64 steps of
    // that second.
    for (int i = 0; i < 64; ++i) {
        Tweens::Advance(1.0f / 64.0f);
        elasticLow = std::min(elasticLow, elastic.GetLocalScale().x);
        elasticHigh = std::max(elasticHigh, elastic.GetLocalScale().x);
        stiffLow = std::min(stiffLow, stiff.GetLocalScale().x);
    }
    // The start of 2 plus the punch of 0.5 gives 2.5; the bound lies lower because the swing need
    // not reach it in full.
    EXPECT_GT(elasticHigh, 2.3f);
    EXPECT_LT(elasticLow, 1.8f);
    EXPECT_GE(stiffLow, 2.0f) << "without elasticity it never swings below the start";
    EXPECT_EQ(elastic.GetLocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(stiff.GetLocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, JumpHopsItsHeightAndLandsExactlyOnItsEnd) {
    // Most of these coordinates have no exact binary form, so a landing computed by adding up
    // changes could miss the end by a rounding error.
    Transform& runner = NewObject("runner", {0.1f, 0.3f, 0.7f});
    const Vector3 end{4.3f, 0.9f, -2.1f};
    const Sequence jump = Tweens::Jump(runner, end, 2.0f, 2, 1.0f);

    // Each hop peaks at its middle, about `height` over the straight line, and the first
    // one lands half way through.
    Run(0.25f);
    // The straight line climbs 0.6, from 0.3 to 0.9. At a quarter of the time it has risen 0.15,
    // and the first hop adds its full height of 2.
    EXPECT_NEAR(runner.GetPosition().y, 0.3f + 0.25f * 0.6f + 2.0f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(runner.GetPosition().y, 0.3f + 0.5f * 0.6f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(runner.GetPosition().y, 0.3f + 0.75f * 0.6f + 2.0f, 1e-3f);
    // Goes 0.25 s past the end, where the position must equal the end exactly.
    Run(0.5f);
    EXPECT_EQ(runner.GetPosition(), end);
    EXPECT_FALSE(jump.IsActive());
}

TEST_F(TweenTest, JumpWithTheFlashEaseStillLandsExactly) {
    Transform& runner = NewObject("runner", {1, 0, 0});
    // Start and end are the same point, so the height is all that moves. Flash reaches the end of
    // the timeline at half time and then runs back, yet its value at full time is 1, which puts
    // the runner on the ground.
    Tweens::Jump(runner, {1, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Flash);
    Run(1.25f);
    EXPECT_EQ(runner.GetPosition(), (Vector3{1, 0, 0}));
}

TEST_F(TweenTest, LocalPathRunsAtConstantSpeedThroughItsPoints) {
    Transform& item = NewObject("item");
    const std::vector<Vector3> points{{4, 0, 0}, {4, 0, 4}};
    Tweens::LocalPath(item, points, 1).SetEase(Ease::Linear);

    // The path is 8 units long, 4 along x and then 4 along z. A quarter of the time gives 2 units;
    // three quarters give 6, which is 2 past the corner.
    Run(0.25f);
    ExpectNear(item.GetLocalPosition(), {2, 0, 0});
    Run(0.5f);
    ExpectNear(item.GetLocalPosition(), {4, 0, 2});
    Run(0.5f);
    EXPECT_EQ(item.GetLocalPosition(), (Vector3{4, 0, 4}));
}

}  // namespace
}  // namespace engine::testing
