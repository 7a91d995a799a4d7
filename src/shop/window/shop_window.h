#pragma once
// The shop window: a compact panel that opens first and ends with the more-offers tile,
// and an extended panel reached through that tile (used alone when the compact list is
// empty). The kinds of tiles fill both panels; the window orders them, counts the slots
// they take on the compact panel and refreshes their prices.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/initialization.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/shop_catalogue.h"
#include "shop/window/shop_contracts.h"
#include "shop/window/shop_views.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"

namespace engine {
class TemplateLibrary;
}
namespace contracts {
class ICommonAudioController;
}

namespace shop {

class ShopAnalyticsHelper;

class IShopController {
 public:
  virtual ~IShopController() = default;
};

class ShopWindow : public ui::AbstractWindow,
                   public IShopController,
                   public app::IOrderedInitializable,
                   public engine::IDisposable {
 public:
  ShopWindow(ui::LazyView<ShopWindowView>& view, std::vector<IShopContentViewController*> contentControllers,
             IShopDataProvider& shopDataProvider, IShopUIFactory& uiFactory, IIAPController& iapController,
             ShopAnalyticsHelper& analyticsHelper, contracts::ICommonAudioController& audioController,
             ShopContentRefill& refill);

  ui::EWindowType Type() const override { return ui::EWindowType::Shop; }
  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::ShopWindow; }
  void Initialize() override;
  void Dispose() override;

  EShopMode Mode() const { return _mode; }
  IShopPanelView* CompactPanel() const { return _compactPanel; }
  IShopPanelView* ExtendedPanel() const { return _extendedPanel; }
  // The more-offers tile's click (the shots and tests press it as the player would).
  void OnMoreOffersClick();

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  void ClearContent();
  void UpdateContent();
  void BuildFullWindow();
  void BuildExtendedOnlyWindow();
  void FillPanel(IShopPanelView& panel, bool compact);
  void ShowPanelOfMode(bool animateExtended);
  void RefillContent();
  IShopPanelView& MakePanel();
  void OnCloseClick();

  ui::LazyView<ShopWindowView>& _view;
  std::vector<IShopContentViewController*> _contentControllers;
  IShopDataProvider& _shopDataProvider;
  IShopUIFactory& _uiFactory;
  IIAPController& _iapController;
  ShopAnalyticsHelper& _analyticsHelper;
  contracts::ICommonAudioController& _audioController;
  IShopPanelView* _compactPanel = nullptr;
  IShopPanelView* _extendedPanel = nullptr;
  IShopOfferView* _moreOffersButton = nullptr;
  ShopData _shopData;
  EShopMode _mode = EShopMode::ShopCompact;
  bool _open = false;
  engine::SubscriptionBag _iapEvents;
  engine::Subscription _moreOffersClick;
  engine::Subscription _viewClose;
};

// Tiles by content type, from the registered create behaviours.
class ShopOfferFactory : public IShopOfferFactory, public app::IOrderedInitializable {
 public:
  explicit ShopOfferFactory(std::vector<IShopOfferCreateBehaviour*> behaviours);
  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::ShopOfferFactory; }
  void Initialize() override;
  IShopOfferView* CreateOffer(EShopContentType offerType, const std::string& offerId) override;

 private:
  std::map<EShopContentType, IShopOfferCreateBehaviour*> _behaviours;
};

// Views of the shop's templates, made under the shop's root object.
class ShopViewFactory {
 public:
  ShopViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root, std::string panel,
                  std::string moreOffers)
      : _templates(templates), _root(root), _panel(std::move(panel)), _moreOffers(std::move(moreOffers)) {}
  ShopPanelView& Panel();
  ShopMoreOffersButtonView& MoreOffers();
  ShopOfferEffectView& Effect(const std::string& effectTemplate);

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  std::string _panel, _moreOffers;
};

// Bank tiles from the shop's bank tile template, under the shop's root object.
class ShopBankOfferViewFactory {
 public:
  ShopBankOfferViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root, std::string bank)
      : _templates(templates), _root(root), _bank(std::move(bank)) {}
  ShopBankOfferView& Create();

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  std::string _bank;
};

// Bundle tiles from the shop's bundle tile template, under the shop's root object.
class ShopBundleOfferViewFactory {
 public:
  ShopBundleOfferViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root, std::string bundle)
      : _templates(templates), _root(root), _bundle(std::move(bundle)) {}
  ShopBundleOfferView& Create();

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  std::string _bundle;
};

class ShopUIFactory : public IShopUIFactory {
 public:
  explicit ShopUIFactory(ShopViewFactory& views) : _views(views) {}
  IShopPanelView& CreatePanel() override { return _views.Panel(); }
  IShopOfferView& CreateMoreOffersButton() override { return _views.MoreOffers(); }

 private:
  ShopViewFactory& _views;
};

// Offer id to icon, first entry per id.
struct ShopOfferIconTable {
  std::unordered_map<std::string, contracts::AssetReferenceAtlasedSprite> Icons;
  std::unordered_map<std::string, std::string> Effects;  // offer id to effect template
};
// content/shop/shop_offer_visuals.json: "_offerIcons" [OfferIcon {Name, IconReference}],
// "_offerEffects" [OfferEffect {Name, Effect}]. A file that does not read gives empty tables (logged).
ShopOfferIconTable LoadShopOfferVisuals(const std::string& path);

class ShopIconProvider : public IShopIconProvider, public engine::IDisposable {
 public:
  ShopIconProvider(const ShopOfferIconTable& table, contracts::IFetchablesAtlasedController& atlased)
      : _table(table), _loads(atlased) {}
  void GetOfferIcon(const std::string& iconName, std::function<void(const std::string& sprite)> onCallback) override;
  void Dispose() override;

 private:
  const ShopOfferIconTable& _table;
  contracts::AtlasedSpriteLoads _loads;
  // Each icon is loaded once for the scope and its sprite kept.
  std::unordered_map<std::string, std::string> _loaded;
};

class ShopEffectProvider : public IShopEffectProvider {
 public:
  explicit ShopEffectProvider(const ShopOfferIconTable& table) : _table(table) {}
  const std::string* GetOfferEffect(const std::string& effectName) const override;

 private:
  const ShopOfferIconTable& _table;
};

class ShopOfferEffectFactory : public IShopOfferEffectFactory {
 public:
  ShopOfferEffectFactory(IShopEffectProvider& provider, ShopViewFactory& views) : _provider(provider), _views(views) {}
  IShopOfferEffectView* CreateEffect(const std::string& offerId) override;

 private:
  IShopEffectProvider& _provider;
  ShopViewFactory& _views;
};

}  // namespace shop
