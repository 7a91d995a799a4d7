#pragma once
// The board's effects controller as the goal flights meet it: it keeps what it was
// given and, force-finishing, deactivates it as the real one does.

#include <vector>

#include "board/presentation/effects/visual_effects.h"

namespace board::testing {

struct RecordingEffectsController : IVisualEffectsController {
  void ForceFinishAll() override {
    for (auto* view : registered) view->Deactivate();
    registered.clear();
  }
  void Register(app::BasePoolableView& view) override { registered.push_back(&view); }
  void UnRegister(app::BasePoolableView&) override {}
  void SetTimeLife(PoolableVisualEffect&, float) override {}
  std::vector<app::BasePoolableView*> registered;
};

}  // namespace board::testing
