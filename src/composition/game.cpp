#include "composition/game.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/scene_switching.h"
#include "composition/features.h"
#include "composition/project_context.h"
#include "composition/scene_context_runner.h"
#include "composition/scene_installers.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/platform/sdl_platform.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_templates.h"
#include "engine/web/web_requests.h"

namespace composition {

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

struct SceneList {
  app::ESceneType activationScene = app::ESceneType::Preloader;
  std::vector<app::SceneContextData> scenes;
};

SceneList LoadSceneList(const std::string& path) {
  auto text = engine::Files::ReadText(path);
  if (!text) throw std::runtime_error("scene list '" + path + "' cannot be read");
  SceneList out;
  try {
    auto j = nlohmann::json::parse(*text);
    out.activationScene = static_cast<app::ESceneType>(j.at("activationScene").get<int>());
    for (auto& s : j.at("scenes")) {
      out.scenes.push_back(
          {static_cast<app::ESceneType>(s.at("SceneType").get<int>()), s.at("SceneContext").get<std::string>()});
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("scene list '" + path + "': " + e.what());
  }
  return out;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "diner: %s\n", message.c_str());
  return 1;
}
}  // namespace

std::unique_ptr<engine::IKeyValueStore> OpenPrefs(const std::string& dataFolder) {
  const std::string path = dataFolder + "/prefs.db";
  if (auto opened = engine::SqliteKeyValueStore::Open(path))
    return std::move(opened.store);
  else
    engine::Log::Error("Game: " + opened.error + "; starting on defaults, nothing will be saved");
  return engine::SqliteKeyValueStore::InMemory();
}

Game::Game(const std::string& contentDir, const std::string& dataDir, std::unique_ptr<engine::IPlatform> platform,
           std::unique_ptr<engine::IKeyValueStore> prefs, std::unique_ptr<engine::IWebRequests> web, bool debug)
    : _prefs(std::move(prefs)), _web(std::move(web)) {
  std::string error;
  auto settings = app::GlobalSettingsData::Load(contentDir + "/settings/global_settings.json", error);
  if (!settings) throw std::runtime_error(error);
  if (debug) settings->SetIsDebug(true);
  const SceneList scenes = LoadSceneList(contentDir + "/settings/scenes.json");

  _application = std::make_unique<engine::Application>(std::move(platform));
  if (!_web) _web = std::make_unique<engine::CurlWebRequests>(_application->MainThread());
  _templates = std::make_unique<engine::TemplateLibrary>(contentDir + "/templates");
  engine::RegisterUiComponents(*_templates);
  engine::RegisterAnimComponents(*_templates);
  RegisterSceneComponents(*_templates);
  _features = GameFeatures();
  for (const auto& feature : _features) feature->RegisterComponents(*_templates);
  _events = std::make_unique<engine::EventSystem>(*_application);

  // The first scene is made before the project scope and started directly, without
  // curtains; the switcher takes it over.
  const app::SceneContextData* first = nullptr;
  for (const auto& s : scenes.scenes)
    if (s.SceneType == scenes.activationScene) first = &s;
  if (!first) throw std::runtime_error("scene list: no template for the first scene");
  auto& holder = _application->GetScene().CreateObject("Scene Holder");
  auto& firstRoot = _templates->Instantiate(first->SceneContext, holder);
  firstRoot.SetActive(false);
  auto* firstContext = firstRoot.GetComponent<app::SceneContext>();
  if (!firstContext) {
    throw std::runtime_error("template '" + first->SceneContext + "': the root has no SceneContext component");
  }

  EngineServices services;
  services.application = _application.get();
  services.templates = _templates.get();
  services.web = _web.get();
  services.prefs = _prefs.get();
  services.events = _events.get();
  services.contentDir = contentDir;
  services.persistentDataPath = dataDir;
  services.settings = *settings;
  services.scenes = scenes.scenes;
  services.firstScene = scenes.activationScene;
  services.firstSceneRoot = &firstRoot;
  RegisterSceneInstallers(_installers, _features, MakeFeatureContext(services));
  _project = std::make_unique<ProjectContext>(std::move(services), _features, _installers);
  _project->Install();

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

app::SceneContext* Game::CurrentScene() {
  return _project->Scope().Resolve<app::GlobalContextSwitcherController>().CurrentSceneContext();
}

app::ESceneType Game::CurrentSceneType() {
  return _project->Scope().Resolve<app::IContextSwitcherController>().CurrentScene();
}

int RunGame(const GameOptions& options) {
  try {
    if (!options.dataDir.empty() && !engine::Files::SetPersistentDataPath(options.dataDir)) {
      return Fail("cannot use '" + options.dataDir + "' as the data folder");
    }
    std::unique_ptr<engine::IPlatform> platform;
    if (options.headless) {
      platform = std::make_unique<engine::HeadlessPlatform>();
    } else {
      engine::SdlPlatformOptions sdl;
      sdl.assetRoots = {options.generatedContentDir, options.contentDir};
      std::string error;
      auto window = engine::SdlPlatform::Create(sdl, &error);
      if (!window) return Fail("cannot open the game window: " + error);
      platform = std::move(window);
    }
    if (!options.input.empty())
      platform = std::make_unique<engine::ScriptedInputPlatform>(std::move(platform), options.input);
    const std::string dataDir = engine::Files::PersistentDataPath();
    Game game(options.contentDir, dataDir, std::move(platform), OpenPrefs(dataDir), nullptr, options.debug);
    auto& application = game.App();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    int frame = 0;
    auto frameSub = application.OnFrameEnd.Subscribe([&] {
      ++frame;
      if (g_stop) application.Quit();
      if (!options.screenshot.empty() && options.frames > 0 && frame == options.frames - 1) {
        application.Platform().RequestScreenshot(options.screenshot);
      }
    });
    if (!options.screenshot.empty() && options.frames == 1)
      application.Platform().RequestScreenshot(options.screenshot);
    application.Run(options.frames);

    const bool screenshotOk = options.screenshot.empty() || application.Platform().LastScreenshotOk();
    frameSub.Reset();
    game.Shutdown();
    if (!screenshotOk) return Fail("the screenshot '" + options.screenshot + "' was not written");
    return 0;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

}  // namespace composition
