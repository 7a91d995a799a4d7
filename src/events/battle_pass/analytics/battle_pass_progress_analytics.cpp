/*
 * Binds one adapter that shows the battle pass's analytics helper through the shared progress
 * contract; its factory resolves IEventBattlePassAnalyticsHelper when it runs, so that helper
 * needs a binding by then.
 */
#include "events/battle_pass/analytics/battle_pass_progress_analytics.h"

#include <memory>

#include "contracts/analytics/analytics.h"
#include "engine/di/container.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"

namespace events {

void EventAnalyticsFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext&) {
  scope.Bind<BattlePassProgressAnalytics>().As<contracts::IEventProgressAnalyticsHelper>().FromFactory(
      [](engine::di::Scope& s) {
        return std::make_unique<BattlePassProgressAnalytics>(s.Resolve<IEventBattlePassAnalyticsHelper>());
      });
}

}  // namespace events
