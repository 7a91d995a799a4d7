#pragma once
// Board layers that show and hide with the field (portals, despawners, collector paths,
// animated tile layers ...) register here; the field animation plays their show and hide
// clips when a level has loaded and when the level ends.

#include <string>
#include <vector>

#include "board/ports/field_animation_controller.h"
#include "engine/scene/scene.h"

namespace engine {
class ClipPlayer;
class TemplateProperties;
}  // namespace engine

namespace board {

// The base of board-layer scene views: plays `showAnimName` / `hideAnimName` on
// `viewAnimation` (nothing when either is missing).
class AbstractAnimatedView : public engine::Behaviour {
 public:
  virtual void Show();
  virtual void Hide();

  engine::ClipPlayer* viewAnimation = nullptr;
  std::string showAnimName;
  std::string hideAnimName;
};

// A template's animated view: "animation" (the child path of its clip player; empty: the
// object itself), "showAnimName" and "hideAnimName".
void ReadAnimatedViewProperties(AbstractAnimatedView& view, engine::GameObject& obj,
                                const engine::TemplateProperties& properties);
// A board marker's animated view (portals, despawners): the clip player listed before it
// on the same object, "showAnimation" and "hideAnimation".
void ReadMarkerViewProperties(AbstractAnimatedView& view, engine::GameObject& obj,
                              const engine::TemplateProperties& properties);

class IAnimatedLayerController {
 public:
  virtual ~IAnimatedLayerController() = default;
  virtual void SubscribeView(AbstractAnimatedView& view) = 0;
  virtual void UnsubscribeView(AbstractAnimatedView& view) = 0;
  virtual std::vector<AbstractAnimatedView*> GetViews() const = 0;
  virtual void Clear() = 0;
  // Drops entries whose component or object is gone.
  virtual void CheckNulls() = 0;
};

}  // namespace board
