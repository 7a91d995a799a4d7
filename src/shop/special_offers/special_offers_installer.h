#pragma once
// The entry of the special offers: their saved state, records and selection services,
// their save patches and the rules over them.

#include <string>

#include "app/feature_installer.h"

namespace shop {

// Project scope, at its place in the storage list: SpecialOffersStateStorage
// ("SpeciaOffersStateData") as ISpecialOffersStateStorage and IDataStorage, and its
// field of the saved-state view.
void BindSpecialOffersStateStorage(engine::di::Scope& scope);
// Project scope: the offers' items database (content/shop/special_offers_items.json),
// ActivitySinceLastOfferCounter, SpecialOffersDataProvider,
// SpecialOfferSessionShowStateModel, OfferTypeCooldownController.
void GlobalSpecialOffersInstaller(engine::di::Scope& scope, const std::string& contentDir);
// The home scene: the window visuals (content/shop/special_offer_visuals.json), the
// selection services, the debugged values, the purchase handlers and the buying, the
// clock, the window with its builder, the side panel, the scheduler, the wiring and the
// launch step. Needs the shop's catalogue and purchase service, the currencies' grant,
// icons and confirmation, the rules, the building state and the lose counter.
void MetaSpecialOffersInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);
// Each scene that runs offers: the designer asset
// (content/shop/special_offers_database.json), SpecialOffersTriggersDataProvider,
// SpecialOffersSlotController, SpecialOffersCurrentInfoProvider,
// ReadyToStartOffersProvider, ContinueShowOffersProvider and the facade over them.
void SpecialOffersSelectionInstaller(engine::di::Scope& scope, const std::string& contentDir);
// Preloader scene: Patch2041, Patch2043 and Patch2044. Needs the offers' state,
// IBuildingsStateStorage and IContentPackCache.
void PreloaderSpecialOffersPatchesInstaller(engine::di::Scope& scope);
// Home scene: Patch2023, Patch2035, Patch20351, Patch2036 and Patch2037. Needs the
// offers' state, slot controller and data provider, the purchase history,
// IBuildingsStateStorage, IHardTutorialStateStorage and IDayStateStorage.
void SpecialOffersPatchesInstaller(engine::di::Scope& scope);

class SpecialOffersFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "SpeciaOffersStateData" at its place.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "PreloaderInstaller" and "PatchInstaller": the save patches; "MetaConditionInstaller"
  // and "SpecialOffersTriggerConditionsInstaller": the offer rules;
  // "MetaSpecialOffersInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace shop
