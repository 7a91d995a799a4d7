#pragma once
// The trigger zones' entry: in the home scene, the trigger points, the zone models and
// their occupancy, the availability checks and the trigger sets.

#include <memory>
#include <string>

#include "app/feature_installer.h"
#include "meta/buildings/location_points.h"
#include "meta/triggers/presentation/trigger_interaction.h"
#include "meta/triggers/trigger_data.h"

namespace meta {

// Home scene, in the trigger system's order (the order of its injected lists):
// TriggerZoneDirectory, TriggersPointDatabase, QuestIntervalProvider, CharacterZoneStorage,
// CharacterTriggerController, TriggerControllerFacade (also as app::IUpdatable),
// ProxyCharacterTriggerDatabase, TriggerZoneModelFactory, TriggerSceneController (playing
// on ICutsceneExecutor when bound), TriggerSceneStorage, TriggerInteractionExecutor (as
// IObjectInteractionExecutor), CharacterCharacterZoneController, TriggerZoneController,
// TriggerZoneModelProvider, ZoneModelRuntimeStorage, the group, idle and interaction
// behaviours, TriggerBehaviourProvider, TriggerBehaviourController, the single and group
// availability checks, the character checks (no job, trigger), the data checks (character,
// model, quest), CharacterToNPCIdConverter and BuiltinCutSceneGroupLoader. Needs
// ICharacterJobDataStorage, ICharacterDatabase, ICharacterBlueprintDatabase,
// app::IDateTimeProvider and engine::IRandomSource; takes IQuestComplitedProvider,
// app::IAmbitResourceProvider, ICutsceneExecutor, the cutscene graph loader,
// ICutsceneUtil and app::IContextSwitcherController when bound.
void MetaTriggerInstaller(engine::di::Scope& scope, TriggerContent content, LocationPointsDatabaseAsset points,
                          TriggerZoneAssets* zoneAssets = nullptr);

// The trigger content of `folder` with the scene's character groups, or, logged with what
// and where, none: no zone is then offered.
TriggerContent LoadTriggerContentOrEmpty(const std::string& folder, const CharacterGroups& characterGroups);

class TriggersFeatureInstaller : public app::FeatureInstaller {
 public:
  // "TriggerInteractionModel", over the zone assets of the running scene.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "MetaTriggerInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;

 private:
  std::shared_ptr<TriggerZoneAssets> _zoneAssets = std::make_shared<TriggerZoneAssets>();
};

}  // namespace meta
