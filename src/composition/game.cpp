#include "composition/game.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/scene_switching.h"
#include "composition/features.h"
#include "composition/frame_pacer.h"
#include "composition/layout_check.h"
#include "composition/project_context.h"
#include "composition/scene_context_runner.h"
#include "composition/scene_installers.h"
#include "composition/screen_expectations.h"
#include "composition/screenshot_schedule.h"
#include "config/remote_config_fetch.h"
#include "engine/analytics/crash_reports.h"
#include "engine/app/application.h"
#include "engine/app/application_settings.h"
#include "engine/app/worker_threads.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/record_codec.h"
#include "engine/files/files.h"
#include "engine/files/folder_lock.h"
#include "engine/platform/sdl_platform.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/event_system.h"
#include "engine/web/web_requests.h"
#include "services/analytics/analytics_installer.h"
#include "startup/content_pack_cache.h"
#include "startup/preloader/preloader_context_activator.h"
#include "ui/sorting_layers.h"

namespace composition {

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int signal) { g_stopSignal = signal; }

// The frame time of a scripted run.
constexpr float kScriptedFrame = 1.0f / 60.0f;

// The data folder's names, the window and the scenes' default view.
engine::ApplicationSettings LoadApplicationSettings(const std::string& contentDir) {
  auto settings = engine::ApplicationSettings::Load(contentDir + "/settings/application.json");
  if (!settings) throw std::runtime_error("Game: " + settings.Error().Text());
  return std::move(*settings);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "diner: %s\n", message.c_str());
  return 1;
}
}  // namespace

std::unique_ptr<engine::IKeyValueStore> OpenPrefs(const std::string& dataFolder) {
  const std::string path = dataFolder + "/" + kPrefsFileName;
  auto opened = engine::SqliteKeyValueStore::Open(path);
  if (opened) return std::move(opened.store);
  if (opened.readOnly) {
    // The player sees the saved progress; the file itself is never touched.
    std::string error;
    if (auto copy = engine::SqliteKeyValueStore::InMemoryCopyOf(path, &error)) {
      engine::Log::Error("Game: " + opened.error +
                         "; the saved progress is loaded, but PROGRESS WILL NOT BE SAVED in this session");
      return copy;
    }
    if (!error.empty()) engine::Log::Error("Game: " + error);
  }
  engine::Log::Error("Game: " + opened.error + "; starting on defaults, PROGRESS WILL NOT BE SAVED in this session");
  return engine::SqliteKeyValueStore::InMemory();
}

