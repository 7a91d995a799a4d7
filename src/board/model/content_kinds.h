#pragma once
// The names content files give the board's kinds, for json_fields::Kind (include from .cpp
// files: it brings in nlohmann-json). Every table takes a member's number too.

#include "board/model/block_type.h"
#include "board/model/level_enums.h"
#include "engine/core/json_fields.h"

namespace board {

// "block kind": every member of EBlockType.
const engine::json_fields::KindNames<EBlockType>& BlockKinds();
// "chip colour": NONE, then BLUE to YELLOW.
const engine::json_fields::KindNames<EChipType>& ChipKinds();
// "special kind": NONE, then VERTICAL to AIRPLANE.
const engine::json_fields::KindNames<EBombType>& BombKinds();
// "goal kind": every kind a level's goal can be, by its member name ("ChipRed") or number.
// None is no goal: a designer row keyed by it could never apply, so it is refused.
const engine::json_fields::KindNames<EGoalType>& GoalKinds();

}  // namespace board
