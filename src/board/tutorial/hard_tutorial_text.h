#pragma once
// The tutorial text box and where each tutorial text goes. The level scene's scripts
// and the home scene's tutorials share the box, each over its own placements.

#include <memory>
#include <string>

#include "contracts/tutorials/hard_tutorial_type.h"
#include "engine/scene/math.h"

namespace board {

// One placement of a tutorial text.
class IHardTutorialSettingsData {
 public:
  virtual ~IHardTutorialSettingsData() = default;
  // The point of the screen the box is fixed to, 0 to 1 per axis.
  virtual engine::Vec2 Anchor() const = 0;
  // A shift of the box from that point, in canvas units.
  virtual engine::Vec2 Offset() const = 0;
  virtual const std::string& LocalizationId() const = 0;
  virtual bool IsFlipX() const = 0;
};

class IHardTutorialSettings {
 public:
  virtual ~IHardTutorialSettings() = default;
  // A home-scene tutorial's step; null where the placements have none.
  virtual const IHardTutorialSettingsData* GetOffsetForLevel(contracts::EHardTutorialType tutorialType,
                                                             int step) const = 0;
  // A level script's text number; null where the placements have none.
  virtual const IHardTutorialSettingsData* GetOffsetForLevel(const std::string& lvlName, int step) const = 0;
};

class IHardTutorialText {
 public:
  virtual ~IHardTutorialText() = default;
  // A ready text at the anchor, with no offset.
  virtual void Show(const std::string& text, engine::Vec2 anchor, bool isFlip) = 0;
  // The placement of a home-scene tutorial step; nothing where there is none.
  virtual void Show(contracts::EHardTutorialType tutorialType, int step) = 0;
  // Fades the box out.
  virtual void Hide() = 0;
  // Takes the box away at once: a window opening over it is not to show it fading.
  virtual void HideAtOnce() { Hide(); }
  // The placement of a level script's text; nothing where there is none.
  virtual void ShowCoreTutorial(const std::string& lvlName, int step) = 0;
};

}  // namespace board
