#pragma once
// The start and the clock rules of the room event: when the start window is due, when
// a new event may start, writing a new event into the save and clearing it at its end.
// Bound in the home scene and in the room scene.

#include <string>

#include "engine/core/date_time.h"
#include "events/room/model/event_room_controllers.h"

namespace app {
class IDateTimeProvider;
}
namespace economy {
class ICurrencyStorage;
}
namespace meta {
class IBuildingDataProvider;
}
namespace storage {
class IStorageTransactions;
}
namespace ui {
class IUiController;
}

namespace events {

class IEventRoomConfigProvider;
class IEventRoomSettingsProvider;
class IEventRoomTimerController;

// The finish of a new event: the configured window's end when events end at their date
// (and no fixed length is forced), otherwise EventTimeH hours from now.
engine::DateTime EventRoomFinishTime(const IEventRoomConfigProvider& config, engine::DateTime now, bool forceTimeSpan);

class MetaEventRoomController : public IMetaStoryEventRoomController {
 public:
  MetaEventRoomController(IEventRoomStorage& storage, app::IDateTimeProvider& dateTimeProvider,
                          IEventRoomConfigProvider& config, IEventRoomStartController& startController,
                          IEventRoomTimerController& timer, ui::IUiController& uiController,
                          storage::IStorageTransactions& transactions);

  float GetRemainingTime() override;
  bool CheckShowStartWindow() override;
  void ShowStartEventWindow() override;
  bool IsEventHaveTime() override;
  bool TryStartNewEvent(const std::string& roomId, bool forceTimeSpan, bool customFirstStart) override;
  // All of it in one save transaction.
  void FinishEvent() override;
  void TryStartEventTimer() override;

 private:
  IEventRoomStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventRoomConfigProvider& _config;
  IEventRoomStartController& _startController;
  IEventRoomTimerController& _timer;
  ui::IUiController& _uiController;
  storage::IStorageTransactions& _transactions;
};

class EventRoomStartController : public IEventRoomStartController, public engine::IDisposable {
 public:
  EventRoomStartController(IEventRoomStorage& storage, IEventRoomItemsStorage& itemsStorage,
                           IEventRoomSettingsProvider& settingsProvider, IEventRoomConfigProvider& config,
                           economy::ICurrencyStorage& currencyStorage, meta::IBuildingDataProvider& buildingData,
                           app::IDateTimeProvider& dateTimeProvider, storage::IStorageTransactions& transactions);

  void StartNewEvent(const std::string& roomId, bool forceTimeSpan, bool customFirstStart) override;
  void Dispose() override { OnStartEventRoom.Clear(); }

 private:
  void WriteDefaultItems(const std::string& roomId);

  IEventRoomStorage& _storage;
  IEventRoomItemsStorage& _itemsStorage;
  IEventRoomSettingsProvider& _settingsProvider;
  IEventRoomConfigProvider& _config;
  economy::ICurrencyStorage& _currencyStorage;
  meta::IBuildingDataProvider& _buildingData;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IStorageTransactions& _transactions;
};

}  // namespace events
