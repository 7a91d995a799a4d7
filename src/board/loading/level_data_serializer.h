#pragma once
// Reading and writing level files, the repair of older files and the quick scan of a
// level text for its difficulty and goals.
//
// The reader refuses, with an error naming the source and the problem:
// - text that is not a JSON object, or a key of the wrong JSON type;
// - numbers outside 32 bits, or a block kind or chip colour number that names no member
//   (the block factory throws for a kind without data; a colour indexes the board's
//   per-colour tables);
// - a level without a Frame cell, or a Frame cell with a negative coordinate (the board
//   grid is indexed from (0, 0));
// - any cell with a coordinate outside [-kMaxCellCoordinate, kMaxCellCoordinate] (other
//   lists may hold offsets such as a direction, and cells off the board): what the board
//   allocates from a file stays small;
// - an editor canvas (Width, Height) larger than kMaxBoardExtent (the editor's canvas
//   walks every one of its cells);
// - a layer kind where a block must stand alone (a generator's block, a coffee block):
//   the block factory has no data for it and throws;
// - Moves above kMaxLevelMoves;
// - a weighted table of a generator (its blocks, or the overlays of one block) whose
//   positive weights add up to more than kMaxGeneratorWeight;
// - any cell of a layer or an object that is not a Frame cell, by one rule for every list
//   (the exceptions are fields a kind marks as no board cells, such as a step, and the
//   editor's AutomatedGoals);
// - a portal whose entry is its exit, and the other faults of shape named where checked.
// Everything else the file holds is kept as written: other enumeration numbers, boards of
// any size within the cell bound, no moves, goals the board cannot
// give, weights of 0 or below (never drawn), healths below 1, jelly of any points, a
// coffee line below the board, an ice bomb without a colour, two blocks on one cell (the later
// list's block is put over the earlier one: ribbons, salvers and mark generators
// included), crossing roulettes (a hit pulls the first) and overlays named twice (the
// first entry wins).
// Boards are phone-sized (about 9 by 12); the cell bound leaves generous room while keeping
// what the board builders allocate from a file small.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/level_data.h"
#include "engine/core/load_result.h"

namespace board {

inline constexpr std::int32_t kMaxCellCoordinate = 255;
inline constexpr std::int32_t kMaxBoardExtent = 64;
// A real level gives a few dozen moves; each move left at a win becomes a rocket.
inline constexpr std::int32_t kMaxLevelMoves = 999;
// A draw takes a number below the sum of a table's weights; real tables add up to about 50.
inline constexpr std::int32_t kMaxGeneratorWeight = 1'000'000;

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

// The quick scan, for previews that must not build a level. It relies on the compact
// form: the first `Difficulty":` followed by one digit gives the difficulty (NORMAL
// when there is none; the digit is returned unchecked), and every object of the exact
// form {"Type":N,"Amount":M} (no spaces, N and M unsigned decimals) is a goal, in text
// order.
ELevelDifficulty ScanLevelDifficulty(std::string_view text);
std::vector<GoalData> ScanLevelGoals(std::string_view text);

}  // namespace board
