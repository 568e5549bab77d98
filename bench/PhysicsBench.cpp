#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

#ifdef CHIBI_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

// Trigger detection for a running crowd: N runner boxes on layer 3 (which ignores itself)
// packed 8 wide and 20 deep, against 500 road boxes (gates, turned obstacles, coins,
// walls) under one parent that scrolls toward the crowd every frame while the crowd
// sways sideways, so every box moves every frame. Our physics step and Bullet's collision
// world run the same boxes through the same motion in the same run, one frame each per
// iteration; the counters give each one's milliseconds per frame, their ratio and the
// overlapping pairs each found (which must agree).
// BM_CrowdTriggersLayout also moves every runner within the crowd each frame, as the
// formation's layout tween does; BM_StackedGates adds a gate group whose 1,000 gates stand
// in one place on the road and reports the frame against the same road without them.
// Bullet joins when the benchmark is built with CHIBI_BENCH_BULLET and Bullet's include
// folder and libraries (BulletCollision, LinearMath).

namespace {

constexpr int kRoadBoxes = 500;
constexpr int kRunnerLayer = 3;
constexpr int kRoadLayer = 0;
constexpr float kRoadSpacing = 2.0f;
constexpr float kRoadLength = 12.0f + kRoadBoxes * kRoadSpacing;
constexpr float kScrollPerFrame = 0.3f;

struct BoxSpec {
    engine::Vector3 position;  // local to its parent
    engine::Vector3 size;
    float yawDegrees = 0.0f;
};

struct Workload {
    std::vector<BoxSpec> runners;
    std::vector<BoxSpec> road;

    explicit Workload(int runnerCount) {
        std::mt19937 random(2024);
        std::uniform_real_distribution<float> lateral(-4.0f, 4.0f);
        std::uniform_real_distribution<float> depth(0.0f, 20.0f);
        for (int i = 0; i < runnerCount; ++i)
            runners.push_back({{lateral(random), 0.5f, depth(random)}, {0.4f, 1.0f, 0.4f}});
        std::uniform_real_distribution<float> lane(-3.0f, 3.0f);
        for (int i = 0; i < kRoadBoxes; ++i) {
            const float z = 24.0f + static_cast<float>(i) * kRoadSpacing;
            switch (i % 5) {
                case 0: road.push_back({{-2.0f, 1.0f, z}, {4.0f, 2.0f, 0.3f}}); break;         // blue gate
                case 1: road.push_back({{2.0f, 1.0f, z}, {4.0f, 2.0f, 0.3f}}); break;          // red gate
                case 2: road.push_back({{lane(random), 0.5f, z}, {1, 1, 1}, 45.0f}); break;    // turned obstacle
                case 3: road.push_back({{lane(random), 0.5f, z}, {0.5f, 0.5f, 0.5f}}); break;  // coin
                default: road.push_back({{0.0f, 0.5f, z}, {8.0f, 1.0f, 0.5f}}); break;         // wall
            }
        }
    }
    static float RoadOffset(int64_t frame) {
        return -std::fmod(static_cast<float>(frame) * kScrollPerFrame, kRoadLength);
    }
    static float CrowdSway(int64_t frame) { return 0.5f * std::sin(static_cast<float>(frame) * 0.05f); }
    // Where runner `i` stands in the crowd at `frame` when the layout moves them: the
    // formation breathes, each runner a little out of step with the others.
    engine::Vector3 RunnerPlace(size_t i, int64_t frame) const {
        const engine::Vector3 base = runners[i].position;
        const float breath = 1.0f + 0.03f * std::sin(static_cast<float>(frame) * 0.1f + static_cast<float>(i % 17));
        return {base.x * breath, base.y, base.z * breath};
    }
    // A gate group of `count` gates standing in one place across the road, past its end.
    void AddStackedGates(int count) {
        for (int i = 0; i < count; ++i) road.push_back({{0.0f, 1.0f, kRoadLength - 4.0f}, {4.0f, 2.0f, 0.3f}});
    }
};

// Counts the pairs open on the road: one enter per pair raises it, one leave lowers it.
class PairCounter final : public engine::Component {
public:
    static int64_t& Open() {
        static int64_t open = 0;
        return open;
    }
    void OnTriggerEnter(engine::BoxCollider&) override { ++Open(); }
    void OnTriggerExit(engine::BoxCollider&) override { --Open(); }
};

class ChibiScene {
public:
    ChibiScene(const Workload& work, bool layoutMoves) : work_(work), layoutMoves_(layoutMoves) {
        engine::Engine::Reset();
        engine::Physics::Reset();
        PairCounter::Open() = 0;
        engine::Physics::IgnoreLayerCollision(kRunnerLayer, kRunnerLayer);
        crowd_ = &engine::GameObject::Create("Crowd");
        road_ = &engine::GameObject::Create("Road");
        for (const BoxSpec& placement : work.runners) runners_.push_back(&Add(placement, *crowd_, kRunnerLayer, false));
        for (const BoxSpec& placement : work.road) Add(placement, *road_, kRoadLayer, true).AddComponent<PairCounter>();
    }
    ~ChibiScene() {
        engine::Engine::Reset();
        engine::Physics::Reset();
    }
    void Frame(int64_t frame) {
        if (layoutMoves_) {
            for (size_t i = 0; i < runners_.size(); ++i) {
                runners_[i]->GetTransform().SetLocalPosition(work_.RunnerPlace(i, frame));
            }
        }
        crowd_->GetTransform().SetPosition({Workload::CrowdSway(frame), 0, 0});
        road_->GetTransform().SetPosition({0, 0, Workload::RoadOffset(frame)});
        engine::Physics::Step();
    }
    static int64_t OpenPairs() { return PairCounter::Open(); }

private:
    static engine::GameObject& Add(const BoxSpec& placement, engine::GameObject& parent, int layer, bool trigger) {
        engine::GameObject& object = engine::GameObject::Create("Box", &parent.GetTransform());
        object.SetLayer(layer);
        object.GetTransform().SetLocalPosition(placement.position);
        object.GetTransform().SetLocalEulerAngles({0, placement.yawDegrees, 0});
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = placement.size;
        box.isTrigger = trigger;
        return object;
    }

