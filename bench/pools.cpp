// Spawn/return cycles of the two pool families, against instantiating a fresh object.

#include "app/pools.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"

namespace {

// Times three ways to get a batch of objects under a board object and give them up again, each in
// a scene of its own built before the timed loop. A Chip goes back through the callback its
// InitPool stored, a Sparkle through Deactivate followed by one update of its manager, and the
// last benchmark destroys what it instantiates.
class Chip : public engine::Component, public app::IPoolable<Chip> {
 public:
  void InitPool(std::function<void()> callback) override { returnToPool = std::move(callback); }
  void OnLoadedFromPool() override {}
  void OnSendInPool() override {}
  std::function<void()> returnToPool;
};

class Sparkle : public app::BasePoolableView {};

// C must be a component that AddComponent can make without arguments; it sits on the root, and the
// child gives each instance a second object.
template <typename C>
engine::Prefab PrefabWith(const char* name) {
  return engine::Prefab::FromSetup(name, [](engine::GameObject& root) {
    root.AddComponent<C>();
    root.CreateChild("Shadow");
  });
}

void BM_ComponentPoolCycle(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& board = scene.CreateObject("Board");
  app::PoolsManager<Chip> manager({}, scene.CreateObject("Pool"));
  engine::Prefab chip = PrefabWith<Chip>("Chip");
  manager.AddPool(chip, std::make_shared<app::PoolConfig>(batch + 1));
  manager.Initialize();
  std::vector<Chip*> out(static_cast<std::size_t>(batch));
  for (auto _ : state) {
    // The reference stores each pointer in its slot, so the next loop returns exactly the chips
    // spawned here.
    for (auto& c : out) c = manager.Spawn(chip, {}, {}, &board);
    // Needs InitPool to have run on the chip: calling an empty std::function throws.
    for (auto* c : out) c->returnToPool();
  }
  // Counts objects, not batches: 10 iterations at 64 make 640 items, so both batch sizes compare
  // per object.
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_ComponentPoolCycle)->Arg(8)->Arg(64);

void BM_SceneBehaviourPoolCycle(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& board = scene.CreateObject("Board");
  app::PoolsManagerSceneBehaviour<Sparkle> manager(scene.CreateObject("Effects"));
  engine::Prefab sparkle = PrefabWith<Sparkle>("Sparkle");
  manager.AddPool(sparkle, std::make_shared<app::PoolConfig>(batch + 1));
  std::vector<Sparkle*> out(static_cast<std::size_t>(batch));
  for (auto _ : state) {
    for (auto& v : out) v = manager.Spawn(sparkle, {}, {}, &board);
    for (auto* v : out) v->Deactivate();
    // Runs once per batch, after the last Deactivate, and its cost is part of the measured time.
    manager.CustomUpdate(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_SceneBehaviourPoolCycle)->Arg(8)->Arg(64);

// What the pools save: making and destroying the object every time.
void BM_InstantiateAndDestroy(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& board = scene.CreateObject("Board");
  engine::Prefab chip = PrefabWith<Chip>("Chip");
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) chip.Instantiate(scene, &board)->Destroy();
    // Inside the timed loop, so the flush counts towards the cost of each batch.
    scene.FlushDestroyed();
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(8)->Arg(64);

}  // namespace
