#pragma once
// The entry of the shop: the catalogue and the store purchase service (project scope),
// the shop window with its bank and bundle tiles and the store's dialogs (each scene that
// offers the shop) and its analytics helper.

#include <string>

#include "app/feature_installer.h"

namespace shop {

// Project scope: SandboxStoreStorage ("SandboxStoreData"), the sandbox store's open
// transactions, saved with the game's records.
void BindSandboxStoreStorage(engine::di::Scope& scope);
// Project scope (a step of the plugin installer): SKUDataProvider, also read once the
// configuration is in.
void BindSKUDataProvider(engine::di::Scope& scope);
// Project scope: SandboxStore (IStoreService) with its settings file, IAPController.
void GlobalShopInstaller(engine::di::Scope& scope, const std::string& contentDir);

struct ShopTemplates {
  std::string _shopWindowView = "ui/shop/shop_window";
  std::string _shopPanelView = "ui/shop/shop_panel";
  std::string _shopBankOfferView = "ui/shop/shop_bank_offer";
  std::string _shopBundleOfferView = "ui/shop/shop_bundle_offer";
  std::string _shopMoreOffersButtonView = "ui/shop/shop_more_offers";
  std::string _storePurchaseWindowView = "ui/shop/store_purchase_window";
};

// A scene that offers the shop: ShopWindow and its view, ShopDataProvider,
// ShopBuyingController, ShopCompletedPurchaseModifier (over the double-coins item when
// the scene binds one, else one that changes nothing), the bank and bundle kinds, the
// icon and effect providers (content/shop/shop_offer_visuals.json), the factories, the
// store's purchase dialog and the scene listener of the store.
void CommonShopInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir,
                         const ShopTemplates& templates = {});

class ShopFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The sandbox store's transactions ("SandboxStoreData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // ShopAnalyticsHelper as IShopAnalyticsHelper; GlobalShopInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "CommonShopInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace shop
