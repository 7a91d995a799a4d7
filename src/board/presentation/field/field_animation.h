#pragma once
// Board layers that show and hide with the field (portals, despawners, collector paths,
// animated tile layers ...) register here; the field animation plays their show and hide
// clips when a level has loaded and when the level ends.

#include <string>
#include <string_view>
#include <vector>

#include "board/ports/field_animation_controller.h"
#include "engine/anim/clip.h"
#include "engine/scene/scene.h"

namespace engine {
class ClipPlayer;
class TemplateLibrary;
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

// Plays its own show or hide clip when the scene's set-up asks: a bound control, or a
// clip event "PlayShow" / "PlayHide" of a clip played on its object. An empty name plays
// nothing.
class LayerAnimation : public engine::Behaviour, public engine::IClipEventReceiver {
 public:
  engine::ClipPlayer* anim = nullptr;
  std::string showAnimName;
  std::string hideAnimName;

  void PlayShow();
  void PlayHide();
  void OnClipEvent(std::string_view name) override;
};

// "LayerAnimation" ("animation": the clip player's child path, "" : its own object;
// "showAnimName", "hideAnimName").
void RegisterLayerAnimationComponent(engine::TemplateLibrary& templates);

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
