#pragma once
// The golden pass in the shop and after its purchase: the shop's large tile of the pass
// (while a season runs and the pass is not bought; it opens the golden-pass offer), and
// the full-screen window of the golden rewards shown once the pass is bought, after
// which the player is brought back to where the purchase began.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/fibers.h"
#include "engine/core/event.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "shop/window/shop_contracts.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace contracts {
class ICommonAudioController;
}
namespace shop {
class IIAPController;
class IShopOfferEffectFactory;
}  // namespace shop
namespace ui {
class IScreenTouchBlocker;
}
namespace board {
class ILevelGoalModel;
}

namespace events {

class IBattlePassBuyingController;
class IEventBattlePassAnalyticsHelper;

// ---- shop tile ----

// The golden pass's tile among the shop's offers.
class IBattlePassShopOfferView : public shop::IShopOfferView {};

// Children "ButtonBuy" with "ButtonBuy/PriceText", "ButtonDisabled" with
// "ButtonDisabled/Text".
class BattlePassShopOfferView : public engine::Behaviour, public IBattlePassShopOfferView {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject& Transform() override { return Owner(); }
  shop::EShopOfferType OfferType() const override { return shop::EShopOfferType::LargeOffer; }
  void SetPrice(bool canBuy, const std::string& price) override;
  void SetVisible(bool visible) override { Owner().SetActive(visible); }
  void OnDestroy() override;

  bool IsBuyShown() const;
  std::string PriceText() const;
  std::string DisabledText() const;

 private:
  engine::Button* _buyButton = nullptr;
  engine::Button* _disableButton = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::UiText* _disableButtonText = nullptr;
  engine::SubscriptionBag _buttons;
};

// Makes a new tile from its template under the scene's canvas.
class BattlePassOfferViewFactory {
 public:
  BattlePassOfferViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root, std::string templateName)
      : _templates(templates), _root(root), _templateName(std::move(templateName)) {}
  virtual ~BattlePassOfferViewFactory() = default;
  virtual IBattlePassShopOfferView* Create();

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  std::string _templateName;
};

class ShopBattlePassOfferCreateBehaviour : public shop::IShopOfferCreateBehaviour {
 public:
  explicit ShopBattlePassOfferCreateBehaviour(BattlePassOfferViewFactory& factory) : _factory(factory) {}
  shop::EShopContentType ContentType() const override { return shop::EShopContentType::BattlePassOffer; }
  void Initialize() override {}
  shop::IShopOfferView* CreateOffer(const std::string&) override { return _factory.Create(); }

 private:
  BattlePassOfferViewFactory& _factory;
};

// One tile on each panel while the golden pass is on sale; it takes one slot of the
// compact panel.
class ShopBattlePassOfferContentViewController : public shop::IShopContentViewController {
 public:
  ShopBattlePassOfferContentViewController(IBattlePassBuyingController& buying,
                                           IBattlePassPremiumConfigProvider& premiumConfig,
                                           shop::IShopOfferFactory& offerFactory, shop::IIAPController& iap,
                                           ui::IUiController& uiController, IEventBattlePassAnalyticsHelper& analytics,
                                           contracts::ICommonAudioController& audio, shop::ShopContentRefill* refill);
  shop::EShopContentType ContentType() const override { return shop::EShopContentType::BattlePassOffer; }
  void CreateContent(shop::IShopPanelView& rootPanel, std::int32_t& offersCount, std::int32_t slotIndex) override;
  void CreateExtendedContent(shop::IShopPanelView& rootPanel, std::int32_t& offersCount,
                             std::int32_t slotIndex) override;
  void UpdateContent() override;
  void Clear() override;

 private:
  // Whether a tile was placed.
  bool CreatePremiumPassAtPanel(shop::IShopPanelView& rootPanel);
  // Bought, or the season's time up, while the shop is open: the tile goes.
  void UpdateVisibility();
  void OnSaleEnded();
  void UpdateContentPrice();
  void OnPremiumBuy(shop::IShopOfferView& tile);

