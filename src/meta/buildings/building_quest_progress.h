#pragma once
// What the buildings ask of the story's progress, answered from the quest services:
// the quest gates of the designer's default building record.

#include <cstdint>

namespace meta {

class DayStateStorage;
class IQuestCompletedProvider;
class IQuestDatabase;
class IQuestStorage;

class IBuildingQuestProgress {
 public:
  virtual ~IBuildingQuestProgress() = default;
  // Today's quest of that number was passed, or an open quest lies beyond it (a higher
  // number, or the same number at a later task than `task`).
  virtual bool IsQuestCompletedInAnyDays(std::int32_t questNumber, std::int32_t task) const = 0;
  // The quest's day lies before the current day, or it was passed today.
  virtual bool IsQuestCompletedPreviously(std::int32_t questNumber) const = 0;
};

// Over the journal's storages and, where the scene has them, today's quest database and
// the completion provider; without them no gate counts as passed.
class QuestServicesBuildingProgress : public IBuildingQuestProgress {
 public:
  QuestServicesBuildingProgress(IQuestStorage& questStorage, DayStateStorage& dayStateStorage,
                                IQuestDatabase* questDatabase, IQuestCompletedProvider* questCompletedProvider)
      : _questStorage(questStorage),
        _dayStateStorage(dayStateStorage),
        _questDatabase(questDatabase),
        _questCompletedProvider(questCompletedProvider) {}

  bool IsQuestCompletedInAnyDays(std::int32_t questNumber, std::int32_t task) const override;
  bool IsQuestCompletedPreviously(std::int32_t questNumber) const override;

 private:
  IQuestStorage& _questStorage;
  DayStateStorage& _dayStateStorage;
  IQuestDatabase* _questDatabase;
  IQuestCompletedProvider* _questCompletedProvider;
};

}  // namespace meta
