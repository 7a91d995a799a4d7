/*
 * Each condition takes its quest number from Value0: one passes once today's passed quests reach
 * that number, the other once that very quest is done, today or on an earlier day.
 */
#include "meta/quests/quest_conditions.h"

#include "engine/di/container.h"

namespace meta {

using config::ConditionData;

bool RequiredQuestCondition::CheckCondition(const ConditionData& data) {
  return _questComplitedProvider.IsQuestComplited(data.Value0);
}

bool QuestCompeteNumberCondition::CheckCondition(const ConditionData& data) {
  return _questComplitedProvider.IsQuestCompletedPreviously(data.Value0);
}

void QuestConditionsInstaller(engine::di::Scope& scope) {
  scope.Bind<RequiredQuestCondition>().As<config::ICondition>();
  scope.Bind<QuestCompeteNumberCondition>().As<config::ICondition>();
}

}  // namespace meta
