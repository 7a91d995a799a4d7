// The scene: a tree of objects with transforms and components, and the dispatch of
// updates, routines and destruction to its behaviours.
//
// Sections:
//   transforms  local and world matrices of a transform
//   Component   component kinds and enabling
//   Behaviour   enabled state, idleness and routines of a behaviour
//   GameObject  the tree: find, parent, sibling order, activity, destruction hooks
//   Scene       behaviour lists and the frame's dispatch; destruction waits for a flush

#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.h"

namespace engine {

// ---- transforms ----

Affine2 Affine2::Inverse() const {
  // A matrix that flattens the plane (a scale of 0, for example) has no inverse and yields the
  // identity.
  const float det = a * d - b * c;
  if (det == 0.0f) return {};
  const float id = 1.0f / det;
  Affine2 r;
  r.a = d * id;
  r.b = -b * id;
  r.c = -c * id;
  r.d = a * id;
  // The inverse must undo the translation after the inverse turn and scale are applied: with scale
  // 2 and tx 10, r.a is 0.5 and r.tx is -5, so 10 maps back to 0.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

namespace {

// LocalMatrix of a transform that does not turn (a cosine of 1, a sine of 0), term for
// term: most objects never turn, and every world position asks each parent for this.
inline Affine2 UnturnedMatrix(const Transform& t) {
  Affine2 m;
  m.a = 1.0f * t.localScale.x;
  m.b = 0.0f * t.localScale.x;
  // The negative zero matches -sn in LocalMatrix for a sine of 0, so both paths give the same
  // signed zeros.
  m.c = -0.0f * t.localScale.y;
  m.d = 1.0f * t.localScale.y;
  m.tx = t.localPosition.x;
  m.ty = t.localPosition.y;
  return m;
}

inline Affine2 MatrixOf(const Transform& t) {
  return t.localEulerAngles.z == 0.0f ? UnturnedMatrix(t) : t.LocalMatrix();
}

}  // namespace

// Scales first, then turns by z degrees, then moves. With z = 90 and a scale of (2, 1), the local
// point (1, 0) lands about 2 above the position on the y axis.
Affine2 Transform::LocalMatrix() const {
  if (localEulerAngles.z == 0.0f) return UnturnedMatrix(*this);
  const float rad = localEulerAngles.z * 3.14159265358979f / 180.0f;
  const float cs = std::cos(rad);
  const float sn = std::sin(rad);
  Affine2 m;
  m.a = cs * localScale.x;
  m.b = sn * localScale.x;
  m.c = -sn * localScale.y;
  m.d = cs * localScale.y;
  m.tx = localPosition.x;
  m.ty = localPosition.y;
  return m;
}

// ---- Component ----

namespace detail {
// Gives each caller the next free bit across the kind words: number 70 becomes word 1, bit 6. Once
// the words are full, a default ComponentKind comes back.
ComponentKind NextComponentKind() {
  static int next = 0;
  if (next >= 64 * kComponentKindWords) return {};
  const int n = next++;
  return {n / 64, std::uint64_t{1} << (n % 64)};
}
}  // namespace detail

// Only the wish is stored here; RefreshEnabledStates decides whether OnEnable or OnDisable
// follows, so under an inactive object no callback runs. Without an owner, Attach picks the flag
// up later.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->RefreshEnabledStates();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

// ---- Behaviour ----

Behaviour::~Behaviour() = default;

// enabledState_ is the state last reported to the component, as opposed to enabled_, the wish. For
// a behaviour the scene's registry must follow it, or dispatches would miss it.
void Component::SetEnabledState(bool enabledState) {
  enabledState_ = enabledState;
  if (isBehaviour_ && owner_) owner_->GetScene().SetLive(static_cast<Behaviour*>(this), enabledState);
}

void Behaviour::SetUpdateIdle(bool idle) {
  if (idle)
    idle_ |= kIdleUpdate;
  else
    idle_ &= static_cast<std::uint8_t>(~kIdleUpdate);
  if (owner_) owner_->GetScene().NoteIdle(this);
}

// The runner is made on first use and then kept, so the scene has to be told only once. It is told
// before Start, whose first step runs immediately.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!routines_) {
    routines_ = std::make_unique<RoutineRunner>(Owner().GetScene().Clock());
    routines_->SetName(Owner().Name());
    Owner().GetScene().NoteRoutines(this);
  }
  return routines_->Start(std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (routines_) routines_->Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (routines_) routines_->StopAll();
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), anchor_(std::make_shared<GameObject*>(this)) {
  ++scene_->objectCount_;
}

// Children go first, while this object and its scene link still exist. Behaviours leave the
// registry before their memory is freed, so no slot is left pointing at them.
GameObject::~GameObject() {
  children_.clear();
  for (auto& c : components_)
    if (c->isBehaviour_) scene_->Unregister(static_cast<Behaviour*>(c.get()));
  components_.clear();
  *anchor_ = nullptr;
  --scene_->objectCount_;
}

// Parents multiply from the left, nearest first, so a point passes through this object's own
// matrix before that of its parent, and the root's comes last.
Affine2 GameObject::WorldMatrix() const {
  Affine2 m = MatrixOf(transform_);
  for (GameObject* p = parent_; p; p = p->parent_) m = MatrixOf(p->transform_) * m;
  return m;
}

Vec2 GameObject::WorldPosition() const {
  // The translation of WorldMatrix() alone: each parent moves it exactly as the product's
  // last column, so the other four terms of every product need not be made.
  Vec2 p{transform_.localPosition.x, transform_.localPosition.y};
  for (const GameObject* q = parent_; q; q = q->parent_) p = MatrixOf(q->transform_).Apply(p);
  return p;
}

// Takes the point into the parent's space and leaves z alone. Under a parent at (10, 0) with scale
// 2, world (14, 0) becomes local (2, 0).
void GameObject::SetWorldPosition(Vec2 p) {
  Vec2 local = p;
  if (parent_) local = parent_->WorldMatrix().Inverse().Apply(p);
  transform_.localPosition.x = local.x;
  transform_.localPosition.y = local.y;
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshEnabledStates();
}

// Compares the wanted state of each component with the last reported one and calls back only on a
// change, then descends to the children. Loops go by index because a callback may add components
// or children and move the arrays.
void GameObject::RefreshEnabledStates() {
  const bool active = ActiveInHierarchy();
  // A callback below that changes the hierarchy refreshes the objects it touches again.
  activeInHierarchy_ = active;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    const bool want = active && c->enabled_;
    if (want == c->enabledState_) continue;
    // Set before the callback, so a refresh started inside it sees no change and does not call it
    // again.
    c->SetEnabledState(want);
    if (want) {
      c->OnEnable();
    } else {
      // Routines end before OnDisable runs, so none of them outlives the enabled period it was
      // started in.
      if (c->isBehaviour_) static_cast<Behaviour*>(c)->StopAllRoutines();
      c->OnDisable();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshEnabledStates();
}

// The order matters: Awake may use the owner, and SetEnabledState needs the registry slot that
// Register assigns. Awake runs even when the object is inactive.
void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  if (raw->isBehaviour_) scene_->Register(static_cast<Behaviour*>(raw));
  raw->Awake();
  // Awake may have toggled the component or its object and so triggered OnEnable already; the
  // enabledState_ test prevents a second call.
  if (raw->enabled_ && ActiveInHierarchy() && !raw->enabledState_) {
    raw->SetEnabledState(true);
    raw->OnEnable();
  }
}

GameObject& GameObject::CreateChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

// Follows one name per path segment through direct children. The first child of that name is taken
// without trying later namesakes, so "a/b" fails if only a second "a" has a "b". An empty path
// gives nullptr, not this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// Searches depth first: a child's whole subtree comes before its next sibling. The object itself
// is not considered.
GameObject* GameObject::FindDeep(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name) return ch.get();
    if (auto* f = ch->FindDeep(name)) return f;
  }
  return nullptr;
}

