#pragma once
// The story's progression through days and quests: the controller builds the current
// day at the scene's start, opens the day's first quest, advances a quest on each paid
// task, passes it, opens what follows and ends the day; the completion provider answers
// how far the story has come; the journal's data provider keeps the journal's list in
// step with the day.

#include <cstdint>
#include <vector>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"

namespace economy {
class ICurrencyStorage;
}

namespace meta {

class IQuestController {
 public:
  virtual ~IQuestController() = default;
  // A quest passed; listeners see the state before the pass.
  engine::Event<IQuest&> OnFinishQuest;
  // A day's quests were built and its first quest opened.
  engine::Event<> OnDayReset;
  // A day ended (the next one is being built).
  engine::Event<> OnDayFinish;

  // Opens the day's first quest when nothing is open or passed.
  virtual void DayStart() = 0;
  // Moves to the next day; the last day never ends.
  virtual void DayFinish() = 0;
  // One task of that quest was paid and its cutscene has run.
  virtual void QuestFinish(std::int32_t questId) = 0;
};

class QuestController : public IQuestController, public app::IOrderedInitializable, public engine::IDisposable {
 public:
  QuestController(IDayStateStorage& dayStateStorage, IQuestBuilder& questBuilder,
                  IDaySettingsProvider& daySettingsDatabase, IQuestStorage& questStorage, IQuestDatabase& questDatabase)
      : _dayStateStorage(dayStateStorage),
        _questBuilder(questBuilder),
        _daySettingsDatabase(daySettingsDatabase),
        _questStorage(questStorage),
        _questDatabase(questDatabase) {}

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::QuestController; }
  // Builds the current day.
  void Initialize() override { ResetDay(); }
  void DayStart() override;
  void DayFinish() override;
  // An id that is not open, not in the journal's list or not in the database changes
  // nothing (logged).
  void QuestFinish(std::int32_t questId) override;
  void Dispose() override { OnFinishQuest.Clear(); }

 private:
  void ResetDay();
  void RepairMissedQuests();
  bool IsUnlocked(const IQuest& quest) const;

  IDayStateStorage& _dayStateStorage;
  IQuestBuilder& _questBuilder;
  IDaySettingsProvider& _daySettingsDatabase;
  IQuestStorage& _questStorage;
  IQuestDatabase& _questDatabase;
};

class QuestComplitedProvider : public IQuestComplitedProvider {
 public:
  QuestComplitedProvider(IQuestStorage& questStorage, IDayStateStorage& dayStateStorage, IQuestDatabase& questDatabase,
                         IQuestBuilder& questBuilder)
      : _questStorage(questStorage),
        _dayStateStorage(dayStateStorage),
        _questDatabase(questDatabase),
        _questBuilder(questBuilder) {}

  // A passed id today's database does not hold is dropped from the passed list (saved)
  // by the query that meets it.
  bool IsQuestComplited(std::int32_t questNumber) const override;
  bool IsInQuestInterval(std::int32_t numberFrom, std::int32_t numberTo) const override;
  bool IsInPreciseQuestInterval(std::int32_t numberFrom, std::int32_t numberTo) const override;
  bool IsQuestComplitedInAnyDays(std::int32_t questNumber, std::int32_t task) const override;
  bool IsQuestCompletedPreviously(std::int32_t questNumber) const override;

 private:
  bool CompletedToday(std::int32_t questNumber) const;

  IQuestStorage& _questStorage;
  IDayStateStorage& _dayStateStorage;
  IQuestDatabase& _questDatabase;
  IQuestBuilder& _questBuilder;
};

class IQuestDataProvider {
 public:
  virtual ~IQuestDataProvider() = default;
  // The journal's models: the open quests, and once more, marked closing, the quests
  // that have just left the day's open list.
  virtual std::vector<QuestItemViewDataModel> GetList() = 0;
  // Some listed task is not paid yet and the player holds its stars.
  virtual bool HasQuestsToComplete() = 0;
};

class QuestDataProvider : public IQuestDataProvider {
 public:
  QuestDataProvider(IDayStateStorage& dayStateStorage, IQuestStorage& questStorage,
                    IQuestItemViewDataModelFactory& questItemViewDataModelFactory,
                    economy::ICurrencyStorage& currencyStorage)
      : _dayStateStorage(dayStateStorage),
        _questStorage(questStorage),
        _questItemViewDataModelFactory(questItemViewDataModelFactory),
        _currencyStorage(currencyStorage) {}
  std::vector<QuestItemViewDataModel> GetList() override;
  bool HasQuestsToComplete() override;

 private:
  IDayStateStorage& _dayStateStorage;
  IQuestStorage& _questStorage;
  IQuestItemViewDataModelFactory& _questItemViewDataModelFactory;
  economy::ICurrencyStorage& _currencyStorage;
};

// The model of one stored open quest: its current task, or its last once all are paid.
class QuestItemViewDataModelFactory : public IQuestItemViewDataModelFactory {
 public:
  QuestItemViewDataModelFactory(IQuestDatabase& questDatabase, IQuestItemTaskExecutor& taskExecutor)
      : _questDatabase(questDatabase), _taskExecutor(taskExecutor) {}
  std::optional<QuestItemViewDataModel> Create(const QuestData& item) override;

 private:
  IQuestDatabase& _questDatabase;
  IQuestItemTaskExecutor& _taskExecutor;
};

}  // namespace meta
