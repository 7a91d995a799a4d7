#pragma once
// The lines of the console's "Info" page: what build and player this is, and at which
// story level features unlock. Each generator hands over its lines in display order;
// the page shows the generators one after another in their binding order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/conditions/condition_data.h"
#include "engine/core/event.h"

namespace config {
class IApplicationVersionProvider;
class IContentLimitDataProvider;
}  // namespace config
namespace contracts {
class IAnalyticsDeviceIdHolder;
}
namespace economy {
class IDailyRewardDataProvider;
class IRewardedViedeoDataProvider;
}  // namespace economy
namespace board {
class ILevelDataProvider;
class IStoryLevelNameProvider;
class ITakePreBoostDataProvider;
}  // namespace board
namespace events {
class IEventChainConfigProvider;
class IEventDuckConfigProvider;
class IEventMoneyBoxDataProvider;
}  // namespace events
namespace meta {
class IDaySettings;
class IDaySettingsProvider;
class IFeedbackConfigProvider;
}  // namespace meta
namespace storage {
class ICohortStorage;
}

namespace debug {

struct GeneralInfoData {
  std::string Name;
  std::string Value;
};

using GeneralInfoCallback = std::function<void(const std::vector<GeneralInfoData>&)>;

class IDebugConsoleGeneralInfoGenerator {
 public:
  virtual ~IDebugConsoleGeneralInfoGenerator() = default;
  // At once, later, or never when nothing is ready; a missing callback is ignored.
  virtual void CreateData(GeneralInfoCallback infoCallback) = 0;
};

// "<9", ">9", "=9" from the first Level rule of the list; "??" without one.
std::string GetRequiredLevelInfo(const config::ConditionDataList& conditions);
// The first group holding a Level rule decides.
std::string GetRequiredLevelInfo(const config::ConditionDataGroups& groups);

class GameVersionInfo : public IDebugConsoleGeneralInfoGenerator {
 public:
  explicit GameVersionInfo(config::IApplicationVersionProvider& versionProvider) : _versionProvider(versionProvider) {}
  void CreateData(GeneralInfoCallback infoCallback) override;

 private:
  config::IApplicationVersionProvider& _versionProvider;
};

class CohortInfo : public IDebugConsoleGeneralInfoGenerator {
 public:
  explicit CohortInfo(storage::ICohortStorage& cohortStorage) : _cohortStorage(cohortStorage) {}
  void CreateData(GeneralInfoCallback infoCallback) override;

 private:
  storage::ICohortStorage& _cohortStorage;
};

class AnalyticsInfo : public IDebugConsoleGeneralInfoGenerator {
 public:
  explicit AnalyticsInfo(contracts::IAnalyticsDeviceIdHolder& deviceIdHolder) : _deviceIdHolder(deviceIdHolder) {}
  void CreateData(GeneralInfoCallback infoCallback) override;

 private:
  contracts::IAnalyticsDeviceIdHolder& _deviceIdHolder;
};

// The story levels at which eight features unlock, one line each; a feature whose
// configuration this scene does not hold reads "??".
class FeatureUnlockLevelInfo : public IDebugConsoleGeneralInfoGenerator {
 public:
  FeatureUnlockLevelInfo(economy::IDailyRewardDataProvider& dailyRewardDataProvider,
                         meta::IFeedbackConfigProvider* feedbackConfigProvider,
                         events::IEventMoneyBoxDataProvider* moneyBoxDataProvider,
                         board::ITakePreBoostDataProvider& takePreBoostDataProvider,
                         economy::IRewardedViedeoDataProvider& rewardedVideoDataProvider,
                         events::IEventDuckConfigProvider* duckConfigProvider,
                         config::IContentLimitDataProvider& contentLimitDataProvider,
                         events::IEventChainConfigProvider* chainConfigProvider);
  void CreateData(GeneralInfoCallback infoCallback) override;

 private:
  economy::IDailyRewardDataProvider& _dailyRewardDataProvider;
  meta::IFeedbackConfigProvider* _feedbackConfigProvider;
  events::IEventMoneyBoxDataProvider* _moneyBoxDataProvider;
  board::ITakePreBoostDataProvider& _takePreBoostDataProvider;
  economy::IRewardedViedeoDataProvider& _rewardedVideoDataProvider;
  events::IEventDuckConfigProvider* _duckConfigProvider;
  config::IContentLimitDataProvider& _contentLimitDataProvider;
  events::IEventChainConfigProvider* _chainConfigProvider;
};

// How many quests this version holds and how many story levels pay for those it
// provides. The day settings are gathered once and kept while the generator lives.
class QuestsInfo : public IDebugConsoleGeneralInfoGenerator, public engine::IDisposable {
 public:
  QuestsInfo(meta::IDaySettingsProvider& daySettingsProvider,
             config::IContentLimitDataProvider& contentLimitDataProvider,
             board::IStoryLevelNameProvider& storyLevelNameProvider, board::ILevelDataProvider& levelDataProvider);
  void CreateData(GeneralInfoCallback infoCallback) override;
  void Dispose() override { _daySettings.clear(); }

 private:
  std::vector<GeneralInfoData> Lines();
  std::string RequiredLevelCount(std::int32_t price);

  meta::IDaySettingsProvider& _daySettingsProvider;
  config::IContentLimitDataProvider& _contentLimitDataProvider;
  board::IStoryLevelNameProvider& _storyLevelNameProvider;
  board::ILevelDataProvider& _levelDataProvider;
  std::vector<std::shared_ptr<meta::IDaySettings>> _daySettings;
};

}  // namespace debug
