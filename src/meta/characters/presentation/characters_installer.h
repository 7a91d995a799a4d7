#pragma once
// The characters' entry: their two saved stores, and in the home scene their designer
// data, the template database, the spawn-point override, the registry, the jobs and the
// cutscene rules, and the scene's cutscene points.

#include <string>

#include "app/feature_installer.h"
#include "meta/buildings/location_points.h"
#include "meta/characters/character_data.h"
#include "meta/characters/presentation/character_particles.h"

namespace meta {

// Project scope, each at its place in the storage list: CharacterJobDataStorage
// ("CharacterJobData") as ICharacterJobDataStorage and IDataStorage; ProbsStateStorage
// ("ProbsStateStorageData") as IProbsStateStorage and IDataStorage.
void BindCharacterJobDataStorage(engine::di::Scope& scope);
void BindProbsStateStorage(engine::di::Scope& scope);

// Home scene: the content records as instances, then CharacterBlueprintDatabase,
// ProxyCharacterPointDatabase, CharacterActivityRules (made at once), CharacterJobController
// and CharacterDatabase. Needs engine::IRandomSource, ICharacterJobDataStorage and
// ICutscenesPointDatabase; takes ICharactersManager, ICutscenesController,
// IPlaceCharacterCutsceneStep, IBubbleDialogController and ITriggerControllerFacade
// when the scene has them.
void MetaCharactersInstaller(engine::di::Scope& scope, CharacterContent content);
// Home scene, after MetaCharactersInstaller: the walkable area of `navigationFile`
// (IHomeNavigation), CharactersManager, CharacterPointProvider, the start-up on the day's
// first quest build and CharacterFactory. Needs engine::TemplateLibrary, engine::Scene
// and the scene's cutscene points; takes IQuestBuilder, IQuestIntervalProvider,
// IOwnedPets, the guests and IProbsStateStorage when the scene has them.
void MetaCharacterSceneInstaller(engine::di::Scope& scope, const std::string& navigationFile,
                                 const std::string& animatorsFolder);
// Home scene, after MetaCharactersInstaller: the effects over the characters' heads,
// CharacterParticleFactory, CharacterParticleController (ICharacterParticleController,
// app::IUpdatable) and CharacterParticleAnimationConverter.
void MetaCharacterParticlesInstaller(engine::di::Scope& scope, CharacterParticlesDatabaseAsset content);

// The characters' content of `folder`, or, logged with what and where, none: the scene
// then runs without characters.
CharacterContent LoadCharacterContentOrEmpty(const std::string& folder);

class CharactersFeatureInstaller : public app::FeatureInstaller {
 public:
  // "CharacterProbsView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CharacterJobData" and "ProbsStateStorageData".
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "MetaCharactersInstaller" (with the characters' scene part),
  // "MetaCharacterParticlesInstaller" and "MetaGuestInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
