/*
 * Declares the executors that a tutorial chain looks up by step type, along with the lazy holder
 * some of them share. Execute receives the step's data and returns a routine that does the work or
 * waits for the player. Most executors hold nothing but references to board services, which must
 * outlive them; what has to be undone on blocks is kept in the model passed to Execute. The tool
 * restrictions and the awaited touch are the exceptions: they live in the executor itself and last
 * beyond a single call. Showing and removing steps work as pairs over the same outline, text or
 * hand object.
 */
#pragma once
// The verbs of the tutorial scripts: one executor per step type, each a single instance
// of the level scene that may run many times.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/initialization.h"
#include "board/boosters/tool_controller.h"
#include "board/model/block_type.h"
#include "board/tutorial/hard_tutorial.h"
#include "engine/core/event.h"

namespace engine {
class IInput;
}

namespace board {

// Forward declarations are enough here, because the executors keep only references and pointers to
// these types; the code that calls them includes the full definitions.
class IBlockTipAnalyzer;
class IBlockTipVisualController;
class IHardTutorialText;
class IInteractionContext;
class IStateMechanicController;
class ILevelGoalModel;
class ILevelGoalPanel;
class ILevelModel;
class ILevelViewTransform;

// Made on first use; can tell whether that has happened.
template <typename T>
class HardTutorialLazy {
 public:
  // Only stores the factory; nothing is created until Get is called.
  explicit HardTutorialLazy(std::function<T&()> factory) : _factory(std::move(factory)) {}
  // Keeps the address of the object the factory returns and does not own it, so that object must
  // outlive this holder. Later calls return the same object without running the factory again.
  T& Get() {
    if (!_made) _made = &_factory();
    return *_made;
  }
  // Null until Get has run once. It does not call the factory, so a removing step can ask whether
  // there is anything to hide.
  T* TryGet() const { return _made; }

