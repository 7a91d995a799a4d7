/*
 * Teaches the template library to build the HUD's view components and binds the coins and stars
 * panels into a scene's scope. The feature registers the components and two named scene
 * installers. An installer makes sure the components are known, binds a view by template name,
 * then binds a panel whose factory resolves that view. Registration has to come before a view is
 * built, because templates refer to their components by these names.
 */
#include "economy/hud/hud_installer.h"

#include <memory>
#include <utility>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/scene_switching.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/hud/coins_panel.h"
#include "economy/hud/coins_panel_binding.h"
#include "economy/hud/panel_state_animator.h"
#include "economy/hud/stars_panel.h"
#include "economy/rewards/reward_target.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/windows/template_view.h"

namespace economy {

using engine::di::Scope;

namespace {

// One name stands for all three components, since RegisterHudComponents adds them together. The
// check keeps entries already in the library from being replaced.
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
  library.RegisterComponent("StarsPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<StarsPanelView>();
                            });
  // States: 0 home with the plus sign, 1 moved without it, 2 moved with it, 3 home
  // without it.
  library.RegisterComponent("PanelStateAnimator",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& animator = o.AddComponent<PanelStateAnimator>();
                              // Without a moveOffset the moved poses coincide with home, and
                              // states 1 and 2 then differ only in the plus sign.
                              const engine::Vec2 move = p.GetVec2("moveOffset", {0.0f, 0.0f});
                              animator.SetDuration(p.GetFloat("duration", 0.25f));
                              // The indexes are the values of ECoinsPanelState, so the two must
                              // change together. With a moveOffset of (0, 80), state 1 puts the
                              // panel 80 units from home on y and hides the plus sign.
                              animator.SetPose(0, {{0.0f, 0.0f}, true});
                              animator.SetPose(1, {move, false});
                              animator.SetPose(2, {move, true});
                              animator.SetPose(3, {{0.0f, 0.0f}, false});
                              return animator;
                            });
}

void CommonCoinInstaller(Scope& scope, engine::GameObject& root, std::string coinsPanelView) {
  BindCoinsPanel<CoinsPanel>(scope, root, std::move(coinsPanelView));
}

void CommonStarInstaller(Scope& scope, engine::GameObject& root, std::string starsPanelView) {
  EnsureRegistered(scope);
  ui::BindSingleElement<StarsPanelView>(scope, root, std::move(starsPanelView));
  scope.Bind<StarsPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel, IRewardItemTargetPanel>()
      .FromFactory([](Scope& s) {
        // Dependencies are looked up when the factory runs, not while the installer binds.
        return std::make_unique<StarsPanel>(s.Resolve<ui::LazyView<StarsPanelView>>().Get(),
                                            s.Resolve<ICurrencyStorage>(), s.Resolve<ui::IUiController>(),
                                            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
}

void HudFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) { RegisterHudComponents(templates); }

void HudFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // The lambda lets the header's default template name apply; a function pointer would not carry
  // the default argument.
  registry.Register("CommonCoinInstaller", [](Scope& s, engine::GameObject& root) { CommonCoinInstaller(s, root); });
  registry.Register("CommonStarInstaller", [](Scope& s, engine::GameObject& root) { CommonStarInstaller(s, root); });
}

}  // namespace economy
