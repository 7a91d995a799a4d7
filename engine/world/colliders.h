#pragma once
// Colliders of the home world, for ray casts from the screen and for trigger volumes.
//
// 3D colliders (box, sphere, capsule) sit at their object's world point plus a centre
// offset, sized in the object's units and scaled by its world scale; boxes are
// axis-aligned and capsules upright (along y).
// 2D colliders (box, circle) stand in the view: a flat shape facing the ray, through
// their object's world point, offset along the view's right and up. A ray from the
// world camera therefore hits them where their shape covers the screen point, as a
// sprite drawn there would be tapped.
//
// Every collider is on one collision layer (0 to 31); the names belong to the game,
// which hands its CollisionLayerTable to the templates. Only colliders of objects active
// in the hierarchy, themselves enabled, take part.
//
// Trigger volumes are 3D colliders flagged as triggers; bodies are 3D colliders flagged
// as moving bodies (a character's). In every fixed step each trigger is checked against
// the bodies on the layers of its trigger mask, and both colliders of a pair that began
// or stopped touching raise OnTriggerEnter / OnTriggerExit with the other collider.
// A pair also ends when either collider is disabled, deactivated or destroyed: its exit
// is raised at that moment, while both objects still exist.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/world/world_space.h"

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

// Names of the collision layers, set by the game.
class CollisionLayerTable {
 public:
  struct Entry {
    std::string name;
    int layer = 0;
  };
  CollisionLayerTable() = default;
  CollisionLayerTable(std::initializer_list<Entry> entries);
  // A later entry of the same name replaces the earlier one; layers outside 0..31 are refused.
  bool Add(std::string name, int layer);
  std::optional<int> ByName(std::string_view name) const;
  // The mask of the named layers; unknown names add nothing.
  LayerMask Mask(std::initializer_list<std::string_view> names) const;
  // "Default, MaskedZone", for messages; "none" when empty.
  std::string NameList() const;

 private:
  std::vector<Entry> entries_;
};

class PhysicsWorld;

// The shape of a 3D collider in the world: a box, or a vertical segment swept by a
// radius (a sphere has a segment of no length).
struct WorldShape {
  enum class Kind : int { Box = 0, Capsule = 1 };
  Kind kind = Kind::Box;
  Bounds3 box;          // Box
  Vec3 bottom;          // Capsule: lower end of the segment
  float top = 0.0f;     // Capsule: height of the upper end
  float radius = 0.0f;  // Capsule
  Bounds3 BoundingBox() const;
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  virtual bool Is2D() const = 0;
  int Layer() const { return layer_; }
  // Ignored outside 0..31.
  void SetLayer(int layer) {
    if (layer >= 0 && layer < kLayerCount) layer_ = layer;
  }
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger) { trigger_ = trigger; }
  bool IsBody() const { return body_; }
  void SetBody(bool body) { body_ = body; }
  // The layers of the bodies a trigger reacts to.
  LayerMask TriggerMask() const { return triggerMask_; }
  void SetTriggerMask(LayerMask mask) { triggerMask_ = mask; }

  // Distance along the ray to where it enters the collider (0 when it starts inside);
  // nothing when it misses.
  virtual std::optional<float> Intersect(const Ray& ray) const = 0;
  // 3D colliders: the world-space bounds (what a zone's inside test reads). 2D: the
  // object's world point.
  virtual Bounds3 WorldBounds() const;

  Event<Collider&> OnTriggerEnter;
  Event<Collider&> OnTriggerExit;

  void FixedUpdate(float deltaTime) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int layer_ = 0;
  bool trigger_ = false;
  bool body_ = false;
  LayerMask triggerMask_ = kAllLayers;
  PhysicsWorld* world_ = nullptr;  // set while registered
};

class Collider3D : public Collider {
 public:
  bool Is2D() const final { return false; }
  // Offset of the shape from the object's world point, in the object's units.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center) { center_ = center; }
  virtual WorldShape Shape() const = 0;
  std::optional<float> Intersect(const Ray& ray) const override;
  Bounds3 WorldBounds() const override { return Shape().BoundingBox(); }

 protected:
  Vec3 WorldCenter() const;

 private:
  Vec3 center_;
};

class BoxCollider : public Collider3D {
 public:
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size) { size_ = size; }
  WorldShape Shape() const override;

 private:
  Vec3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider3D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  // The radius scales by the largest of the object's scales.
  WorldShape Shape() const override;

 private:
  float radius_ = 0.5f;
};

// Upright: `Height` is the whole height, caps included (never less than two radii).
class CapsuleCollider : public Collider3D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  float Height() const { return height_; }
  void SetHeight(float height) { height_ = height; }
  // The radius scales by the larger of the x and z scales, the height by the y scale.
  WorldShape Shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

class Collider2D : public Collider {
 public:
  bool Is2D() const final { return true; }
  // Offset along the view's right and up, in the object's units.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  std::optional<float> Intersect(const Ray& ray) const override;

 protected:
  // Whether a point of the view plane, relative to the shape's centre and in world
  // units, lies on the shape.
  virtual bool Covers(Vec2 local, Vec3 scale) const = 0;

 private:
  Vec2 offset_;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }

 protected:
  bool Covers(Vec2 local, Vec3 scale) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

 protected:
  bool Covers(Vec2 local, Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

// Puts every collider of `object` on `layer` (with `children`, those below it too).
void SetCollisionLayer(GameObject& object, int layer, bool children = false);

// Whether two 3D shapes touch (faces included).
bool ShapesTouch(const WorldShape& a, const WorldShape& b);

struct RayHit {
  Collider* collider = nullptr;
  float distance = 0.0f;  // along the ray
  Vec3 point;
  GameObject& Object() const { return collider->Owner(); }
  bool Is2D() const { return collider->Is2D(); }
};

// The colliders of one scene that take part: made on first use, gone once empty.
class PhysicsWorld {
 public:
  static PhysicsWorld& Of(Scene& scene);
  // nullptr while the scene has no collider taking part.
  static PhysicsWorld* Find(const Scene& scene);

  // Every collider on the mask's layers that the ray crosses: the 3D ones nearest first,
  // then the 2D ones nearest first (equal distances in the order they joined).
  std::vector<RayHit> RayCastAll(const Ray& ray, LayerMask mask = kAllLayers) const;
  // Checks every trigger against the bodies and raises the exits, then the enters; the
  // colliders call it once per fixed step. The world may be gone after it returns, when
  // the handlers disabled its last colliders.
  void StepTriggers();

  const std::vector<Collider*>& Colliders() const { return colliders_; }
  // The trigger-body pairs touching as of the last step.
  std::size_t ContactCount() const { return contacts_.size(); }

 private:
  friend class Collider;
  struct Contact {
    Collider* trigger;
    Collider* body;
    friend bool operator==(const Contact&, const Contact&) = default;
  };
  explicit PhysicsWorld(const Scene& scene) : scene_(&scene) {}
  void Add(Collider& collider);
  void Remove(Collider& collider, bool raiseExits);
  // The first collider to join runs the checks from its fixed step.
  bool Steps(const Collider& collider) const { return !colliders_.empty() && colliders_.front() == &collider; }
  void RaiseExit(const Contact& contact);
  void DropIfEmpty();

  const Scene* scene_;
  std::vector<Collider*> colliders_;  // in the order they joined
  std::vector<Contact> contacts_;
  int busy_ = 0;  // events being raised: the world stays even when it empties
};

// The scene's ray cast; nothing when no collider takes part.
std::vector<RayHit> RayCastAll(const Scene& scene, const Ray& ray, LayerMask mask = kAllLayers);

}  // namespace engine
