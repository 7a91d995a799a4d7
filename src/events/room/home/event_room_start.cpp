/*
 * Decides from the saved finish time and the config whether an event may run, and writes a new
 * event into the save. TryStartNewEvent checks the clock, then hands over to StartNewEvent, which
 * saves the room, its tokens and the finish time in one transaction and raises OnStartEventRoom.
 * The two classes share the event storage: the finish time written at the start is what the later
 * time checks and the timer read.
 */
#include "events/room/home/event_room_start.h"

#include <algorithm>

#include "app/game_time.h"
#include "economy/currencies/currency.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_config.h"
#include "events/room/scene/room_settings.h"
#include "meta/buildings/building_data_provider.h"
#include "storage/change_scope.h"
#include "ui/windows/ui_controller.h"

namespace events {

engine::DateTime EventRoomFinishTime(const IEventRoomConfigProvider& config, engine::DateTime now, bool forceTimeSpan) {
  // TriggerDate 1 takes the date; any other value, or a forced span, counts hours: with EventTimeH
  // 48, a start on Monday at 10:00 ends on Wednesday at 10:00.
  if (config.TriggerDate() == 1 && !forceTimeSpan) return config.GetFinishDate();
  return now.AddHours(config.EventTimeH());
}

// ---- rules ----

MetaEventRoomController::MetaEventRoomController(IEventRoomStorage& storage, app::IDateTimeProvider& dateTimeProvider,
                                                 IEventRoomConfigProvider& config,
                                                 IEventRoomStartController& startController,
                                                 IEventRoomTimerController& timer, ui::IUiController& uiController,
                                                 storage::IStorageTransactions& transactions)
    : _storage(storage),
      _dateTimeProvider(dateTimeProvider),
      _config(config),
      _startController(startController),
      _timer(timer),
      _uiController(uiController),
      _transactions(transactions) {}

// Clamped at zero, so an event past its finish gives exactly 0.0f, the value CheckShowStartWindow
// compares with.
float MetaEventRoomController::GetRemainingTime() {
  const double seconds = (_storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime()).TotalSeconds();
  return static_cast<float>(std::max(0.0, seconds));
}

bool MetaEventRoomController::CheckShowStartWindow() {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const double hoursLeft = (_storage.EventFinishTime() - now).TotalHours();
  // Strictly less: with a cooldown of 4 hours, a window shown 3 hours ago blocks the next one, one
  // shown exactly 4 hours ago does not.
  const bool shownRecently =
      (now - _storage.LastTimeEventWindowLaunched()).TotalHours() < _config.CooldownShowWindowH();
  // Too little time left rules the window out before the start count is looked at: with
  // MetaWindowExpireH 2, 1.5 hours left returns false even when no event was ever started.
  if (hoursLeft < _config.MetaWindowExpireH()) return false;
  if (_storage.StartCount() == 0 && !shownRecently) return true;
  if (GetRemainingTime() == 0.0f) return false;
  return !shownRecently;
}

void MetaEventRoomController::ShowStartEventWindow() {
  _storage.SetLastTimeEventWindowLaunched(_dateTimeProvider.GetCurrentTime());
  _uiController.OpenSingle(ui::EWindowType::EventRoomStart);
}

bool MetaEventRoomController::IsEventHaveTime() {
  return _storage.EventFinishTime() > _dateTimeProvider.GetCurrentTime();
}

bool MetaEventRoomController::TryStartNewEvent(const std::string& roomId, bool forceTimeSpan, bool customFirstStart) {
  if (IsEventHaveTime()) return false;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // The configured window must still hold the minimum length: with EventMinTimeH 24 and a finish
  // date 20 hours away nothing starts, while exactly 24 hours is enough.
  if (now.AddHours(_config.EventMinTimeH()) > EventRoomFinishTime(_config, now, false)) return false;
  _startController.StartNewEvent(roomId, forceTimeSpan, customFirstStart);
  return true;
}

// The start count, the time the start window was last shown and the finish time stay as they are.
// IsEventHaveTime looks only at the finish time, so after an early finish TryStartNewEvent still
// refuses until that time has passed.
void MetaEventRoomController::FinishEvent() {
  const storage::ChangeScope change = _transactions.Begin();
  _storage.SetIsStarted(false);
  _storage.SetEventRoomId("");
  _storage.SetCurrentEventRoomId("");
  _storage.SetIsShowedStartMetaCutScene(false);
  _storage.SetIsShowedStartEventRoomCutScene(false);
  _storage.SetIsShowedPreFinishCutScene(false);
  _storage.SetProgress(0);
  _storage.SetLastAnimatedProgress(0);
  _storage.ClearCompleteTutorials();
  _storage.ClearQuests();
}

void MetaEventRoomController::TryStartEventTimer() {
  if (_storage.IsStarted()) _timer.Start(_storage.EventFinishTime());
}

// ---- start ----

EventRoomStartController::EventRoomStartController(IEventRoomStorage& storage, IEventRoomItemsStorage& itemsStorage,
                                                   IEventRoomSettingsProvider& settingsProvider,
                                                   IEventRoomConfigProvider& config,
                                                   economy::ICurrencyStorage& currencyStorage,
                                                   meta::IBuildingDataProvider& buildingData,
                                                   app::IDateTimeProvider& dateTimeProvider,
                                                   storage::IStorageTransactions& transactions)
    : _storage(storage),
      _itemsStorage(itemsStorage),
      _settingsProvider(settingsProvider),
      _config(config),
      _currencyStorage(currencyStorage),
      _buildingData(buildingData),
      _dateTimeProvider(dateTimeProvider),
      _transactions(transactions) {}

void EventRoomStartController::StartNewEvent(const std::string& roomId, bool forceTimeSpan, bool customFirstStart) {
  {
    // The room, its tokens and the counters land together or not at all: a kill can
    // neither start the event twice nor lose the start balance.
    const storage::ChangeScope change = _transactions.Begin();
    const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
    _storage.SetEventStartTime(now);
    _storage.ClearCompleteTutorials();
    // The start count and the token balance change only when the room is accepted, so a refused
    // room brings no tokens.
    if (_itemsStorage.TryAddRoom(roomId)) {
      _storage.SetIsStarted(true);
      _storage.SetEventRoomId(roomId);
      _storage.SetCurrentEventRoomId(roomId);
      _storage.SetIsShowedStartMetaCutScene(false);
      _storage.SetIsShowedStartEventRoomCutScene(false);
      _storage.SetStartCount(_storage.StartCount() + 1);
      _storage.SetFullCountMarks(_config.StartBalance());
      _currencyStorage.AddCurrency(economy::ECurrencyType::EventRoomToken, _config.StartBalance());
      _itemsStorage.ChangeStateRoom(roomId, ERoomState::Active);
      WriteDefaultItems(roomId);
    }
    // customFirstStart overrides even TriggerDate 1: the event then gets its full EventTimeH hours
    // whatever the configured finish date.
    _storage.SetEventFinishTime(customFirstStart ? now.AddHours(_config.EventTimeH())
                                                 : EventRoomFinishTime(_config, now, forceTimeSpan));
  }
  // Raised after the scope has closed, so listeners run outside the transaction, when all the
  // writes above are done.
  OnStartEventRoom.Raise();
}

// Each settings list comes as a pointer that may be null, and its step is then skipped. Garbage
// does not depend on the buildings.
void EventRoomStartController::WriteDefaultItems(const std::string& roomId) {
  const auto* buildings = _settingsProvider.GetRoomBuildings(roomId);
  if (buildings)
    for (const auto& building : *buildings) _itemsStorage.SetBuildingDefault(roomId, building);
  const auto* variants = _settingsProvider.GetRoomBuildingVariants(roomId);
  // Variants need the building list as well, because the unlocks are looked up by building type: 3
  // buildings with 2 default variants each give 6 unlocks, keyed by type and not by roomId.
  if (buildings && variants) {
    for (const auto& variant : *variants) _itemsStorage.SetBuildingVariantDefault(roomId, variant);
    for (const auto& building : *buildings)
      for (const auto& open : _buildingData.GetDefaultBuildingVariants(building.Type))
        _itemsStorage.UnlockBuildingVariant(building.Type, open.VariantIndex, open.Progress);
  }
  if (const auto* garbage = _settingsProvider.GetRoomGarbage(roomId))
    for (const auto& item : *garbage) _itemsStorage.SetGarbageDefault(roomId, item);
}

}  // namespace events
