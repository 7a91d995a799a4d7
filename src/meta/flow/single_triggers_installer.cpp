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
        return std::make_unique<SingleTriggerCutsceneDatabase>(asset);
      });
  scope.Bind<MetaSingleTriggersLauncher>()
      .As<app::IEventLauncher, app::ILauncher>()
      .With<ITriggersStorage, ISingleTriggersDataProvider, config::IConditionsChecker>();
  scope.Bind<SingleTriggersDataProvider>()
      .As<ISingleTriggersDataProvider, app::IDataInitializable>()
      .With<config::IConfigDatabase>();
  scope.Bind<TriggersStorage>().As<ITriggersStorage>().With<Own<ISingleTrigger>>();
  scope.Bind<BuildingChangeDesignListener>()
      .With<Optional<IBuildingWindow>, config::IDesignChangeCounterStorage, ISingleTriggersDataProvider,
            config::IConditionsChecker, ITriggersStorage>()
      .NonLazy();
  scope.Bind<WinStreakTrigger>()
      .As<ISingleTrigger>()
      .With<config::IWinCounterStorage, Optional<contracts::IRandomCutSceneShower>, ISingleTriggerCutsceneDatabase>();
  scope.Bind<LoseStreakTrigger>()
      .As<ISingleTrigger>()
      .With<config::ILoseCounterStorage, Optional<contracts::IRandomCutSceneShower>, ISingleTriggerCutsceneDatabase>();
  scope.Bind<DesignChangeTrigger>()
      .As<ISingleTrigger>()
      .With<config::IDesignChangeCounterStorage, Optional<contracts::IRandomCutSceneShower>,
            ISingleTriggerCutsceneDatabase>();
  scope.Bind<SingleTriggersCameraController>()
      .As<app::ICommonInitializable>()
      .With<ISingleTriggersDataProvider, config::IConditionsChecker, Optional<contracts::ICharactersManager>,
            Optional<IMetaCameraController>, Optional<contracts::ICharacterDatabase>>()
      .NonLazy();
}

}  // namespace meta
