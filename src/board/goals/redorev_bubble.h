#pragma once
// The host character's speech bubble over the level scene's windows and the emotions it
// shows.

#include <cstdint>

namespace engine {
class GameObject;
}

namespace board {

// The characters' emotion numbers.
enum class ECharacterEmote : std::int32_t {
  NORMAL = 0,
  HAPPY = 1,
  LAUGHT = 2,
  IRRITATION = 3,
  PRIDE = 4,
  FATIQUE = 5,
  SURPRISE = 6,
  CALL = 7,
  SAD = 8,
  INSPIRATION = 9,
  SOCIALNETWORK = 10,
  DREAMINESS = 11,
  THOUGHTFULNESS = 12,
  CONTEMPT = 13,
  CONFUSION = 14,
  LOVE = 15,
  NORMALNEW = 16,
  SADNEW = 17,
  CONFUSIONNEW = 18,
};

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
