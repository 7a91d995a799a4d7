#pragma once
// The combine offers' entry: the configuration's provider and the run's flag (project
// scope), the saved state at its place in the save layer, and in the home scene the
// launcher, countdown, finish, purchase, window, panel and analytics; level scenes get
// a purchase stand-in so the analytics helper can be made there too.

#include <string>

#include "app/feature_installer.h"

namespace shop {

struct CombineOffersTemplates {
  std::string _combineSpecialOfferIconView = "ui/shop/combine_offer_icon";
  std::string _combineDoubleSpecialOfferWindowView = "ui/shop/combine_offer_window";
};

// Project scope, at its place in the storage list: CombineOffersStorage
// ("CombineOffersStorage") as ICombineOffersStorage and IDataStorage.
void BindCombineOffersStorage(engine::di::Scope& scope);
// Project scope: CombineOffersDataProvider, CombineOffersVirtualStorage.
void GlobalCombineOffersInstaller(engine::di::Scope& scope);
// Home scene: the views, CombineOffersLauncher, CombineOffersInfoProvider,
// CombineOffersWindow, CombineOfferTimeController, CombineOffersPanel,
// CombineOfferPurchaseController, CombineOfferStartFinishController,
// CombineOfferEventTracker, CombineOffersAnalyticsReporter.
void MetaCombineOffersInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                const CombineOffersTemplates& templates = {});
// Every scene that reports purchases: CombineOffersAnalyticsHelper.
void CommonCombineOffersInstaller(engine::di::Scope& scope);
// Level scenes: CombineOfferAnalyticCoreStub.
void CoreCombineOffersInstaller(engine::di::Scope& scope);

class CombineOffersFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaCombineOffersInstaller", "CommonCombineOffersInstaller", "CoreCombineOffersInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace shop
