/*
 * Wires the character feature into the dependency scopes: component types for templates, storages
 * for saved state, and named installers that load content when a scene asks for them. Registration
 * only records paths and callbacks; files are read and objects bound when an installer runs.
 * Within the main installer the content databases are bound first, then the scene services with
 * the character factory, then the tap targets that listen to that factory. Particles and guests
 * have installers of their own, so they can be installed apart from the characters.
 */
#include "meta/characters/presentation/characters_installer.h"

#include <memory>
#include <typeinfo>
#include <utility>

#include "app/initialization.h"
#include "config/conditions/conditions_checker.h"
#include "config/patches/patch_installer.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/characters/character_database.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/character_point_proxy.h"
#include "meta/characters/characters_manager.h"
#include "meta/characters/home_navigation.h"
#include "meta/characters/presentation/character_factory.h"
#include "meta/characters/presentation/character_particles.h"
#include "meta/characters/presentation/character_tap_targets.h"
#include "meta/characters/presentation/character_views.h"
#include "meta/characters/probs_state_storage.h"
#include "meta/guests/presentation/guests_installer.h"
#include "meta/quests/quest_interval.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/speech/bubble_dialog_controller.h"
#include "meta/triggers/character_activity_rules.h"
#include "meta/triggers/trigger_controller_facade.h"
#include "storage/data_storage.h"

namespace meta {

using engine::di::Optional;
using engine::di::Scope;

// One storage is bound under two interfaces: its own for the code that works with jobs, and
// IDataStorage for code that handles storages alike. The second call ties the storage key to the
// type of its data, so key and type must be changed together.
void BindCharacterJobDataStorage(Scope& scope) {
  scope.Bind<CharacterJobDataStorage>().As<ICharacterJobDataStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, CharacterJobDataStorage::StorageKey, typeid(CharacterJobData));
}

void BindProbsStateStorage(Scope& scope) {
  scope.Bind<ProbsStateStorage>().As<IProbsStateStorage, storage::IDataStorage>();
}

// Takes the content by value because it is used up here: the spawn points and blueprints are moved
// into their assets, so nothing may read those two fields further down. The assets are handed over
// as unique pointers, which passes their ownership to the scope.
void MetaCharactersInstaller(Scope& scope, CharacterContent content) {
  // Read once here; the trigger zones and the events' character set-ups name the same groups.
  scope.BindInstance(std::make_unique<CharacterGroupsAsset>(CharacterGroupsAsset{content.groups}));
  scope.BindInstance(std::make_unique<CharacterOnSceneSettings>(content.onSceneSettings));
  scope.BindInstance(std::make_unique<CharacterPointDatabaseAsset>(std::move(content.spawnPoints)));
  scope.BindInstance(std::make_unique<CharacterBlueprintDatabaseAsset>(std::move(content.blueprints)));
  scope.Bind<ProxyCharacterPointDatabase>().As<IProxyCharacterPointDatabase, app::IOrderedInitializable>();
  scope.Bind<CharacterActivityRules>().As<ICharacterActivityRules>().NonLazy();
  scope.Bind<CharacterJobController>().As<ICharacterJobController>();
  scope.Bind<CharacterBlueprintDatabase>().As<ICharacterBlueprintDatabase>();
  scope.Bind<CharacterDatabase>().As<contracts::ICharacterDatabase>();
}

// Needs the bindings of MetaCharactersInstaller in reach of the same scope, because the factory
// below resolves ICharacterBlueprintDatabase from there.
void MetaCharacterSceneInstaller(Scope& scope, const std::string& navigationFile, const std::string& animatorsFolder) {
  scope.BindInstance(LoadHomeNavigation(navigationFile)).As<IHomeNavigation>();
  scope.Bind<CharactersManager>().As<CharactersManager, contracts::ICharactersManager>();
  scope.Bind<CharacterPointProvider>().As<ICharacterPointProvider>();
  scope.Bind<CharacterInitializationController>()
      .As<CharacterInitializationController, app::ICommonInitializable>()
      .NonLazy();
  // The folder is captured by value, since the callback may run after this function has returned
  // and its reference parameter is gone.
  scope.Bind<CharacterFactory>().As<ICharacterFactory>().FromFactory([animatorsFolder](Scope& s) {
    return std::make_unique<CharacterFactory>(s.Resolve<engine::TemplateLibrary>(), s.Resolve<engine::Scene>(),
                                              s.Resolve<ICharacterBlueprintDatabase>(), animatorsFolder,
                                              s.TryResolve<IHomeNavigation>(), s.TryResolve<IProbsStateStorage>());
  });
}

