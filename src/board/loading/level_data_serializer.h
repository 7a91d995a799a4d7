#pragma once
// Reading and writing level files, the repair of older files and the quick scan of a
// level text for its difficulty and goals.
//
// The reader refuses, with an error naming the source and the problem:
// - text that is not a JSON object, or a key of the wrong JSON type;
// - numbers outside 32 bits, or a block kind number that names no member (the block
//   factory throws for a kind without data);
// - a level without a Frame cell, or a Frame cell outside 0..LevelModel::MaxCellCoordinate
//   (the board grid is indexed from (0, 0) and allocated up to its farthest Frame cell);
// - a layer kind where a block must stand alone (a generator's block, a coffee block):
//   the block factory has no data for it and throws.
// Everything else the file holds is kept as written, and the board guards each value where
// it uses it: cells off the Frame, indexes naming no generator, any number of moves, any
// weights, colours and enumeration numbers naming no member, a canvas of any size, a coffee
// line anywhere, paths, salvers, plaids and tickets of no cell, a cell twice or a gap,
// roulettes of any step, a portal into itself, ribbon chains without ribbons, healths
// below 1, two blocks on one cell (the later list's block is put over the earlier one) and
// overlays named twice (the first entry wins).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/level_data.h"
#include "engine/core/load_result.h"

namespace board {

// The largest canvas side the editor offers; a file may hold any.
inline constexpr std::int32_t kMaxBoardExtent = 64;

class ICheckedLevelDataSerializer {
 public:
  virtual ~ICheckedLevelDataSerializer() = default;
  // Repairs a freshly read record in place and returns it; null gives null.
  virtual std::shared_ptr<LevelData> CheckedLevelData(std::shared_ptr<LevelData> data) = 0;
};

// Older files lack the later lists. Every list already reads as empty when absent; what
// else a kind fills in (the chips' default colours) is its registry line's repair.
class CheckedLevelDataSerializer : public ICheckedLevelDataSerializer {
 public:
  std::shared_ptr<LevelData> CheckedLevelData(std::shared_ptr<LevelData> data) override;
};

class ILevelDataSerializer {
 public:
  virtual ~ILevelDataSerializer() = default;
  // The repaired record, or null (the problem is logged as an exception, naming the text
  // as "level").
  virtual std::shared_ptr<LevelData> Deserialize(const std::string& text) = 0;
  // The same; the log line names `sourceName` (a level name or a file path).
  virtual std::shared_ptr<LevelData> Deserialize(const std::string& text, const std::string& sourceName) = 0;
  // Compact text, keys in declaration order, empty lists as null. No repair.
  virtual std::string Serialize(const LevelData& level) = 0;
};

class LevelDataSerializer : public ILevelDataSerializer {
 public:
  explicit LevelDataSerializer(ICheckedLevelDataSerializer& checkedLevelDataSerializer);

  std::shared_ptr<LevelData> Deserialize(const std::string& text) override;
  std::shared_ptr<LevelData> Deserialize(const std::string& text, const std::string& sourceName) override;
  std::string Serialize(const LevelData& level) override;

 private:
  ICheckedLevelDataSerializer& _checkedLevelDataSerializer;
};

// The outcome of reading without logging: the record (not yet repaired, never null) or
// the error naming the source, the field and the problem.
using LevelReadResult = engine::Result<std::shared_ptr<LevelData>>;

// The largest level text read, file or download: real levels are a few kilobytes.
inline constexpr std::size_t kMaxLevelFileBytes = 4u << 20;

// Parses and checks a level text; never throws and never logs. A text over
// kMaxLevelFileBytes is refused unparsed.
LevelReadResult ReadLevelData(std::string_view text, std::string_view sourceName);
// The writer's text of a record.
std::string WriteLevelData(const LevelData& level);
// The editor's rule before it changes a board's size: every cell of a layer or an object is
// a Frame cell, or the error names the first that is not.
engine::Result<void> CheckLevelCellsOnFrame(const LevelData& level, std::string_view sourceName);

// The quick scan, for previews that must not build a level. It relies on the compact
// form: the first `Difficulty":` followed by one digit gives the difficulty (NORMAL
// when there is none; the digit is returned unchecked), and every object of the exact
// form {"Type":N,"Amount":M} (no spaces, N and M unsigned decimals) is a goal, in text
// order.
ELevelDifficulty ScanLevelDifficulty(std::string_view text);
std::vector<GoalData> ScanLevelGoals(std::string_view text);

}  // namespace board
