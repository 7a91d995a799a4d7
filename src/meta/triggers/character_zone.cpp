/*
 * Tracks which character holds which trigger zone and which characters take part in which playing
 * cutscene. CharacterZoneStorage and TriggerSceneStorage are plain lookups by object address,
 * holding raw character pointers they do not own. CharacterCharacterZoneController builds on the
 * zone storage and adds what storage does not do: zone states, the release event and resetting the
 * characters. Changes to zones should therefore go through the controller, or the states and the
 * entries drift apart.
 */
#include "meta/triggers/character_zone.h"

#include <algorithm>

#include "meta/characters/character_jobs.h"

namespace meta {

// Keeps one entry per character: a second call replaces the zone instead of adding a pair. Several
// characters may share a zone.
void CharacterZoneStorage::AddCharacterToZone(ITriggerZoneModel* zoneModel, contracts::ICharacter& character) {
  for (auto& [who, zone] : _entries)
    if (who == &character) {
      zone = zoneModel;
      return;
    }
  _entries.emplace_back(&character, zoneModel);
}

bool CharacterZoneStorage::ReleaseCharacter(const contracts::ICharacter& character) {
  const auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&character](const auto& entry) { return entry.first == &character; });
  if (it == _entries.end()) return false;
  _entries.erase(it);
  return true;
}

// Null means either no entry or an entry stored with a null zone; callers cannot tell the two
// apart.
ITriggerZoneModel* CharacterZoneStorage::GetCharacterZone(const contracts::ICharacter& character) const {
  for (const auto& [who, zone] : _entries)
    if (who == &character) return zone;
  return nullptr;
}

// One element per character, so a zone held by two characters appears twice, and null zones are
// included. Callers check for null.
std::vector<ITriggerZoneModel*> CharacterZoneStorage::GetZones() const {
  std::vector<ITriggerZoneModel*> zones;
  zones.reserve(_entries.size());
  for (const auto& entry : _entries) zones.push_back(entry.second);
  return zones;
}

// Groups characters by cutscene object. Adding (S, A), (S, B) and (S, A) again leaves one entry
// for S with A and B.
void TriggerSceneStorage::Add(contracts::CutsceneDataPtr cutsceneData, contracts::ICharacter& character) {
  if (!cutsceneData) return;
  auto it = std::find_if(_playingScenes.begin(), _playingScenes.end(),
                         [&](const Entry& entry) { return entry.first.get() == cutsceneData.get(); });
  // insert returns an iterator to the new entry, which keeps `it` valid even if the container
  // reallocates. `cutsceneData` is empty after the move, so the search must come first.
  if (it == _playingScenes.end()) it = _playingScenes.insert(_playingScenes.end(), Entry{std::move(cutsceneData), {}});
  auto& characters = it->second;
  if (std::find(characters.begin(), characters.end(), &character) == characters.end()) characters.push_back(&character);
}

void TriggerSceneStorage::Remove(const contracts::ICutsceneData& cutsceneData) {
  std::erase_if(_playingScenes, [&](const Entry& entry) { return entry.first.get() == &cutsceneData; });
}

// The result points into the storage, so it should not be kept across a later Add or Remove. Null
// means the cutscene has no entry.
const std::vector<contracts::ICharacter*>* TriggerSceneStorage::GetCharacters(
    const contracts::ICutsceneData& cutsceneData) const {
  for (const auto& entry : _playingScenes)
    if (entry.first.get() == &cutsceneData) return &entry.second;
  return nullptr;
}

// If a character is in several cutscenes, the one added earliest wins.
contracts::CutsceneDataPtr TriggerSceneStorage::GetScene(const contracts::ICharacter& character) const {
  for (const auto& entry : _playingScenes)
    if (std::find(entry.second.begin(), entry.second.end(), &character) != entry.second.end()) return entry.first;
  return nullptr;
}

CharacterCharacterZoneController::CharacterCharacterZoneController(ICharacterJobDataStorage& characterJobDataStorage,
                                                                   ICharacterZoneStorage& characterZoneStorage)
    : _characterJobDataStorage(characterJobDataStorage), _characterZoneStorage(characterZoneStorage) {}

