#include "composition/game.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/scene_context.h"
#include "composition/project_context.h"
#include "composition/scene_context_runner.h"
#include "composition/scene_installers.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/platform/sdl_platform.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/web/web_requests.h"

namespace composition {

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

struct SceneList {
  app::ESceneType activationScene = app::ESceneType::Preloader;
  std::vector<app::SceneContextData> scenes;
};

bool LoadSceneList(const std::string& path, SceneList& out, std::string& error) {
  auto text = engine::Files::ReadText(path);
  if (!text) {
    error = "scene list '" + path + "' cannot be read";
    return false;
  }
  try {
    auto j = nlohmann::json::parse(*text);
    out.activationScene = static_cast<app::ESceneType>(j.at("activationScene").get<int>());
    for (auto& s : j.at("scenes")) {
      out.scenes.push_back(
          {static_cast<app::ESceneType>(s.at("SceneType").get<int>()), s.at("SceneContext").get<std::string>()});
    }
  } catch (const std::exception& e) {
    error = "scene list '" + path + "': " + e.what();
    return false;
  }
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "diner: %s\n", message.c_str());
  return 1;
}
}  // namespace

int RunGame(const GameOptions& options) {
  try {
    if (!options.dataDir.empty() && !engine::Files::SetPersistentDataPath(options.dataDir)) {
      return Fail("cannot use '" + options.dataDir + "' as the data folder");
    }
    std::string error;
    auto settings = app::GlobalSettingsData::Load(options.contentDir + "/settings/global_settings.json", error);
    if (!settings) return Fail(error);
    SceneList scenes;
    if (!LoadSceneList(options.contentDir + "/settings/scenes.json", scenes, error)) return Fail(error);

    std::unique_ptr<engine::IPlatform> platform;
    if (options.headless) {
      platform = std::make_unique<engine::HeadlessPlatform>();
    } else {
      engine::SdlPlatformOptions sdl;
      sdl.assetRoots = {options.generatedContentDir, options.contentDir};
      auto window = engine::SdlPlatform::Create(sdl, &error);
      if (!window) return Fail("cannot open the game window: " + error);
      platform = std::move(window);
    }
    engine::Application application(std::move(platform));

    // Saved state. A store that cannot be opened is left untouched on disk; the game
    // then runs on defaults in memory and says so.
    const std::string storePath = engine::Files::PersistentDataPath() + "/prefs.db";
    std::unique_ptr<engine::IKeyValueStore> prefs;
    if (auto opened = engine::SqliteKeyValueStore::Open(storePath)) {
      prefs = std::move(opened.store);
    } else {
      engine::Log::Error("Game: " + opened.error + "; starting on defaults, nothing will be saved");
      prefs = engine::SqliteKeyValueStore::InMemory();
    }
    engine::CurlWebRequests web(application.MainThread());

    engine::TemplateLibrary templates(options.contentDir + "/templates");
    RegisterSceneComponents(templates);
    app::InstallerRegistry installers;
    RegisterSceneInstallers(installers);

    // The first scene is made before the project scope and started directly, without
    // curtains; the switcher takes it over.
    const app::SceneContextData* first = nullptr;
    for (const auto& s : scenes.scenes)
      if (s.SceneType == scenes.activationScene) first = &s;
    if (!first) return Fail("scene list: no template for the first scene");
    auto& holder = application.GetScene().CreateObject("Scene Holder");
    auto& firstRoot = templates.Instantiate(first->SceneContext, holder);
    firstRoot.SetActive(false);

    EngineServices services;
    services.application = &application;
    services.templates = &templates;
    services.web = &web;
    services.prefs = prefs.get();
    services.contentDir = options.contentDir;
    services.settings = *settings;
    services.scenes = scenes.scenes;
    services.firstScene = scenes.activationScene;
    services.firstSceneRoot = &firstRoot;
    ProjectContext project(std::move(services), installers);
    project.Install();

    auto* firstContext = firstRoot.GetComponent<app::SceneContext>();
    if (!firstContext) return Fail("template '" + first->SceneContext + "': the root has no SceneContext component");
    firstContext->Run(project.Scope(), installers);
    firstRoot.SetActive(true);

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
    // Scene scopes first (they borrow from the project scope), then the project scope.
    application.GetScene().Clear();
    project.Dispose();
    if (!screenshotOk) return Fail("the screenshot '" + options.screenshot + "' was not written");
    return 0;
  } catch (const engine::TemplateError& e) {
    return Fail(e.what());
  } catch (const std::exception& e) {
    return Fail(std::string("unexpected error: ") + e.what());
  }
}

}  // namespace composition
