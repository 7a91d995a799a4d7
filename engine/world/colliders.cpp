/*
 * Keeps the enabled colliders of each scene in one PhysicsWorld, answers ray casts against them
 * and raises trigger enter and exit events. Enabling a collider adds it to its scene's world, made
 * on first use; disabling or destroying it removes it, and the world goes with its last collider.
 * In FixedUpdate a collider that the world's Steps accepts runs StepTriggers, which compares the
 * touching pairs of now with the contacts kept from the step before. Event handlers may change
 * colliders and contacts while events are raised, so busy_ holds off the freeing of the world
 * until they are done.
 */
#include "engine/world/colliders.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>

namespace engine {

// ---- CollisionLayerTable ----

CollisionLayerTable::CollisionLayerTable(std::initializer_list<Entry> entries) {
  // An entry with a layer out of range is left out, since Add's refusal is not looked at here.
  for (const Entry& e : entries) Add(e.name, e.layer);
}

// Names are unique: adding a known name moves it to the new layer and keeps its place in the list.
// Several names may share a layer.
bool CollisionLayerTable::Add(std::string name, int layer) {
  if (layer < 0 || layer >= kLayerCount) return false;
  for (Entry& e : entries_)
    if (e.name == name) {
      e.layer = layer;
      return true;
    }
  entries_.push_back({std::move(name), layer});
  return true;
}

std::optional<int> CollisionLayerTable::ByName(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return e.layer;
  return std::nullopt;
}

// Unknown names add nothing, so a list of only unknown names gives 0, a mask that matches no
// layer.
LayerMask CollisionLayerTable::Mask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view n : names)
    if (auto layer = ByName(n)) mask |= LayerBit(*layer);
  return mask;
}

std::string CollisionLayerTable::NameList() const {
  std::string out;
  for (const Entry& e : entries_) out += (out.empty() ? "" : ", ") + e.name;
  return out.empty() ? "none" : out;
}

// ---- shapes ----

namespace {

constexpr float kColliderNoHit = std::numeric_limits<float>::infinity();

// Entry and exit distances of a ray through a convex piece; empty when it misses.
struct ColliderSpan {
  // The defaults describe a miss, enter being above exit, so "return {}" in the functions below
  // means no hit.
  float enter = kColliderNoHit;
  float exit = -kColliderNoHit;
  bool Empty() const { return enter > exit; }
};

// Starts with the whole line and cuts it down axis by axis. From x = 0 in direction 1, a box from
// 2 to 5 gives distances 2 and 5. In direction -1 they come out as -2 and -5, and the swap puts
// them in order.
ColliderSpan ColliderRaySlabs(const Ray& ray, const Bounds3& box) {
  ColliderSpan s{-kColliderNoHit, kColliderNoHit};
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z};
  const float hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces is inside them everywhere or nowhere. Dividing would
    // give NaN for an origin exactly on a face.
    if (d[i] == 0.0f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return {};
      continue;
    }
    float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    s.enter = std::max(s.enter, t0);
    s.exit = std::min(s.exit, t1);
    if (s.Empty()) return {};
  }
  return s;
}

// Needs a direction of length 1, as the quadratic's leading factor is left out. With the centre 5
// ahead and radius 2: b = -5, c = 21, disc = 4, so the span runs from 3 to 7.
ColliderSpan ColliderRaySphere(const Ray& ray, Vec3 centre, float radius) {
  const Vec3 m = ray.origin - centre;
  const float b = m.Dot(ray.direction);
  const float c = m.Dot(m) - radius * radius;
  const float disc = b * b - c;
  if (disc < 0.0f) return {};
  const float root = std::sqrt(disc);
  return {-b - root, -b + root};
}

