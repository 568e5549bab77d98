#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

// 10,000 objects in three levels (10 roots x 10 children x 100 leaves); each iteration moves
// every root, then reads the world position of every leaf. World matrices are recomputed
// lazily, so the move itself only marks subtrees.
void BM_HierarchyMoveThenReadWorldPositions(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<engine::Transform*> roots;
    std::vector<engine::Transform*> leaves;
    for (int r = 0; r < 10; ++r) {
        engine::Transform& root = engine::GameObject::Create("root").GetTransform();
        roots.push_back(&root);
        for (int c = 0; c < 10; ++c) {
            engine::Transform& child = engine::GameObject::Create("child", &root).GetTransform();
            child.SetLocalPosition({static_cast<float>(c), 0, 0});
            for (int l = 0; l < 98; ++l) {
                engine::Transform& leaf = engine::GameObject::Create("leaf", &child).GetTransform();
                leaf.SetLocalPosition({0, 0, static_cast<float>(l)});
                leaves.push_back(&leaf);
            }
        }
    }
    float z = 0.0f;
    for (auto _ : state) {
        z -= 0.1f;
        for (engine::Transform* root : roots) root->SetLocalPosition({0, 0, z});
        float sum = 0.0f;
        for (engine::Transform* leaf : leaves) sum += leaf->GetPosition().z;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = static_cast<double>(engine::SceneManager::ObjectCount());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(leaves.size()));
    engine::Engine::Reset();
}
BENCHMARK(BM_HierarchyMoveThenReadWorldPositions)->Unit(benchmark::kMicrosecond);

// The same move with no reads: what a scrolling road costs when nothing looks at it.
void BM_HierarchyMoveWithoutReads(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Transform& root = engine::GameObject::Create("root").GetTransform();
    for (int c = 0; c < 100; ++c) {
        engine::Transform& child = engine::GameObject::Create("child", &root).GetTransform();
        for (int l = 0; l < 99; ++l) engine::GameObject::Create("leaf", &child);
    }
    float z = 0.0f;
    for (auto _ : state) {
        z -= 0.1f;
        root.SetLocalPosition({0, 0, z});
        benchmark::DoNotOptimize(root.GetLocalPosition());
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_HierarchyMoveWithoutReads)->Unit(benchmark::kNanosecond);

}  // namespace
