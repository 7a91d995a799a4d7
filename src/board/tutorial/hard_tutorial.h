#pragma once
// The scripted tutorial of a few story levels: a chain of steps, each carried out by the
// executor of its type, run by the controller as one frame-resumed routine while the
// level's begin sequence waits. Steps restrict block input and tools, darken the board
// except chosen cells, point at a panel element, show a text and a hand, and wait for
// the player.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/model/tool_type.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace board {

class IBlockModel;

enum class EHardTutorialStepExecutorType : std::int32_t {
  DISABLE_ALL_BLOCKS_INPUT = 0,
  ALLOW_BLOCKS_SWAP = 1,
  ALLOW_BLOCKS_DOUBLE_TAP = 2,
  ALLOW_TOOL_USAGE_OVER_BLOCKS = 3,
  OUTLINE_BLOCKS = 4,
  OUTLINE_UI_ELEMENT = 5,
  REMOVE_OUTLINE = 6,
  WAIT_UNTIL_TOOL_USED = 7,
  WAIT_UNTIL_TOOL_TOUCH = 8,
  SET_HELPING_TEXT = 9,
  REMOVE_HELPING_TEXT = 10,
  WAIT_UNTIL_TOUCH_DOWN = 11,
  UNBLOCK_ALL_BLOCKS_INPUT = 12,
  SET_BLOCK_TIP = 13,
  SET_ALLOWED_TOOLS = 14,
  SET_FREE_TOOLS = 15,
  SET_AUTOMATIC_TIPS_ENABLED = 16,
  SET_UI_ELEMENTS_ENABLED = 17,
  WAIT_UNTIL_TOOL_SELECTED = 18,
  REMOVE_HAND = 19,
  SHOW_HAND = 20,
  // Holds a swap or double-tap segment until the player's move has counted and the
  // board has settled: without it the segment's text and hand would pass in one frame.
  WAIT_UNTIL_BLOCK_ACTION = 21,
};

enum class ETutorialTargetUIElementType : std::int32_t {
  GOALS = 0,
  MOVES = 1,
  SHOVEL = 2,
  TONGS = 3,
  HAMMER = 4,
};

enum class ETutorialHandAnimationType : std::int32_t {
  SWIPE_DOWN = 0,
  DOUBLE_TAP = 1,
  SWIPE_LEFT = 2,
  SWIPE_RIGHT = 3,
  TAP = 4,
};

struct HardTutorialBlockTipData {
  std::optional<Vector2Int> BlockToSwipe;
  std::optional<Vector2Int> SwipeDirection;
  std::vector<Vector2Int> RelatedBlocks;
};

// The parameters of one step; each kind of step fills only its own fields.
struct HardTutorialStepExecutorData {
  std::string LvlName;
  std::int32_t Step = 0;
  std::vector<Vector2Int> Positions;
  std::string TextLocalizationID;
  engine::Vec2 Anchor;
  ETutorialTargetUIElementType UIElement = ETutorialTargetUIElementType::GOALS;
  std::vector<EToolType> Tools;
  bool Flag = false;
  HardTutorialBlockTipData BlockTip;
  ETutorialHandAnimationType HandAnimation = ETutorialHandAnimationType::SWIPE_DOWN;
};

struct HardTutorialStepData {
  EHardTutorialStepExecutorType ExecutorType = EHardTutorialStepExecutorType::DISABLE_ALL_BLOCKS_INPUT;
  // Null for steps added by type alone.
  std::shared_ptr<HardTutorialStepExecutorData> ExecutionData;
};

struct HardTutorialProgressData {
  std::string LevelName;
  std::int32_t Step = 0;
  std::string Action;
};

// The state of one running tutorial; only executors read and change it. The lists hold
// the blocks themselves (a block that moves keeps its entry, one that left the board
// stays alive until the list lets it go).
class IHardTutorialModel {
 public:
  virtual ~IHardTutorialModel() = default;
  virtual const std::string& TutorialName() const = 0;
  virtual std::vector<std::shared_ptr<IBlockModel>>& BlocksWithBlockedSelection() = 0;
  virtual std::vector<std::shared_ptr<IBlockModel>>& BlocksWithBlockedSwap() = 0;
  virtual std::vector<std::shared_ptr<IBlockModel>>& BlocksWithBlockedDoubleTap() = 0;
};

class HardTutorialModel : public IHardTutorialModel {
 public:
  explicit HardTutorialModel(std::string tutorialName) : _tutorialName(std::move(tutorialName)) {}
  const std::string& TutorialName() const override { return _tutorialName; }
  std::vector<std::shared_ptr<IBlockModel>>& BlocksWithBlockedSelection() override { return _selection; }
  std::vector<std::shared_ptr<IBlockModel>>& BlocksWithBlockedSwap() override { return _swap; }
  std::vector<std::shared_ptr<IBlockModel>>& BlocksWithBlockedDoubleTap() override { return _doubleTap; }

