/*
 * Takes over the drawing of an interface image in one case, tiled without a sprite, and leaves all
 * others to the base class; the registration builds the component from template properties.
 */
#include "ui/canvas/ui_tiled_image.h"

#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"

namespace ui {

void UITiledImage::DrawUi(engine::UiDrawContext& context) {
  if (Type() != engine::ImageType::Tiled || !Sprite().empty()) {
    engine::UiImage::DrawUi(context);
    return;
  }
  const engine::RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const engine::Rect r = rt->GetRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const engine::Color c = DrawColor(context.alpha);
  if (c.a == 0) return;
  OnPopulateMeshForTiledImageBug(_mesh, context, r, c);
  // There is no sprite to take a texture from, so none is passed; the colour is already in the
  // quad.
  _mesh.Draw(context.renderer, nullptr);
}

void UITiledImage::OnPopulateMeshForTiledImageBug(engine::UiMesh& mesh, const engine::UiDrawContext& context,
                                                  const engine::Rect& r, engine::Color color) const {
  // The mesh is a member reused by each draw, so without this the quads of earlier draws would
  // pile up in it.
  mesh.Clear();
  // Texture rows run top to bottom in the mesh, so v = 0 is the rectangle's top.
  mesh.Quad(context.toScreen, r.x, r.y, r.x + r.width, r.y + r.height, 0.0f, 0.0f, 1.0f, 1.0f, color, context.clip);
}

void RegisterTiledImageComponent(engine::TemplateLibrary& library) {
  library.RegisterComponent("UITiledImage",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& image = object.AddComponent<UITiledImage>();
                              image.SetSprite(p.GetString("sprite"));
                              // From here on the image's current values are the fallbacks, so a
                              // property left out of the template keeps the component's default.
                              image.SetColor(p.GetColor("color", image.GetColor()));
                              image.SetRaycastTarget(p.GetBool("raycastTarget", image.RaycastTarget()));
                              image.SetTileScale(p.GetFloat("tileScale", image.TileScale()));
                              // Fixed rather than read from the template, since DrawUi uses its
                              // own quad only for the tiled type.
                              image.SetType(engine::ImageType::Tiled);
                              return image;
                            });
}

}  // namespace ui
