#pragma once
// The buildings' quest gates answered from the quest services.

#include <cstdint>

#include "meta/buildings/building_quest_progress.h"

namespace meta {

class DayStateStorage;
class IQuestComplitedProvider;
class IQuestDatabase;
class IQuestStorage;

// Over the journal's storages and, where the scene has them, today's quest database and
// the completion provider; without them no gate counts as passed.
class QuestServicesBuildingProgress : public IBuildingQuestProgress {
 public:
  QuestServicesBuildingProgress(IQuestStorage& questStorage, DayStateStorage& dayStateStorage,
                                IQuestDatabase* questDatabase, IQuestComplitedProvider* questCompletedProvider)
      : _questStorage(questStorage),
        _dayStateStorage(dayStateStorage),
        _questDatabase(questDatabase),
        _questComplitedProvider(questCompletedProvider) {}

  bool IsQuestComplitedInAnyDays(std::int32_t questNumber, std::int32_t task) const override;
  bool IsQuestCompletedPreviously(std::int32_t questNumber) const override;

 private:
  IQuestStorage& _questStorage;
  DayStateStorage& _dayStateStorage;
  IQuestDatabase* _questDatabase;
  IQuestComplitedProvider* _questComplitedProvider;
};

}  // namespace meta
