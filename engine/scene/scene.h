#pragma once
// The scene object tree: objects with a transform, an active flag, children they own
// and components. Behaviours receive the frame callbacks while their object is active
// in the hierarchy; they can run routines. Destroying is deferred to the end of the
// frame, so nothing is freed under a running callback.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/routines/routine.h"
#include "engine/scene/math.h"

namespace engine {

class GameObject;
class Scene;

// Weak reference to an object that reports when the object is gone.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(const std::shared_ptr<GameObject*>& anchor, T* ptr) : anchor_(anchor), cell_(anchor.get()), ptr_(ptr) {}
  // Objects live on the main thread only: while the anchor is not expired its cell is
  // alive, so no shared owner need be made and dropped at every look (frame code looks
  // through many of these).
  T* Get() const { return (cell_ && !anchor_.expired() && *cell_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }

 private:
  std::weak_ptr<GameObject*> anchor_;
  GameObject* const* cell_ = nullptr;  // the anchor's cell: the object, null once it is gone
  T* ptr_ = nullptr;
};

class Component;

namespace detail {
// Room for the component types a run looks up (a level asks for about 85); a type past
// them is looked up the slow way at every ask.
inline constexpr int kComponentKindWords = 2;
// A looked-up type's bit in one of a component's kind words; bit 0 once they are full.
struct ComponentKind {
  int word = 0;
  std::uint64_t bit = 0;
};
ComponentKind NextComponentKind();
template <typename T>
const ComponentKind& ComponentKindOf() {
  static const ComponentKind kind = NextComponentKind();
  return kind;
}
}  // namespace detail

// The component as a T, or null. Frame code asks the same components for the same few
// types every frame; each component remembers its answer per type, so the type check
// (a dynamic_cast, which compares type names) runs once per component and type.
template <typename T>
T* ComponentAs(const Component* c);

class Component {
 public:
  virtual ~Component() = default;
  GameObject& Owner() const { return *owner_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

 protected:
  // Called once when the component is added.
  virtual void Awake() {}
  // Called when the component becomes active and enabled, and when it stops being so.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Called once before the component is freed.
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Behaviour;
  // Keeps the scene's dispatch list in step for a behaviour.
  void SetEnabledState(bool enabledState);
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool enabledState_ = false;  // whether OnEnable was the last of the pair called
  bool isBehaviour_ = false;
  template <typename T>
  friend T* ComponentAs(const Component* c);
  // Per type bit: whether this component was checked against the type, and the answer.
  mutable std::uint64_t kindsChecked_[detail::kComponentKindWords] = {};
  mutable std::uint64_t kinds_[detail::kComponentKindWords] = {};
};

template <typename T>
T* ComponentAs(const Component* c) {
  using Plain = std::remove_cv_t<T>;
  auto* mc = const_cast<Component*>(c);
  const detail::ComponentKind& kind = detail::ComponentKindOf<Plain>();
  if (kind.bit == 0) return dynamic_cast<T*>(mc);
  if ((c->kindsChecked_[kind.word] & kind.bit) == 0) {
    c->kindsChecked_[kind.word] |= kind.bit;
    if (dynamic_cast<T*>(mc)) c->kinds_[kind.word] |= kind.bit;
  }
  if ((c->kinds_[kind.word] & kind.bit) == 0) return nullptr;
  if constexpr (requires(Component * p) { static_cast<T*>(p); })
    return static_cast<T*>(mc);
  else
    return dynamic_cast<T*>(mc);
}

class Behaviour : public Component {
 public:
  Behaviour() { isBehaviour_ = true; }
  ~Behaviour() override;
  // The empty callbacks of the base note that the behaviour has none of its own, so the
  // scene stops calling them: most behaviours answer only one of the three.
  virtual void Update(float /*deltaTime*/) { idle_ |= kIdleUpdate; }
  virtual void FixedUpdate(float /*deltaTime*/) { idle_ |= kIdleFixedUpdate; }
  virtual void LateUpdate(float /*deltaTime*/) { idle_ |= kIdleLateUpdate; }
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines run while the behaviour exists; they are stopped when its object is
  // deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  std::size_t RoutineCount() const { return routines_ ? routines_->Count() : 0; }

 protected:
  // A behaviour with nothing to do in its frame update until something happens to it (a
  // clip player at rest) leaves the scene's update walk until it calls this again.
  void SetUpdateIdle(bool idle);

 private:
  friend class Scene;
  static constexpr std::uint8_t kIdleUpdate = 1;
  static constexpr std::uint8_t kIdleFixedUpdate = 2;
  static constexpr std::uint8_t kIdleLateUpdate = 4;
  std::unique_ptr<RoutineRunner> routines_;
  std::size_t registryIndex_ = 0;
  std::uint8_t idle_ = 0;
};

struct Transform {
  Vec3 localPosition;
  Vec3 localEulerAngles;  // degrees
  Vec3 localScale{1.0f, 1.0f, 1.0f};
  Affine2 LocalMatrix() const;
};

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Affine2 WorldMatrix() const;
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 p);

