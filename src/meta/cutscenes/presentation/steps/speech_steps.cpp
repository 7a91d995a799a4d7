/*
 * Registers the three speech nodes and runs their steps as routines that wait on time, a callback
 * or a window switch. A bubble step fills the saved names into its text, shows it, and either
 * waits for its end or leaves a timer to remove it; that pending removal lives in the executor, so
 * the next bubble step can settle it first. The emoji step lasts as long as its effect reports, or
 * ends at once with Continue. The naming step queues the rename window and waits on a flag that
 * the window listener sets.
 */
#include "meta/cutscenes/presentation/steps/speech_steps.h"

#include <memory>
#include <optional>
#include <utility>

#include "contracts/localization/localization.h"
#include "engine/di/container.h"
#include "meta/characters/presentation/character_particles.h"
#include "meta/characters/presentation/character_tap.h"
#include "meta/cutscenes/steps/step_kinds.h"
#include "meta/profile/names.h"
#include "storage/player_records.h"

namespace meta {

namespace {

using contracts::ICharacter;

// The braces are part of the tag: "{name}" does not occur inside "{duck_name}", so filling in the
// first tag leaves the second whole.
constexpr const char* kBubblePlayerNameTag = "{name}";
constexpr const char* kBubbleDuckNameTag = "{duck_name}";

// CharacterId is inherited, so &T::CharacterId has the base's member-pointer type; the return type
// converts it to a member of T, the type the record is built for.
template <typename T>
contracts::ECharacterId T::*SpeechStepCharacterId() {
  return &T::CharacterId;
}

const codec::KindNames<EBubbleType>& SpeechBubbleTypeNames() {
  static const auto& names = *new codec::KindNames<EBubbleType>{"bubble type",
                                                                {{EBubbleType::Center, "Center"},
                                                                 {EBubbleType::LeftUp, "LeftUp"},
                                                                 {EBubbleType::LeftDown, "LeftDown"},
                                                                 {EBubbleType::RightUp, "RightUp"},
                                                                 {EBubbleType::RightDown, "RightDown"}}};
  return names;
}

const codec::KindNames<ESelectNameType>& SpeechNameTypeNames() {
  static const auto& names = *new codec::KindNames<ESelectNameType>{
      "name type", {{ESelectNameType::PlayerName, "PlayerName"}, {ESelectNameType::DuckName, "DuckName"}}};
  return names;
}

}  // namespace

void AddSpeechStepKinds(CutsceneStepKinds& kinds) {
  static const auto& bubble = *new auto(
      codec::Record<ShowBubbleStepData>(codec::Rules::Content)
          .Field("TargetObject", &ShowBubbleStepData::TargetObject)
          .Field("CharacterId", SpeechStepCharacterId<ShowBubbleStepData>(), step_kinds::CharacterIdKind())
          .Field("DialogText", &ShowBubbleStepData::DialogText, codec::Text{})
          .Field("Duration", &ShowBubbleStepData::Duration)
          .Field("Continue", &ShowBubbleStepData::Continue)
          .Field("PlayAnimation", &ShowBubbleStepData::PlayAnimation)
          .Field("BubbleType", &ShowBubbleStepData::BubbleType, codec::Named<EBubbleType>{&SpeechBubbleTypeNames()})
          .Field("EmotionType", &ShowBubbleStepData::EmotionType)
          .Field("AnimName", &ShowBubbleStepData::AnimName, step_kinds::AnimNameKind()));
  static const auto& emoji =
      *new auto(codec::Record<ShowEmojiStepData>(codec::Rules::Content)
                    .Field("CharacterId", SpeechStepCharacterId<ShowEmojiStepData>(), step_kinds::CharacterIdKind())
                    .Field("Particles", &ShowEmojiStepData::Particles,
                           codec::Named<ECharacterParticleType>{&CharacterParticleTypeNames()})
                    .Field("Continue", &ShowEmojiStepData::Continue)
                    .Field("Duration", &ShowEmojiStepData::Duration));
  // A record of its own because NamesCollection is a nested object; it has to exist before the
  // naming record below, which takes it as that field's kind.
  static const auto& names =
      *new auto(codec::Record<NamesCollectionAssets>(codec::Rules::Content)
                    .Field("Names", &NamesCollectionAssets::Names, codec::ListOf<std::string>()));
  static const auto& name = *new auto(codec::Record<EnterNameStepData>(codec::Rules::Content)
                                          .Field("SelectNameType", &EnterNameStepData::SelectNameType,
                                                 codec::Named<ESelectNameType>{&SpeechNameTypeNames()})
                                          .Field("NamesCollection", &EnterNameStepData::NamesCollection, names)
                                          .Field("MaxLengthName", &EnterNameStepData::MaxLengthName));
  kinds.Add(step_kinds::Of("ShowBubbleNode", bubble));
  kinds.Add(step_kinds::Of("ShowEmojiNode", emoji));
  kinds.Add(step_kinds::Of("EnterNameNode", name));
}

// Clears the pending removal's handle only: a bubble a Continue step left keeps its own
// timer, so another run's bubble going does not leave it on screen for good.
void ShowBubbleStepExecutor::RemoveBubble(const Removal& removal) {
  _waitedRemoveHandle = {};
  _hasWaitedRemove = false;
  ICharacter* character = _database.Get(removal.character);
  // Idle is asked for only when a bubble was really taken away and the step had started an
  // animation; a character that has left the scene ends it here too.
  if (!character || !_bubbles.RemoveBubble(*character) || !removal.playAnimation) return;
  auto* animator = character->CharacterAnimatorView();
  // Another animation begun since the bubble appeared is left to play; only the one this step
  // started is replaced by idle.
  if (animator && animator->CurrentAnimation() == removal.animation)
    animator->PlayAnimationNextUpdate(contracts::EAnimName::IDLE, std::nullopt);
}

engine::Routine ShowBubbleStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<ShowBubbleStepData*>(&stepData);
  // A skipped run leaves before the pending removal is touched, so a lingering bubble keeps its
  // timer.
  if (!data || cutsceneInfo.Skip) co_return;
  if (_hasWaitedRemove) {
    // The timer is stopped before its work is done here by hand; left running, it would fire later
    // and could take away the new bubble of the same character.
    _fibers.StopFiber(_waitedRemoveHandle);
    RemoveBubble(_waitedRemove);
    co_await engine::NextFrame{};
  }
  ICharacter* character = _database.Get(data->CharacterId);
  if (!character) co_return;
  std::string text = _localization.Get(data->DialogText);
  // The tags are filled after the lookup, since they stand in the localized text and not in its
  // key.
  text = ReplaceCharacterTapTag(std::move(text), kBubblePlayerNameTag,
                                SavedName(_playerInfo, ESelectNameType::PlayerName));
  text = ReplaceCharacterTapTag(std::move(text), kBubbleDuckNameTag, SavedName(_playerInfo, ESelectNameType::DuckName));
  const Removal removal{data->CharacterId, data->PlayAnimation, data->AnimName};
  if (data->PlayAnimation) {
    if (auto* animator = character->CharacterAnimatorView())
      animator->PlayAnimationNextUpdate(data->AnimName, std::nullopt);
    // Only a character not yet listed is added, so a second bubble by the same speaker keeps the
    // first entry and its animation.
    if (!cutsceneInfo.FindAnimateCharacter(data->CharacterId))
      cutsceneInfo.AnimateCharacters.push_back({data->CharacterId, data->AnimName, /*ResetEnd=*/false});
  }
  // The waits below use the returned time and not Duration: with Duration 0 the controller picks
  // the time, and waiting 0 seconds would remove the bubble at once.
  const float time = _bubbles.ShowBubble(*character, text, data->Duration, data->BubbleType);
  if (data->Continue) {
    _waitedRemove = removal;
    _hasWaitedRemove = true;
    // The removal is captured by value, as the timer fires after this routine and its locals are
    // gone.
    _waitedRemoveHandle = _fibers.StartAfterTimeout(time, [this, removal] { RemoveBubble(removal); });
    co_await engine::NextFrame{};
    co_return;
  }
  co_await engine::WaitForSeconds{time};
  RemoveBubble(removal);
  co_await engine::NextFrame{};
}

