#pragma once
// The whole game on a data folder as the whole-game benches run it: headless by default,
// frames of the fixed length back to back; with a window at the real frame time. Buttons
// are pressed as a tap on them would, when they are on screen.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/curtains.h"
#include "app/scene_context.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "engine/app/application.h"
#include "engine/app/application_settings.h"
#include "engine/app/scripted_input.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "engine/web/web_requests.h"
#include "fakes/game_view.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace bench {

inline constexpr float kGameFrame = 1.0f / 60.0f;
inline constexpr int kMaxGameFrames = 60 * 60;

inline const engine::ApplicationSettings& GameSettings() {
  static const engine::ApplicationSettings settings = [] {
    auto loaded = engine::ApplicationSettings::Load(DINER_CONTENT_DIR "/settings/application.json");
    if (!loaded) throw std::runtime_error(loaded.Error().Text());
    return std::move(*loaded);
  }();
  return settings;
}

inline std::unique_ptr<composition::Game> LaunchGame(const std::string& dataDir, bool window) {
  composition::GameOptions options;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  options.headless = !window;
  options.clock = fakes::GameClockStart();
  std::string error;
  auto platform = composition::MakeGamePlatform(options, GameSettings(), dataDir, error);
  if (!platform) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    std::exit(1);
  }
  return std::make_unique<composition::Game>(DINER_CONTENT_DIR, dataDir, std::move(platform),
                                             composition::OpenPrefs(dataDir), nullptr, false, composition::GameStart{},
                                             DINER_GENERATED_CONTENT_DIR);
}

// Presses the scene's button of that name when it is on screen; true when it did.
inline bool Press(composition::Game& game, const char* name) {
  auto* scene = game.CurrentScene();
  auto* button = scene ? scene->Owner().FindDeep(name) : nullptr;
  if (!button || !button->ActiveInHierarchy()) return false;
  auto* clickable = button->GetComponent<engine::Button>();
  if (!clickable) return false;
  clickable->OnClick.Raise();
  return true;
}

// One frame as the player lets it pass: Play is tapped once offered, and an intro's
// skip button is pressed (a first run only). `last` is the real time of the frame before.
inline void PlayerFrame(composition::Game& game, bool window, double& last) {
  if (game.CurrentSceneType() == app::ESceneType::Preloader) {
    Press(game, "ButtonStart");
    Press(game, "SkipButton");
  }
  if (window) {
    const double now = game.App().Platform().RealTimeSeconds();
    game.App().StepFrame(static_cast<float>(now - last));
    last = now;
  } else {
    game.App().Step(1, kGameFrame);
  }
}

// Player frames until `done`; the frames stepped, or -1 past the frame limit.
template <typename Done>
int PlayerStepsUntil(composition::Game& game, bool window, Done done) {
  double last = game.App().Platform().RealTimeSeconds();
  for (int frames = 0; frames <= kMaxGameFrames; ++frames) {
    if (done()) return frames;
    PlayerFrame(game, window, last);
  }
  return -1;
}

// The scene of that type runs, the curtains are open and no window switches or stands
// over the main window.
inline bool SceneAtRest(composition::Game& game, app::ESceneType type) {
  auto* scene = game.CurrentScene();
  if (game.CurrentSceneType() != type || !scene || !scene->IsRunning()) return false;
  if (game.Project().Scope().Resolve<app::ICurtainsController>().IsPlaying()) return false;
  auto& windows = scene->Scope()->Resolve<ui::IUiController>();
  return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::MainWindow;
}

// The home scene takes its first tap: at rest, the launch queue through, and the play
// panel on screen.
inline bool HomeTakesATap(composition::Game& game) {
  if (!SceneAtRest(game, app::ESceneType::MetaStory)) return false;
  auto& scope = *game.CurrentScene()->Scope();
  auto* queue = dynamic_cast<meta::EventsLaunchController*>(scope.TryResolve<meta::IEventsLaunchController>());
  if (queue && !queue->Queue().empty()) return false;
  auto* panel = scope.TryResolve<ui::LazyView<meta::PlayLevelPanelView>>();
  if (!panel) return false;
  const auto* button = panel->Get().CurrentVariant().Button();
  return button && button->Owner().ActiveInHierarchy() && button->IsInteractable();
}

