#pragma once
// The board's busy register: the table of locked cells (some with a timer counted down once
// per fixed step), the board state that the mechanic loop writes and announces here, the
// player-acted flag, and the relays of a player's action and of explosions.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/loop/mechanic.h"
#include "board/model/level_loading.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;
class StartExplosionData;

// The state of a cell.
enum class EModelState : std::int32_t {
  Free = 0,
  Lock = 1,
  // A second lock kind; the table treats it exactly as Lock.
  Swap = 2,
};

enum class EFrameState : std::int32_t {
  Free = 0,
  Lock = 1,
};

// One locked cell.
class DataLockedFrame {
 public:
  DataLockedFrame(Vector2Int position, EModelState state, IContextClient* runClient)
      : RunClient(runClient), State(state), Position(position) {}
  void SetTimeUnlock(float time) {
    RunTimeUnlock = time;
    TimeUnlock = time;
  }

  // For diagnostics only: freeing a cell never checks it.
  IContextClient* RunClient = nullptr;
  // The full length of the timer in seconds; -1 without a timer.
  float RunTimeUnlock = -1.0f;
  // Seconds left; -1 without a timer.
  float TimeUnlock = -1.0f;
  EModelState State = EModelState::Free;
  Vector2Int Position;
};

// A lock described by block.
class LockedModel {
 public:
  LockedModel(EModelState lockedState, std::shared_ptr<IBlockModel> blockModel, IContextClient* contextClient)
      : _lockedState(lockedState), _blockModel(std::move(blockModel)), _contextClient(contextClient) {}
  EModelState LockedState() const { return _lockedState; }
  const std::shared_ptr<IBlockModel>& BlockModel() const { return _blockModel; }
  IContextClient* ContextClient() const { return _contextClient; }

 private:
  EModelState _lockedState;
  std::shared_ptr<IBlockModel> _blockModel;
  IContextClient* _contextClient;
};

// One player action that counted as a move.
class ActionData {
 public:
  // The block the player moved or tapped.
  std::shared_ptr<IBlockModel> FirstBlock;
  // The block it was swapped with; none for a tap or a move into an empty cell.
  std::shared_ptr<IBlockModel> SecondBlock;
  // The first block's cell before the action.
  Vector2Int FirstPosition;
  // The cell the first block was moved toward; (0, 0) for a tap.
  Vector2Int SecondPosition;
  // One block acted alone (a double tap).
  bool OneAction = false;
};

using LockedFrameTable = std::unordered_map<Vector2Int, DataLockedFrame>;

class IInteractionContext {
 public:
  virtual ~IInteractionContext() = default;

  // A cell was locked (with the new lock's state) or freed (with Free).
  engine::Event<Vector2Int, EModelState> OnChangeStateFrame;
  // The state became FreeContext; the argument is the player-acted flag.
  engine::Event<bool> OnFreeContext;
  // True: a player action counted as a move; false: an input that is no move.
  engine::Event<bool> OnActionInput;
  engine::Event<const ActionData&> OnActionData;
  // The state became FreeMechanics; the argument is the player-acted flag.
  engine::Event<bool> OnFreeMechanics;
  // An explosion began (true) or ended (false).
  engine::Event<const std::shared_ptr<StartExplosionData>&, bool> OnBlocksExplodeStart;

  virtual EStateMechanic StateMechanic() const = 0;
  // Reserved to the mechanic loop.
  virtual void SetStateMechanic(EStateMechanic value) = 0;
  // The live table, for readers that scan every lock.
  virtual const LockedFrameTable& LockedFrames() const = 0;
  virtual EModelState GetFrameState(Vector2Int position) const = 0;
  // Locking a locked cell changes nothing; freeing frees whoever owns the lock.
  virtual void SetFrameState(Vector2Int position, EModelState state, IContextClient* ContextClient) = 0;
  // The entry, or none; valid until the cell is freed.
  virtual const DataLockedFrame* GetFrameStateFull(Vector2Int position) const = 0;
  // Locks the cell (or keeps its lock) and (re)starts a timer that frees it.
  virtual void LockFrameOnTime(Vector2Int position, float timeUnlock, IContextClient* contextClient) = 0;
  virtual bool IsLockFrameOnTime(Vector2Int position) const = 0;
  virtual void SetActionInput(bool action) = 0;
  virtual void SetActionData(const ActionData& data) = 0;
  virtual void CallOnBlocksExplodeStart(const std::shared_ptr<StartExplosionData>& explosion, bool start) = 0;
  // Empties the table, clears the flag and sets the state to Not, all without events.
  virtual void Clear() = 0;
};

class InteractionContext : public IInteractionContext,
                           public IStateContextMechanic,
                           public app::IOrderUpdatable,
                           public ILevelLoaderClearData,
                           public engine::IDisposable {
 public:
  static constexpr std::int32_t kOrder = 0;

  EStateMechanic StateMechanic() const override { return _stateMechanic; }
  void SetStateMechanic(EStateMechanic value) override;
  const LockedFrameTable& LockedFrames() const override { return _lockedFrames; }
  EModelState GetFrameState(Vector2Int position) const override;
  void SetFrameState(Vector2Int position, EModelState state, IContextClient* ContextClient) override;
  const DataLockedFrame* GetFrameStateFull(Vector2Int position) const override;
  void LockFrameOnTime(Vector2Int position, float timeUnlock, IContextClient* contextClient) override;
  bool IsLockFrameOnTime(Vector2Int position) const override;
  void SetActionInput(bool action) override;
  void SetActionData(const ActionData& data) override;
  void CallOnBlocksExplodeStart(const std::shared_ptr<StartExplosionData>& explosion, bool start) override;
  void Clear() override;

  // Any lock keeps the board busy.
  bool IsWorkContext() const override { return !_lockedFrames.empty(); }

  std::int32_t Order() const override { return kOrder; }
  // Counts the timed locks down and frees the expired ones, shortest timer first.
  void CustomFixedUpdate(float deltaTime) override;
  void Dispose() override;

 private:
  void Unlist(Vector2Int position);

  LockedFrameTable _lockedFrames;
  // The cells with a timer, in the order their timers were first set: the countdown walks
  // only these, and equal lengths expire in this order.
  std::vector<Vector2Int> _timedFrames;
  std::vector<Vector2Int> _expired;  // scratch of the countdown
  EStateMechanic _stateMechanic = EStateMechanic::Not;
  bool _runActivation = false;
};

}  // namespace board
