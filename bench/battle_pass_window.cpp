// Opening the battle pass's main window in the running home scene, as the home panel's
// tap does: from the request until the window stands over the home scene with its rows,
// points and rewards drawn. The first opening of a scene builds the window's view from its
// template; later ones redraw the rows only. A player far enough on for the season, with
// the game's clock in the middle of the first shipped season; the whole game runs
// headless, frame by frame.

#include "events/battle_pass/home/presentation/battle_pass_main_window.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass/model/battle_pass_storage.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/curtains.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/game_steps.h"
#include "composition/project_context.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "meta/flow/events_launch.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;
using composition::testing::ShownBelow;
using composition::testing::StepUntil;

// By the window's own button: hidden windows keep buttons of the same names.
void Press(Game& game, const char* window, const char* name) {
  if (auto* shown = ShownBelow(game.CurrentScene()->Owner(), window))
    if (auto* object = ShownBelow(*shown, name))
      if (auto* button = object->GetComponent<engine::Button>()) button->OnClick.Raise();
}

// Home's greetings passed: the day's treat taken, dialogues read on, the season's begin
// window confirmed, offers and windows that open by themselves closed.
bool HomeAtRest(Game& game) {
  auto& scene = *game.CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  auto& queue = dynamic_cast<meta::EventsLaunchController&>(scene.Resolve<meta::IEventsLaunchController>());
  auto& curtains = game.Project().Scope().Resolve<app::ICurtainsController>();
  // The launch queue starts only after the day's opening cutscene: a second of quiet.
  int quiet = 0;
  return StepUntil(
      game,
      [&] {
        if (windows.IsWindowSwitching() || curtains.IsPlaying()) return false;
        switch (windows.Current()) {
          case ui::EWindowType::MainWindow: return queue.Queue().empty() && ++quiet > 60;
          case ui::EWindowType::DailyReward: Press(game, "DailyRewardWindow", "ButtonConfirm"); break;
          case ui::EWindowType::BattlePassBegin: Press(game, "BattlePassBeginWindow", "ButtonConfirm"); break;
          case ui::EWindowType::CharacterDialog: Press(game, "CharacterDialogWindow", "ButtonContinue"); break;
          case ui::EWindowType::Cutscene: break;
          default: windows.BackOnce(); break;
        }
        quiet = 0;
        return false;
      },
      6000);
}

Game& HomeGame() {
  static const auto game = [] {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("diner_bench_pass_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto prefs = engine::SqliteKeyValueStore::InMemory();
    prefs->SetString(storage::PlayerProgressStorage::StorageKey, R"({"Level": 8, "IsPlayedCore": true})");
    auto made = std::make_unique<Game>(DINER_CONTENT_DIR, dir.string(), fakes::GameWindow(), std::move(prefs),
                                       std::make_unique<fakes::FakeWebRequests>());
    // The start screen's Play waits for the level's content packs, which unpack beside the
    // frames: real time is given to them.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (made->CurrentSceneType() != app::ESceneType::MetaStory && std::chrono::steady_clock::now() < until) {
      StepUntil(*made, [] { return false; }, 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (made->CurrentSceneType() != app::ESceneType::MetaStory || !HomeAtRest(*made)) {
      std::fprintf(stderr, "bench_battle_pass_window: the home scene did not come to rest\n");
      std::exit(1);
    }
    if (!made->CurrentScene()->Scope()->Resolve<events::IBattlePassStorage>().IsRunning()) {
      std::fprintf(stderr, "bench_battle_pass_window: no season runs (level %d, scene %d)\n",
                   made->Project().Scope().Resolve<storage::IPlayerProgressStorage>().Level(),
                   static_cast<int>(made->CurrentSceneType()));
      std::exit(1);
    }
    return made;
  }();
  return *game;
}

// A fresh home scene, at rest.
void EnterHome(Game& game) {
  auto& project = game.Project().Scope();
  const auto* left = game.CurrentScene();
  project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaStory);
  StepUntil(game, [&] {
    return game.CurrentSceneType() == app::ESceneType::MetaStory && game.CurrentScene() && game.CurrentScene() != left;
  });
  HomeAtRest(game);
}

// Answers the frames it took, or -1 when the window did not stand with its strip built.
int OpenPass(Game& game) {
  auto& scene = *game.CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  auto& view = scene.Resolve<ui::LazyView<events::BattlePassMainWindowView>>();
  windows.OpenEnqueue(ui::EWindowType::BattlePassMainScreen);
  int frames = 0;
  const bool open = StepUntil(
      game,
      [&] {
        ++frames;
        return windows.Current() == ui::EWindowType::BattlePassMainScreen && !windows.IsWindowSwitching();
      },
      120);
  return open && !view.Get().TimeText().empty() && view.Get().RewardContainer().ChildCount() > 0 ? frames - 1 : -1;
}

void ClosePass(Game& game) {
  auto& windows = game.CurrentScene()->Scope()->Resolve<ui::IUiController>();
  windows.BackOnce();
  StepUntil(game, [&] {
    return windows.Current() != ui::EWindowType::BattlePassMainScreen && !windows.IsWindowSwitching();
  });
}

void BM_BattlePassMainWindowFirstOpening(benchmark::State& state) {
  Game& game = HomeGame();
  for (auto _ : state) {
    state.PauseTiming();
    EnterHome(game);
    if (game.CurrentScene()->Scope()->Resolve<ui::LazyView<events::BattlePassMainWindowView>>().IsCreated())
      state.SkipWithError("the scene made the window's view before it was asked for");
    state.ResumeTiming();
    const int frames = OpenPass(game);
    state.PauseTiming();
    if (frames < 0) state.SkipWithError("the battle pass's main window did not open");
    state.counters["frames"] = frames;
    ClosePass(game);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BattlePassMainWindowFirstOpening)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_BattlePassMainWindowSecondOpening(benchmark::State& state) {
  Game& game = HomeGame();
  EnterHome(game);
  OpenPass(game);
  ClosePass(game);
  for (auto _ : state) {
    const int frames = OpenPass(game);
    state.PauseTiming();
    if (frames < 0) state.SkipWithError("the battle pass's main window did not open");
    state.counters["frames"] = frames;
    ClosePass(game);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BattlePassMainWindowSecondOpening)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
