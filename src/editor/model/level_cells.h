#pragma once
// The level file's lists of cells as the editor's tools and counts walk them.

#include <algorithm>
#include <vector>

#include "board/model/vector2_int.h"

namespace editor {

inline bool ContainsCell(const std::vector<board::Vector2Int>& cells, board::Vector2Int cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Deletes the first entry that `pred` picks, if any: a list loses at most one record a call.
template <typename T, typename Pred>
void EraseFirstWhere(std::vector<T>& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  if (it != list.end()) list.erase(it);
}

inline void EraseFirstCell(std::vector<board::Vector2Int>& cells, board::Vector2Int cell) {
  EraseFirstWhere(cells, [&](board::Vector2Int c) { return c == cell; });
}

}  // namespace editor
