/*
 * Checks quaternion and 4x4 matrix maths mostly by what they do to vectors, so that a wrong order,
 * sign or handedness shows up as a misplaced point. The quaternion tests cover Euler angles in
 * both directions, axis and angle, products and interpolation. The matrix tests share one
 * position, rotation and scale and go on to products, inverses and the perspective projection.
 * Near compares points, AxisErrorDegrees compares whole rotations, and NearIdentity compares a
 * matrix element by element.
 */
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // The tolerance limits the length of the difference, not each component. A NaN in any
    // component makes the length NaN, the comparison below false, and the check fail.
    const float off = (actual - expected).Magnitude();
    if (off <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << off
                                         << " away from (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ")";
}

// How far apart, in degrees, two rotations put the three axes. Works on rotated vectors
// only, so it checks Angle() and Euler() without relying on them; a quaternion that is not
// of unit length also shows up, since it stretches the axes.
float AxisErrorDegrees(Quaternion a, Quaternion b) {
    float worst = 0.0f;
    for (const Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        // Keeps the axis that ends up furthest off: an axis lying along the turn between a and b
        // does not move, so one axis alone could hide an error.
        worst = std::max(worst, (a * axis - b * axis).Magnitude());
    }
    // Two unit vectors an angle apart are 2 sin(angle / 2) from each other, and this solves that
    // for the angle. At 90 degrees the distance is 1.41421, half of it is 0.7071, whose arcsine is
    // 45 degrees, doubled to 90. The cap at 1 keeps asin in its domain when stretched axes lie
    // more than 2 apart.
    return 2.0f * std::asin(std::min(worst * 0.5f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

constexpr Vector3 kDown{0.0f, -1.0f, 0.0f};

TEST(Quaternion, EulerTurnsZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The two-angle rows are chosen so that the other order gives another answer. For 90, 0, 90
    // the z turn takes right to up and the x turn takes up to forward; with x first, right would
    // stay put and then end at up.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},   // yaw right
        {{90, 0, 0}, Vector3::Forward(), kDown},              // pitch nose down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},        // roll
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // z before x
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},       // z before y
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},       // x before y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(Quaternion, EulerAnglesComeBackWithinZeroTo360) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    // Several angle triples describe one rotation, so the expected ones are the form EulerAngles
    // picks. A turn of 180 about x flips up and forward; 180 about z and then 180 about y does the
    // same with x at 0.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},          {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, -360}, {0, 10, 0}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}}, {{180, 0, 0}, {0, 180, 180}},  // x is kept within -90..90 (as 270..360
                                                                              // and 0..90)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        const Vector3 e = Quaternion::Euler(c.euler).EulerAngles();
        for (const float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f);
            // The upper end is excluded: a tiny negative angle such as -0.0001 wraps to 359.9999,
            // and one that would round up to 360 has to come out as something smaller.
            EXPECT_LT(angle, 360.0f);
        }
        // 0 and 359.9999 are neighbours, so compare on the circle.
        const auto circle = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); };
        // The remainder lies within -180..180, so 0 against 359.9999 counts as 0.0001 apart.
        EXPECT_LT(circle(e.x, c.expected.x), 1e-3f) << e.x;
        EXPECT_LT(circle(e.y, c.expected.y), 1e-3f) << e.y;
        EXPECT_LT(circle(e.z, c.expected.z), 1e-3f) << e.z;
    }
}

TEST(Quaternion, EulerAnglesRoundTripToTheSameRotationEvenAtGimbalLock) {
    // Crowded around 90 and -90, where the y and z turns share an axis and only their sum or
    // difference is fixed. Values past 90 must come back as another triple: 135, 0, 0 is the same
    // rotation as 45, 180, 180.
    const float xs[] = {-90.0f, -89.999f, -89.99f, -89.95f, -89.9f, -45.0f, 0.0f,   30.0f,  89.9f,
                        89.95f, 89.99f,   89.999f, 90.0f,   90.01f, 135.0f, 180.0f, 269.95f};
    const float ys[] = {0.0f, 45.0f, -170.0f, 300.0f};
    const float zs[] = {0.0f, 30.0f, -120.0f, 179.0f};
    for (const float x : xs) {
        for (const float y : ys) {
            for (const float z : zs) {
                SCOPED_TRACE(::testing::Message() << "euler " << x << ", " << y << ", " << z);
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                for (const float angle : {e.x, e.y, e.z}) {
                    // Stops the whole test at the first angle out of range, instead of repeating
                    // the failure through up to 272 combinations.
                    ASSERT_GE(angle, 0.0f);
                    ASSERT_LT(angle, 360.0f);
                }
                // The rotations are compared, not the angles, because near the lock many triples
                // are equally right.
                EXPECT_LT(AxisErrorDegrees(Quaternion::Euler(e), q), 0.01f)
                    << "came back as " << e.x << ", " << e.y << ", " << e.z;
            }
        }
    }
}

