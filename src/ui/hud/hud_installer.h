#pragma once
// Bindings of the HUD counters. Each panel's view is made from its template under the
// scene's root when the panel is first needed; the element attacher then hangs it on
// the canvas. Template names are the designers' choice; the defaults are the shipped
// ones under content/templates/ui/panels/.

#include <string>

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace ui {

// Template component types "CoinsPanelView", "HealthPanelView", "StarsPanelView" and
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

// Scene scope, in this order: the HealthPanelIconsDatabase read from
// `healthIconsDatabase` (a missing or unreadable file is logged and names no icons),
// IHealthIconsProvider to it, LazyView<HealthPanelView> from `healthPanelView`, and
// HealthPanel under IPanel, IClickablePanel, IAttachableUiElement, IAppearablePanel,
// IRewardItemTargetPanel, IUpdatable and ICommonInitializable. Needs bound:
// TemplateLibrary, IHealthController, ILocalization, ITimeFormatter, IUiController,
// IFetchablesAtlasedController, IPanelAttachSettingsProvider.
void CommonHealthPanelInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                const std::string& healthIconsDatabase,
                                std::string healthPanelView = "ui/panels/lives_panel");

// Scene scope: LazyView<StarsPanelView> from `starsPanelView`, and StarsPanel under
// IPanel, IClickablePanel, IAttachableUiElement, IAppearablePanel and
// IRewardItemTargetPanel. Needs bound: TemplateLibrary, ICurrencyStorage, IUiController,
// IPanelAttachSettingsProvider.
void CommonStarInstaller(engine::di::Scope& scope, engine::GameObject& root,
                         std::string starsPanelView = "ui/panels/stars_panel");

// Project scope, until the content download serves atlases:
// BuiltinAtlasedSpritesController as IFetchablesAtlasedController.
void BuiltinAtlasedSpritesInstaller(engine::di::Scope& scope);

}  // namespace ui
