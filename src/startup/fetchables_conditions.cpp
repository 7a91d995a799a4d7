/*
 * Answers one configuration condition by asking the fetchables controller whether the label in the
 * condition's String is loaded, downloading nothing itself.
 */
#include "startup/fetchables_conditions.h"

#include "engine/di/container.h"

namespace startup {

using config::ConditionData;

bool HaveBundleCondition::CheckCondition(const ConditionData& data) {
  return _fetchablesController.IsLabelLoaded(data.String);
}

void FetchablesConditionsInstaller(engine::di::Scope& scope) {
  scope.Bind<HaveBundleCondition>().As<config::ICondition>();
}

}  // namespace startup
