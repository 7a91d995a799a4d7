#pragma once
// The coins counter of the HUD: follows the Coin balance, opens the shop when tapped,
// and moves aside (hiding its plus sign) while the shop, the tool-buy or the lives
// window is in front.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/scene_switching.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/rewards/reward_target.h"
#include "engine/core/event.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class UiText;
class RectTransform;
}  // namespace engine

namespace economy {

class PanelStateAnimator;

// Values of the panel animator's "State" parameter.
enum class ECoinsPanelState : std::int32_t {
  Normal = 0,
  MoveAndPlusHide = 1,
  Move = 2,
  PlusHide = 3,
};

class ICoinsPanel {
 public:
  virtual ~ICoinsPanel() = default;
  // Whether a tap may open the shop; the plus sign shows or hides with it.
  virtual void SetPlusButtonState(bool value) = 0;
};

// Children: "Coins" (UiText), "CoinIconTransform" (RectTransform), "PlusObject"; on
// the root an optional PanelStateAnimator and the panel's Button.
class CoinsPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);

  engine::Vec3 CoinPosition() const;
  engine::Vec2 CoinSize() const;
  engine::GameObject* CoinTransform() const;
  void SetCoins(const std::string& text);
  const std::string& CoinsText() const;
  void SetPlusState(bool state);
  // Sets the animator's "State"; without an animator nothing changes.
  void ChangeState(ECoinsPanelState state);
  PanelStateAnimator* Animator() const { return _animator; }

 private:
  engine::UiText* _coins = nullptr;
  engine::RectTransform* _coinIconTransform = nullptr;
  PanelStateAnimator* _animator = nullptr;
  engine::GameObject* _plusObject = nullptr;
  engine::Subscription _buttonClick;
};

class CoinsPanel : public ui::AbstractPanel,
                   public IRewardItemTargetPanel,
                   public ui::IBeforeWindowSwitchListener,
                   public app::ICommonInitializable,
                   public ui::IClickablePanel,
                   public engine::IDisposable,
                   public ICoinsPanel {
 public:
  CoinsPanel(CoinsPanelView& view, ICurrencyStorage& currencyStorage, ICurrencyAmountFormatter& currencyFormatter,
             ui::IUiController& uiController, contracts::IShopAnalyticsHelper& shopAnalyticsHelper,
             app::IFiberManager& fiberManager, app::IContextSwitcherController& contextSwitcherController,
             ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  ui::EPanelType Type() const override { return ui::EPanelType::Coins; }
  void Show() override { ui::AbstractPanel::Show(); }
  engine::Vec3 RewardTargetPosition() const override { return _view.CoinPosition(); }
  engine::GameObject* RewardTargetTransform() const override { return _view.CoinTransform(); }
  engine::Vec2 RewardTargetSize() const override { return _view.CoinSize(); }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }

  // Taps may open the shop from now on; draws the balance.
  void Initialize() override;
  void SetPlusButtonState(bool value) override;
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  bool IsShopAvailable() const { return _isShopAvailable; }

 private:
  void Redraw();
  void OnViewClick();
  bool IsHomeScene() const;
  engine::Routine OpenShop();
  engine::Routine MoveWhenSwitched();

  engine::Event<ui::IClickablePanel&> _onClick;
  bool _isShopAvailable = false;
  ICurrencyAmountFormatter& _currencyFormatter;
  ui::IUiController& _uiController;
  CoinsPanelView& _view;
  ICurrencyStorage& _currencyStorage;
  contracts::IShopAnalyticsHelper& _shopAnalyticsHelper;
  app::IFiberManager& _fiberManager;
  app::IContextSwitcherController& _contextSwitcherController;
  engine::Subscription _currencyChange;
  engine::Subscription _viewClick;
};

}  // namespace economy
