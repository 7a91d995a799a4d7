#include "events/room/home/event_room_launcher.h"

#include <algorithm>
#include <limits>

#include "app/scene_switching.h"
#include "config/conditions/conditions_checker.h"
#include "economy/currencies/currency.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_config.h"
#include "events/room/scene/room_settings.h"
#include "storage/change_scope.h"

namespace events {

namespace {

bool IsListedRoom(const IEventRoomSettingsProvider& settings, const std::string& roomId) {
  if (roomId.empty()) return false;
  const auto rooms = settings.GetRoomsId();
  return std::find(rooms.begin(), rooms.end(), roomId) != rooms.end();
}

}  // namespace

// ---- launcher ----

EventRoomLauncher::EventRoomLauncher(config::IConditionsChecker& conditions, IEventRoomConfigProvider& config,
                                     IMetaStoryEventRoomController& controller, IEventRoomTutorialController& tutorial,
                                     IEventRoomStorage& storage, IEventRoomCutSceneController& cutscenes,
                                     ui::IUiController& uiController,
                                     IStoryEventRoomCompleteController& completeController,
                                     app::IFiberManager& fiberManager)
    : _conditions(conditions),
      _config(config),
      _controller(controller),
      _tutorial(tutorial),
      _storage(storage),
      _cutscenes(cutscenes),
      _uiController(uiController),
      _completeController(completeController),
      _fiberManager(fiberManager) {}

bool EventRoomLauncher::CheckAvailability() {
  // A running event is available whatever its room; a room the settings do not list is
  // guarded where the room scene builds it.
  if (_storage.IsStarted()) return true;
  for (const auto& entry : _config.GetRoomsLaunchSettings()) {
    if (!_conditions.CheckConditions(entry.ConditionDatas())) continue;
    _controller.TryStartNewEvent(entry.RoomId(), false, false);
    return true;
  }
  return false;
}

void EventRoomLauncher::Launch() {
  if (!CheckAvailability()) return Done(false);
  if (_completeController.CheckCompleteEvent()) return Done(true);
  _uiController.SetState(ui::EPanelType::EventRoomPanel, _storage.IsStarted());
  // The start cutscene and the tutorial belong to a running event only: without one they
  // would end the whole launch queue at every visit.
  if (_storage.IsStarted() && !_storage.IsShowedStartMetaCutScene()) {
    _cutsceneEnd = _cutscenes.OnCutsceneEnd.Subscribe([this] { OnEventRoomCutSceneFinished(); });
    _cutscenes.TryPlayBeginMetaCutscene(_storage.EventRoomId());
    return;
  }
  if (_storage.IsStarted() && _tutorial.IsTutorialAvailable(EEventRoomTutorialType::TapIcon)) {
    _routine = _fiberManager.StartFiber(WaitCutsceneStartTutorial());
    return;
  }
  _controller.TryStartEventTimer();
  if (_controller.CheckShowStartWindow()) {
    _controller.ShowStartEventWindow();  // the step ends when the window closes
    return;
  }
  Done(false);
}

void EventRoomLauncher::OnEventRoomCutSceneFinished() {
  _cutsceneEnd.Reset();
  _storage.SetIsShowedStartMetaCutScene(true);
  _routine = _fiberManager.StartFiber(WaitCutsceneStartTutorial());
}

engine::Routine EventRoomLauncher::WaitCutsceneStartTutorial() {
  if (_uiController.Current() != ui::EWindowType::MainWindow) {
    _uiController.BackFull();
    co_await engine::NextFrame{};
  }
  while (_uiController.Current() != ui::EWindowType::MainWindow) co_await engine::NextFrame{};
  _uiController.SetState(ui::EPanelType::EventRoomPanel, _storage.IsStarted());
  _tutorial.TryRunTutorial(EEventRoomTutorialType::TapIcon);
  Done(true);  // the tutorial runs alone
}

void EventRoomLauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (_isDone)
    _uiController.SetState(ui::EPanelType::EventRoomPanel,
                           newWindow == ui::EWindowType::MainWindow && _storage.IsStarted());
  if (oldWindow == ui::EWindowType::EventRoomStart) {
    _uiController.SetState(ui::EPanelType::EventRoomPanel, _storage.IsStarted());
    // Reported once: a start window opened again later in the visit ends no step.
    if (!_isDone) Done(false);
  }
}

