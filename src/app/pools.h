#pragma once
// Pools of ready scene objects made from one blueprint, so a level does not create and
// destroy objects during play.
//
// Component pools (Pool<T>, PoolUpdatable<T>) hand out a component T found on the
// instantiated object; T implements IPoolable<T> and returns itself through the callback
// it is given once. Scene-behaviour pools (PoolSceneBehaviour) hold views derived from
// BasePoolableView, which return simply by becoming inactive.
//
// A pool keeps one spare object in reserve: it reuses spares only while it holds two or
// more, otherwise it makes a new object.
//
// Sections:
//   interfaces               the configured sizes, what a pooled object and a pool answer
//   shared parts             warnings, placement, blueprint maps, what component pools share
//   component pools          the hand-out and return of Pool and PoolUpdatable
//   component managers       one pool per blueprint, filled at initialisation or once named
//   scene-behaviour pools    views that return by becoming inactive, and their pool
//   scene-behaviour manager  one such pool per blueprint under one root

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/log.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"

namespace app {

// ---- interfaces ----

class IPoolConfig {
 public:
  virtual ~IPoolConfig() = default;
  // How many objects a pool makes in advance.
  virtual std::int32_t Count() const = 0;
  virtual void SetCount(std::int32_t count) = 0;
};

// How many objects a pool makes in advance for a designer's count: none below 1, and at most
// 10000, since a count of millions would make a scene's load run out of memory before its
// first frame.
inline constexpr std::int32_t kMostPrefilled = 10000;
inline std::int32_t PrefillCount(const IPoolConfig* config) {
  return config ? std::clamp(config->Count(), 0, kMostPrefilled) : 0;
}

class PoolConfig : public IPoolConfig {
 public:
  explicit PoolConfig(std::int32_t count) : _count(count) {}
  std::int32_t Count() const override { return _count; }
  void SetCount(std::int32_t count) override { _count = count; }

  std::int32_t _count = 0;
};

template <typename T>
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // Called once, right after the pool made the object; calling the callback returns
  // exactly this object to its pool.
  virtual void InitPool(std::function<void()> callbackreturnpool) = 0;
  virtual void OnLoadedFromPool() = 0;
  virtual void OnSendInPool() = 0;
};

template <typename T>
class IPool {
 public:
  virtual ~IPool() = default;
  virtual const engine::Prefab& Prefab() const = 0;
  virtual void Initialize() = 0;
  // nullptr when nothing can be made (no blueprint, no root, no T on the object).
  virtual T* Spawn() = 0;
  virtual void Destroy() = 0;
};

template <typename T>
class IPoolsManager {
 public:
  virtual ~IPoolsManager() = default;
  virtual void AddPool(const engine::Prefab& prafab, std::shared_ptr<IPoolConfig> config) = 0;
  // `position` and `rotation` (Euler degrees) are not applied: callers place the object.
  virtual T* Spawn(const engine::Prefab& prafab, engine::Vec3 position, engine::Vec3 rotation,
                   engine::GameObject* parent) = 0;
};

// ---- shared parts ----

namespace detail {

void WarnNullBlueprint(const char* prefix);
void WarnAlreadyAdded(const char* prefix, const engine::Prefab& prafab);
// Spawning a blueprint that was never registered is a caller error: logged, and the
// spawn answers nullptr.
void LogNoPool(const char* prefix, const engine::Prefab& prafab);
// Puts a freshly made object at position zero with no rotation.
void ResetPlacement(engine::GameObject& obj);
bool IsLive(const engine::GameObject& obj);

// Blueprint -> value, iterated in the order of insertion.
template <typename V>
class PrefabMap {
 public:
  V* Find(const engine::Prefab& key) {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
  }
  bool Contains(const engine::Prefab& key) const { return _index.count(key) != 0; }
  void Insert(const engine::Prefab& key, V value) {
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, std::move(value));
  }
  std::vector<std::pair<engine::Prefab, V>>& Entries() { return _entries; }
  std::size_t Size() const { return _entries.size(); }
  void Clear() {
    _index.clear();
    _entries.clear();
  }

