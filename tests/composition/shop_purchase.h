#pragma once
// A coin pack chosen in the shop of the running scene and the sandbox store's dialog
// answered, as a player buys one.

#include <vector>

#include "engine/ui/selectable.h"
#include "game_player.h"
#include "shop/catalogue/store_windows.h"
#include "shop/window/shop_views.h"
#include "shop/window/shop_window.h"
#include "ui/windows/ui_controller.h"

namespace composition::testing {

// The shop opened, its first coin pack tapped and the store's dialog answered with
// `choice` (a purchase made waits for its confirmation); false when a step never came.
inline bool BuyACoinPack(Player& player, shop::ESandboxPurchaseChoice choice) {
  auto& scene = player.Scene();
  auto& windows = scene.Resolve<ui::IUiController>();
  const auto settledOn = [&](ui::EWindowType type) {
    return player.StepUntil([&] { return windows.Current() == type && !windows.IsWindowSwitching(); });
  };
  windows.OpenEnqueue(ui::EWindowType::Shop);
  if (!settledOn(ui::EWindowType::Shop)) return false;
  auto* panel = scene.Resolve<shop::ShopWindow>().CompactPanel();
  if (!panel) return false;
  std::vector<shop::ShopBankOfferView*> tiles;
  panel->Transform().GetComponentsInChildren(tiles);
  std::erase_if(tiles, [](shop::ShopBankOfferView* tile) {
    return !tile->Owner().ActiveInHierarchy() || dynamic_cast<shop::ShopBundleOfferView*>(tile) != nullptr;
  });
  if (tiles.empty()) return false;
  tiles[0]->Owner().Find("Button")->GetComponent<engine::Button>()->OnClick.Raise();
  if (!settledOn(ui::EWindowType::StorePurchase)) return false;
  scene.Resolve<shop::StorePurchaseWindow>().Choose(choice);
  // A purchase made ends at its confirmation.
  if (choice == shop::ESandboxPurchaseChoice::Buy) return settledOn(ui::EWindowType::ConfirmPurchase);
  return player.StepUntil(
      [&] { return windows.Current() != ui::EWindowType::StorePurchase && !windows.IsWindowSwitching(); });
}

}  // namespace composition::testing