void EventRoomLauncher::Done(bool all) {
  _isDone = true;
  if (all)
    OnDoneAll.Raise();
  else
    OnDone.Raise();
}

void EventRoomLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _cutsceneEnd.Reset();
  _fiberManager.StopFiber(_routine);
}

// ---- cheapest task ----

void StoryEventRoomQuestController::GetMinTaskPrice(std::function<void(std::int32_t)> callback) {
  constexpr std::int32_t kNothingPayable = std::numeric_limits<std::int32_t>::max();
  const std::string roomId = _storage.EventRoomId();
  // An unlisted room's settings never answer, and the end would wait for this price for
  // ever: nothing is payable, so the finish follows.
  if (!IsListedRoom(_settings, roomId)) {
    callback(kNothingPayable);
    return;
  }
  _settings.GetRoomSettings(roomId, [this, alive = std::weak_ptr<bool>(_alive), callback = std::move(callback)](
                                        const std::shared_ptr<IEventRoomSettings>& settings) {
    if (alive.expired()) return;
    if (!settings) {
      callback(kNothingPayable);
      return;
    }
    std::int32_t price = -1;
    for (const auto& open : _questStorage.GetOpenQuests())
      for (const auto& node : settings->QuestGraph().Nodes()) {
        // A node without tasks has no price to offer.
        if (node.Id != open.Id || !node.Task || node.Task->empty()) continue;
        const std::int32_t first = node.Task->front().Price;
        price = price == -1 ? first : std::min(price, first);
      }
    callback(price);
  });
}

// ---- end sequence ----

StoryEventRoomCompleteController::StoryEventRoomCompleteController(
    IEventRoomStorage& storage, IEventRoomQuestStorage& questStorage, IEventRoomItemsStorage& itemsStorage,
    IEventRoomSettingsProvider& settings, economy::ICurrencyStorage& currencyStorage,
    IEventRoomCutSceneController& cutscenes, IEventRoomStartCutScenes& startCutScenes,
    IMetaStoryEventRoomController& controller, app::IContextSwitcherController& contextSwitcher,
    IStoryEventRoomQuestController& questController, IEventRoomTimerController& timer,
    IEventRoomTokenConverter& tokenConverter, storage::IStorageTransactions& transactions)
    : _storage(storage),
      _questStorage(questStorage),
      _itemsStorage(itemsStorage),
      _settings(settings),
      _currencyStorage(currencyStorage),
      _cutscenes(cutscenes),
      _startCutScenes(startCutScenes),
      _controller(controller),
      _contextSwitcher(contextSwitcher),
      _questController(questController),
      _timer(timer),
      _tokenConverter(tokenConverter),
      _transactions(transactions) {
  _timeLeft = _timer.OnTimeLeft.Subscribe([this](engine::TimeSpan timeLeft) {
    if (timeLeft.TotalSeconds() > 0) return;
    OnCompleteEvent.Raise(EEventRoomCompleteState::TimeOut);
    _timeLeft.Reset();
    _timer.Stop();
  });
}

bool StoryEventRoomCompleteController::CheckCompleteEvent() {
  if (_controller.GetRemainingTime() > 0 || !_storage.IsStarted()) return false;
  const auto* room = _storage.FindRoom(_storage.EventRoomId());
  if (room && room->RoomState == ERoomState::FullCompleted) {
    _storage.SetIsShowedPreFinishCutScene(true);
    OnFinishCutsceneEnd();
  } else if (_storage.IsShowedPreFinishCutScene() || _questStorage.GetOpenQuests().empty()) {
    PlayFinish();
  } else {
    _questController.GetMinTaskPrice([this, alive = std::weak_ptr<bool>(_alive)](std::int32_t price) {
      if (alive.expired()) return;
      if (_currencyStorage.GetCurrency(economy::ECurrencyType::EventRoomToken) < price)
        PlayFinish();
      else
        PlayPreFinish();
    });
  }
  return true;
}