TEST(Quaternion, AngleAxisAndAngleAgree) {
    const Vector3 axis{1.0f, -2.0f, 0.5f};  // deliberately not of unit length
    struct Case {
        float degrees;
        float expectedAngle;  // the shorter way round
    };
    // The angle between two rotations has no sign and does not pass 180: -45 reads as 45, and 270
    // one way is 90 the other way.
    const Case cases[] = {{0.01f, 0.01f}, {30, 30}, {-45, 45}, {180, 180}, {270, 90}, {360, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees");
        const Quaternion q = Quaternion::AngleAxis(c.degrees, axis);
        EXPECT_NEAR(Angle(Quaternion::Identity(), q), c.expectedAngle, 1e-3f);
        // The axis is about 2.29 long, so this also shows that AngleAxis scales it to unit length
        // before use; otherwise the quaternion would stretch what it turns.
        EXPECT_TRUE(Near(q * axis, axis));  // the axis itself does not move
    }
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::Forward(), Vector3::Right()));
    // q and -q are the same rotation.
    const Quaternion q = Quaternion::Euler(20, 40, 60);
    // All four components change sign, so the dot product of the two is -1. Angle must treat that
    // like +1 and not report a full turn.
    EXPECT_NEAR(Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
}

// A zero vector has no direction to normalise, so every angle tried here has to give the identity
// and not a division by zero.
TEST(Quaternion, AngleAxisAboutNoAxisIsNoTurn) {
    for (const float degrees : {0.0f, 90.0f, 180.0f}) {
        EXPECT_EQ(Quaternion::AngleAxis(degrees, Vector3::Zero()), Quaternion::Identity()) << degrees;
    }
}

TEST(Quaternion, ProductsApplyTheRightOperandFirstAndInverseUndoes) {
    const Quaternion a = Quaternion::Euler(30, -50, 110);
    const Quaternion b = Quaternion::AngleAxis(70, {0.3f, 1.0f, -0.4f});
    const Vector3 v{0.2f, -1.5f, 3.0f};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    // Shows that a and b do not commute; if they did, the line above would pass with the operands
    // applied in either order.
    EXPECT_FALSE(Near((b * a) * v, a * (b * v)));
    EXPECT_TRUE(Near(a.Inverse() * (a * v), v));
    EXPECT_LT(AxisErrorDegrees(a * a.Inverse(), Quaternion::Identity()), 1e-3f);
}

TEST(Quaternion, SlerpTakesTheShorterArcAndClampsT) {
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::Up());
    struct Case {
        Quaternion to;
        float t;
        float expectedDegreesAboutUp;
    };
    // Each row starts from no turn. A t of -1 or 2 is held at the ends, giving 0 and 90. A turn of
    // 270 is the same as -90, so half of it is -45 and not 135.
    const Case cases[] = {
        {quarter, 0.5f, 45},
        {quarter, -1.0f, 0},
        {quarter, 2.0f, 90},
        {{-quarter.x, -quarter.y, -quarter.z, -quarter.w}, 0.5f, 45},  // same rotation, other sign
        {Quaternion::AngleAxis(270, Vector3::Up()), 0.5f, -45},        // the short way is backwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t << ", expected " << c.expectedDegreesAboutUp);
        const Quaternion q = Quaternion::Slerp(Quaternion::Identity(), c.to, c.t);
        EXPECT_LT(AxisErrorDegrees(q, Quaternion::AngleAxis(c.expectedDegreesAboutUp, Vector3::Up())), 0.01f);
    }
}

