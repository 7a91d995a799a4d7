#pragma once
// The win and loss streaks that the home scene's cutscenes and offers read, kept up to
// date after every finished attempt at a level.

#include "board/sequences/level_finish_condition.h"
#include "engine/core/event.h"

namespace config {
class IConditionsStorage;
class IConditionsVirtualStorage;
}  // namespace config

namespace board {

class ILevelFinishController;

// Counts only finishes the level finish announces: a warning shown in a fail's place
// announces none, so it changes no counter.
class CoreSingleTriggersTracker : public engine::IDisposable {
 public:
  CoreSingleTriggersTracker(config::IConditionsStorage& conditionsStorage,
                            ILevelFinishController& levelFinishController,
                            config::IConditionsVirtualStorage& conditionsVirtualStorage);
  void Dispose() override { _onAfterLevelFinish.Reset(); }

 private:
  void OnAfterLevelFinish(ELevelFinishCondition condition);

  config::IConditionsStorage& _conditionsStorage;
  config::IConditionsVirtualStorage& _conditionsVirtualStorage;
  engine::Subscription _onAfterLevelFinish;
};

}  // namespace board
