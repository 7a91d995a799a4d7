/*
 * Gathers the features' own registration functions into three calls: one passes a template library
 * to the component registrations, the other two bind the interface services and the economy into
 * the project scope they are given. Nothing is kept here between calls, so the order inside each
 * function is the only link between the installers.
 */
#include "composition/feature_installers.h"

#include "composition/project_context.h"
#include "economy/currency_installers.h"
#include "economy/daily/daily_installer.h"
#include "economy/extra_moves/extra_moves_installer.h"
#include "economy/hud/hud_installer.h"
#include "economy/lives/lives_installer.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "engine/di/container.h"
#include "services/application_links.h"
#include "shop/shop_analytics.h"
#include "startup/startup_installer.h"
#include "ui/animations/animation_components.h"
#include "ui/curtains/curtains_installer.h"
#include "ui/modifiers/modifiers.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/simple_windows/simple_windows_installer.h"
#include "ui/ui_installers.h"
#include "ui/view_animations/view_animations.h"

namespace composition {

using engine::di::Scope;

// A template's components are looked up by registered type, so these calls belong before the first
// template that names one of them is instantiated.
void RegisterFeatureComponents(engine::TemplateLibrary& templates) {
  ui::RegisterCommonUIComponents(templates);
  ui::RegisterUiAnimationComponents(templates);
  ui::RegisterViewAnimationComponents(templates);
  ui::RegisterCurtainsComponents(templates);
  ui::RegisterProgressBarComponents(templates);
  economy::RegisterHudComponents(templates);
  economy::RegisterExtraMovesComponents(templates);
  ui::RegisterSimpleWindowComponents(templates);
  economy::RegisterLivesComponents(templates);
  economy::RegisterDailyRewardComponents(templates);
  economy::RegisterRewardUiComponents(templates);
}

void GlobalInterfaceInstaller(Scope& scope, ProjectContext& project) {
  // The project context is needed for the content folder alone; the attach settings get it here,
  // the currencies in the economy installer below, and the other installers work from the scope.
  ui::GlobalPanelsAttachSettingsInstaller(scope, project.Services().contentDir);
  startup::BuiltinAtlasedSpritesInstaller(scope);
  services::DesktopApplicationLinksInstaller(scope);
  ui::ProgressBarInstaller(scope);
  // The shop's own helper comes with the shop; the panels that open it only name
  // the window they were in.
  scope.Bind<shop::ShopAnalyticsHelper>().As<contracts::IShopAnalyticsHelper>();
}

void GlobalEconomyInstaller(Scope& scope, ProjectContext& project) {
  economy::GlobalCurrencyInstaller(scope, project.Services().contentDir);
  economy::SaveRewardInstaller(scope);
  economy::GlobalHealthInstaller(scope);
  economy::GlobalInfinitePreBoostInstaller(scope);
  economy::GlobalDailyRewardInstaller(scope);
  // After the lives behaviour, which the registry takes from the scope.
  ui::ModifierInstaller(scope);
}

}  // namespace composition
