#pragma once
// The player's payer cohort (non-paying, average, paying), derived from the purchase
// history with two thresholds in days from configuration and kept in the save. A check
// (every scene start, or when the cohort is asked for while none is known) can only
// lower it; a purchase can only raise it, by the configured table of the current cohort
// and the kind of offer bought. Testers may force a cohort; the real one returns when
// the force is lifted.

#include <cstdint>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/initialization.h"
#include "config/config_database.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "storage/cohort_storage.h"
#include "storage/offer_type.h"
#include "storage/purchase_history.h"

namespace config {

using storage::ECohort;

struct OfferToCohortData {
  storage::EOfferType OfferType = storage::EOfferType::None;  // the kind of offer bought
  ECohort CohortType = ECohort::Nonpaying;                    // the cohort to move to
};

// The purchase rules of one current cohort.
struct CohortOfferData {
  ECohort CurrentCohort = ECohort::Nonpaying;
  std::vector<OfferToCohortData> OfferData;
};

// Configuration "Cohorts".
struct CohortConfigData {
  std::int32_t AverageToNonpayingDays = 0;
  std::int32_t PayingToAverageDays = 0;
  std::vector<::config::CohortOfferData> CohortOfferData;
};

engine::Result<void> ReadConfig(const std::string& text, CohortConfigData& out);

class ICohortConfigDataProvider {
 public:
  virtual ~ICohortConfigDataProvider() = default;
  // A record has been read; checks wait for it.
  virtual bool Inited() const = 0;
  virtual const CohortConfigData& GetData() const = 0;
};

class CohortConfigDataProvider : public ICohortConfigDataProvider, public IAfterConfigDatabaseInitializable {
 public:
  explicit CohortConfigDataProvider(IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  // Without a readable record Inited stays false: checks keep waiting and the saved
  // cohort stays as it is, rather than every player dropping to non-paying on
  // thresholds of 0.
  void Initialize() override;
  bool Inited() const override { return _inited; }
  const CohortConfigData& GetData() const override { return _data; }

 private:
  IConfigDatabase& _configDatabase;
  CohortConfigData _data;
  bool _inited = false;
};

class ICohortController {
 public:
  virtual ~ICohortController() = default;
  // The stored cohort, Nonpaying while none is known (then a check is started).
  virtual ECohort GetCurrentCohort() = 0;
  virtual void SetDebugCohort(ECohort cohort) = 0;
  // Lifts the force; the real cohort shows at once, without a check.
  virtual void ResetToCurrentCohort() = 0;
};

class CohortController : public ICohortController, public app::ICommonInitializable, public engine::IDisposable {
 public:
  CohortController(ICohortConfigDataProvider& config, app::IDateTimeProvider& dateTime,
                   storage::IPlayerPurchaseHistoryStorage& purchaseHistory, storage::ICohortStorage& storage,
                   app::IFiberManager& fibers);

  // Starts a check.
  void Initialize() override;
  ECohort GetCurrentCohort() override;
  void SetDebugCohort(ECohort cohort) override;
  void ResetToCurrentCohort() override;
  void Dispose() override;

  // The cohort the history gives now (the forced one while forced).
  ECohort ComputeCohort() const;
  // Stores the computed cohort when none is stored or it is lower than the stored one.
  void CheckCohort();

 private:
  void StartCheck();
  engine::Routine CheckWhenConfigured();
  void OnPurchase();

  ICohortConfigDataProvider& _config;
  app::IDateTimeProvider& _dateTime;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistory;
  storage::ICohortStorage& _storage;
  app::IFiberManager& _fibers;
  engine::RoutineHandle _pendingCheck;
  engine::Subscription _purchaseSubscription;
};

}  // namespace config
