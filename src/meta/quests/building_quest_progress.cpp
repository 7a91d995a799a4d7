/*
 * Answers the gates by scanning passed and open quests, turning their ids into quest numbers
 * through the database.
 */
#include "meta/quests/building_quest_progress.h"

#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"

namespace meta {

bool QuestServicesBuildingProgress::IsQuestComplitedInAnyDays(std::int32_t questNumber, std::int32_t task) const {
  if (!_questDatabase) return false;
  for (const std::int32_t id : _questStorage.GetQuestsPassed()) {
    const IQuest* quest = _questDatabase->Get(id);
    if (quest && quest->Number() == questNumber) return true;
  }
  for (const QuestInfo& open : _dayStateStorage.Data().OpenQuests) {
    const IQuest* quest = _questDatabase->Get(open.Id);
    if (!quest) continue;
    // An open quest further on passes the gate too: for quest 5, task 2, an open quest 6 or quest
    // 5 at task 3 passes, quest 5 at task 2 does not.
    if (quest->Number() > questNumber || (quest->Number() == questNumber && open.Task > task)) return true;
  }
  return false;
}

bool QuestServicesBuildingProgress::IsQuestCompletedPreviously(std::int32_t questNumber) const {
  return _questComplitedProvider && _questComplitedProvider->IsQuestCompletedPreviously(questNumber);
}

}  // namespace meta
