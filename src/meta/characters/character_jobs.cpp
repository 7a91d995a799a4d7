/*
 * Keeps the stored jobs and plays them on the characters' move and animator views. The controller
 * writes a new job to the storage first, then activates it; activation finds or requests the
 * character and ends in Play. Removing a job deletes the stored entry and, if the character is
 * present, gives it back its movement and resets its animations. The stored list goes to and from
 * text through one shared codec.
 */
#include "meta/characters/character_jobs.h"

#include <algorithm>
#include <memory>

#include "engine/core/record_codec.h"
#include "meta/buildings/location_points.h"

namespace meta {

namespace {

// Both records are built on the first call and deliberately never freed, so the returned reference
// stays valid until the program ends. The job record comes first because the outer one uses it for
// its list.
const codec::Record<CharacterJobData>& CharacterJobCodec() {
  using Job = CharacterJobInfo;
  static const auto& job = *new auto(codec::Record<Job>(codec::Rules::Saved)
                                         .Field("CharacterId", &Job::CharacterId)
                                         .Field("PointId", &Job::PointId, codec::TextOrNull{})
                                         .Field("WatchPointId", &Job::WatchPointId, codec::TextOrNull{})
                                         .Field("Animations", &Job::Animations, codec::ListOf<contracts::EAnimName>()));
  static const auto& codec = *new auto(codec::Record<CharacterJobData>(codec::Rules::Saved)
                                           .Field("Jobs", &CharacterJobData::Jobs, codec::ListOf<Job>(job)));
  return codec;
}

// remove_if moves the kept jobs forward in their old order and erase cuts off the leftover tail;
// with no match the list is unchanged.
void EraseJobsOf(std::vector<CharacterJobInfo>& jobs, contracts::ECharacterId characterId) {
  jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                            [characterId](const CharacterJobInfo& job) { return job.CharacterId == characterId; }),
             jobs.end());
}

}  // namespace

bool ReadRecord(const std::string& text, CharacterJobData& out) {
  // A job of a character this build does not know is kept as saved.
  auto read = CharacterJobCodec().ReadText(text);
  // A failed read leaves `out` as it was.
  if (!read) return false;
  out = std::move(*read);
  return true;
}

std::string WriteRecord(const CharacterJobData& record) { return CharacterJobCodec().WriteText(record); }

void CharacterJobDataStorage::CreateJob(contracts::ECharacterId characterId, const std::string& pointId,
                                        const std::string& watchPointId,
                                        const std::vector<contracts::EAnimName>& animations) {
  // Erasing before appending keeps one job per character: with jobs for A and B, a new job for A
  // leaves B, A.
  EraseJobsOf(_data.Jobs, characterId);
  _data.Jobs.push_back(CharacterJobInfo{characterId, pointId, watchPointId, animations});
  Changed();
}

void CharacterJobDataStorage::RemoveJob(contracts::ECharacterId characterId) {
  EraseJobsOf(_data.Jobs, characterId);
  Changed();
}

CharacterJobController::CharacterJobController(ICharacterJobDataStorage& storage,
                                               contracts::ICharactersManager* charactersManager,
                                               ICutscenesPointDatabase& points,
                                               contracts::ICharacterDatabase& characters)
    : _storage(storage), _charactersManager(charactersManager), _points(points), _characters(characters) {}

// With a manager, the pet check is off, so a job can bring in a pet the player does not own. The
// callback holds `this`, so the controller has to outlive a pending request.
void CharacterJobController::ActivateJob(const CharacterJobInfo& job) {
  if (!_charactersManager) {
    if (auto* character = _characters.Get(job.CharacterId)) Play(job, *character);
    return;
  }
  // The answer may come frames later, after the stored job has changed: it plays its
  // own copy.
  _charactersManager->GetOrCreateCharacter(
      job.CharacterId, [this, job](contracts::ICharacter& character) { Play(job, character); },
      /*isCheckPet=*/false);
}

void CharacterJobController::Play(const CharacterJobInfo& job, contracts::ICharacter& character) {
  // The teleport precedes the turn, so the character faces the watch point from its job's place.
  // Movement is then disabled until RemoveJob enables it again.
  if (auto* move = character.CharacterMoveView()) {
    move->Teleport(_points.GetPoint(job.PointId));
    move->WatchTo(_points.GetPoint(job.WatchPointId), 0.0f, nullptr);
    move->SetEnable(false);
  }
  // The animator gets its own shared copy of the list, because `job` may be gone once this call
  // returns.
  if (auto* animator = character.CharacterAnimatorView())
    animator->PlayAnimationList(std::make_shared<const std::vector<contracts::EAnimName>>(job.Animations));
}

void CharacterJobController::CreateJob(contracts::ECharacterId characterId, const std::string& pointId,
                                       const std::string& watchPointId,
                                       const std::vector<contracts::EAnimName>& animations) {
  _storage.CreateJob(characterId, pointId, watchPointId, animations);
  ActivateJob(CharacterJobInfo{characterId, pointId, watchPointId, animations});
}

void CharacterJobController::RemoveJob(contracts::ECharacterId characterId) {
  _storage.RemoveJob(characterId);
  auto* character = _characters.Get(characterId);
  // The stored job is already gone here, so a character outside the scene needs nothing more.
  if (!character) return;
  if (auto* move = character->CharacterMoveView()) move->SetEnable(true);
  if (auto* animator = character->CharacterAnimatorView()) animator->ResetAnimations();
}

}  // namespace meta