void StoryEventRoomCompleteController::PlayFinish() {
  _cutsceneEnd = _cutscenes.OnCutsceneEnd.Subscribe([this] { OnFinishCutsceneEnd(); });
  const auto graph = _startCutScenes.GetFinishCutsceneEventRoom(_storage.EventRoomId());
  _cutscenes.TryPlayCutScene(graph ? graph->Data : nullptr);
}

void StoryEventRoomCompleteController::PlayPreFinish() {
  _cutsceneEnd = _cutscenes.OnCutsceneEnd.Subscribe([this] { OnPreFinishCutsceneEnd(); });
  const auto graph = _startCutScenes.GetPreFinishCutsceneEventRoom(_storage.EventRoomId());
  _cutscenes.TryPlayCutScene(graph ? graph->Data : nullptr);
}

void StoryEventRoomCompleteController::OnPreFinishCutsceneEnd() {
  _cutsceneEnd.Reset();
  {
    const storage::ChangeScope change = _transactions.Begin();
    _storage.SetCurrentEventRoomId(_storage.EventRoomId());
    _storage.SetIsShowedPreFinishCutScene(true);
  }
  _contextSwitcher.Activate(app::ESceneType::MetaRoom);
}

void StoryEventRoomCompleteController::OnFinishCutsceneEnd() {
  _cutsceneEnd.Reset();
  // The exchange does not wait for the room's settings. Its spend and its recorded reward
  // commit together, and a kill before the outcome is saved leaves the event to end
  // again at the next start, with no tokens left to exchange twice.
  _tokenConverter.TryConvertTokens();
  SaveOutcome();
}

void StoryEventRoomCompleteController::DebugCompleteEvent() {
  _storage.SetStartCount(0);
  SaveOutcome();
}

void StoryEventRoomCompleteController::SaveOutcome() {
  const std::string roomId = _storage.EventRoomId();
  // The settings of an unlisted room never answer: the event would stay over for ever and
  // hold the launch queue at every visit. It ends with the room's state as it is.
  if (!IsListedRoom(_settings, roomId)) {
    EndEvent(nullptr);
    return;
  }
  _settings.GetRoomSettings(
      roomId, [this, alive = std::weak_ptr<bool>(_alive)](const std::shared_ptr<IEventRoomSettings>& settings) {
        if (alive.expired()) return;
        EndEvent(settings.get());
      });
}

void StoryEventRoomCompleteController::EndEvent(const IEventRoomSettings* roomSettings) {
  if (roomSettings) {
    OnCompleteEventRoom(*roomSettings);
    return;
  }
  const storage::ChangeScope change = _transactions.Begin();
  _controller.FinishEvent();
}

void StoryEventRoomCompleteController::OnCompleteEventRoom(const IEventRoomSettings& roomSettings) {
  // The room's final state and the cleared event are one change.
  const storage::ChangeScope change = _transactions.Begin();
  const std::string roomId = _storage.EventRoomId();
  ERoomState state = ERoomState::Disable;
  if (_storage.Progress() >= roomSettings.GetCompletedQuestsForSaveRoom()) {
    const auto* room = _storage.FindRoom(roomId);
    if (!room || room->RoomState == ERoomState::FullCompleted) {
      _controller.FinishEvent();
      return;
    }
    state = ERoomState::Ended;
  }
  _itemsStorage.ChangeStateRoom(roomId, state);
  _controller.FinishEvent();
}

void StoryEventRoomCompleteController::Dispose() {
  _alive.reset();
  OnCompleteEvent.Clear();
  _timeLeft.Reset();
  _cutsceneEnd.Reset();
}

}  // namespace events