void MetaCharacterParticlesInstaller(Scope& scope, CharacterParticlesDatabaseAsset content) {
  scope.BindInstance(std::make_unique<CharacterParticlesDatabaseAsset>(std::move(content)));
  // The effects are the game's own templates, made as the buildings' are where the scene
  // has that factory.
  scope.Bind<CharacterParticleFactory>().As<ICharacterParticleFactory>().FromFactory([](Scope& s) {
    // Held as a pointer to the shared interface, so both branches below give the same type. The
    // general factory is resolved only when the scene has no LocalBlueprintFactory, and in that
    // case it must be bound.
    contracts::IFetchableBlueprintFactory* local = s.TryResolve<LocalBlueprintFactory>();
    return std::make_unique<CharacterParticleFactory>(
        local ? *local : s.Resolve<contracts::IFetchableBlueprintFactory>(),
        s.Resolve<CharacterParticlesDatabaseAsset>());
  });
  scope.Bind<CharacterParticlePositionProvider>().As<ICharacterParticlePositionProvider>();
  scope.Bind<CharacterParticleController>().As<ICharacterParticleController, app::IUpdatable>();
  scope.Bind<CharacterParticleAnimationConverter>().As<ICharacterParticleAnimationConverter>();
}

// A failed load is logged and replaced by empty content, so the installer still binds its
// databases and the services that depend on them can be resolved.
CharacterContent LoadCharacterContentOrEmpty(const std::string& folder) {
  auto content = LoadCharacterContent(folder);
  if (content) return std::move(*content);
  engine::Log::Error("MetaCharactersInstaller: " + content.Error().Text() + "; the scene has no characters");
  return {};
}

// Has to run before templates that name these components are built, as the library can make only
// component types it knows.
void CharactersFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterCharacterViewComponents(templates);
  RegisterCharacterParticleComponents(templates);
}

// Each key is paired with the function that binds its storage, so a storage is bound only when its
// callback is run. The character factory picks up the prop state storage through TryResolve, and
// so also works in a scope where that one was not bound.
void CharactersFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(CharacterJobDataStorage::StorageKey, [](Scope& scope) { BindCharacterJobDataStorage(scope); });
  storages.Add(ProbsStateStorage::StorageKey, [](Scope& scope) { BindProbsStateStorage(scope); });
}

void CharactersFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                         const app::FeatureContext& context) {
  // The paths are built now and copied into the callbacks, because the context is only a reference
  // and may be gone when an installer runs. With a contentDir of "content", the tap lines are read
  // from "content/meta/characters/tap_lines.json".
  const std::string characters = context.contentDir + "/meta/characters";
  const std::string navigation = context.contentDir + "/meta/navigation/home.json";
  const std::string animators = context.contentDir + "/meta/characters/animators";
  const std::string tapLines = characters + "/tap_lines.json";
  registry.Register(
      "MetaCharactersInstaller", [characters, navigation, animators, tapLines](Scope& s, engine::GameObject&) {
        MetaCharactersInstaller(s, LoadCharacterContentOrEmpty(characters));
        MetaCharacterSceneInstaller(s, navigation, animators);
        // Read inside the callback, so the file is loaded anew each time the installer runs. An
        // empty table does no harm: the tap targets then find no lines for a name and add nothing.
        auto lines = engine::LoadOrDefault("MetaCharactersInstaller", tapLines, ReadCharacterTapLines);
        // Bound only as IDisposable, so no other class asks for it by its own type. NonLazy is
        // what gets it made, and it must be made before the first character, since it does not
        // catch up on views created earlier.
        s.Bind<CharacterTapTargets>()
            .As<engine::IDisposable>()
            .FromFactory([lines = std::move(lines)](Scope& scope) {
              // The callback is not mutable, so its captured lines are const and are copied into
              // the new object; the capture stays whole if the callback runs again.
              return std::make_unique<CharacterTapTargets>(scope.Resolve<ICharacterFactory>(), lines,
                                                           scope.TryResolve<config::IConditionsChecker>());
            })
            .NonLazy();
      });
  const std::string particles = context.contentDir + "/meta/characters/character_particles.json";
  registry.Register("MetaCharacterParticlesInstaller", [particles](Scope& s, engine::GameObject&) {
    MetaCharacterParticlesInstaller(
        s, engine::LoadOrDefault("MetaCharacterParticlesInstaller", particles, ReadCharacterParticlesDatabaseAsset));
  });
  const std::string guests = context.contentDir + "/meta/guests/guests.json";
  const std::string seats = context.contentDir + "/meta/points/guest_seats.json";
  registry.Register("MetaGuestInstaller", [guests, seats](Scope& s, engine::GameObject&) {
    // Guests and seats come from two separate loads. C++ does not fix the order in which the
    // arguments are evaluated, so neither load may depend on the other.
    MetaGuestInstaller(s, engine::LoadOrDefault("MetaGuestInstaller", guests, ReadGuestContent),
                       engine::LoadOrDefault("MetaGuestInstaller", seats, ReadLocationPointsDatabaseAsset));
  });
}

}  // namespace meta