std::size_t GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

// The index counts places after the object has been taken out, and too large a value means last.
// In A, B, C, moving A to 1 gives B, A, C, and moving it to 9 gives B, C, A.
void GameObject::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const std::size_t cur = SiblingIndex();
  auto self = std::move(list[cur]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(cur));
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Moves the subtree to the end of the new parent's children, or of the top level for nullptr.
// keepWorld preserves the x and y position only; rotation and scale then follow the new parent.
void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before Detach, which clears parent_ and with it the old world position.
  const Vec2 world = WorldPosition();
  auto self = scene_->Detach(*this);
  scene_->Adopt(std::move(self), parent);
  if (keepWorld) SetWorldPosition(world);
  RefreshEnabledStates();
}

// Only queues the object; it stays in the tree until FlushDestroyed. The queue holds a weak link
// to the anchor, so an object freed earlier in some other way is skipped.
void GameObject::Destroy() {
  if (destroying_) return;
  destroying_ = true;
  scene_->pendingDestroy_.push_back(anchor_);
}

// Disables all enabled components before the first OnDestroy, so none of these hooks sees a
// sibling still enabled from before. Parents are handled ahead of their children.
void GameObject::CallDestroyHooks() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enabledState_) {
      c->SetEnabledState(false);
      if (c->isBehaviour_) static_cast<Behaviour*>(c)->StopAllRoutines();
      c->OnDisable();
    }
  }
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnDestroy();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // Marks the child as going down with its parent, so a Destroy() call on it from a hook queues
    // nothing.
    children_[i]->destroying_ = true;
    children_[i]->CallDestroyHooks();
  }
}

