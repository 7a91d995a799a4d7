#pragma once
// The enumerations a level file stores by number besides the block model's own.

#include <cstdint>

#include "board/model/kind_ids.h"

namespace board {

// Sets the level reward and the level's presentation.
enum class ELevelDifficulty : std::int32_t {
  NORMAL = 0,
  HARD = 1,
  EXPERT = 2,
};

// The goal kinds and the pictures of special spawners, numbered in kind_ids.h.
#define DINER_LEVEL_ENUM_MEMBER(name, number, ...) name = number,
enum class EGoalType : std::int32_t { None = -1, DINER_GOAL_TYPES(DINER_LEVEL_ENUM_MEMBER) };
enum class EIconType : std::int32_t { None = -1, DINER_ICON_TYPES(DINER_LEVEL_ENUM_MEMBER) };
#undef DINER_LEVEL_ENUM_MEMBER

// Whether a stored number names a member; the reader refuses numbers that do not.
bool IsKnownGoalType(std::int32_t value);
// The member's name ("ChipRed"); "?" for a number that names none.
const char* GoalTypeName(EGoalType goal);
bool IsKnownIconType(std::int32_t value);

}  // namespace board
