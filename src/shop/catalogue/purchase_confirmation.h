#pragma once
// The scene's confirm window for every granted purchase, whoever sold it.

#include "app/initialization.h"
#include "engine/core/event.h"

namespace economy {
class IConfirmPurchaseController;
}

namespace shop {

class IIAPController;

class PurchaseConfirmation : public app::ICommonInitializable, public engine::IDisposable {
 public:
  // Without a confirm window in the scene nothing is shown.
  PurchaseConfirmation(IIAPController& iapController, economy::IConfirmPurchaseController* confirmPurchase)
      : _iapController(iapController), _confirmPurchase(confirmPurchase) {}
  void Initialize() override;
  void Dispose() override { _granted.Reset(); }

 private:
  IIAPController& _iapController;
  economy::IConfirmPurchaseController* _confirmPurchase;
  engine::Subscription _granted;
};

}  // namespace shop
