/*
 * Sells the golden pass from the shop and leads the player through what follows the purchase. The
 * content controller asks the offer factory for a tile, attaches it to a panel and caches it;
 * later updates, clicks and clearing work on that cache. A tap on the tile only opens the purchase
 * window. When the buying controller reports the pass bought, one fiber opens the rewards window,
 * and leaving that window starts another that opens the return window. Both fibers wait for a
 * running window switch to end first.
 */
#include "events/battle_pass/home/presentation/battle_pass_shop.h"

#include <memory>
#include <utility>

#include "board/model/level_goal_model.h"
#include "contracts/audio/common_audio.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "shop/catalogue/iap_controller.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"

namespace events {

namespace {

template <typename View>
void RegisterPassShopView(engine::TemplateLibrary& library, const char* type) {
  library.RegisterComponent(type, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

// Gives null when the child or its text is missing, so callers treat these labels as optional.
engine::UiText* PassShopText(engine::GameObject& root, std::string_view path) {
  engine::GameObject* child = root.Find(path);
  return child ? child->GetComponent<engine::UiText>() : nullptr;
}

}  // namespace

void RegisterBattlePassShopComponents(engine::TemplateLibrary& library) {
  // Both types are registered together, so finding the first name stands for both and a repeated
  // call does nothing.
  if (library.HasComponentType("BattlePassShopOfferView")) return;
  RegisterPassShopView<BattlePassShopOfferView>(library, "BattlePassShopOfferView");
  RegisterPassShopView<BattlePassShowRewardsWindowView>(library, "BattlePassShowRewardsWindowView");
}

// ---- shop tile ----

void BattlePassShopOfferView::BindView(std::string_view templateName) {
  // Dropping the old subscriptions first keeps a second bind from raising each click twice.
  _buttons.Clear();
  _buyButton = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonBuy", templateName);
  _disableButton = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonDisabled", templateName);
  _priceText = PassShopText(Owner(), "ButtonBuy/PriceText");
  _disableButtonText = PassShopText(Owner(), "ButtonDisabled/Text");
  _buttons += _buyButton->OnClick.Subscribe([this] { OnButtonClick.Raise(*this); });
  _buttons += _disableButton->OnClick.Subscribe([this] { OnDisableButtonClick.Raise(); });
}

// BindView must have run, as the buttons are used unchecked here. The text goes to the label of
// the button being shown; the hidden button's label keeps its old text.
void BattlePassShopOfferView::SetPrice(bool canBuy, const std::string& price) {
  _buyButton->Owner().SetActive(canBuy);
  _disableButton->Owner().SetActive(!canBuy);
  if (engine::UiText* text = canBuy ? _priceText : _disableButtonText) text->SetText(price);
}

// Listeners are dropped along with the button subscriptions, so nothing is raised to them after
// the tile is destroyed.
void BattlePassShopOfferView::OnDestroy() {
  _buttons.Clear();
  OnButtonClick.Clear();
  OnDisableButtonClick.Clear();
}

bool BattlePassShopOfferView::IsBuyShown() const { return _buyButton && _buyButton->Owner().ActiveSelf(); }
std::string BattlePassShopOfferView::PriceText() const { return _priceText ? _priceText->Text() : std::string(); }
std::string BattlePassShopOfferView::DisabledText() const {
  return _disableButtonText ? _disableButtonText->Text() : std::string();
}

IBattlePassShopOfferView* BattlePassOfferViewFactory::Create() {
  return &ui::InstantiateTemplateView<BattlePassShopOfferView>(_templates, _templateName, _root);
}

void ShopBattlePassOfferContentViewController::CreateContent(shop::IShopPanelView& rootPanel, std::int32_t& offersCount,
                                                             std::int32_t) {
  // The count reports slots taken: 1 only if a tile was really placed, 0 when the pass is not on
  // sale, has no config or no tile could be made.
  offersCount = 0;
  if (_buying.CanBuy() && CreatePremiumPassAtPanel(rootPanel)) offersCount = 1;
}

// The extended panel lays its tiles in a row of its own: no slot is taken.
void ShopBattlePassOfferContentViewController::CreateExtendedContent(shop::IShopPanelView& rootPanel,
                                                                     std::int32_t& offersCount, std::int32_t) {
  offersCount = 0;
  if (_buying.CanBuy()) CreatePremiumPassAtPanel(rootPanel);
}

// Without premium data or a purchase id there is nothing to price, so no tile is made. The price
// is not set here; that happens in UpdateContentPrice.
bool ShopBattlePassOfferContentViewController::CreatePremiumPassAtPanel(shop::IShopPanelView& rootPanel) {
  const auto* premium = _premiumConfig.GetData();
  if (!premium || premium->RewardPurchaseId.empty()) return false;
  const std::string offerId = premium->RewardPurchaseId;
  shop::IShopOfferView* tile = _offerFactory.CreateOffer(shop::EShopContentType::BattlePassOffer, offerId);
  if (!tile) return false;
  rootPanel.AttachOffer(tile->Transform(), tile->OfferType(), false);
  // The raw view pointer says nothing about the tile's lifetime, so the weak reference to its
  // object is kept beside it and tested before the view is used.
  CachedTile cached{tile, tile->Transform().Weak(), offerId, {}};
  cached.clicks += tile->OnButtonClick.Subscribe([this](shop::IShopOfferView& view) { OnPremiumBuy(view); });
  cached.clicks += tile->OnDisableButtonClick.Subscribe([this] { _audio.PlaySound(contracts::ECommonAudio::TAP); });
  // The click subscriptions move into the cache with the tile and last until Clear() or the end of
  // this controller.
  _cachedViews.push_back(std::move(cached));
  return true;
}

ShopBattlePassOfferContentViewController::ShopBattlePassOfferContentViewController(
    IBattlePassBuyingController& buying, IBattlePassPremiumConfigProvider& premiumConfig,
    shop::IShopOfferFactory& offerFactory, shop::IIAPController& iap, ui::IUiController& uiController,
    IEventBattlePassAnalyticsHelper& analytics, contracts::ICommonAudioController& audio,
    shop::ShopContentRefill* refill)
    : _buying(buying),
      _premiumConfig(premiumConfig),
      _offerFactory(offerFactory),
      _iap(iap),
      _uiController(uiController),
      _analytics(analytics),
      _audio(audio),
      _refill(refill),
      _saleEnded(buying.OnSaleEnded.Subscribe([this] { OnSaleEnded(); })) {}

// The season's time ran out with the shop open: the tile goes, and the shop fills the
// place it took.
void ShopBattlePassOfferContentViewController::OnSaleEnded() {
  // The tile is hidden before the refill is raised, so listeners find its place already vacated.
  // The refill is optional and may be null.
  UpdateContent();
  if (_refill) _refill->OnRefill.Raise();
}

void ShopBattlePassOfferContentViewController::UpdateContent() {
  UpdateVisibility();
  UpdateContentPrice();
}

// Tiles are switched off rather than destroyed, so they stay cached and show again if CanBuy()
// turns true.
void ShopBattlePassOfferContentViewController::UpdateVisibility() {
  const bool visible = _buying.CanBuy();
  for (auto& cached : _cachedViews)
    if (cached.object.Alive()) cached.view->SetVisible(visible);
}

void ShopBattlePassOfferContentViewController::UpdateContentPrice() {
  for (auto& cached : _cachedViews) {
    if (!cached.object.Alive()) continue;
    // The price is asked for anew on each update. An offer without a price shows the disabled
    // button with whatever text the price model gives.
    const shop::PriceModel price = _iap.GetPrice(cached.offerId);
    cached.view->SetPrice(price.IsPriced(), price.PriceText());
  }
}

// Clicks are unsubscribed before the object is destroyed. A tile already destroyed elsewhere gives
// null from Get() and is just dropped from the cache.
void ShopBattlePassOfferContentViewController::Clear() {
  for (auto& cached : _cachedViews) {
    cached.clicks.Clear();
    if (engine::GameObject* object = cached.object.Get()) object->Destroy();
  }
  _cachedViews.clear();
}

void ShopBattlePassOfferContentViewController::OnPremiumBuy(shop::IShopOfferView& tile) {
  _audio.PlaySound(contracts::ECommonAudio::TAP);
  // The pass can stop being on sale while its tile is on screen, so this is asked again at the
  // tap; the sound plays either way.
  if (!_buying.CanBuy()) return;
  for (const auto& cached : _cachedViews) {
    // The tapped tile is matched by address, and one that is not cached opens nothing.
    if (cached.view != &tile) continue;
    if (cached.offerId.empty()) return;
    // The analytics windows are set before the purchase window is queued, so they are in place
    // when it opens.
    _analytics.SetCurrentWindow("BuyGoldTicket");
    _analytics.SetPreviousWindow("shop");
    _uiController.OpenEnqueue(ui::EWindowType::BattlePassBuyPremium);
    return;
  }
}

// ---- golden rewards window ----

void BattlePassPremiumRewardsWindow::OnBeforeOpen() {
  // A tap left from an earlier opening would otherwise end the new routine's wait at once.
  _screenTouched = false;
  LazyViewWindow::OnBeforeOpen();
  _audio.PlaySound(contracts::ECommonAudio::APPEAR_REWARD);
}

// The whole screen takes the tap.
void BattlePassPremiumRewardsWindow::OnAfterOpen() {
  LazyViewWindow::OnAfterOpen();
  // The touch handler only sets a flag; closing is left to the routine, which waits on it.
  _touch = _touchBlocker.OnTouch.Subscribe([this] { _screenTouched = true; });
  _touchBlocker.BlockInput(true);
  _blocking = true;
  _routine = _fibers.StartFiber(WindowRoutine());
}

engine::Routine BattlePassPremiumRewardsWindow::WindowRoutine() {
  co_await engine::WaitWhile{[this] { return !_screenTouched; }};
  // The handle is cleared before Back() so that, when closing reaches Release(), it finds no
  // running routine and does not stop the very fiber that is making the call.
  _routine = {};
  Back();
}

void BattlePassPremiumRewardsWindow::OnBeforeClose() {
  Release();
  LazyViewWindow::OnBeforeClose();
}

// Can be called repeatedly, or before the window has fully opened: the flag lets BlockInput(false)
// go out only to match an earlier BlockInput(true), and a routine is stopped only while running.
void BattlePassPremiumRewardsWindow::Release() {
  if (_blocking) _touchBlocker.BlockInput(false);
  _blocking = false;
  _touch.Reset();
  if (_routine.IsRunning()) _fibers.StopFiber(_routine);
  _routine = {};
}

// At the scene's end the blocker may be gone already: only the routine and the
// subscription are dropped.
void BattlePassPremiumRewardsWindow::Dispose() {
  // With the flag cleared first, Release() skips its call to the blocker.
  _blocking = false;
  Release();
}

BattlePassPremiumRewardsController::BattlePassPremiumRewardsController(IBattlePassBuyingController& buying,
                                                                       ui::IUiController& uiController,
                                                                       app::IFiberProjectManager& fibers)
    : _uiController(uiController), _fibers(fibers) {
  // The subscription lasts until Dispose(), and each reported purchase starts a fiber of its own.
  _bought = buying.OnPremiumBought.Subscribe([this] { _fibers.StartFiber(ShowWindowProcess()); });
}

engine::Routine BattlePassPremiumRewardsController::ShowWindowProcess() {
  co_await engine::WaitWhile{[this] { return _uiController.IsWindowSwitching(); }};
  _uiController.OpenSingle(ui::EWindowType::BattlePassShowRewards);
}

// Only the window being left matters, not the one that follows. If the season is no longer running
// or is already complete, no return window is opened.
void BattlePassPremiumRewardsReturn::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::BattlePassShowRewards) return;
  if (!_storage.IsRunning() || _storage.IsComplete()) return;
  _fibers.StartFiber(HideWindowProcess());
}

engine::Routine BattlePassPremiumRewardsReturn::HideWindowProcess() {
  co_await engine::WaitWhile{[this] { return _uiController.IsWindowSwitching(); }};
  // The return window is chosen after the wait, so it reflects the state at that moment and not
  // when the rewards window was left.
  _uiController.OpenSingle(ReturnWindow());
}

ui::EWindowType BattlePassCorePremiumRewardsBehaviour::ReturnWindow() const {
  // With 0 moves the player returns to BuyMoves; with 1 or more, to the shop.
  return _levelGoal.Moves() < 1 ? ui::EWindowType::BuyMoves : ui::EWindowType::Shop;
}

}  // namespace events
