#pragma once
// An interface image that draws a tiled picture correctly when its sprite has no
// texture of its own (a plain-colour image set to tiled): the whole rectangle once,
// as one quad in the image's colour, instead of asking the toolkit to repeat nothing.

#include "engine/ui/ui_image.h"

namespace engine {
class TemplateLibrary;
}

namespace ui {

class UITiledImage : public engine::UiImage {
 public:
  void DrawUi(engine::UiDrawContext& context) override;

 protected:
  // The rectangle (x, y)-(x + width, y + height) once, texture corners (0, 0) to (1, 1).
  void OnPopulateMeshForTiledImageBug(engine::UiMesh& mesh, const engine::UiDrawContext& context,
                                      const engine::Rect& rect, engine::Color color) const;

 private:
  engine::UiMesh _mesh;
};

// Template component "UITiledImage": the properties of "Image".
void RegisterTiledImageComponent(engine::TemplateLibrary& library);

}  // namespace ui
