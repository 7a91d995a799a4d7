#pragma once
// The entry of the shop: the catalogue and the store purchase service (project scope),
// the shop window with its bank and bundle tiles and the store's dialogs (each scene that
// offers the shop), its analytics helper, the special offers' saved store, their save
// patches and the rules over the offers.

#include <string>

#include "app/feature_installer.h"

namespace shop {

// Project scope, at its place in the storage list: SpecialOffersStateStorage
// ("SpeciaOffersStateData") as ISpecialOffersStateStorage and IDataStorage, and its
// field of the saved-state view.
void BindSpecialOffersStateStorage(engine::di::Scope& scope);
// Project scope: SandboxStoreStorage ("SandboxStoreData"), the sandbox store's open
// transactions, saved with the game's records.
void BindSandboxStoreStorage(engine::di::Scope& scope);
// Preloader scene: Patch2041, Patch2043 and Patch2044. Needs the offers' state,
// IBuildingsStateStorage and IContentPackCache.
void PreloaderSpecialOffersPatchesInstaller(engine::di::Scope& scope);
// Home scene: Patch2023, Patch2035, Patch20351, Patch2036 and Patch2037. Needs the
// offers' state, slot controller and data provider, the purchase history,
// IBuildingsStateStorage, IHardTutorialStateStorage and IDayStateStorage.
void SpecialOffersPatchesInstaller(engine::di::Scope& scope);

// Project scope: SKUDataProvider, SandboxStore (IStoreService) with its settings file,
// IAPController.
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
  // The special offers' state at its place ("SpeciaOffersStateData"), the sandbox store's
  // transactions ("SandboxStoreData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // ShopAnalyticsHelper as IShopAnalyticsHelper; GlobalShopInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "PreloaderInstaller": Patch2041, Patch2043, Patch2044; "PatchInstaller": Patch2023,
  // Patch2035, Patch20351, Patch2036, Patch2037; the offer rules in
  // "MetaConditionInstaller"; "CommonShopInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace shop
