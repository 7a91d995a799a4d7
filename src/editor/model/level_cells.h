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
// True when one went.
template <typename T, typename Pred>
bool EraseFirstWhere(std::vector<T>& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// The first record, in list order, whose Position is the cell; null when none is.
template <typename T>
T* FirstAt(std::vector<T>& list, board::Vector2Int cell) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const T& r) { return r.Position == cell; });
  return it == list.end() ? nullptr : &*it;
}

template <typename T>
bool AnyAt(const std::vector<T>& list, board::Vector2Int cell) {
  return std::any_of(list.begin(), list.end(), [&](const T& r) { return r.Position == cell; });
}

// Takes out the record `FirstAt` found in the same list.
template <typename T>
void EraseRecord(std::vector<T>& list, const T* record) {
  list.erase(list.begin() + (record - list.data()));
}

inline bool EraseFirstCell(std::vector<board::Vector2Int>& cells, board::Vector2Int cell) {
  return EraseFirstWhere(cells, [&](board::Vector2Int c) { return c == cell; });
}

}  // namespace editor
