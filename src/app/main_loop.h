/*
 * Connects objects that are not engine components to the engine's frame, fixed-step and
 * application callbacks. AmbitEventMediatorView receives a callback and calls the function its
 * AmbitEventMediator gave it, which walks the matching listener list. Those lists are set at
 * construction; AmbitEventRegisterMediator, placed in them as an ordinary listener, extends the
 * chain to objects that come and go at run time. AmbitEventFixedUpdate joins the chain as an
 * ordered listener and turns fixed steps into timeouts. None of the lists own their listeners.
 */
#pragma once
// The game's listener interfaces of the engine's callbacks, the per-scope dispatchers
// that forward them, the run-time registry and the fixed-step timers.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/event.h"

namespace app {

// Called on the engine's Update with its delta time unchanged. There is no ranking: listeners run
// in list order.
class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void CustomUpdate(float deltaTime) = 0;
};

// Despite the general name, this is a fixed-step listener: it is called from FixedUpdate, ahead of
// every IFixedUpdatable in the same dispatcher.
class IOrderUpdatable {
 public:
  virtual ~IOrderUpdatable() = default;
  // Lower values run first. It is read when the dispatcher is built, so it should stay constant
  // afterwards.
  virtual std::int32_t Order() const = 0;
  virtual void CustomFixedUpdate(float deltaTime) = 0;
};

// Shares its method signature with IOrderUpdatable. A class that implements both has one override
// for the two, and it runs twice per step if the object is in both lists.
class IFixedUpdatable {
 public:
  virtual ~IFixedUpdatable() = default;
  virtual void CustomFixedUpdate(float deltaTime) = 0;
};

class ILateUpdatable {
 public:
  virtual ~ILateUpdatable() = default;
  virtual void CustomLateUpdate(float deltaTime) = 0;
};

// Receives true when the application is paused and false when it resumes; work for the return
// belongs in the false branch, as in CheckInternetConnection.
class IApplicationPauseListener {
 public:
  virtual ~IApplicationPauseListener() = default;
  virtual void OnApplicationPause(bool isPaused) = 0;
};

// Separate from pausing, so a class listening to both may be told of the same return twice and
// should tolerate it. CheckInternetConnection does so by ignoring a request while a probe is
// running.
class IApplicationFocusListener {
 public:
  virtual ~IApplicationFocusListener() = default;
  virtual void OnApplicationFocus(bool focusStatus) = 0;
};

class IApplicationQuitListener {
 public:
  virtual ~IApplicationQuitListener() = default;
  virtual void OnApplicationQuit() = 0;
};

// Listeners that come into being after their scope was built (pooled views, flights).
class IAmbitEventMediator {
 public:
  virtual ~IAmbitEventMediator() = default;
  // The events are an alternative to registering: AmbitEventRegisterMediator raises each one after
  // it has called the registered listeners of that kind.
  engine::Event<float> OnUpdate;
  engine::Event<float> OnFixedUpdate;
  engine::Event<bool> OnPause;
  // Only the address is kept. An object that implements several of these interfaces must be cast
  // to the one meant, since the overloads are otherwise ambiguous.
  virtual void Register(IUpdatable& listener) = 0;
  virtual void Register(IFixedUpdatable& listener) = 0;
  virtual void Register(IApplicationPauseListener& listener) = 0;
  // Must be called before a registered listener is destroyed, or the next pass would call through
  // a dangling pointer. Each interface is removed separately.
  virtual void UnRegister(IUpdatable& listener) = 0;
  virtual void UnRegister(IFixedUpdatable& listener) = 0;
  virtual void UnRegister(IApplicationPauseListener& listener) = 0;
};

// Timers counted in fixed steps.
class IAmbitEventFixedUpdate {
 public:
  virtual ~IAmbitEventFixedUpdate() = default;
  // No handle is returned, so a single timer cannot be cancelled; StopAll is the only way to drop
  // one. `time` is in the same unit as the fixed step's delta time.
  virtual void StartAfterTimeout(float time, std::function<void()> OnAction) = 0;
  virtual void StopAll() = 0;
};

}  // namespace app

// ---- dispatchers, registry and timers ----

#include <string>

#include "engine/scene/scene.h"

namespace app {

// The hidden engine object through which a scope receives the engine's callbacks.
class AmbitEventMediatorView : public engine::Behaviour {
 public:
  void Listen(std::function<void(float)> update, std::function<void(float)> fixedUpdate,
              std::function<void(float)> lateUpdate, std::function<void(bool)> applicationPause,
              std::function<void(bool)> applicationFocus, std::function<void()> applicationQuit);
  void UnlistenAll();
  void SetDontDestroy();

  // The test covers the time before Listen and after UnlistenAll, when the object still receives
  // callbacks; calling an empty std::function would throw. The other callbacks follow the same
  // pattern.
  void Update(float dt) override {
    if (_update) _update(dt);
  }
  void FixedUpdate(float dt) override {
    if (_fixedUpdate) _fixedUpdate(dt);
  }
  void LateUpdate(float dt) override {
    if (_lateUpdate) _lateUpdate(dt);
  }
  void OnApplicationPause(bool paused) override {
    if (_applicationPause) _applicationPause(paused);
  }
  void OnApplicationFocus(bool focused) override {
    if (_applicationFocus) _applicationFocus(focused);
  }
  void OnApplicationQuit() override {
    if (_applicationQuit) _applicationQuit();
  }

