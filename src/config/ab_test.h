#pragma once
// A/B tests: the remote service puts the player in a test and a group and hands the
// pair over as configuration; a start-up step remembers it and reports a change once.

#include <optional>
#include <string>

#include "app/preloader_launcher.h"
#include "config/config_database.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "storage/data_storage.h"

namespace contracts {
class IAnalyticsMediator;
class ICommonAnalyticsHelper;
}  // namespace contracts

namespace config {

// The configuration record (EConfigType::ABTest) and, in the same shape, the saved one
// (key "ABTestStorageData"). An absent value differs from the empty text.
struct ABTestData {
  std::optional<std::string> ABTestName;
  std::optional<std::string> ABTestCohort;
  bool operator==(const ABTestData&) const = default;
};

engine::Result<void> ReadConfig(const std::string& text, ABTestData& out);
bool ReadRecord(const std::string& text, ABTestData& out);
// Absent values are written as null.
std::string WriteRecord(const ABTestData& record);

class IABTestDataProvider {
 public:
  virtual ~IABTestDataProvider() = default;
  // Nothing until configuration was read, or when no ABTest record could be read.
  virtual const std::optional<ABTestData>& GetData() const = 0;
};

class ABTestDataProvider : public IABTestDataProvider, public IAfterConfigDatabaseInitializable {
 public:
  explicit ABTestDataProvider(IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  void Initialize() override { _data = _configDatabase.GetConfig<ABTestData>(EConfigType::ABTest); }
  const std::optional<ABTestData>& GetData() const override { return _data; }

 private:
  IConfigDatabase& _configDatabase;
  std::optional<ABTestData> _data;
};

class IABTestStorage {
 public:
  virtual ~IABTestStorage() = default;
  virtual std::optional<std::string> GetABTestName() const = 0;
  virtual std::optional<std::string> GetABTestCohort() const = 0;
  // Store and save only when the value changes.
  virtual void SetABTestName(std::optional<std::string> data) = 0;
  virtual void SetABTestCohort(std::optional<std::string> data) = 0;
};

class ABTestStorage : public storage::DataStorage<ABTestData>, public IABTestStorage {
 public:
  static constexpr const char* StorageKey = "ABTestStorageData";
  ABTestStorage() : DataStorage(StorageKey) {}

  std::optional<std::string> GetABTestName() const override { return _data.ABTestName; }
  std::optional<std::string> GetABTestCohort() const override { return _data.ABTestCohort; }
  void SetABTestName(std::optional<std::string> data) override;
  void SetABTestCohort(std::optional<std::string> data) override;
};

// The A/B start-up step.
class ABTestController : public app::IOrderedLauncher, public app::IPreloaderLauncher, public engine::IDisposable {
 public:
  static constexpr const char* EventName = "ABTest";

  ABTestController(contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                   contracts::IAnalyticsMediator& analyticsMediator, IABTestDataProvider& dataProvider,
                   IABTestStorage& storage)
      : _commonAnalyticsHelper(commonAnalyticsHelper),
        _analyticsMediator(analyticsMediator),
        _dataProvider(dataProvider),
        _storage(storage) {}

  app::EPreloaderLauncherType LauncherType() const override { return app::EPreloaderLauncherType::ABTest; }
  // Raises OnDone synchronously, whatever happened.
  void Launch() override;
  void Reset() override {}
  void Dispose() override;

 private:
  contracts::ICommonAnalyticsHelper& _commonAnalyticsHelper;
  contracts::IAnalyticsMediator& _analyticsMediator;
  IABTestDataProvider& _dataProvider;
  IABTestStorage& _storage;
};

}  // namespace config