 private:
  std::function<T&()> _factory;
  T* _made = nullptr;
};

// An executor of one step type, named by its template argument.
template <EHardTutorialStepExecutorType Type>
class HardTutorialStepExecutorOf : public IHardTutorialStepExecutor {
 public:
  // The storage maps executors by this value. Being final, it cannot be changed by a subclass to
  // differ from the template argument.
  EHardTutorialStepExecutorType ExecutorType() const final { return Type; }
};

// Locks the blocks that are on the board at the moment it runs. Blocks that appear later keep
// their input until the step runs again, which adds them to the same lists.
class DisableAllBlockInputExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::DISABLE_ALL_BLOCKS_INPUT> {
 public:
  explicit DisableAllBlockInputExecutor(ILevelModel& levelModel) : _levelModel(levelModel) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  ILevelModel& _levelModel;
};

// ALLOW_BLOCKS_SWAP and ALLOW_BLOCKS_DOUBLE_TAP: only what a step took is given back.
class AllowBlockInputExecutor : public IHardTutorialStepExecutor {
 public:
  // The type should be one of the two named above: any value other than ALLOW_BLOCKS_SWAP is
  // handled as a double tap.
  AllowBlockInputExecutor(ILevelModel& levelModel, EHardTutorialStepExecutorType type)
      : _levelModel(levelModel), _type(type) {}
  // Comes from the constructor instead of a template argument, because one implementation serves
  // two step types.
  EHardTutorialStepExecutorType ExecutorType() const override { return _type; }
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  ILevelModel& _levelModel;
  EHardTutorialStepExecutorType _type;
};

// Adds only the step type, which gives it a key of its own beside the double-tap executor in the
// storage. A double touch that was taken from the cells stays blocked.
class AllowBlockSwapExecutor : public AllowBlockInputExecutor {
 public:
  explicit AllowBlockSwapExecutor(ILevelModel& levelModel)
      : AllowBlockInputExecutor(levelModel, EHardTutorialStepExecutorType::ALLOW_BLOCKS_SWAP) {}
};

// The counterpart for double touch: the cells can be selected and tapped twice, while a swap that
// was taken from them stays blocked.
class AllowBlockDoubleTapExecutor : public AllowBlockInputExecutor {
 public:
  explicit AllowBlockDoubleTapExecutor(ILevelModel& levelModel)
      : AllowBlockInputExecutor(levelModel, EHardTutorialStepExecutorType::ALLOW_BLOCKS_DOUBLE_TAP) {}
};

// Needs no level model, because it works from the recorded blocks themselves. A block that has
// moved to another cell since it was locked is therefore still unlocked.
class EnableAllBlockInputExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::UNBLOCK_ALL_BLOCKS_INPUT> {
 public:
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;
};

// Also the tool input's veto: an empty list allows every cell.
class AllowToolUsageOverBlocks
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::ALLOW_TOOL_USAGE_OVER_BLOCKS>,
      public IToolInputBlocker {
 public:
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;
  // Answers from the list as it stands at the time of the touch, so a step takes effect on the
  // very next question.
  bool CheckCanTouch(Vector2Int cell) const override;

 private:
  // Stays in force after the step has finished, until another step of this type replaces it.
  std::vector<Vector2Int> _allowedBlocks;
};

// Registers a selection veto once; all three tools are allowed outside a tutorial.
class SetAllowedToolsToSelectExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::SET_ALLOWED_TOOLS>,
      public app::ICommonInitializable {
 public:
  explicit SetAllowedToolsToSelectExecutor(IToolController& toolController) : _toolController(toolController) {}
  // Has to run before the tool limits can work: without the registered callback, Execute changes
  // the list but the controller does not consult it.
  void Initialize() override;
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;
  const std::vector<EToolType>& AllowedTools() const { return _allowedTools; }

 private:
  IToolController& _toolController;
  // A step replaces this list and does not add to it: after a step with HAMMER alone, SHOVEL and
  // TONGS stay unlisted until a later step names them.
  std::vector<EToolType> _allowedTools{EToolType::HAMMER, EToolType::SHOVEL, EToolType::TONGS};
};

// Hands the list straight to the tool controller and keeps no copy, so this class cannot tell
// afterwards which tools were free before.
class SetFreeToolsExecutor : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::SET_FREE_TOOLS> {
 public:
  explicit SetFreeToolsExecutor(IToolController& toolController) : _toolController(toolController) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  IToolController& _toolController;
};

class SetAutomaticTipsEnabledExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::SET_AUTOMATIC_TIPS_ENABLED> {
 public:
  // The move search and the hint visuals may be missing from a scene.
  SetAutomaticTipsEnabledExecutor(IBlockTipAnalyzer* blockTipAnalyzer,
                                  IBlockTipVisualController* blockTipVisualController, IToolController& toolController,
                                  IInteractionContext& interactionContext)
      : _blockTipAnalyzer(blockTipAnalyzer),
        _blockTipVisualController(blockTipVisualController),
        _toolController(toolController),
        _interactionContext(interactionContext) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  IBlockTipAnalyzer* _blockTipAnalyzer;
  IBlockTipVisualController* _blockTipVisualController;
  // This and the interaction context are consulted only when tips are turned on, to decide whether
  // a search may start at once.
  IToolController& _toolController;
  IInteractionContext& _interactionContext;
};

// Plays a hint laid down by the script, with the block, the swipe direction and the related cells
// taken from the data, so it does not depend on the automatic move search.
class SetBlockTipExecutor : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::SET_BLOCK_TIP> {
 public:
  SetBlockTipExecutor(ILevelModel& levelModel, IBlockTipVisualController* blockTipVisualController)
      : _levelModel(levelModel), _blockTipVisualController(blockTipVisualController) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  ILevelModel& _levelModel;
  // May be null; the step then finishes without showing anything.
  IBlockTipVisualController* _blockTipVisualController;
};

// Passes the cells on as positions without checking that they hold blocks; null data leaves the
// present highlight alone.
class OutlineBlocksExecutor : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::OUTLINE_BLOCKS> {
 public:
  explicit OutlineBlocksExecutor(IHardTutorialBlockOutlineController& outline) : _outline(outline) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  IHardTutorialBlockOutlineController& _outline;
};

// Looks the element's position up once, when the step runs. If the panel or the tool moves
// afterwards, this class does not move the outline along.
class OutlineUIElementExecutor : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::OUTLINE_UI_ELEMENT> {
 public:
  OutlineUIElementExecutor(IHardTutorialUIOutlineView& outlineView, ILevelGoalPanel& goalPanel,
                           ILevelGoalModel& goalModel, IToolController& toolController)
      : _outlineView(outlineView), _goalPanel(goalPanel), _goalModel(goalModel), _toolController(toolController) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;
  // Tool centres come from the tool controller, while the places of goals and moves come from the
  // goal panel.
  engine::Vec3 ObtainPosition(ETutorialTargetUIElementType element) const;

