// The trips of the train event's scenes, as a returning player makes them: from home at
// rest, the train's icon switches to the dining car until its next table takes a tap;
// the table and the briefing's Play switch to the train's level until its board takes a
// move; the level's quit (before a move, so no life is spent) switches back to the car;
// and the car's home button switches back until home takes a tap again. The data folder
// is a player's after the first session, with a train run started from the console and
// its first visit's tutorial behind. Each repetition launches the game afresh (not timed)
// and times the trips. Headless by default, frames of the fixed length back to back; with
// --window in the game's SDL window (under xvfb-run on a machine without a display) at
// the real frame time, drawing included. Counters, for each trip: the game frames and
// the process's CPU seconds it took.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/game_time.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/core_quit_controller.h"
#include "events/train/home/event_train_home.h"
#include "events/train/model/event_train_storage.h"
#include "events/train/scene/train_tables.h"
#include "support/game_session.h"

namespace {

bool g_window = false;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool Shown(composition::Game& game, const char* name) {
  auto* scene = game.CurrentScene();
  auto* object = scene ? scene->Owner().FindDeep(name) : nullptr;
  return object && object->ActiveInHierarchy();
}

bool TrainTakesATap(composition::Game& game) {
  if (!bench::SceneAtRest(game, app::ESceneType::MetaTrain)) return false;
  auto& view = game.CurrentScene()->Scope()->Resolve<events::EventTrainSceneView>();
  auto* table = view.Table(1);
  auto* button = table ? table->GetComponent<engine::Button>() : nullptr;
  return button && table->ActiveInHierarchy() && button->IsInteractable();
}

bool BriefingOpen(composition::Game& game) {
  auto* scene = game.CurrentScene();
  if (game.CurrentSceneType() != app::ESceneType::MetaTrain || !scene || !scene->IsRunning()) return false;
  auto& windows = scene->Scope()->Resolve<ui::IUiController>();
  return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::PlayLevel;
}

// The level's begin (curtains, its goals shown) is through: the board waits for a move.
bool LevelTakesAMove(composition::Game& game) { return bench::SceneAtRest(game, app::ESceneType::CoreTrain); }

// A player after the first session, with a train run started from the console: its start
// window, its tutorial and its lives window behind.
const std::string& TrainDataFolder() {
  static const std::string dir = [] {
    const auto path = bench::BenchDataPath("train_switch");
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    auto game = bench::FirstSessionToHome(path.string(), false);
    auto& home = *game->CurrentScene()->Scope();
    home.Resolve<events::IEventTrainForceStartController>().ForceStart();
    game->App().Step(120, bench::kGameFrame);
    auto& train = game->Project().Scope().Resolve<events::IEventTrainStorage>();
    train.SetIsAutoTutorialShowed(true);
    train.SetMetaStartAutoShowTime(game->Project().Scope().Resolve<app::IDateTimeProvider>().GetCurrentTime());
    train.SetLevels({"QZ_2", "QZ_3", "QZ_4", "QZ_2", "QZ_3", "QZ_4", "QZ_2", "QZ_3"});
    game->App().Step(1, bench::kGameFrame);
    game.reset();
    return path.string();
  }();
  return dir;
}

struct Trip {
  const char* name;
  int frames = 0;
  double cpu = 0.0;
};

void BM_TrainSwitch(benchmark::State& state) {
  const std::string& dataDir = TrainDataFolder();
  Trip toTrain{"train"}, toLevel{"level"}, backToTrain{"train_again"}, toHome{"home"};
  for (auto _ : state) {
    auto game = bench::LaunchGame(dataDir, g_window);
    if (bench::PlayerStepsUntil(*game, g_window,
                                [&] { return bench::HomeTakesATap(*game) && Shown(*game, "EventTrainPanel"); }) < 0) {
      state.SkipWithError("home never took a tap with the train's icon on screen");
      return;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    const auto timed = [&](Trip& trip, auto start, auto done) {
      const double cpu = CpuSeconds();
      start();
      trip.frames = bench::PlayerStepsUntil(*game, g_window, done);
      trip.cpu = CpuSeconds() - cpu;
      return trip.frames >= 0;
    };
    if (!timed(
            toTrain, [&] { bench::Press(*game, "EventTrainPanel"); }, [&] { return TrainTakesATap(*game); })) {
      state.SkipWithError("the train's scene never took a tap");
      return;
    }
    const auto pressTable = [&] {
      auto& view = game->CurrentScene()->Scope()->Resolve<events::EventTrainSceneView>();
      view.Table(1)->GetComponent<engine::Button>()->OnClick.Raise();
    };
    const auto pressPlay = [&] {
      auto& view = game->CurrentScene()->Scope()->Resolve<board::PlayLevelWindowLazyView>().Get();
      view.CurrentVariant().ButtonPlay()->OnClick.Raise();
    };
    if (!timed(
            toLevel,
            [&] {
              pressTable();
              bench::PlayerStepsUntil(*game, g_window, [&] { return BriefingOpen(*game); });
              // As a player's eye takes the briefing in before the tap.
              int look = 30;
              bench::PlayerStepsUntil(*game, g_window, [&] { return --look < 0; });
              pressPlay();
            },
            [&] { return LevelTakesAMove(*game); })) {
      const std::string where =
          "the train's level never took a move (scene " + std::to_string(static_cast<int>(game->CurrentSceneType())) +
          ", window " +
          std::to_string(static_cast<int>(game->CurrentScene()->Scope()->Resolve<ui::IUiController>().Current())) + ")";
      state.SkipWithError(where.c_str());
      return;
    }
    if (!timed(
            backToTrain, [&] { game->CurrentScene()->Scope()->Resolve<board::ICoreQuitController>().Quit(); },
            [&] { return TrainTakesATap(*game); })) {
      state.SkipWithError("the train's scene never took a tap after its level");
      return;
    }
    if (!timed(
            toHome, [&] { bench::Press(*game, "EventTrainHomePanel"); }, [&] { return bench::HomeTakesATap(*game); })) {
      state.SkipWithError("home never took a tap after the train");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    game.reset();
  }
  for (const Trip* trip : {&toTrain, &toLevel, &backToTrain, &toHome}) {
    state.counters[std::string(trip->name) + "_frames"] = trip->frames;
    state.counters[std::string(trip->name) + "_cpu_s"] = trip->cpu;
  }
}
BENCHMARK(BM_TrainSwitch)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, g_window, "train_switch"); }
