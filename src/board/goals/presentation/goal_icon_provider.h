#pragma once
// Icons of the goal kinds (least form), with a stand-in that answers at once with the
// built-in goal sprites until the goals feature loads its own atlas.

#include <cstdint>
#include <functional>
#include <string>

#include "board/model/level_enums.h"

namespace board {

class IGoalIconProvider {
 public:
  // The sprite to draw ("sprites/level_flow/goal_box"); empty when the kind has no icon.
  using SpriteCallback = std::function<void(const std::string& sprite)>;

  virtual ~IGoalIconProvider() = default;
  // Loads the icon of a goal kind and calls back, at once or later.
  virtual void GetSpriteAsync(EGoalType goal, SpriteCallback callback) = 0;
};

struct BuiltinGoalIcon {
  EGoalType goal;
  const char* sprite;
};

// Every goal kind with its drawn icon, as the table of kinds names it: the chips and the
// board's obstacles as the play-level window draws them, the rest from the goals' own sheet.
#define DINER_BUILTIN_GOAL_ICON(name, number, sprite) {EGoalType::name, "sprites/" sprite},
inline constexpr BuiltinGoalIcon kBuiltinGoalIcons[] = {DINER_GOAL_TYPES(DINER_BUILTIN_GOAL_ICON)};
#undef DINER_BUILTIN_GOAL_ICON

// The built-in goal sprite of a kind; empty for None and numbers that name no kind.
inline std::string BuiltinGoalSprite(EGoalType goal) {
  for (const auto& icon : kBuiltinGoalIcons)
    if (icon.goal == goal) return icon.sprite;
  return {};
}

// Whether a number stored in a level or designer file names a goal kind (None aside).
inline bool IsGoalType(std::int32_t value) { return !BuiltinGoalSprite(static_cast<EGoalType>(value)).empty(); }

class BuiltinGoalIconProvider : public IGoalIconProvider {
 public:
  void GetSpriteAsync(EGoalType goal, SpriteCallback callback) override {
    if (callback) callback(BuiltinGoalSprite(goal));
  }
};

}  // namespace board
