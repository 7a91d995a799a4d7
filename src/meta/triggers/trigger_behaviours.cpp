/*
 * Chooses zones for idle characters and carries the choice out. After a start delay the facade has
 * the controller pass over the characters each frame; the controller picks a group and a zone and
 * hands them to the behaviour of the zone's kind. A tap skips that choice and enters through
 * SendCharacterToZone. The behaviours share the zone controller's occupancy records: they record a
 * character there before asking for the scene, either at once or when a walk ends.
 */
#include "meta/triggers/trigger_behaviours.h"

#include <algorithm>

#include "app/scene_switching.h"
#include "meta/buildings/location_points.h"
#include "meta/quests/quest_interval.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_chains.h"
#include "meta/triggers/trigger_sets.h"
#include "meta/triggers/trigger_zone_model.h"

namespace meta {

using contracts::ECharacterId;
using contracts::ICharacter;

namespace {

// Two zone objects with equal Descriptions count as one zone, so a tap zone matches a group's zone
// of the same name although their addresses differ.
bool TriggerBehaviourSameZone(const ITriggerZoneModel* zone, const TriggerZoneData& zoneData) {
  return zone && (&zone->ZoneData() == &zoneData || zone->ZoneData().Description == zoneData.Description);
}

}  // namespace

void IdleTriggerBehaviour::Execute(const TriggerBehaviourInfo* info) {
  if (!info || !info->ZoneData || !info->Character) return;
  const TriggerZoneData& zoneData = *info->ZoneData;
  ICharacter& character = *info->Character;
  ITriggerZoneModel& zone = _triggerZoneModelProvider.GetOrCreateTriggerZone(info->GroupData, zoneData);
  // Only the first point is used, since this behaviour moves a single character.
  const engine::Vec3 target = zoneData.CharacterPoints.empty()
                                  ? engine::Vec3{}
                                  : _triggersPointsDatabase.GetPoint(zoneData.CharacterPoints.front().PointId);
  // The zone is taken before the walk, so later passes find it held while the character is still
  // on its way.
  _characterZoneController.AssignZoneToCharacter(zone, character);
  auto* move = character.CharacterMoveView();
  if (!move || move->CheckReachedDestination(target)) {
    _triggerSceneController.TryStartScene(zoneData, character);
    return;
  }
  // The callback keeps references, so the zone data and the character must still exist when the
  // walk ends.
  move->Move(
      target, [this, &zoneData, &character] { _triggerSceneController.TryStartScene(zoneData, character); },
      std::nullopt, std::nullopt, /*forceFirstMove=*/false);
}

void InteractionTriggerBehaviour::Execute(const TriggerBehaviourInfo* info) {
  if (!info || !info->ZoneData || !info->Character) return;
  ICharacter& character = *info->Character;
  ITriggerZoneModel* current = _characterZoneController.GetCharacterZone(character);
  ITriggerZoneModel& zone = _triggerZoneModelProvider.GetOrCreateTriggerZone(info->GroupData, *info->ZoneData);
  // Two holds turn a tap down: a group zone, and another zone the character was already tapped to.
  // A second tap on the same zone goes through and starts it afresh.
  if (current && current->ZoneData().IsGroup) return;
  if (current && current->IsInteractionTrigger() && !TriggerBehaviourSameZone(current, *info->ZoneData)) return;
  // On a repeated tap the held model and the new one can be the same. Releasing has to come first,
  // or it would drop the record and free the zone just assigned.
  _characterZoneController.ReleaseAllCharactersFromZone(&character);
  _triggerSceneController.BreakScene(character);
  zone.SetIsInteraction(true);
  _characterZoneController.AssignZoneToCharacter(zone, character);
  _triggerSceneController.TryStartScene(*info->ZoneData, character);
}

GroupTriggerBehaviour::GroupTriggerBehaviour(contracts::ICharacterDatabase& characters, ICharacterZoneController& zones,
                                             ITriggerSceneController& scenes, ITriggersPointDatabase& points,
                                             ITriggerZoneModelProvider& models,
                                             app::IContextSwitcherController* switcher)
    : _characterDatabase(characters),
      _characterZoneController(zones),
      _triggerSceneController(scenes),
      _triggersPointsDatabase(points),
      _triggerZoneModelProvider(models) {
  // No walk may end in a scene that is being torn down.
  if (switcher)
    _beforeSwitch = switcher->OnBeforeSwitch.Subscribe([this] {
      // Every registered character is stopped, not just group members, because idle walks end in a
      // scene start too.
      for (auto* character : _characterDatabase.All())
        if (auto* move = character->CharacterMoveView()) move->Stop();
    });
}

void GroupTriggerBehaviour::Execute(const TriggerBehaviourInfo* info) {
  if (!info || !info->ZoneData || !info->Character) return;
  const TriggerZoneData& zoneData = *info->ZoneData;
  ICharacter& initiator = *info->Character;
  ITriggerZoneModel& zone = _triggerZoneModelProvider.GetOrCreateTriggerZone(info->GroupData, zoneData);
  // Checked before any member is touched, so a refused group zone pulls nobody out of another
  // zone.
  if (!zone.CanBeUsed()) return;
  bool walking = false;
  for (const auto& point : zoneData.CharacterPoints) {
    if (!point.CharacterGroup) continue;
    const engine::Vec3 target = _triggersPointsDatabase.GetPoint(point.PointId);
    for (const ECharacterId id : point.CharacterGroup->CharacterIds()) {
      ICharacter* member = _characterDatabase.Get(id);
      // An id without a registered character is passed over; the zone then goes ahead with the
      // members that are there.
      if (!member) continue;
      ITriggerZoneModel* old = _characterZoneController.GetCharacterZone(*member);
      // The old zone is read before the release, which erases the record. The release leaves the
      // zone's state to its caller, so without the SetState below the old zone would stay
      // Occupied.
      if (member->CharacterId() != initiator.CharacterId() && old && old != &zone) {
        // The member leaves its own scene for the group's.
        _characterZoneController.ReleaseCharacterFromZone(*member);
        if (auto* move = member->CharacterMoveView()) move->Stop();
        if (auto* animator = member->CharacterAnimatorView()) animator->ResetAnimations();
        member->ResetProbs();
        old->SetState(ETriggerZoneState::Available);
        _triggerSceneController.BreakScene(*member);
      }
      _characterZoneController.AssignZoneToCharacter(zone, *member);
      auto* move = member->CharacterMoveView();
      // A member already in place, or one that cannot walk, does not hold the scene back by
      // itself.
      if (!move || move->CheckReachedDestination(target)) continue;
      walking = true;
      // Each arriving member asks for the scene. With three members and one already in place, two
      // walks start, the direct start at the end is skipped, and TryStartScene is called as each
      // of the two walks ends.
      move->Move(
          target, [this, &zoneData, member] { _triggerSceneController.TryStartScene(zoneData, *member); }, std::nullopt,
          std::nullopt, /*forceFirstMove=*/true);
    }
  }
  // Covers an initiator that no point lists; for a listed one it merely replaces the same entry.
  _characterZoneController.AssignZoneToCharacter(zone, initiator);
  if (!walking) _triggerSceneController.TryStartScene(zoneData, initiator);
}

TriggerBehaviourProvider::TriggerBehaviourProvider(std::vector<ITriggerBehaviour*> behaviours) {
  for (auto* behaviour : behaviours)
    if (behaviour) _triggerBehaviours[behaviour->TriggerType()] = behaviour;
}

ITriggerBehaviour* TriggerBehaviourProvider::GetBehaviour(ECharacterTriggerType triggerType) const {
  auto it = _triggerBehaviours.find(triggerType);
  return it == _triggerBehaviours.end() ? nullptr : it->second;
}

void TriggerBehaviourController::ObtainBehaviour(ECharacterTriggerType type, const TriggerBehaviourInfo& info) {
  ITriggerBehaviour* behaviour = _behaviourProvider.GetBehaviour(type);
  if (!behaviour) behaviour = _behaviourProvider.GetBehaviour(ECharacterTriggerType::Idle);
  // The info may be a temporary of the caller, so a behaviour must not keep this pointer past
  // Execute; what a walk needs later is captured from the objects it points to.
  if (behaviour) behaviour->Execute(&info);
}

CharacterTriggerController::CharacterTriggerController(
    contracts::ICharacterDatabase& characters, ICharacterZoneController& zones, IProxyCharacterTriggerDatabase& sets,
    ICharacterToNPCIdConverter& npcIds, ITriggerZoneController& zoneController, ITriggerBehaviourController& behaviours,
    ITriggerSceneController& scenes)
    : _characters(characters),
      _zones(zones),
      _sets(sets),
      _npcIds(npcIds),
      _zoneController(zoneController),
      _behaviours(behaviours),
      _scenes(scenes) {
  // Once the holder gives up its zone, blocked groups are open to the others again.
  _subscriptions += _zones.OnCharacterZoneReleased.Subscribe([this](ICharacter& character) {
    if (_blockedHolder == &character) _blockedHolder = nullptr;
  });
  // The held zone may come from the former set, so it is given up together with everyone sharing
  // it.
  _subscriptions += _sets.OnCharacterTriggerDatabaseChange.Subscribe([this](ECharacterId id) {
    if (auto* character = _characters.Get(id)) _zones.ReleaseAllCharactersFromZone(character);
  });
  // The holder is a bare pointer; left set, it would outlast the character and keep blocked groups
  // closed.
  _subscriptions += _characters.OnRemoved.Subscribe([this](ICharacter& character) {
    if (_blockedHolder == &character) _blockedHolder = nullptr;
  });
}

void CharacterTriggerController::Dispose() { _subscriptions.Clear(); }

void CharacterTriggerController::MoveCharacters() {
  for (auto* character : _characters.All()) Offer(*character);
}

// Draws the character's groups at random until one yields a zone. Each drawn group leaves the
// local list, so the loop takes at most as many turns as there were groups, and a character gets
// at most one zone per pass.
void CharacterTriggerController::Offer(ICharacter& character) {
  ITriggerZoneModel* held = nullptr;
  if (_zones.CharacterBusy(character, held) || _zones.CharacterIsWorking(character)) return;
  auto groups = _sets.GetTriggerGroupsForCharacter(character);
  const bool citizen = _npcIds.ConvertNPCIds(character.CharacterId()) == ECharacterId::NPC;
  while (!groups.empty()) {
    // Idle again: whatever it held of a blocked group is over.
    if (_blockedHolder == &character) _blockedHolder = nullptr;
    const TriggerGroupData* group = _zoneController.GetRandomGroupForCheck(groups);
    // The drawn group has to be an element of the list, as erase needs a valid iterator.
    groups.erase(std::find(groups.begin(), groups.end(), group));
    if (!group) continue;
    // One holder stands for all blocked groups: while one character holds the first, another that
    // draws a second blocked group moves on to its next draw.
    if (group->IsBlocked && _blockedHolder) continue;
    std::vector<const TriggerZoneData*> candidates;
    const auto addAll = [&] {
      for (const auto& zone : group->TriggerZones) candidates.push_back(&zone);
    };
    // Characters whose id converts to NPC skip the group's availability and occupancy checks; for
    // them only GetAvailableZone narrows the choice.
    if (citizen) {
      addAll();
    } else if (!_zoneController.IsGroupAvailable(*group)) {
      continue;
    } else if (_zones.GroupZoneNotUsed(group)) {
      addAll();
    } else {
      // The group is partly held. A scene playing among its holders closes it altogether;
      // otherwise just its free zones are candidates.
      const auto holders = _zones.GetAllCharacterInGroup(group);
      if (_scenes.AnySceneIsPlayedInGroup(holders)) continue;
      candidates = _zoneController.GetFreeZonesFromGroup(*group, holders);
    }
    if (candidates.empty()) continue;
    const TriggerZoneData* zone = _zoneController.GetAvailableZone(candidates, character);
    if (!zone) continue;
    _behaviours.ObtainBehaviour(zone->IsGroup ? ECharacterTriggerType::Group : ECharacterTriggerType::Idle,
                                {group, zone, &character});
    // Set even if the behaviour took no zone. The character is then idle on the next pass, and the
    // loop above clears the mark.
    if (group->IsBlocked) _blockedHolder = &character;
    return;
  }
}

void CharacterTriggerController::Reset() {
  _zones.ClearAllZones();
  _scenes.Reset();
}

// Calls only the first character of the zone's first point. Being busy in a zone is no obstacle
// here, as the interaction behaviour decides that; working or sitting is.
void CharacterTriggerController::SendCharacterToZone(const TriggerZoneData& zoneData) {
  if (!_zoneController.IsAnyTriggersAvailable(zoneData.Triggers) || zoneData.CharacterPoints.empty()) return;
  const auto& group = zoneData.CharacterPoints.front().CharacterGroup;
  if (!group || group->CharacterIds().empty()) return;
  ICharacter* character = _characters.Get(group->CharacterIds().front());
  if (!character || _zones.CharacterIsWorking(*character) || character->IsSitting()) return;
  _behaviours.ObtainBehaviour(ECharacterTriggerType::Interaction, {nullptr, &zoneData, character});
}

void TriggerControllerFacade::SetEnabled(bool enabled) {
  // Acts on a change only, so switching off twice resets once.
  if (enabled == _enabled) return;
  _enabled = enabled;
  if (!enabled) _controller.Reset();
}

void TriggerControllerFacade::CustomUpdate(float deltaTime) {
  // The frame that uses up the delay still waits: the first pass is the next one's.
  if (_delay > 0.0f) {
    // With frames of 0.4 the delay goes 1.0, 0.6, 0.2, -0.2, and the fourth frame makes the first
    // pass. It also runs down while switched off, so enabling later adds no new wait.
    _delay -= deltaTime;
    return;
  }
  if (_enabled) _controller.MoveCharacters();
}

}  // namespace meta
