#include "events/room/home/event_room_exchange.h"

#include <memory>

#include "economy/currencies/currency.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/rewards.h"
#include "events/room/model/event_room_config.h"
#include "ui/windows/ui_controller.h"

namespace events {

void EventRoomTokenConverter::TryConvertTokens() {
  const std::int32_t balance = _currencyStorage.GetCurrency(economy::ECurrencyType::EventRoomToken);
  if (balance < 1) {
    _uiController.BackFull();
    return;
  }
  // Below every tier the tokens stay with the player.
  const ExchangeBonusData* tier = _config.GetExchangeItems(balance);
  if (!tier) return;
  auto reward = std::make_shared<const economy::RewardInfo>(
      "RoomEventEnd", economy::EVisualDataTypeId::EventRoomConvertTokens, tier->Items(), tier->ChestDataId());
  OnStartRewarding.Raise(reward);
  _window.SetData(reward);
  _uiController.OpenSingle(ui::EWindowType::EventRoomTokenConverter);
}

EventRoomRewardMemoryController::EventRoomRewardMemoryController(economy::IRewardMemoryStorage& memory,
                                                                 IEventRoomConvertTokensWindow& window) {
  _subscriptions += window.OnStartRewarding.Subscribe([&memory](const economy::RewardInfoPtr& reward) {
    if (!memory.ContainsReward(reward)) memory.AddReward(reward);
  });
  _subscriptions += window.OnObtainReward.Subscribe([&memory](const economy::RewardInfoPtr& reward) {
    if (memory.ContainsReward(reward)) memory.ForgetReward(reward);
  });
}

}  // namespace events