// ---- Scene ----

Scene::Scene(FrameClock& clock) : clock_(&clock) {}

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  // Stays valid after the move, since only the owning pointer changes place, not the object.
  GameObject& ref = *obj;
  Adopt(std::move(obj), parent);
  return ref;
}

// Unlike GameObject::Find for its children, this tries each root of a matching name until one
// contains the rest of the path.
GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->Name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (auto* f = r->Find(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

// Hands ownership to the caller; dropping the result frees the whole subtree. The remaining
// siblings keep their order.
std::unique_ptr<GameObject> Scene::Detach(GameObject& obj) {
  auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &obj) {
      auto owned = std::move(*it);
      list.erase(it);
      obj.parent_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> obj, GameObject* parent) {
  obj->parent_ = parent;
  // Needs parent_ to be set already, since the check walks up through it. Descendants are not
  // updated here; SetParent refreshes them afterwards.
  obj->activeInHierarchy_ = obj->ActiveInHierarchy();
  if (parent)
    parent->children_.push_back(std::move(obj));
  else
    roots_.push_back(std::move(obj));
}

// The slot number doubles as dispatch order, so new behaviours run after those registered earlier.
// A slot starts out not live and joins the lists through SetLive.
void Scene::Register(Behaviour* b) {
  b->registryIndex_ = behaviours_.size();
  behaviours_.push_back({b, false, b->routines_ != nullptr, b->idle_, 0});
  if (b->enabledState_) SetLive(b, true);
}

bool Scene::Belongs(const Registered& r, DispatchList list) {
  if (!r.live) return false;
  switch (list) {
    case kAllLive: return true;
    case kUpdates: return (r.idle & Behaviour::kIdleUpdate) == 0;
    case kFixedUpdates: return (r.idle & Behaviour::kIdleFixedUpdate) == 0;
    case kLateUpdates: return (r.idle & Behaviour::kIdleLateUpdate) == 0;
    case kRoutines: return r.routines;
    case kDispatchLists: break;
  }
  return false;
}

// Brings the lists in line with one slot. Joining happens at once and keeps the order ascending: 5
// goes into 0, 3, 7 between 3 and 7. Leaving only marks the list stale, because erasing would
// shift places under a running dispatch.
void Scene::Relist(std::size_t i) {
  Registered& r = behaviours_[i];
  for (std::uint8_t l = 0; l < kDispatchLists; ++l) {
    const auto list = static_cast<DispatchList>(l);
    const auto bit = static_cast<std::uint8_t>(1u << l);
    if (!Belongs(r, list)) {
      if (r.listed & bit) staleLists_ |= bit;
      continue;
    }
    if (r.listed & bit) continue;
    r.listed |= bit;
    auto& order = lists_[l];
    if (order.empty() || order.back() < i)
      order.push_back(i);
    else
      order.insert(std::lower_bound(order.begin(), order.end(), i), i);
    // Tells a running dispatch that its position in a list may have shifted.
    ++liveInserts_;
  }
}

void Scene::NoteRoutines(Behaviour* b) {
  // The slot must point back at b, otherwise the index belongs to another behaviour or to none.
  if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_].behaviour == b) {
    behaviours_[b->registryIndex_].routines = true;
    Relist(b->registryIndex_);
  }
}

