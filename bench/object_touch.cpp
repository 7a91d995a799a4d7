// A quick touch on the home scene as the game handles it: the ray through the home
// camera's view, the tappable views it finds (each a building standing on two colliders),
// and the dispatch asking each of them (all decline: the longest road), over a diner of
// 200 colliders.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "engine/world/colliders.h"
#include "engine/world/world_camera.h"
#include "meta/camera/presentation/meta_camera_view.h"
#include "meta/interaction/interaction_fakes.h"
#include "meta/interaction/object_touch.h"

namespace {

constexpr int kObjectColumns = 10, kObjectRows = 10;  // 100 objects, two colliders each

void BM_ObjectTouchAtATap(benchmark::State& state) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& camera = scene.CreateObject("HomeCamera").AddComponent<engine::WorldCamera>();
  camera.SetTilt(36.87f);
  camera.SetOrthographicSize(11.0f);
  camera.SetScreenSize(1080, 1920);
  camera.SetPosition({0, 12, -16});
  meta::MetaCameraViewController view(camera, nullptr);
  meta::InteractableObjectViewStorage storage;
  std::vector<std::unique_ptr<interaction_test::FakeView>> views;
  for (int i = 0; i < kObjectColumns * kObjectRows; ++i) {
    auto& object = scene.CreateObject("Slot" + std::to_string(i));
    object.GetTransform().localPosition = {static_cast<float>(i % kObjectColumns) * 2.4f - 12.0f, 0.0f,
                                           static_cast<float>(i / kObjectColumns) * 2.3f - 12.0f};
    auto& body = object.AddComponent<engine::BoxCollider>();
    body.SetSize({2.0f, 3.0f, 2.0f});
    body.SetCenter({0, 1.5f, 0});
    auto& sprite = object.AddComponent<engine::BoxCollider2D>();
    sprite.SetSize({2.0f, 3.0f});
    auto& v = *views.emplace_back(std::make_unique<interaction_test::FakeView>(object));
    v.colliders = {&body, &sprite};
    v.models.emplace_back(meta::EObjectInteractionType::BuildingDesign);
    storage.AddView(v);
  }
  interaction_test::FakeTouch touch;
  meta::ObjectTouchController controller(storage, touch, view, scene);
  std::vector<std::string> runs;
  interaction_test::FakeExecutor design(meta::EObjectInteractionType::BuildingDesign, runs);
  interaction_test::FakeCommonAudio audio;
  meta::ObjectTouchHandler handler({&design}, {{meta::EObjectInteractionType::BuildingDesign}, {}}, controller, audio);
  const engine::Vec3 tap = camera.WorldToScreen({0, 1, 0});
  std::size_t found = 0;
  auto count = controller.OnTouch.Subscribe(
      [&](bool, const meta::InteractionObjectTouchInfo& info) { found = info.TouchObjects.size(); });
  for (auto _ : state) {
    touch.OnQuickTouch.Raise(tap);
    runs.clear();
  }
  state.counters["objects"] = static_cast<double>(found);
}
BENCHMARK(BM_ObjectTouchAtATap)->Unit(benchmark::kMicrosecond);

}  // namespace
