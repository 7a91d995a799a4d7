/*
 * Carries out the room's cutscene steps. The item and clutter steps change the unsaved overlay at
 * once, while the clip and dialog steps are coroutines that hold the cutscene until a clip, a tap
 * or a window switch is over. The steps meet in the shared CutsceneInfo: a dialog button sets Skip
 * there, and the later dialog and clip steps read it. Where a skipped step has its own method, it
 * leaves the end state without the waiting.
 */
#include "events/room/scene/room_cutscene_steps.h"

#include <algorithm>
#include <memory>

#include "contracts/localization/localization.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_scene_controller.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/cutscenes/presentation/steps/building_steps.h"
#include "meta/cutscenes/presentation/steps/clutter_steps.h"
#include "meta/cutscenes/presentation/steps/dialog_steps.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "storage/player_records.h"

namespace events {

namespace {
// Shared by the waiting step and both button callbacks, so a tap that comes after the step has
// ended still writes to live memory.
struct RoomDialogLine {
  bool clicked = false;
};
}  // namespace

void EventRoomEnableObjectStepExecutor::Apply(meta::EnableObjectStepData& data, meta::CutsceneInfo&) {
  // The unlock has to come first: choosing a design takes the stage this cutscene unlocked for it.
  // With VariantIndex 2 and VariantProgress 1, design 2 is unlocked at stage 1 and then chosen at
  // it; the other way round it would be chosen at stage 0.
  if (data.VariantProgress > 0) {
    _proxy.Current().UnlockBuildingVariant(data.BuildSlot, data.VariantIndex, data.VariantProgress);
    _proxy.Current().SetBuildingVariant(data.BuildSlot, data.VariantIndex, /*isForce=*/false, /*isManual=*/false);
  }
  // Runs for stage 0 too, where the item only becomes visible and keeps its design.
  _temporary.SetBuildingVisible(data.BuildSlot, true);
}

void EventRoomShowGarbageStepExecutor::Apply(meta::ShowGarbageStepData& data, meta::CutsceneInfo&) {
  if (data.IsPreview) _proxy.SetCurrentBuildingStorage(_temporary);
  if (!_temporary.GetGarbageVisible(data.Index, true)) _temporary.SetGarbageVisible(data.Index, true);
}

void EventRoomHideGarbageStepExecutor::Apply(meta::HideGarbageStepData& data, meta::CutsceneInfo&) {
  // An object shown now and in the saved room is hidden by a real run but kept by a preview. One
  // shown now but hidden in the saved room is hidden by both. One already hidden is not written
  // again.
  const bool shownNow = _temporary.GetGarbageVisible(data.Index, true);
  const bool shownWhenSaved = _saved.GetGarbageVisible(data.Index, true);
  if (shownNow && (!shownWhenSaved || !data.IsPreview)) _temporary.SetGarbageVisible(data.Index, false);
}

void EventRoomPlayGarbageAnimation::ShowInOverlay(const std::string& garbageId) {
  if (!_temporary.GetGarbageVisible(garbageId, true)) _temporary.SetGarbageVisible(garbageId, true);
}

engine::Routine EventRoomPlayGarbageAnimation::Execute(meta::ICutsceneStepData& stepData,
                                                       meta::CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<meta::PlayGarbageAnimStepData*>(&stepData);
  if (!data) co_return;
  // Done before the room and view are looked up, so the object ends up visible even when there is
  // nothing to play the clip on.
  ShowInOverlay(data->Index);
  EventRoomLocationView* room = _sceneController ? _sceneController->CurrentRoom() : nullptr;
  if (!room) co_return;
  meta::BuildingGarbageView* view = nullptr;
  for (meta::BuildingGarbageView* garbage : room->LocationRoomData().BuildingGarbages())
    if (garbage && garbage->ID() == data->Index) {
      view = garbage;
      break;
    }
  if (!view) co_return;
  view->PlayAnimation(data->Animation, /*quickPlay=*/cutsceneInfo.Skip);
  // With Continue set the clip is left running and the next step starts beside it.
  if (data->Continue) co_return;
  // The room may go with its scene while the clip plays.
  const engine::WeakRef<engine::GameObject> object = view->Owner().Weak();
  // The condition tests the owner before it touches the view, because the view goes with its
  // object. The weak reference lives in the coroutine's frame, which stays in place while the step
  // is suspended, so a pointer to it is enough.
  const engine::WeakRef<engine::GameObject>* watched = &object;
  co_await engine::WaitWhile([view, watched] { return watched->Get() && view->IsPlayingAnimation(); });
}

// Leaves the overlay as a played step would, without looking for the view.
void EventRoomPlayGarbageAnimation::ExecuteSkipped(meta::ICutsceneStepData& stepData, meta::CutsceneInfo&) {
  if (auto* data = dynamic_cast<meta::PlayGarbageAnimStepData*>(&stepData)) ShowInOverlay(data->Index);
}

engine::Routine EventRoomDialogStepExecutor::Execute(meta::ICutsceneStepData& stepData,
                                                     meta::CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<meta::DialogStepData*>(&stepData);
  // Skip may have been set by an earlier line's button; this line then never reaches the window.
  if (!data || cutsceneInfo.Skip) co_return;
  // The speaker's own clip takes over from an animation an earlier step left running.
  if (data->PlayAnimation && data->selectedCharIndex >= 0 &&
      static_cast<std::size_t>(data->selectedCharIndex) < data->characterInfos.size()) {
    const contracts::ECharacterId speaker = data->characterInfos[data->selectedCharIndex].CharacterId;
    if (speaker != contracts::ECharacterId::None)
      std::erase_if(cutsceneInfo.AnimateCharacters, [speaker](const auto& e) { return e.Id == speaker; });
  }
  meta::CutsceneInfo* info = &cutsceneInfo;
  ui::IUiController* ui = &_ui;
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  auto line = std::make_shared<RoomDialogLine>();
  RoomDialogLine* state = line.get();
  // The buttons outlive the step in the window: they hold the line, not the step.
  _dialogs.SetupDialog(
      [info, line] {
        info->Continue = true;
        line->clicked = true;
      },
      [info, line] {
        // Skip ends this line like a continue and also makes the following dialog steps return at
        // their start.
        line->clicked = true;
        info->Skip = true;
      });
  // Consecutive lines reuse the open window and only replace its buttons, characters and text.
  if (_ui.Current() != ui::EWindowType::CharacterDialog) _ui.OpenEnqueue(ui::EWindowType::CharacterDialog);
  for (std::size_t i = 0; i < data->characterInfos.size(); ++i) {
    const meta::CutsceneCharacterInfo& character = data->characterInfos[i];
    // An empty entry is passed over without moving the others up, since the loop index is the
    // character's place. With entries A, None, B and selectedCharIndex 2, A goes to place 0 and B
    // to place 2 as the speaker.
    if (character.CharacterId == contracts::ECharacterId::None) continue;
    _dialogs.InsertCharacter({static_cast<int>(i), character.CharacterId, character.CharacterEmote,
                              static_cast<std::int32_t>(i) == data->selectedCharIndex});
  }
  _dialogs.SetMessage(meta::DialogLineText(LocalizationKey, data->dialogText, _localization, _playerInfo));
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  // The minimum counts from the end of the window switch. A tap 0.1 s into it is remembered in the
  // line, so the step ends at 0.3 s and needs no second tap.
  co_await engine::WaitForSeconds{MinLineSeconds};
  co_await engine::WaitWhile([state] { return !state->clicked; });
}

engine::Routine EventRoomHideDialogWindowExecutor::Execute(meta::ICutsceneStepData& stepData,
                                                           meta::CutsceneInfo& cutsceneInfo) {
  if (!dynamic_cast<meta::HideDialogWindowStepData*>(&stepData)) co_return;
  if (_ui.Current() == ui::EWindowType::CharacterDialog) {
    ui::IUiController* ui = &_ui;
    co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
    // Cleared before BackOnce, since an earlier close may have left it true, and clearing it
    // afterwards could erase the very close that the wait below needs.
    _windowClosed = false;
    _ui.BackOnce();
    const bool* closed = &_windowClosed;
    co_await engine::WaitWhile([closed] { return !*closed; });
  }
  // Reached with or without a window to close, so no character animation of the dialog carries
  // over into the next step.
  cutsceneInfo.AnimateCharacters.clear();
  co_await engine::NextFrame{};
}

void EventRoomHideDialogWindowExecutor::ExecuteSkipped(meta::ICutsceneStepData& stepData,
                                                       meta::CutsceneInfo& cutsceneInfo) {
  if (!dynamic_cast<meta::HideDialogWindowStepData*>(&stepData)) return;
  if (_ui.Current() != ui::EWindowType::CharacterDialog) return;
  // Only asks for the close: this path is a plain call and cannot wait for the switch to end.
  _ui.BackOnce();
  cutsceneInfo.AnimateCharacters.clear();
}

void EventRoomHideDialogWindowExecutor::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // Whatever window comes next, leaving the dialog window counts as its closing and releases the
  // wait in Execute.
  if (oldWindow == ui::EWindowType::CharacterDialog) _windowClosed = true;
}

}  // namespace events
