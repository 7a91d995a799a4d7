/*
 * Shows the state of the lives, sells a refill for coins, and opens itself at launch for a player
 * who left a level without lives. The window polls the lives controller on every update and
 * switches between prefab variants, while button taps travel from the variants through the view's
 * events to the window. The launcher reports that it is done either at once or one frame after the
 * window it opened has gone. A separate small controller restores the lives when a day finishes.
 */
#include "economy/lives/health_window.h"

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "storage/change_scope.h"

namespace economy {

namespace {

// Until the launch-type list names it: ELauncherType NoLifes.
constexpr auto kNoLifesLauncher = app::ELauncherType::NoLifes;

// Gives nullptr both when no child has the name and when the child lacks the component, so a
// variant may leave out controls it does not need.
template <typename T>
T* FindBelow(engine::GameObject& root, std::string_view name) {
  engine::GameObject* child = root.FindDeep(name);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- views ----

void HealthWindowVariantView::BindChildren() {
  _buttonClose = FindBelow<engine::Button>(Owner(), "ButtonClose");
  std::vector<engine::Button*> buttons;
  Owner().GetComponentsInChildren(buttons);
  // Cleared first so that binding again does not list a button twice.
  _closeButtons.clear();
  // Matches by the start of the name: "ButtonClose" and "ButtonCloseBig" count, "BigButtonClose"
  // does not. A variant can thus have several close buttons.
  for (engine::Button* button : buttons)
    if (button->Owner().Name().rfind("ButtonClose", 0) == 0) _closeButtons.push_back(button);
  _buttonBuy = FindBelow<engine::Button>(Owner(), "ButtonBuy");
  _buttonGive = FindBelow<engine::Button>(Owner(), "ButtonGive");
  _healthAmountText = FindBelow<engine::UiText>(Owner(), "HealthAmountText");
  _timerText = FindBelow<engine::UiText>(Owner(), "TimerText");
  _healthPriceText = FindBelow<engine::UiText>(Owner(), "HealthPriceText");
}

void HealthWindowView::BindView(std::string_view) {
  _windows.clear();
  Owner().GetComponentsInChildren(_windows);
  for (HealthWindowVariantView* variant : _windows) {
    variant->BindChildren();
    // Buttons of all variants feed the same three events, so the window need not know which
    // variant was tapped.
    for (engine::Button* button : variant->CloseButtons())
      _buttons += button->OnClick.Subscribe([this] { OnClose.Raise(); });
    if (auto* button = variant->ButtonBuy()) _buttons += button->OnClick.Subscribe([this] { OnBuy.Raise(); });
    if (auto* button = variant->ButtonGive()) _buttons += button->OnClick.Subscribe([this] { OnGive.Raise(); });
  }
  HideQuick();
}

void HealthWindowView::SetVariant(EHealthWindowType windowType) {
  // The window calls this on every update; objects are switched just when the variant really
  // changes.
  if (windowType == _currentVariant) return;
  for (HealthWindowVariantView* variant : _windows)
    if (variant) variant->Owner().SetActive(variant->WindowType() == windowType);
  _currentVariant = windowType;
}

// Like the amount and the price, the timer is written into every variant that has the label,
// hidden ones included.
void HealthWindowView::SetTimer(const std::string& text) {
  for (HealthWindowVariantView* variant : _windows)
    if (auto* label = variant->TimerText()) label->SetText(text);
}

void HealthWindowView::SetHealthAmount(std::int32_t amount) {
  for (HealthWindowVariantView* variant : _windows)
    if (auto* label = variant->HealthAmountText()) label->SetText(std::to_string(amount));
}

void HealthWindowView::SetHealthPrice(std::int32_t price) {
  for (HealthWindowVariantView* variant : _windows)
    if (auto* label = variant->HealthPriceText()) label->SetText(std::to_string(price));
}

void RegisterHealthWindowComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("HealthWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<HealthWindowView>();
                            });
  library.RegisterComponent("HealthWindowVariantView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              const int type = p.GetInt("windowType");
                              // The number is checked before the cast below; 3, for example, is
                              // reported as an error, although it combines two listed values.
                              if (type != 1 && type != 2 && type != 4 && type != 8)
                                p.Fail("windowType", "expected 1 (infinite), 2 (partial), 4 (full) or 8 (give button)");
                              return object.AddComponent<HealthWindowVariantView>(static_cast<EHealthWindowType>(type));
                            });
}

// ---- window ----

HealthWindow::HealthWindow(ui::LazyView<HealthWindowView>& view, IHealthController& healthController,
                           IHealthConfigProvider& healthConfigProvider, ICurrencyStorage& currencyStorage,
                           ui::IUiController& uiController, app::ITimeFormatter& timeFormatter,
                           contracts::IShopAnalyticsHelper& shopAnalyticsHelper,
                           storage::IStorageTransactions& transactions)
    : _view(view),
      _healthController(healthController),
      _healthConfigProvider(healthConfigProvider),
      _currencyStorage(currencyStorage),
      _uiController(uiController),
      _timeFormatter(timeFormatter),
      _shopAnalyticsHelper(shopAnalyticsHelper),
      _transactions(transactions) {}

void HealthWindow::OnBeforeOpen() {
  HealthWindowView& view = _view.Get();
  SetView(view);
}

