#pragma once
// The window kinds. Saved in settings assets as numbers, so the values are fixed; only
// the members the game refers to so far are listed.

#include <cstdint>

namespace ui {

enum class EWindowType : std::int32_t {
  None = 0,
  MainWindow = 1,
  Shop = 2,
  PlayLevel = 5,
  AllLevelsComplete = 8,
  ConnectionLost = 9,
  MetaQuit = 10,
  ToolBuy = 14,
  TextFeedback = 16,
  RatingFeedback = 17,
  Health = 19,
  NewTool = 21,
  NotificationRequest = 22,
  CharacterDialog = 28,
  BuyMoves = 100,
  GameCycle = 108,
  NotEnoughStars = 119,
  PurchaseCanceled = 128,
  PatchWindow = 132,
};

}  // namespace ui