    const Workload& work_;
    bool layoutMoves_;
    std::vector<engine::GameObject*> runners_;
    engine::GameObject* crowd_ = nullptr;
    engine::GameObject* road_ = nullptr;
};

#ifdef CHIBI_BENCH_BULLET
// The same boxes in Bullet's collision world: a dynamic AABB tree broadphase, the default
// narrowphase (box-box), runners filtered against each other by group and mask, road boxes
// without contact response (triggers). Overlaps are read from the contact manifolds and
// compared with the last frame's, like our step does.
// Both report the same pairs up to boxes that merely graze.
class BulletScene {
public:
    BulletScene(const Workload& work, bool layoutMoves)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_), work_(work), layoutMoves_(layoutMoves) {
        for (const BoxSpec& placement : work.runners) Add(placement, kRunnerGroup, kRoadGroup, false);
        for (const BoxSpec& placement : work.road) Add(placement, kRoadGroup, kRoadGroup | kRunnerGroup, true);
    }
    ~BulletScene() {
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }
    void Frame(int64_t frame) {
        const btVector3 crowd(Workload::CrowdSway(frame), 0, 0);
        const btVector3 road(0, 0, Workload::RoadOffset(frame));
        const size_t runners = work_.runners.size();
        for (size_t i = 0; i < objects_.size(); ++i) {
            const BoxSpec& placement = i < runners ? work_.runners[i] : work_.road[i - runners];
            const engine::Vector3 p = layoutMoves_ && i < runners ? work_.RunnerPlace(i, frame) : placement.position;
            const btVector3 local(p.x, p.y, p.z);
            btTransform& t = objects_[i]->getWorldTransform();
            t.setOrigin((i < runners ? crowd : road) + local);
        }
        world_.performDiscreteCollisionDetection();
        CollectPairs();
    }
    int64_t OpenPairs() const { return static_cast<int64_t>(previous_.size()); }

private:
    static constexpr int kRunnerGroup = 1 << 3;
    static constexpr int kRoadGroup = 1 << 0;

    void Add(const BoxSpec& placement, int group, int mask, bool trigger) {
        shapes_.push_back(
            std::make_unique<btBoxShape>(btVector3(placement.size.x, placement.size.y, placement.size.z) * 0.5f));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes_.back().get());
        btTransform t;
        t.setIdentity();
        t.setRotation(btQuaternion(btVector3(0, 1, 0), placement.yawDegrees * SIMD_PI / 180.0f));
        t.setOrigin(btVector3(placement.position.x, placement.position.y, placement.position.z));
        object->setWorldTransform(t);
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setActivationState(DISABLE_DEACTIVATION);
        object->setUserIndex(static_cast<int>(objects_.size()));
        world_.addCollisionObject(object.get(), group, mask);
        objects_.push_back(std::move(object));
    }
    void CollectPairs() {
        current_.clear();
        const int manifolds = dispatcher_.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
            bool touching = false;
            for (int c = 0; c < manifold->getNumContacts() && !touching; ++c) {
                touching = manifold->getContactPoint(c).getDistance() < 0.0f;
            }
            // Kept contact points outlive the overlap by a frame or two; a trigger wants
            // only this frame's, so each frame starts from fresh points.
            manifold->clearManifold();
            if (!touching) continue;
            auto a = static_cast<uint32_t>(manifold->getBody0()->getUserIndex());
            auto b = static_cast<uint32_t>(manifold->getBody1()->getUserIndex());
            if (b < a) std::swap(a, b);
            current_.push_back((uint64_t{a} << 32) | b);
        }
        std::sort(current_.begin(), current_.end());
        changes_ = 0;
        // Enters and leaves, as a trigger system would report them.
        std::vector<uint64_t>::const_iterator p = previous_.begin(), c = current_.begin();
        while (p != previous_.end() || c != current_.end()) {
            if (c == current_.end() || (p != previous_.end() && *p < *c)) {
                ++changes_, ++p;
            } else if (p == previous_.end() || *c < *p) {
                ++changes_, ++c;
            } else {
                ++p, ++c;
            }
        }
        previous_.swap(current_);
        benchmark::DoNotOptimize(changes_);
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    const Workload& work_;
    bool layoutMoves_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<uint64_t> previous_;
    std::vector<uint64_t> current_;
    int64_t changes_ = 0;
};
#endif