void Scene::NoteIdle(Behaviour* b) {
  if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_].behaviour == b) {
    Registered& r = behaviours_[b->registryIndex_];
    // Every change of an entry relists it, so an unchanged one is listed as it should be
    // (a clip player played again while it plays).
    if (r.idle == b->idle_) return;
    r.idle = b->idle_;
    Relist(b->registryIndex_);
  }
}

void Scene::Unregister(Behaviour* b) {
  if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_].behaviour == b) {
    // Its entries in the lists stay until the compaction; the empty slot skips them.
    behaviours_[b->registryIndex_].behaviour = nullptr;
    behaviours_[b->registryIndex_].live = false;
    needsCompact_ = true;
  }
  if (dispatching_ == 0) Compact();
}

void Scene::SetLive(Behaviour* b, bool live) {
  const std::size_t i = b->registryIndex_;
  if (i >= behaviours_.size() || behaviours_[i].behaviour != b) return;
  behaviours_[i].live = live;
  Relist(i);
}

// Erases the entries that Relist left behind, clearing their listed bit so they can join again
// later. A slot that qualifies again by now simply stays.
void Scene::PruneList(DispatchList list) {
  const auto bit = static_cast<std::uint8_t>(1u << list);
  if (!(staleLists_ & bit)) return;
  std::erase_if(lists_[list], [this, list, bit](std::size_t i) {
    Registered& r = behaviours_[i];
    if (Belongs(r, list)) return false;
    r.listed &= static_cast<std::uint8_t>(~bit);
    return true;
  });
  staleLists_ &= static_cast<std::uint8_t>(~bit);
}

// Closes the gaps left by freed behaviours and rebuilds the lists. With slots A, empty, C, the
// last moves from 2 to 1 and its registryIndex_ follows. Indices change here, so callers wait
// until no dispatch is running.
void Scene::Compact() {
  if (!needsCompact_) return;
  std::size_t w = 0;
  for (auto& order : lists_) order.clear();
  for (std::size_t r = 0; r < behaviours_.size(); ++r) {
    if (!behaviours_[r].behaviour) continue;
    // w never passes r, so no slot is overwritten before it has been read.
    behaviours_[w] = behaviours_[r];
    behaviours_[w].behaviour->registryIndex_ = w;
    behaviours_[w].listed = 0;
    for (std::uint8_t l = 0; l < kDispatchLists; ++l)
      if (Belongs(behaviours_[w], static_cast<DispatchList>(l))) {
        behaviours_[w].listed |= static_cast<std::uint8_t>(1u << l);
        lists_[l].push_back(w);
      }
    ++w;
  }
  behaviours_.resize(w);
  staleLists_ = 0;
  ++liveInserts_;
  needsCompact_ = false;
}

std::size_t Scene::BehaviourCount() const {
  std::size_t n = 0;
  for (const auto& r : behaviours_)
    if (r.behaviour) ++n;
  return n;
}

