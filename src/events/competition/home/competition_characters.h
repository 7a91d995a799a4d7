#pragma once
// While a competition runs, a few of the diner's characters stand at other spawn points
// and play other ambient scenes (the designers' competition set-up); otherwise they use
// the home scene's defaults. The saved run flag decides every time, so nothing is kept.

#include <string>
#include <vector>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "meta/characters/character_data.h"
#include "meta/triggers/trigger_data.h"

namespace meta {
class IProxyCharacterPointDatabase;
class IProxyCharacterTriggerDatabase;
}  // namespace meta

namespace events {

class IEventCompetitionController;
class IEventCompetitionStorage;

struct EventCompetitionCharacterPointDatabaseAsset {
  std::vector<contracts::ECharacterId> _characters;
  meta::CharacterPointDatabaseAsset _pointDatabase;

  const std::vector<contracts::ECharacterId>& Characters() const { return _characters; }
  const meta::CharacterPointDatabaseAsset& PointDatabase() const { return _pointDatabase; }
};

struct EventCompetitionCharacterTriggerDatabaseAsset {
  std::vector<contracts::ECharacterId> _characters;
  meta::TriggerSetPtr _charactersDatabaseAsset;

  const std::vector<contracts::ECharacterId>& Characters() const { return _characters; }
};

// {"_characters": [...], "_pointDatabase": {a spawn-point database}}; groups as the
// characters' own content names them.
engine::Result<EventCompetitionCharacterPointDatabaseAsset> ReadCompetitionCharacterPoints(
    const std::string& text, const meta::CharacterGroups& groups);
// {"_characters": [...], "_charactersDatabaseAsset": {a trigger set}}; its groups must be
// among the home scene's trigger groups.
engine::Result<EventCompetitionCharacterTriggerDatabaseAsset> ReadCompetitionCharacterTriggers(
    const std::string& text, const meta::TriggerGroups& groups);

class EventCompetitionCharacterPointSwitcher : public app::IOrderedInitializable, public engine::IDisposable {
 public:
  EventCompetitionCharacterPointSwitcher(meta::IProxyCharacterPointDatabase& proxy, IEventCompetitionStorage& storage,
                                         EventCompetitionCharacterPointDatabaseAsset asset,
                                         IEventCompetitionController& controller);
  void Initialize() override { Switch(); }
  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::EventCompetitionCharacterPointSwitcher;
  }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Switch();

  meta::IProxyCharacterPointDatabase& _proxy;
  IEventCompetitionStorage& _storage;
  EventCompetitionCharacterPointDatabaseAsset _asset;
  engine::SubscriptionBag _subscriptions;
};

class EventCompetitionCharacterTriggerSwitcher : public app::IOrderedInitializable, public engine::IDisposable {
 public:
  EventCompetitionCharacterTriggerSwitcher(meta::IProxyCharacterTriggerDatabase& proxy,
                                           EventCompetitionCharacterTriggerDatabaseAsset asset,
                                           IEventCompetitionStorage& storage, IEventCompetitionController& controller);
  void Initialize() override { Switch(); }
  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::EventCompetitionCharacterBehaviourSwitcher;
  }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Switch();

  meta::IProxyCharacterTriggerDatabase& _proxy;
  EventCompetitionCharacterTriggerDatabaseAsset _asset;
  IEventCompetitionStorage& _storage;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