  GameObject* Parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: the top level). With keepWorld the
  // world position is kept; rotation and scale are kept as local values.
  void SetParent(GameObject* parent, bool keepWorld = true);
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject* Child(std::size_t index) const { return children_[index].get(); }
  // Direct child by name, or a path "A/B/C" below this object.
  GameObject* Find(std::string_view path) const;
  // First object of that name anywhere below this one, depth first.
  GameObject* FindDeep(std::string_view name) const;
  GameObject& CreateChild(std::string name);
  // Index among the parent's children; determines draw order among equal sort keys.
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool HideInHierarchy() const { return hidden_; }
  void SetHideInHierarchy(bool hidden) { hidden_ = hidden; }
  // There is one engine scene that is never unloaded; the flag is kept for the tools.
  void SetDontDestroy() { dontDestroy_ = true; }
  bool DontDestroy() const { return dontDestroy_; }

  template <typename T, typename... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Destroyed at the end of the frame, with its children and components.
  void Destroy();
  bool IsDestroying() const { return destroying_; }
  WeakRef<GameObject> Weak() const { return WeakRef<GameObject>(anchor_, const_cast<GameObject*>(this)); }
  // A weak reference to one of this object's components (or anything it owns).
  template <typename T>
  WeakRef<T> Weak(T* owned) const {
    return WeakRef<T>(anchor_, owned);
  }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void PropagateActive(bool wasActive);
  void RefreshEnabledStates();
  void CallDestroyHooks();
  void Unlink();

  Scene* scene_;
  std::string name_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // ActiveInHierarchy as of the last refresh of this object, which every change of an
  // active flag or of a parent makes; the dispatch reads it instead of walking up.
  bool activeInHierarchy_ = true;
  bool hidden_ = false;
  bool dontDestroy_ = false;
  bool destroying_ = false;
  std::shared_ptr<GameObject*> anchor_;
};

// What a scene shows where nothing says otherwise; the game sets it from its settings.
// A view without a camera, a camera without its own size and a canvas without its own
// reference resolution fit the reference resolution's height to the screen's (a
// canvas blends in the width by its match); without one, a world unit is a window
// pixel. The background clears a view without a camera and is a new camera's.
struct ViewDefaults {
  std::optional<Vec2> referenceResolution;
  Color background{0, 0, 0, 0xFF};
};

// The one engine scene. Owns the top-level objects and dispatches the engine's
// callbacks to behaviours, in the order they were created.
class Scene {
 public:
  explicit Scene(FrameClock& clock);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  FrameClock& Clock() { return *clock_; }
  const FrameClock& Clock() const { return *clock_; }
  const ViewDefaults& DefaultView() const { return view_; }
  void SetDefaultView(ViewDefaults view) { view_ = view; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  GameObject* Find(std::string_view path) const;

  void Update(float dt);
  void FixedUpdate(float dt);
  void LateUpdate(float dt);
  void TickRoutines();
  void ApplicationPause(bool paused);
  void ApplicationFocus(bool focused);
  void ApplicationQuit();
  // Frees every object whose Destroy was requested.
  void FlushDestroyed();
  // Destroys every object now (application end).
  void Clear();

  std::size_t BehaviourCount() const;
  std::size_t ObjectCount() const { return objectCount_; }

  // The camera components attached in this scene, in no particular order: the view code
  // picks the main one among these few instead of searching the whole tree.
  const std::vector<Component*>& Cameras() const { return cameras_; }
  void AddCamera(Component* camera) { cameras_.push_back(camera); }
  void RemoveCamera(Component* camera) { std::erase(cameras_, camera); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  // The dispatch lists: every live behaviour, and those of them that answer a callback.
  enum DispatchList : std::uint8_t { kAllLive, kUpdates, kFixedUpdates, kLateUpdates, kRoutines, kDispatchLists };
  struct Registered;
  static bool Belongs(const Registered& r, DispatchList list);
  template <typename F>
  void ForEachBehaviour(const char* what, F&& f, DispatchList list, std::uint8_t idleMask = 0);
  void Register(Behaviour* b);
  void Unregister(Behaviour* b);
  void SetLive(Behaviour* b, bool live);
  void NoteRoutines(Behaviour* b);
  void NoteIdle(Behaviour* b);
  // Puts the behaviour in the lists it now belongs to; those it left drop it at the next prune.
  void Relist(std::size_t index);
  void PruneList(DispatchList list);
  void Compact();
  std::unique_ptr<GameObject> Detach(GameObject& obj);
  void Adopt(std::unique_ptr<GameObject> obj, GameObject* parent);

  FrameClock* clock_;
  ViewDefaults view_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  // Every behaviour in creation order with its kept OnEnable state.
  struct Registered {
    Behaviour* behaviour = nullptr;
    bool live = false;
    bool routines = false;    // it has a routine runner
    std::uint8_t idle = 0;    // the callbacks it has none of its own for (Behaviour::kIdle...)
    std::uint8_t listed = 0;  // bit per dispatch list its index is in
  };
  std::vector<Registered> behaviours_;
  // Per dispatch list, ascending registry indices of the behaviours that belong to it, and
  // of some that left it since the last prune: a dispatch walks these and never the many
  // behaviours that lie inactive in pools or answer other callbacks only. A behaviour that
  // comes to belong is inserted at once, so a running dispatch still reaches it when its
  // place is ahead.
  std::vector<std::size_t> lists_[kDispatchLists];
  std::uint64_t liveInserts_ = 0;  // a running dispatch finds its place again after one
  std::uint8_t staleLists_ = 0;    // bit per list that may hold leavers
  std::vector<std::weak_ptr<GameObject*>> pendingDestroy_;
  std::size_t objectCount_ = 0;
  std::vector<Component*> cameras_;
  int dispatching_ = 0;  // dispatches (and frees) running: the registry keeps its indices
  bool needsCompact_ = false;
};

// For a view's optional children: a missing one is left alone.
inline void SetActiveIfPresent(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace engine