template <typename Scene>
double TimeFrame(Scene& scene, int64_t frame) {
    const auto start = std::chrono::steady_clock::now();
    scene.Frame(frame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Our step and Bullet's, frame by frame on the same boxes; the counters give each one's
// milliseconds a frame, their ratio and the pairs open on average.
void CompareWithBullet(benchmark::State& state, const Workload& work, bool layoutMoves) {
    ChibiScene chibi(work, layoutMoves);
    int64_t frame = 0;
    // Warm-up: the first frames report every initial enter and grow the buffers.
    for (; frame < 30; ++frame) chibi.Frame(frame);
#ifdef CHIBI_BENCH_BULLET
    BulletScene bullet(work, layoutMoves);
    for (int64_t f = 0; f < 30; ++f) bullet.Frame(f);
    double bulletMs = 0;
#endif
    double chibiMs = 0;
    int64_t chibiPairs = 0;
    int64_t bulletPairs = 0;
    for (auto _ : state) {
        chibiMs += TimeFrame(chibi, frame);
        chibiPairs += ChibiScene::OpenPairs();
#ifdef CHIBI_BENCH_BULLET
        bulletMs += TimeFrame(bullet, frame);
        bulletPairs += bullet.OpenPairs();
#endif
        ++frame;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["chibi_ms"] = chibiMs / frames;
    state.counters["pairs_chibi"] = static_cast<double>(chibiPairs) / frames;
#ifdef CHIBI_BENCH_BULLET
    state.counters["bullet_ms"] = bulletMs / frames;
    state.counters["bullet/chibi"] = bulletMs / chibiMs;
    state.counters["pairs_bullet"] = static_cast<double>(bulletPairs) / frames;
#endif
    (void)bulletPairs;
}

void BM_CrowdTriggers(benchmark::State& state) {
    CompareWithBullet(state, Workload(static_cast<int>(state.range(0))), false);
}
BENCHMARK(BM_CrowdTriggers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CrowdTriggersLayout(benchmark::State& state) {
    CompareWithBullet(state, Workload(static_cast<int>(state.range(0))), true);
}
BENCHMARK(BM_CrowdTriggersLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The mean milliseconds of `frames` frames of our step on `work`, after the warm-up.
double MeanFrameMs(const Workload& work, int64_t frames) {
    ChibiScene scene(work, false);
    for (int64_t frame = 0; frame < 30; ++frame) scene.Frame(frame);
    double ms = 0;
    for (int64_t frame = 30; frame < 30 + frames; ++frame) ms += TimeFrame(scene, frame);
    return ms / static_cast<double>(frames);
}

// 1,000 runners on the road above, with a group of N gates standing in one place near the
// road's far end (N * (N - 1) / 2 pairs among themselves that never change; the crowd does
// not reach them in the frames measured) and, measured first, without it: stacked/plain is
// what the stack makes a frame cost.
void BM_StackedGates(benchmark::State& state) {
    const Workload plainWork(1000);
    Workload stackedWork(1000);
    stackedWork.AddStackedGates(static_cast<int>(state.range(0)));
    const double plainMs = MeanFrameMs(plainWork, 300);
    ChibiScene stacked(stackedWork, false);
    int64_t frame = 0;
    for (; frame < 30; ++frame) stacked.Frame(frame);
    double stackedMs = 0;
    int64_t stackedPairs = 0;
    for (auto _ : state) {
        stackedMs += TimeFrame(stacked, frame++);
        stackedPairs += ChibiScene::OpenPairs();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainMs;
    state.counters["stacked_ms"] = stackedMs / frames;
    state.counters["stacked/plain"] = stackedMs / frames / plainMs;
    state.counters["pairs_stacked"] = static_cast<double>(stackedPairs) / frames;
}
BENCHMARK(BM_StackedGates)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
