#pragma once
// What the board's input rules use of the in-level tools and of the booster placer (their
// implementations come with the boosters): the armed tool and its runs, the cells a tool
// may be used on, and the placing of boosters on the board.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/tool_type.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace board {

class IToolController {
 public:
  virtual ~IToolController() = default;
  // The armed tool changed; NONE when disarmed.
  engine::Event<EToolType> OnToolSelected;
  engine::Event<EToolType> OnToolUseStarted;
  engine::Event<EToolType> OnToolUseFinished;
  virtual EToolType CurrentTool() const = 0;
  // From the start of a tool's use until it reports completion.
  virtual bool IsToolPlaying() const = 0;
  // A predicate answering whether a tool may be selected; every registered one must agree.
  // The answer is the handle to unregister it with.
  using ToolSelectionBlocker = std::function<bool(EToolType)>;
  virtual std::int32_t RegisterToolSelectionBlocker(ToolSelectionBlocker canSelect) = 0;
  virtual void UnregisterToolSelectionBlocker(std::int32_t handle) = 0;
  // Whether a tool may be picked from the tool panel; every change disarms the armed tool.
  virtual void SetEnabled(bool isEnabled) = 0;
  // One touched board cell while a tool is armed (the tool input's OnIndexTouch).
  virtual void HandleTouch(Vector2Int cell) = 0;
  // The world position of the tool's button; the origin when it has none.
  virtual engine::Vec3 GetToolCenter(EToolType tool) const = 0;
  // The tools that cost nothing in this level (the tutorial, the level editor).
  virtual void SetFreeTools(std::vector<EToolType> tools) = 0;
};

// The scripted tutorial holds the tool explanations back while it runs.
class IToolHintShowingBlocker {
 public:
  virtual ~IToolHintShowingBlocker() = default;
  engine::Event<> OnBlockChange;
  virtual bool IsBlocking() const = 0;
};

// A veto on a tool's press (the scripted tutorial keeps the tool to its cells).
class IToolInputBlocker {
 public:
  virtual ~IToolInputBlocker() = default;
  virtual bool CheckCanTouch(Vector2Int cell) const = 0;
};

// The armed tool's presses on the board, as cells.
class IToolInputController {
 public:
  virtual ~IToolInputController() = default;
  engine::Event<Vector2Int> OnIndexTouch;
  // Only stores the switch: a press already waiting is still delivered.
  virtual void SetEnabled(bool isEnabled) = 0;
};

// Around a queue of boosters placed on the board with their flights (pre-level
// boosters, bought moves).
class IBlockModel;

// Declared with its values in board/ports/visual_effect_type.h.
enum class EVisualEffectType : std::int32_t;

// A booster to put on the board.
struct BoostSpawnModel {
  EBlockType CurrentType = EBlockType::BOMB;
  EBombType Bomb = EBombType::NONE;
};

class IAddBoostsOnFieldController {
 public:
  virtual ~IAddBoostsOnFieldController() = default;
  engine::Event<> OnPreboostSpawnStart;
  engine::Event<> OnPreboostSpawnFinish;
  // Replaces seeded-chosen plain chips by the queued boosters, one by one; with
  // useBlockPoints the designer's cells are used instead.
  virtual void AddPreboostsOnField(std::deque<BoostSpawnModel> spawnQueue, bool useBlockPoints) = 0;
  // Screen effects to play one after another once the next placement has finished
  // (pre-level boosters that switch on a mode instead of becoming blocks); a placer
  // without effects ignores them.
  virtual void AddPreboostsOnActived(std::deque<EVisualEffectType> /*effect*/) {}
};

// Turns plain chips into boosters: the leftover moves of a won level, the pre-level
// boosters and the boosters of bought moves.
class IBoostSpawnerController : public engine::IDisposable {
 public:
  engine::Event<> OnSetFinishSpawn;
  engine::Event<> OnSpawn;
  virtual const std::deque<BoostSpawnModel>& BoostsToSpawn() const = 0;
  // Stores the finish queue; nothing is placed yet.
  virtual void SetFinishSpawn(std::deque<BoostSpawnModel> queue) = 0;
  // Places the finish queue on plain chips, 0.2 s apart; onFinish when all are placed.
  virtual void FinishSpawn(std::function<void()> onFinish) = 0;
  // Places the queue on seeded-chosen plain chips; onFinish when the last one is put.
  virtual void Spawn(std::deque<BoostSpawnModel> blocksToSpawn, std::function<void()> onFinish) = 0;
  // The level's spawn points first, then random plain chips, then the reserved cells;
  // an empty queue finishes within the call. A record is taken off the front of the
  // queue for every chip chosen; records left over when the chips run out stay in it for
  // the caller, and with no chip at all the queue is emptied.
  virtual void SpawnBoostsWithSpawnPoints(std::deque<BoostSpawnModel>& blocksToSpawn,
                                          std::function<void()> onFinish) = 0;
  // Stops every placement (no onFinish follows), forgets the OnSpawn listeners and
  // empties the finish queue.
  void Dispose() override = 0;
};

// Fires every special on the board at the end of a won level, one per 0.1 s.
class IBoostersActivationController {
 public:
  virtual ~IBoostersActivationController() = default;
  // A special put on the board while firing is on.
  engine::Event<IBlockModel&> OnBoosterPut;
  // A special about to be fired: it becomes completion coins.
  engine::Event<IBlockModel&> OnBlockToCoin;
  // Switches firing on; true when there is anything to fire.
  virtual bool ActivateBoosters() = 0;
};

}  // namespace board
