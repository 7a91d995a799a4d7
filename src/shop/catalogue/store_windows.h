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

// Opens PurchaseCanceled on a cancelled purchase and, once the scene has started, hands
// the purchases the store still holds open to the scene's sellers.
class StorePurchaseSceneListener : public app::ICommonInitializable, public engine::IDisposable {
 public:
  StorePurchaseSceneListener(IIAPController& iapController, ui::IUiController& uiController,
                             app::IFiberManager& fiberManager);
  void Initialize() override;
  void Dispose() override {
    _canceled.Reset();
    _alive.reset();
  }

 private:
  // The cancel is heard while the dialog's closing switch still runs: the notice opens
  // once the stack is settled.
  void OpenCanceledNotice();

  IIAPController& _iapController;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  engine::Subscription _canceled;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

void RegisterStoreWindowComponents(engine::TemplateLibrary& library);

}  // namespace shop
