#pragma once
// The project scope: built once at start, lives for the whole run. What the engine side
// owns is bound here; everything else comes from the features, each asked in the order
// of the list for its storages and its project bindings.

#include <memory>
#include <string>
#include <vector>

#include "app/feature_installer.h"
#include "app/global_settings.h"
#include "app/scene_context.h"
#include "app/scene_switching.h"
#include "composition/features.h"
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
  std::string generatedContentDir;
  std::string persistentDataPath;
  app::GlobalSettingsData settings;
  // Scene templates by type, and the first scene's root (made before the project
  // scope, not yet running) for a direct start.
  std::vector<app::SceneContextData> scenes;
  bool isSceneDebugDelay = false;
  app::ESceneType firstScene = app::ESceneType::Preloader;
  engine::GameObject* firstSceneRoot = nullptr;
};

// What every feature's installer is handed, made from the engine's services.
app::FeatureContext MakeFeatureContext(const EngineServices& services);

// The project scope's frame, configuration and level-file services, each feature's part in
// its place: the dispatcher, the initialisation mediator, the project routine manager, the
// internet check, the configuration serializer, the resource provider, the level file
// readers, the content preloader, the configuration fetch with its saved copy, the
// configuration database and the level variant chooser.
void ProjectInstaller(engine::di::Scope& scope, const app::FeatureContext& context);

// The save layer over every feature's storage, as the project scope builds it: the text
// serializer and the preference-store save behaviour, the storage list in its order (with
// the further bindings it carries between the storages), cloud sync's change tracker
// around the save behaviour, the mediator that loads every storage (made at once), and
// the saved-data monitor (made at once).
void BindDataServices(engine::di::Scope& scope, const app::FeatureContext& context);

// The run's assets as instances (the configuration asset, the run's settings, the default
// records of a fresh player, the saved-data shower asset), then BindDataServices.
void GameSettingsInstaller(engine::di::Scope& scope, const app::FeatureContext& context);

// One entry of the project scope's list that stands for many installers: each one, in
// list order, is handed what the composition gives every installer and binds its part.
class AssetObjectContext {
 public:
  explicit AssetObjectContext(const FeatureList& installers) : _installers(installers) {}
  void InstallBindings(engine::di::Scope& scope, const app::FeatureContext& context) const;

 private:
  const FeatureList& _installers;
};

// The wrappers of the outside services and the save layer's plugin part, in this order: the
// plugin storages' mediator (created at once), the remote configuration, the hosted file
// database, the store's product data, the ads, the localization, the cloud tree and the
// remote progress, the social account and the attribution start.
void GlobalPluginInstaller(engine::di::Scope& scope, const app::FeatureContext& context);

class ProjectContext {
 public:
  ProjectContext(EngineServices services, const FeatureList& features, app::InstallerRegistry& sceneInstallers);
  ~ProjectContext();

  // Raised before the project installers run (the first scene tells the switcher
  // about itself here).
  engine::Event<ProjectContext&> OnPreInstall;

  // Collects every feature's storages, binds the engine's services and the scene
  // runner, runs the project's installers (ProjectInstaller, GameSettingsInstaller,
  // GlobalPluginInstaller, then every feature's project part through one
  // AssetObjectContext), builds the scope and initialises it.
  void Install();
  engine::di::Scope& Scope() { return _scope; }
  EngineServices& Services() { return _services; }
  app::InstallerRegistry& SceneInstallers() { return _sceneInstallers; }
  void Dispose() { _scope.Dispose(); }

 private:
  EngineServices _services;
  const FeatureList& _features;
  app::InstallerRegistry& _sceneInstallers;
  engine::di::Scope _scope{"ProjectContext"};
};

}  // namespace composition
