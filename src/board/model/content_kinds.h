#pragma once
// The names content files give the board's kinds, for json_fields::Kind (include from .cpp
// files: it brings in nlohmann-json). Every table takes a member's number too.

#include "board/model/block_type.h"
#include "engine/core/json_fields.h"

namespace board {

// "block kind": CHIP to ROULETTE.
const engine::json_fields::KindNames<EBlockType>& BlockKinds();
// "chip colour": NONE, then BLUE to YELLOW.
const engine::json_fields::KindNames<EChipType>& ChipKinds();
// "special kind": NONE, then VERTICAL to AIRPLANE.
const engine::json_fields::KindNames<EBombType>& BombKinds();

}  // namespace board