 protected:
  void Awake() override { Owner().SetHideInHierarchy(true); }

 private:
  std::function<void(float)> _update;
  std::function<void(float)> _fixedUpdate;
  std::function<void(float)> _lateUpdate;
  std::function<void(bool)> _applicationPause;
  std::function<void(bool)> _applicationFocus;
  std::function<void()> _applicationQuit;
};

// Dispatcher of one scope. Its lists do not change after construction, which is why they can be
// walked with plain range loops; listeners that come later belong in AmbitEventRegisterMediator.
class AmbitEventMediator : public engine::IDisposable {
 public:
  AmbitEventMediator(engine::Scene& scene, std::vector<IOrderUpdatable*> orderUpdatables,
                     std::vector<IUpdatable*> updatables, std::vector<ILateUpdatable*> lateUpdatables,
                     std::vector<IFixedUpdatable*> fixedUpdatables,
                     std::vector<IApplicationPauseListener*> applicationPauses,
                     std::vector<IApplicationFocusListener*> applicationFocus,
                     std::vector<IApplicationQuitListener*> applicationQuits);
  void Dispose() override;

 protected:
  // Null once the engine object is gone, so callers have to test it.
  AmbitEventMediatorView* View() const { return _view.Get(); }

 private:
  void Update(float dt);
  void FixedUpdate(float dt);
  void LateUpdate(float dt);
  void Pause(bool paused);
  void Focus(bool focused);
  void Quit();

  // The only list that is sorted; the others keep the sequence they were passed in.
  std::vector<IOrderUpdatable*> _orderUpdatables;
  std::vector<IUpdatable*> _updatables;
  std::vector<ILateUpdatable*> _lateUpdatables;
  std::vector<IFixedUpdatable*> _fixedUpdatables;
  std::vector<IApplicationPauseListener*> _applicationPauses;
  std::vector<IApplicationFocusListener*> _applicationFocus;
  std::vector<IApplicationQuitListener*> _applicationQuits;
  engine::WeakRef<AmbitEventMediatorView> _view;
};

// The project scope's dispatcher; its object survives every scene switch.
class AmbitEventProjectMediator : public AmbitEventMediator {
 public:
  using AmbitEventMediator::AmbitEventMediator;
  // Has the same parameters as the inherited constructor and therefore hides it, so building a
  // project dispatcher always goes through the body that makes the view persistent.
  AmbitEventProjectMediator(engine::Scene& scene, std::vector<IOrderUpdatable*> orderUpdatables,
                            std::vector<IUpdatable*> updatables, std::vector<ILateUpdatable*> lateUpdatables,
                            std::vector<IFixedUpdatable*> fixedUpdatables,
                            std::vector<IApplicationPauseListener*> applicationPauses,
                            std::vector<IApplicationFocusListener*> applicationFocus,
                            std::vector<IApplicationQuitListener*> applicationQuits);
};

// A scene scope's dispatcher; its lists come from its own scene scope only.
class AmbitEventSceneMediator : public AmbitEventMediator {
 public:
  using AmbitEventMediator::AmbitEventMediator;
};

// Listener and dispatcher in one: it receives calls through the interfaces it implements and
// repeats them to whatever is registered. It must itself be in a dispatcher's lists, otherwise
// registered listeners hear nothing.
class AmbitEventRegisterMediator : public IAmbitEventMediator,
                                   public IUpdatable,
                                   public IFixedUpdatable,
                                   public IApplicationPauseListener,
                                   public engine::IDisposable {
 public:
  void Register(IUpdatable& listener) override;
  void Register(IFixedUpdatable& listener) override;
  void Register(IApplicationPauseListener& listener) override;
  void UnRegister(IUpdatable& listener) override;
  void UnRegister(IFixedUpdatable& listener) override;
  void UnRegister(IApplicationPauseListener& listener) override;

  void CustomUpdate(float deltaTime) override;
  void CustomFixedUpdate(float deltaTime) override;
  void OnApplicationPause(bool isPaused) override;
  void Dispose() override;

 private:
  std::vector<IUpdatable*> _updatables;
  std::vector<IFixedUpdatable*> _fixedUpdatables;
  std::vector<IApplicationPauseListener*> _pauses;
};

// One pending timeout, held by shared pointer so that it outlives its removal from the list while
// its action runs.
struct ActionTimeData {
  std::function<void()> Action;
  // Time still to go, not the original timeout; each fixed step lowers it, and the timer is due at
  // zero or below.
  float Time = 0.0f;
};

class AmbitEventFixedUpdate : public IAmbitEventFixedUpdate, public IOrderUpdatable, public engine::IDisposable {
 public:
  // Ranks the timers among the ordered listeners: one with order 4 runs before the timer actions
  // of a step, one with order 6 after them.
  static constexpr std::int32_t kOrder = 5;
  std::int32_t Order() const override { return kOrder; }
  void StartAfterTimeout(float time, std::function<void()> OnAction) override;
  void StopAll() override;
  void CustomFixedUpdate(float deltaTime) override;
  void Dispose() override { StopAll(); }
  // Read from inside a timer's action, this still includes that timer, because it is removed only
  // after the action returns.
  std::size_t Count() const { return _timers.size(); }

 private:
  // Shared entries: a callback may StopAll or add timers while the snapshot runs.
  std::vector<std::shared_ptr<ActionTimeData>> _timers;
};

}  // namespace app
