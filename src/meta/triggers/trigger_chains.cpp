/*
 * Decides whether a character may take a trigger zone and picks one of the acceptable zones at
 * random. TriggerZoneController runs each candidate through its availability chains, where one
 * acceptance is enough, while the single and group chains need every check in their lists to
 * accept. The checks keep no results, so an answer holds only for the moment it is asked. Chains
 * and services are held as raw pointers and references and must outlive the objects that use them.
 */
#include "meta/triggers/trigger_chains.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.h"
#include "meta/buildings/location_points.h"
#include "meta/characters/character_jobs.h"
#include "meta/quests/quest_interval.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_sets.h"
#include "meta/triggers/trigger_zone_model.h"

namespace meta {

namespace {

// A null group lists nobody, so callers may pass a point's CharacterGroup untested.
bool GroupListsCharacter(const CharacterGroupPtr& group, contracts::ECharacterId id) {
  if (!group) return false;
  const auto& ids = group->CharacterIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Serves both check interfaces, which share no base but have the same Check signature. Stops at
// the first refusal; an empty list accepts.
template <typename Chain>
bool EveryChainAccepts(const std::vector<Chain*>& chains, const contracts::ICharacter& character,
                       const TriggerZoneData& zoneData) {
  return std::all_of(chains.begin(), chains.end(),
                     [&](const Chain* chain) { return chain->Check(character, zoneData); });
}

// False for an empty list, so a zone without scenes does not pass the quest check.
bool AnySceneInRange(const IQuestIntervalProvider& quests, const std::vector<TriggerData>& triggers) {
  return std::any_of(triggers.begin(), triggers.end(), [&](const TriggerData& scene) {
    return quests.IsInPreciseQuestInterval(scene.QuestFrom, scene.QuestTo);
  });
}

float TriggerPointDistance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

bool TriggerZoneCharacterCheckChain::Check(const contracts::ICharacter& character,
                                           const TriggerZoneData& zoneData) const {
  const auto id = character.CharacterId();
  return std::any_of(
      zoneData.CharacterPoints.begin(), zoneData.CharacterPoints.end(),
      [id](const TriggerZoneData::CharacterPoint& point) { return GroupListsCharacter(point.CharacterGroup, id); });
}

bool TriggerZoneModelCheckChain::Check(const contracts::ICharacter&, const TriggerZoneData& zoneData) const {
  // The lookup key is the Description, so zones that share one get the same answer.
  const auto* model = _models.Find(zoneData.Description);
  return !model || model->CanBeUsed();
}

bool TriggerZoneQuestCheckChain::Check(const contracts::ICharacter&, const TriggerZoneData& zoneData) const {
  return _quests.IsInPreciseQuestInterval(zoneData.QuestFrom, zoneData.QuestTo) &&
         AnySceneInRange(_quests, zoneData.Triggers);
}

bool SingleTriggerZoneChain::Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const {
  // IsGroup is tested first, so a group zone is turned away before any check runs.
  // GroupTriggerZoneChain requires the opposite, so no zone is accepted by both.
  return !zoneData.IsGroup && EveryChainAccepts(_triggerDataCheckChain, character, zoneData);
}

bool GroupTriggerZoneChain::Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const {
  // Character checks run last and are skipped once the zone's own data has been refused.
  return zoneData.IsGroup && EveryChainAccepts(_triggerDataCheckChain, character, zoneData) &&
         EveryChainAccepts(_characterCheckChain, character, zoneData);
}

bool CharacterCheckNoJobChain::Check(const contracts::ICharacter& character, const TriggerZoneData&) const {
  const auto id = character.CharacterId();
  const auto& jobs = _characterJobDataStorage.Jobs();
  return std::none_of(jobs.begin(), jobs.end(), [id](const CharacterJobInfo& job) { return job.CharacterId == id; });
}

CharacterCheckTriggerChain::CharacterCheckTriggerChain(ICharacterZoneStorage& characterZoneStorage,
                                                       ITriggerSceneStorage& triggerSceneStorage,
                                                       contracts::ICharacterDatabase& characterDatabase,
                                                       ITriggersPointDatabase& triggersPointsDatabase,
                                                       IProxyCharacterTriggerDatabase& proxyTriggerDatabase)
    : _characterZoneStorage(characterZoneStorage),
      _triggerSceneStorage(triggerSceneStorage),
      _characterDatabase(characterDatabase),
      _triggersPointsDatabase(triggersPointsDatabase),
      _proxyTriggerDatabase(proxyTriggerDatabase) {}

// Walks the ids of every point's group except the asking character; the first member to fail
// refuses the whole zone. All listed ids must pass, not just one per point: if a point lists two
// others and one is not in the character database, the result is false.
bool CharacterCheckTriggerChain::Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const {
  const auto ownId = character.CharacterId();
  const auto* ownSet = _proxyTriggerDatabase.GetCharacterDatabase(ownId);
  for (const auto& point : zoneData.CharacterPoints) {
    if (!point.CharacterGroup) continue;
    for (const auto id : point.CharacterGroup->CharacterIds()) {
      if (id == ownId) continue;
      auto* other = _characterDatabase.Get(id);
      if (!other) return false;
      // Compares pointers, so members match when they use the same set object, not merely equal
      // contents.
      if (_proxyTriggerDatabase.GetCharacterDatabase(id) != ownSet) return false;
      const engine::Vec3 target = _triggersPointsDatabase.GetPoint(point.PointId);
      // A distance equal to the limit passes: with a limit of 2, a member at 2 is accepted and one
      // at 2.5 is refused.
      if (TriggerPointDistance(other->Position(), target) > _proxyTriggerDatabase.TriggerMaxDistance()) return false;
      const auto* zone = _characterZoneStorage.GetCharacterZone(*other);
      // A member without a zone passes, and so does one in an ordinary zone with no scene. The
      // scene is looked up only when a zone is held.
      if (zone && (_triggerSceneStorage.GetScene(*other) || zone->ZoneData().IsGroup)) return false;
    }
  }
  return true;
}

const TriggerZoneData* TriggerZoneController::GetAvailableZone(const std::vector<const TriggerZoneData*>& zones,
                                                               const contracts::ICharacter& character) {
  std::vector<std::pair<double, const TriggerZoneData*>> open;
  for (const auto* zone : zones) {
    if (!zone) continue;
    // A random value is drawn only for accepted zones, so refused ones do not advance the random
    // source.
    if (std::any_of(_zoneCheckChain.begin(), _zoneCheckChain.end(),
                    [&](const ITriggerZoneAvailableChain* chain) { return chain->Check(character, *zone); }))
      open.emplace_back(_random.Value(), zone);
  }
  if (open.empty()) return nullptr;
  // Ordered by a fresh random value each; ties keep the given order.
  std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // With draws of 0.7, 0.2 and 0.5 for three accepted zones, the second is returned.
  return open.front().second;
}

bool TriggerZoneController::IsAnyTriggersAvailable(const std::vector<TriggerData>& triggers) const {
  return AnySceneInRange(_questComplitedProvider, triggers);
}

// Answers from the quest range alone; the group's IsBlocked flag plays no part in the result.
bool TriggerZoneController::IsGroupAvailable(const TriggerGroupData& groupData) const {
  return _questComplitedProvider.IsInPreciseQuestInterval(groupData.QuestFrom, groupData.QuestTo);
}

const TriggerGroupData* TriggerZoneController::GetRandomGroupForCheck(
    const std::vector<const TriggerGroupData*>& groupList) {
  if (groupList.empty()) return nullptr;
  // The list size is the upper argument, so a valid index relies on Range staying below it.
  return groupList[static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(groupList.size())))];
}

// The returned pointers refer into groupData.TriggerZones, so they last only while that vector is
// alive and unchanged. Quest ranges and models are not tested here.
std::vector<const TriggerZoneData*> TriggerZoneController::GetFreeZonesFromGroup(
    const TriggerGroupData& groupData, const std::vector<contracts::ICharacter*>& occupiedGroupZones) const {
  std::vector<const TriggerZoneData*> zones;
  for (const auto& zone : groupData.TriggerZones) {
    if (!zone.IsGroup) continue;
    // For occupants A and B, a zone whose points list A and C is dropped, while one that lists
    // both is kept, even if both stand in one point's group. With no occupants, every group zone
    // is kept.
    const bool namesAll =
        std::all_of(occupiedGroupZones.begin(), occupiedGroupZones.end(), [&](const contracts::ICharacter* who) {
          return std::any_of(zone.CharacterPoints.begin(), zone.CharacterPoints.end(), [&](const auto& point) {
            return GroupListsCharacter(point.CharacterGroup, who->CharacterId());
          });
        });
    if (namesAll) zones.push_back(&zone);
  }
  return zones;
}

}  // namespace meta
