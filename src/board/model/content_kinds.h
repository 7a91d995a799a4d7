#pragma once
// The names content files give the board's kinds, for codec::fields::Kind and
// codec::Named. Every table takes a member's number too.

#include "board/model/block_type.h"
#include "board/model/level_enums.h"
#include "engine/core/record_codec_fwd.h"

namespace board {

// "block kind": every member of EBlockType.
const codec::KindNames<EBlockType>& BlockKinds();
// "chip colour": NONE, then BLUE to YELLOW.
const codec::KindNames<EChipType>& ChipKinds();
// "special kind": NONE, then VERTICAL to AIRPLANE.
const codec::KindNames<EBombType>& BombKinds();
// "goal kind": every kind a level's goal can be, by its member name ("ChipRed") or number.
// None is no goal: a designer row keyed by it could never apply, so it is refused.
const codec::KindNames<EGoalType>& GoalKinds();

}  // namespace board
