#include "events/battle_pass/analytics/battle_pass_progress_analytics.h"

#include <memory>

#include "contracts/analytics/analytics.h"
#include "engine/di/container.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"

namespace events {

// The season's progress keys for reports below the events.
class BattlePassProgressAnalytics : public contracts::IEventProgressAnalyticsHelper {
 public:
  explicit BattlePassProgressAnalytics(IEventBattlePassAnalyticsHelper& helper) : _helper(helper) {}
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { _helper.WriteEventProgress(data); }

 private:
  IEventBattlePassAnalyticsHelper& _helper;
};

void EventAnalyticsFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext&) {
  scope.Bind<BattlePassProgressAnalytics>().As<contracts::IEventProgressAnalyticsHelper>().FromFactory(
      [](engine::di::Scope& s) {
        return std::make_unique<BattlePassProgressAnalytics>(s.Resolve<IEventBattlePassAnalyticsHelper>());
      });
}

}  // namespace events