 private:
  std::unordered_map<engine::Prefab, std::size_t> _index;
  std::vector<std::pair<engine::Prefab, V>> _entries;
};

// What Pool<T> and PoolUpdatable<T> share; they differ in the hand-out and return steps.
template <typename T>
class ComponentPool : public IPool<T> {
  static_assert(std::is_base_of_v<engine::Component, T>, "a pooled type is a scene component");
  static_assert(std::is_base_of_v<IPoolable<T>, T>, "a pooled type implements IPoolable<T>");

 public:
  ComponentPool(engine::GameObject& root, engine::Prefab prafab, std::shared_ptr<IPoolConfig> config)
      : _root(root.Weak()), _prafab(std::move(prafab)), _config(std::move(config)) {}
  ComponentPool(const ComponentPool&) = delete;
  ComponentPool& operator=(const ComponentPool&) = delete;

  const engine::Prefab& Prefab() const override { return _prafab; }
  const IPoolConfig* Config() const { return _config.get(); }

  void Initialize() override {
    const std::int32_t count = PrefillCount(_config.get());
    for (std::int32_t i = 0; i < count; ++i)
      if (T* obj = AddNewObject()) Return(*obj);
  }

  T* Spawn() override {
    DropDeadTop();
    T* obj = nullptr;
    if (_stack.size() < 2) {
      obj = AddNewObject();
    } else {
      obj = _stack.back().Get();
      _stack.pop_back();
      obj->Owner().SetActive(true);
    }
    if (!obj) return nullptr;
    obj->OnLoadedFromPool();
    HandedOut(*obj);
    return obj;
  }

  // Spare objects that still exist.
  std::size_t SpareCount() const {
    std::size_t n = 0;
    for (const auto& ref : _stack)
      if (ref && IsLive(ref->Owner())) ++n;
    return n;
  }

 protected:
  virtual void HandedOut(T& /*obj*/) {}
  virtual void Returning(T& /*obj*/) {}
  // Whether returns are refused once Destroy has run.
  virtual bool IgnoresReturnAfterDestroy() const { return true; }

  void DestroySpares() {
    for (auto& ref : _stack)
      if (T* obj = ref.Get()) obj->Owner().Destroy();
    _stack.clear();
  }
  void Forget() {
    _root = {};
    _prafab = {};
    _destroyed = true;
  }

 private:
  T* AddNewObject() {
    engine::GameObject* root = _root.Get();
    if (!_prafab || !root) return nullptr;
    engine::GameObject* instance = _prafab.Instantiate(root->GetScene(), root);
    if (!instance) return nullptr;
    engine::GameObject& made = *instance;
    ResetPlacement(made);
    T* obj = made.GetComponent<T>();
    if (!obj) {
      engine::Log::Error("[Pool]  " + _prafab.Name() + " has no component to pool");
      made.Destroy();
      return nullptr;
    }
    // The object may outlive this pool; the token tells the callback whether it still exists.
    auto alive = _alive.Watch();
    engine::WeakRef<T> ref = made.Weak<T>(obj);
    obj->InitPool([this, alive, ref] {
      if (!alive.Alive()) return;
      if (T* self = ref.Get()) Return(*self);
    });
    return obj;
  }

  void Return(T& obj) {
    if (_destroyed && IgnoresReturnAfterDestroy()) return;
    Returning(obj);
    obj.Owner().SetActive(false);
    obj.Owner().SetParent(_root.Get());
    obj.OnSendInPool();
    _stack.push_back(obj.Owner().template Weak<T>(&obj));
  }

  void DropDeadTop() {
    while (!_stack.empty() && !(_stack.back() && IsLive(_stack.back()->Owner()))) _stack.pop_back();
  }

  engine::WeakRef<engine::GameObject> _root;
  engine::Prefab _prafab;
  std::shared_ptr<IPoolConfig> _config;
  std::vector<engine::WeakRef<T>> _stack;  // last element is the top
  engine::LifetimeToken _alive;
  bool _destroyed = false;
};

}  // namespace detail

// ---- component pools ----

template <typename T>
class Pool : public detail::ComponentPool<T> {
 public:
  Pool(engine::GameObject& root, engine::Prefab prafab, std::shared_ptr<IPoolConfig> config)
      : detail::ComponentPool<T>(root, std::move(prafab), std::move(config)) {}