// A folder under the temporary one, named for this process.
inline std::filesystem::path BenchDataPath(const std::string& tag) {
  return std::filesystem::temp_directory_path() / ("diner_bench_" + tag + "_" + std::to_string(::getpid()));
}

// The touches of a new player's first day, as the first day's test records them
// (scripts/first-day-touches.txt), up to the moment line that starts with `until`
// ("# restart": the whole first run), with `oneMore` the touch after it too; `frames`
// is set to the last touch's frame plus `after`. Exits the process when the file does
// not read.
inline std::vector<engine::ScriptedInputStep> FirstDayTouches(int& frames, const std::string& until, bool oneMore,
                                                              int after) {
  std::ifstream in(DINER_SCRIPTS_DIR "/first-day-touches.txt");
  if (!in) {
    std::fprintf(stderr, "bench: no %s\n", DINER_SCRIPTS_DIR "/first-day-touches.txt");
    std::exit(1);
  }
  std::vector<engine::ScriptedInputStep> steps;
  bool reached = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(until, 0) == 0) {
      reached = true;
      if (!oneMore) break;
    }
    std::string error;
    if (line.rfind("--tap ", 0) == 0) {
      auto tap = engine::ParseTap(line.substr(6), error);
      if (tap) steps.push_back(*tap);
    } else if (line.rfind("--swipe ", 0) == 0) {
      auto swipe = engine::ParseSwipe(line.substr(8), error);
      if (swipe) steps.insert(steps.end(), swipe->begin(), swipe->end());
    } else {
      continue;
    }
    if (!error.empty()) {
      std::fprintf(stderr, "bench: first-day-touches.txt: %s\n", error.c_str());
      std::exit(1);
    }
    if (reached) break;
  }
  if (!reached || steps.empty()) {
    std::fprintf(stderr, "bench: first-day-touches.txt has no touches up to '%s'\n", until.c_str());
    std::exit(1);
  }
  frames = steps.back().frame + after;
  return steps;
}

// The first session: from the start screen through level 1 and the journal's first
// task up to the day's progress, and the touch after it that leaves the journal.
inline std::vector<engine::ScriptedInputStep> FirstSessionTouches(int& frames) {
  return FirstDayTouches(frames, "# day progress 1", true, 150);
}

// A new player's first session played on an empty folder by the game's own scripted run,
// as the shot scripts play it; then the game launched on it again until home takes a
// tap (the day's window confirmed). The packs are cached, the intro, the first level and
// the journal's first task behind. Exits the process when the game never gets there.
// Answers the game, running at home.
inline std::unique_ptr<composition::Game> FirstSessionToHome(const std::string& dataDir, bool window) {
  composition::GameOptions options;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  options.dataDir = dataDir;
  options.headless = true;
  options.clock = fakes::GameClockStart();
  options.input = FirstSessionTouches(options.frames);
  if (composition::RunGame(options) != 0) {
    std::fprintf(stderr, "bench: the first session did not run\n");
    std::exit(1);
  }
  auto game = LaunchGame(dataDir, window);
  double last = game->App().Platform().RealTimeSeconds();
  for (int frames = 0; !HomeTakesATap(*game); ++frames) {
    if (frames > kMaxGameFrames) {
      auto* scene = game->CurrentScene();
      const int shown = scene ? static_cast<int>(scene->Scope()->Resolve<ui::IUiController>().Current()) : -1;
      std::fprintf(stderr,
                   "bench: after the first session the game never came home to a free screen "
                   "(scene %d, window %d)\n",
                   static_cast<int>(game->CurrentSceneType()), shown);
      std::exit(1);
    }
    if (game->CurrentSceneType() == app::ESceneType::MetaStory) Press(*game, "ButtonConfirm");
    PlayerFrame(*game, window, last);
  }
  return game;
}

// A bench's main: `--window` sets `window` (the game's window instead of headless); every
// other argument is the benchmark library's. The bench's data folder `tag` goes at the end.
inline int RunBenchmarks(int argc, char** argv, bool& window, const std::string& tag) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--window")
      window = true;
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(BenchDataPath(tag));
  return 0;
}

}  // namespace bench