void ShowBubbleStepExecutor::BreakExecution(ICutsceneStepData& stepData) {
  // The broken routine's own removal is out of reach, so an equal one is built from the step data.
  if (auto* data = dynamic_cast<ShowBubbleStepData*>(&stepData))
    RemoveBubble({data->CharacterId, data->PlayAnimation, data->AnimName});
}

engine::Routine ShowEmojiStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<ShowEmojiStepData*>(&stepData);
  if (!data || data->Particles == ECharacterParticleType::None) co_return;
  if (data->Continue) {
    _particles.ShowParticles(data->CharacterId, data->Particles, data->Duration);
    co_return;
  }
  // Shared with the callback, which may then write its answer even if this routine has been
  // destroyed in the meantime.
  auto shown = std::make_shared<std::optional<float>>();
  _particles.ShowTimedParticles(data->CharacterId, data->Particles, [shown](float duration) { *shown = duration; });
  const std::optional<float>* delivered = shown.get();
  // The answer may come at once or frames later. If it is 1.5, the step goes on for another 1.5
  // seconds from here.
  co_await engine::WaitWhile([delivered] { return !delivered->has_value(); });
  // An effect that could not be made answered 0: no wait.
  if (**shown > 0.0f) co_await engine::WaitForSeconds{**shown};
}

void ShowEmojiStepExecutor::BreakExecution(ICutsceneStepData& stepData) {
  // Hides by character alone, so it does not matter whether the step ran with Continue or was
  // still waiting for the duration.
  if (auto* data = dynamic_cast<ShowEmojiStepData*>(&stepData)) _particles.HideParticles(data->CharacterId);
}

engine::Routine EnterNameStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<EnterNameStepData*>(&stepData);
  if (!data) co_return;
  ui::IUiController* ui = &_ui;
  // The rename request is held back until a window switch already under way has finished.
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  _rename.RenameEnqueue(data->SelectNameType);
  // The flag may still be true from an earlier naming step; without this reset the wait below
  // would end at once.
  _windowClosed = false;
  const bool* closed = &_windowClosed;
  co_await engine::WaitWhile([closed] { return !*closed; });
}

// Runs the same steps in a fiber of their own and returns without waiting for the window.
void EnterNameStepExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  (void)_fibers.StartFiber(Execute(stepData, cutsceneInfo));
}

void EnterNameStepExecutor::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // Only the window being left counts. The switch that opens the rename window has it as the new
  // one and leaves the flag alone; the switch away from it, to whatever window, ends the wait.
  if (oldWindow == ui::EWindowType::Rename) _windowClosed = true;
}

void BindSpeechStepExecutors(engine::di::Scope& scope) {
  scope.Bind<ShowBubbleStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<ShowEmojiStepExecutor>().As<ICutsceneStepExecutor>();
  // Both roles have to be filled by one object, because the listener call sets the very flag that
  // Execute waits on.
  scope.Bind<EnterNameStepExecutor>().As<ICutsceneStepExecutor, ui::IAfterWindowSwitchListener>();
}

}  // namespace meta
