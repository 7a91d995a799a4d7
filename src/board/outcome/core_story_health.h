#pragma once
// A story level costs a life only when it is not won, yet the life is taken at the
// first counted move of an attempt and given back on a win: lives are saved at every
// change, so leaving after the first move in any way (a loss, a quit, closing the game)
// has already paid for the attempt.

#include "board/goals/core_health_controller.h"
#include "engine/core/event.h"

namespace economy {
class IHealthController;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace board {

class ILevelGoalModel;
class IVictoryController;

class CoreStoryHealthController : public ICoreHealthController, public engine::IDisposable {
 public:
  CoreStoryHealthController(economy::IHealthController& healthController, ILevelGoalModel& levelGoalModel,
                            storage::IPlayerProgressStorage& playerProgressStorage,
                            IVictoryController& victoryController);

  bool IsInfiniteLives() const override;
  bool CanPlayCore() const override;
  std::int32_t CurrentLifes() const override;
  bool CheckLifeLostRecently() const override { return _lifeConsumed; }
  // The only way the flag clears: the level scene's play-level window closes after it
  // showed the loss, so the replay's first move takes a new life.
  void ResetLifeLost() override { _lifeConsumed = false; }
  void Dispose() override;

 private:
  // At every moves change: the first counted move of the attempt (the first story level
  // excepted, and never once won) takes one life. While no life can be taken (infinite
  // lives run, or none is left) later moves try again.
  void TryConsumeLife();
  void ReturnLife();

  economy::IHealthController& _healthController;
  ILevelGoalModel& _levelGoalModel;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  IVictoryController& _victoryController;
  bool _lifeConsumed = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
