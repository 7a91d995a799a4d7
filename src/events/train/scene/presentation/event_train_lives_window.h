#pragma once
// The train's lives in its home scene: the HUD panel with the count, the lives window
// (hearts, the refill countdown, buy and play buttons), buying all lives for coins, what
// runs once they are bought, and the run's restart from its first table when the lives
// have run out and their refill is still ahead.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
class ITimeFormatter;
}
namespace contracts {
class IShopAnalyticsHelper;
}
namespace economy {
class ICurrencyStorage;
class IHealthController;
}  // namespace economy
namespace engine {
class GameObject;
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace storage {
class IStorageTransactions;
}

namespace events {

class IEventTrainDataProvider;
class IEventTrainHealthRestoreController;
class IEventTrainStorage;
class IEventTrainTimerController;

class IAfterPurchaseBehaviour {
 public:
  virtual ~IAfterPurchaseBehaviour() = default;
  virtual void Execute() = 0;
};

class IEventTrainAfterPurchaseController {
 public:
  virtual ~IEventTrainAfterPurchaseController() = default;
  // nullptr clears it.
  virtual void SetBehaviour(IAfterPurchaseBehaviour* afterPurchaseBehaviour) = 0;
  virtual void Execute() = 0;
};

// The behaviour stays after it ran, until the next SetBehaviour.
class EventTrainAfterPurchaseController : public IEventTrainAfterPurchaseController {
 public:
  void SetBehaviour(IAfterPurchaseBehaviour* afterPurchaseBehaviour) override {
    _currentBehaviour = afterPurchaseBehaviour;
  }
  void Execute() override {
    if (_currentBehaviour) _currentBehaviour->Execute();
  }

 private:
  IAfterPurchaseBehaviour* _currentBehaviour = nullptr;
};

// A refill countdown that starts sets the run back to its first table; the boxes already
// paid stay paid.
class EventTrainResetController : public engine::IDisposable {
 public:
  EventTrainResetController(IEventTrainHealthRestoreController& restore, IEventTrainStorage& storage,
                            storage::IStorageTransactions* transactions);
  void Dispose() override { _timerStarted.Reset(); }

 private:
  engine::Subscription _timerStarted;
};

class IEventTrainHealthPurchaseController {
 public:
  virtual ~IEventTrainHealthPurchaseController() = default;
  virtual void Purchase() = 0;
};

// All lives for the run's price in coins, in one change with the coins; too few coins
// opens the shop.
class EventTrainHealthPurchaseController : public IEventTrainHealthPurchaseController {
 public:
  EventTrainHealthPurchaseController(economy::ICurrencyStorage& currency, ui::IUiController& ui,
                                     IEventTrainStorage& storage, contracts::IShopAnalyticsHelper& shopAnalytics,
                                     IEventTrainDataProvider& data, IEventTrainAfterPurchaseController& afterPurchase,
                                     storage::IStorageTransactions* transactions)
      : _currency(currency),
        _ui(ui),
        _storage(storage),
        _shopAnalytics(shopAnalytics),
        _data(data),
        _afterPurchase(afterPurchase),
        _transactions(transactions) {}
  void Purchase() override;

 private:
  economy::ICurrencyStorage& _currency;
  ui::IUiController& _ui;
  IEventTrainStorage& _storage;
  contracts::IShopAnalyticsHelper& _shopAnalytics;
  IEventTrainDataProvider& _data;
  IEventTrainAfterPurchaseController& _afterPurchase;
  storage::IStorageTransactions* _transactions;
};

// Child "CountText"; the Button on the root.
class EventTrainHeartsPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetCount(const std::string& text);
  std::string CountText() const;

 private:
  engine::UiText* _countText = nullptr;
  engine::Subscription _buttonClick;
};

// Panel Health (5) of the train scene, while the run goes on.
class EventTrainHeartsPanel : public ui::AbstractPanel, public engine::IDisposable {
 public:
  EventTrainHeartsPanel(EventTrainHeartsPanelView& view, ui::IUiController& ui, IEventTrainTimerController& timer,
                        economy::IHealthController& health, IEventTrainStorage& storage,
                        IEventTrainAfterPurchaseController& afterPurchase,
                        ui::IPanelAttachSettingsProvider& attachSettings);
  ui::EPanelType Type() const override { return ui::EPanelType::Health; }
  bool CanShow() const override;
  void Dispose() override;

