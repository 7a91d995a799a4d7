#pragma once
// Bindings of the HUD counters of coins and stars (the lives counter is the lives'
// own, economy/lives). Each panel's view is made from its template under the
// scene's root when the panel is first needed; the element attacher then hangs it on
// the canvas. Template names are the designers' choice; the defaults are the shipped
// ones under content/templates/ui/panels/.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace economy {

// Template component types "CoinsPanelView", "StarsPanelView" and
// "PanelStateAnimator". Registering again replaces. The installers below register
// them when the library lacks them.
void RegisterHudComponents(engine::TemplateLibrary& library);

// Scene scope: LazyView<CoinsPanelView> from `coinsPanelView`, and CoinsPanel under
// IPanel, IClickablePanel, IAttachableUiElement, IAppearablePanel,
// IRewardItemTargetPanel, IBeforeWindowSwitchListener, ICommonInitializable and
// ICoinsPanel. Needs bound: TemplateLibrary, ICurrencyStorage,
// ICurrencyAmountFormatter, IUiController, IShopAnalyticsHelper, IFiberManager,
// IContextSwitcherController, IPanelAttachSettingsProvider.
void CommonCoinInstaller(engine::di::Scope& scope, engine::GameObject& root,
                         std::string coinsPanelView = "ui/panels/coins_panel");

// Scene scope: LazyView<StarsPanelView> from `starsPanelView`, and StarsPanel under
// IPanel, IClickablePanel, IAttachableUiElement, IAppearablePanel and
// IRewardItemTargetPanel. Needs bound: TemplateLibrary, ICurrencyStorage, IUiController,
// IPanelAttachSettingsProvider.
void CommonStarInstaller(engine::di::Scope& scope, engine::GameObject& root,
                         std::string starsPanelView = "ui/panels/stars_panel");

class HudFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterHudComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CommonCoinInstaller", "CommonStarInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace economy
