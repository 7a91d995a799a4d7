#pragma once
// What designers configure of the money box (remote record MoneyBox): the cooldown after a
// purchase, the terms of each payer cohort (milestones, store product, coin factor) and the
// start rules with their date windows. Read once configuration is ready; the home scene, the
// level scenes and the room ask IEventMoneyBoxDataProvider.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"

namespace app {
class IDateTimeProvider;
class ITimeParser;
}  // namespace app

namespace events {

class IEventMoneyBoxStorage;

// Fill state of the box; chooses its sprites.
enum class EEventMoneyBoxType : std::int32_t {
  NotReached = 0,
  First = 1,
  Second = 2,
};

enum class EMilestoneType : std::int32_t {
  Milestone1 = 0,
  Milestone2 = 1,
};

// The last milestone window shown in the current cycle.
enum class EShowedProgressType : std::int32_t {
  FirstStart = 0,
  FirstMilestone = 1,
  SecondMilestone = 2,
};

// The terms of the box for one payer cohort (Id: an ECohort value).
struct CohortData {
  std::int32_t Id = 0;
  std::int32_t Milestone1 = 0;
  std::int32_t Milestone2 = 0;
  std::string Price;
  std::int32_t CoinsMultiplier = 0;
};

struct EventMoneyBoxData {
  std::string LocalizationKey;
  std::int32_t BuyCDDay = 0;
  std::vector<CohortData> CohortDatas;
  config::ConditionDataGroups ConditionDatas;
};

engine::Result<void> ReadConfig(const std::string& text, EventMoneyBoxData& out);

class IEventMoneyBoxDataProvider {
 public:
  virtual ~IEventMoneyBoxDataProvider() = default;
  virtual std::int32_t BuyCDDay() const = 0;
  virtual const EventMoneyBoxData& GetData() const = 0;
  virtual const config::ConditionDataGroups& GetConditions() const = 0;
  // The entry of the cohort fixed at the cycle start; nullptr when none serves it.
  virtual const CohortData* GetCohortData() const = 0;
  virtual EEventMoneyBoxType GetMoneyBoxType() const = 0;
  virtual bool IsThisEventPurchased(const std::string& idEvent) const = 0;
  virtual bool IsThisEventShowed(const std::string& idEvent) const = 0;
  virtual std::vector<std::string> GetEventDateIds() const = 0;
  // The run of the last begun window before the first still to come; "FirstStart" without one.
  virtual std::string GetEventDateId() const = 0;
  virtual engine::DateTime GetFinishDate() const = 0;
  // The end of the dated window whose run is `runId` (as GetEventDateId names it); none for
  // a run outside any window or a window without an end, which runs on.
  virtual std::optional<engine::DateTime> GetRunFinishDate(const std::string& runId) const = 0;
  // The debug milestones replace the cohort's during a debug start; 0 without a cohort entry.
  virtual std::int32_t GetMilestone(EMilestoneType type) const = 0;
  virtual std::int32_t GetRequiredLevel() const = 0;
  // Some cohort sells the box under this product id.
  virtual bool IsOwnCohortId(const std::string& id) const = 0;
};

class EventMoneyBoxDataProvider : public IEventMoneyBoxDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  EventMoneyBoxDataProvider(config::IConfigDatabase& configDatabase, app::ITimeParser& timeParser,
                            app::IDateTimeProvider& dateTimeProvider, IEventMoneyBoxStorage& storage);

  void Initialize() override;
  // Takes a record as a read from the database would (tests). A cohort entry whose terms
  // cannot hold a box (a milestone above its cap, a negative value, no product) is logged
  // naming the field and left out: its players get no box rather than a broken one.
  void SetRecord(EventMoneyBoxData record);

  std::int32_t BuyCDDay() const override { return _data.BuyCDDay; }
  const EventMoneyBoxData& GetData() const override { return _data; }
  const config::ConditionDataGroups& GetConditions() const override { return _data.ConditionDatas; }
  const CohortData* GetCohortData() const override;
  EEventMoneyBoxType GetMoneyBoxType() const override;
  bool IsThisEventPurchased(const std::string& idEvent) const override;
  bool IsThisEventShowed(const std::string& idEvent) const override;
  std::vector<std::string> GetEventDateIds() const override;
  std::string GetEventDateId() const override;
  engine::DateTime GetFinishDate() const override;
  std::optional<engine::DateTime> GetRunFinishDate(const std::string& runId) const override;
  std::int32_t GetMilestone(EMilestoneType type) const override;
  std::int32_t GetRequiredLevel() const override;
  bool IsOwnCohortId(const std::string& id) const override;

 private:
  const config::ConditionDataList* CurrentWindow() const;
  bool IsThisEvent(const std::string& idEvent) const;

  config::IConfigDatabase& _configDatabase;
  app::ITimeParser& _timeParser;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventMoneyBoxStorage& _storage;
  EventMoneyBoxData _data;
};

// The coin factor of a won level: the debug one during a debug start, else the cohort's.
class ICoinsMultiplierDataProvider {
 public:
  virtual ~ICoinsMultiplierDataProvider() = default;
  virtual std::int32_t GetCoinsMultiplier() const = 0;
};

class CoinsMultiplierDataProvider : public ICoinsMultiplierDataProvider {
 public:
  CoinsMultiplierDataProvider(IEventMoneyBoxStorage& storage, IEventMoneyBoxDataProvider& dataProvider)
      : _storage(storage), _dataProvider(dataProvider) {}
  std::int32_t GetCoinsMultiplier() const override;

 private:
  IEventMoneyBoxStorage& _storage;
  IEventMoneyBoxDataProvider& _dataProvider;
};

}  // namespace events
