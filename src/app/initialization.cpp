/*
 * Runs the start-up initializers once, in three phases: data, then ordered, then common, with
 * OnDone raised after the last. When a saved-change runner is given, all of it happens inside that
 * runner's single change.
 */
#include "app/initialization.h"

#include <algorithm>

namespace app {

InitializeMediator::InitializeMediator(std::vector<ICommonInitializable*> commonInitializables,
                                       std::vector<IOrderedInitializable*> orderedInitializables,
                                       std::vector<IDataInitializable*> dataInitializables,
                                       ISavedChangeRunner* savedChange)
    : _commonInitializables(std::move(commonInitializables)),
      _orderedInitializables(std::move(orderedInitializables)),
      _dataInitializables(std::move(dataInitializables)),
      _savedChange(savedChange) {}

void InitializeMediator::Initialize() {
  if (_initialized) return;
  // Set before the phases start, so an initializer that calls back into Initialize returns at once
  // instead of running everything again.
  _initialized = true;
  if (_savedChange) {
    _savedChange->RunAsOneChange([this] { RunPhases(); });
    return;
  }
  RunPhases();
}

void InitializeMediator::RunPhases() {
  for (auto* c : _dataInitializables) c->Initialize();
  // Orders are read now, not at construction; equal orders keep binding order.
  auto ordered = _orderedInitializables;
  // The sort must be stable and works on a copy: orders 20, 10, 20 run as second, first, third.
  std::stable_sort(ordered.begin(), ordered.end(), [](IOrderedInitializable* a, IOrderedInitializable* b) {
    return static_cast<std::int32_t>(a->InitializationOrder()) < static_cast<std::int32_t>(b->InitializationOrder());
  });
  for (auto* c : ordered) c->Initialize();
  for (auto* c : _commonInitializables) c->Initialize();
  OnDone.Raise();
}

}  // namespace app
