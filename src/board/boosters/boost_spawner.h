#pragma once
// Boosters put on the board and fired at the end of a level: the spawner that turns
// plain chips into boosters, the door the pre-level and bought-moves boosters come
// through, and the firing of every booster left when a level is won.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "board/boosters/tool_controller.h"
#include "board/loop/mechanic.h"
#include "board/model/level_loading.h"
#include "board/model/vector2_int.h"
#include "board/ports/block_animator.h"
#include "board/ports/visual_effect_type.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace app {
class ISeedRandom;
}  // namespace app

namespace board {

class ILevelModel;
class IBlockModelFactory;
class BoardAnnouncements;
class IBlockSingleActivationController;

// What shows boosters being put on the board: a sparkle where a chip is about to become a
// booster, and the screen effects of pre-level boosters that switch on a mode, played one
// after another once a placement is over.
class IBoostSpawnShow {
 public:
  virtual ~IBoostSpawnShow() = default;
  // False when nothing can show it: the chip then turns at once instead of after the sparkle.
  virtual bool ShowSpawn(Vector2Int cell) = 0;
  // The screen effects for the end of the next placement, in place of any still waiting.
  virtual void QueueScreenEffects(std::deque<EVisualEffectType> effects) = 0;
  // A placement is over: the waiting effects start unless one is playing.
  virtual void PlayScreenEffects() = 0;
};

class BoostSpawnerController : public IBoostSpawnerController, public ILevelLoadingStart {
 public:
  // From the start of a chip's spawn effect to its replacement.
  static constexpr float SPAWN_DELAY = 0.5f;
  // Between two boosters of one placement.
  static constexpr float PER_SWITCH_DELAY = 0.2f;

  BoostSpawnerController(ILevelModel& levelModel, app::IFibersController& fibers, IBlockModelFactory& blockFactory,
                         IBoostSpawnShow& show, BoardAnnouncements& announcements, app::ISeedRandom& seedRandom);

  const std::deque<BoostSpawnModel>& BoostsToSpawn() const override { return _boostsToSpawn; }
  void SetFinishSpawn(std::deque<BoostSpawnModel> queue) override;
  void FinishSpawn(std::function<void()> onFinish) override;
  void Spawn(std::deque<BoostSpawnModel> blocksToSpawn, std::function<void()> onFinish) override;
  void SpawnBoostsWithSpawnPoints(std::deque<BoostSpawnModel>& blocksToSpawn, std::function<void()> onFinish) override;
  void Dispose() override { Reset(); }
  void OnLevelLoadingStart() override { Reset(); }

 private:
  using Targets = std::vector<std::shared_ptr<IBlockModel>>;
  // The plain chips of the board in board order.
  Targets Candidates() const;
  std::shared_ptr<IBlockModel> PickRandom(Targets& from);
  void StartPlacing(Targets targets, std::deque<BoostSpawnModel> queue, std::function<void()> onFinish);
  // `pending` counts the replacements of one placement still to run; its routines share it.
  engine::Routine Place(Targets targets, std::deque<BoostSpawnModel> queue, std::shared_ptr<std::int32_t> pending);
  engine::Routine ReplaceLater(std::shared_ptr<IBlockModel> target, BoostSpawnModel booster,
                               std::shared_ptr<std::int32_t> pending);
  void Replace(IBlockModel& target, BoostSpawnModel booster, std::int32_t& pending);
  void Reset();

  ILevelModel& _levelModel;
  app::IFibersController& _fibers;
  IBlockModelFactory& _blockFactory;
  IBoostSpawnShow& _show;
  BoardAnnouncements& _announcements;
  app::ISeedRandom& _seedRandom;

  std::deque<BoostSpawnModel> _boostsToSpawn;
  std::shared_ptr<app::IFiberHandle> _routine;
  std::vector<std::shared_ptr<app::IFiberHandle>> _delayedReplacements;
  std::vector<engine::Subscription> _routineEnds;
};

class AddBoostsOnFieldController : public IAddBoostsOnFieldController {
 public:
  AddBoostsOnFieldController(IBoostSpawnerController& spawner, IBoostSpawnShow& show)
      : _spawner(spawner), _show(show) {}

  void AddPreboostsOnField(std::deque<BoostSpawnModel> spawnQueue, bool useBlockPoints) override;
  void AddPreboostsOnActived(std::deque<EVisualEffectType> effect) override {
    _show.QueueScreenEffects(std::move(effect));
  }

 private:
  void OnSpawned();

  IBoostSpawnerController& _spawner;
  IBoostSpawnShow& _show;
  engine::LifetimeToken _alive;
};

// Also one of the move loop's busy sources: the board must not settle (and end the
// show) while boosters still wait to be fired.
class BoostersActivationController : public IBoostersActivationController,
                                     public app::IUpdatable,
                                     public IBlockAnimator,
                                     public IStateContextMechanic,
                                     public engine::IDisposable {
 public:
  static constexpr float BOOST_ACTIVATION_DELAY = 0.1f;

  BoostersActivationController(ILevelModel& levelModel, IBlockSingleActivationController& singleActivation);

  bool ActivateBoosters() override;
  void CustomUpdate(float deltaTime) override;
  bool HaveAnimations() const override { return !_blocks.empty(); }
  bool IsWorkContext() const override { return !_blocks.empty(); }
  bool IsAnimating(const IBlockModel& block) const override;
  void StopAllAnimations() override;
  void Dispose() override { _blockPut.Reset(); }

  bool IsFiring() const { return _isActive; }

 private:
  static bool IsBooster(const IBlockModel& block);

  ILevelModel& _levelModel;
  IBlockSingleActivationController& _singleActivation;
  // Held, so that a booster blown up before its turn is still there to be asked.
  std::vector<std::shared_ptr<IBlockModel>> _blocks;
  bool _isActive = false;
  float _timer = 0.0f;
  engine::Subscription _blockPut;
};

}  // namespace board
