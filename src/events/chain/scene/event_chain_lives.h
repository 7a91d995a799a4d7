#pragma once
// The chain's lives: the balance of ChainEventToken, filled to the configured maximum on
// the first visit of each run. Entering the chain's home with no life while the run goes
// on sets the run back to its first level and starts the refill countdown of the run's
// delay; the countdown's end or the run's price in coins fills all lives at once. The
// level scene takes and gives back lives through the shared event lives.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/event_launcher.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/common/event_lives.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IDateTimeProvider;
class IFiberManager;
class ITimeFormatter;
}  // namespace app
namespace contracts {
class IShopAnalyticsHelper;
}
namespace economy {
class ICurrencyStorage;
}  // namespace economy
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace meta {
class IPlayLevelWindow;
class IPlayLevelWindowContextFactory;
}  // namespace meta
namespace storage {
class IQuitCoreContextStorage;
class IStorageTransactions;
}  // namespace storage

namespace events {

class IEventChainConfigProvider;
class IEventChainEventSceneController;
class IEventChainStorage;

void RegisterEventChainLivesComponents(engine::TemplateLibrary& library);

// The chain's lives as the shared event lives see them: the token balance.
class EventChainLivesRecord : public IEventLivesRecord {
 public:
  EventChainLivesRecord(economy::ICurrencyStorage& currencies, IEventChainConfigProvider& config)
      : _currencies(currencies), _config(config) {}
  std::int32_t Lives() const override;
  void SetLives(std::int32_t value) override;
  // The chain counts its refill from the visit that found no life, not from the loss.
  void SetLastLoseLiveTime(engine::DateTime) override {}
  // A token spent, none when the balance has none: a win then gives nothing back.
  bool TakeOne() override;
  std::int32_t MaxLives() const override;

 private:
  economy::ICurrencyStorage& _currencies;
  IEventChainConfigProvider& _config;
};

class IEventChainHealthController {
 public:
  virtual ~IEventChainHealthController() = default;
  // Seconds to the refill; 0 while no countdown runs.
  virtual double HealthTimer() const = 0;
  virtual std::int32_t HealthAmount() const = 0;
  // All lives back, the countdown over.
  virtual void RestoreHealth() = 0;
};

class EventChainHealthController : public IEventChainHealthController,
                                   public app::IUpdatable,
                                   public app::ICommonInitializable {
 public:
  EventChainHealthController(IEventChainEventSceneController& clock, economy::ICurrencyStorage& currencies,
                             IEventChainStorage& storage, IEventChainConfigProvider& config,
                             app::IDateTimeProvider& timeProvider, storage::IStorageTransactions& transactions)
      : _clock(clock),
        _currencies(currencies),
        _storage(storage),
        _config(config),
        _timeProvider(timeProvider),
        _transactions(transactions) {}

  double HealthTimer() const override;
  std::int32_t HealthAmount() const override;
  void RestoreHealth() override;
  // The visit's rules: the run's first visit fills; no life sets the run back and
  // counts towards the refill.
  void Initialize() override;
  void CustomUpdate(float) override { TryRefill(); }

 private:
  bool IsCountdownRunning() const;
  void TryRefill();

  IEventChainEventSceneController& _clock;
  economy::ICurrencyStorage& _currencies;
  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  app::IDateTimeProvider& _timeProvider;
  storage::IStorageTransactions& _transactions;
};

// Children "PlusIcon", "Text" (UiText) and "CrossIcon"; the panel's Button on the root.
class EventChainHealthPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetPlusIconVisible(bool isVisible);
  void SetCrossIconVisible(bool isVisible);
  void SetText(const std::string& text);

  bool IsPlusIconShown() const;
  bool IsCrossIconShown() const;
  const std::string& Text() const;

 private:
  engine::GameObject* _plusIcon = nullptr;
  engine::UiText* _text = nullptr;
  engine::GameObject* _crossIcon = nullptr;
  engine::Subscription _buttonClick;
};

// The lives panel: the count, or the crossed heart and the refill countdown with no life;
// the plus sign leads to the lives window, so it hides while that window comes up. A tap
// opens the lives window.
class EventChainHealthPanel : public ui::AbstractPanel,
                              public ui::IBeforeWindowSwitchListener,
                              public ui::IClickablePanel,
                              public app::IUpdatable,
                              public engine::IDisposable {
 public:
  EventChainHealthPanel(EventChainHealthPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                        ui::IUiController& ui, IEventChainEventSceneController& clock,
                        IEventChainHealthController& health, app::ITimeFormatter& timeFormatter,
                        IEventChainConfigProvider& config, IEventChainStorage& storage);
  ui::EPanelType Type() const override { return ui::EPanelType::Health; }
  bool CanShow() const override;
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _shown.Clear(); }

 private:
  EventChainHealthPanelView& _view;
  ui::IUiController& _ui;
  IEventChainEventSceneController& _clock;
  IEventChainHealthController& _health;
  app::ITimeFormatter& _timeFormatter;
  IEventChainConfigProvider& _config;
  IEventChainStorage& _storage;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::SubscriptionBag _shown;
};

// One heart of the lives window.
class IHealthWindowHeartView {
 public:
  virtual ~IHealthWindowHeartView() = default;
  // Full, or empty.
  virtual void SetActive(bool isActive) = 0;
  virtual void SetVisible(bool isVisible) = 0;
};

