/*
 * Fills the home scene at start-up and makes characters on request. The initialization controller
 * starts the run, the manager picks who appears, and the point provider lists the spawn points
 * each may use. The factory makes the objects and answers through callbacks, where the manager
 * registers them in the character database. Points are reserved when a character is requested, not
 * when it arrives, so the order of requests decides who gets which point.
 */
#include "meta/characters/characters_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "meta/buildings/location_points.h"
#include "meta/characters/character_data.h"
#include "meta/characters/character_factory.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/character_point_proxy.h"
#include "meta/guests/guests.h"
#include "meta/quests/quest_interval.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"

namespace meta {

using contracts::ECharacterId;
using contracts::ECharacterType;

CharacterPointProvider::CharacterPointProvider(const CharacterPointDatabaseAsset& defaultDatabase,
                                               IProxyCharacterPointDatabase& proxy, engine::IRandomSource& random,
                                               IQuestIntervalProvider* quests)
    : _default(defaultDatabase), _proxy(proxy), _random(random), _quests(quests) {}

// Taken from the default database, so an override set for one character does not change who is
// excluded.
const std::vector<ECharacterId>& CharacterPointProvider::ExcludedNPC() const { return _default.ExcludedNPC(); }

// The upper bound of Range is exclusive, hence the + 1: a least of 2 and a most of 4 draw from
// Range(2, 5), giving 2, 3 or 4. If the most is below the least, the least is returned without a
// draw.
int CharacterPointProvider::GetCitizenNumberToSpawn() {
  if (_default.MaxNPC() < _default.MinNPC()) return _default.MinNPC();
  return _random.Range(_default.MinNPC(), _default.MaxNPC() + 1);
}

// An entry counts only if its group lists the character. All points of its open point groups are
// then joined in order: open [a, b], closed [c] and open [d] give a, b, d. Repeated ids are kept
// here, and CreateCharacter filters them out.
std::vector<std::string> CharacterPointProvider::GetSpawnPoints(ECharacterId id) const {
  std::vector<std::string> points;
  for (const auto& entry : _proxy.GetCharacterDatabase(id).SpawnPoints()) {
    if (!entry.CharacterGroup()) continue;
    const auto& ids = entry.CharacterGroup()->CharacterIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
    for (const auto& group : entry.PointGroups()) {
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
                                     IOwnedPets* ownedPets, IQuestStorage* questStorage, IQuestDatabase* questDatabase)
    : _factory(factory),
      _characters(characters),
      _blueprints(blueprints),
      _points(points),
      _scenePoints(scenePoints),
      _random(random),
      _ownedPets(ownedPets),
      _questStorage(questStorage),
      _questDatabase(questDatabase) {}

bool CharactersManager::IsPet(ECharacterId id) const {
  const auto& byType = std::as_const(_blueprints).CharactersByType();
  auto it = byType.find(ECharacterType::Pets);
  if (it == byType.end()) return false;
  const auto& pets = it->second.Characters;
  return std::find(pets.begin(), pets.end(), id) != pets.end();
}

// Finds the lowest id but returns that quest's number: with 7, 4 and 9 open, quest 4 is looked up.
// The result is -1 when a quest service is absent, no quest is open or the database does not know
// the lowest id.
std::int32_t CharactersManager::LowestOpenQuestNumber() const {
  if (!_questStorage || !_questDatabase) return -1;
  const auto& open = _questStorage->GetOpenQuests();
  // Only the lowest id is looked at, even when the database does not know it.
  const auto lowest =
      std::min_element(open.begin(), open.end(), [](const QuestData& a, const QuestData& b) { return a.Id < b.Id; });
  if (lowest == open.end()) return -1;
  const IQuest* quest = _questDatabase->Get(lowest->Id);
  return quest ? quest->Number() : -1;
}

void CharactersManager::GetOrCreateCharacter(ECharacterId id, std::function<void(contracts::ICharacter&)> callback,
                                             bool isCheckPet) {
  // A character already present is answered inside this call, so the callback may run before the
  // caller continues.
  if (auto* present = _characters.Get(id)) {
    if (callback) callback(*present);
    return;
  }
  // A refused pet never reaches the callback. Without an owned-pets service every pet counts as
  // not owned.
  if (isCheckPet && IsPet(id) && !(_ownedPets && _ownedPets->IsPetOwned(id))) return;
  _factory.Create(
      id,
      [this, callback = std::move(callback)](contracts::ICharacter& character) {
        // Registered before the callback, so that the callback can find the character by id. When
        // several requests share one object, the later Add calls change nothing.
        _characters.Add(&character);
        if (callback) callback(character);
      },
      LowestOpenQuestNumber());
}

// Asks the factory even if the character is present, and makes no pet check. Add keeps an entry
// already stored under the id, so the new object is registered only if the id is free when the
// factory answers.
void CharactersManager::ChangeCharacterBlueprint(ECharacterId id, ECharacterId blueprintId,
                                                 std::function<void(contracts::ICharacter&)> callback) {
  _factory.CreateFromBlueprintId(id, blueprintId,
                                 [this, callback = std::move(callback)](contracts::ICharacter& character) {
                                   _characters.Add(&character);
                                   if (callback) callback(character);
                                 });
}

void CharactersManager::RemoveCharacter(contracts::ICharacter& character) { _characters.Remove(character); }

void CharactersManager::DebugRemovePetCharacter(ECharacterId characterId) {
  if (!IsPet(characterId)) return;
  if (auto* pet = _characters.Get(characterId)) RemoveCharacter(*pet);
}

// Picks at random among the points not yet used in this wave, each listed once so that repeats do
// not raise its odds. Points p1, p2, p1 with p2 taken leave only p1. With no free point the
// character is not made.
void CharactersManager::CreateCharacter(ECharacterId id) {
  std::vector<std::string> free;
  for (auto& point : _points.GetSpawnPoints(id))
    if (std::find(_usedPoints.begin(), _usedPoints.end(), point) == _usedPoints.end() &&
        std::find(free.begin(), free.end(), point) == free.end())
      free.push_back(point);
  if (free.empty()) return;
  const std::string point = free[static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(free.size())))];
  // Reserved before the factory is asked, since it may answer after the next character has chosen
  // its point.
  _usedPoints.push_back(point);
  _factory.Create(
      id,
      [this, id, point](contracts::ICharacter& character) {
        // Registering and placing come before the event, so listeners find the character in the
        // database and, if it has a move view, at its point.
        _characters.Add(&character);
        if (auto* move = character.CharacterMoveView()) move->Teleport(_scenePoints.GetPoint(point));
        OnCreatedCharacter.Raise(id);
      },
      LowestOpenQuestNumber());
}

void CharactersManager::SpawnCharacters() {
  auto& byType = _blueprints.CharactersByType();
  // Returns a copy, so the loops below are unaffected if the shared lists change while characters
  // are made.
  auto list = [&](ECharacterType type) {
    auto it = byType.find(type);
    return it == byType.end() ? std::vector<ECharacterId>{} : it->second.Characters;
  };

  std::vector<ECharacterId> citizens;
  const auto& excluded = _points.ExcludedNPC();
  for (auto id : list(ECharacterType::Citizen))
    if (std::find(excluded.begin(), excluded.end(), id) == excluded.end() &&
        std::find(citizens.begin(), citizens.end(), id) == citizens.end())
      citizens.push_back(id);
  // The cap keeps the draw below from running on an empty list: 5 wanted with 3 candidates gives
  // 3.
  int count = std::min<int>(_points.GetCitizenNumberToSpawn(), static_cast<int>(citizens.size()));
  _usedPoints.clear();
  for (; count > 0; --count) {
    const auto pick = static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(citizens.size())));
    const ECharacterId id = citizens[pick];
    // Removing the pick prevents a second draw of the same citizen: picking index 1 of A, B, C
    // leaves A, C.
    citizens.erase(citizens.begin() + static_cast<std::ptrdiff_t>(pick));
    CreateCharacter(id);
  }

  // Story characters may take a citizen's point, never each other's.
  _usedPoints.clear();
  if (auto it = byType.find(ECharacterType::StoryCharacter); it != byType.end()) {
    // The host leads for good: later readers of the shared list see it first.
    auto& story = it->second.Characters;
    auto host = std::find(story.begin(), story.end(), ECharacterId::Redorev);
    // Moves only the host and keeps the others in order: A, B, host, C becomes host, A, B, C.
    if (host != story.end()) std::rotate(story.begin(), host, host + 1);
  }
  // Being first, the host also has first choice of points. Characters already in the scene are
  // skipped and stay where they are.
  for (auto id : list(ECharacterType::StoryCharacter))
    if (!_characters.Get(id)) CreateCharacter(id);

  // Pets avoid the story characters' points and each other's, not the citizens'.
  for (auto id : list(ECharacterType::Pets))
    if (_ownedPets && _ownedPets->IsPetOwned(id) && !_characters.Get(id)) CreateCharacter(id);
}