// The upright cylinder between the caps.
ColliderSpan ColliderRayCylinder(const Ray& ray, Vec3 bottom, float top, float radius) {
  const float ox = ray.origin.x - bottom.x, oz = ray.origin.z - bottom.z;
  const float dx = ray.direction.x, dz = ray.direction.z;
  const float a = dx * dx + dz * dz;
  ColliderSpan s{-kColliderNoHit, kColliderNoHit};
  // A vertical ray never crosses the side, so it is inside the circle for its whole length or
  // misses. The division by a below would fail for it.
  if (a == 0.0f) {
    if (ox * ox + oz * oz > radius * radius) return {};
  } else {
    const float b = ox * dx + oz * dz;
    const float c = ox * ox + oz * oz - radius * radius;
    const float disc = b * b - a * c;
    if (disc < 0.0f) return {};
    const float root = std::sqrt(disc);
    // Divided by a because the horizontal part of the direction is shorter than 1 when the ray
    // slopes.
    s = {(-b - root) / a, (-b + root) / a};
  }
  // A box without limits in x and z leaves just the two height planes to cut the span.
  const ColliderSpan heights =
      ColliderRaySlabs(ray, {{-kColliderNoHit, bottom.y, -kColliderNoHit}, {kColliderNoHit, top, kColliderNoHit}});
  if (heights.Empty()) return {};
  return {std::max(s.enter, heights.enter), std::min(s.exit, heights.exit)};
}

// A span of 3 to 7 gives 3, one of -1 to 3 gives 0 because the ray starts inside, and one of -5 to
// -2 lies behind the origin and gives nothing.
std::optional<float> ColliderFirstContact(std::initializer_list<ColliderSpan> pieces) {
  // The pieces make one convex shape: its span runs from the first entry to the last exit.
  ColliderSpan all;
  for (const ColliderSpan& p : pieces) {
    if (p.Empty()) continue;
    all.enter = std::min(all.enter, p.enter);
    all.exit = std::max(all.exit, p.exit);
  }
  if (all.Empty() || all.exit < 0.0f) return std::nullopt;
  return std::max(all.enter, 0.0f);
}

// Distance between two intervals: 1 to 2 and 5 to 6 are 3 apart. Overlapping or just touching ones
// give 0.
float ColliderGap(float lo0, float hi0, float lo1, float hi1) {
  if (hi0 < lo1) return lo1 - hi0;
  if (hi1 < lo0) return lo0 - hi1;
  return 0.0f;
}

float ColliderAbs(float v) { return v < 0.0f ? -v : v; }

}  // namespace

Bounds3 WorldShape::BoundingBox() const {
  if (kind == Kind::Box) return box;
  // bottom and top are the centres of the caps, so the radius is added at both ends: heights 1 and
  // 3 with radius 0.5 reach from 0.5 to 3.5.
  return {{bottom.x - radius, bottom.y - radius, bottom.z - radius},
          {bottom.x + radius, top + radius, bottom.z + radius}};
}

// The comparisons include equality, so shapes that share no more than a face or a point touch.
bool ShapesTouch(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Box && b.kind == K::Box)
    return a.box.min.x <= b.box.max.x && b.box.min.x <= a.box.max.x && a.box.min.y <= b.box.max.y &&
           b.box.min.y <= a.box.max.y && a.box.min.z <= b.box.max.z && b.box.min.z <= a.box.max.z;
  if (a.kind == K::Box || b.kind == K::Box) {
    // An upright segment against a box: the nearest points are apart along each axis alone.
    const WorldShape& box = a.kind == K::Box ? a : b;
    const WorldShape& cap = a.kind == K::Box ? b : a;
    // The capsule's axis has no width in x and z, so its interval there is a single value. An axis
    // from height 1 to 3 over a box with its top at 0.6 leaves a gap of 0.4, which a radius of 0.5
    // bridges.
    const float dx = ColliderGap(cap.bottom.x, cap.bottom.x, box.box.min.x, box.box.max.x);
    const float dy = ColliderGap(cap.bottom.y, cap.top, box.box.min.y, box.box.max.y);
    const float dz = ColliderGap(cap.bottom.z, cap.bottom.z, box.box.min.z, box.box.max.z);
    return dx * dx + dy * dy + dz * dz <= cap.radius * cap.radius;
  }
  // Both axes are upright, so the closest distance splits into a horizontal part and a gap in
  // height. A sphere works the same way with an axis of length zero.
  const float dx = a.bottom.x - b.bottom.x, dz = a.bottom.z - b.bottom.z;
  const float dy = ColliderGap(a.bottom.y, a.top, b.bottom.y, b.top);
  const float r = a.radius + b.radius;
  return dx * dx + dy * dy + dz * dz <= r * r;
}

