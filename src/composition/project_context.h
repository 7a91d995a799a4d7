#pragma once
// The project scope: built once at start, lives for the whole run. Holds the frame
// services, configuration, every saved storage, the outside-service wrappers, the
// launcher queue, the curtains and the scene switcher.

#include <memory>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "app/scene_context.h"
#include "app/scene_switching.h"
#include "engine/core/event.h"
#include "engine/di/container.h"

namespace engine {
class Application;
class TemplateLibrary;
class IWebRequests;
class IKeyValueStore;
class EventSystem;
}  // namespace engine

namespace composition {

// What the engine side hands to the project scope; the scope borrows all of it.
struct EngineServices {
  engine::Application* application = nullptr;
  engine::TemplateLibrary* templates = nullptr;
  engine::IWebRequests* web = nullptr;
  engine::IKeyValueStore* prefs = nullptr;
  engine::EventSystem* events = nullptr;
  std::string contentDir;
  std::string persistentDataPath;
  app::GlobalSettingsData settings;
  // Scene templates by type, and the first scene's root (made before the project
  // scope, not yet running) for a direct start.
  std::vector<app::SceneContextData> scenes;
  app::ESceneType firstScene = app::ESceneType::Preloader;
  engine::GameObject* firstSceneRoot = nullptr;
};

class ProjectContext {
 public:
  ProjectContext(EngineServices services, app::InstallerRegistry& sceneInstallers);
  ~ProjectContext();

  // Raised before the project installers run (the first scene tells the switcher
  // about itself here).
  engine::Event<ProjectContext&> OnPreInstall;

  // Runs the project installers, builds the scope and initialises it.
  void Install();
  engine::di::Scope& Scope() { return _scope; }
  EngineServices& Services() { return _services; }
  app::InstallerRegistry& SceneInstallers() { return _sceneInstallers; }
  void Dispose() { _scope.Dispose(); }

 private:
  EngineServices _services;
  app::InstallerRegistry& _sceneInstallers;
  engine::di::Scope _scope{"ProjectContext"};
};

}  // namespace composition