  // Later returns are ignored; the pool makes nothing any more.
  void Destroy() override {
    this->Forget();
    this->DestroySpares();
  }
};

template <typename T>
class PoolUpdatable : public detail::ComponentPool<T> {
  static_assert(std::is_base_of_v<IUpdatable, T>, "an updatable pooled type implements IUpdatable");

 public:
  PoolUpdatable(engine::GameObject& root, engine::Prefab prafab, std::shared_ptr<IPoolConfig> config,
                IAmbitEventMediator& mediator)
      : detail::ComponentPool<T>(root, std::move(prafab), std::move(config)), _mediator(mediator) {}

  void Destroy() override {
    this->Forget();
    this->DestroySpares();
  }

 protected:
  void HandedOut(T& obj) override { _mediator.Register(static_cast<IUpdatable&>(obj)); }
  void Returning(T& obj) override { _mediator.UnRegister(static_cast<IUpdatable&>(obj)); }
  bool IgnoresReturnAfterDestroy() const override { return false; }

 private:
  IAmbitEventMediator& _mediator;
};

// ---- component managers ----

namespace detail {

// The two managers of component pools; they differ in the pool kind and in disposal.
template <typename T, typename PoolT>
class ComponentPoolsManager : public IOrderedInitializable, public engine::IDisposable, public IPoolsManager<T> {
 public:
  ComponentPoolsManager(const char* prefix, std::vector<IPool<T>*> pools, engine::GameObject& root)
      : _prefix(prefix), _root(root.Weak()) {
    for (IPool<T>* pool : pools)
      if (pool && Accepts(pool->Prefab())) _pools.Insert(pool->Prefab(), pool);
  }
  ~ComponentPoolsManager() override = default;

  EInitializationOrder InitializationOrder() const override { return EInitializationOrder::Pools; }

  // Pre-warms every pool registered by now.
  void Initialize() override {
    for (auto& entry : _pools.Entries()) entry.second->Initialize();
  }

  void AddPool(const engine::Prefab& prafab, std::shared_ptr<IPoolConfig> config) override {
    AddOwned(prafab, std::move(config));
  }

  T* Spawn(const engine::Prefab& prafab, engine::Vec3 /*position*/, engine::Vec3 /*rotation*/,
           engine::GameObject* parent) override {
    IPool<T>** pool = _pools.Find(prafab);
    if (!pool) {
      LogNoPool(_prefix, prafab);
      return nullptr;
    }
    T* obj = (*pool)->Spawn();
    if (!obj) return nullptr;
    obj->Owner().SetActive(true);
    obj->Owner().SetParent(parent, true);
    return obj;
  }

  // The pool of a blueprint, or nullptr.
  IPool<T>* FindPool(const engine::Prefab& prafab) {
    IPool<T>** pool = _pools.Find(prafab);
    return pool ? *pool : nullptr;
  }

 protected:
  virtual std::unique_ptr<PoolT> MakePool(engine::GameObject& root, const engine::Prefab& prafab,
                                          std::shared_ptr<IPoolConfig> config) = 0;
  PrefabMap<IPool<T>*>& Pools() { return _pools; }
  void DestroyRoot() {
    if (engine::GameObject* root = _root.Get()) root->Destroy();
    _root = {};
  }

 private:
  IPool<T>* AddOwned(const engine::Prefab& prafab, std::shared_ptr<IPoolConfig> config) {
    if (!Accepts(prafab)) return nullptr;
    engine::GameObject* root = _root.Get();
    if (!root) return nullptr;
    auto pool = MakePool(*root, prafab, std::move(config));
    IPool<T>* added = pool.get();
    _pools.Insert(prafab, added);
    _owned.push_back(std::move(pool));
    return added;
  }

  bool Accepts(const engine::Prefab& prafab) {
    if (!prafab) {
      WarnNullBlueprint(_prefix);
      return false;
    }
    if (_pools.Contains(prafab)) {
      WarnAlreadyAdded(_prefix, prafab);
      return false;
    }
    return true;
  }