// ---- Collider ----

Collider::~Collider() {
  // Raises no exits: the derived part of the collider is already destroyed here, so handlers must
  // not be given it.
  if (world_) world_->Remove(*this, false);
}

void Collider::OnEnable() { PhysicsWorld::Of(Owner().GetScene()).Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(*this, true);
}

void Collider::FixedUpdate(float) {
  if (world_ && world_->Steps(*this)) world_->StepTriggers();
}

Bounds3 Collider::WorldBounds() const {
  const Vec3 p = WorldPoint(Owner());
  return {p, p};
}

// The offset follows the owner's scale but not its rotation, and the shapes built from it stay
// aligned with the world's axes.
Vec3 Collider3D::WorldCenter() const { return WorldPoint(Owner()) + center_.Scaled(WorldScale(Owner())); }

std::optional<float> Collider3D::Intersect(const Ray& ray) const {
  const WorldShape s = Shape();
  if (s.kind == WorldShape::Kind::Box) return ColliderFirstContact({ColliderRaySlabs(ray, s.box)});
  const Vec3 top{s.bottom.x, s.top, s.bottom.z};
  return ColliderFirstContact({ColliderRaySphere(ray, s.bottom, s.radius), ColliderRaySphere(ray, top, s.radius),
                               ColliderRayCylinder(ray, s.bottom, s.top, s.radius)});
}

WorldShape BoxCollider::Shape() const {
  const Vec3 c = WorldCenter();
  const Vec3 sc = WorldScale(Owner());
  // Half sizes are made positive because a mirrored scale would swap min and max: size 2 at scale
  // -3 gives a half size of 3.
  const Vec3 h{ColliderAbs(size_.x * sc.x) * 0.5f, ColliderAbs(size_.y * sc.y) * 0.5f,
               ColliderAbs(size_.z * sc.z) * 0.5f};
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.box = {c - h, c + h};
  return s;
}

WorldShape SphereCollider::Shape() const {
  const Vec3 sc = WorldScale(Owner());
  WorldShape s;
  // A sphere is a capsule whose bottom and top coincide, so it needs no case of its own in the ray
  // and touch tests. The largest scale axis sets the radius, keeping it round.
  s.kind = WorldShape::Kind::Capsule;
  s.bottom = WorldCenter();
  s.top = s.bottom.y;
  s.radius = ColliderAbs(radius_) * std::max({ColliderAbs(sc.x), ColliderAbs(sc.y), ColliderAbs(sc.z)});
  return s;
}

WorldShape CapsuleCollider::Shape() const {
  const Vec3 sc = WorldScale(Owner());
  const Vec3 c = WorldCenter();
  WorldShape s;
  s.kind = WorldShape::Kind::Capsule;
  s.radius = ColliderAbs(radius_) * std::max(ColliderAbs(sc.x), ColliderAbs(sc.z));
  // The height includes both caps. Height 2 with radius 0.5 leaves a half axis of 0.5; height 0.8
  // would give -0.1, so it is held at 0 and the shape becomes a sphere.
  const float half = std::max(ColliderAbs(height_ * sc.y) * 0.5f - s.radius, 0.0f);
  s.bottom = {c.x, c.y - half, c.z};
  s.top = c.y + half;
  return s;
}