CharacterInitializationController::CharacterInitializationController(IQuestBuilder* questBuilder,
                                                                     CharactersManager& manager,
                                                                     ICharacterJobDataStorage& jobs,
                                                                     ICharacterJobController& jobController,
                                                                     IGuestSpawnController* guestSpawn,
                                                                     IGuestBehaviourController* guestBehaviour)
    : _manager(manager),
      _jobs(jobs),
      _jobController(jobController),
      _guestSpawn(guestSpawn),
      _guestBehaviour(guestBehaviour) {
  _waitsForQuests = questBuilder != nullptr;
  // The subscription is kept in a member so that Dispose can end it; after that the build no
  // longer starts anything.
  if (questBuilder) _initialBuild = questBuilder->OnInitialQuestsBuild.Subscribe([this] { Start(); });
}

void CharacterInitializationController::Initialize() {
  if (!_waitsForQuests) Start();
}

void CharacterInitializationController::Start() {
  // Once per scene, whatever raises the build again.
  if (_started) return;
  // Set before the work begins, so a build raised again during the spawn returns at once.
  _started = true;
  if (_guestSpawn) _guestSpawn->SpawnGuests();
  if (_guestBehaviour) _guestBehaviour->SetEnable(true);
  // Spawning comes before the jobs, so a job's character that is already present is reused instead
  // of requested again.
  _manager.SpawnCharacters();
  // A copy: a job may be stored again while it is played.
  const auto jobs = _jobs.Jobs();
  for (const auto& job : jobs) _jobController.ActivateJob(job);
}

}  // namespace meta
