/*
 * Runs a dialog line from its step data to the player's click, and closes the dialog window when
 * the conversation is over. A line waits for window switches to finish, sets up the callbacks,
 * characters and text, and then waits for a minimum time and a click. Consecutive lines share the
 * open window and the cutscene's AnimateCharacters list, which lets a speaker's talk animation run
 * on from one line to the next. The hide step closes the window, returns the listed characters to
 * idle and empties that list. Window and character callbacks reach the cutscene through a run
 * record whose info pointer they test before use.
 */
#include "meta/cutscenes/presentation/steps/dialog_steps.h"

#include <memory>
#include <utility>

#include "contracts/localization/localization.h"
#include "engine/di/container.h"
#include "meta/characters/presentation/character_tap.h"
#include "meta/cutscenes/steps/step_characters.h"
#include "meta/cutscenes/steps/step_kinds.h"
#include "meta/profile/names.h"
#include "storage/player_records.h"

namespace meta {

namespace {

using contracts::EAnimName;
using contracts::ECharacterId;
using contracts::ICharacter;

constexpr const char* kDialogPlayerNameTag = "{name}";
constexpr const char* kDialogDuckNameTag = "{duck_name}";

const codec::Record<CutsceneCharacterInfo>& DialogCharacterCodec() {
  static const auto& codec =
      *new auto(codec::Record<CutsceneCharacterInfo>(codec::Rules::Content)
                    .Field("CharacterId", &CutsceneCharacterInfo::CharacterId, step_kinds::CharacterIdKind())
                    .Field("CharacterEmote", &CutsceneCharacterInfo::CharacterEmote, codec::Number<ECharacterEmote>{}));
  return codec;
}

// The state of one line, shared with the window's callbacks.
struct DialogLineState {
  // Cleared when the speaker is found already playing this line's animation, which keeps the later
  // callback from starting it again.
  bool NeedChangeAnimation = true;
  bool clickContinue = false;
};

}  // namespace

ECharacterId DialogStepData::Speaker() const {
  // With two characters, indices 0 and 1 name a speaker, while -1 and 2 give None. The size is
  // cast to a signed type so that a negative index compares correctly.
  if (selectedCharIndex < 0 || selectedCharIndex >= static_cast<std::int32_t>(characterInfos.size()))
    return ECharacterId::None;
  return characterInfos[static_cast<std::size_t>(selectedCharIndex)].CharacterId;
}

void AddDialogStepKinds(CutsceneStepKinds& kinds) {
  static const auto& dialog = *new auto(codec::Record<DialogStepData>(codec::Rules::Content)
                                            .Field("characterInfos", &DialogStepData::characterInfos,
                                                   codec::ListOf<CutsceneCharacterInfo>(DialogCharacterCodec()))
                                            .Field("selectedCharIndex", &DialogStepData::selectedCharIndex)
                                            .Field("localizationTab", &DialogStepData::localizationTab)
                                            .Field("dialogText", &DialogStepData::dialogText, codec::Text{})
                                            .Field("PlayAnimation", &DialogStepData::PlayAnimation)
                                            .Field("AnimName", &DialogStepData::AnimName, step_kinds::AnimNameKind()));
  static const auto& hide = *new auto(codec::Record<HideDialogWindowStepData>(codec::Rules::Content));
  // A speaker index outside the list is kept as written: the line then has no speaker.
  kinds.Add(step_kinds::Of("DialogNode", dialog));
  kinds.Add(step_kinds::Of("HideDialogWindowNode", hide));
}

std::string DialogLineText(const std::string& prefix, const std::string& key, const contracts::ILocalization& texts,
                           const storage::IPlayerInfoStorage& playerInfo) {
  // Prefix and key are joined without a separator, so the prefix has to bring its own: "Tab/" with
  // "hello" looks up "Tab/hello". An empty prefix falls back to LocalizationKey.
  std::string text = texts.Get((prefix.empty() ? std::string(DialogStepExecutor::LocalizationKey) : prefix) + key);
  text =
      ReplaceCharacterTapTag(std::move(text), kDialogPlayerNameTag, SavedName(playerInfo, ESelectNameType::PlayerName));
  return ReplaceCharacterTapTag(std::move(text), kDialogDuckNameTag, SavedName(playerInfo, ESelectNameType::DuckName));
}

engine::Routine DialogStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<DialogStepData*>(&stepData);
  if (!data || cutsceneInfo.Skip) co_return;
  const step_characters::StepRunGuard guard(cutsceneInfo);
  const auto run = guard.Run();
  auto line = std::make_shared<DialogLineState>();
  const ECharacterId speaker = data->Speaker();
  const EAnimName animation = data->AnimName;
  // A speaker index outside the list gives None, so such a line shows its text without any talk
  // animation.
  const bool animates = !data->characterInfos.empty() && data->PlayAnimation && speaker != ECharacterId::None;

