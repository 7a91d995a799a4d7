#pragma once
// The scene side of the store: the sandbox store's purchase dialog (buy, cancel, fail,
// pending), the cancelled-purchase notice, and the hand-over of purchases the store
// still holds open once the scene's sellers are listening.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/fibers.h"
#include "app/initialization.h"
#include "engine/core/event.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/sandbox_store.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace app {
class ICheckInternetConnection;
}
namespace contracts {
class IConnectionLostAnalyticsTracker;
}
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace shop {

// Children "ButtonBuy", "ButtonCancel", "ButtonFail", "ButtonPending", "ButtonClose",
// and the texts "ProductText" and "PriceText".
class StorePurchaseWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<ESandboxPurchaseChoice> OnChoice;
  void BindView(std::string_view templateName);
  void SetProduct(const std::string& product, const std::string& price);

 private:
  engine::UiText* _productText = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::SubscriptionBag _buttons;
};

class StorePurchaseWindow : public ui::AbstractWindow, public ISandboxPurchaseDialog, public engine::IDisposable {
 public:
  StorePurchaseWindow(ui::LazyView<StorePurchaseWindowView>& view, ui::IUiController& uiController,
                      SandboxStore* sandboxStore);
  ui::EWindowType Type() const override { return ui::EWindowType::StorePurchase; }
  void Ask(const SandboxPurchaseRequest& request, std::function<void(ESandboxPurchaseChoice)> answer) override;
  // The player's choice, as a button press gives it.
  void Choose(ESandboxPurchaseChoice choice);
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;

 private:
  void AnswerNow();

  ui::LazyView<StorePurchaseWindowView>& _view;
  ui::IUiController& _uiController;
  SandboxStore* _sandboxStore;
  SandboxPurchaseRequest _request;
  std::function<void(ESandboxPurchaseChoice)> _answer;
  // Closing the dialog any other way cancels.
  ESandboxPurchaseChoice _choice = ESandboxPurchaseChoice::Cancel;
  engine::Subscription _viewChoice;
};

// The name of the purchase failure the connection-lost window reports as its trigger.
inline constexpr const char* IAP_TRIGGER_NAME = "IAP";

// Opens PurchaseCanceled on a cancelled purchase and on one refused because what it buys
// had ended, ConnectionLost on a purchase that
// failed while the internet was unreachable (the store could not be reached), and, once
// the scene has started, hands the purchases the store still holds open to the scene's
// sellers.
class StorePurchaseSceneListener : public app::ICommonInitializable, public engine::IDisposable {
 public:
  // `internet` and `connectionLostAnalytics` may be absent: a failure then opens nothing.
  StorePurchaseSceneListener(IIAPController& iapController, ui::IUiController& uiController,
                             app::IFiberManager& fiberManager, app::ICheckInternetConnection* internet = nullptr,
                             contracts::IConnectionLostAnalyticsTracker* connectionLostAnalytics = nullptr);
  void Initialize() override;
  void Dispose() override {
    _canceled.Reset();
    _refused.Reset();
    _failed.Reset();
    _alive.reset();
  }

 private:
  // The end is heard while the dialog's closing switch still runs: the notice opens
  // once the stack is settled.
  void OpenNotice(ui::EWindowType window);

  IIAPController& _iapController;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  app::ICheckInternetConnection* _internet;
  contracts::IConnectionLostAnalyticsTracker* _connectionLostAnalytics;
  engine::Subscription _canceled;
  engine::Subscription _refused;
  engine::Subscription _failed;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

void RegisterStoreWindowComponents(engine::TemplateLibrary& library);

}  // namespace shop
