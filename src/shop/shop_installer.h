#pragma once
// The entry of the shop: its analytics helper, the special offers' saved store, their
// save patches and the rules over the offers.

#include "app/feature_installer.h"

namespace shop {

// Project scope, at its place in the storage list: SpecialOffersStateStorage
// ("SpeciaOffersStateData") as ISpecialOffersStateStorage and IDataStorage, and its
// field of the saved-state view.
void BindSpecialOffersStateStorage(engine::di::Scope& scope);
// Preloader scene: Patch2041, Patch2043 and Patch2044. Needs the offers' state,
// IBuildingsStateStorage and IContentPackCache.
void PreloaderSpecialOffersPatchesInstaller(engine::di::Scope& scope);
// Home scene: Patch2023, Patch2035, Patch20351, Patch2036 and Patch2037. Needs the
// offers' state, slot controller and data provider, the purchase history,
// IBuildingsStateStorage, IHardTutorialStateStorage and IDayStateStorage.
void SpecialOffersPatchesInstaller(engine::di::Scope& scope);

class ShopFeatureInstaller : public app::FeatureInstaller {
 public:
  // The special offers' state at its place ("SpeciaOffersStateData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // ShopAnalyticsHelper as IShopAnalyticsHelper.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "PreloaderInstaller": Patch2041, Patch2043, Patch2044; "PatchInstaller": Patch2023,
  // Patch2035, Patch20351, Patch2036, Patch2037; the offer rules in
  // "MetaConditionInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace shop
