#pragma once
// Where each character may appear when the home scene spawns it: the scene's default
// spawn-point database, or another one that a feature gives a character for a while.
// Overrides are not saved; whoever sets one resets it.

#include <map>

#include "app/initialization.h"
#include "meta/characters/character_data.h"

namespace meta {

class IProxyCharacterPointDatabase {
 public:
  virtual ~IProxyCharacterPointDatabase() = default;
  virtual void SetCharacterPointDatabase(contracts::ECharacterId character,
                                         const CharacterPointDatabaseAsset& database) = 0;
  virtual void ResetCharacterPointDatabase(contracts::ECharacterId character) = 0;
  // The default database for a character without an entry.
  virtual const CharacterPointDatabaseAsset& GetCharacterDatabase(contracts::ECharacterId character) const = 0;
};

// Initialised at ProxyCharacterPoint (103), before the features that set overrides in
// their own initialisation, so the story characters' pre-fill never undoes one.
class ProxyCharacterPointDatabase : public IProxyCharacterPointDatabase, public app::IOrderedInitializable {
 public:
  // Both are borrowed: the database the installer binds and the template database.
  ProxyCharacterPointDatabase(const CharacterPointDatabaseAsset& defaultDatabase,
                              ICharacterBlueprintDatabase& blueprints);

  void SetCharacterPointDatabase(contracts::ECharacterId character,
                                 const CharacterPointDatabaseAsset& database) override;
  void ResetCharacterPointDatabase(contracts::ECharacterId character) override;
  const CharacterPointDatabaseAsset& GetCharacterDatabase(contracts::ECharacterId character) const override;

  void Initialize() override;
  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::ProxyCharacterPoint;
  }

 private:
  const CharacterPointDatabaseAsset& _default;
  ICharacterBlueprintDatabase& _blueprints;
  std::map<contracts::ECharacterId, const CharacterPointDatabaseAsset*> _databases;
};

}  // namespace meta
