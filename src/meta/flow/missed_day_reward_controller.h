#pragma once
// The missed-day reward of the day-start intro: whether it is due, the entry for the
// days away, the reward left in the reward memory (the launch queue's reward step shows
// it), the entry's cutscene, and the notifications that announce the reward ahead.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/cutscenes/cutscenes.h"
#include "contracts/notifications/notifications.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "meta/flow/missed_day_reward.h"
#include "meta/flow/missed_day_reward_data.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class ICohortController;
class IConditionsChecker;
}  // namespace config
namespace contracts {
class ICharactersManager;
class ILocalization;
template <typename T>
class IAssetReferenceLoadController;
}  // namespace contracts
namespace economy {
class IRewardMemoryStorage;
}
namespace storage {
class ICohortStorage;
}

namespace storage {
class IDebugConsoleStorage;
}

namespace meta {

class IEventsLaunchDataProvider;

inline constexpr const char* kMissDayRewardReason = "MissDay";

// The entry for `days` whole days away in a list in ascending order of MissDayCount:
// the last whose count is at most `days`. Nullptr for an empty list or fewer days than
// the first entry asks.
const MissDayRewardItemData* ChooseMissDayRewardItem(const std::vector<MissDayRewardItemData>& items,
                                                     std::int32_t days);

class IMissDayCutsceneDatabase : public contracts::ICutsceneGraphDatabase {};

class MissDayCutsceneDatabase : public contracts::CutsceneGraphDatabase<IMissDayCutsceneDatabase> {
 public:
  using CutsceneGraphDatabase::CutsceneGraphDatabase;
};

class IMissDayCutsceneController {
 public:
  virtual ~IMissDayCutsceneController() = default;
  // The cutscene this controller started has finished.
  engine::Event<contracts::CutsceneDataPtr> OnFinish;
  // Nothing for a missing cutscene.
  virtual void StartCutscene(contracts::CutsceneDataPtr cutscene) = 0;
};

// Plays through the cutscenes controller, closing the cutscene window after; without
// one the cutscene is over at once.
class MissDayCutsceneController : public IMissDayCutsceneController, public engine::IDisposable {
 public:
  explicit MissDayCutsceneController(contracts::ICutscenesController* cutscenesController);
  void StartCutscene(contracts::CutsceneDataPtr cutscene) override;
  void Dispose() override;

 private:
  contracts::ICutscenesController* _cutscenesController;
  contracts::CutsceneDataPtr _cutscene;
  engine::Subscription _finish;
};

// Runs once per scene. Records the reward at its start, then waits for the first
// character of the scene (not without a characters manager) and plays the entry's
// cutscene. A key the database does not know, a missing graph loader or a graph
// without cutscene ends it at once, the reward still recorded.
class MissDayRewardController : public IMissedDayRewardController, public engine::IDisposable {
 public:
  MissDayRewardController(IMissDayRewardsDataProvider& dataProvider, IMissDayCutsceneDatabase& cutsceneDatabase,
                          IGameInfoController& gameInfoController, IMissDayCutsceneController& cutsceneController,
                          config::ICohortController& cohortController, config::IConditionsChecker& conditionsChecker,
                          economy::IRewardMemoryStorage& rewardMemoryStorage,
                          contracts::ICharactersManager* charactersManager,
                          IEventsLaunchDataProvider& eventsLaunchDataProvider,
                          contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* cutsceneLoader,
                          storage::IDebugConsoleStorage& debugConsoleStorage);

  // The launch list has a DayMissedRewards entry and its first one is enabled (or the
  // debug console enables the type), the record's rules hold
  // and the player's cohort has entries, the first of them due after the days away.
  bool IsAvailable() override;
  void Start(std::function<void()> onDone) override;
  void Dispose() override;

 private:
  void TryReward();
  void OnGraphLoaded(const std::shared_ptr<contracts::CutsceneGraph>& graph);
  void OnCutsceneFinish(const contracts::CutsceneDataPtr& cutscene);
  void Done();
  std::int32_t DaysAway() const;

  IMissDayRewardsDataProvider& _dataProvider;
  IMissDayCutsceneDatabase& _cutsceneDatabase;
  IGameInfoController& _gameInfoController;
  IMissDayCutsceneController& _cutsceneController;
  config::ICohortController& _cohortController;
  config::IConditionsChecker& _conditionsChecker;
  economy::IRewardMemoryStorage& _rewardMemoryStorage;
  IEventsLaunchDataProvider& _eventsLaunchDataProvider;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* _cutsceneLoader;

  std::optional<MissDayRewardItemData> _rewardItemData;
  contracts::CutsceneDataPtr _awaitedCutscene;
  std::function<void()> _onDone;
  bool _isCharacterCreated = false;
  bool _isStarted = false;
  bool _isCutsceneAsked = false;
  engine::Subscription _createdCharacter;
  engine::Subscription _cutsceneFinish;
  // A graph may arrive after the scene has gone.
  engine::LifetimeToken _alive;
};

// One notification per entry of the player's cohort, due that many days from now. It
// lives in the project scope beside the other collectors, so the cohort is the stored
// one (Nonpaying before the first check), as the scenes' cohort controllers give it.
class MissDayRewardNotificationCollector : public contracts::INotificationCollector,
                                           public contracts::INotificationInitialazable {
 public:
  MissDayRewardNotificationCollector(IMissDayRewardsDataProvider& dataProvider,
                                     app::IDateTimeProvider& dateTimeProvider, storage::ICohortStorage& cohortStorage,
                                     contracts::ILocalization& localization)
      : _dataProvider(dataProvider),
        _dateTimeProvider(dateTimeProvider),
        _cohortStorage(cohortStorage),
        _localization(localization) {}

  bool CanCollect() const override { return _canCollect; }
  void Initialize() override { _canCollect = true; }
  // The entry's NotificationText is a text key, read in the player's language when the
  // notifications are planned; a text that is no key (a remote entry may carry one) is
  // shown as it stands.
  std::vector<contracts::NotificationInfo> Collect(
      const contracts::NotificationAvailability& getNotificationAvailability) override;

 private:
  IMissDayRewardsDataProvider& _dataProvider;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::ICohortStorage& _cohortStorage;
  contracts::ILocalization& _localization;
  bool _canCollect = false;
};

}  // namespace meta
