#pragma once
// The rules that ask how far the story has come.

#include "config/conditions/condition_kinds.h"
#include "meta/quests/quest_completed_provider.h"

namespace engine::di {
class Scope;
}

namespace meta {

class RequiredQuestCondition : public config::ConditionOf<config::EConditionType::RequiredQuest> {
 public:
  explicit RequiredQuestCondition(IQuestComplitedProvider& questCompletedProvider)
      : _questComplitedProvider(questCompletedProvider) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  IQuestComplitedProvider& _questComplitedProvider;
};

class QuestCompeteNumberCondition : public config::ConditionOf<config::EConditionType::QuestCompeteNumber> {
 public:
  explicit QuestCompeteNumberCondition(IQuestComplitedProvider& questCompletedProvider)
      : _questComplitedProvider(questCompletedProvider) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  IQuestComplitedProvider& _questComplitedProvider;
};

// Home scenes, with the meta rule kinds: the two kinds above. Needs IQuestComplitedProvider.
void QuestConditionsInstaller(engine::di::Scope& scope);

}  // namespace meta
