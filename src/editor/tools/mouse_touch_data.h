#pragma once
// One mouse touch on a cell of the edited level: what the editor's mouse input raises once
// per newly entered cell while a button is held, and what the selected edit tool acts on.

#include <cstdint>

#include "board/model/vector2_int.h"

namespace editor {

enum class EMouseButtonType : std::int32_t { LEFT = 0, RIGHT = 1, MIDDLE = 2 };

struct MouseTouchData {
  board::Vector2Int Index;
  // The press itself, not a cell entered later in the same drag.
  bool FirstTouch = false;
  EMouseButtonType Button = EMouseButtonType::LEFT;
};

}  // namespace editor
