#pragma once
// A tapped quest task asks for the labels due at the player's progress; while those are
// what is being downloaded, it opens the download dialog (reported as opened by the
// player) and the task waits.

#include "contracts/fetchables/common_fetchables.h"
#include "engine/core/event.h"

namespace ui {
class IUiController;
}

namespace meta {

class FetchableTaskBlocker : public contracts::IFetchableTaskBlocker,
                             public contracts::IWindowLoadBundleAnalyticReporter,
                             public engine::IDisposable {
 public:
  FetchableTaskBlocker(contracts::ICommonFetchablesController& fetchables, ui::IUiController& uiController)
      : _fetchables(fetchables), _uiController(uiController) {}
  bool GetBlock(int questId) override;
  void Dispose() override { OnWindowOpenAuto.Clear(); }

 private:
  contracts::ICommonFetchablesController& _fetchables;
  ui::IUiController& _uiController;
};

}  // namespace meta
