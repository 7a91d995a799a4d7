/*
 * Wires the chest event's analytics into three scopes: the whole game, the home scene and the
 * chest level scene. The project-wide step binds the chest's own helper, which the home and level
 * trackers resolve, so it must be reachable from both scene scopes. Trackers bound as IDisposable
 * are marked NonLazy and get their collaborators through a factory lambda, which resolves them
 * when it runs and not when it is bound. A binding may therefore stand below the trackers that use
 * it. Trackers that also need the other events' helpers get them through OtherEvents.
 */
#include "events/chest/analytics/event_chest_analytics_installer.h"

#include <memory>

#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "board/goals/level_reward.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/sequences/level_finish.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/currencies/currency.h"
#include "engine/di/container.h"
#include "events/chest/analytics/event_chest_analytics.h"
#include "events/chest/home/event_chest_home.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "services/analytics/analytics_installer.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/resource_analytics.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/shop_analytics.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

namespace {

// Called inside a factory with that factory's scope, so the list holds the helpers reachable when
// the tracker is built, not when the installer ran.
EventProgressHelpers OtherEvents(Scope& s) {
  // ResolveAll also yields the chest's own helper, because it is bound as an
  // IEventProgressAnalyticsHelper too. Passing it as the second argument identifies which entry is
  // the chest itself.
  return OtherEventHelpers(s.ResolveAll<contracts::IEventProgressAnalyticsHelper>(),
                           s.Resolve<IEventChestAnalyticsHelper>());
}

}  // namespace

// Runs at project scope from EventChestFeatureInstaller::InstallProject, ahead of the scene
// installers that count on these bindings.
void GlobalEventChestAnalyticsInstaller(Scope& scope) {
  // Both interfaces are needed: the chest's trackers ask for the first, while the second puts the
  // chest among the helpers that OtherEvents collects. Without the second, the chest would be
  // missing from that list.
  scope.Bind<EventChestAnalyticsHelper>().As<IEventChestAnalyticsHelper, contracts::IEventProgressAnalyticsHelper>();
  scope.Bind<EventChestRunAnalyticsKeys>().As<services::IChainRunAnalyticsKeys>();
}

// The root object goes unused, but the parameter stays because the function is registered directly
// as a scene installer, which is called with a scope and a root.
void MetaEventChestAnalyticsInstaller(Scope& scope, engine::GameObject&) {
  // Needs IEventChestWindow, which comes from the home window installer and not from this file, so
  // a scene that lists this installer must have the chest window bound too.
  scope.Bind<EventChestRewardTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChestRewardTracker>(
            s.Resolve<IEventChestWindow>(), s.Resolve<IEventChestStorage>(),
            s.Resolve<contracts::ICommonAnalyticsHelper>(), s.Resolve<contracts::IAnalyticsMediator>(),
            s.Resolve<IEventChestLevelNameProvider>(), s.Resolve<IEventChestAnalyticsHelper>(), OtherEvents(s));
      })
      .NonLazy();
  // Depends on the controller that MetaEventChestRulesInstaller binds. As it is bound only under
  // IDisposable, nothing would ask for it by a more telling interface, hence NonLazy.
  scope.Bind<EventChestStartTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChestStartTracker>(
            s.Resolve<IEventChestController>(), s.Resolve<contracts::IAnalyticsMediator>(),
            s.Resolve<IEventChestStorage>(), s.Resolve<contracts::ICommonAnalyticsHelper>(), OtherEvents(s));
      })
      .NonLazy();
  // The Meta and Core namespaces each have a class of this name. The home one also takes the level
  // name provider and the report condition, which the level one does without.
  scope.Bind<Meta::EventChestIAPTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The special offer and combine offer parts come through TryResolve, so the tracker must
        // cope with either being absent. The other parts are required.
        return std::make_unique<Meta::EventChestIAPTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<shop::IIAPController>(),
            s.Resolve<IEventChestLevelNameProvider>(), s.Resolve<contracts::IEventChestAnalyticsReportCondition>(),
            s.Resolve<services::ICommonIAPAnalyticsHelper>(), s.TryResolve<shop::ISpecialOffersAnalyticsTracker>(),
            s.Resolve<IEventChestAnalyticsHelper>(), s.TryResolve<shop::ICombineOffersAnalyticsHelper>(),
            OtherEvents(s));
      })
      .NonLazy();
  // Takes the same report condition as the purchase tracker above, so a change to that condition
  // affects both home trackers.
  scope.Bind<Meta::EventChestCoinSpendTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<Meta::EventChestCoinSpendTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<economy::ICurrencyStorage>(),
            s.Resolve<contracts::ICommonAnalyticsHelper>(), s.Resolve<IEventChestLevelNameProvider>(),
            s.Resolve<contracts::IEventChestAnalyticsReportCondition>(), s.Resolve<IEventChestAnalyticsHelper>(),
            OtherEvents(s));
      })
      .NonLazy();
  // Bound last although two trackers above resolve it, which works because their factories ask for
  // it later. The listener interface lets it follow window switches as well as answer the
  // trackers.
  scope.Bind<EventChestAnalyticsReportCondition>()
      .As<contracts::IEventChestAnalyticsReportCondition, ui::IAfterWindowSwitchListener>();
}

