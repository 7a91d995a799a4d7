// Salvers: one block over several cells sharing one health.
#include <unordered_map>

#include "board/kinds/board_kind.h"
#include "board/kinds/board_kinds.h"
#include "board/objects/salver/salver_level_data.h"

namespace board {

template <>
struct LevelRecord<SalverData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Health", d.Health);
    v("Parts", d.Parts);
  }
};

namespace {

// A salver makes the block of each of its cells, so no other block may be made there.
void CheckSalvers(const LevelData& level, std::int64_t, LevelFilePath& path) {
  std::unordered_map<Vector2Int, std::string> blocks;
  std::vector<Vector2Int> cells;
  for (const LevelBlockList* list : LevelBlockLists(&LevelBlockList::salverOrder)) {
    cells.clear();
    list->cells(level, cells);
    for (std::size_t i = 0; i < cells.size(); ++i)
      blocks.emplace(cells[i], std::string(list->key) + "[" + std::to_string(i) + "]");
  }
  for (std::size_t i = 0; i < level.Of<SalverLevelData>().Salvers.size(); ++i) {
    const std::string field = "Salvers[" + std::to_string(i) + "].Parts";
    const auto& parts = level.Of<SalverLevelData>().Salvers[i].Parts;
    // A salver of no cell stands nowhere and harms nothing.
    if (!parts.empty()) CheckLevelCellPath(field, parts, false, path);
    for (std::size_t j = 0; j < parts.size(); ++j) {
      const auto taken = blocks.find(parts[j]);
      if (taken != blocks.end())
        path.Fail(field + "[" + std::to_string(j) + "]: the cell " + LevelFileCellText(parts[j]) +
                  " already holds the block of " + taken->second + "; a salver makes the block of each of its cells");
    }
    for (std::size_t j = 0; j < parts.size(); ++j) blocks.emplace(parts[j], field + "[" + std::to_string(j) + "]");
  }
}

}  // namespace

const BoardKind& SalverKind() {
  static const auto& kind = *new BoardKind{
      .name = "salver",
      .levelLists = {LevelListOf<&SalverLevelData::Salvers>("Salvers", 19)},
      .blocks = {{.type = EBlockType::SALVER, .goal = EGoalType::SalverCoin, .coversCell = true}},
      .check = CheckSalvers,
  };
  return kind;
}

}  // namespace board
