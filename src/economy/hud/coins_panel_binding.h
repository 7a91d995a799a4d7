/*
 * Puts a coins counter into a scene's scope in two steps: first the view made from a template,
 * then a panel class of the caller's choice on top of it. The steps can be called apart, but the
 * panel's factory resolves the LazyView that the first step binds, so a scene that calls only the
 * second has to bind that view itself.
 */
#pragma once
// The coins panel's binding, shared by the scenes that bind a kind of their own.

#include <memory>
#include <string>
#include <utility>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/scene_switching.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/hud/coins_panel.h"
#include "economy/hud/hud_installer.h"
#include "economy/rewards/reward_target.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/windows/template_view.h"

namespace economy {

// LazyView<CoinsPanelView> from `coinsPanelView`.
inline void BindCoinsPanelView(engine::di::Scope& scope, engine::GameObject& root, std::string coinsPanelView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // Registering again would replace entries already in the library, so it happens only while this
  // name is absent.
  if (!templates.HasComponentType("CoinsPanelView")) RegisterHudComponents(templates);
  ui::BindSingleElement<CoinsPanelView>(scope, root, std::move(coinsPanelView));
}

// TPanel (a CoinsPanel, built as one) over that view, under every interface
// CommonCoinInstaller names.
template <typename TPanel>
void BindCoinsPanelAs(engine::di::Scope& scope) {
  scope.Bind<TPanel>()
      .template As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel,
                   IRewardItemTargetPanel, ui::IBeforeWindowSwitchListener, app::ICommonInitializable, ICoinsPanel>()
      .FromFactory([](engine::di::Scope& s) {
        // TPanel's constructor must accept the same eight arguments as CoinsPanel, in this order.
        // Get() supplies the view, so the view binding has to exist by the time the factory runs.
        return std::make_unique<TPanel>(
            s.template Resolve<ui::LazyView<CoinsPanelView>>().Get(), s.template Resolve<ICurrencyStorage>(),
            s.template Resolve<ICurrencyAmountFormatter>(), s.template Resolve<ui::IUiController>(),
            s.template Resolve<contracts::IShopAnalyticsHelper>(), s.template Resolve<app::IFiberManager>(),
            s.template Resolve<app::IContextSwitcherController>(),
            s.template Resolve<ui::IPanelAttachSettingsProvider>());
      });
}

template <typename TPanel>
void BindCoinsPanel(engine::di::Scope& scope, engine::GameObject& root, std::string coinsPanelView) {
  BindCoinsPanelView(scope, root, std::move(coinsPanelView));
  BindCoinsPanelAs<TPanel>(scope);
}

}  // namespace economy
