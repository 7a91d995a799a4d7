// The trip into the running room event's room and back, as a returning player makes it:
// from home at rest, a tap on the event's icon switches to the room scene behind the
// curtains until the room takes a tap (the room placed, the curtains open, the main
// window at rest, a quest bubble and the home button on screen); the home button then
// switches back until home takes a tap again. The data folder is a player's after the
// first session, with the Parlor's event running as its start writes it, its start
// cutscenes, tutorial and start window behind. Each repetition launches the game afresh
// (not timed) and times one trip. Headless by default, frames of the fixed length back
// to back; with --window in the game's SDL window (under xvfb-run on a machine without a
// display) at the real frame time, drawing included. Counters, for each way: the game
// frames and the process's CPU seconds it took.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_quest_views.h"
#include "events/room/scene/room_scene_controller.h"
#include "support/game_session.h"

namespace {

constexpr const char* kRoom = "Parlor";
bool g_window = false;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The named object of the scene shown now, when it is on screen.
engine::GameObject* Shown(composition::Game& game, const char* name) {
  auto* scene = game.CurrentScene();
  auto* object = scene ? scene->Owner().FindDeep(name) : nullptr;
  return object && object->ActiveInHierarchy() ? object : nullptr;
}

bool HomeWithTheIcon(composition::Game& game) { return bench::HomeTakesATap(game) && Shown(game, "EventRoomPanel"); }

bool RoomTakesATap(composition::Game& game) {
  if (!bench::SceneAtRest(game, app::ESceneType::MetaRoom)) return false;
  auto& scope = *game.CurrentScene()->Scope();
  if (!scope.Resolve<events::IEventRoomSceneController>().CurrentRoom()) return false;
  auto* bubbles = dynamic_cast<events::EventRoomQuestTaskShowController*>(
      &scope.Resolve<events::IEventRoomQuestTaskShowController>());
  if (!bubbles || bubbles->Panels().empty()) return false;
  bool bubbleShown = false;
  for (const auto& panel : bubbles->Panels()) {
    auto* controller = dynamic_cast<events::EventRoomQuestPanelController*>(panel.get());
    if (auto* view = controller ? controller->View() : nullptr; view && view->Owner().ActiveInHierarchy())
      bubbleShown = true;
  }
  if (!bubbleShown) return false;
  auto* home = Shown(game, "EventRoomHomePanel");
  auto* button = home ? home->GetComponent<engine::Button>() : nullptr;
  return button && button->IsInteractable();
}

// A player after the first session, with the room event running in the Parlor: its
// start writes it (tokens, the room's items), and the home start cutscene, the icon's
// tutorial, the room's first-visit cutscene and today's start window are behind.
const std::string& RoomDataFolder() {
  static const std::string dir = [] {
    const auto path = bench::BenchDataPath("room_switch");
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    auto game = bench::FirstSessionToHome(path.string(), false);
    auto& home = *game->CurrentScene()->Scope();
    home.Resolve<events::IEventRoomStartController>().StartNewEvent(kRoom, true, false);
    auto& rooms = game->Project().Scope().Resolve<events::IEventRoomStorage>();
    rooms.SetIsShowedStartMetaCutScene(true);
    rooms.SetIsShowedStartEventRoomCutScene(true);
    rooms.AddCompleteTutorial(events::EEventRoomTutorialType::TapIcon);
    rooms.SetLastTimeEventWindowLaunched(game->Project().Scope().Resolve<app::IDateTimeProvider>().GetCurrentTime());
    game->App().Step(1, bench::kGameFrame);
    game.reset();
    return path.string();
  }();
  return dir;
}

void BM_RoomSwitch(benchmark::State& state) {
  const std::string& dataDir = RoomDataFolder();
  int roomFrames = 0;
  int homeFrames = 0;
  double roomCpu = 0.0;
  double homeCpu = 0.0;
  for (auto _ : state) {
    auto game = bench::LaunchGame(dataDir, g_window);
    if (bench::PlayerStepsUntil(*game, g_window, [&] { return HomeWithTheIcon(*game); }) < 0) {
      state.SkipWithError("home never took a tap with the room event's icon on screen");
      return;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    double cpu = CpuSeconds();
    bench::Press(*game, "EventRoomPanel");
    roomFrames = bench::PlayerStepsUntil(*game, g_window, [&] { return RoomTakesATap(*game); });
    if (roomFrames < 0) {
      state.SkipWithError("the room never took a tap");
      return;
    }
    roomCpu = CpuSeconds() - cpu;
    cpu = CpuSeconds();
    bench::Press(*game, "EventRoomHomePanel");
    homeFrames = bench::PlayerStepsUntil(*game, g_window, [&] { return bench::HomeTakesATap(*game); });
    if (homeFrames < 0) {
      state.SkipWithError("home never took a tap after the room");
      return;
    }
    homeCpu = CpuSeconds() - cpu;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    game.reset();
  }
  state.counters["room_frames"] = roomFrames;
  state.counters["room_cpu_s"] = roomCpu;
  state.counters["home_frames"] = homeFrames;
  state.counters["home_cpu_s"] = homeCpu;
}
BENCHMARK(BM_RoomSwitch)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, g_window, "room_switch"); }
