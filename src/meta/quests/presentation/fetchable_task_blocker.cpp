/*
 * Starts the remote check, then blocks a tapped task only if the loading reason read afterwards is
 * Quest, whatever id was passed.
 */
#include "meta/quests/presentation/fetchable_task_blocker.h"

#include "ui/windows/ui_controller.h"
#include "ui/windows/window_type.h"

namespace meta {

bool FetchableTaskBlocker::GetBlock(int) {
  _fetchables.CheckRemote(contracts::ELoadingCallerType::NewDayQuest);
  if (_fetchables.LoadingReason() != contracts::ELoadingReason::Quest) return false;
  _uiController.OpenSingle(ui::EWindowType::FetchableLoaderDialog);
  OnWindowOpenAuto.Raise(false);
  return true;
}

}  // namespace meta
