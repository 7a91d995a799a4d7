#pragma once
// The scene a trigger zone plays once its characters have arrived: an ordinary cutscene
// graph, cloned for the run and played on the home scene's cutscene executor, without
// the cutscene window. A single-character zone's scene is re-cast onto whoever came, so
// one authored scene serves every citizen; a group zone's scene keeps the characters its
// steps name. When the scene ends, the zone cools down and its characters are released,
// stopped and reset.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/characters/characters.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"
#include "meta/triggers/trigger_data.h"
#include "meta/triggers/trigger_zone_model.h"

namespace app {
class IAmbitResourceProvider;
}

namespace meta {

class ICharacterZoneController;
class ICutsceneExecutor;
class ICutsceneUtil;
class ITriggerSceneStorage;

class ITriggerSceneController {
 public:
  virtual ~ITriggerSceneController() = default;
  // The zone's Description and the character, each time a scene is asked for a
  // character, before its first step (also when the character holds no zone).
  engine::Event<const std::string&, contracts::ICharacter&> OnStartPlayTrigger;

  // An ordinary zone plays at once; a group zone once every member stands at its
  // destination.
  virtual void TryStartScene(const TriggerZoneData& zoneData, contracts::ICharacter& character) = 0;
  // Stops the scene the character plays in, if any; its zone and characters are left
  // as they are.
  virtual void BreakScene(contracts::ICharacter& character) = 0;
  // Every playing scene stopped and forgotten.
  virtual void Reset() = 0;
  virtual bool AnySceneIsPlayedInGroup(const std::vector<contracts::ICharacter*>& groupCharacters) const = 0;
};

class TriggerSceneController : public ITriggerSceneController, public engine::IDisposable {
 public:
  // Without an executor a scene ends as soon as it starts; without the re-casting util a
  // scene keeps its authored characters.
  TriggerSceneController(ICharacterZoneController& zones, ITriggerSceneStorage& storage,
                         contracts::ICharacterDatabase& characters, ICutsceneExecutor* executor, ICutsceneUtil* util);

  void TryStartScene(const TriggerZoneData& zoneData, contracts::ICharacter& character) override;
  void BreakScene(contracts::ICharacter& character) override;
  void Reset() override;
  bool AnySceneIsPlayedInGroup(const std::vector<contracts::ICharacter*>& groupCharacters) const override;
  void Dispose() override;

 protected:
  // Raises OnStartPlayTrigger, then plays the next scene of the character's zone.
  void PlayScene(const TriggerZoneData& zoneData, contracts::ICharacter& character);

 private:
  bool AllZoneCharactersAtDestination(const TriggerZoneData& zoneData);
  void Play(ITriggerZoneModel& zone, contracts::ICharacter& character, const contracts::CutsceneDataPtr& scene);
  void OnCutSceneFinish(const contracts::CutsceneDataPtr& cutscene);
  void OnCharacterRemoved(contracts::ICharacter& character);

  ICharacterZoneController& _zones;
  ITriggerSceneStorage& _storage;
  contracts::ICharacterDatabase& _characters;
  ICutsceneExecutor* _executor;
  ICutsceneUtil* _util;
  engine::SubscriptionBag _subscriptions;
  engine::LifetimeToken _lifetime;
};

// Groups of trigger scenes shipped with the game: a reference is the group file's path
// under the content folder without extension. Read once and kept for the scene; a file
// that does not read is logged with file and reason and calls back with none, as does
// every group of a scene without built-in assets.
class BuiltinCutSceneGroupLoader : public CutSceneGroupLoader, public engine::IDisposable {
 public:
  explicit BuiltinCutSceneGroupLoader(app::IAmbitResourceProvider* resources) : _resources(resources) {}
  void Load(const std::string& reference, Callback callback) override;
  void Dispose() override { _groups.clear(); }

 private:
  app::IAmbitResourceProvider* _resources;
  std::map<std::string, std::shared_ptr<CutSceneGroupDatabaseAsset>> _groups;
};

}  // namespace meta