// Children "Full" and "Empty", one shown.
class EventChainLifeView : public engine::Behaviour, public IHealthWindowHeartView {
 public:
  void BindView(std::string_view templateName);
  void SetActive(bool isActive) override;
  void SetVisible(bool isVisible) override { Owner().SetActive(isVisible); }
  bool IsFull() const { return _full->ActiveSelf(); }

 private:
  engine::GameObject* _full = nullptr;
  engine::GameObject* _empty = nullptr;
};

// Children "Hearts" (one child a heart, each an EventChainLifeView), "TimerPanel" with
// "TimerText", "ButtonBuy" with "PriceText", "ButtonPlay", "ButtonClose", "EmptyText"
// and "FullText".
class EventChainHealthWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnBuy;
  engine::Event<> OnPlay;
  engine::Event<> OnClose;

  void BindView(std::string_view templateName);
  const std::vector<IHealthWindowHeartView*>& Hearts() const { return _heartViews; }
  void SetTimer(const std::string& text);
  void SetTimerVisible(bool visible) { _timerPanel->SetActive(visible); }
  void SetButtonBuyVisible(bool visible) { _buttonBuy->SetActive(visible); }
  void SetButtonPlayVisible(bool visible) { _buttonPlay->SetActive(visible); }
  // The no-life texts, or the full-lives ones.
  void SetTextsState(bool isZeroHealth);
  void SetHealthPrice(const std::string& text);

  std::int32_t FullHearts() const;
  std::int32_t VisibleHearts() const;
  bool IsBuyVisible() const;
  bool IsPlayVisible() const;
  std::string TimerText() const;

 private:
  std::vector<EventChainLifeView*> _hearts;
  std::vector<IHealthWindowHeartView*> _heartViews;
  engine::GameObject* _timerPanel = nullptr;
  engine::UiText* _timerText = nullptr;
  engine::GameObject* _buttonBuy = nullptr;
  engine::GameObject* _buttonPlay = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::GameObject* _emptyText = nullptr;
  engine::GameObject* _fullText = nullptr;
};

class IHealthWindowViewBuilder {
 public:
  virtual ~IHealthWindowViewBuilder() = default;
  // The window's hearts, buttons and texts for the lives now.
  virtual void Build() = 0;
};

// Hearts beyond the maximum hidden, the first ones full as many as there are lives; the
// countdown, its price and Buy with no life, Play otherwise.
class HealthWindowViewBuilder : public IHealthWindowViewBuilder {
 public:
  HealthWindowViewBuilder(ui::LazyView<EventChainHealthWindowView>& view, IEventChainHealthController& health,
                          IEventChainConfigProvider& config, IEventChainStorage& storage)
      : _view(view), _health(health), _config(config), _storage(storage) {}
  void Build() override;

 private:
  ui::LazyView<EventChainHealthWindowView>& _view;
  IEventChainHealthController& _health;
  IEventChainConfigProvider& _config;
  IEventChainStorage& _storage;
};

// The lives window (Health): the hearts, the refill countdown and its price with no
// life, Play otherwise.
class EventChainHealthWindow : public ui::LazyViewWindow<EventChainHealthWindowView>,
                               public app::IUpdatable,
                               public engine::IDisposable {
 public:
  EventChainHealthWindow(ui::LazyView<EventChainHealthWindowView>& view, IHealthWindowViewBuilder& viewBuilder,
                         economy::ICurrencyStorage& currencies, IEventChainHealthController& health,
                         IEventChainConfigProvider& config, IEventChainStorage& storage,
                         app::ITimeFormatter& timeFormatter, ui::IUiController& ui,
                         meta::IPlayLevelWindowContextFactory& contexts, meta::IPlayLevelWindow& playLevelWindow,
                         contracts::IShopAnalyticsHelper& shopAnalytics, storage::IStorageTransactions& transactions);
  ui::EWindowType Type() const override { return ui::EWindowType::Health; }
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _balance.Reset(); }
  // The run's price in coins fills the lives; too few coins opens the shop above.
  void Buy();
  void Play();

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;
  void Listen(EventChainHealthWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  void Build();

  IHealthWindowViewBuilder& _viewBuilder;
  economy::ICurrencyStorage& _currencies;
  IEventChainHealthController& _health;
  IEventChainConfigProvider& _config;
  IEventChainStorage& _storage;
  app::ITimeFormatter& _timeFormatter;
  ui::IUiController& _ui;
  meta::IPlayLevelWindowContextFactory& _contexts;
  meta::IPlayLevelWindow& _playLevelWindow;
  contracts::IShopAnalyticsHelper& _shopAnalytics;
  storage::IStorageTransactions& _transactions;
  bool _isOpened = false;
  engine::Subscription _balance;
};

// Step NoLifes (7): back from a chain level with no life, the lives window.
class EventChainHealthWindowLauncher : public app::IEventLauncher,
                                       public ui::IAfterWindowSwitchListener,
                                       public engine::IDisposable {
 public:
  EventChainHealthWindowLauncher(storage::IQuitCoreContextStorage& quit, ui::IUiController& ui,
                                 IEventChainHealthController& health, app::IFiberManager& fibers)
      : _quit(quit), _ui(ui), _health(health), _fibers(fibers) {}
  app::ELauncherType LauncherType() const override { return app::ELauncherType::NoLifes; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  storage::IQuitCoreContextStorage& _quit;
  ui::IUiController& _ui;
  IEventChainHealthController& _health;
  app::IFiberManager& _fibers;
  bool _isLaunchOpen = false;
  engine::LifetimeToken _lifetime;
};

}  // namespace events
