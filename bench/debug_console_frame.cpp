// A frame of the running home scene in a debug run, the whole game drawn by SDL's
// software renderer on the dummy video driver (no window, no GPU): with the console
// closed and its frame-rate panel hidden, with the frame-rate panel shown (as a debug run
// starts), and with the console open on the FPS tab. CPU per frame; compare the medians.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/curtains.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/game_steps.h"
#include "composition/project_context.h"
#include "debug/console/debug_console_window.h"
#include "debug/diagnostics/frame_rate_panel.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;

Game& DebugHomeGame() {
  static const auto game = [] {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("diner_bench_debug_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    composition::GameOptions options;
    options.contentDir = DINER_CONTENT_DIR;
    options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
    options.clock = fakes::GameClockStart();
    std::string error;
    auto platform = composition::MakeGamePlatform(options, fakes::GameSettings(), dir.string(), error);
    if (!platform) platform = fakes::GameWindow();  // no video at all: the frames are not drawn
    auto made = std::make_unique<Game>(
        DINER_CONTENT_DIR, dir.string(), std::move(platform), engine::SqliteKeyValueStore::InMemory(),
        std::make_unique<fakes::FakeWebRequests>(), true, composition::GameStart{}, DINER_GENERATED_CONTENT_DIR);
    composition::testing::HomeFromTheFirstLevel(*made);
    return made;
  }();
  return *game;
}

enum class Console { PanelHidden, PanelShown, OpenOnFps };

// A new home scene, settled, with nothing open.
engine::di::Scope* EnterHome(Game& game) {
  auto& project = game.Project().Scope();
  auto& curtains = project.Resolve<app::ICurtainsController>();
  const auto* left = game.CurrentScene();
  project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaStory);
  if (!composition::testing::StepUntil(game, [&] {
        return game.CurrentSceneType() == app::ESceneType::MetaStory && game.CurrentScene() &&
               game.CurrentScene() != left;
      }))
    return nullptr;
  auto* scene = game.CurrentScene()->Scope();
  auto& windows = scene->Resolve<ui::IUiController>();
  if (!composition::testing::StepUntil(game, [&] { return !windows.IsWindowSwitching() && !curtains.IsPlaying(); }))
    return nullptr;
  return scene;
}

// Each run from a fresh home scene, so the states do not carry over.
void HomeFrame(benchmark::State& state, Console console) {
  Game& game = DebugHomeGame();
  auto* home = EnterHome(game);
  if (!home) {
    state.SkipWithError("the game did not reach home");
    return;
  }
  auto& window = dynamic_cast<debug::DebugConsoleWindow&>(home->Resolve<debug::IDebugConsoleWindow>());
  if (console == Console::PanelHidden) home->Resolve<debug::FrameCounterPanel>().Hide();
  if (console == Console::OpenOnFps) {
    window.ToggleVisibility();
    auto* fps = window.Buttons().front();
    fps->OnClick.Raise(*fps);
  }
  game.App().Step(30, 1.0f / 60.0f);
  for (auto _ : state) game.App().Step(1, 1.0f / 60.0f);
  if (window.IsVisible()) window.ToggleVisibility();
}

void BM_DebugHomeFrameConsoleClosedPanelHidden(benchmark::State& state) { HomeFrame(state, Console::PanelHidden); }
void BM_DebugHomeFrameFrameRatePanel(benchmark::State& state) { HomeFrame(state, Console::PanelShown); }
void BM_DebugHomeFrameConsoleOpenOnFps(benchmark::State& state) { HomeFrame(state, Console::OpenOnFps); }

BENCHMARK(BM_DebugHomeFrameConsoleClosedPanelHidden)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_DebugHomeFrameFrameRatePanel)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_DebugHomeFrameConsoleOpenOnFps)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
