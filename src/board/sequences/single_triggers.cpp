/*
 * Keeps the win and loss counts up to date by listening for the end of each level attempt and
 * writing to the two condition storages.
 */
#include "board/sequences/single_triggers.h"

#include "board/sequences/level_finish.h"
#include "config/conditions/conditions_storage.h"

namespace board {

CoreSingleTriggersTracker::CoreSingleTriggersTracker(config::IConditionsStorage& conditionsStorage,
                                                     ILevelFinishController& levelFinishController,
                                                     config::IConditionsVirtualStorage& conditionsVirtualStorage)
    : _conditionsStorage(conditionsStorage), _conditionsVirtualStorage(conditionsVirtualStorage) {
  // The subscription is held in a member, so the handler capturing `this` is tied to the tracker's
  // lifetime.
  _onAfterLevelFinish = levelFinishController.OnAfterLevelFinish.Subscribe(
      [this](ELevelFinishCondition condition) { OnAfterLevelFinish(condition); });
}

// A win and a loss reset each other's streak. After three wins, MovesFail sets the win count to 0
// and adds one loss; a following Success makes it 1 win and 0 losses.
void CoreSingleTriggersTracker::OnAfterLevelFinish(ELevelFinishCondition condition) {
  switch (condition) {
    case ELevelFinishCondition::Success:
      _conditionsStorage.AddWinCount(1);
      _conditionsStorage.SetLoseCount(0);
      _conditionsVirtualStorage.SetSessionLevelsCompleted(_conditionsVirtualStorage.SessionLevelsCompleted() + 1);
      _conditionsStorage.ResetSessionLoseCount();
      break;
    case ELevelFinishCondition::MovesFail:
    case ELevelFinishCondition::QuitFail:
      _conditionsStorage.SetWinCount(0);
      // Both the lose streak and the losses since the last win.
      _conditionsStorage.AddLoseCount(1);
      break;
    // Leaving in these ways counts as neither result, so both streaks stay as they are.
    case ELevelFinishCondition::Minimize:
    case ELevelFinishCondition::Quit: break;
  }
}

}  // namespace board
