/*
 * Describes the four animation steps to the graph reader and carries them out on characters. Each
 * record names a character: three executors wait until it has been delivered before they touch it,
 * while the flag step leaves a callback and goes on. A lasting animation also leaves an entry in
 * the run's CutsceneInfo. The template swap is the one step here that does its work when skipped
 * too.
 */
#include "meta/cutscenes/presentation/steps/animation_steps.h"

#include <algorithm>
#include <memory>

#include "engine/di/container.h"
#include "meta/characters/presentation/character_particles.h"
#include "meta/cutscenes/steps/step_characters.h"
#include "meta/cutscenes/steps/step_kinds.h"

namespace meta {

namespace {

using contracts::ICharacter;

// A lasting animation's effect shows for this long.
constexpr float kLastingParticleSeconds = 1.0f;

// CharacterId is inherited, so the plain member pointer belongs to the base class. Returning it
// through this type converts it to a member pointer of T, the record's own type.
template <typename T>
contracts::ECharacterId T::*AnimationStepCharacterId() {
  return &T::CharacterId;
}

}  // namespace

void AddAnimationStepKinds(CutsceneStepKinds& kinds) {
  using step_kinds::CharacterIdKind;
  // The descriptions are made on the first call and never deleted, so references to them hold
  // until the program ends, however many tables are filled.
  static const auto& play =
      *new auto(codec::Record<PlayCharAnimStepData>(codec::Rules::Content)
                    .Field("CharacterId", AnimationStepCharacterId<PlayCharAnimStepData>(), CharacterIdKind())
                    .Field("AnimName", &PlayCharAnimStepData::AnimName, step_kinds::AnimNameKind())
                    .Field("Continue", &PlayCharAnimStepData::Continue));
  static const auto& flag =
      *new auto(codec::Record<SetCharBoolStepData>(codec::Rules::Content)
                    .Field("CharacterId", AnimationStepCharacterId<SetCharBoolStepData>(), CharacterIdKind())
                    .Field("BoolName", &SetCharBoolStepData::BoolName, codec::Text{})
                    .Field("Active", &SetCharBoolStepData::Active));
  static const auto& state =
      *new auto(codec::Record<CharChangeStateStepData>(codec::Rules::Content)
                    .Field("CharacterId", AnimationStepCharacterId<CharChangeStateStepData>(), CharacterIdKind())
                    .Field("AnimStateName", &CharChangeStateStepData::AnimStateName, step_kinds::AnimStateKind()));
  // The template is itself named by a character id, hence the same kind for both fields.
  static const auto& blueprint =
      *new auto(codec::Record<CharChangeBlueprintStepData>(codec::Rules::Content)
                    .Field("CharacterId", AnimationStepCharacterId<CharChangeBlueprintStepData>(), CharacterIdKind())
                    .Field("BlueprintId", &CharChangeBlueprintStepData::BlueprintId, CharacterIdKind()));
  kinds.Add(step_kinds::Of("PlayCharAnimNode", play));
  kinds.Add(step_kinds::Of("SetCharBoolNode", flag));
  kinds.Add(step_kinds::Of("ChangeCharStateNode", state));
  kinds.Add(step_kinds::Of("CharChangeBlueprintNode", blueprint));
}

engine::Routine PlayCharAnimationStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<PlayCharAnimStepData*>(&stepData);
  if (!data || cutsceneInfo.Skip) co_return;
  // The slot lives in this routine's frame through the whole wait, which keeps the raw pointer
  // taken from it valid for the polling lambda.
  const auto slot = step_characters::Request(*data, _characters);
  const step_characters::Delivered* delivered = slot.get();
  co_await engine::WaitWhile([delivered] { return delivered->character == nullptr; });
  ICharacter& character = *slot->character;
  auto* animator = character.CharacterAnimatorView();
  if (!animator) co_return;
  const contracts::ECharacterId id = data->CharacterId;
  // None stands for an animation without an effect, so each particle call below is guarded against
  // it.
  const ECharacterParticleType particle = _converter.Convert(data->AnimName);
  if (data->Continue) {
    animator->PlayAnimationNextUpdate(data->AnimName, std::nullopt);
    if (particle != ECharacterParticleType::None) _particles.ShowParticles(id, particle, kLastingParticleSeconds);
    // The old entry goes before the new one is added, so two lasting steps for one character leave
    // a single entry, not two.
    auto& entries = cutsceneInfo.AnimateCharacters;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const auto& e) { return e.Id == id; }),
                  entries.end());
    entries.push_back({id, contracts::EAnimName::IDLE, /*ResetEnd=*/true});
    co_return;
  }
  // No duration is given here, unlike in the lasting branch: the effect stays until it is hidden
  // after the wait below.
  if (particle != ECharacterParticleType::None) _particles.ShowParticles(id, particle);
  // Shared with the callback, so the flag still exists if the animator reports the end after this
  // routine has been dropped.
  auto played = std::make_shared<bool>(false);
  animator->PlayAnimationOneShot(
      data->AnimName, [played] { *played = true; }, std::nullopt);
  const bool* done = played.get();
  co_await engine::WaitWhile([done] { return !*done; });
  if (particle != ECharacterParticleType::None) _particles.HideParticles(id);
}

