/*
 * Loads the trigger content and binds the trigger system's services into a scene. The feature
 * installer hands one TriggerZoneAssets object to both sides: the templates read zone names
 * through it, and the scene's directory attaches itself to it. When the registered installer runs,
 * it resolves the character groups, loads the content with them and passes everything to
 * MetaTriggerInstaller. Content that cannot be loaded becomes empty content, so the services are
 * bound either way.
 */
#include "meta/triggers/presentation/triggers_installer.h"

#include <memory>
#include <utility>

#include "app/game_time.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/resource_provider.h"
#include "app/scene_switching.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "meta/characters/character_jobs.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_interval.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/presentation/trigger_interaction.h"
#include "meta/triggers/trigger_behaviours.h"
#include "meta/triggers/trigger_chains.h"
#include "meta/triggers/trigger_scenes.h"
#include "meta/triggers/trigger_sets.h"
#include "meta/triggers/trigger_zone_model.h"

namespace meta {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

void MetaTriggerInstaller(Scope& scope, TriggerContent content, LocationPointsDatabaseAsset points,
                          TriggerZoneAssets* zoneAssets) {
  // Made with the scene, before its tap templates look their zones up.
  scope.Bind<TriggerZoneDirectory>()
      .FromFactory([groups = content.groups, tapZones = content.tapZones, zoneAssets](Scope&) {
        return std::make_unique<TriggerZoneDirectory>(groups, tapZones, zoneAssets);
      })
      .NonLazy();
  // In the trigger system's order, which is the order of its injected lists.
  scope.Bind<TriggersPointDatabase>().As<ITriggersPointDatabase>().FromFactory(
      [points = std::move(points)](Scope&) { return std::make_unique<TriggersPointDatabase>(points); });
  // Bindings from here on without a factory leave construction to the container, which supplies
  // the constructor arguments.
  scope.Bind<QuestIntervalProvider>().As<IQuestIntervalProvider>();
  scope.Bind<CharacterZoneStorage>().As<ICharacterZoneStorage>();
  scope.Bind<CharacterTriggerController>().As<ICharacterTriggerController>();
  // Taps reach the facade through ITriggerControllerFacade, while the per-frame offers depend on
  // its CustomUpdate, hence the second interface.
  scope.Bind<TriggerControllerFacade>().As<ITriggerControllerFacade, app::IUpdatable>();
  scope.Bind<ProxyCharacterTriggerDatabase>()
      .As<IProxyCharacterTriggerDatabase, app::IOrderedInitializable>()
      // The set holds its groups, and the zone models point into them: the proxy keeps the
      // set for the scene.
      .FromFactory([set = std::move(content.defaultSet)](Scope& s) {
        // Both are resolved when the factory runs, not while binding, so the id converter may be
        // bound further down.
        return std::make_unique<ProxyCharacterTriggerDatabase>(set, s.Resolve<ICharacterBlueprintDatabase>(),
                                                               s.Resolve<ICharacterToNPCIdConverter>());
      });
  scope.Bind<TriggerZoneModelFactory>().As<ITriggerZoneModelFactory>();
  scope.Bind<TriggerSceneController>().As<ITriggerSceneController>();
  scope.Bind<TriggerSceneStorage>().As<ITriggerSceneStorage>();
  // TryExecute answers false for a model of another kind, so this executor can stand beside others
  // bound to the same interface.
  scope.Bind<TriggerInteractionExecutor>().As<IObjectInteractionExecutor>();
  scope.Bind<CharacterCharacterZoneController>().As<ICharacterZoneController>();
  scope.Bind<TriggerZoneController>().As<ITriggerZoneController>();
  scope.Bind<TriggerZoneModelProvider>().As<ITriggerZoneModelProvider>();
  scope.Bind<ZoneModelRuntimeStorage>().As<IZoneModelRuntimeStorage, engine::IDisposable>();
  // Each behaviour is found by its kind, whatever its place.
  scope.Bind<GroupTriggerBehaviour>().As<ITriggerBehaviour>();
  scope.Bind<IdleTriggerBehaviour>().As<ITriggerBehaviour>();
  scope.Bind<InteractionTriggerBehaviour>().As<ITriggerBehaviour>();
  // Its map keeps the last behaviour of each kind, so a further one bound for a kind listed above
  // would take that kind over.
  scope.Bind<TriggerBehaviourProvider>().As<ITriggerBehaviourProvider, engine::IDisposable>();
  scope.Bind<TriggerBehaviourController>().As<ITriggerBehaviourController>();
  scope.Bind<SingleTriggerZoneChain>().As<ITriggerZoneAvailableChain>();
  scope.Bind<GroupTriggerZoneChain>().As<ITriggerZoneAvailableChain>();
  scope.Bind<CharacterCheckNoJobChain>().As<ICharacterCheckChain>();
  scope.Bind<CharacterCheckTriggerChain>().As<ICharacterCheckChain>();
  scope.Bind<TriggerZoneCharacterCheckChain>().As<ITriggerDataCheckChain>();
  scope.Bind<TriggerZoneModelCheckChain>().As<ITriggerDataCheckChain>();
  scope.Bind<TriggerZoneQuestCheckChain>().As<ITriggerDataCheckChain>();
  scope.Bind<CharacterToNPCIdConverter>().As<ICharacterToNPCIdConverter>();
  scope.Bind<BuiltinCutSceneGroupLoader>().As<CutSceneGroupLoader>();
}

TriggerContent LoadTriggerContentOrEmpty(const std::string& folder, const CharacterGroups& characterGroups) {
  auto content = LoadTriggerContent(folder, characterGroups);
  // Dereferencing the result gives an lvalue; without std::move the content would be copied on
  // return.
  if (content) return std::move(*content);
  engine::Log::Error("MetaTriggerInstaller: " + content.Error().Text() + "; no trigger zone is offered");
  return {};
}

void TriggersFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // No directory is needed yet, as names are looked up when an object is built. The templates get
  // a pointer to const: they can search the assets, while the directory attaches itself through
  // the plain pointer passed below.
  RegisterTriggerInteractionComponents(templates, _zoneAssets);
}

void TriggersFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                       const app::FeatureContext& context) {
  // The paths are built here and captured by value, because the lambda runs later and must not
  // lean on the context reference. With a contentDir of "data" the folder is "data/meta/triggers".
  const std::string triggers = context.contentDir + "/meta/triggers";
  const std::string points = context.contentDir + "/meta/points/trigger_points.json";
  // The lambda captures this for _zoneAssets, so the feature installer has to outlive the
  // registered function.
  registry.Register("MetaTriggerInstaller", [this, triggers, points](Scope& s, engine::GameObject&) {
    // The characters' installer runs first and binds their groups.
    const auto* groups = s.TryResolve<CharacterGroupsAsset>();
    if (!groups)
      engine::Log::Error("MetaTriggerInstaller: the scene binds no character groups; no trigger zone is offered");
    // Without groups the trigger folder is not read at all, yet the points are loaded and every
    // service is still bound, so code that resolves them keeps working.
    MetaTriggerInstaller(s, groups ? LoadTriggerContentOrEmpty(triggers, groups->groups) : TriggerContent{},
                         engine::LoadOrDefault("MetaTriggerInstaller", points, ReadLocationPointsDatabaseAsset),
                         _zoneAssets.get());
  });
}

}  // namespace meta
