#pragma once
// Whether a won story level may be played on to the next one inside the level scene.
// Configuration switches it on and names ranges of level numbers that never are; the
// run's exit level is never played on to either, nor a level past the content limit (the
// last level's win leads home, to the end of the story).

#include <cstdint>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "engine/core/load_result.h"

namespace config {
class IConfigDatabase;
class IContentLimitDataProvider;
}  // namespace config
namespace storage {
struct RunCoreData;
}

namespace board {

// An inclusive range of story level numbers.
struct CoreLevelsData {
  std::int32_t _begin = 0;
  std::int32_t _end = 0;

  CoreLevelsData() = default;
  CoreLevelsData(std::int32_t begin, std::int32_t end) : _begin(begin), _end(end) {}
  std::int32_t Begin() const { return _begin; }
  std::int32_t End() const { return _end; }
};

// Configuration "NextCoreLevel".
struct NextCoreLevelData {
  bool _enable = false;
  std::vector<CoreLevelsData> _excludeLevels;

  bool Enable() const { return _enable; }
  const std::vector<CoreLevelsData>& ExcludeLevels() const { return _excludeLevels; }
};

engine::Result<void> ReadConfig(const std::string& text, NextCoreLevelData& out);

class INextCoreLevelDataProvider {
 public:
  virtual ~INextCoreLevelDataProvider() = default;
  // The configured switch; false without a record.
  virtual bool Enable() const = 0;
  virtual bool IsNextLevel(std::int32_t level) const = 0;
};

class NextCoreLevelDataProvider : public INextCoreLevelDataProvider, public app::IDataInitializable {
 public:
  NextCoreLevelDataProvider(config::IConfigDatabase& configDatabase, const storage::RunCoreData& runCoreData,
                            const config::IContentLimitDataProvider& contentLimit);

  // Reads the configuration once per scope.
  void Initialize() override;
  bool Enable() const override { return _enable; }
  bool IsNextLevel(std::int32_t level) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  const storage::RunCoreData& _runCoreData;
  const config::IContentLimitDataProvider& _contentLimit;
  bool _enable = false;
  // Kept as ranges, not expanded: a configured range may be very wide.
  std::vector<CoreLevelsData> _excludeLevels;
};

}  // namespace board
