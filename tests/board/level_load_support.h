#pragma once
// A level load as the loader runs it in a scope of the level scene: the start hooks, the
// clear hooks, the initialisation steps in their order, the end hooks, then every board
// view controller's draw.

#include <algorithm>

#include "board/model/level_data.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/di/container.h"

namespace board_test {

inline void LoadLevel(engine::di::Scope& scope, const board::LevelData& data) {
  using namespace board;
  for (auto* h : scope.ResolveAll<ILevelLoadingStart>()) h->OnLevelLoadingStart();
  for (auto* h : scope.ResolveAll<ILevelLoaderClearData>()) h->Clear();
  auto steps = scope.ResolveAll<ILevelLoaderInitializationOrder>();
  std::stable_sort(steps.begin(), steps.end(), [](auto* a, auto* b) {
    return a->LevelLoaderInitializationOrder() < b->LevelLoaderInitializationOrder();
  });
  for (auto* s : steps) s->InitializeLevel(data);
  for (auto* h : scope.ResolveAll<ILevelLoadingEnd>()) h->OnLevelLoadingEnd();
  for (auto* v : scope.ResolveAll<ILevelViewInitialize>()) v->StartDraw(scope.Resolve<ILevelModel>(), {});
}

}  // namespace board_test
