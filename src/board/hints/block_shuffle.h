#pragma once
// A board without a move: the reshuffle that lays the same plain chips out anew (no ready
// match, at least one move); the short window that announces it and the give-up that loses
// the level when no layout is found are presentation/block_deadlock_window.h.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "board/loop/mechanic.h"
#include "board/model/block_grid.h"
#include "board/model/block_type.h"
#include "board/ports/block_animation_type.h"
#include "engine/core/event.h"
#include "engine/routines/routine.h"

namespace app {
class IFiberManager;
class ISeedRandom;
}  // namespace app
namespace engine {
class TemplateLibrary;
}

namespace board {

class BoardAnnouncements;
class IBlockModelFactory;
class IBlockTipAnalyzer;
class ICanPositionController;
class IInteractionContext;
class ILevelModel;
class IVictoryController;

class IBlockShuffleController {
 public:
  virtual ~IBlockShuffleController() = default;
  engine::Event<> OnLevelRegenerated;
  // Every attempt failed.
  engine::Event<> OnNotRegenerated;
  // Stops a reshuffle under way and starts a new one.
  virtual void TryShuffle() = 0;
};

class BlockShuffleController : public IBlockShuffleController, public IContextClient, public engine::IDisposable {
 public:
  // The reshuffle gives up when its failed attempts reach one more than this.
  static constexpr std::int32_t MAX_TRIES = 17;
  // The chips vanish for this long before the new layout is drawn, and a give-up waits as long.
  static constexpr float ClearTime = 0.6f;

  BlockShuffleController(ILevelModel& levelModel, IBlockModelFactory& blockModelFactory,
                         BoardAnnouncements* announcements, IBlockTipAnalyzer& analyzer,
                         ICanPositionController& canPositionController, IInteractionContext& interactionContext,
                         IStateMechanicController& stateMechanicController, app::IFiberManager& fiberManager,
                         app::ISeedRandom& seedRandom);

  void TryShuffle() override;
  void Dispose() override;

  bool IsShuffling() const { return _shuffle.IsRunning(); }
  // Failed attempts of the reshuffle under way or last run.
  std::int32_t FailedAttempts() const { return _failCount; }

 private:
  engine::Routine Shuffle();
  engine::Routine Generate();
  // Locks every cell and reads the plain chips' colours and the coloured blocks that stay.
  void SetUp();
  // True when every random cell got a colour.
  bool TryPlace();
  void TakeBack();
  void Stop();
  void PlayAnimation(IBlockModel& block, EBlockAnimationType animation);

  ILevelModel& _levelModel;
  IBlockModelFactory& _blockModelFactory;
  BoardAnnouncements* _announcements;
  IBlockTipAnalyzer& _analyzer;
  ICanPositionController& _canPositionController;
  IInteractionContext& _interactionContext;
  IStateMechanicController& _stateMechanicController;
  app::IFiberManager& _fiberManager;
  app::ISeedRandom& _seedRandom;
  engine::RoutineHandle _shuffle;

  // One run of the generating routine.
  enum class EPlan : std::uint8_t { Empty, RandomColor, Fixed };
  std::vector<std::pair<EChipType, std::int32_t>> _colorCounts;
  std::vector<std::int32_t> _toPlace;
  std::int32_t _width = 0;
  std::int32_t _height = 0;
  std::vector<EPlan> _plan;  // x-major, as the result grid
  BlockGrid _result;
  std::vector<std::shared_ptr<IBlockModel>> _placed;
  std::int32_t _failCount = 0;
};

}  // namespace board
