#pragma once
// The exchange of leftover tokens at the end of an event: the configuration's tier for
// the balance, handed to the exchange window.

#include "events/room/model/event_room_controllers.h"

namespace economy {
class ICurrencyStorage;
class IRewardMemoryStorage;
}  // namespace economy
namespace ui {
class IUiController;
}

namespace events {

class IEventRoomConfigProvider;

class EventRoomTokenConverter : public IEventRoomTokenConverter, public engine::IDisposable {
 public:
  EventRoomTokenConverter(IEventRoomConfigProvider& config, economy::ICurrencyStorage& currencyStorage,
                          ui::IUiController& uiController, IEventRoomConvertTokensWindow& window)
      : _config(config), _currencyStorage(currencyStorage), _uiController(uiController), _window(window) {}

  void TryConvertTokens() override;
  void Dispose() override { OnStartRewarding.Clear(); }

 private:
  IEventRoomConfigProvider& _config;
  economy::ICurrencyStorage& _currencyStorage;
  ui::IUiController& _uiController;
  IEventRoomConvertTokensWindow& _window;
};

// Keeps the exchange reward in the reward memory from the moment the window takes it
// until every item is granted, so a reward cut short by the end of the game is offered
// again.
class EventRoomRewardMemoryController : public engine::IDisposable {
 public:
  EventRoomRewardMemoryController(economy::IRewardMemoryStorage& memory, IEventRoomConvertTokensWindow& window);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
