#pragma once
// One entry per feature: a feature's installer says everything the feature binds (its
// template components, its saved storages at their places in the save layer's list,
// its project-scope bindings and the scene installers the scene templates name). The
// composition lists the features in the order of the libraries and asks each for its
// part of every scope.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/scene_context.h"
#include "app/scene_switching.h"
#include "app/scene_type.h"

namespace engine {
class Application;
class GameObject;
class IWebRequests;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace app {

class GlobalSettingsData;

// The saved storages of every feature, each under its place in the save layer's list
// (the place is the storage's key; storage/storage_list.h gives their order). The save
// layer binds them in that order, so that list's order does not depend on the order
// the features are listed in.
class StorageList {
 public:
  using Binder = std::function<void(engine::di::Scope& scope)>;

  // Binds under `place` when the save layer binds its list; several binders under one
  // place run in the order they were added.
  void Add(const std::string& place, Binder bind);
  // A storage its feature's own installer binds in the project scope, in that
  // installer's order (BindPlace, or the installer's own call of the same binder): the
  // save layer's list binds it only where no feature installer runs (the saved-data view).
  void AddBoundByInstaller(const std::string& place, Binder bind);
  // Calls the binders of each place in `order`, then, in the order they were added,
  // those of places `order` does not name (each logged as an error: the order table
  // lacks them). Places added by AddBoundByInstaller are left to their installers unless
  // `withInstallerBound`.
  void BindInOrder(const std::vector<std::string>& order, engine::di::Scope& scope,
                   bool withInstallerBound = false) const;
  // The binders of `place` alone, for the installer that binds its storage itself.
  void BindPlace(const std::string& place, engine::di::Scope& scope) const;

 private:
  struct Entry {
    std::string place;
    Binder bind;
    bool boundByInstaller = false;
  };
  std::vector<Entry> _binders;
};

// What the composition hands every feature's installer.
struct FeatureContext {
  // The content folder (designer data, templates, built-in levels, texts).
  std::string contentDir;
  // What the build draws and packs (sprites, sounds, content packs); may be empty.
  std::string generatedContentDir;
  // The player's data folder.
  std::string persistentDataPath;
  // The files of the data folder the running game holds open (the preference store and
  // the folder's lock): what clears the folder's files leaves them to the store's owner.
  std::vector<std::string> heldDataFiles;
  engine::Application* application = nullptr;
  engine::IWebRequests* web = nullptr;
  const GlobalSettingsData* settings = nullptr;
  // The scene templates and the first scene, made before the project scope for a
  // direct start.
  std::vector<SceneContextData> scenes;
  // Each switch waits half a second and asks for a debugger break before the next scene.
  bool isSceneDebugDelay = false;
  ESceneType firstScene = ESceneType::Preloader;
  engine::GameObject* firstSceneRoot = nullptr;
  // Every feature's storages, collected before the project scope is installed.
  StorageList storages;
  // Every feature's in-memory records that live for the run, each under its class name;
  // the save layer binds them with GlobalVirtualStoragesInstaller.
  StorageList virtualStorages;
};

class FeatureInstaller {
 public:
  virtual ~FeatureInstaller() = default;
  // The template component types of the feature's views.
  virtual void RegisterComponents(engine::TemplateLibrary& /*templates*/) {}
  // The feature's saved storages, each under its place in the save layer's list.
  virtual void AddStorages(StorageList& /*storages*/, const FeatureContext& /*context*/) {}
  // The feature's in-memory records for the run, each under its class name (the places of
  // storage::VirtualStorageOrder()).
  virtual void AddVirtualStorages(StorageList& /*virtualStorages*/, const FeatureContext& /*context*/) {}
  // The feature's bindings in the project scope.
  virtual void InstallProject(engine::di::Scope& /*scope*/, const FeatureContext& /*context*/) {}
  // The scene installers, each under the name the scene templates list. Several
  // features may add their parts to one name; the parts run in the order of the
  // features.
  virtual void RegisterSceneInstallers(InstallerRegistry& /*registry*/, const FeatureContext& /*context*/) {}
};

}  // namespace app