 private:
  IHardTutorialUIOutlineView& _outlineView;
  ILevelGoalPanel& _goalPanel;
  ILevelGoalModel& _goalModel;
  IToolController& _toolController;
};

// Must be given the same two outline objects as the executors that show them, otherwise what they
// drew would stay on screen.
class RemoveHightlightExecutor : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::REMOVE_OUTLINE> {
 public:
  RemoveHightlightExecutor(IHardTutorialBlockOutlineController& outline, IHardTutorialUIOutlineView& outlineView)
      : _outline(outline), _outlineView(outlineView) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  IHardTutorialBlockOutlineController& _outline;
  IHardTutorialUIOutlineView& _outlineView;
};

class SetHelpingTextExecutor : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::SET_HELPING_TEXT> {
 public:
  explicit SetHelpingTextExecutor(HardTutorialLazy<IHardTutorialText>& text) : _text(text) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  // Held by reference and meant to be the same holder that RemoveHelpingTextExecutor gets. With
  // separate holders the removing side would find its own one empty and hide nothing.
  HardTutorialLazy<IHardTutorialText>& _text;
};

// Harmless to run before any text was shown: the holder is still empty and the step just finishes.
class RemoveHelpingTextExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::REMOVE_HELPING_TEXT> {
 public:
  explicit RemoveHelpingTextExecutor(HardTutorialLazy<IHardTutorialText>& text) : _text(text) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  HardTutorialLazy<IHardTutorialText>& _text;
};

// The script names a cell, and the level view turns it into a position at the time the step runs.
// Null data or an empty position list shows no hand and does not create one.
class ShowHandExecutor : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::SHOW_HAND> {
 public:
  ShowHandExecutor(ILevelViewTransform& levelView, HardTutorialLazy<IHardTutorialHandView>& hand)
      : _levelView(levelView), _hand(hand) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  ILevelViewTransform& _levelView;
  HardTutorialLazy<IHardTutorialHandView>& _hand;
};

// Hides the hand only if the shared holder has already made it; the object is kept, so a later
// SHOW_HAND step uses it again.
class RemoveHandExecutor : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::REMOVE_HAND> {
 public:
  explicit RemoveHandExecutor(HardTutorialLazy<IHardTutorialHandView>& hand) : _hand(hand) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  HardTutorialLazy<IHardTutorialHandView>& _hand;
};

// Asks the controller afresh at each check and remembers nothing, so a tool that is selected and
// dropped again between two checks goes unnoticed.
class WaitUntilToolSelectedExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::WAIT_UNTIL_TOOL_SELECTED> {
 public:
  explicit WaitUntilToolSelectedExecutor(IToolController& toolController) : _toolController(toolController) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  IToolController& _toolController;
};

// Looks at whether a tool is playing and not at which one is selected, so selecting a tool does
// not end this wait.
class WaitUntilToolUsedExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::WAIT_UNTIL_TOOL_USED> {
 public:
  explicit WaitUntilToolUsedExecutor(IToolController& toolController) : _toolController(toolController) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  IToolController& _toolController;
};

class WaitUntilTouchDownExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::WAIT_UNTIL_TOUCH_DOWN> {
 public:
  explicit WaitUntilTouchDownExecutor(engine::IInput& input) : _input(input) {}
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  engine::IInput& _input;
};

// The awaited cell is a member and not part of the routine, so one instance can serve only one
// wait at a time: a second run would overwrite the cell of the first.
class WaitUntilToolTouchExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::WAIT_UNTIL_TOOL_TOUCH>,
      public engine::IDisposable {
 public:
  explicit WaitUntilToolTouchExecutor(IToolInputController& toolInputController);
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;
  // Called through the subscription made in the constructor; the routine sees the result at its
  // next check.
  void OnIndexTouch(Vector2Int cell);
  // Once the subscription is dropped, touches no longer arrive through it, so a wait still in
  // progress would not be ended by the player.
  void Dispose() override { _subscription.Reset(); }
  std::optional<Vector2Int> WaitingForTouch() const { return _waitingForTouch; }

 private:
  // Set while a touch is awaited and emptied by the matching touch. A step that is stopped midway
  // leaves its cell here.
  std::optional<Vector2Int> _waitingForTouch;
  engine::Subscription _subscription;
};

class SetUIElementsEnabledExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::SET_UI_ELEMENTS_ENABLED> {
 public:
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;
};

// Finished once a move has counted since the step began (a swap that made a match, a
// double tap) and the board has come to rest again, so that the next segment finds the
// blocks it names in place. The move is carried out by the board's loop, which the
// level's begin switches on only after the tutorial: the step switches it on itself.
// When the blocks the player may use offer no move at all (the board's refills changed
// the cells the script names, or a special landed beside the cell the script taps) the
// step finishes at once: the segment is passed instead of holding the level for good.
class WaitUntilBlockActionExecutor
    : public HardTutorialStepExecutorOf<EHardTutorialStepExecutorType::WAIT_UNTIL_BLOCK_ACTION> {
 public:
  // The move search may be missing from a scene: then every segment waits.
  WaitUntilBlockActionExecutor(ILevelGoalModel& goalModel, IInteractionContext& interactionContext,
                               IStateMechanicController& stateMechanicController, ILevelModel& levelModel,
                               IBlockTipAnalyzer* blockTipAnalyzer)
      : _goalModel(goalModel),
        _interactionContext(interactionContext),
        _stateMechanicController(stateMechanicController),
        _levelModel(levelModel),
        _blockTipAnalyzer(blockTipAnalyzer) {}
  bool PlayerHasAMove() const;
  // The move count at the start is kept inside the returned routine, so each run measures from its
  // own beginning and nothing has to be reset between runs.
  HardTutorialStepRoutine Execute(IHardTutorialModel& model,
                                  std::shared_ptr<const HardTutorialStepExecutorData> data) override;

 private:
  ILevelGoalModel& _goalModel;
  IInteractionContext& _interactionContext;
  // The step may switch the loop on, but it does not switch it off again when it finishes.
  IStateMechanicController& _stateMechanicController;
  ILevelModel& _levelModel;
  IBlockTipAnalyzer* _blockTipAnalyzer;
};

}  // namespace board
