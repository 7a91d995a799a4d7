// Opening the shop in the running home scene, as the coins counter's "+" does: from the
// request until the compact panel stands with its tiles built and priced. The first
// opening of a scene makes the panels and the more-offers tile; later ones reuse them and
// rebuild only the tiles. The whole game runs headless, frame by frame.

#include "shop/window/shop_window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/curtains.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/game_steps.h"
#include "composition/project_context.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;
using composition::testing::StepUntil;
using composition::testing::StepUntilScene;

Game& HomeGame() {
  static const auto game = [] {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("diner_bench_shop_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto made =
        std::make_unique<Game>(DINER_CONTENT_DIR, dir.string(), fakes::GameWindow(),
                               engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
    // A new player goes straight into level 1; the home scene is the one after it.
    StepUntilScene(*made, app::ESceneType::CoreStory);
    return made;
  }();
  return *game;
}

// A fresh home scene, settled, with nothing open.
void EnterHome(Game& game) {
  auto& project = game.Project().Scope();
  auto& curtains = project.Resolve<app::ICurtainsController>();
  StepUntil(game, [&] { return !curtains.IsPlaying(); });
  // A new scene each time, also when the home scene runs already.
  const auto* left = game.CurrentScene();
  project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaStory);
  StepUntil(game, [&] {
    return game.CurrentSceneType() == app::ESceneType::MetaStory && game.CurrentScene() && game.CurrentScene() != left;
  });
  auto& windows = game.CurrentScene()->Scope()->Resolve<ui::IUiController>();
  StepUntil(game, [&] { return !windows.IsWindowSwitching() && !curtains.IsPlaying(); });
}

bool OpenShop(Game& game) {
  auto& scene = *game.CurrentScene()->Scope();
  auto& shopWindow = scene.Resolve<shop::ShopWindow>();
  scene.Resolve<ui::IUiController>().OpenEnqueue(ui::EWindowType::Shop);
  return StepUntil(
      game, [&] { return shopWindow.CompactPanel() && shopWindow.CompactPanel()->IsActive(); }, 60);
}

void CloseShop(Game& game) {
  auto& scene = *game.CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  StepUntil(game, [&] { return !windows.IsWindowSwitching(); });
  windows.BackOnce();
  StepUntil(game, [&] { return windows.Current() != ui::EWindowType::Shop && !windows.IsWindowSwitching(); });
}

void BM_ShopWindowFirstOpening(benchmark::State& state) {
  Game& game = HomeGame();
  for (auto _ : state) {
    state.PauseTiming();
    EnterHome(game);
    state.ResumeTiming();
    if (!OpenShop(game)) state.SkipWithError("the shop did not open");
    state.PauseTiming();
    CloseShop(game);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShopWindowFirstOpening)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_ShopWindowSecondOpening(benchmark::State& state) {
  Game& game = HomeGame();
  EnterHome(game);
  OpenShop(game);
  CloseShop(game);
  for (auto _ : state) {
    if (!OpenShop(game)) state.SkipWithError("the shop did not open");
    state.PauseTiming();
    CloseShop(game);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShopWindowSecondOpening)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
