#include "shop/catalogue/store_windows.h"

#include "app/internet_check.h"
#include "contracts/analytics/connection_lost_analytics.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace shop {

void StorePurchaseWindowView::BindView(std::string_view templateName) {
  const std::pair<const char*, ESandboxPurchaseChoice> buttons[] = {
      {"ButtonBuy", ESandboxPurchaseChoice::Buy},      {"ButtonCancel", ESandboxPurchaseChoice::Cancel},
      {"ButtonFail", ESandboxPurchaseChoice::Fail},    {"ButtonPending", ESandboxPurchaseChoice::Pending},
      {"ButtonClose", ESandboxPurchaseChoice::Cancel},
  };
  for (const auto& [name, choice] : buttons) {
    auto& button = engine::BindChildComponent<engine::Button>(Owner(), name, templateName);
    _buttons += button.OnClick.Subscribe([this, choice = choice] { OnChoice.Raise(choice); });
  }
  _productText = &engine::BindChildComponent<engine::UiText>(Owner(), "ProductText", templateName);
  _priceText = &engine::BindChildComponent<engine::UiText>(Owner(), "PriceText", templateName);
  HideQuick();
}

void StorePurchaseWindowView::SetProduct(const std::string& product, const std::string& price) {
  _productText->SetText(product);
  _priceText->SetText(price);
}

StorePurchaseWindow::StorePurchaseWindow(ui::LazyView<StorePurchaseWindowView>& view, ui::IUiController& uiController,
                                         SandboxStore* sandboxStore)
    : _view(view), _uiController(uiController), _sandboxStore(sandboxStore) {
  if (_sandboxStore) _sandboxStore->SetDialog(this);
}

void StorePurchaseWindow::Ask(const SandboxPurchaseRequest& request,
                              std::function<void(ESandboxPurchaseChoice)> answer) {
  _request = request;
  _answer = std::move(answer);
  _choice = ESandboxPurchaseChoice::Cancel;
  if (_uiController.IsWindowSwitching()) {
    engine::Log::Warning("StorePurchaseWindow: a window switch runs; the purchase of '" + request.ProductId +
                         "' failed");
    _choice = ESandboxPurchaseChoice::Fail;
    AnswerNow();
    return;
  }
  _uiController.OpenEnqueue(ui::EWindowType::StorePurchase);
}

void StorePurchaseWindow::Choose(ESandboxPurchaseChoice choice) {
  _choice = choice;
  Back();
}

void StorePurchaseWindow::OnBeforeOpen() {
  auto& view = _view.Get();
  SetView(view);
  view.SetProduct(_request.ProductId, _request.PriceText);
}

void StorePurchaseWindow::OnAfterOpen() {
  _viewChoice = _view.Get().OnChoice.Subscribe([this](ESandboxPurchaseChoice choice) { Choose(choice); });
}

void StorePurchaseWindow::OnBeforeClose() { _viewChoice.Reset(); }

// The store hears the answer once the dialog is gone, so what follows opens over a
// settled window stack.
void StorePurchaseWindow::OnAfterClose() { AnswerNow(); }

void StorePurchaseWindow::AnswerNow() {
  if (!_answer) return;
  auto answer = std::move(_answer);
  _answer = nullptr;
  answer(_choice);
}

void StorePurchaseWindow::Dispose() {
  _viewChoice.Reset();
  if (_sandboxStore) _sandboxStore->SetDialog(nullptr);
  // The scene goes while the player is asked: the store hears a cancel.
  _choice = ESandboxPurchaseChoice::Cancel;
  AnswerNow();
}

StorePurchaseSceneListener::StorePurchaseSceneListener(
    IIAPController& iapController, ui::IUiController& uiController, app::IFiberManager& fiberManager,
    app::ICheckInternetConnection* internet, contracts::IConnectionLostAnalyticsTracker* connectionLostAnalytics)
    : _iapController(iapController),
      _uiController(uiController),
      _fiberManager(fiberManager),
      _internet(internet),
      _connectionLostAnalytics(connectionLostAnalytics) {
  _canceled = _iapController.OnPurchaseCanceled.Subscribe(
      [this](const std::string&) { OpenNotice(ui::EWindowType::PurchaseCanceled); });
  // Nothing was granted for an ended offer; the cancelled notice says the player was not charged.
  _refused = _iapController.OnPurchaseRefused.Subscribe(
      [this](const std::string&, bool) { OpenNotice(ui::EWindowType::PurchaseCanceled); });
  _failed = _iapController.OnPurchaseFailure.Subscribe([this](const std::string& productId, const std::string& reason) {
    // A cancel is the player's own answer; any other failure while the last probe found
    // no internet is the lost connection, which the player is told of.
    if (reason == "Cancelled" || !_internet || _internet->IsInternetConnection()) return;
    engine::Log::Info("StorePurchaseSceneListener: the purchase of '" + productId + "' lost the connection");
    OpenNotice(ui::EWindowType::ConnectionLost);
  });
}

void StorePurchaseSceneListener::OpenNotice(ui::EWindowType window) {
  _fiberManager.StartOnNextFrame([this, window, alive = std::weak_ptr<bool>(_alive)] {
    if (alive.expired()) return;
    if (_uiController.IsWindowSwitching()) {
      OpenNotice(window);
      return;
    }
    // Set just before the window opens, so a download failing meanwhile keeps its own.
    if (window == ui::EWindowType::ConnectionLost && _connectionLostAnalytics)
      _connectionLostAnalytics->SetTrigger(IAP_TRIGGER_NAME);
    // Over the shop, as the cancelled notice: going back returns to it.
    _uiController.OpenEnqueue(window);
  });
}

void StorePurchaseSceneListener::Initialize() {
  _fiberManager.StartOnNextFrame([this] { _iapController.DeliverUnfinished(); });
}

void RegisterStoreWindowComponents(engine::TemplateLibrary& library) {
  if (library.HasComponentType("StorePurchaseWindowView")) return;
  library.RegisterComponent("StorePurchaseWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<StorePurchaseWindowView>();
                            });
}

}  // namespace shop
