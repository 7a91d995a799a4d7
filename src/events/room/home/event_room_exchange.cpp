/*
 * Exchanges the leftover room tokens for a single reward. The converter picks the tier for the
 * balance, has the window take the tokens, then hands it the reward and opens it. The window
 * reports the taking and the grant through its own two events, and the memory controller answers
 * them by recording and then forgetting the reward. TakeTokens can run twice for one exchange, so
 * the spend and the recording both tolerate a repeat.
 */
#include "events/room/home/event_room_exchange.h"

#include <memory>

#include "economy/currencies/currency.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/rewards.h"
#include "events/room/home/presentation/event_room_panels.h"
#include "events/room/model/event_room_config.h"
#include "storage/change_scope.h"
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
  // One immutable reward is shared by the listeners, the token spend and the window, so what is
  // recorded is what the player is shown.
  auto reward = std::make_shared<const economy::RewardInfo>(
      "RoomEventEnd", economy::EVisualDataTypeId::EventRoomConvertTokens, tier->Items(), tier->ChestDataId());
  OnStartRewarding.Raise(reward);
  // Comes before the window opens: by the time the player sees the reward, the tokens are gone and
  // it is recorded.
  _window.TakeTokens(reward);
  _window.SetData(reward);
  _uiController.OpenSingle(ui::EWindowType::EventRoomTokenConverter);
}

EventRoomConvertTokensWindow::EventRoomConvertTokensWindow(
    EventRoomConvertTokensViews& views, app::IFiberManager& fiberManager,
    economy::IRewardVisualDataProvider& visualData, economy::ICurrencyObtainHandler& obtainHandler,
    ui::IScreenTouchBlocker& touchBlocker, contracts::ICommonAudioController& audio, economy::IPetBuyController* pets,
    economy::IDecorBuyController* decor, storage::IStorageTransactions& transactions, ui::IUiController& uiController,
    economy::ICurrencyStorage& currencies, IEventRoomValuePanel& valuePanel)
    : economy::RewardWindow(views.view, views.builder, fiberManager, visualData, obtainHandler, touchBlocker, audio,
                            pets, decor, transactions, uiController),
      _transactions(transactions),
      _currencies(currencies),
      _valuePanel(valuePanel) {
  // Each tier pays out of its own chest.
  ShowRewardChest(true);
  // Raised inside the grant's change, so forgetting the reward commits with the items.
  _obtained = economy::IRewardWindow::OnObtainReward.Subscribe(
      [this](economy::RewardInfoPtr reward) { IEventRoomConvertTokensWindow::OnObtainReward.Raise(reward); });
}

// After the converter has run, the balance is already 0 and this second call spends nothing.
void EventRoomConvertTokensWindow::OnItemsScreen(const economy::RewardInfoPtr& reward) {
  _valuePanel.Hide();
  TakeTokens(reward);
}

void EventRoomConvertTokensWindow::TakeTokens(const economy::RewardInfoPtr& reward) {
  // Stays open to the end of the method, so the handlers raised below write inside the same change
  // as the spend.
  const storage::ChangeScope spend = _transactions.Begin();
  // Recorded as the tokens go: the reward memory and the balance can never disagree
  // after a kill.
  if (reward) IEventRoomConvertTokensWindow::OnStartRewarding.Raise(reward);
  const std::int32_t balance = _currencies.GetCurrency(economy::ECurrencyType::EventRoomToken);
  // The whole balance goes, whatever the tier: 37 tokens are spent as 37, with no remainder kept.
  // The check skips a spend of 0 on the second call.
  if (balance > 0) _currencies.SpendCurrency(economy::ECurrencyType::EventRoomToken, balance, nullptr);
}

void EventRoomConvertTokensWindow::Dispose() {
  _obtained.Reset();
  IEventRoomConvertTokensWindow::OnStartRewarding.Clear();
  IEventRoomConvertTokensWindow::OnObtainReward.Clear();
  economy::RewardWindow::Dispose();
}

EventRoomRewardMemoryController::EventRoomRewardMemoryController(economy::IRewardMemoryStorage& memory,
                                                                 IEventRoomConvertTokensWindow& window) {
  _subscriptions += window.OnStartRewarding.Subscribe([&memory](const economy::RewardInfoPtr& reward) {
    // The window raises this event on each TakeTokens call, so the check keeps one reward from
    // being recorded twice.
    if (!memory.ContainsReward(reward)) memory.AddReward(reward);
  });
  _subscriptions += window.OnObtainReward.Subscribe([&memory](const economy::RewardInfoPtr& reward) {
    if (memory.ContainsReward(reward)) memory.ForgetReward(reward);
  });
}

}  // namespace events