Game::Game(const std::string& contentDir, const std::string& dataDir, std::unique_ptr<engine::IPlatform> platform,
           std::unique_ptr<engine::IKeyValueStore> prefs, std::unique_ptr<engine::IWebRequests> web, bool debug,
           GameStart start, std::string generatedContentDir)
    : _prefs(std::move(prefs)), _web(std::move(web)) {
  // The game cannot start without these files: the constructor's failure stops the start,
  // and RunGame reports it.
  auto settings = app::GlobalSettingsData::Load(contentDir + "/settings/global_settings.json");
  if (!settings) throw std::runtime_error("Game: " + settings.Error().Text());
  if (debug) settings->SetIsDebug(true);
  // Shot scripts on a machine without the internet point the reachability probe at a
  // local server, to show what the game shows online.
  if (const char* echo = std::getenv("DINER_ECHO_SERVER"); echo && *echo) settings->SetEchoServer(echo);
  const auto sceneList = engine::LoadFile(contentDir + "/settings/scenes.json", app::ReadContextSwitcherSceneData);
  if (!sceneList) throw std::runtime_error("Game: " + sceneList.Error().Text());
  const app::ContextSwitcherSceneData& scenes = *sceneList;
  const engine::ApplicationSettings application = LoadApplicationSettings(contentDir);

  // A game is one run: a scene started without the start-up scene reads the
  // configuration at hand once per run, through the scenes' instant loader.
  config::RemoteConfigDatabaseInstantLoader::ResetRun();
  _application = std::make_unique<engine::Application>(std::move(platform));
  _application->GetScene().SetDefaultView(application.view);
  if (!_web) _web = std::make_unique<engine::CurlWebRequests>(_application->MainThread(), application.application);
  _templates = std::make_unique<engine::TemplateLibrary>(contentDir + "/templates");
  _templates->SetSortingLayers(ui::SortingLayers::Table());
  _features = GameFeatures(std::move(start.playLevel), std::move(start.editLevel));
  RegisterGameComponents(*_templates, _features);
  _events = std::make_unique<engine::EventSystem>(*_application);

  // The first scene is made before the project scope and started directly, without
  // curtains; the switcher takes it over.
  const app::ESceneType firstScene = start.firstScene.value_or(scenes._activationScene);
  const app::SceneContextData* first = nullptr;
  for (const auto& s : scenes._sceneContexts)
    if (s.SceneType == firstScene) first = &s;
  if (!first) throw std::runtime_error("scene list: no template for the first scene");
  auto& holder = _application->GetScene().CreateObject("Scene Holder");
  auto& firstRoot = _templates->Instantiate(first->SceneContext, holder);
  firstRoot.SetActive(false);
  auto* firstContext = firstRoot.GetComponent<app::SceneContext>();
  if (!firstContext) {
    throw std::runtime_error("template '" + first->SceneContext + "': the root has no SceneContext component");
  }
  auto& activator = holder.AddComponent<app::ContextDirectlyActivatorView>();
  activator.Set(firstScene, firstRoot);

  EngineServices services;
  services.application = _application.get();
  services.templates = _templates.get();
  services.web = _web.get();
  services.prefs = _prefs.get();
  services.events = _events.get();
  services.contentDir = contentDir;
  services.generatedContentDir = std::move(generatedContentDir);
  services.persistentDataPath = dataDir;
  services.settings = *settings;
  services.scenes = scenes._sceneContexts;
  services.isSceneDebugDelay = scenes._isDebugDelay;
  services.firstScene = activator.SceneType();
  services.firstSceneRoot = activator.SceneContext();
  RegisterSceneInstallers(_installers, _features, MakeFeatureContext(services));
  _project = std::make_unique<ProjectContext>(std::move(services), _features, _installers);
  _project->Install();
  if (start.randomSeed) SeedSharedRandom(*start.randomSeed);

  // The preloader's template may hold its scope back a moment (its activator); any
  // other first scene starts at once.
  if (auto* activator = firstRoot.GetComponent<startup::PreloaderContextActivator>()) {
    firstRoot.SetActive(true);
    activator->Activate([this, firstContext] { firstContext->Run(_project->Scope(), _installers); });
    return;
  }
  firstContext->Run(_project->Scope(), _installers);
  firstRoot.SetActive(true);
}

Game::~Game() { Shutdown(); }

void Game::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  _application->NotifyQuit();
  _application->GetScene().Clear();
  _project->Dispose();
}

void Game::SeedSharedRandom(std::int32_t seed) { _project->Scope().Resolve<engine::IRandomSource>().InitState(seed); }

app::SceneContext* Game::CurrentScene() {
  return _project->Scope().Resolve<app::GlobalContextSwitcherController>().CurrentSceneContext();
}

app::ESceneType Game::CurrentSceneType() {
  return _project->Scope().Resolve<app::IContextSwitcherController>().CurrentScene();
}

std::vector<std::string> GameAssetRoots(const std::string& generatedContentDir, const std::string& contentDir,
                                        const std::string& dataDir) {
  return {generatedContentDir, contentDir, startup::ContentPackAssetRoot(startup::ContentPackCacheRoot(dataDir))};
}

std::unique_ptr<engine::IPlatform> MakeGamePlatform(const GameOptions& options,
                                                    const engine::ApplicationSettings& settings,
                                                    const std::string& dataDir, std::string& error) {
  const int width = options.windowWidth > 0 ? options.windowWidth : settings.windowWidth;
  const int height = options.windowHeight > 0 ? options.windowHeight : settings.windowHeight;
  if (options.headless) {
    auto headless = std::make_unique<engine::HeadlessPlatform>(width, height);
    // Silent, but the clips' lengths time the level as with sound.
    headless->Audio().Roots().SetRoots({options.generatedContentDir, options.contentDir});
    headless->Video()->Roots().SetRoots({options.generatedContentDir, options.contentDir});
    headless->SetFixedClockStart(options.clock);
    return headless;
  }
  engine::SdlPlatformOptions sdl;
  // Unpaced frames follow each other at once: waiting for the display would pace them.
  sdl.vsync = !options.unpaced;
  // Nobody watches an unpaced run: only the frames it shoots are drawn.
  sdl.drawOnlyShotFrames = options.unpaced;
  sdl.title = settings.windowTitle;
  sdl.width = width;
  sdl.height = height;
  sdl.fixedClockStart = options.clock;
  sdl.assetRoots = GameAssetRoots(options.generatedContentDir, options.contentDir, dataDir);
  std::string why;
  auto window = engine::SdlPlatform::Create(sdl, &why);
  if (!window) error = "cannot open the game window: " + why;
  return window;
}

void CatchStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

int CaughtStopSignal() { return g_stopSignal; }

int RunGame(const GameOptions& options) {
  if (const char* level = std::getenv("DINER_LOG_LEVEL"))
    engine::Log::SetStderrLevel(static_cast<engine::LogLevel>(std::atoi(level)));
  // From the start: a signal during the start-up ends the run after its first frame.
  CatchStopSignals();
  // A save past `ulimit -f` fails as on a full disk, and the game runs on.
  engine::Files::FailWritesPastTheSizeLimit();
  try {
    const engine::ApplicationSettings settings = LoadApplicationSettings(options.contentDir);
    engine::Files::SetDataFolderNames(settings.organization, settings.application);
    if (!options.dataDir.empty() && !engine::Files::SetPersistentDataPath(options.dataDir)) {
      return Fail("cannot use '" + options.dataDir + "' as the data folder");
    }
    const std::string dataDir = engine::Files::PersistentDataPath();
    // Held for the whole run: two games on one folder would overwrite each other's
    // saves. A lock file that cannot even be made means a folder that cannot be
    // written, which the store reports by itself.
    // A crash of this run leaves its report for the next one to send.
    engine::InstallCrashHandler(dataDir + "/" + services::kCrashReportsFolder);
    auto lock = engine::FolderLock::Acquire(dataDir + "/" + kDataFolderLockName);
    if (!lock && lock.heldElsewhere)
      return Fail("another game is already running on the data folder " + dataDir + " (" + lock.error + ")");
    if (!lock) engine::Log::Warning("Game: " + lock.error + "; the data folder is not locked");
    std::string error;
    std::unique_ptr<engine::IPlatform> platform = MakeGamePlatform(options, settings, dataDir, error);
    if (!platform) return Fail(error);
    if (!options.input.empty())
      platform = std::make_unique<engine::ScriptedInputPlatform>(std::move(platform), options.input);
    // Input or shots step the game by the fixed frame; a set clock alone keeps real time.
    const bool stepped = !options.input.empty() || !options.shots.empty() || options.unpaced;
    // Before anything is made: the looks' generators seed as they are made.
    if (options.Scripted()) engine::FixLooseSeeds(GameOptions::kScriptedRandomSeed);
    if (stepped) engine::WorkerThreads::RunJobsInline(true);
    GameStart start;
    if (options.Scripted()) start.randomSeed = GameOptions::kScriptedRandomSeed;
    if (options.editLevel) {
      start.firstScene = app::ESceneType::CoreEditor;
      start.editLevel = options.editLevelFile;
    }
    Game game(options.contentDir, dataDir, std::move(platform), OpenPrefs(dataDir), nullptr, options.debug,
              std::move(start), options.generatedContentDir);
    auto& application = game.App();

    // `frame` counts the frames run; each shot is asked before its frame runs.
    int frame = 0;
    ScreenshotSchedule shots(application.Platform(), options.shots, options.screenshot, options.frames);
    ScreenExpectations expectations(options.expectations);
    LayoutCheck layout;
    auto frameSub = application.OnFrameEnd.Subscribe([&] {
      expectations.AfterFrame(application.GetScene(), frame);
      if (options.checkLayout && shots.ShotPending()) layout.AfterShotFrame(application.GetScene(), frame);
      ++frame;
      if (CaughtStopSignal() != 0) application.Quit();
      shots.BeforeFrame(frame);
    });
    shots.BeforeFrame(frame);
    if (options.Scripted()) game.SeedSharedRandom(GameOptions::kScriptedRandomSeed);
    if (!stepped) {
      application.Run(options.frames);
    } else {
      const FramePacer pacer(!options.headless && !options.unpaced, kScriptedFrame);
      while (!application.QuitRequested() && (options.frames < 0 || frame < options.frames)) {
        application.Step(1, kScriptedFrame);
        pacer.WaitForFrame(frame);
      }
      application.NotifyQuit();
    }

    const std::string shotProblem = shots.Problem(frame);
    const std::string screenProblem = expectations.Problem();
    const std::string layoutProblem = layout.Problem();
    frameSub.Reset();
    game.Shutdown();
    if (!shotProblem.empty()) return Fail(shotProblem);
    if (!screenProblem.empty()) return Fail(screenProblem);
    if (!layoutProblem.empty()) return Fail(layoutProblem);
    return 0;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

}  // namespace composition
