#include "meta/triggers/trigger_scenes.h"

#include <utility>

#include "app/resource_provider.h"
#include "engine/core/log.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/triggers/character_zone.h"

namespace meta {

using contracts::ICharacter;

TriggerSceneController::TriggerSceneController(ICharacterZoneController& zones, ITriggerSceneStorage& storage,
                                               contracts::ICharacterDatabase& characters, ICutsceneExecutor* executor,
                                               ICutsceneUtil* util)
    : _zones(zones), _storage(storage), _characters(characters), _executor(executor), _util(util) {
  if (_executor)
    _subscriptions += _executor->OnCurrentCutSceneFinished.Subscribe(
        [this](const contracts::CutsceneDataPtr& cutscene) { OnCutSceneFinish(cutscene); });
  _subscriptions += _characters.OnRemoved.Subscribe([this](ICharacter& character) { OnCharacterRemoved(character); });
}

void TriggerSceneController::Dispose() {
  _subscriptions.Clear();
  _lifetime.End();
  OnStartPlayTrigger.Clear();
}

void TriggerSceneController::TryStartScene(const TriggerZoneData& zoneData, ICharacter& character) {
  // A character plays one scene at a time; a late arrival call changes nothing.
  if (_storage.GetScene(character)) return;
  if (!zoneData.IsGroup || AllZoneCharactersAtDestination(zoneData)) PlayScene(zoneData, character);
}

bool TriggerSceneController::AllZoneCharactersAtDestination(const TriggerZoneData& zoneData) {
  for (const auto& point : zoneData.CharacterPoints) {
    if (!point.CharacterGroup) continue;
    for (const auto id : point.CharacterGroup->CharacterIds()) {
      // A member that is not in the scene is not waited for: the zone would stay held.
      ICharacter* member = _characters.Get(id);
      if (!member) continue;
      const auto* move = member->CharacterMoveView();
      if (!move) continue;
      // Standing still short of its target counts as arrived.
      if ((member->IsMoving() || !member->IsShifting()) && !move->CheckReachedDestination()) return false;
    }
  }
  return true;
}

void TriggerSceneController::PlayScene(const TriggerZoneData& zoneData, ICharacter& character) {
  // Raised first, so that listeners hear of the scene before its first step runs.
  OnStartPlayTrigger.Raise(zoneData.Description, character);
  ITriggerZoneModel* zone = _zones.GetCharacterZone(character);
  if (!zone) return;
  ICharacter* who = &character;
  const auto id = character.CharacterId();
  zone->GetCutscene([this, alive = _lifetime.Watch(), zone, who, id](contracts::CutsceneDataPtr scene) {
    if (!alive) return;
    // A scene that loads late still plays for its request, unless the character is gone.
    if (_characters.Get(id) != who) return;
    Play(*zone, *who, scene);
  });
}

void TriggerSceneController::Play(ITriggerZoneModel& zone, ICharacter& character,
                                  const contracts::CutsceneDataPtr& scene) {
  if (!scene) return;
  // The graph's record is shared by every run; this run changes its own copy.
  const std::shared_ptr<contracts::ICutsceneData> clone = scene->Clone();
  if (zone.ZoneData().IsGroup) {
    for (const auto& point : zone.ZoneData().CharacterPoints) {
      if (!point.CharacterGroup) continue;
      for (const auto id : point.CharacterGroup->CharacterIds())
        if (ICharacter* member = _characters.Get(id)) _storage.Add(clone, *member);
    }
  } else {
    if (_util) _util->ReplaceCutsceneCharacter(clone->Steps(), character);
    _storage.Add(clone, character);
  }
  if (_executor)
    _executor->Execute(clone);
  else
    OnCutSceneFinish(clone);
}

void TriggerSceneController::OnCutSceneFinish(const contracts::CutsceneDataPtr& cutscene) {
  if (!cutscene) return;
  const auto* listed = _storage.GetCharacters(*cutscene);
  // Story cutscenes end here too; they are none of ours.
  if (!listed) return;
  const std::vector<ICharacter*> characters = *listed;
  _storage.Remove(*cutscene);
  for (ICharacter* character : characters)
    if (ITriggerZoneModel* zone = _zones.GetCharacterZone(*character)) {
      // A zone the player tapped is ready again at once; one chosen on its own cools down.
      zone->SetState(zone->IsInteractionTrigger() ? ETriggerZoneState::Available : ETriggerZoneState::Cooldown);
      break;
    }
  for (ICharacter* character : characters) {
    _zones.ReleaseCharacterFromZone(*character);
    if (auto* move = character->CharacterMoveView()) move->Stop();
    if (auto* animator = character->CharacterAnimatorView()) animator->ResetAnimations();
    character->ResetProbs();
  }
}

void TriggerSceneController::BreakScene(ICharacter& character) {
  const contracts::CutsceneDataPtr scene = _storage.GetScene(character);
  if (!scene) return;
  if (_executor) _executor->BreakeExecution(*scene);
  _storage.Remove(*scene);
}

void TriggerSceneController::Reset() {
  // A copy: breaking a run may end routines that look at the storage.
  const auto playing = _storage.PlayingScenes();
  for (const auto& entry : playing)
    if (_executor && entry.first) _executor->BreakeExecution(*entry.first);
  _storage.Clear();
}

bool TriggerSceneController::AnySceneIsPlayedInGroup(const std::vector<ICharacter*>& groupCharacters) const {
  for (const ICharacter* character : groupCharacters)
    if (character && _storage.GetScene(*character)) return true;
  return false;
}

void TriggerSceneController::OnCharacterRemoved(ICharacter& character) {
  // Nothing may go on acting on a character that is being destroyed, nor remember it; its
  // partners leave the zone with it.
  BreakScene(character);
  _zones.ReleaseAllCharactersFromZone(&character);
}

void BuiltinCutSceneGroupLoader::Load(const std::string& reference, Callback callback) {
  auto it = _groups.find(reference);
  if (it == _groups.end()) {
    std::shared_ptr<CutSceneGroupDatabaseAsset> group;
    if (const auto asset = _resources ? _resources->LoadAsset<app::TextAsset>(reference) : nullptr) {
      auto read = ReadCutSceneGroupDatabaseAsset(asset->text);
      if (read)
        group = std::make_shared<CutSceneGroupDatabaseAsset>(std::move(*read));
      else
        engine::Log::Error("CutSceneGroupLoader: " + std::move(read.Error()).InFile(reference + ".json").Text() +
                           "; the trigger scene is not played");
    } else {
      engine::Log::Error("CutSceneGroupLoader: no cutscene group '" + reference + "' in the content");
    }
    // A group that did not read is remembered as none, so it is reported once.
    it = _groups.emplace(reference, std::move(group)).first;
  }
  if (callback) callback(it->second);
}

}  // namespace meta