void CoreEventChestAnalyticsInstaller(Scope& scope, engine::GameObject& root) {
  // The services qualifier is essential: unqualified, the name would find this very function and
  // recurse without end.
  services::CoreEventChestAnalyticsInstaller(scope, root);
  // Serves the finish tracker below through the first interface and hears about level loading
  // through the second, so dropping either one cuts off a user of it.
  scope.Bind<EventChestLevelAnalyticsHelper>()
      .As<IEventChestLevelAnalyticsHelper, contracts::IAnalyticsLevelLoadingListener>();
  // Here and in the other factories the Resolve calls are function arguments, which C++ evaluates
  // in no fixed order, so none may rely on another having run first.
  scope.Bind<EventChestSpendResourcesAnalyticsTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChestSpendResourcesAnalyticsTracker>(
            s.Resolve<services::ISpendResourcesAnalyticsHelper>(), s.Resolve<contracts::ILevelAnalyticsHelper>(),
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<IEventChestAnalyticsHelper>(),
            s.Resolve<contracts::ICommonAnalyticsHelper>(), OtherEvents(s));
      })
      .NonLazy();
  scope.Bind<EventChestLevelContinueAnalyticsTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChestLevelContinueAnalyticsTracker>(
            s.Resolve<contracts::ILevelAnalyticsHelper>(), s.Resolve<contracts::IAnalyticsMediator>(),
            s.Resolve<IEventChestAnalyticsHelper>(), s.Resolve<contracts::ICommonAnalyticsHelper>(), OtherEvents(s));
      })
      .NonLazy();
  // The one tracker here that also listens for application pause, so it needs both interfaces in
  // its binding.
  scope.Bind<EventChestLevelFinishAnalyticsTracker>()
      .As<app::IApplicationPauseListener, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The level reward provider is optional: it is there when the scene also runs
        // CoreEventChestLevelRewardProviderInstaller, and otherwise the tracker gets nothing for
        // it. The resource analytics helper is looked up the same way, though this installer binds
        // it at its end.
        return std::make_unique<EventChestLevelFinishAnalyticsTracker>(
            s.Resolve<board::ILevelFinishController>(), s.Resolve<contracts::IAnalyticsMediator>(),
            s.Resolve<contracts::ILevelAnalyticsHelper>(), s.Resolve<board::ILevelGoalModel>(),
            s.Resolve<board::ILevelModel>(), s.TryResolve<board::ICoreCurrentLevelRewardProvider>(),
            s.Resolve<contracts::ICommonAnalyticsHelper>(), s.Resolve<IEventChestLevelAnalyticsHelper>(),
            s.Resolve<IEventChestAnalyticsHelper>(), s.TryResolve<services::IResourceAnalyticsHelper>(),
            OtherEvents(s));
      })
      .NonLazy();
  scope.Bind<EventChestLevelStartAnalyticsTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChestLevelStartAnalyticsTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<contracts::ILevelAnalyticsHelper>(),
            s.Resolve<contracts::ICommonAnalyticsHelper>(), s.Resolve<IEventChestAnalyticsHelper>(),
            s.Resolve<board::ILevelGoalModel>(), OtherEvents(s));
      })
      .NonLazy();
  scope.Bind<Core::EventChestCoinSpendTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<Core::EventChestCoinSpendTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<economy::ICurrencyStorage>(),
            s.Resolve<contracts::ICommonAnalyticsHelper>(), s.Resolve<IEventChestAnalyticsHelper>(), OtherEvents(s));
      })
      .NonLazy();
  // Unlike its home namesake, it takes no level name provider and no report condition, since the
  // condition is bound by the home installer.
  scope.Bind<Core::EventChestIAPTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<Core::EventChestIAPTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<shop::IIAPController>(),
            s.Resolve<IEventChestAnalyticsHelper>(), s.Resolve<services::ICommonIAPAnalyticsHelper>(),
            s.TryResolve<shop::ISpecialOffersAnalyticsTracker>(), s.TryResolve<shop::ICombineOffersAnalyticsHelper>(),
            OtherEvents(s));
      })
      .NonLazy();
  // Takes no list of other events, unlike the trackers around it.
  scope.Bind<EventChestShopAnalyticsTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChestShopAnalyticsTracker>(s.Resolve<contracts::IAnalyticsMediator>(),
                                                                s.Resolve<shop::ShopAnalyticsHelper>(),
                                                                s.Resolve<IEventChestAnalyticsHelper>());
      })
      .NonLazy();
  // Not marked NonLazy, unlike the trackers above: it is bound as a window switch listener, an
  // interface under which it can be asked for.
  scope.Bind<EventChestTakePreboostAnalyticsTracker>().As<ui::IAfterWindowSwitchListener>().FromFactory([](Scope& s) {
    return std::make_unique<EventChestTakePreboostAnalyticsTracker>(
        s.Resolve<contracts::ILevelAnalyticsHelper>(), s.Resolve<contracts::IAnalyticsMediator>(),
        s.Resolve<IEventChestAnalyticsHelper>(), s.Resolve<services::IBoosterAnalyticsHelper>(), OtherEvents(s));
  });
  // Supplies the helper that the finish tracker's factory looks up with TryResolve. Removing it
  // would raise no error there, just leave the tracker without it.
  scope.Bind<services::ResourceAnalyticsHelper>().As<services::IResourceAnalyticsHelper>();
}

}  // namespace events
