#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

using Clock = std::chrono::steady_clock;

// A fresh engine with `count` root objects spread along the road.
std::vector<engine::Transform*> FreshObjects(int count) {
    engine::Engine::Reset();
    engine::Engine::Start();
    std::vector<engine::Transform*> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::GameObject::Create("mover").GetTransform();
        t.SetLocalPosition({static_cast<float>(i % 9) - 4.0f, 0.0f, static_cast<float>(i) * 0.1f});
        objects.push_back(&t);
    }
    return objects;
}

double NanosecondsPer(Clock::duration elapsed, double items) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) / items;
}

// One frame step of N running world-position tweens (endless yoyo, so none ends while
// measured). ns_per_tween is the frame cost divided by the number of tweens.
void BM_TweenAdvanceMoves(benchmark::State& state) {
    const int kTweens = static_cast<int>(state.range(0));
    const std::vector<engine::Transform*> objects = FreshObjects(kTweens);
    for (engine::Transform* t : objects) {
        engine::Tweens::Move(*t, t->GetLocalPosition() + engine::Vector3{0.0f, 2.0f, 5.0f}, 10.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::Tweens::Advance(1.0f / 60.0f);  // every tween has started and read its start

    Clock::duration measured{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine::Tweens::Advance(1.0f / 60.0f);
        measured += Clock::now() - start;
    }
    const double tweens = static_cast<double>(kTweens) * static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = NanosecondsPer(measured, tweens);
    state.SetItemsProcessed(static_cast<int64_t>(tweens));
    engine::Engine::Reset();
}
BENCHMARK(BM_TweenAdvanceMoves)->Arg(100000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A re-forming crowd: N runners under one parent, each with a local move (out-back, 0.5 s)
// that is turned towards a new place before every step, as a crowd held at N re-forms
// after each loss. ns_per_tween is the step's cost per turned move.
void BM_TweenAdvanceTurnedMoves(benchmark::State& state) {
    const int kTweens = static_cast<int>(state.range(0));
    engine::Engine::Reset();
    engine::Engine::Start();
    engine::Transform& crowd = engine::GameObject::Create("crowd").GetTransform();
    std::vector<engine::Tween> moves;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& t = engine::GameObject::Create("runner", &crowd).GetTransform();
        moves.push_back(engine::Tweens::LocalMove(t, {0.0f, 0.0f, static_cast<float>(i) * 0.1f}, 0.5f)
                            .SetEase(engine::Ease::OutBack));
    }
    engine::Tweens::Advance(1.0f / 60.0f);

    Clock::duration measured{};
    float shift = 0.0f;
    for (auto _ : state) {
        shift = shift > 1.0f ? 0.0f : shift + 0.1f;
        for (int i = 0; i < kTweens; ++i) {
            moves[static_cast<size_t>(i)].ChangeEndValue({shift, 0.0f, static_cast<float>(i) * 0.1f});
        }
        const Clock::time_point start = Clock::now();
        engine::Tweens::Advance(1.0f / 60.0f);
        measured += Clock::now() - start;
    }
    const double tweens = static_cast<double>(kTweens) * static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = NanosecondsPer(measured, tweens);
    engine::Engine::Reset();
}
BENCHMARK(BM_TweenAdvanceTurnedMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor under the frame step: the same N objects written directly, looked up through
// the object table as a tween must (to see that its target still lives). What the tween
// step costs beyond this is the tween engine's own share.
void BM_TweenBaselineDirectWrites(benchmark::State& state) {
    const int kObjects = static_cast<int>(state.range(0));
    const std::vector<engine::Transform*> objects = FreshObjects(kObjects);
    std::vector<engine::ObjectId> ids;
    ids.reserve(objects.size());
    for (engine::Transform* t : objects) ids.push_back(t->GetId());

    Clock::duration measured{};
    float x = 0.0f;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        x += 0.01f;
        for (const engine::ObjectId id : ids) {
            static_cast<engine::Transform*>(engine::ObjectTable::Find(id))->SetPosition({x, 1.0f, 2.0f});
        }
        measured += Clock::now() - start;
    }
    const double writes = static_cast<double>(kObjects) * static_cast<double>(state.iterations());
    state.counters["ns_per_object"] = NanosecondsPer(measured, writes);
    engine::Engine::Reset();
}
BENCHMARK(BM_TweenBaselineDirectWrites)->Arg(100000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting 10,000 world-position tweens once the pools are warm (the slots of an earlier
// batch are free again). ns_per_start covers the factory call only.
void BM_TweenStartTenThousandAfterWarmUp(benchmark::State& state) {
    constexpr int kTweens = 10000;
    const std::vector<engine::Transform*> objects = FreshObjects(kTweens);
    const auto startBatch = [&objects] {
        for (engine::Transform* t : objects) engine::Tweens::Move(*t, {1.0f, 2.0f, 3.0f}, 1.0f);
    };
    const auto freeBatch = [] {
        engine::Tweens::KillAll();
        engine::Tweens::Advance(0.0f);  // the frame step frees the killed slots
    };
    startBatch();
    freeBatch();

    Clock::duration measured{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        startBatch();
        measured += Clock::now() - start;
        state.PauseTiming();
        freeBatch();
        state.ResumeTiming();
    }
    const double starts = static_cast<double>(kTweens) * static_cast<double>(state.iterations());
    state.counters["ns_per_start"] = NanosecondsPer(measured, starts);
    state.SetItemsProcessed(static_cast<int64_t>(starts));
    engine::Engine::Reset();
}
BENCHMARK(BM_TweenStartTenThousandAfterWarmUp)->Unit(benchmark::kMicrosecond);

}  // namespace