void HealthWindow::OnAfterOpen() {
  HealthWindowView& view = _view.Get();
  // Taps are heard from the end of opening until closing begins, so a tap during either transition
  // does nothing.
  _viewEvents += view.OnClose.Subscribe([this] { Back(); });
  _viewEvents += view.OnBuy.Subscribe([this] { OnBuy(); });
  _viewEvents += view.OnGive.Subscribe([this] { OnGive(); });
}

void HealthWindow::OnBeforeClose() {
  _viewEvents.Clear();
  // Stops the updates while the window closes. A purchase that has just filled the lives would
  // otherwise switch the closing window to the full variant.
  _isStartClosing = true;
}

void HealthWindow::OnAfterClose() { _isStartClosing = false; }

void HealthWindow::CustomUpdate(float) {
  // Updates may come before the view exists, and they do not ask for it to be made.
  HealthWindowView* view = _view.TryGet();
  if (!view || _isStartClosing) return;
  // Infinite lives win over the balance, so the window offers no purchase while they last.
  if (_healthController.InfiniteLifesSecondsLeft() > 0.0f) {
    view->SetVariant(EHealthWindowType::InfiniteLives);
    view->SetTimer(_timeFormatter.GetColonFormattedTime(_healthController.InfiniteLifesSecondsLeft(),
                                                        app::ETimeFormat::MS, false));
    return;
  }
  if (_healthController.CurrentLifes() < _healthController.MaxLifes()) {
    view->SetVariant(EHealthWindowType::PartialLives);
    view->SetTimer(
        _timeFormatter.GetColonFormattedTime(_healthController.NextLifeSecondsLeft(), app::ETimeFormat::MS, false));
    view->SetHealthAmount(_healthController.CurrentLifes());
    view->SetHealthPrice(_healthConfigProvider.LifePrice());
    return;
  }
  view->SetVariant(EHealthWindowType::FullLives);
  view->SetHealthAmount(_healthController.CurrentLifes());
}

void HealthWindow::OnBuy() {
  // One price buys the whole refill: with a maximum of 5 and a balance of 2, the player gets 3
  // lives for a single LifePrice.
  const std::int32_t missing = _healthConfigProvider.MaxLifes() - _currencyStorage.GetCurrency(ECurrencyType::Life);
  // With nothing missing, no coins are taken and the shop stays closed.
  if (missing < 1) return;
  const std::int32_t price = _healthConfigProvider.LifePrice();
  const AnalyticsSpendCoinsData report{CoinAnalyticsTargetName(ECoinAnalyticsTarget::Life), price};
  // Declared outside the block so that the window closes or the shop opens after the change scope
  // has ended.
  bool paid = false;
  {
    const storage::ChangeScope purchase = _transactions.Begin();
    // Payment comes first, and lives are added just when it succeeds; both happen inside one
    // scope.
    paid = _currencyStorage.SpendCurrency(ECurrencyType::Coin, price, &report);
    if (paid) _currencyStorage.AddCurrency(ECurrencyType::Life, missing);
  }
  if (paid) {
    Back();
    return;
  }
  // Reached when the coins could not be spent. The source window is noted before the shop is
  // queued.
  _shopAnalyticsHelper.SetPreviousWindow("Health");
  _uiController.OpenEnqueue(ui::EWindowType::Shop);
}

void HealthWindow::OnGive() { engine::Log::Info("HealthWindow.OnGive"); }

// ---- launcher ----

app::ELauncherType HealthWindowLauncher::LauncherType() const { return kNoLifesLauncher; }

void HealthWindowLauncher::Launch() {
  // All three must hold: the player quit a level, no infinite time is left, and the balance is
  // below 1. Otherwise the launch step finishes at once.
  if (_quitCoreContextStorage.QuittedCore() && _healthController.InfiniteLifesSecondsLeft() <= 0.0f &&
      _healthController.CurrentLifes() < 1) {
    // Cleared as the window opens, so one quit leads to one automatic opening.
    _quitCoreContextStorage.SetQuittedCore(false);
    _uiController.OpenSingle(ui::EWindowType::Health);
    _isLaunchOpen = true;
    return;
  }
  OnDone.Raise();
}

void HealthWindowLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // The flag tells the window opened by Launch from one opened elsewhere, such as by a tap on the
  // HUD. Whichever window comes next makes no difference.
  if (oldWindow != ui::EWindowType::Health || !_isLaunchOpen) return;
  _isLaunchOpen = false;
  auto alive = _alive.Watch();
  // Waiting a frame lets the current window switch finish before listeners of OnDone go on.
  _fiberManager.StartOnNextFrame([this, alive] {
    if (alive.Alive()) OnDone.Raise();
  });
}

void HealthWindowLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  // Ending the token turns a callback still waiting for the next frame into a no-op.
  _alive.End();
}

// ---- journal day ----

MetaHealthController::MetaHealthController(engine::Event<>& onDayFinish, IHealthController& healthController)
    : _healthController(healthController) {
  _onDayFinish = onDayFinish.Subscribe([this] {
    // During infinite lives the finished day leaves the balance as it is; the refill is not made
    // up for later.
    if (!_healthController.IsInfiniteLives()) _healthController.RestoreHealth();
  });
}

}  // namespace economy
