/*
 * Gives the competition's characters their own points and triggers while the event runs and puts
 * the usual ones back afterwards. Two readers parse the set-up files into a list of characters and
 * a nested database, sharing one template that differs only in the nested key and reader. Two
 * switchers then listen to the controller's start and finish events and set or reset each listed
 * character in a proxy. They decide by the saved state, not by which event arrived, so the storage
 * must be up to date before the controller raises either event.
 */
#include "events/competition/home/competition_characters.h"

#include <utility>

#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_storage.h"
#include "meta/characters/character_json.h"
#include "meta/characters/character_point_proxy.h"
#include "meta/triggers/trigger_sets.h"

namespace events {

using engine::LoadError;
using engine::Result;

namespace {

// The character list and the nested database of a competition set-up file; the nested
// one is handed, as text, to the reader the home scene's own file uses.
template <typename Nested>
Result<std::pair<std::vector<contracts::ECharacterId>, Nested>> ReadSetUp(const std::string& text,
                                                                          const char* nestedKey,
                                                                          const auto& readNested) {
  // Each step returns at its first error, so a caller gets either both parts or none.
  const auto root = codec::ParseObject(text);
  if (!root) return LoadError::At({}, "not a JSON object");
  auto characters = meta::character_json::CharacterIdList(*root, "_characters");
  if (!characters) return std::move(characters.Error());
  auto nested = codec::fields::Object(*root, nestedKey);
  if (!nested) return std::move(nested.Error());
  auto database = readNested((*nested)->dump());
  // The nested reader sees only its own piece of text and reports positions from there. Adding the
  // key makes the error point to the right place in the whole file, as the errors of the character
  // list and of the key itself already do.
  if (!database) return std::move(database.Error()).Under(nestedKey);
  return std::pair{std::move(*characters), std::move(*database)};
}

}  // namespace

Result<EventCompetitionCharacterPointDatabaseAsset> ReadCompetitionCharacterPoints(
    const std::string& text, const meta::CharacterGroups& groups) {
  auto read = ReadSetUp<meta::CharacterPointDatabaseAsset>(text, "_pointDatabase", [&](const std::string& nested) {
    return meta::ReadCharacterPointDatabaseAsset(nested, groups);
  });
  if (!read) return std::move(read.Error());
  return EventCompetitionCharacterPointDatabaseAsset{std::move(read->first), std::move(read->second)};
}

Result<EventCompetitionCharacterTriggerDatabaseAsset> ReadCompetitionCharacterTriggers(
    const std::string& text, const meta::TriggerGroups& groups) {
  auto read = ReadSetUp<meta::TriggerSetPtr>(text, "_charactersDatabaseAsset", [&](const std::string& nested) {
    return meta::ReadTriggerSet(nested, groups);
  });
  if (!read) return std::move(read.Error());
  return EventCompetitionCharacterTriggerDatabaseAsset{std::move(read->first), std::move(read->second)};
}

EventCompetitionCharacterPointSwitcher::EventCompetitionCharacterPointSwitcher(
    meta::IProxyCharacterPointDatabase& proxy, IEventCompetitionStorage& storage,
    EventCompetitionCharacterPointDatabaseAsset asset, IEventCompetitionController& controller)
    : _proxy(proxy), _storage(storage), _asset(std::move(asset)) {
  // Both events lead to the same Switch, and the finish handler ignores the state it is handed.
  // The subscriptions are held in a member because their handlers capture this object.
  _subscriptions += controller.OnEventStart.Subscribe([this] { Switch(); });
  _subscriptions += controller.OnEventFinish.Subscribe([this](EEventCompetitionState) { Switch(); });
}

// Only the listed characters are touched; others keep whatever database the proxy has for them.
void EventCompetitionCharacterPointSwitcher::Switch() {
  const bool running = _storage.EventRunning();
  for (const auto character : _asset.Characters()) {
    if (running)
      _proxy.SetCharacterPointDatabase(character, _asset.PointDatabase());
    else
      _proxy.ResetCharacterPointDatabase(character);
  }
}

// The counterpart of the point switcher for triggers, driven by the same two events.
EventCompetitionCharacterTriggerSwitcher::EventCompetitionCharacterTriggerSwitcher(
    meta::IProxyCharacterTriggerDatabase& proxy, EventCompetitionCharacterTriggerDatabaseAsset asset,
    IEventCompetitionStorage& storage, IEventCompetitionController& controller)
    : _proxy(proxy), _asset(std::move(asset)), _storage(storage) {
  _subscriptions += controller.OnEventStart.Subscribe([this] { Switch(); });
  _subscriptions += controller.OnEventFinish.Subscribe([this](EEventCompetitionState) { Switch(); });
}

void EventCompetitionCharacterTriggerSwitcher::Switch() {
  // The trigger set is a pointer and may be null. A null set counts as no run, so even during the
  // event the characters are reset to their usual triggers and the proxy is never given an empty
  // pointer.
  const bool running = _storage.EventRunning() && _asset._charactersDatabaseAsset;
  for (const auto character : _asset.Characters()) {
    if (running)
      _proxy.SetTriggerDatabase(character, _asset._charactersDatabaseAsset);
    else
      _proxy.ResetTriggerDatabase(character);
  }
}

}  // namespace events