  // The speaker's talk animation of the previous line goes on when it is the same one.
  if (animates) {
    if (const auto* entry = cutsceneInfo.FindAnimateCharacter(speaker)) {
      // The list only says what was started, so the callback also compares the animator's current
      // animation. If the character has moved on to another one, NeedChangeAnimation stays true
      // and the line starts its animation afresh.
      if (entry->RunAnimation == animation) {
        _characters.GetOrCreateCharacter(
            speaker,
            [run, line, speaker, animation](ICharacter& character) {
              auto* animator = character.CharacterAnimatorView();
              if (!animator || animator->CurrentAnimation() != animation) return;
              animator->BreakPlayAnimation();
              if (run->info)
                if (auto* kept = run->info->FindAnimateCharacter(speaker)) kept->ResetEnd = false;
              line->NeedChangeAnimation = false;
            },
            /*isCheckPet=*/false);
      } else {
        // The old entry has to go, because the callback further down adds one only when the
        // speaker has none; otherwise the list would keep naming the previous animation.
        std::erase_if(cutsceneInfo.AnimateCharacters, [speaker](const auto& e) { return e.Id == speaker; });
      }
    }
  }

  ui::IUiController* ui = &_ui;
  // Setup waits until no window switch is running, so the check of the current window below does
  // not read a state that is still changing.
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  line->clickContinue = false;
  auto onContinue = [run, line] {
    if (run->info) run->info->Continue = true;
    line->clickContinue = true;
  };
  // The skip callback sets clickContinue as well as Skip; without it the line would go on waiting
  // for a click after the player had skipped.
  if (cutsceneInfo.Skippable())
    _dialogs.SetupDialog(onContinue, [run, line] {
      line->clickContinue = true;
      if (run->info) run->info->Skip = true;
    });
  else
    _dialogs.SetupDialog(onContinue);
  // Opened only for the first line of a conversation; later lines find the window current and just
  // refill it.
  if (_ui.Current() != ui::EWindowType::CharacterDialog) _ui.OpenEnqueue(ui::EWindowType::CharacterDialog);
  for (std::size_t i = 0; i < data->characterInfos.size(); ++i) {
    const CutsceneCharacterInfo& info = data->characterInfos[i];
    // Empty entries are passed over but keep their position: for a list of A, None, B with index 2
    // selected, A goes in at 0 and B at 2, marked as the speaker.
    if (info.CharacterId == ECharacterId::None) continue;
    _dialogs.InsertCharacter({static_cast<int>(i), info.CharacterId, info.CharacterEmote,
                              static_cast<std::int32_t>(i) == data->selectedCharIndex});
  }
  if (animates) {
    _characters.GetOrCreateCharacter(
        speaker,
        [run, line, speaker, animation](ICharacter& character) {
          if (!line->NeedChangeAnimation) return;
          if (auto* animator = character.CharacterAnimatorView())
            animator->PlayAnimationOneShot(animation, {}, std::nullopt);
          // An existing entry is kept, so a speaker whose animation had to be restarted is not
          // listed twice. ResetEnd is false so that SettleAnimations will handle this character.
          if (run->info && !run->info->FindAnimateCharacter(speaker))
            run->info->AnimateCharacters.push_back({speaker, animation, /*ResetEnd=*/false});
        },
        /*isCheckPet=*/false);
  }
  _dialogs.SetMessage(DialogLineText(data->localizationTab, data->dialogText, _localization, _playerInfo));
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  // A click during this time is not lost: it sets clickContinue, and the wait below then ends
  // immediately.
  co_await engine::WaitForSeconds{MinLineSeconds};
  const DialogLineState* state = line.get();
  co_await engine::WaitWhile([state] { return !state->clickContinue; });
  // The speaker is asked for even when the line plays nothing, which brings a speaker who
  // is not on the scene onto it. Idle is only asked for the next frame, so the speaker's
  // next line with the same animation can keep it running.
  if (speaker == ECharacterId::None) co_return;
  _characters.GetOrCreateCharacter(
      speaker,
      [animation, animates](ICharacter& character) {
        // Idle is requested only if the line's own animation is still current, so one started by
        // something else in the meantime is left alone.
        auto* animator = character.CharacterAnimatorView();
        if (animates && animator && animator->CurrentAnimation() == animation)
          animator->PlayAnimationNextUpdate(EAnimName::IDLE, std::nullopt);
      },
      /*isCheckPet=*/false);
}

