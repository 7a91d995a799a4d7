// A returning player's launch: from the game's start to the home scene's first frame
// that takes a tap (the home scene active, the curtains open, the launch queue through,
// the play panel shown and accepting input), with the content packs already in the cache
// of a data folder from an earlier run. Play on the start screen is tapped the frame it
// is offered. Headless by default, frames of the fixed length run back to back; with
// --window in the game's SDL window (under xvfb-run on a machine without a display) at
// the real frame time. Counters: the game seconds and frames the launch took.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "engine/web/web_requests.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/play_level_entry.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace {

bool g_window = false;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 60;

const engine::ApplicationSettings& Settings() {
  static const engine::ApplicationSettings settings = [] {
    auto loaded = engine::ApplicationSettings::Load(DINER_CONTENT_DIR "/settings/application.json");
    if (!loaded) throw std::runtime_error(loaded.Error().Text());
    return std::move(*loaded);
  }();
  return settings;
}

std::unique_ptr<composition::Game> Launch(const std::string& dataDir) {
  composition::GameOptions options;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  options.headless = !g_window;
  std::string error;
  auto platform = composition::MakeGamePlatform(options, Settings(), dataDir, error);
  if (!platform) {
    std::fprintf(stderr, "bench_launch: %s\n", error.c_str());
    std::exit(1);
  }
  return std::make_unique<composition::Game>(DINER_CONTENT_DIR, dataDir, std::move(platform),
                                             composition::OpenPrefs(dataDir), nullptr, false, composition::GameStart{},
                                             DINER_GENERATED_CONTENT_DIR);
}

// Presses the scene's button of that name when it is on screen.
void Press(composition::Game& game, const char* name) {
  auto* scene = game.CurrentScene();
  if (auto* button = scene ? scene->Owner().FindDeep(name) : nullptr; button && button->ActiveInHierarchy())
    button->GetComponent<engine::Button>()->OnClick.Raise();
}

// One frame as the player lets it pass: Play is tapped once offered, and an intro's
// skip button is pressed twice (a first run only).
void PlayerFrame(composition::Game& game, double& last) {
  if (game.CurrentSceneType() == app::ESceneType::Preloader) {
    Press(game, "ButtonStart");
    Press(game, "SkipButton");
  }
  if (g_window) {
    const double now = game.App().Platform().RealTimeSeconds();
    game.App().StepFrame(static_cast<float>(now - last));
    last = now;
  } else {
    game.App().Step(1, kFrame);
  }
}

// The home scene takes its first tap: it runs, the curtains are open, the launch queue
// is through, no window opens or stands, and the play panel is on screen.
bool HomeTakesATap(composition::Game& game) {
  auto* scene = game.CurrentScene();
  if (game.CurrentSceneType() != app::ESceneType::MetaStory || !scene || !scene->IsRunning()) return false;
  auto& scope = *scene->Scope();
  if (game.Project().Scope().Resolve<app::ICurtainsController>().IsPlaying()) return false;
  auto* queue = dynamic_cast<meta::EventsLaunchController*>(scope.TryResolve<meta::IEventsLaunchController>());
  if (queue && !queue->Queue().empty()) return false;
  auto& windows = scope.Resolve<ui::IUiController>();
  if (windows.IsWindowSwitching() || windows.Current() != ui::EWindowType::MainWindow) return false;
  auto* panel = scope.TryResolve<ui::LazyView<meta::PlayLevelPanelView>>();
  if (!panel) return false;
  const auto* button = panel->Get().CurrentVariant().Button();
  return button && button->Owner().ActiveInHierarchy() && button->IsInteractable();
}

// A data folder of a player who has been through the first level's start and back home,
// where the day's reward was confirmed: the packs are cached, the intro, the first
// visit and the day's window are behind.
const std::string& CachedDataFolder() {
  static const std::string dir = [] {
    const auto path = std::filesystem::temp_directory_path() / ("diner_bench_launch_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    auto game = Launch(path.string());
    double last = game->App().Platform().RealTimeSeconds();
    int frames = 0;
    while (!(game->CurrentSceneType() == app::ESceneType::CoreStory && game->CurrentScene() &&
             game->CurrentScene()->IsRunning())) {
      if (++frames > kMaxFrames) {
        std::fprintf(stderr, "bench_launch: the first run never reached the first level\n");
        std::exit(1);
      }
      PlayerFrame(*game, last);
    }
    for (int i = 0; i < 120; ++i) PlayerFrame(*game, last);
    game->Project().Scope().Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaStory);
    for (frames = 0; !HomeTakesATap(*game); ++frames) {
      if (frames > kMaxFrames) {
        std::fprintf(stderr, "bench_launch: the first run never came home to a free screen\n");
        std::exit(1);
      }
      if (game->CurrentSceneType() == app::ESceneType::MetaStory) Press(*game, "ButtonConfirm");
      PlayerFrame(*game, last);
    }
    game.reset();
    return path.string();
  }();
  return dir;
}

void BM_LaunchToInteractiveHome(benchmark::State& state) {
  const std::string& dataDir = CachedDataFolder();
  int frames = 0;
  double gameSeconds = 0.0;
  for (auto _ : state) {
    auto game = Launch(dataDir);
    double last = game->App().Platform().RealTimeSeconds();
    frames = 0;
    while (!HomeTakesATap(*game)) {
      if (++frames > kMaxFrames) {
        state.SkipWithError("the home scene never took a tap");
        return;
      }
      PlayerFrame(*game, last);
    }
    gameSeconds = game->App().TimeSinceStart();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_LaunchToInteractiveHome)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

// `--window` opens the game's window; every other argument is the benchmark library's.
int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--window")
      g_window = true;
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                              ("diner_bench_launch_" + std::to_string(::getpid())));
  return 0;
}
