#pragma once
// The room's own dialog steps: lines of the character dialog window with their texts
// under "2DRoom_dialog/", and the closing of that window. The room has no characters on
// stage, so nothing is animated or reset. The room's item and clutter steps write the
// cutscene's overlay (a preview's show also points the room's store at it); hiding and
// designs chosen alone are the diner's steps, which already work on the overlay.

#include <string>

#include "events/room/scene/room_cutscene_storage.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/instant_step_executor.h"
#include "meta/cutscenes/presentation/steps/building_steps.h"
#include "meta/cutscenes/presentation/steps/clutter_steps.h"
#include "ui/windows/ui_controller.h"

namespace contracts {
class ILocalization;
}
namespace storage {
class IPlayerInfoStorage;
}
namespace meta {
class ICharacterDialogsController;
class IBuildingsStateStorage;
}  // namespace meta

namespace events {

class IEventRoomSceneController;

// The diner's item steps over the room's overlay: an item hidden, a design chosen.
class EventRoomDisableObjectStepExecutor final : public meta::DisableObjectStepExecutor {
 public:
  explicit EventRoomDisableObjectStepExecutor(ITemporaryEventRoomBuildingStateStorage& temporary)
      : DisableObjectStepExecutor(temporary) {}
};

class EventRoomSetObjectVariantStepExecution final : public meta::SetObjectVariantStepExecutor {
 public:
  explicit EventRoomSetObjectVariantStepExecution(ITemporaryEventRoomBuildingStateStorage& temporary)
      : SetObjectVariantStepExecutor(temporary) {}
};

// An item shown by a cutscene; one with a stage above 0 is first unlocked at it and
// chosen, through the room's store.
class EventRoomEnableObjectStepExecutor : public meta::InstantStepExecutor<meta::EnableObjectStepData> {
 public:
  EventRoomEnableObjectStepExecutor(ITemporaryEventRoomBuildingStateStorage& temporary,
                                    IEventRoomProxyBuildingStateStorage& proxy)
      : _temporary(temporary), _proxy(proxy) {}

 private:
  void Apply(meta::EnableObjectStepData& data, meta::CutsceneInfo& cutsceneInfo) override;
  ITemporaryEventRoomBuildingStateStorage& _temporary;
  IEventRoomProxyBuildingStateStorage& _proxy;
};

// Shows a clutter object in the overlay unless it shows there already; a preview first
// points the room's store at the overlay.
class EventRoomShowGarbageStepExecutor : public meta::InstantStepExecutor<meta::ShowGarbageStepData> {
 public:
  EventRoomShowGarbageStepExecutor(ITemporaryEventRoomBuildingStateStorage& temporary,
                                   IEventRoomProxyBuildingStateStorage& proxy)
      : _temporary(temporary), _proxy(proxy) {}

 private:
  void Apply(meta::ShowGarbageStepData& data, meta::CutsceneInfo& cutsceneInfo) override;
  ITemporaryEventRoomBuildingStateStorage& _temporary;
  IEventRoomProxyBuildingStateStorage& _proxy;
};

// Hides a clutter object the overlay shows; a preview never hides one the saved room
// shows.
class EventRoomHideGarbageStepExecutor : public meta::InstantStepExecutor<meta::HideGarbageStepData> {
 public:
  // `saved`: the saved room.
  EventRoomHideGarbageStepExecutor(ITemporaryEventRoomBuildingStateStorage& temporary,
                                   meta::IBuildingsStateStorage& saved)
      : _temporary(temporary), _saved(saved) {}

 private:
  void Apply(meta::HideGarbageStepData& data, meta::CutsceneInfo& cutsceneInfo) override;
  ITemporaryEventRoomBuildingStateStorage& _temporary;
  meta::IBuildingsStateStorage& _saved;
};

// Shows the clutter object in the overlay and plays its clip on the room's own clutter
// view of that id, for as long as it plays unless the step goes on; a skipped step, or a
// scene without a room (`sceneController` none), only shows the object.
class EventRoomPlayGarbageAnimation : public meta::ICutsceneStepExecutor {
 public:
  EventRoomPlayGarbageAnimation(IEventRoomSceneController* sceneController,
                                ITemporaryEventRoomBuildingStateStorage& temporary)
      : _sceneController(sceneController), _temporary(temporary) {}
  meta::ECutsceneStepType StepType() const override { return meta::ECutsceneStepType::PlayGarbageAnim; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(meta::ICutsceneStepData& stepData, meta::CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(meta::ICutsceneStepData& stepData, meta::CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(meta::ICutsceneStepData&) override {}

 private:
  void ShowInOverlay(const std::string& garbageId);
  IEventRoomSceneController* _sceneController;
  ITemporaryEventRoomBuildingStateStorage& _temporary;
};

class EventRoomDialogStepExecutor : public meta::ICutsceneStepExecutor {
 public:
  static constexpr const char* LocalizationKey = "2DRoom_dialog/";
  static constexpr float MinLineSeconds = 0.3f;

  EventRoomDialogStepExecutor(contracts::ILocalization& localization, meta::ICharacterDialogsController& dialogs,
                              ui::IUiController& uiController, storage::IPlayerInfoStorage& playerInfo)
      : _localization(localization), _dialogs(dialogs), _ui(uiController), _playerInfo(playerInfo) {}
  meta::ECutsceneStepType StepType() const override { return meta::ECutsceneStepType::Dialog; }
  bool IsCanSkip() const override { return true; }
  // Shows the line (opening the window unless it is current) until continue or skip.
  engine::Routine Execute(meta::ICutsceneStepData& stepData, meta::CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(meta::ICutsceneStepData&, meta::CutsceneInfo&) override {}
  void BreakExecution(meta::ICutsceneStepData&) override {}

 private:
  contracts::ILocalization& _localization;
  meta::ICharacterDialogsController& _dialogs;
  ui::IUiController& _ui;
  storage::IPlayerInfoStorage& _playerInfo;
};

class EventRoomHideDialogWindowExecutor : public meta::ICutsceneStepExecutor, public ui::IAfterWindowSwitchListener {
 public:
  explicit EventRoomHideDialogWindowExecutor(ui::IUiController& uiController) : _ui(uiController) {}
  meta::ECutsceneStepType StepType() const override { return meta::ECutsceneStepType::HideDialogWindow; }
  bool IsCanSkip() const override { return true; }
  // Closes the dialog window when it is current and waits until it has closed.
  engine::Routine Execute(meta::ICutsceneStepData& stepData, meta::CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(meta::ICutsceneStepData& stepData, meta::CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(meta::ICutsceneStepData&) override {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  ui::IUiController& _ui;
  bool _windowClosed = false;
};

}  // namespace events
