#include "engine/render/render_templates.h"

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/template_library.h"

namespace engine {

namespace {

void ReadSorting(Renderable& r, const TemplateProperties& p) {
  if (p.IsString("sortingLayer")) {
    const std::string name = p.GetString("sortingLayer");
    const auto layer = SortingLayers::ByName(name);
    if (!layer) p.Fail("sortingLayer", "unknown sorting layer '" + name + "' (Background, Default, Ui, Curtains)");
    r.SetSortingLayer(*layer);
  } else {
    r.SetSortingLayer(p.GetInt("sortingLayer", r.SortingLayer()));
  }
  r.SetSortingOrder(p.GetInt("sortingOrder", r.SortingOrder()));
}

Component& MakeSprite(GameObject& obj, const TemplateProperties& p) {
  auto& s = obj.AddComponent<SpriteRenderer>(p.GetString("sprite"));
  s.SetColor(p.GetColor("color", s.GetColor()));
  if (p.Has("size")) s.SetSize(p.GetVec2("size"));
  s.SetPivot(p.GetVec2("pivot", s.Pivot()));
  if (p.Has("border")) {
    const std::vector<float> b = p.GetFloats("border");
    if (b.size() == 1)
      s.SetBorders({b[0], b[0], b[0], b[0]});
    else if (b.size() == 4)
      s.SetBorders({b[0], b[1], b[2], b[3]});
    else
      p.Fail("border", "expected [all] or [left, bottom, right, top]");
  }
  s.SetFlip(p.GetBool("flipX"), p.GetBool("flipY"));
  ReadSorting(s, p);
  return s;
}

Component& MakeText(GameObject& obj, const TemplateProperties& p) {
  auto& t = obj.AddComponent<TextRenderer>(p.GetString("text"));
  t.SetFontSize(p.GetFloat("fontSize", t.FontSize()));
  t.SetBold(p.GetBool("bold", t.Bold()));
  t.SetColor(p.GetColor("color", t.GetColor()));
  if (p.Has("align")) {
    const std::string a = p.GetString("align");
    if (a == "left")
      t.SetAlign(TextAlign::Left);
    else if (a == "center" || a == "centre")
      t.SetAlign(TextAlign::Center);
    else if (a == "right")
      t.SetAlign(TextAlign::Right);
    else
      p.Fail("align", "expected \"left\", \"center\" or \"right\", got '" + a + "'");
  }
  t.SetBoxWidth(p.GetFloat("width", 0.0f));
  t.SetOutline(p.GetOptionalColor("outlineColor"), p.GetFloat("outlineWidth", t.OutlineWidth()));
  t.SetShadow(p.GetOptionalColor("shadowColor"), p.GetVec2("shadowOffset", t.ShadowOffset()));
  ReadSorting(t, p);
  return t;
}

Component& MakeCamera(GameObject& obj, const TemplateProperties& p) {
  auto& c = obj.AddComponent<Camera>();
  c.SetOrthographicSize(p.GetFloat("orthographicSize", c.OrthographicSize()));
  c.SetBackgroundColor(p.GetColor("backgroundColor", c.BackgroundColor()));
  return c;
}

}  // namespace

void RegisterRenderComponents(TemplateLibrary& library) {
  library.RegisterComponent("Sprite", MakeSprite);
  library.RegisterComponent("Text", MakeText);
  library.RegisterComponent("Camera", MakeCamera);
}

}  // namespace engine
