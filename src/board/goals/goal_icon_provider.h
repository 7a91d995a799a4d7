#pragma once
// Icons of the goal kinds (least form), with a stand-in that answers at once with the
// built-in goal sprites until the goals feature loads its own atlas.

#include <functional>
#include <string>

#include "board/flow/level_enums.h"

namespace board {

class IGoalIconProvider {
 public:
  // The sprite to draw ("sprites/level_flow/goal_box"); empty when the kind has no icon.
  using SpriteCallback = std::function<void(const std::string& sprite)>;

  virtual ~IGoalIconProvider() = default;
  // Loads the icon of a goal kind and calls back, at once or later.
  virtual void GetSpriteAsync(EGoalType goal, SpriteCallback callback) = 0;
};

// The built-in goal sprite of a kind; empty for kinds without one.
inline std::string BuiltinGoalSprite(EGoalType goal) {
  const char* name = nullptr;
  switch (goal) {
    case EGoalType::ChipBlue: name = "chip_blue"; break;
    case EGoalType::ChipCyan: name = "chip_cyan"; break;
    case EGoalType::ChipGreen: name = "chip_green"; break;
    case EGoalType::ChipOrange: name = "chip_orange"; break;
    case EGoalType::ChipPurple: name = "chip_purple"; break;
    case EGoalType::ChipRed: name = "chip_red"; break;
    case EGoalType::ChipYellow: name = "chip_yellow"; break;
    case EGoalType::Box: name = "box"; break;
    case EGoalType::Bear: name = "bear"; break;
    case EGoalType::Ice: name = "ice"; break;
    case EGoalType::Cup: name = "cup"; break;
    case EGoalType::Chain: name = "chain"; break;
    case EGoalType::ItemInBox: name = "item_in_box"; break;
    case EGoalType::RubbishCup: name = "rubbish_cup"; break;
    default: break;
  }
  return name ? std::string("sprites/level_flow/goal_") + name : std::string();
}

class BuiltinGoalIconProvider : public IGoalIconProvider {
 public:
  void GetSpriteAsync(EGoalType goal, SpriteCallback callback) override {
    if (callback) callback(BuiltinGoalSprite(goal));
  }
};

}  // namespace board
