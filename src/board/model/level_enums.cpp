/*
 * Expands the kind tables into switches, so a new table line reaches these lookups without an edit
 * here.
 */
#include "board/model/level_enums.h"

namespace board {

#define DINER_KNOWN_NUMBER(name, number, ...) \
  case number: return true;

bool IsKnownGoalType(std::int32_t value) {
  if (value == static_cast<std::int32_t>(EGoalType::None)) return true;
  // Unused numbers such as 16 get no case and end at false.
  switch (value) { DINER_GOAL_TYPES(DINER_KNOWN_NUMBER) }
  return false;
}

bool IsKnownIconType(std::int32_t value) {
  if (value == static_cast<std::int32_t>(EIconType::None)) return true;
  switch (value) { DINER_ICON_TYPES(DINER_KNOWN_NUMBER) }
  return false;
}

#undef DINER_KNOWN_NUMBER

const char* GoalTypeName(EGoalType goal) {
#define DINER_GOAL_NAME(name, number, sprite) \
  case EGoalType::name: return #name;
  switch (goal) {
    case EGoalType::None: return "None";
      DINER_GOAL_TYPES(DINER_GOAL_NAME)
  }
#undef DINER_GOAL_NAME
  // Reached by a cast number without a member.
  return "?";
}

}  // namespace board
