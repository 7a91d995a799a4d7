#pragma once
// The lives window in its three looks (infinite lives with their countdown; some lives
// with the countdown to the next and an offer to fill them for coins; full lives), the
// home scene's launch step that opens it when the player comes back from a level with
// no life, and the refill at the end of a journal day.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/main_loop.h"
#include "app/time_texts.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/lives/health.h"
#include "economy/lives/health_config.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class Button;
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace storage {
class IStorageTransactions;
}

namespace economy {

// Matched by equality; the window never selects GiveButton.
enum class EHealthWindowType : std::int32_t {
  InfiniteLives = 1,
  PartialLives = 2,
  FullLives = 4,
  GiveButton = 8,
};

// One look of the window. Its buttons and texts are the children named "ButtonClose",
// "ButtonBuy", "ButtonGive", "HealthAmountText", "TimerText" and "HealthPriceText"
// anywhere below it; each may be absent. Every button whose name begins with
// "ButtonClose" closes the window (the corner cross and an "OK" button alike).
class HealthWindowVariantView : public engine::Behaviour {
 public:
  explicit HealthWindowVariantView(EHealthWindowType windowType) : _windowType(windowType) {}

  void BindChildren();
  engine::Button* ButtonClose() const { return _buttonClose; }
  const std::vector<engine::Button*>& CloseButtons() const { return _closeButtons; }
  engine::Button* ButtonBuy() const { return _buttonBuy; }
  engine::Button* ButtonGive() const { return _buttonGive; }
  EHealthWindowType WindowType() const { return _windowType; }
  engine::UiText* HealthAmountText() const { return _healthAmountText; }
  engine::UiText* TimerText() const { return _timerText; }
  engine::UiText* HealthPriceText() const { return _healthPriceText; }

 private:
  engine::Button* _buttonClose = nullptr;
  std::vector<engine::Button*> _closeButtons;
  engine::Button* _buttonBuy = nullptr;
  engine::Button* _buttonGive = nullptr;
  EHealthWindowType _windowType;
  engine::UiText* _healthAmountText = nullptr;
  engine::UiText* _timerText = nullptr;
  engine::UiText* _healthPriceText = nullptr;
};

class HealthWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnBuy;
  engine::Event<> OnGive;

  // Finds the variants below the view, wires their buttons and hides the view.
  void BindView(std::string_view templateName);
  // Shows exactly the variants of that type; nothing when it is already the current one.
  void SetVariant(EHealthWindowType windowType);
  EHealthWindowType CurrentVariant() const { return _currentVariant; }
  // Written into every variant that has the text, hidden ones included.
  void SetTimer(const std::string& text);
  void SetHealthAmount(std::int32_t amount);
  void SetHealthPrice(std::int32_t price);
  const std::vector<HealthWindowVariantView*>& Variants() const { return _windows; }

 private:
  std::vector<HealthWindowVariantView*> _windows;
  EHealthWindowType _currentVariant = static_cast<EHealthWindowType>(0);
  engine::SubscriptionBag _buttons;
};

// Template component types "HealthWindowView" and "HealthWindowVariantView" (property
// "windowType": the EHealthWindowType number).
void RegisterHealthWindowComponents(engine::TemplateLibrary& library);

class HealthWindow : public ui::AbstractWindow, public app::IUpdatable {
 public:
  HealthWindow(ui::LazyView<HealthWindowView>& view, IHealthController& healthController,
               IHealthConfigProvider& healthConfigProvider, ICurrencyStorage& currencyStorage,
               ui::IUiController& uiController, app::ITimeFormatter& timeFormatter,
               contracts::IShopAnalyticsHelper& shopAnalyticsHelper, storage::IStorageTransactions& transactions);

  ui::EWindowType Type() const override { return ui::EWindowType::Health; }
  // Picks the look and writes the texts, every frame once the view exists (also while
  // hidden), except while the window is closing.
  void CustomUpdate(float deltaTime) override;
  // Fills the lives for the price, however many are missing; too few coins opens the
  // shop above this window.
  void OnBuy();
  void OnGive();

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;

 private:
  ui::LazyView<HealthWindowView>& _view;
  IHealthController& _healthController;
  IHealthConfigProvider& _healthConfigProvider;
  ICurrencyStorage& _currencyStorage;
  ui::IUiController& _uiController;
  app::ITimeFormatter& _timeFormatter;
  contracts::IShopAnalyticsHelper& _shopAnalyticsHelper;
  storage::IStorageTransactions& _transactions;
  engine::SubscriptionBag _viewEvents;
  bool _isStartClosing = false;
};

// The home scene's step NoLifes: back from a level with no life and no infinite lives,
// it opens the lives window and goes on one frame after the window is left.
class HealthWindowLauncher : public app::IEventLauncher,
                             public ui::IAfterWindowSwitchListener,
                             public engine::IDisposable {
 public:
  HealthWindowLauncher(storage::IQuitCoreContextStorage& quitCoreContextStorage, ui::IUiController& uiController,
                       IHealthController& healthController, app::IFiberManager& fiberManager)
      : _quitCoreContextStorage(quitCoreContextStorage),
        _uiController(uiController),
        _healthController(healthController),
        _fiberManager(fiberManager) {}

  app::ELauncherType LauncherType() const override;
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  storage::IQuitCoreContextStorage& _quitCoreContextStorage;
  ui::IUiController& _uiController;
  IHealthController& _healthController;
  app::IFiberManager& _fiberManager;
  bool _isLaunchOpen = false;
  engine::LifetimeToken _alive;
};

// Fills the lives when a journal day finishes, unless infinite lives run. Subscribes
// to the quest controller's day event, given as the event itself.
class MetaHealthController : public engine::IDisposable {
 public:
  MetaHealthController(engine::Event<>& onDayFinish, IHealthController& healthController);
  void Dispose() override { _onDayFinish.Reset(); }

 private:
  IHealthController& _healthController;
  engine::Subscription _onDayFinish;
};

}  // namespace economy
