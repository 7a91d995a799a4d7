/*
 * Passes engine callbacks on to plain listener objects and runs timers on the fixed step. A
 * dispatcher takes its listener lists at construction, creates a hidden scene object and hands
 * that object's view one callable per callback; Dispose empties those callables again. Listeners
 * that appear later go through the registry, which is itself a listener and repeats each call to
 * its own lists and then to its events. The timers are an ordered fixed-step listener too. Lists
 * hold raw pointers, so a listener has to stay alive for as long as it is listed.
 */
#include "app/main_loop.h"

#include <algorithm>

namespace app {

// Replaces the whole set of handlers at once; a handler passed empty simply leaves that callback
// unanswered, because the view tests each one before calling it.
void AmbitEventMediatorView::Listen(std::function<void(float)> update, std::function<void(float)> fixedUpdate,
                                    std::function<void(float)> lateUpdate, std::function<void(bool)> applicationPause,
                                    std::function<void(bool)> applicationFocus, std::function<void()> applicationQuit) {
  _update = std::move(update);
  _fixedUpdate = std::move(fixedUpdate);
  _lateUpdate = std::move(lateUpdate);
  _applicationPause = std::move(applicationPause);
  _applicationFocus = std::move(applicationFocus);
  _applicationQuit = std::move(applicationQuit);
}

void AmbitEventMediatorView::UnlistenAll() {
  _update = nullptr;
  _fixedUpdate = nullptr;
  _lateUpdate = nullptr;
  _applicationPause = nullptr;
  _applicationFocus = nullptr;
  _applicationQuit = nullptr;
}

void AmbitEventMediatorView::SetDontDestroy() { Owner().SetDontDestroy(); }

// Order() is read only during this sort, so a value that changes later does not move a listener.
// With orders 7, 5, 5 the two fives run first, in the sequence in which they were passed in, and
// the seven last.
AmbitEventMediator::AmbitEventMediator(engine::Scene& scene, std::vector<IOrderUpdatable*> orderUpdatables,
                                       std::vector<IUpdatable*> updatables, std::vector<ILateUpdatable*> lateUpdatables,
                                       std::vector<IFixedUpdatable*> fixedUpdatables,
                                       std::vector<IApplicationPauseListener*> applicationPauses,
                                       std::vector<IApplicationFocusListener*> applicationFocus,
                                       std::vector<IApplicationQuitListener*> applicationQuits)
    : _orderUpdatables(std::move(orderUpdatables)),
      _updatables(std::move(updatables)),
      _lateUpdatables(std::move(lateUpdatables)),
      _fixedUpdatables(std::move(fixedUpdatables)),
      _applicationPauses(std::move(applicationPauses)),
      _applicationFocus(std::move(applicationFocus)),
      _applicationQuits(std::move(applicationQuits)) {
  // Sorted once; equal orders keep their binding order.
  std::stable_sort(_orderUpdatables.begin(), _orderUpdatables.end(),
                   [](IOrderUpdatable* a, IOrderUpdatable* b) { return a->Order() < b->Order(); });
  // The lists are filled and sorted before the view exists, so even its first callback finds them
  // complete.
  auto& obj = scene.CreateObject("AmbitEventMediator");
  auto& view = obj.AddComponent<AmbitEventMediatorView>();
  // The callables capture a bare `this`. Dispose must therefore run before the dispatcher is
  // destroyed while the view can still receive callbacks.
  view.Listen([this](float dt) { Update(dt); }, [this](float dt) { FixedUpdate(dt); },
              [this](float dt) { LateUpdate(dt); }, [this](bool p) { Pause(p); }, [this](bool f) { Focus(f); },
              [this] { Quit(); });
  // Kept weakly because the object belongs to the scene and can disappear before the dispatcher
  // does.
  _view = obj.Weak(&view);
}

AmbitEventProjectMediator::AmbitEventProjectMediator(
    engine::Scene& scene, std::vector<IOrderUpdatable*> orderUpdatables, std::vector<IUpdatable*> updatables,
    std::vector<ILateUpdatable*> lateUpdatables, std::vector<IFixedUpdatable*> fixedUpdatables,
    std::vector<IApplicationPauseListener*> applicationPauses, std::vector<IApplicationFocusListener*> applicationFocus,
    std::vector<IApplicationQuitListener*> applicationQuits)
    : AmbitEventMediator(scene, std::move(orderUpdatables), std::move(updatables), std::move(lateUpdatables),
                         std::move(fixedUpdatables), std::move(applicationPauses), std::move(applicationFocus),
                         std::move(applicationQuits)) {
  // The base constructor has already created the view, so it can be marked here; the object then
  // outlives the scene it was created in.
  if (auto* v = View()) v->SetDontDestroy();
}

// The hidden object stays; it simply calls nothing any more.
void AmbitEventMediator::Dispose() {
  // An empty reference means the object has already gone and there is nothing left to silence. A
  // second Dispose only empties the same handlers again.
  if (auto* v = _view.Get()) v->UnlistenAll();
}

// Nothing is caught: a throwing listener ends this callback's dispatch.
void AmbitEventMediator::Update(float dt) {
  for (auto* l : _updatables) l->CustomUpdate(dt);
}
// Ordered listeners run first, in ascending Order(), then the unordered ones in the sequence in
// which they were passed in. A timer action from AmbitEventFixedUpdate thus runs before this
// scope's IFixedUpdatable listeners in the same step.
void AmbitEventMediator::FixedUpdate(float dt) {
  for (auto* l : _orderUpdatables) l->CustomFixedUpdate(dt);
  for (auto* l : _fixedUpdatables) l->CustomFixedUpdate(dt);
}
void AmbitEventMediator::LateUpdate(float dt) {
  for (auto* l : _lateUpdatables) l->CustomLateUpdate(dt);
}
void AmbitEventMediator::Pause(bool paused) {
  for (auto* l : _applicationPauses) l->OnApplicationPause(paused);
}
void AmbitEventMediator::Focus(bool focused) {
  for (auto* l : _applicationFocus) l->OnApplicationFocus(focused);
}
void AmbitEventMediator::Quit() {
  for (auto* l : _applicationQuits) l->OnApplicationQuit();
}

namespace {
// Compares addresses, so registering the same listener twice still gives one call per pass, and a
// single UnRegister is enough to remove it.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// An unknown listener is ignored, so UnRegister may be called without a matching Register. Erasing
// keeps the order of the rest.
template <typename T>
void RemoveIfPresent(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}
}  // namespace

void AmbitEventRegisterMediator::Register(IUpdatable& l) { AddOnce(_updatables, &l); }
void AmbitEventRegisterMediator::Register(IFixedUpdatable& l) { AddOnce(_fixedUpdatables, &l); }
void AmbitEventRegisterMediator::Register(IApplicationPauseListener& l) { AddOnce(_pauses, &l); }
void AmbitEventRegisterMediator::UnRegister(IUpdatable& l) { RemoveIfPresent(_updatables, &l); }
void AmbitEventRegisterMediator::UnRegister(IFixedUpdatable& l) { RemoveIfPresent(_fixedUpdatables, &l); }
void AmbitEventRegisterMediator::UnRegister(IApplicationPauseListener& l) { RemoveIfPresent(_pauses, &l); }

// Walked by index with the length read anew, so listeners added during the pass are
// called in it and a removal shifts the later ones down.
void AmbitEventRegisterMediator::CustomUpdate(float dt) {
  for (std::size_t i = 0; i < _updatables.size(); ++i) _updatables[i]->CustomUpdate(dt);
  // Event subscribers hear the update after the registered listeners have run.
  OnUpdate.Raise(dt);
}
void AmbitEventRegisterMediator::CustomFixedUpdate(float dt) {
  for (std::size_t i = 0; i < _fixedUpdatables.size(); ++i) _fixedUpdatables[i]->CustomFixedUpdate(dt);
  OnFixedUpdate.Raise(dt);
}
void AmbitEventRegisterMediator::OnApplicationPause(bool isPaused) {
  for (std::size_t i = 0; i < _pauses.size(); ++i) _pauses[i]->OnApplicationPause(isPaused);
  OnPause.Raise(isPaused);
}
// Cleared in the middle of a pass, the lists end that pass, since its loop reads the length anew,
// and the event raised after it has no subscribers left.
void AmbitEventRegisterMediator::Dispose() {
  OnUpdate.Clear();
  OnFixedUpdate.Clear();
  OnPause.Clear();
  _updatables.clear();
  _fixedUpdatables.clear();
  _pauses.clear();
}

// The action does not run inside this call, even for a time of zero or less; it waits for the next
// CustomFixedUpdate. With time 0.05 and steps of 0.02 the remainder goes 0.03, 0.01, -0.01, so the
// action runs in the third step.
void AmbitEventFixedUpdate::StartAfterTimeout(float time, std::function<void()> OnAction) {
  auto t = std::make_shared<ActionTimeData>();
  t->Action = std::move(OnAction);
  t->Time = time;
  _timers.push_back(std::move(t));
}

// Drops waiting timers without running their actions. Called from a timer's action, it does not
// hold back others already collected as due in that step.
void AmbitEventFixedUpdate::StopAll() { _timers.clear(); }

// Counts every timer down first, collects the expired ones, and only then runs actions. A timer
// started by an action is thus neither shortened nor run in the step that created it. Timers due
// in the same step run in the order they were started, not by how far they are overdue.
void AmbitEventFixedUpdate::CustomFixedUpdate(float deltaTime) {
  for (auto& t : _timers) t->Time -= deltaTime;
  std::vector<std::shared_ptr<ActionTimeData>> due;
  for (auto& t : _timers)
    if (t->Time <= 0.0f) due.push_back(t);
  for (auto& t : due) {
    // A throw leaves this timer (still due) in the list and ends the step's run.
    if (t->Action) t->Action();
    // Searched for again after the action, because the action may have added timers or cleared the
    // list, which invalidates earlier iterators. After a StopAll the entry is no longer found.
    auto it = std::find(_timers.begin(), _timers.end(), t);
    if (it != _timers.end()) _timers.erase(it);
  }
}

}  // namespace app
