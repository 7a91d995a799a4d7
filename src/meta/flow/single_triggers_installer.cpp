/*
 * Binds the single-trigger objects into a scene's scope: the cutscene database, the entries, the
 * triggers with their lookup, and the launcher, design listener and camera controller that use
 * them.
 */
#include "meta/flow/single_triggers_installer.h"

#include <memory>
#include <utility>

#include "config/conditions/conditions_checker.h"
#include "config/conditions/conditions_storage.h"
#include "config/config_database.h"
#include "contracts/characters/characters.h"
#include "engine/di/container.h"
#include "meta/buildings/building_window.h"
#include "meta/camera/meta_camera.h"
#include "meta/flow/single_triggers.h"

namespace meta {

using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

void MetaSingleTriggersInstaller(Scope& scope, contracts::CutsceneGraphDatabaseAsset cutsceneTOCDatabase) {
  scope.Bind<SingleTriggerCutsceneDatabase>().As<ISingleTriggerCutsceneDatabase>().FromFactory(
      [asset = std::move(cutsceneTOCDatabase)](Scope&) {
        // The asset is moved into the closure once and stays there, as the factory passes it on
        // without moving it.
        return std::make_unique<SingleTriggerCutsceneDatabase>(asset);
      });
  scope.Bind<MetaSingleTriggersLauncher>().As<app::IEventLauncher, app::ILauncher>();
  scope.Bind<SingleTriggersDataProvider>().As<ISingleTriggersDataProvider, app::IDataInitializable>();
  // The storage's list is made of the ISingleTrigger bindings below; a new trigger needs such a
  // binding to be found by type.
  scope.Bind<TriggersStorage>().As<ITriggersStorage>().With<Own<ISingleTrigger>>();
  // Bound under no interface; NonLazy creates it unasked, and its constructor subscribes to the
  // building window.
  scope.Bind<BuildingChangeDesignListener>().NonLazy();
  scope.Bind<WinStreakTrigger>().As<ISingleTrigger>();
  scope.Bind<LoseStreakTrigger>().As<ISingleTrigger>();
  scope.Bind<DesignChangeTrigger>().As<ISingleTrigger>();
  scope.Bind<SingleTriggersCameraController>().As<app::ICommonInitializable>().NonLazy();
}

}  // namespace meta
