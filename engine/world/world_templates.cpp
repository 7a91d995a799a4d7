/*
 * Lets templates create the world camera, sprites and colliders by component name.
 * RegisterWorldComponents gives the library one maker per name; each adds its component to the
 * object, fills it from the properties and returns it. Bad values are reported through Fail under
 * the property's key instead of being left to the setters, several of which clamp or ignore them
 * silently.
 */
#include "engine/world/world_templates.h"

#include <string>

#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_camera.h"
#include "engine/world/world_sprites.h"

namespace engine {

namespace {

float WorldTemplatePositive(const TemplateProperties& p, std::string_view key, float fallback) {
  const float v = p.GetFloat(key, fallback);
  // Written as a negated comparison so that NaN is refused too; v <= 0 would let it through.
  if (!(v > 0.0f)) p.Fail(key, "expected a number above 0, got " + std::to_string(v));
  return v;
}

float WorldTemplateNonNegative(const TemplateProperties& p, std::string_view key, float fallback) {
  const float v = p.GetFloat(key, fallback);
  if (!(v >= 0.0f)) p.Fail(key, "expected a number of at least 0, got " + std::to_string(v));
  return v;
}

Vec3 WorldTemplateVec3(const TemplateProperties& p, std::string_view key, Vec3 fallback) {
  if (!p.Has(key)) return fallback;
  const std::vector<float> v = p.GetFloats(key);
  // The indexing below needs exactly three values, so it relies on Fail not returning.
  // ReadColliderCommon does the same before it dereferences the layer it looked up.
  if (v.size() != 3) p.Fail(key, "expected [x, y, z]");
  return {v[0], v[1], v[2]};
}

// The tilt has no fallback and must be given. Its range is checked here because SetTilt would
// quietly turn 120 into 90. The other properties fall back to what the new component already
// holds.
Component& MakeWorldCamera(GameObject& obj, const TemplateProperties& p) {
  if (!p.Has("tilt")) p.Fail("tilt", "missing (degrees down from the horizontal)");
  const float tilt = p.GetFloat("tilt");
  if (!(tilt > 0.0f && tilt <= 90.0f))
    p.Fail("tilt", "expected degrees above 0 and at most 90, got " + std::to_string(tilt));
  auto& c = obj.AddComponent<WorldCamera>();
  c.SetTilt(tilt);
  c.SetOrthographicSize(WorldTemplatePositive(p, "orthographicSize", c.OrthographicSize()));
  c.SetEyeDistance(WorldTemplatePositive(p, "eyeDistance", c.EyeDistance()));
  if (auto background = p.GetOptionalColor("backgroundColor")) c.SetBackgroundColor(*background);
  return c;
}

template <typename T>
Component& MakeWorldSpriteOf(GameObject& obj, const TemplateProperties& p) {
  // The constructor runs before ReadSprite, so a WorldSprite already has its bottom-edge pivot
  // when the properties are read.
  auto& s = obj.AddComponent<T>();
  ReadSprite(s, p);
  return s;
}

// Accepts the layer as a name from the game's table or as a number. With neither, the collider's
// current layer is kept, 0 for a new one.
void ReadColliderCommon(Collider& c, const TemplateProperties& p, const CollisionLayerTable& layers) {
  if (p.IsString("layer")) {
    const std::string name = p.GetString("layer");
    const auto layer = layers.ByName(name);
    if (!layer) p.Fail("layer", "unknown collision layer '" + name + "' (" + layers.NameList() + ")");
    c.SetLayer(*layer);
  } else {
    const int layer = p.GetInt("layer", c.Layer());
    // Checked first because SetLayer ignores a number out of range, which would leave the collider
    // on its old layer unnoticed.
    if (layer < 0 || layer >= kLayerCount) p.Fail("layer", "expected a layer 0 to 31, got " + std::to_string(layer));
    c.SetLayer(layer);
  }
}

void ReadCollider3D(Collider3D& c, const TemplateProperties& p, const CollisionLayerTable& layers) {
  ReadColliderCommon(c, p, layers);
  c.SetCenter(WorldTemplateVec3(p, "center", c.Center()));
  c.SetTrigger(p.GetBool("trigger", c.IsTrigger()));
  c.SetBody(p.GetBool("body", c.IsBody()));
}

void ReadCollider2D(Collider2D& c, const TemplateProperties& p, const CollisionLayerTable& layers) {
  ReadColliderCommon(c, p, layers);
  c.SetOffset(p.GetVec2("offset", c.Offset()));
  // Trigger volumes and bodies are 3D: a 2D flag would silently do nothing.
  for (const char* key : {"trigger", "body"})
    if (p.Has(key)) p.Fail(key, "trigger volumes and bodies are 3D colliders");
}

}  // namespace

// Each collider maker captures its own copy of the table, since the makers outlive this call and
// its parameter. Names added to the caller's table afterwards are not seen by them.
void RegisterWorldComponents(TemplateLibrary& library, CollisionLayerTable layers) {
  library.RegisterComponent("WorldCamera", MakeWorldCamera);
  library.RegisterComponent("WorldSprite", MakeWorldSpriteOf<WorldSprite>);
  library.RegisterComponent("GroundQuad", MakeWorldSpriteOf<GroundQuad>);
  library.RegisterComponent("WorldBillboard", [](GameObject& obj, const TemplateProperties&) -> Component& {
    return obj.AddComponent<WorldBillboard>();
  });
  library.RegisterComponent("BoxCollider", [layers](GameObject& obj, const TemplateProperties& p) -> Component& {
    // The fallback sizes in these makers repeat the initial values of the collider classes, so a
    // changed default has to be changed in both places. Size is checked before the component is
    // added; layer, centre and flags are read into it afterwards.
    const Vec3 size = WorldTemplateVec3(p, "size", {1.0f, 1.0f, 1.0f});
    // Zero is allowed on an axis and gives a flat box; negative sizes and NaN are refused.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) p.Fail("size", "expected sizes of at least 0");
    auto& c = obj.AddComponent<BoxCollider>();
    c.SetSize(size);
    ReadCollider3D(c, p, layers);
    return c;
  });
  library.RegisterComponent("SphereCollider", [layers](GameObject& obj, const TemplateProperties& p) -> Component& {
    const float radius = WorldTemplateNonNegative(p, "radius", 0.5f);
    auto& c = obj.AddComponent<SphereCollider>();
    c.SetRadius(radius);
    ReadCollider3D(c, p, layers);
    return c;
  });
  library.RegisterComponent("CapsuleCollider", [layers](GameObject& obj, const TemplateProperties& p) -> Component& {
    const float radius = WorldTemplateNonNegative(p, "radius", 0.5f);
    // Radius and height are checked separately, so a height below two radii, such as 0.5 with
    // radius 0.5, is accepted here.
    const float height = WorldTemplateNonNegative(p, "height", 2.0f);
    auto& c = obj.AddComponent<CapsuleCollider>();
    c.SetRadius(radius);
    c.SetHeight(height);
    ReadCollider3D(c, p, layers);
    return c;
  });
  library.RegisterComponent("BoxCollider2D", [layers](GameObject& obj, const TemplateProperties& p) -> Component& {
    const Vec2 size = p.GetVec2("size", {1.0f, 1.0f});
    if (!(size.x >= 0.0f && size.y >= 0.0f)) p.Fail("size", "expected sizes of at least 0");
    auto& c = obj.AddComponent<BoxCollider2D>();
    c.SetSize(size);
    ReadCollider2D(c, p, layers);
    return c;
  });
  library.RegisterComponent("CircleCollider2D", [layers](GameObject& obj, const TemplateProperties& p) -> Component& {
    const float radius = WorldTemplateNonNegative(p, "radius", 0.5f);
    auto& c = obj.AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    ReadCollider2D(c, p, layers);
    return c;
  });
}

}  // namespace engine
