#pragma once
// The numbers of the level information panel: how a typed field reads, and the resize of
// the edited level's canvas.

#include <cstdint>
#include <memory>
#include <string>

#include "board/model/level_data.h"
#include "engine/core/load_result.h"

namespace editor {

// A typed decimal 32-bit integer limited to [lo, hi]; text that is not one (letters, a
// number too large for 32 bits) counts as 0 before the limit.
std::int32_t ReadNumberField(const std::string& text, std::int32_t lo, std::int32_t hi);

// The level on a canvas of width by height cells: frame cells beyond it drop off, and
// anything else that would lie off the board refuses the resize with the reader's reason,
// the level untouched.
engine::Result<std::shared_ptr<board::LevelData>> ResizeLevel(const board::LevelData& level, std::int32_t width,
                                                              std::int32_t height);

}  // namespace editor