void CharacterCharacterZoneController::AssignZoneToCharacter(ITriggerZoneModel& zoneModel,
                                                             contracts::ICharacter& character) {
  _characterZoneStorage.AddCharacterToZone(&zoneModel, character);
  zoneModel.SetState(ETriggerZoneState::Occupied);
}

// The event is raised after the entry is gone, so handlers already find the character without a
// zone, and a character that held none raises nothing. The zone's state is left to the caller.
void CharacterCharacterZoneController::ReleaseCharacterFromZone(contracts::ICharacter& character) {
  if (_characterZoneStorage.ReleaseCharacter(character)) OnCharacterZoneReleased.Raise(character);
}

// Frees the whole zone through any one of its holders. If A and B hold Z and C holds Y, passing A
// releases and resets A and B, while C keeps Y.
void CharacterCharacterZoneController::ReleaseAllCharactersFromZone(contracts::ICharacter* character) {
  if (!character) return;
  ITriggerZoneModel* zone = _characterZoneStorage.GetCharacterZone(*character);
  if (!zone) return;
  // Releasing takes entries out of the map being read.
  std::vector<contracts::ICharacter*> holders;
  for (const auto& [who, held] : _characterZoneStorage.GetData())
    if (held == zone) holders.push_back(who);
  for (auto* holder : holders) {
    ReleaseCharacterFromZone(*holder);
    if (auto* move = holder->CharacterMoveView()) move->Stop();
    if (auto* animator = holder->CharacterAnimatorView()) animator->ResetAnimations();
    holder->ResetProbs();
  }
  // Set last, so the zone is not offered as Available while some of its holders are still being
  // released.
  zone->SetState(ETriggerZoneState::Available);
}

// States are changed before Clear, which drops the only list of zones used here. No release event
// is raised, and the characters are neither stopped nor reset.
void CharacterCharacterZoneController::ClearAllZones() {
  for (ITriggerZoneModel* zone : _characterZoneStorage.GetZones())
    if (zone) zone->SetState(ETriggerZoneState::Available);
  _characterZoneStorage.Clear();
}

ITriggerZoneModel* CharacterCharacterZoneController::GetCharacterZone(const contracts::ICharacter& character) const {
  return _characterZoneStorage.GetCharacterZone(character);
}

// Groups are compared by address, not content. With no zones held the answer is true.
bool CharacterCharacterZoneController::GroupZoneNotUsed(const TriggerGroupData* groupData) const {
  for (ITriggerZoneModel* zone : _characterZoneStorage.GetZones())
    if (zone && zone->GroupData() == groupData) return false;
  return true;
}

// Depends on the stored jobs alone and matches by id, so a character can be working without
// holding a zone.
bool CharacterCharacterZoneController::CharacterIsWorking(const contracts::ICharacter& character) const {
  const auto id = character.CharacterId();
  const auto& jobs = _characterJobDataStorage.Jobs();
  return std::any_of(jobs.begin(), jobs.end(), [id](const CharacterJobInfo& job) { return job.CharacterId == id; });
}

// `zoneModel` is overwritten on every call, with null when the answer is false.
bool CharacterCharacterZoneController::CharacterBusy(const contracts::ICharacter& character,
                                                     ITriggerZoneModel*& zoneModel) const {
  zoneModel = _characterZoneStorage.GetCharacterZone(character);
  return zoneModel != nullptr;
}

// Reads the entries rather than GetZones, because the characters are needed along with their
// zones; each appears at most once.
std::vector<contracts::ICharacter*> CharacterCharacterZoneController::GetAllCharacterInGroup(
    const TriggerGroupData* groupData) const {
  std::vector<contracts::ICharacter*> characters;
  for (const auto& [who, zone] : _characterZoneStorage.GetData())
    if (zone && zone->GroupData() == groupData) characters.push_back(who);
  return characters;
}

}  // namespace meta
