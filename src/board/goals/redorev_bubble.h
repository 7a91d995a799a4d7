#pragma once
// The host character's speech bubble over the level scene's windows (least form), and
// the emotions it shows.

#include <cstdint>

namespace board {

// Values are the characters' emotion numbers; only those the level flow uses are named.
enum class ECharacterEmote : std::int32_t {
  SAD = 8,
  INSPIRATION = 9,
};

// A view shown inside the bubble (event progress about to be lost, and the like). It
// is owned by whoever made it.
class IRedorevBubbleContent {
 public:
  virtual ~IRedorevBubbleContent() = default;
};

class IRedorevBubbleController {
 public:
  virtual ~IRedorevBubbleController() = default;
  virtual void Show(ECharacterEmote emotion) = 0;
  virtual void Show(ECharacterEmote emotion, IRedorevBubbleContent& content) = 0;
  virtual void Hide() = 0;
};

}  // namespace board