// The collider acts as a flat shape that faces the ray: its plane passes through the centre at
// right angles to the ray, and Covers judges the point where the ray meets it.
std::optional<float> Collider2D::Intersect(const Ray& ray) const {
  // The view's axes for this ray: right stays level, up leans with the ray.
  Vec3 right = Vec3{0.0f, 1.0f, 0.0f}.Cross(ray.direction).Normalized();
  // A vertical ray has no level direction of its own, so the world's x axis stands in.
  if (right == Vec3{}) right = {1.0f, 0.0f, 0.0f};
  const Vec3 up = ray.direction.Cross(right);
  const Vec3 scale = WorldScale(Owner());
  const Vec3 centre = WorldPoint(Owner()) + right * (offset_.x * scale.x) + up * (offset_.y * scale.y);
  const float distance = (centre - ray.origin).Dot(ray.direction);
  if (distance < 0.0f) return std::nullopt;
  const Vec3 d = ray.PointAt(distance) - centre;
  if (!Covers({d.Dot(right), d.Dot(up)}, scale)) return std::nullopt;
  return distance;
}

bool BoxCollider2D::Covers(Vec2 local, Vec3 scale) const {
  return ColliderAbs(local.x) <= ColliderAbs(size_.x * scale.x) * 0.5f &&
         ColliderAbs(local.y) <= ColliderAbs(size_.y * scale.y) * 0.5f;
}

bool CircleCollider2D::Covers(Vec2 local, Vec3 scale) const {
  const float r = ColliderAbs(radius_) * std::max(ColliderAbs(scale.x), ColliderAbs(scale.y));
  return local.x * local.x + local.y * local.y <= r * r;
}

// Sets the layer on the object's own colliders and, with children set, on those of its whole
// subtree.
void SetCollisionLayer(GameObject& object, int layer, bool children) {
  for (Collider* c : object.GetComponents<Collider>()) c->SetLayer(layer);
  if (!children) return;
  for (const auto& ch : object.Children()) SetCollisionLayer(*ch, layer, true);
}

// ---- PhysicsWorld ----

namespace {
std::unordered_map<const Scene*, std::unique_ptr<PhysicsWorld>>& PhysicsWorlds() {
  static std::unordered_map<const Scene*, std::unique_ptr<PhysicsWorld>> worlds;
  return worlds;
}
}  // namespace

// Makes the world when the scene has none yet. Find only looks, so a query leaves no empty world
// behind.
PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  auto& slot = PhysicsWorlds()[&scene];
  if (!slot) slot.reset(new PhysicsWorld(scene));
  return *slot;
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
  auto& worlds = PhysicsWorlds();
  auto it = worlds.find(&scene);
  return it == worlds.end() ? nullptr : it->second.get();
}

void PhysicsWorld::Add(Collider& collider) {
  // A collider belongs to one world at a time, and adding it again does not list it twice.
  if (collider.world_) return;
  collider.world_ = this;
  colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider, bool raiseExits) {
  if (collider.world_ != this) return;
  // Cleared before any handler runs, so a handler that disables or destroys this collider does not
  // remove it a second time.
  collider.world_ = nullptr;
  std::erase(colliders_, &collider);
  // The ended pairs are copied out and erased from contacts_ first, because the handlers raised
  // below may change contacts_ themselves.
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& c) {
    if (c.trigger != &collider && c.body != &collider) return false;
    ended.push_back(c);
    return true;
  });
  // Keeps a nested Remove, called from a handler, from freeing this world under the loop. The
  // count allows nesting, and the outermost caller does the freeing.
  ++busy_;
  if (raiseExits)
    for (const Contact& c : ended) RaiseExit(c);
  --busy_;
  DropIfEmpty();
}

void PhysicsWorld::RaiseExit(const Contact& c) {
  c.trigger->OnTriggerExit.Raise(*c.body);
  c.body->OnTriggerExit.Raise(*c.trigger);
}

