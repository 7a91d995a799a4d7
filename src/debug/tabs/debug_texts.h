#pragma once
// How debug texts write what they show: a cell as (x, y), an enumeration value by its
// member's name, numbers in decimal.

#include <optional>
#include <string>

#include "board/boosters/preboost.h"
#include "board/loop/interaction_context.h"
#include "board/model/vector2_int.h"
#include "storage/cohort_storage.h"

namespace debug {

std::string CellText(board::Vector2Int cell);
const char* ModelStateName(board::EModelState state);
const char* PreboostTypeName(board::EPreboostType type);
// A member named in any letter case, or its number.
std::optional<storage::ECohort> ParseCohort(const std::string& text);

}  // namespace debug
