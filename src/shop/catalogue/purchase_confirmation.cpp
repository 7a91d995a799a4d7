/*
 * Turns a granted purchase into one confirm-window reward and picks the show call by the grant's
 * Window value.
 */
#include "shop/catalogue/purchase_confirmation.h"

#include <memory>
#include <string>

#include "economy/reward_ui/confirm_purchase_window.h"
#include "economy/rewards/rewards.h"
#include "shop/catalogue/iap_controller.h"

namespace shop {

void PurchaseConfirmation::Initialize() {
  if (!_confirmPurchase) return;
  // Runs inside the purchase's change, which is still open when this event is raised.
  _granted = _iapController.OnPurchaseGranted.Subscribe([this](const std::string&, const PurchaseGrant& grant) {
    if (grant.Window == EPurchaseConfirmWindow::None) return;
    auto reward = std::make_shared<economy::RewardInfo>(
        std::string("ConfirmPurchase"), economy::EVisualDataTypeId::ConfirmPurchase, ShownGoods(grant.Shown));
    // Replace takes the else branch; None has already returned above.
    if (grant.Window == EPurchaseConfirmWindow::ReplaceOrOpen)
      _confirmPurchase->ShowRewardSingleShop(std::move(reward));
    else
      _confirmPurchase->ShowRewardSingle(std::move(reward));
  });
}

}  // namespace shop