engine::Routine SetBoolAnimationStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  if (auto* data = dynamic_cast<SetCharBoolStepData*>(&stepData); data && !cutsceneInfo.Skip) {
    // The callback carries copies of the name and the flag, so it needs nothing from the record if
    // it runs later.
    step_characters::Obtain(*data, _characters, [name = data->BoolName, active = data->Active](ICharacter& character) {
      if (auto* animator = character.CharacterAnimatorView()) animator->SetAnimatorBool(name, active);
    });
  }
  // Outside the condition, so a skipped run or a record of another kind still takes its frame.
  co_await engine::NextFrame{};
}

// Waits for the character as the play step does, then switches the state and ends with no further
// frame. A skipped run returns before the character is even requested.
engine::Routine CharChangeStateStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<CharChangeStateStepData*>(&stepData);
  if (!data || cutsceneInfo.Skip) co_return;
  const auto slot = step_characters::Request(*data, _characters);
  const step_characters::Delivered* delivered = slot.get();
  co_await engine::WaitWhile([delivered] { return delivered->character == nullptr; });
  if (auto* animator = slot->character->CharacterAnimatorView()) animator->ChangeState(data->AnimStateName);
}

// Replaces the character with one made from blueprintId under the same id. What has to carry over
// is read first and copied into the callback, because the old character must not be used once it
// has been removed. Without an animator the new character gets IDLE, and without a move view it
// gets default angles.
void CharChangeBlueprintStepExecutor::Swap(ICharacter& character, contracts::ECharacterId id,
                                           contracts::ECharacterId blueprintId) {
  auto* animator = character.CharacterAnimatorView();
  auto* move = character.CharacterMoveView();
  const contracts::EAnimName animation = animator ? animator->CurrentAnimation() : contracts::EAnimName::IDLE;
  const engine::Vec3 angles = move ? move->EulerAngles() : engine::Vec3{};
  const engine::Vec3 position = character.Position();
  _database.Remove(character);
  _characters.ChangeCharacterBlueprint(id, blueprintId, [animation, angles, position](ICharacter& made) {
    made.SetEnabled(true);
    if (auto* madeMove = made.CharacterMoveView()) {
      madeMove->Teleport(position);
      madeMove->WatchToAngles(angles);
    }
    if (auto* madeAnimator = made.CharacterAnimatorView()) {
      // The reset goes first, so that it cannot undo the animation carried over in the next call.
      madeAnimator->ResetAnimations();
      madeAnimator->PlayAnimation(animation, std::nullopt, std::nullopt, /*forced=*/false);
    }
  });
}

// Takes no notice of the run's Skip flag, unlike the other three executors: once started, the swap
// is carried through.
engine::Routine CharChangeBlueprintStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<CharChangeBlueprintStepData*>(&stepData);
  if (!data) co_return;
  const auto slot = step_characters::Request(*data, _characters);
  const step_characters::Delivered* delivered = slot.get();
  co_await engine::WaitWhile([delivered] { return delivered->character == nullptr; });
  // The re-cast character is the one going away.
  data->Character = nullptr;
  Swap(*slot->character, data->CharacterId, data->BlueprintId);
  co_await engine::NextFrame{};
}

void CharChangeBlueprintStepExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<CharChangeBlueprintStepData*>(&stepData);
  if (!data) return;
  // A character already held by the record can be swapped at once. The record's pointer is cleared
  // first, since Swap removes the character it points to.
  if (ICharacter* recast = data->Character) {
    data->Character = nullptr;
    Swap(*recast, data->CharacterId, data->BlueprintId);
    return;
  }
  // The callback may come after the record has gone: it keeps the ids only.
  _characters.GetOrCreateCharacter(
      data->CharacterId,
      [this, id = data->CharacterId, blueprint = data->BlueprintId](ICharacter& character) {
        Swap(character, id, blueprint);
      },
      /*isCheckPet=*/false);
}

// All four share one interface, through which the executor storage collects them; each reports its
// own StepType().
void BindAnimationStepExecutors(engine::di::Scope& scope) {
  scope.Bind<PlayCharAnimationStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<SetBoolAnimationStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<CharChangeStateStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<CharChangeBlueprintStepExecutor>().As<ICutsceneStepExecutor>();
}

}  // namespace meta