TEST(Quaternion, SlerpUnclampedKeepsTurningPastBothEnds) {
    // Incremental tween loops call this with t well past 1, also for small turns.
    const Quaternion from = Quaternion::Euler(10, 20, 30);
    const Vector3 axis{0.2f, 1.0f, -0.3f};
    struct Case {
        float degrees;
        float t;
    };
    // A turn of 2 degrees with t 10 must reach 20 degrees. Blending the quaternions in a straight
    // line and normalising would stop near 19.83, well outside the 0.01 allowed, so small angles
    // cannot fall back on that once t leaves 0..1.
    const Case cases[] = {{90, 2}, {90, -0.5f}, {40, 3.5f}, {3, -3}, {2, 10}, {0.5f, 20}, {0.1f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, t " << c.t);
        const Quaternion to = Quaternion::AngleAxis(c.degrees, axis) * from;
        // The turn is multiplied on the left of from, so it is applied after it, just as in to;
        // only its angle is scaled by t.
        const Quaternion expected = Quaternion::AngleAxis(c.degrees * c.t, axis) * from;
        EXPECT_LT(AxisErrorDegrees(Quaternion::SlerpUnclamped(from, to, c.t), expected), 0.01f);
    }
}

::testing::AssertionResult NearIdentity(const Matrix4x4& m) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const float expected = i == j ? 1.0f : 0.0f;
            if (std::fabs(m.m[i][j] - expected) > 1e-5f) {
                // Reports the first element that is off and stops there. The tolerance applies to
                // each element by itself.
                return ::testing::AssertionFailure() << "m[" << i << "][" << j << "] = " << m.m[i][j];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

const Vector3 kPosition{4.0f, -1.0f, 7.0f};
const Quaternion kRotation = Quaternion::Euler(20, -35, 60);
// With a uniform scale, scaling and rotating could be swapped without any change, and a wrong
// order in TRS would go unnoticed.
const Vector3 kScale{2.0f, 0.25f, 5.0f};  // non-uniform on purpose

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Matrix4x4 m = Matrix4x4::TRS(kPosition, kRotation, kScale);
    for (const Vector3 p : {Vector3::Zero(), Vector3{1, 2, 3}, Vector3{-0.5f, 4, -2}}) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y << ", " << p.z);
        EXPECT_TRUE(Near(m.MultiplyPoint(p), kPosition + kRotation * Scale(kScale, p)));
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), kPosition + kRotation * Scale(kScale, p)));
        EXPECT_TRUE(Near(m.MultiplyVector(p), kRotation * Scale(kScale, p)));  // no translation
    }
    // A tolerance of 0 asks for the exact position: it must come through TRS without rounding.
    EXPECT_TRUE(Near(m.GetPosition(), kPosition, 0.0f));
    EXPECT_TRUE(Near(m.GetLossyScale(), kScale));
}

TEST(Matrix4x4, ProductAppliesTheRightMatrixFirst) {
    const Matrix4x4 parent = Matrix4x4::TRS(kPosition, kRotation, kScale);
    const Matrix4x4 child = Matrix4x4::TRS({0, 3, -1}, Quaternion::Euler(0, 90, 10), {1, 2, 1});
    const Vector3 p{1.0f, -2.0f, 0.5f};
    EXPECT_TRUE(Near((parent * child).MultiplyPoint(p), parent.MultiplyPoint(child.MultiplyPoint(p))));
    EXPECT_FALSE(Near((child * parent).MultiplyPoint(p), parent.MultiplyPoint(child.MultiplyPoint(p))));
    // Compared without a tolerance: multiplying by the identity must not change any element.
    EXPECT_EQ(Matrix4x4::Identity() * parent, parent);
    EXPECT_EQ(parent * Matrix4x4::Identity(), parent);
}

TEST(Matrix4x4, InverseUndoesTrsAndProjection) {
    const Matrix4x4 trs = Matrix4x4::TRS(kPosition, kRotation, kScale);
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 100);
    // The projection divides by depth, so its last row is not 0, 0, 0, 1. An inverse that only
    // handled affine matrices would pass the first case and fail the other two.
    for (const Matrix4x4& m : {trs, projection, trs * projection}) {
        const Matrix4x4 inverse = m.Inverse();
        EXPECT_TRUE(NearIdentity(m * inverse));
        EXPECT_TRUE(NearIdentity(inverse * m));
        const Vector3 p{0.5f, -0.2f, 10.0f};
        // Looser than the default, as rounding adds up over two transforms with a divide by w.
        EXPECT_TRUE(Near(inverse.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
    }
}

TEST(Matrix4x4, SingularMatrixInvertsToIdentity) {
    // A y scale of 0 turns a whole column to zero, so the determinant is 0 and no inverse exists.
    // The caller gets the identity, with no other sign of failure.
    const Matrix4x4 flat = Matrix4x4::TRS(kPosition, kRotation, {1, 0, 1});
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Identity());
}

TEST(Matrix4x4, PerspectiveMapsTheViewFrustumOntoClipSpace) {
    // 90 degrees vertically, twice as wide: at distance d the frustum is 2d tall and 4d wide.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 101);
    struct Case {
        Vector3 view;
        Vector3 clip;
    };
    // The view looks along +z. With near 1 and far 101, clip z at distance d is 1.02 - 2.02 / d:
    // -1 at d = 1, 1 at d = 101, 0.818 at d = 10 and 0.616 at d = 5. At d = 10 the half width is
    // 20 and the half height 10, so the point 20, 10 lands on 1, 1.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, -1}},         // near plane
        {{0, 0, 101}, {0, 0, 1}},        // far plane
        {{20, 10, 10}, {1, 1, 0.818f}},  // top right corner
        {{-5, -2.5f, 5}, {-0.5f, -0.5f, 0.616f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.view.x << ", " << c.view.y << ", " << c.view.z);
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.clip));
    }
}

}  // namespace
}  // namespace engine
