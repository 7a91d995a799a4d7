/*
 * Builds render components from template properties. RegisterRenderComponents binds each type name
 * to a maker, which adds its component to the object, fills it from the properties and returns it.
 * Many optional keys are read with the component's current value as the fallback, so those
 * defaults live in the component classes and not here. The readers for sorting, text format and
 * sprites work on an object that already exists, and the makers share them so that a key is read
 * the same way in each. Values that do not fit are reported through Fail under the key's name.
 */
#include "engine/render/render_templates.h"

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_format.h"
#include "engine/render/text_renderer.h"
#include "engine/render/tile_layer.h"
#include "engine/scene/template_library.h"

namespace engine {

void ReadSorting(Renderable& r, const TemplateProperties& p) {
  r.SetSortingLayer(p.GetSortingLayer("sortingLayer", r.SortingLayer()));
  r.SetSortingOrder(p.GetInt("sortingOrder", r.SortingOrder()));
}

void ReadTextFormat(TextFormat& f, const TemplateProperties& p) {
  f.fontSize = p.GetFloat("fontSize", f.fontSize);
  // The negated comparison also catches NaN, for which a plain test for 0 or below would be false.
  if (!(f.fontSize > 0.0f)) p.Fail("fontSize", "expected a number above 0, got " + std::to_string(f.fontSize));
  f.bold = p.GetBool("bold", f.bold);
  if (p.Has("align")) {
    const std::string a = p.GetString("align");
    if (a == "left")
      f.align = TextAlign::Left;
    else if (a == "center" || a == "centre")
      f.align = TextAlign::Center;
    else if (a == "right")
      f.align = TextAlign::Right;
    else
      p.Fail("align", "unknown value '" + a + "' (expected \"left\", \"center\", \"centre\", \"right\")");
  }
  if (auto c = p.GetOptionalColor("outlineColor")) f.outlineColor = c;
  f.outlineWidth = p.GetFloat("outlineWidth", f.outlineWidth);
  if (auto c = p.GetOptionalColor("shadowColor")) f.shadowColor = c;
  f.shadowOffset = p.GetVec2("shadowOffset", f.shadowOffset);
}

void ReadSprite(SpriteRenderer& s, const TemplateProperties& p) {
  s.SetSprite(p.GetString("sprite"));
  s.SetColor(p.GetColor("color", s.GetColor()));
  if (p.Has("size")) s.SetSize(p.GetVec2("size"));
  s.SetPivot(p.GetVec2("pivot", s.Pivot()));
  if (p.Has("border")) {
    const std::vector<float> b = p.GetFloats("border");
    // One number serves all four sides, so [4] is read as [4, 4, 4, 4]; a list of two or three
    // numbers goes to Fail.
    if (b.size() == 1)
      s.SetBorders({b[0], b[0], b[0], b[0]});
    else if (b.size() == 4)
      s.SetBorders({b[0], b[1], b[2], b[3]});
    else
      p.Fail("border", "expected [all] or [left, bottom, right, top]");
  }
  // Unlike colour and pivot, the flips are read without the current value as fallback, so an
  // earlier flip is not kept when the keys are absent.
  s.SetFlip(p.GetBool("flipX"), p.GetBool("flipY"));
  ReadSorting(s, p);
}

namespace {

Component& MakeSprite(GameObject& obj, const TemplateProperties& p) {
  auto& s = obj.AddComponent<SpriteRenderer>();
  ReadSprite(s, p);
  return s;
}

Component& MakeText(GameObject& obj, const TemplateProperties& p) {
  auto& t = obj.AddComponent<TextRenderer>(p.GetString("text"));
  ReadTextFormat(t.Format(), p);
  t.SetColor(p.GetColor("color", t.GetColor()));
  t.SetBoxWidth(p.GetFloat("width", 0.0f));
  ReadSorting(t, p);
  return t;
}

Component& MakeCamera(GameObject& obj, const TemplateProperties& p) {
  auto& c = obj.AddComponent<Camera>();
  // Testing for the key first leaves the camera's own size alone when it is absent, and the check
  // below applies only to a size that was given.
  if (p.Has("orthographicSize")) {
    const float size = p.GetFloat("orthographicSize");
    if (!(size > 0.0f)) p.Fail("orthographicSize", "expected a number above 0, got " + std::to_string(size));
    c.SetOrthographicSize(size);
  }
  if (auto background = p.GetOptionalColor("backgroundColor")) c.SetBackgroundColor(*background);
  return c;
}

Component& MakeSortingGroup(GameObject& obj, const TemplateProperties& p) {
  auto& g = obj.AddComponent<SortingGroup>();
  g.SetSortingLayer(p.GetSortingLayer("sortingLayer", g.SortingLayer()));
  g.SetSortingOrder(p.GetInt("sortingOrder", g.SortingOrder()));
  return g;
}

Component& MakeTileLayer(GameObject& obj, const TemplateProperties& p) {
  auto& t = obj.AddComponent<TileLayer>();
  t.SetTint(p.GetColor("color", t.Tint()));
  t.SetAnchor(p.GetVec2("anchor", t.Anchor()));
  ReadSorting(t, p);
  return t;
}

// The system and its renderer, on one object.
Component& MakeParticles(GameObject& obj, const TemplateProperties& p) {
  auto& system = obj.AddComponent<ParticleSystem>();
  ParticleSettings& s = system.settings;
  s.burstCount = p.GetInt("count", s.burstCount);
  s.lifetime = p.GetFloat("lifetime", s.lifetime);
  s.speedMin = p.GetFloat("speedMin", s.speedMin);
  s.speedMax = p.GetFloat("speedMax", s.speedMax);
  s.drag = p.GetFloat("drag", s.drag);
  s.gravity = p.GetFloat("gravity", s.gravity);
  s.sizeStart = p.GetFloat("sizeStart", s.sizeStart);
  s.sizeEnd = p.GetFloat("sizeEnd", s.sizeEnd);
  s.spin = p.GetFloat("spin", s.spin);
  s.seed = p.GetInt("seed", s.seed);
  s.playOnEnable = p.GetBool("playOnEnable", s.playOnEnable);
  // The cap bounds the drawing work: a visible particle costs four vertices and six indices per
  // draw, so 500 come to 2000 and 3000.
  if (s.burstCount < 0 || s.burstCount > 500) p.Fail("count", "expected 0 to 500 particles");
  if (!(s.lifetime > 0.0f)) p.Fail("lifetime", "expected seconds above 0");
  // A single colour sets both ends of the start range, so Play draws no colour numbers for a burst
  // built here; a range has to be set from code.
  system.SetStartColor(p.GetColor("color", system.StartColor()));
  // The renderer looks up its system on its owner when it draws, so both must sit on the same
  // object. The system is the one returned to the caller.
  auto& renderer = obj.AddComponent<ParticleRenderer>(p.GetString("sprite"));
  ReadSorting(renderer, p);
  return system;
}

// Sets the look but no geometry: until code supplies a mesh through SetMesh or GetMesh, Draw
// returns at once because there are fewer than three indices.
Component& MakeMesh(GameObject& obj, const TemplateProperties& p) {
  auto& m = obj.AddComponent<MeshRenderer>();
  m.SetSprite(p.GetString("sprite"));
  m.SetColor(p.GetColor("color", m.GetColor()));
  ReadSorting(m, p);
  return m;
}

// "size" (world units, required), "center" and "sprite".
Component& MakeSpriteMask(GameObject& obj, const TemplateProperties& p) {
  if (!p.Has("size")) p.Fail("size", "is missing (the mask's width and height)");
  auto& m = obj.AddComponent<SpriteMask>();
  m.SetRect(p.GetVec2("center", {}), p.GetVec2("size"));
  m.SetSprite(p.GetString("sprite"));
  return m;
}

}  // namespace

// Templates refer to components by these strings, so renaming one breaks the templates that use
// it.
void RegisterRenderComponents(TemplateLibrary& library) {
  library.RegisterComponent("Sprite", MakeSprite);
  library.RegisterComponent("Text", MakeText);
  library.RegisterComponent("Camera", MakeCamera);
  library.RegisterComponent("SortingGroup", MakeSortingGroup);
  library.RegisterComponent("SpriteMask", MakeSpriteMask);
  library.RegisterComponent("TileLayer", MakeTileLayer);
  library.RegisterComponent("ParticleSystem", MakeParticles);
  library.RegisterComponent("MeshRenderer", MakeMesh);
}

}  // namespace engine