 private:
  EventTrainHeartsPanelView& _view;
  economy::IHealthController& _health;
  IEventTrainStorage& _storage;
  engine::Subscription _click;
  engine::Subscription _timeLeft;
};

// Children "Life1" .. "LifeN" (each with "Live", "NoLive", "Cross"), "TimerPanel" with
// "TimerText", "ButtonBuy" with "PriceText", "ButtonPlay", "ButtonClose", and the groups
// "EmptyHealthTexts" and "FullHealthTexts".
// One heart of the lives window: "Live" when full, "NoLive" and "Cross" when not.
class EventTrainLifeView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);
  void SetVisible(bool isVisible) { Owner().SetActive(isVisible); }
  void SetState(bool isActive);
  bool IsVisible() const { return Owner().ActiveSelf(); }
  bool IsFull() const { return _live->ActiveSelf(); }

 private:
  engine::GameObject* _live = nullptr;
  engine::GameObject* _noLive = nullptr;
  engine::GameObject* _cross = nullptr;
};

class EventTrainLivesWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnBuy;
  engine::Event<> OnPlay;
  engine::Event<> OnClose;

  void BindView(std::string_view templateName);
  const std::vector<EventTrainLifeView*>& Hearts() const { return _hearts; }
  bool HeartVisible(std::size_t index) const { return index < _hearts.size() && _hearts[index]->IsVisible(); }
  bool HeartFull(std::size_t index) const { return index < _hearts.size() && _hearts[index]->IsFull(); }
  void SetTimer(const std::string& text);
  std::string TimerText() const;
  void SetTimerVisible(bool visible);
  void SetButtonBuyVisible(bool visible);
  void SetButtonPlayVisible(bool visible);
  bool ButtonBuyVisible() const;
  bool ButtonPlayVisible() const;
  void SetTextsState(bool isZeroHealth);
  void SetHealthPrice(const std::string& text);

 private:
  std::vector<EventTrainLifeView*> _hearts;
  engine::UiText* _timerText = nullptr;
  engine::GameObject* _timerPanel = nullptr;
  engine::GameObject* _buttonBuy = nullptr;
  engine::GameObject* _buttonPlay = nullptr;
  engine::GameObject* _emptyHealthTexts = nullptr;
  engine::GameObject* _fullHealthTexts = nullptr;
  engine::UiText* _healthPriceText = nullptr;
};

// Window Health (19) of the train scene. Filled once as it opens; only the countdown
// follows while it is open. Play and close both just close it.
class EventTrainLivesWindow : public ui::LazyViewWindow<EventTrainLivesWindowView>, public engine::IDisposable {
 public:
  EventTrainLivesWindow(ui::LazyView<EventTrainLivesWindowView>& view, app::ITimeFormatter& timeFormatter,
                        economy::IHealthController& health, IEventTrainStorage& storage,
                        IEventTrainHealthRestoreController& restore, IEventTrainHealthPurchaseController& purchase)
      : LazyViewWindow(view),
        _timeFormatter(timeFormatter),
        _health(health),
        _storage(storage),
        _restore(restore),
        _purchase(purchase) {}
  ui::EWindowType Type() const override { return ui::EWindowType::Health; }
  void Dispose() override { _timeLeft.Reset(); }

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;
  void Listen(EventTrainLivesWindowView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }

 private:
  app::ITimeFormatter& _timeFormatter;
  economy::IHealthController& _health;
  IEventTrainStorage& _storage;
  IEventTrainHealthRestoreController& _restore;
  IEventTrainHealthPurchaseController& _purchase;
  engine::Subscription _timeLeft;
};

// "EventTrainHeartsPanelView", "EventTrainLivesWindowView".
void RegisterEventTrainLivesComponents(engine::TemplateLibrary& templates);

}  // namespace events