  const char* _prefix;
  engine::WeakRef<engine::GameObject> _root;
  PrefabMap<IPool<T>*> _pools;
  std::vector<std::unique_ptr<PoolT>> _owned;
};

}  // namespace detail

template <typename T>
class PoolsManager : public detail::ComponentPoolsManager<T, Pool<T>> {
 public:
  PoolsManager(std::vector<IPool<T>*> pools, engine::GameObject& root)
      : detail::ComponentPoolsManager<T, Pool<T>>("[PoolsManager]  ", std::move(pools), root) {}

  // Destroys every pool, then the root object.
  void Dispose() override {
    for (auto& entry : this->Pools().Entries()) entry.second->Destroy();
    this->Pools().Clear();
    this->DestroyRoot();
  }

 protected:
  std::unique_ptr<Pool<T>> MakePool(engine::GameObject& root, const engine::Prefab& prafab,
                                    std::shared_ptr<IPoolConfig> config) override {
    return std::make_unique<Pool<T>>(root, prafab, std::move(config));
  }
};

template <typename T>
class PoolsManagerUpdatable : public detail::ComponentPoolsManager<T, PoolUpdatable<T>> {
 public:
  PoolsManagerUpdatable(IAmbitEventMediator& mediator, std::vector<IPool<T>*> pools, engine::GameObject& root)
      : detail::ComponentPoolsManager<T, PoolUpdatable<T>>("[PoolsManagerUpdatable]  ", std::move(pools), root),
        _mediator(mediator) {}

  // Destroys the root object only; the spares go with it.
  void Dispose() override { this->DestroyRoot(); }

 protected:
  std::unique_ptr<PoolUpdatable<T>> MakePool(engine::GameObject& root, const engine::Prefab& prafab,
                                             std::shared_ptr<IPoolConfig> config) override {
    return std::make_unique<PoolUpdatable<T>>(root, prafab, std::move(config), _mediator);
  }

 private:
  IAmbitEventMediator& _mediator;
};

// ---- scene-behaviour pools ----

// A view that returns to its pool by becoming inactive. Derived views that override
// OnEnable, OnDisable or OnDestroy call this class's version.
class BasePoolableView : public engine::Behaviour {
 public:
  engine::Event<BasePoolableView&> OnEffectDestroy;
  engine::Event<BasePoolableView&, bool> OnEffectActivation;

  // Makes the own object inactive, which returns the view to its pool.
  void Deactivate();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// Spare views of one blueprint. A handed-out view that becomes inactive (by itself or
// because a parent did) is taken back at the next Update, one frame later.
class PoolSceneBehaviour {
 public:
  explicit PoolSceneBehaviour(engine::GameObject& root);
  ~PoolSceneBehaviour();
  PoolSceneBehaviour(const PoolSceneBehaviour&) = delete;
  PoolSceneBehaviour& operator=(const PoolSceneBehaviour&) = delete;

  // The top spare made active, or nullptr while fewer than two are spare.
  BasePoolableView* Spawn();
  // Listens to the view's activation and destruction.
  void Subscribe(BasePoolableView& view);
  // Takes a view back at once (pre-warm); this deactivation is not taken for the view's own.
  void Return(BasePoolableView& view);
  // Every pool is asked every frame and almost none has a view to take back.
  void Update() {
    if (!_disabling.empty()) TakeBackDisabled();
  }
  void Dispose();

  std::size_t SpareCount() const;
  bool IsSpare(const BasePoolableView& view) const { return _spare.count(&view) != 0; }

 private:
  struct Entry {
    BasePoolableView* view;
    engine::WeakRef<BasePoolableView> ref;
  };
  struct Listening {
    engine::Subscription activation;
    engine::Subscription destroy;
  };
  void SubscribeActivation(BasePoolableView& view);
  void OnActivation(BasePoolableView& view, bool active);
  void OnViewDestroy(BasePoolableView& view);
  void Push(BasePoolableView& view);
  void DropDeadTop();
  void TakeBackDisabled();

