#include "meta/characters/characters_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "meta/buildings/location_points.h"
#include "meta/characters/character_data.h"
#include "meta/characters/character_factory.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/character_point_proxy.h"
#include "meta/guests/guests.h"
#include "meta/quests/quest_services.h"
#include "meta/triggers/quest_interval.h"

namespace meta {

using contracts::ECharacterId;
using contracts::ECharacterType;

namespace {
// The template of the story so far; the template database falls back to a character's
// first one.
constexpr std::int32_t kSpawnQuestId = -1;
}  // namespace

CharacterPointProvider::CharacterPointProvider(const CharacterPointDatabaseAsset& defaultDatabase,
                                               IProxyCharacterPointDatabase& proxy, engine::IRandomSource& random,
                                               IQuestIntervalProvider* quests)
    : _default(defaultDatabase), _proxy(proxy), _random(random), _quests(quests) {}

const std::vector<ECharacterId>& CharacterPointProvider::ExcludedNPC() const { return _default._excludedNPC; }

int CharacterPointProvider::GetCitizenNumberToSpawn() {
  if (_default._maxNPC < _default._minNPC) return _default._minNPC;
  return _random.Range(_default._minNPC, _default._maxNPC + 1);
}

std::vector<std::string> CharacterPointProvider::GetSpawnPoints(ECharacterId id) const {
  std::vector<std::string> points;
  for (const auto& entry : _proxy.GetCharacterDatabase(id)._spawnPoints) {
    if (!entry._characterGroup) continue;
    const auto& ids = entry._characterGroup->CharacterIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
    for (const auto& group : entry._pointGroups) {
      const bool open = _quests ? _quests->IsInPreciseQuestInterval(group.QuestFrom, group.QuestTo)
                                : group.QuestFrom == -1 && group.QuestTo == -1;
      if (open) points.insert(points.end(), group.pointIds.begin(), group.pointIds.end());
    }
  }
  return points;
}

CharactersManager::CharactersManager(ICharacterFactory& factory, contracts::ICharacterDatabase& characters,
                                     ICharacterBlueprintDatabase& blueprints, ICharacterPointProvider& points,
                                     ICutscenesPointDatabase& scenePoints, engine::IRandomSource& random,
                                     IOwnedPets* ownedPets)
    : _factory(factory),
      _characters(characters),
      _blueprints(blueprints),
      _points(points),
      _scenePoints(scenePoints),
      _random(random),
      _ownedPets(ownedPets) {}

bool CharactersManager::IsPet(ECharacterId id) const {
  auto it = _blueprints.CharactersByType().find(ECharacterType::Pets);
  if (it == _blueprints.CharactersByType().end()) return false;
  const auto& pets = it->second.Characters;
  return std::find(pets.begin(), pets.end(), id) != pets.end();
}

void CharactersManager::GetOrCreateCharacter(ECharacterId id, std::function<void(contracts::ICharacter&)> callback,
                                             bool isCheckPet) {
  if (auto* present = _characters.Get(id)) {
    if (callback) callback(*present);
    return;
  }
  if (isCheckPet && IsPet(id) && !(_ownedPets && _ownedPets->IsPetOwned(id))) return;
  _factory.Create(
      id,
      [this, callback = std::move(callback)](contracts::ICharacter& character) {
        _characters.Add(&character);
        if (callback) callback(character);
      },
      kSpawnQuestId);
}

void CharactersManager::ChangeCharacterBlueprint(ECharacterId id, ECharacterId blueprintId,
                                                 std::function<void(contracts::ICharacter&)> callback) {
  _factory.CreateFromBlueprintId(id, blueprintId,
                                 [this, callback = std::move(callback)](contracts::ICharacter& character) {
                                   _characters.Add(&character);
                                   if (callback) callback(character);
                                 });
}

void CharactersManager::CreateCharacter(ECharacterId id, std::vector<std::string>& usedPoints) {
  std::vector<std::string> free;
  for (auto& point : _points.GetSpawnPoints(id))
    if (std::find(usedPoints.begin(), usedPoints.end(), point) == usedPoints.end()) free.push_back(point);
  if (free.empty()) return;
  const std::string point = free[static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(free.size())))];
  usedPoints.push_back(point);
  _factory.Create(
      id,
      [this, id, point](contracts::ICharacter& character) {
        _characters.Add(&character);
        if (auto* move = character.CharacterMoveView()) move->Teleport(_scenePoints.GetPoint(point));
        OnCreatedCharacter.Raise(id);
      },
      kSpawnQuestId);
}

void CharactersManager::SpawnCharacters() {
  const auto& byType = _blueprints.CharactersByType();
  auto list = [&](ECharacterType type) {
    auto it = byType.find(type);
    return it == byType.end() ? std::vector<ECharacterId>{} : it->second.Characters;
  };
  std::vector<std::string> used;

  std::vector<ECharacterId> citizens;
  const auto& excluded = _points.ExcludedNPC();
  for (auto id : list(ECharacterType::Citizen))
    if (std::find(excluded.begin(), excluded.end(), id) == excluded.end()) citizens.push_back(id);
  int count = std::min<int>(_points.GetCitizenNumberToSpawn(), static_cast<int>(citizens.size()));
  for (; count > 0; --count) {
    const auto pick = static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(citizens.size())));
    const ECharacterId id = citizens[pick];
    citizens.erase(citizens.begin() + static_cast<std::ptrdiff_t>(pick));
    CreateCharacter(id, used);
  }

  used.clear();
  auto story = list(ECharacterType::StoryCharacter);
  auto host = std::find(story.begin(), story.end(), ECharacterId::Redorev);
  if (host != story.end()) std::rotate(story.begin(), host, host + 1);
  for (auto id : story)
    if (!_characters.Get(id)) CreateCharacter(id, used);

  for (auto id : list(ECharacterType::Pets))
    if (_ownedPets && _ownedPets->IsPetOwned(id) && !_characters.Get(id)) CreateCharacter(id, used);
}

CharacterInitializationController::CharacterInitializationController(
    IQuestBuilder* questBuilder, CharactersManager& manager, ICharacterJobDataStorage& jobs,
    ICharacterJobController& jobController, IGuestSpawnController* guestSpawn, IGuestBehaviourController* guestBehaviour)
    : _manager(manager), _jobs(jobs), _jobController(jobController), _guestSpawn(guestSpawn),
      _guestBehaviour(guestBehaviour) {
  _waitsForQuests = questBuilder != nullptr;
  if (questBuilder) _initialBuild = questBuilder->OnInitialQuestsBuild.Subscribe([this] { Start(); });
}

void CharacterInitializationController::Initialize() {
  if (!_waitsForQuests) Start();
}

void CharacterInitializationController::Start() {
  // Once per scene, whatever raises the build again.
  if (_started) return;
  _started = true;
  if (_guestSpawn) _guestSpawn->SpawnGuests();
  if (_guestBehaviour) _guestBehaviour->SetEnable(true);
  _manager.SpawnCharacters();
  // A copy: a job may be stored again while it is played.
  const auto jobs = _jobs.Jobs();
  for (const auto& job : jobs) _jobController.ActivateJob(job);
}

}  // namespace meta
