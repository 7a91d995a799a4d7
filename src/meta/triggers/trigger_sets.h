#pragma once
// Which trigger groups each character may use: the home scene's default trigger set,
// or another set a feature gives single characters for a while (not saved). Groups are
// found under the citizen-merged id (every citizen shares the NPC entry), sets under
// the character's own id.

#include <map>
#include <vector>

#include "app/initialization.h"
#include "contracts/characters/characters.h"
#include "engine/core/event.h"
#include "meta/triggers/trigger_data.h"

namespace meta {

class ICharacterBlueprintDatabase;

class ICharacterToNPCIdConverter {
 public:
  virtual ~ICharacterToNPCIdConverter() = default;
  // The citizens give NPC; every other id stays.
  virtual contracts::ECharacterId ConvertNPCIds(contracts::ECharacterId id) const = 0;
};

class CharacterToNPCIdConverter : public ICharacterToNPCIdConverter {
 public:
  contracts::ECharacterId ConvertNPCIds(contracts::ECharacterId id) const override;
};

class IProxyCharacterTriggerDatabase {
 public:
  virtual ~IProxyCharacterTriggerDatabase() = default;
  // The id whose set changed.
  engine::Event<contracts::ECharacterId> OnCharacterTriggerDatabaseChange;

  // The default set's, whatever set a character uses.
  virtual float TriggerMaxDistance() const = 0;
  virtual void SetTriggerDatabase(contracts::ECharacterId character, TriggerSetPtr database) = 0;
  virtual void ResetTriggerDatabase(contracts::ECharacterId character) = 0;
  // The set recorded for the id, else the default set.
  virtual const CharactersDatabaseAsset* GetCharacterDatabase(contracts::ECharacterId character) const = 0;
  // The groups of the character's entry, in order; none without an entry.
  virtual std::vector<const TriggerGroupData*> GetTriggerGroupsForCharacter(
      const contracts::ICharacter& character) const = 0;
};

// Initialised at ProxyCharacterTrigger (104): after the quests and the spawn-point
// proxy, before the features that switch characters to their own sets.
class ProxyCharacterTriggerDatabase : public IProxyCharacterTriggerDatabase,
                                      public app::IOrderedInitializable,
                                      public engine::IDisposable {
 public:
  ProxyCharacterTriggerDatabase(TriggerSetPtr defaultSet, ICharacterBlueprintDatabase& blueprints,
                                ICharacterToNPCIdConverter& converter);

  float TriggerMaxDistance() const override { return _default->TriggerMaxDistance(); }
  void SetTriggerDatabase(contracts::ECharacterId character, TriggerSetPtr database) override;
  void ResetTriggerDatabase(contracts::ECharacterId character) override;
  const CharactersDatabaseAsset* GetCharacterDatabase(contracts::ECharacterId character) const override;
  std::vector<const TriggerGroupData*> GetTriggerGroupsForCharacter(
      const contracts::ICharacter& character) const override;

  void Initialize() override;
  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::ProxyCharacterTrigger;
  }
  void Dispose() override;

 private:
  void UseSet(contracts::ECharacterId character, const TriggerSetPtr& set);

  TriggerSetPtr _default;
  ICharacterBlueprintDatabase& _blueprints;
  ICharacterToNPCIdConverter& _converter;
  // The entry in use for each id; the entries live in their sets, which stay held here.
  std::map<contracts::ECharacterId, const CharacterTriggersAssetData*> _charactersAsset;
  std::map<contracts::ECharacterId, TriggerSetPtr> _characterTriggerDatabase;
};

}  // namespace meta