  std::vector<Entry> _stack;  // last element is the top
  std::unordered_set<const BasePoolableView*> _spare;
  engine::WeakRef<engine::GameObject> _root;
  std::vector<Entry> _disabling;  // in the order the views became inactive
  std::unordered_map<const BasePoolableView*, Listening> _listening;
};

// ---- scene-behaviour manager ----

template <typename T>
class PoolsManagerSceneBehaviour : public IUpdatable, public engine::IDisposable, public IPoolsManager<T> {
  static_assert(std::is_base_of_v<BasePoolableView, T>, "a pooled view derives from BasePoolableView");

 public:
  // Makes the root inactive, so every spare view under it is inactive too.
  explicit PoolsManagerSceneBehaviour(engine::GameObject& root) : _root(root.Weak()) { root.SetActive(false); }

  // Pre-warms at once.
  void AddPool(const engine::Prefab& prafab, std::shared_ptr<IPoolConfig> config) override {
    if (PoolSceneBehaviour* pool = Register(prafab)) Fill(prafab, *pool, PrefillCount(config.get()));
  }

  T* Spawn(const engine::Prefab& prafab, engine::Vec3 /*position*/, engine::Vec3 /*rotation*/,
           engine::GameObject* parent) override {
    auto* found = _pools.Find(prafab);
    if (!found) {
      detail::LogNoPool("[PoolsManager]  ", prafab);
      return nullptr;
    }
    PoolSceneBehaviour& pool = **found;
    BasePoolableView* view = pool.Spawn();
    if (!view) view = MakeView(prafab, pool, false);
    if (!view) return nullptr;
    engine::GameObject& obj = view->Owner();
    obj.SetActive(true);
    if (obj.Parent() != parent) obj.SetParent(parent, true);
    auto it = _elemets.find(view);
    return it != _elemets.end() ? it->second : dynamic_cast<T*>(view);
  }

  void CustomUpdate(float /*deltaTime*/) override {
    for (auto& entry : _pools.Entries()) entry.second->Update();
  }

  void Dispose() override {
    for (auto& entry : _pools.Entries()) entry.second->Dispose();
    _pools.Clear();
    _elemets.clear();
    if (engine::GameObject* root = _root.Get()) root->Destroy();
    _root = {};
  }

  PoolSceneBehaviour* FindPool(const engine::Prefab& prafab) {
    auto* found = _pools.Find(prafab);
    return found ? found->get() : nullptr;
  }

 private:
  PoolSceneBehaviour* Register(const engine::Prefab& prafab) {
    static constexpr const char* kPrefix = "[PoolsManager]  ";
    if (!prafab) {
      detail::WarnNullBlueprint(kPrefix);
      return nullptr;
    }
    if (_pools.Contains(prafab)) {
      detail::WarnAlreadyAdded(kPrefix, prafab);
      return nullptr;
    }
    engine::GameObject* root = _root.Get();
    if (!root) return nullptr;
    auto pool = std::make_unique<PoolSceneBehaviour>(*root);
    PoolSceneBehaviour* added = pool.get();
    _pools.Insert(prafab, std::move(pool));
    return added;
  }

  void Fill(const engine::Prefab& prafab, PoolSceneBehaviour& pool, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
      T* view = MakeView(prafab, pool, true);
      if (!view) break;
      pool.Return(*view);
    }
  }

  T* MakeView(const engine::Prefab& prafab, PoolSceneBehaviour& pool, bool inactive) {
    engine::GameObject* root = _root.Get();
    if (!root) return nullptr;
    engine::GameObject* instance = prafab.Instantiate(root->GetScene(), root);
    if (!instance) return nullptr;
    engine::GameObject& made = *instance;
    detail::ResetPlacement(made);
    T* view = made.GetComponent<T>();
    if (!view) {
      engine::Log::Error("[PoolsManager]  " + prafab.Name() + " has no view to pool");
      made.Destroy();
      return nullptr;
    }
    if (inactive) made.SetActive(false);
    pool.Subscribe(*view);
    _elemets[view] = view;
    return view;
  }

  detail::PrefabMap<std::unique_ptr<PoolSceneBehaviour>> _pools;
  engine::WeakRef<engine::GameObject> _root;
  // Every view this manager made, as a T.
  std::unordered_map<const BasePoolableView*, T*> _elemets;
};

}  // namespace app
