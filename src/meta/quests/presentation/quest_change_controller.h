#pragma once
// Moving the story to a chosen quest number without playing a cutscene: the building,
// clutter and zone effects of every quest cutscene up to the current day are taken
// back, those of every quest before the target are applied again, and the day and quest
// records are rewritten so that the target quest is the one open.

#include <cstdint>
#include <functional>

#include "app/fibers.h"
#include "engine/core/lifetime.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"

namespace contracts {
class ICutsceneStepData;
}

namespace storage {
class IStorageTransactions;
}

namespace meta {

class IProxyBuildingStateStorage;
class ITemporaryBuildingStateStorage;
class IBuildingGarbageViewStorage;
class IMaskedZoneController;
class IRewardProgressBarController;

class QuestChangeController : public IQuestChangeController, public engine::IDisposable {
 public:
  QuestChangeController(IDayStateStorage& dayStateStorage, IQuestStorage& questStorage,
                        IDaySettingsProvider& daySettingsDatabase, IQuestBuilder& questBuilder,
                        IQuestDatabase& questDatabase, IRewardProgressBarController& rewardProgressBarController,
                        IProxyBuildingStateStorage& proxyBuildingStateStorage,
                        IBuildingGarbageViewStorage& garbageViewStorage, IMaskedZoneController& maskedZoneController,
                        app::IFiberManager& fiberManager, ITemporaryBuildingStateStorage& temporaryBuildingStateStorage,
                        storage::IStorageTransactions* transactions = nullptr);

  // Callers start one move at a time; a quest number no day holds changes no record.
  void ChangeCurrentQuest(std::int32_t questNumber, std::function<void()> onFinish) override;
  void CompleteAllQuests(std::function<void()> onFinish) override;
  void ClearAllQuests(std::function<void()> onFinish) override;
  void DisableMasks() override;
  void Dispose() override { _lifetime.End(); }

  // The scene effect of one step, applied or taken back; other kinds do nothing.
  void ApplyStep(const contracts::ICutsceneStepData& step);
  void RevertStep(const contracts::ICutsceneStepData& step);

 private:
  engine::Routine Move(std::int32_t questNumber, std::int32_t targetDay, std::function<void()> onFinish);
  engine::Routine WalkDayQuests(std::int32_t day, bool backwards, engine::LifetimeToken::Handle alive);
  void RevertQuest(std::int32_t number);
  void ApplyQuest(std::int32_t number);
  void WriteState(std::int32_t questNumber, std::int32_t targetDay, const std::function<void()>& onFinish);
  void RestoreGarbage(const std::string& index);

  IDayStateStorage& _dayStateStorage;
  IQuestStorage& _questStorage;
  IDaySettingsProvider& _daySettingsDatabase;
  IQuestBuilder& _questBuilder;
  IQuestDatabase& _questDatabase;
  IRewardProgressBarController& _rewardProgressBarController;
  IProxyBuildingStateStorage& _proxyBuildingStateStorage;
  IBuildingGarbageViewStorage& _garbageViewStorage;
  IMaskedZoneController& _maskedZoneController;
  app::IFiberManager& _fiberManager;
  ITemporaryBuildingStateStorage& _temporaryBuildingStateStorage;
  // The day and quest records of a move are one change (absent in tests without a save).
  storage::IStorageTransactions* _transactions;
  engine::LifetimeToken _lifetime;
};

}  // namespace meta
