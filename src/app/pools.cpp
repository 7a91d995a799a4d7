/*
 * Keeps switched-off views on a stack and hands them out again, last returned first. A view comes
 * back either directly through Return, or by being disabled, which is only noted until
 * TakeBackDisabled completes it. The stack and the spare set describe the same views and must
 * change together. Views can be destroyed from outside at any moment, so entries pair an address,
 * used as a key, with a weak reference, used for access.
 */
#include "app/pools.h"

#include <algorithm>

namespace app {

namespace detail {

void WarnNullBlueprint(const char* prefix) { engine::Log::Warning(std::string(prefix) + "blueprint == null"); }

void WarnAlreadyAdded(const char* prefix, const engine::Prefab& prafab) {
  engine::Log::Warning(std::string(prefix) + prafab.Name() + " has already been added");
}

void LogNoPool(const char* prefix, const engine::Prefab& prafab) {
  engine::Log::Error(std::string(prefix) + "no pool for " + (prafab ? prafab.Name() : std::string("null")));
}

// The position call takes only two coordinates, so depth is reset separately, relative to the
// parent. Scale is left as it was.
void ResetPlacement(engine::GameObject& obj) {
  obj.SetWorldPosition({0.0f, 0.0f});
  obj.GetTransform().localPosition.z = 0.0f;
  obj.GetTransform().localEulerAngles = {};
}

// An object already marked for destruction can still be reached through a weak reference, so
// callers test both.
bool IsLive(const engine::GameObject& obj) { return !obj.IsDestroying(); }

}  // namespace detail

// ---- BasePoolableView ----

void BasePoolableView::Deactivate() { Owner().SetActive(false); }

void BasePoolableView::OnEnable() { OnEffectActivation.Raise(*this, true); }

void BasePoolableView::OnDisable() { OnEffectActivation.Raise(*this, false); }

void BasePoolableView::OnDestroy() { OnEffectDestroy.Raise(*this); }

// ---- PoolSceneBehaviour ----

PoolSceneBehaviour::PoolSceneBehaviour(engine::GameObject& root) : _root(root.Weak()) {}

PoolSceneBehaviour::~PoolSceneBehaviour() = default;

// Clears only from the top down to the first live view; dead entries deeper down wait until they
// surface. The stored address serves purely as a key here.
void PoolSceneBehaviour::DropDeadTop() {
  while (!_stack.empty()) {
    BasePoolableView* top = _stack.back().ref.Get();
    if (top && detail::IsLive(top->Owner())) return;
    _spare.erase(_stack.back().view);
    _stack.pop_back();
  }
}

// Keeps the last entry back: with two entries the top one is handed out, with one the answer is
// null.
BasePoolableView* PoolSceneBehaviour::Spawn() {
  DropDeadTop();
  if (_stack.size() < 2) return nullptr;
  BasePoolableView* view = _stack.back().view;
  _stack.pop_back();
  // Taken out of the spare set before activation, so that a view disabled again at once counts as
  // a new return.
  _spare.erase(view);
  view->Owner().SetActive(true);
  return view;
}

void PoolSceneBehaviour::SubscribeActivation(BasePoolableView& view) {
  _listening[&view].activation =
      view.OnEffectActivation.Subscribe([this](BasePoolableView& v, bool active) { OnActivation(v, active); });
}

void PoolSceneBehaviour::Subscribe(BasePoolableView& view) {
  SubscribeActivation(view);
  _listening[&view].destroy = view.OnEffectDestroy.Subscribe([this](BasePoolableView& v) { OnViewDestroy(v); });
}

void PoolSceneBehaviour::Push(BasePoolableView& view) {
  // A view can report inactive again while it is being taken back; it is spare once.
  if (!_spare.insert(&view).second) return;
  _stack.push_back({&view, view.Owner().Weak<BasePoolableView>(&view)});
}

void PoolSceneBehaviour::Return(BasePoolableView& view) {
  auto it = _listening.find(&view);
  // Stops listening first, so that the deactivation and move below are not noted as another
  // return.
  if (it != _listening.end()) it->second.activation.Reset();
  view.Owner().SetActive(false);
  view.Owner().SetParent(_root.Get());
  Push(view);
  SubscribeActivation(view);
}

// Only notes the view, once; moving it to the root is left to TakeBackDisabled.
void PoolSceneBehaviour::OnActivation(BasePoolableView& view, bool active) {
  if (active || IsSpare(view)) return;
  for (const Entry& e : _disabling)
    if (e.view == &view) return;
  _disabling.push_back({&view, view.Owner().Weak<BasePoolableView>(&view)});
}

void PoolSceneBehaviour::TakeBackDisabled() {
  std::vector<Entry> batch;
  // Swapped out so that views disabled during the loop join a fresh list, not the one being
  // walked.
  batch.swap(_disabling);
  for (const Entry& e : batch) {
    BasePoolableView* view = e.ref.Get();
    if (!view) continue;
    // Spare first, so that leaving an active parent is not reported as a new return.
    Push(*view);
    view->Owner().SetParent(_root.Get());
  }
}

// Clears the address everywhere: a later view could be allocated at the same place, and a stale
// spare mark would make Push refuse it.
void PoolSceneBehaviour::OnViewDestroy(BasePoolableView& view) {
  _listening.erase(&view);
  _spare.erase(&view);
  auto same = [&view](const Entry& e) { return e.view == &view; };
  _stack.erase(std::remove_if(_stack.begin(), _stack.end(), same), _stack.end());
  _disabling.erase(std::remove_if(_disabling.begin(), _disabling.end(), same), _disabling.end());
}

// Destroys spare views only; those handed out live on.
void PoolSceneBehaviour::Dispose() {
  for (const Entry& e : _stack) {
    BasePoolableView* view = e.ref.Get();
    if (!view) continue;
    // Unsubscribed before destruction, otherwise OnViewDestroy could alter the stack during this
    // loop.
    _listening.erase(view);
    view->Owner().Destroy();
  }
  _disabling.clear();
  _stack.clear();
  _spare.clear();
}

// Includes the entry Spawn keeps back. Three entries with one dead give 2.
std::size_t PoolSceneBehaviour::SpareCount() const {
  std::size_t n = 0;
  for (const Entry& e : _stack)
    if (BasePoolableView* v = e.ref.Get(); v && detail::IsLive(v->Owner())) ++n;
  return n;
}

}  // namespace app
