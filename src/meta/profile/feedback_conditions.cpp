/*
 * Checks the feedback request's cooldown and supplies its shown count to the shared comparison,
 * and binds both rules as conditions.
 */
#include "meta/profile/feedback_conditions.h"

#include "engine/di/container.h"

namespace meta {

using config::ConditionData;
using config::ECompareType;

bool FeedbackCooldownDaysCondition::CheckCondition(const ConditionData& data) {
  if (data.Comparer != ECompareType::MoreThan) return false;
  const engine::DateTime readyTime = _feedbackStateStorage.LastShowTime().AddDays(static_cast<double>(data.Value0));
  // The comparison is strict: last shown on 1 March at 10:00 with Value0 3, it fails at exactly
  // 10:00 on 4 March and holds just after.
  return _dateTimeProvider.GetCurrentTime() > readyTime;
}

std::optional<std::int32_t> FeedbackShownCountCondition::Fact(IFeedbackStateStorage& feedbackStateStorage,
                                                              const ConditionData&) {
  return feedbackStateStorage.ShownCount();
}

void FeedbackConditionsInstaller(engine::di::Scope& scope) {
  scope.Bind<FeedbackCooldownDaysCondition>().As<config::ICondition>();
  scope.Bind<FeedbackShownCountCondition>().As<config::ICondition>();
}

}  // namespace meta
