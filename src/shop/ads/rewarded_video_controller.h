/*
 * Four concrete classes are joined only by references handed to their constructors, so the objects
 * behind those references must outlive them. The data provider holds the one copy of the
 * configuration, and the initializer, the award controller and the view controller each keep a
 * reference to it. The provider and the initializer start in the configuration phase, the view
 * controller in the common one. Watching a video and paying for it are split: the view controller
 * has no reference to the rewards or the windows and reaches them through the award interface.
 */
#pragma once
// The rewarded video: its configuration once configuration is ready, the ads service
// initialised with its game id, the view window (MaximumViews per CooldownHours), the
// availability test and the payout of a finished view through the reward memory and
// the universal reward window.

#include <cstdint>
#include <optional>

#include "app/initialization.h"
#include "config/config_database.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "economy/rewards/rewards.h"
#include "engine/core/lifetime.h"
#include "shop/ads/ad_controller.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class ICohortController;
class IConditionsChecker;
}  // namespace config
namespace economy {
class IRewardMemoryStorage;
class IRewardsController;
}  // namespace economy
namespace storage {
class IStorageTransactions;
}
namespace ui {
class IUiController;
}
namespace app {
class IFiberManager;
}

namespace shop {

class RewardedViedeoDataProvider : public economy::IRewardedViedeoDataProvider,
                                   public config::IAfterConfigDatabaseInitializable {
 public:
  // Only stores the reference; nothing is read from the database until Initialize, so building the
  // provider early is fine.
  explicit RewardedViedeoDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  void Initialize() override;
  // Points into this object, so the pointer must not be kept beyond the provider's life or across
  // a refill of the data. Null means that no configuration is held, and callers have to test for
  // it.
  const economy::RewardedVideoData* GetData() const override { return _data ? &*_data : nullptr; }

 private:
  config::IConfigDatabase& _configDatabase;
  // Empty until a record is held, which keeps "no configuration" apart from a record full of
  // default values.
  std::optional<economy::RewardedVideoData> _data;
};

class IRewardedVideoInitializer {
 public:
  virtual ~IRewardedVideoInitializer() = default;
  virtual bool IsInitialized() const = 0;
  virtual void ForceInitialize() = 0;
};

// Both ways in, the configuration phase through Initialize and a direct call through the
// interface, end in ForceInitialize, so the once-a-run rule has to be kept there and nowhere else.
class RewardedVideoInitializer : public IRewardedVideoInitializer, public config::IAfterConfigDatabaseInitializable {
 public:
  RewardedVideoInitializer(economy::IRewardedViedeoDataProvider& dataProvider, IAdController& adController)
      : _dataProvider(dataProvider), _adController(adController) {}
  void Initialize() override { ForceInitialize(); }
  bool IsInitialized() const override { return _isInitialized; }
  // Once a run, whatever the service later reports.
  void ForceInitialize() override;

 private:
  economy::IRewardedViedeoDataProvider& _dataProvider;
  IAdController& _adController;
  // IsInitialized reports this flag alone and does not ask the ads service.
  bool _isInitialized = false;
};

class IRewardedVideoAwardController {
 public:
  virtual ~IRewardedVideoAwardController() = default;
  virtual void GiveReward() = 0;
};

class RewardedVideoAwardController : public IRewardedVideoAwardController {
 public:
  RewardedVideoAwardController(economy::IRewardedViedeoDataProvider& dataProvider,
                               economy::IRewardedVideoStorage& storage, economy::IRewardMemoryStorage& rewardMemory,
                               economy::IRewardsController& rewardsController, ui::IUiController& uiController,
                               app::IFiberManager& fiberManager)
      : _dataProvider(dataProvider),
        _storage(storage),
        _rewardMemory(rewardMemory),
        _rewardsController(rewardsController),
        _uiController(uiController),
        _fiberManager(fiberManager) {}
  // The entry of the view just counted; reason "Ads<n>Count". Remembered at once, shown
  // once the clip's window has closed and the stack has settled.
  void GiveReward() override;

 private:
  // Takes its own handle to the reward, so the caller's may go away while this one waits.
  void ShowWhenSettled(economy::RewardInfoPtr reward);

  economy::IRewardedViedeoDataProvider& _dataProvider;
  economy::IRewardedVideoStorage& _storage;
  economy::IRewardMemoryStorage& _rewardMemory;
  economy::IRewardsController& _rewardsController;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  // Declared last, so it is the first member destroyed; keep it at the end when adding fields.
  engine::LifetimeToken _lifetime;
};

class RewardedVideoController : public economy::IRewardedVideoController, public app::ICommonInitializable {
 public:
  RewardedVideoController(economy::IRewardedViedeoDataProvider& dataProvider, IRewardedVideoInitializer& initializer,
                          economy::IRewardedVideoStorage& storage, IAdController& adController,
                          config::IConditionsChecker& conditionsChecker, config::ICohortController& cohortController,
                          app::IDateTimeProvider& dateTimeProvider, IRewardedVideoAwardController& awardController,
                          storage::IStorageTransactions& transactions)
      : _dataProvider(dataProvider),
        _initializer(initializer),
        _storage(storage),
        _adController(adController),
        _conditionsChecker(conditionsChecker),
        _cohortController(cohortController),
        _dateTimeProvider(dateTimeProvider),
        _awardController(awardController),
        _transactions(transactions) {}

  // The start does nothing but the cooldown check, the same public call that others may make later
  // in the run.
  void Initialize() override { CheckCooldown(); }
  // False without a configuration.
  bool IsAvailable() override;
  // Returns nothing, so a caller cannot tell from the call whether a video was shown.
  void Show() override;
  void CheckCooldown() override;

 private:
  void Completed(EShowResult result);

  economy::IRewardedViedeoDataProvider& _dataProvider;
  IRewardedVideoInitializer& _initializer;
  economy::IRewardedVideoStorage& _storage;
  IAdController& _adController;
  config::IConditionsChecker& _conditionsChecker;
  config::ICohortController& _cohortController;
  app::IDateTimeProvider& _dateTimeProvider;
  IRewardedVideoAwardController& _awardController;
  storage::IStorageTransactions& _transactions;
  engine::LifetimeToken _lifetime;
};

}  // namespace shop