  IBattlePassBuyingController& _buying;
  IBattlePassPremiumConfigProvider& _premiumConfig;
  shop::IShopOfferFactory& _offerFactory;
  shop::IIAPController& _iap;
  ui::IUiController& _uiController;
  IEventBattlePassAnalyticsHelper& _analytics;
  contracts::ICommonAudioController& _audio;
  shop::ShopContentRefill* _refill;
  struct CachedTile {
    shop::IShopOfferView* view;
    engine::WeakRef<engine::GameObject> object;
    std::string offerId;
    engine::SubscriptionBag clicks;
  };
  std::vector<CachedTile> _cachedViews;
  engine::Subscription _saleEnded;
};

// ---- golden rewards window ----

// The golden rewards are drawn by the template; the view shows them as designed.
class BattlePassShowRewardsWindowView : public ui::ButtonsWindowView {
 public:
  void BindView(std::string_view) { HideWhenCreated(); }
};

// What the golden pass brought, as its template draws it; closed by a tap anywhere.
class BattlePassPremiumRewardsWindow : public ui::LazyViewWindow<BattlePassShowRewardsWindowView>,
                                       public engine::IDisposable {
 public:
  BattlePassPremiumRewardsWindow(ui::LazyView<BattlePassShowRewardsWindowView>& view,
                                 ui::IScreenTouchBlocker& touchBlocker, contracts::ICommonAudioController& audio,
                                 app::IFiberManager& fibers)
      : LazyViewWindow(view), _touchBlocker(touchBlocker), _audio(audio), _fibers(fibers) {}
  ui::EWindowType Type() const override { return ui::EWindowType::BattlePassShowRewards; }
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  engine::Routine WindowRoutine();
  void Release();

  ui::IScreenTouchBlocker& _touchBlocker;
  contracts::ICommonAudioController& _audio;
  app::IFiberManager& _fibers;
  engine::Subscription _touch;
  bool _screenTouched = false;
  bool _blocking = false;
  app::RoutineHandle _routine;
};

// Opens the golden rewards window once a purchase of the pass went through, when the
// window switch under way has finished.
class IBattlePassPremiumRewardsController {
 public:
  virtual ~IBattlePassPremiumRewardsController() = default;
};

class BattlePassPremiumRewardsController : public IBattlePassPremiumRewardsController, public engine::IDisposable {
 public:
  BattlePassPremiumRewardsController(IBattlePassBuyingController& buying, ui::IUiController& uiController,
                                     app::IFiberProjectManager& fibers);
  void Dispose() override { _bought.Reset(); }

 private:
  engine::Routine ShowWindowProcess();

  ui::IUiController& _uiController;
  app::IFiberProjectManager& _fibers;
  engine::Subscription _bought;
};

// Once the golden rewards window is left while the season runs unfinished, the window
// the purchase began from comes back.
class BattlePassPremiumRewardsReturn : public ui::IAfterWindowSwitchListener {
 public:
  BattlePassPremiumRewardsReturn(IBattlePassStorage& storage, ui::IUiController& uiController,
                                 app::IFiberProjectManager& fibers)
      : _storage(storage), _uiController(uiController), _fibers(fibers) {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 protected:
  virtual ui::EWindowType ReturnWindow() const = 0;

 private:
  engine::Routine HideWindowProcess();

  IBattlePassStorage& _storage;
  ui::IUiController& _uiController;
  app::IFiberProjectManager& _fibers;
};

// Home: back to the season's main window.
class BattlePassMetaPremiumRewardsBehaviour : public BattlePassPremiumRewardsReturn {
 public:
  using BattlePassPremiumRewardsReturn::BattlePassPremiumRewardsReturn;

 protected:
  ui::EWindowType ReturnWindow() const override { return ui::EWindowType::BattlePassMainScreen; }
};

// Level: back to the buy-moves window when no move is left, else to the shop.
class BattlePassCorePremiumRewardsBehaviour : public BattlePassPremiumRewardsReturn {
 public:
  BattlePassCorePremiumRewardsBehaviour(IBattlePassStorage& storage, ui::IUiController& uiController,
                                        app::IFiberProjectManager& fibers, board::ILevelGoalModel& levelGoal)
      : BattlePassPremiumRewardsReturn(storage, uiController, fibers), _levelGoal(levelGoal) {}

 protected:
  ui::EWindowType ReturnWindow() const override;

 private:
  board::ILevelGoalModel& _levelGoal;
};

void RegisterBattlePassShopComponents(engine::TemplateLibrary& library);

}  // namespace events
