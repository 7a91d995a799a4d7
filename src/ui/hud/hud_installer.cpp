/*
 * Connects the coin, health and star counters to a dependency scope. A panel installer first sees
 * that the template component types exist, then binds a view by template name, then binds the
 * panel with a factory that pulls the view and services from the scope. Since the factories
 * resolve their needs when they run, services may be bound after the installer call, but before
 * the panel is first resolved. The health installer also loads its icon table during the call
 * itself.
 */
#include "ui/hud/hud_installer.h"

#include <memory>
#include <utility>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "economy/currency.h"
#include "economy/currency_presentation.h"
#include "economy/health.h"
#include "economy/reward_target.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "services/localization.h"
#include "shop/shop_analytics.h"
#include "startup/fetchables.h"
#include "ui/hud/builtin_atlased_sprites.h"
#include "ui/hud/coins_panel.h"
#include "ui/hud/health_panel.h"
#include "ui/hud/panel_state_animator.h"
#include "ui/hud/stars_panel.h"
#include "ui/windows/template_view.h"

namespace ui {

using engine::di::Scope;

namespace {

// The coins type stands for the whole set: if the library already has "CoinsPanelView", none of
// the four types is registered here. Whoever registers that name separately must register the
// other three too, or their templates lack a component type.
void EnsureRegistered(Scope& scope) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  if (!templates.HasComponentType("CoinsPanelView")) RegisterHudComponents(templates);
}

}  // namespace

void RegisterHudComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("CoinsPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<CoinsPanelView>();
                            });
  library.RegisterComponent("HealthPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<HealthPanelView>();
                            });
  library.RegisterComponent("StarsPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<StarsPanelView>();
                            });
  // States: 0 home with the plus sign, 1 moved without it, 2 moved with it, 3 home
  // without it.
  library.RegisterComponent("PanelStateAnimator",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& animator = o.AddComponent<PanelStateAnimator>();
                              // A template without "moveOffset" gets a zero offset, so states 1
                              // and 2 stay at home and differ just in the plus sign. With {0, 40},
                              // state 1 sits at {0, 40} without the sign and state 3 at {0, 0}
                              // without it.
                              const engine::Vec2 move = p.GetVec2("moveOffset", {0.0f, 0.0f});
                              animator.SetDuration(p.GetFloat("duration", 0.25f));
                              animator.SetPose(0, {{0.0f, 0.0f}, true});
                              animator.SetPose(1, {move, false});
                              animator.SetPose(2, {move, true});
                              animator.SetPose(3, {{0.0f, 0.0f}, false});
                              return animator;
                            });
}

void CommonCoinInstaller(Scope& scope, engine::GameObject& root, std::string coinsPanelView) {
  EnsureRegistered(scope);
  BindSingleElement<CoinsPanelView>(scope, root, std::move(coinsPanelView));
  scope.Bind<CoinsPanel>()
      .As<IPanel, IClickablePanel, IAttachableUiElement, IAppearablePanel, economy::IRewardItemTargetPanel,
          IBeforeWindowSwitchListener, app::ICommonInitializable, ICoinsPanel>()
      .FromFactory([](Scope& s) {
        // C++ leaves the order of these argument evaluations open, so no Resolve here may count on
        // another having run first, the view's Get() included.
        return std::make_unique<CoinsPanel>(
            s.Resolve<LazyView<CoinsPanelView>>().Get(), s.Resolve<economy::ICurrencyStorage>(),
            s.Resolve<economy::ICurrencyAmountFormatter>(), s.Resolve<IUiController>(),
            s.Resolve<shop::IShopAnalyticsHelper>(), s.Resolve<app::IFiberManager>(),
            s.Resolve<app::IContextSwitcherController>(), s.Resolve<IPanelAttachSettingsProvider>());
      });
}

void CommonHealthPanelInstaller(Scope& scope, engine::GameObject& root, const std::string& healthIconsDatabase,
                                std::string healthPanelView) {
  EnsureRegistered(scope);
  // Read during installation rather than in the factory, so the file is loaded even if the panel
  // is never resolved. The first argument is the name given to the loader for its messages.
  auto icons = std::make_unique<HealthPanelIconsDatabase>(
      engine::LoadOrDefault("CommonHealthPanelInstaller", healthIconsDatabase, HealthPanelIconsDatabase::Read));
  // The scope takes ownership, and `icons` is null from here on. The panel factory below reaches
  // the table through IHealthIconsProvider.
  scope.BindInstance(std::move(icons)).As<IHealthIconsProvider>();
  BindSingleElement<HealthPanelView>(scope, root, std::move(healthPanelView));
  // Unlike the other two panels, this one is also listed as IUpdatable.
  scope.Bind<HealthPanel>()
      .As<IPanel, IClickablePanel, IAttachableUiElement, IAppearablePanel, economy::IRewardItemTargetPanel,
          app::IUpdatable, app::ICommonInitializable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<HealthPanel>(
            s.Resolve<LazyView<HealthPanelView>>().Get(), s.Resolve<economy::IHealthController>(),
            s.Resolve<services::ILocalization>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<IUiController>(),
            s.Resolve<IHealthIconsProvider>(), s.Resolve<startup::IFetchablesAtlasedController>(),
            s.Resolve<IPanelAttachSettingsProvider>());
      });
}

void CommonStarInstaller(Scope& scope, engine::GameObject& root, std::string starsPanelView) {
  EnsureRegistered(scope);
  BindSingleElement<StarsPanelView>(scope, root, std::move(starsPanelView));
  // Neither ICommonInitializable nor IUpdatable is listed, so start-up or per-frame work added to
  // StarsPanel needs its interface added here as well.
  scope.Bind<StarsPanel>()
      .As<IPanel, IClickablePanel, IAttachableUiElement, IAppearablePanel, economy::IRewardItemTargetPanel>()
      .FromFactory([](Scope& s) {
        // StarsPanel keeps the view, the storage and the UI controller as references, so they must
        // outlive it.
        return std::make_unique<StarsPanel>(s.Resolve<LazyView<StarsPanelView>>().Get(),
                                            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<IUiController>(),
                                            s.Resolve<IPanelAttachSettingsProvider>());
      });
}

void BuiltinAtlasedSpritesInstaller(Scope& scope) {
  // Load counts live inside the controller, so a Load and its Unload must reach the same instance
  // for the count to balance.
  scope.Bind<BuiltinAtlasedSpritesController>().As<startup::IFetchablesAtlasedController>();
}

}  // namespace ui
