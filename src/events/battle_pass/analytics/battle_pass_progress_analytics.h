#pragma once
// The running events' progress keys for the reports of features below the events: each
// event's analytics helper, seen through the shared contract.

#include "app/feature_installer.h"

namespace events {

class EventAnalyticsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The battle pass's progress keys as a contracts::IEventProgressAnalyticsHelper.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
};

}  // namespace events