// Calls f for the listed behaviours in registry order and tolerates callbacks that create, enable,
// disable or free behaviours. Lists may hold stale entries, so every candidate is tested again
// before the call. The counter dispatching_ allows nesting and delays compaction until the
// outermost walk ends.
template <typename F>
void Scene::ForEachBehaviour(const char* what, F&& f, DispatchList list, std::uint8_t idleMask) {
  // Only the outermost dispatch may drop entries: an inner one would move its places.
  if (dispatching_ == 0) PruneList(list);
  const bool onlyWithRoutines = list == kRoutines;
  const auto& order = lists_[list];
  ++dispatching_;
  // Behaviours registered during this dispatch wait for the next one; those that become
  // live ahead of the current place are still reached, as with a walk of the registry.
  const std::size_t end = behaviours_.size();
  std::size_t next = 0;  // lowest registry index not yet considered
  std::size_t pos = 0;
  std::uint64_t inserts = liveInserts_;
  for (;;) {
    if (inserts != liveInserts_) {
      // Finds the place again by registry index. Take the list 1, 4, 6 with 1 just visited, so
      // next is 2 and pos is 1. If the callback adds 0, the list is 0, 1, 4, 6 and the old pos
      // would visit 1 twice; the search moves pos to 2, where 4 stands.
      pos = static_cast<std::size_t>(std::lower_bound(order.begin(), order.end(), next) - order.begin());
      inserts = liveInserts_;
    }
    if (pos >= order.size()) break;
    const std::size_t i = order[pos++];
    // The list ascends, so all entries after this one are new as well.
    if (i >= end) break;
    next = i + 1;
    const Registered& r = behaviours_[i];
    if (!r.live || (onlyWithRoutines && !r.routines) || (r.idle & idleMask) != 0) continue;
    Behaviour* b = r.behaviour;
    // enabled_ and activeInHierarchy_ change before the live flag follows, so a dispatch started
    // from a callback in between must test them too.
    if (!b || !b->enabled_ || !b->owner_->activeInHierarchy_) continue;
    // The engine reports a callback's exception and goes on with the next object.
    try {
      f(*b);
    } catch (const std::exception& e) {
      Log::Exception("Scene: " + std::string(what) + " of '" + b->Owner().Name() + "': " + e.what());
    } catch (...) {
      Log::Exception("Scene: " + std::string(what) + " of '" + b->Owner().Name() + "': unknown exception");
    }
    // The registry may have grown under the callback; a behaviour freed meanwhile left
    // its slot empty.
    if (idleMask != 0 && behaviours_[i].behaviour == b && (b->idle_ & idleMask) != 0) {
      behaviours_[i].idle |= b->idle_ & idleMask;
      staleLists_ |= static_cast<std::uint8_t>(1u << list);
    }
  }
  --dispatching_;
  if (dispatching_ == 0) Compact();
}

void Scene::Update(float dt) {
  ForEachBehaviour(
      "Update", [dt](Behaviour& b) { b.Update(dt); }, kUpdates, Behaviour::kIdleUpdate);
}
void Scene::FixedUpdate(float dt) {
  ForEachBehaviour(
      "FixedUpdate", [dt](Behaviour& b) { b.FixedUpdate(dt); }, kFixedUpdates, Behaviour::kIdleFixedUpdate);
}
void Scene::LateUpdate(float dt) {
  ForEachBehaviour(
      "LateUpdate", [dt](Behaviour& b) { b.LateUpdate(dt); }, kLateUpdates, Behaviour::kIdleLateUpdate);
}
// A slot is flagged for routines only once its runner exists, so routines_ is not null here.
void Scene::TickRoutines() {
  ForEachBehaviour(
      "Routine", [](Behaviour& b) { b.routines_->Tick(); }, kRoutines);
}
// The list of all live behaviours ignores idle bits, so one that skips updates still hears of a
// pause.
void Scene::ApplicationPause(bool paused) {
  ForEachBehaviour(
      "OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); }, kAllLive);
}
void Scene::ApplicationFocus(bool focused) {
  ForEachBehaviour(
      "OnApplicationFocus", [focused](Behaviour& b) { b.OnApplicationFocus(focused); }, kAllLive);
}
void Scene::ApplicationQuit() {
  ForEachBehaviour(
      "OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); }, kAllLive);
}

void Scene::FlushDestroyed() {
  // OnDestroy hooks may destroy further objects; loop until nothing is pending.
  while (!pendingDestroy_.empty()) {
    std::vector<std::weak_ptr<GameObject*>> batch;
    // Swapped out so that hooks can queue more objects without disturbing this loop; those form
    // the next batch.
    batch.swap(pendingDestroy_);
    for (auto& w : batch) {
      auto a = w.lock();
      if (!a || !*a) continue;
      GameObject* g = *a;
      // All hooks of the batch run before the second loop frees its objects, so they can still
      // reach one another.
      g->CallDestroyHooks();
    }
    // One compaction of the registry for the whole batch, not one per freed object.
    ++dispatching_;
    for (auto& w : batch) {
      auto a = w.lock();
      // An object freed along with an ancestor earlier in this batch has lost its anchor and is
      // skipped.
      if (!a || !*a) continue;
      auto owned = Detach(**a);
      owned.reset();
    }
    --dispatching_;
    if (dispatching_ == 0) Compact();
  }
}

// Goes through the queue so that hooks run while the tree is still whole. Roots that hooks create
// meanwhile are not queued, and the final clear frees them.
void Scene::Clear() {
  for (auto& r : roots_) r->Destroy();
  FlushDestroyed();
  roots_.clear();
}

}  // namespace engine
