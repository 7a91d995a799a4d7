#pragma once
// Which remote content labels the player needs: the FetchablesConfig record lists groups
// of labels, each due from a story level and from a quest-day progress. Every query
// reads the player's progress at the call and keeps the record's order and duplicates,
// so the record's entry order is the download order.

#include <cstdint>
#include <string>
#include <vector>

#include "config/config_database.h"
#include "engine/core/load_result.h"

namespace storage {
class IPlayerProgressStorage;
}
namespace meta {
class IDayStateStorage;
}

namespace startup {

// One entry of the record; its members are the JSON keys.
struct LabelsData {
  std::vector<std::string> _labels;
  std::int32_t _downloadLevel = 0;
  std::int32_t _requiredDayNumber = 0;
  std::int32_t _requiredDayProgress = 0;

  const std::vector<std::string>& Labels() const { return _labels; }
  std::int32_t DownloadLevel() const { return _downloadLevel; }
  std::int32_t RequiredDayNumber() const { return _requiredDayNumber; }
  std::int32_t RequiredDayProgress() const { return _requiredDayProgress; }
};

struct RemoteFetchablesConfigData {
  std::vector<LabelsData> _remoteLabels;
  const std::vector<LabelsData>& RemoteLabels() const { return _remoteLabels; }
};

// {"_remoteLabels": [{"_labels": [...], "_downloadLevel": 1, "_requiredDayNumber": 1,
// "_requiredDayProgress": 0}, ...]}
engine::Result<void> ReadConfig(const std::string& text, RemoteFetchablesConfigData& out);

// L = story level, D = quest day, P = quests passed within that day, all read at the call.
class IRemoteFetchablesConfigDataProvider {
 public:
  virtual ~IRemoteFetchablesConfigDataProvider() = default;
  // Entries with DownloadLevel <= L.
  virtual std::vector<std::string> GetLabelsAtLevel() const = 0;
  // The greatest DownloadLevel <= L; 0 when none qualifies.
  virtual std::int32_t GetMaximumAtLevelLimit() const = 0;
  // The greatest RequiredDayNumber <= D; 0 when none qualifies.
  virtual std::int32_t GetMaximumAtProgressLimit() const = 0;
  // Entries of an earlier day, or of day D with RequiredDayProgress <= P.
  virtual std::vector<std::string> GetLabelsAtProgress() const = 0;
  // Entries with RequiredDayNumber <= D.
  virtual std::vector<std::string> GetLabelsAtDay() const = 0;
  // Entries of an earlier day, or of day D with RequiredDayProgress < P: already passed.
  virtual std::vector<std::string> GetLabelsAtPassedProgress() const = 0;
  // Every label of every entry.
  virtual std::vector<std::string> GetAllLabelsDebug() const = 0;
};

class RemoteFetchablesConfigDataProvider : public IRemoteFetchablesConfigDataProvider,
                                           public config::IAfterConfigDatabaseInitializable {
 public:
  RemoteFetchablesConfigDataProvider(config::IConfigDatabase& configDatabase, meta::IDayStateStorage& dayStateStorage,
                                     storage::IPlayerProgressStorage& playerProgressStorage)
      : _configDatabase(configDatabase),
        _dayStateStorage(dayStateStorage),
        _playerProgressStorage(playerProgressStorage) {}

  // Keeps the record; before it, or without one, every query answers empty (or 0).
  void Initialize() override;

  std::vector<std::string> GetLabelsAtLevel() const override;
  std::int32_t GetMaximumAtLevelLimit() const override;
  std::int32_t GetMaximumAtProgressLimit() const override;
  std::vector<std::string> GetLabelsAtProgress() const override;
  std::vector<std::string> GetLabelsAtDay() const override;
  std::vector<std::string> GetLabelsAtPassedProgress() const override;
  std::vector<std::string> GetAllLabelsDebug() const override;

 private:
  template <typename Due>
  std::vector<std::string> LabelsWhere(Due due) const;

  config::IConfigDatabase& _configDatabase;
  meta::IDayStateStorage& _dayStateStorage;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  RemoteFetchablesConfigData _config;
};

}  // namespace startup
