#pragma once
// The entry of the special offers: their saved state, records and selection services,
// their save patches and the rules over them.

#include <functional>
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
// A scene where offers run (home, room), in this order: the closing alert's view, the
// window visuals (content/shop/special_offer_visuals.json), the designer asset
// (content/shop/special_offers_database.json), the window, the side panel that
// `bindPanel` binds (as ISpecialOffersPanel and the panel interfaces) and the window's
// builder, the scheduler, the buying, the icon factory, the debugged values, the
// wiring, the visuals provider, the trigger settings, the closing alert, the bought
// offer's object (in the diner's saved building state), the launch step that
// `bindLauncher` binds, the selection services and their facade, what follows a
// purchase (cooldowns, the lose streak, the slot-0 reset), the offer analytics and the
// offers' life in analytics (CommonSpecialOfferEventTracker), the clock, the shop's
// special-offer kind, the content preview and the window and tile view factories. The
// window's moments are reported by the home scene's analytics
// (MetaSpecialOfferEventTracker). Needs the shop's catalogue, purchase service and tile
// services, the currencies' grant and icons, the rules and the building state.
void SpecialOffersRunningInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir,
                                   const std::function<void(engine::di::Scope&)>& bindPanel,
                                   const std::function<void(engine::di::Scope&)>& bindLauncher);
// The home scene: SpecialOffersRunningInstaller with SpecialOffersPanel and the launch
// step SpecialOffersLauncher.
void MetaSpecialOffersInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);
// The level scenes: what sells running offers in the level's shop and follows their
// purchase, with the inert scheduler, so none starts there.
void CoreSpecialOffersInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);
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
  // "PreloaderPatchInstaller" and "PatchInstaller": the save patches; "MetaConditionInstaller":
  // every offer rule of the home scene; "SpecialOffersTriggerConditionsInstaller": the
  // trigger rules alone, for the event scenes that offer without the home scene's rules;
  // "MetaSpecialOffersInstaller" and "CoreSpecialOffersInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace shop