void PhysicsWorld::DropIfEmpty() {
  // The last collider of a scene takes its world with it, so a scene made later at the
  // same address starts afresh. Not while a handler runs: the raising code still reads it.
  if (busy_ > 0 || !colliders_.empty() || !contacts_.empty()) return;
  PhysicsWorlds().erase(scene_);  // frees this
}

// Hits on 3D colliders come first, then those on 2D ones, each group by distance: a 3D hit at 9
// precedes a 2D hit at 2. Equal distances keep the order in which the colliders were added.
std::vector<RayHit> PhysicsWorld::RayCastAll(const Ray& ray, LayerMask mask) const {
  std::vector<RayHit> hits3d, hits2d;
  for (Collider* c : colliders_) {
    if (!(mask & LayerBit(c->Layer()))) continue;
    if (auto d = c->Intersect(ray)) (c->Is2D() ? hits2d : hits3d).push_back({c, *d, ray.PointAt(*d)});
  }
  const auto nearer = [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; };
  std::stable_sort(hits3d.begin(), hits3d.end(), nearer);
  std::stable_sort(hits2d.begin(), hits2d.end(), nearer);
  hits3d.insert(hits3d.end(), hits2d.begin(), hits2d.end());
  return hits3d;
}

void PhysicsWorld::StepTriggers() {
  struct Placed {
    Collider* collider;
    WorldShape shape;
  };
  std::vector<Placed> triggers, bodies;
  for (Collider* c : colliders_) {
    if (c->Is2D() || !(c->IsTrigger() || c->IsBody())) continue;
    // The cast relies on every collider that is not 2D being a Collider3D. Shapes are worked out
    // once here and not again for each pair.
    const WorldShape shape = static_cast<const Collider3D*>(c)->Shape();
    // A collider can be both trigger and body and then goes into both lists.
    if (c->IsTrigger()) triggers.push_back({c, shape});
    if (c->IsBody()) bodies.push_back({c, shape});
  }
  std::vector<Contact> now;
  for (const Placed& t : triggers)
    for (const Placed& b : bodies) {
      if (&t.collider->Owner() == &b.collider->Owner()) continue;  // an object never triggers itself
      if (!(t.collider->TriggerMask() & LayerBit(b.collider->Layer()))) continue;
      if (ShapesTouch(t.shape, b.shape)) now.push_back({t.collider, b.collider});
    }
  // The difference of the two lists: a pair only in the old one has ended, a pair only in the new
  // one has begun, and a pair in both raises nothing.
  std::vector<Contact> exits, enters;
  for (const Contact& c : contacts_)
    if (std::find(now.begin(), now.end(), c) == now.end()) exits.push_back(c);
  for (const Contact& c : now)
    if (std::find(contacts_.begin(), contacts_.end(), c) == contacts_.end()) enters.push_back(c);
  // A handler may disable or destroy colliders: the contacts change one event at a time,
  // and a pair whose collider left meanwhile is passed over (its exit was raised then).
  ++busy_;
  for (const Contact& c : exits) {
    auto it = std::find(contacts_.begin(), contacts_.end(), c);
    if (it == contacts_.end()) continue;
    contacts_.erase(it);
    RaiseExit(c);
  }
  for (const Contact& c : enters) {
    if (c.trigger->world_ != this || c.body->world_ != this) continue;
    // Recorded before the event, so that a handler which disables one of the two finds the pair in
    // contacts_ and its exit is raised.
    contacts_.push_back(c);
    c.trigger->OnTriggerEnter.Raise(*c.body);
    // The trigger's handlers may have ended the pair already.
    if (std::find(contacts_.begin(), contacts_.end(), c) != contacts_.end()) c.body->OnTriggerEnter.Raise(*c.trigger);
  }
  --busy_;
  DropIfEmpty();  // may free this
}

std::vector<RayHit> RayCastAll(const Scene& scene, const Ray& ray, LayerMask mask) {
  const PhysicsWorld* world = PhysicsWorld::Find(scene);
  return world ? world->RayCastAll(ray, mask) : std::vector<RayHit>{};
}

}  // namespace engine