// Looks characters up without creating them, so one that has left the scene is passed over. A
// walking character keeps its walk animation. The list is emptied at the end, and the next
// conversation starts with no remembered animations.
void HideDialogWindowExecutor::SettleAnimations(CutsceneInfo& cutsceneInfo) {
  for (const contracts::AnimateCharacterInfo& entry : cutsceneInfo.AnimateCharacters) {
    if (entry.ResetEnd) continue;
    ICharacter* character = _database.Get(entry.Id);
    auto* animator = character ? character->CharacterAnimatorView() : nullptr;
    if (animator && animator->CurrentAnimation() != EAnimName::WALK)
      animator->PlayAnimation(EAnimName::IDLE, std::nullopt, std::nullopt, /*forced=*/false);
  }
  cutsceneInfo.AnimateCharacters.clear();
}

engine::Routine HideDialogWindowExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  if (!dynamic_cast<HideDialogWindowStepData*>(&stepData)) co_return;
  if (_ui.Current() == ui::EWindowType::CharacterDialog) {
    ui::IUiController* ui = &_ui;
    co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
    // Must be cleared before BackOnce: the flag may still be true from an earlier close, which
    // would end the wait before this window has gone.
    _windowClosed = false;
    _ui.BackOnce();
    const bool* closed = &_windowClosed;
    co_await engine::WaitWhile([closed] { return !*closed; });
  }
  // Runs even when the dialog window was not open, so the talk animations are settled in either
  // case.
  SettleAnimations(cutsceneInfo);
  co_await engine::NextFrame{};
}

// Closes the window without waiting for the switch. When another window is current it returns
// first and leaves the animation list as it is.
void HideDialogWindowExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  if (!dynamic_cast<HideDialogWindowStepData*>(&stepData)) return;
  if (_ui.Current() != ui::EWindowType::CharacterDialog) return;
  _ui.BackOnce();
  SettleAnimations(cutsceneInfo);
}

// Reacts to any switch away from the dialog window, whoever caused it, which is why Execute resets
// the flag before relying on it.
void HideDialogWindowExecutor::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow == ui::EWindowType::CharacterDialog) _windowClosed = true;
}

void BindDialogStepExecutors(engine::di::Scope& scope) {
  scope.Bind<DialogStepExecutor>().As<ICutsceneStepExecutor>();
  // The listener interface is needed for the hide step to finish: Execute waits on the flag that
  // OnAfterWindowSwitch sets.
  scope.Bind<HideDialogWindowExecutor>().As<ICutsceneStepExecutor, ui::IAfterWindowSwitchListener>();
}

}  // namespace meta
