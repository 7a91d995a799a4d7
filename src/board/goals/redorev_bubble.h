#pragma once
// The host character's speech bubble over the level scene's windows and the emotions it
// shows.

#include <cstdint>

#include "contracts/characters/character_emote.h"

namespace engine {
class GameObject;
}

namespace board {

using contracts::ECharacterEmote;

// A view shown inside the bubble (event progress about to be lost, and the like). The
// object is owned by whoever made it; once shown, its scene object is the bubble's,
// which disposes it when the next content takes its place.
class IRedorevBubbleContent {
 public:
  virtual ~IRedorevBubbleContent() = default;
  // Puts the content's object under `parent`, keeping its local placement.
  virtual void SetParent(engine::GameObject& /*parent*/) {}
  // Destroys the content's scene object.
  virtual void Dispose() {}
};

class IRedorevBubbleController {
 public:
  virtual ~IRedorevBubbleController() = default;
  virtual void Show(ECharacterEmote emotion) = 0;
  virtual void Show(ECharacterEmote emotion, IRedorevBubbleContent& content) = 0;
  virtual void Hide() = 0;
  // Fades out with the fade-out time divided by `speed`.
  virtual void HideSpeed(float speed) = 0;
};

}  // namespace board
