// A tap on the home scene: the ray through the tapped pixel of the world camera and the
// ray cast that lists every collider under it, through a diner of about 200 colliders
// (buildings' tall boxes, characters' capsules, zones' spheres, sprites' 2D boxes). Also the
// trigger check of one fixed step: the scene's zones against its walkers.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/world/colliders.h"
#include "engine/world/world_camera.h"

namespace {

constexpr int kColumns = 20, kRows = 10;  // 200 colliders, two units apart

engine::WorldCamera& BuildDiner(engine::Scene& scene) {
  auto& cam = scene.CreateObject("Camera").AddComponent<engine::WorldCamera>();
  cam.SetTilt(40.0f);
  cam.SetOrthographicSize(12.0f);
  cam.SetScreenSize(1080, 1920);
  cam.SetPosition({20, 0, 10});
  for (int i = 0; i < kColumns * kRows; ++i) {
    engine::GameObject& o = scene.CreateObject("Item" + std::to_string(i));
    o.GetTransform().localPosition = {static_cast<float>(i % kColumns) * 2.0f, 0.0f,
                                      static_cast<float>(i / kColumns) * 2.0f};
    // The kinds change along rows and columns alike, so zones have walkers beside them.
    switch ((i + i / kColumns) % 4) {
      case 0: o.AddComponent<engine::BoxCollider>().SetSize({1.8f, 6.0f, 1.8f}); break;
      case 1: {
        auto& c = o.AddComponent<engine::CapsuleCollider>();
        c.SetCenter({0, 1, 0});
        c.SetBody(true);
        break;
      }
      case 2: {
        auto& zone = o.AddComponent<engine::SphereCollider>();
        zone.SetRadius(1.8f);
        zone.SetTrigger(true);
        break;
      }
      default: o.AddComponent<engine::BoxCollider2D>().SetSize({1.5f, 3.0f}); break;
    }
  }
  return cam;
}

void BM_RayCastAtATap(benchmark::State& state) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::WorldCamera& cam = BuildDiner(scene);
  const engine::Vec3 tap = cam.WorldToScreen({20, 0, 10});
  std::size_t hits = 0;
  for (auto _ : state) {
    const auto found = engine::RayCastAll(scene, cam.ScreenToRay({tap.x, tap.y}));
    hits = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RayCastAtATap)->Unit(benchmark::kMicrosecond);

void BM_TriggerStep(benchmark::State& state) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  BuildDiner(scene);
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
  for (auto _ : state) world.StepTriggers();
  state.counters["contacts"] = static_cast<double>(world.ContactCount());
}
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond);

}  // namespace
