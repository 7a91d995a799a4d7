#pragma once
// The exchange of leftover tokens at the end of an event: the configuration's tier for
// the balance, handed to the exchange window.

#include "economy/reward_ui/reward_window.h"
#include "events/room/model/event_room_controllers.h"

namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace economy {
class ICurrencyStorage;
class IRewardMemoryStorage;
}  // namespace economy
namespace storage {
class IStorageTransactions;
}
namespace ui {
class IScreenTouchBlocker;
class IUiController;
}  // namespace ui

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

class IEventRoomValuePanel;

// The exchange window's view, made from a template of its own, and the screens built on it.
// The exchange window's own kind of the reward window's view.
class EventRoomConvertTokensWindowView final : public economy::RewardWindowView {};

struct EventRoomConvertTokensViews {
  EventRoomConvertTokensViews(ui::LazyView<economy::RewardWindowView>::Factory factory,
                              contracts::ILocalization& localization, economy::IRewardCurrencyIconProvider& icons,
                              economy::IRewardBoxIconProvider& boxIcons,
                              economy::ICurrencyBehaviourModelProvider& behaviours,
                              economy::GiftBoxView::GiftBoxViewFactory& giftBoxes)
      : view(std::move(factory)), builder(view, localization, icons, boxIcons, behaviours, giftBoxes) {}
  ui::LazyView<economy::RewardWindowView> view;
  economy::RewardWindowViewBuilder builder;
};

// The reward window's presentation (box, items, grant after the last tap). The tokens are
// taken when the event ends (or, at the latest, as the items show): the spend and the
// recording of the reward are one change, and so are the grant and forgetting it, so a
// kill at any moment neither loses the reward nor pays it twice.
class EventRoomConvertTokensWindow : public economy::RewardWindow, public IEventRoomConvertTokensWindow {
 public:
  EventRoomConvertTokensWindow(EventRoomConvertTokensViews& views, app::IFiberManager& fiberManager,
                               economy::IRewardVisualDataProvider& visualData,
                               economy::ICurrencyObtainHandler& obtainHandler, ui::IScreenTouchBlocker& touchBlocker,
                               contracts::ICommonAudioController& audio, economy::IPetBuyController* pets,
                               economy::IDecorBuyController* decor, storage::IStorageTransactions& transactions,
                               ui::IUiController& uiController, economy::ICurrencyStorage& currencies,
                               IEventRoomValuePanel& valuePanel);
  ui::EWindowType Type() const override { return ui::EWindowType::EventRoomTokenConverter; }
  void SetData(economy::RewardInfoPtr reward) override { economy::RewardWindow::SetData(std::move(reward)); }
  void TakeTokens(const economy::RewardInfoPtr& reward) override;
  void Dispose() override;

 protected:
  void OnItemsScreen(const economy::RewardInfoPtr& reward) override;

 private:
  storage::IStorageTransactions& _transactions;
  economy::ICurrencyStorage& _currencies;
  IEventRoomValuePanel& _valuePanel;
  engine::Subscription _obtained;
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
