#pragma once
// The extend offers' entry: the offer table (project scope), the saved state at its
// place in the save layer, and in the home scene the window, panel, buying, analytics,
// controller and launch step. The season they extend (IExtendableSeason) is the battle
// pass's, bound by its home-scene installer.

#include <string>

#include "app/feature_installer.h"

namespace shop {

// Project scope, at its place in the storage list: ExtendOffersStateStorage
// ("ExtendOffersStateData") as IExtendOffersStateStorage and IDataStorage.
void BindExtendOffersStateStorage(engine::di::Scope& scope);
// Project scope: ExtendOffersDataProvider.
void GlobalExtendOffersInstaller(engine::di::Scope& scope);
// Home scene: the window templates (content/shop/extend_offer_blueprints.json), the
// visuals (content/shop/extend_offer_visuals.json), the icon view, ExtendOfferWindow,
// ExtendOfferController, ExtendOfferPanel, ExtendOfferAnalyticsTracker,
// ExtendOffersLauncher, ExtendOfferVisualDataProvider, ExtendOfferWindowViewBuilder,
// ExtendOfferBuyingController and ExtendOfferWindowFactory.
void MetaExtendOffersInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

class ExtendOffersFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaExtendOffersInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace shop