 private:
  std::string _tutorialName;
  std::vector<std::shared_ptr<IBlockModel>> _selection;
  std::vector<std::shared_ptr<IBlockModel>> _swap;
  std::vector<std::shared_ptr<IBlockModel>> _doubleTap;
};

// One run of a step. Making it does nothing; each advance answers whether there is more
// to do (true: wait one frame and advance again).
class HardTutorialStepRoutine {
 public:
  HardTutorialStepRoutine() = default;
  explicit HardTutorialStepRoutine(std::function<bool()> advance) : _advance(std::move(advance)) {}
  bool MoveNext() {
    if (_done || !_advance) return false;
    if (!_advance()) _done = true;
    return !_done;
  }

 private:
  std::function<bool()> _advance;
  bool _done = false;
};

// A step that does its work in its first advance.
template <typename F>
HardTutorialStepRoutine InstantStep(F work) {
  return HardTutorialStepRoutine([work = std::move(work)]() mutable {
    work();
    return false;
  });
}

class IHardTutorialStepExecutor {
 public:
  virtual ~IHardTutorialStepExecutor() = default;
  virtual EHardTutorialStepExecutorType ExecutorType() const = 0;
  // `data` may be null.
  virtual HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                          std::shared_ptr<const HardTutorialStepExecutorData> data) = 0;
};

class IHardTutorialStepExecutorsStorage {
 public:
  virtual ~IHardTutorialStepExecutorsStorage() = default;
  // Null when no executor is filed under the type.
  virtual IHardTutorialStepExecutor* GetExecutor(EHardTutorialStepExecutorType type) const = 0;
};

class IHardTutorialBuilder {
 public:
  virtual ~IHardTutorialBuilder() = default;
  virtual const std::string& Name() const = 0;
  // A new list at every call.
  virtual std::vector<HardTutorialStepData> Build() = 0;
};

class IHardTutorialBuilderStorage {
 public:
  virtual ~IHardTutorialBuilderStorage() = default;
  virtual IHardTutorialBuilder* GetBuilder(const std::string& builderName) const = 0;
};

class IHardTutorialController {
 public:
  virtual ~IHardTutorialController() = default;
  engine::Event<> OnTutorialStart;
  // The chain reached its end, or the level was won while a configuration row was held.
  engine::Event<> OnTutorialFinish;
  engine::Event<const HardTutorialProgressData&> OnTutorialProgress;
  // True when the tutorial of that level started.
  virtual bool TryStartTutorial(const std::string& levelName) = 0;
};

// What the running tutorial waits for the player to do; the headless player follows it
// as a player follows the hand.
struct HardTutorialAwaitedAction {
  enum class Kind { TouchDown, Swipe, DoubleTap, SelectTool, ToolTouch };
  Kind kind = Kind::TouchDown;
  Vector2Int cell;
  Vector2Int direction;
  EToolType tool = EToolType::NONE;
};

class IHardTutorialAwaitedAction {
 public:
  virtual ~IHardTutorialAwaitedAction() = default;
  // None while no tutorial waits for the player.
  virtual std::optional<HardTutorialAwaitedAction> AwaitedAction() const = 0;
};

// ---- presentation ----

class IHardTutorialBlockOutlineController {
 public:
  virtual ~IHardTutorialBlockOutlineController() = default;
  // Darkens the board and a margin of 10 cells around it except the given cells.
  virtual void SetHighlightedBlocks(const std::vector<Vector2Int>& positions) = 0;
  virtual void Clear() = 0;
};

class IHardTutorialUIOutlineView {
 public:
  virtual ~IHardTutorialUIOutlineView() = default;
  // The frame centred at the board-world point (where the goal panel answers), its
  // arrow pointing along arrowAnchor.
  virtual void OutlinePosition(engine::Vec3 position, engine::Vec2 arrowAnchor) = 0;
  // The same at a point of the interface canvas's own space, where the tool panel
  // answers for its buttons.
  virtual void OutlineInterfacePosition(engine::Vec3 position, engine::Vec2 arrowAnchor) = 0;
  virtual void Hide() = 0;
};

class IHardTutorialHandView {
 public:
  virtual ~IHardTutorialHandView() = default;
  virtual void Hide() = 0;
  virtual void Show(engine::Vec3 atPosition, ETutorialHandAnimationType withAnimation) = 0;
};

}  // namespace board
