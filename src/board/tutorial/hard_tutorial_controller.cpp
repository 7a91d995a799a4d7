/*
 * Plays a level's scripted tutorial and puts the board back afterwards. TryStartTutorial picks the
 * row for the level, builds its steps and starts a fiber, in which ExecuteChain runs them in order
 * through the executors. The model and the waiting step are shared by that fiber, AwaitedAction
 * and Stop, which undoes what the steps changed. The launcher starts the tutorial and waits for
 * its finish event, while the blocker and the analytics tracker just listen to the controller's
 * events.
 */
#include "board/tutorial/hard_tutorial_controller.h"

#include "board/goals/victory_controller.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/level_analytics.h"

namespace board {

using Type = EHardTutorialStepExecutorType;

HardTutorialStepExecutorsStorage::HardTutorialStepExecutorsStorage(
    const std::vector<IHardTutorialStepExecutor*>& executors) {
  for (IHardTutorialStepExecutor* executor : executors)
    if (executor) _executors[executor->ExecutorType()] = executor;
}

IHardTutorialStepExecutor* HardTutorialStepExecutorsStorage::GetExecutor(EHardTutorialStepExecutorType type) const {
  const auto it = _executors.find(type);
  return it == _executors.end() ? nullptr : it->second;
}

HardTutorialBuilderStorage::HardTutorialBuilderStorage(const std::vector<IHardTutorialBuilder*>& builders) {
  for (IHardTutorialBuilder* builder : builders)
    if (builder) _builders[builder->Name()] = builder;
}

IHardTutorialBuilder* HardTutorialBuilderStorage::GetBuilder(const std::string& builderName) const {
  const auto it = _builders.find(builderName);
  return it == _builders.end() ? nullptr : it->second;
}

HardTutorialProgressActions DefaultHardTutorialProgressActions() {
  return {{Type::WAIT_UNTIL_TOOL_SELECTED, "ToolSelected"},
          {Type::WAIT_UNTIL_TOOL_USED, "ToolUsed"},
          {Type::WAIT_UNTIL_TOUCH_DOWN, "TouchDown"}};
}

// ---- controller ----

HardTutorialController::HardTutorialController(
    app::IFibersController& fibersController, IHardTutorialStepExecutorsStorage& executors,
    HardTutorialProgressActions progressActions, IHardTutorialStateStorage& stateStorage,
    IHardTutorialConfigProvider& configProvider, IHardTutorialLevelNameParser& levelNameParser,
    IHardTutorialBuilderStorage& builderStorage, IVictoryController& victoryController)
    : _fibersController(fibersController),
      _executors(executors),
      _progressActions(std::move(progressActions)),
      _stateStorage(stateStorage),
      _configProvider(configProvider),
      _levelNameParser(levelNameParser),
      _builderStorage(builderStorage) {
  _subscriptions += victoryController.OnWin.Subscribe([this] { OnVictory(); });
  _subscriptions += victoryController.OnLoose.Subscribe([this] { Stop(); });
}

void HardTutorialController::Dispose() {
  _subscriptions.Clear();
  _fiberFinish.Reset();
  OnTutorialStart.Clear();
  OnTutorialFinish.Clear();
  OnTutorialProgress.Clear();
}

bool HardTutorialController::TryStartTutorial(const std::string& levelName) {
  if (_fiber) return false;
  const auto state = static_cast<std::int32_t>(_stateStorage.TutorialState());
  const std::string name = _levelNameParser.GetName(levelName);
  const HardTutorialConfig* row = _configProvider.GetTutorial(name);
  _config.reset();
  // Copied, because the provider's pointer lasts only until its table is loaded again, while the
  // row is needed up to victory.
  if (row) _config = *row;
  if (!row || !row->Enable()) return false;
  const auto type = static_cast<std::int32_t>(row->Type());
  // Completed only if the state holds every bit of the type: state 5 with type 4 gives 4 and is
  // refused, state 1 with type 3 gives 1 and goes on. A type of 0 is always refused.
  if ((state & type) == type) return false;
  IHardTutorialBuilder* builder = _builderStorage.GetBuilder(row->BuilderName());
  if (!builder) return false;
  std::vector<HardTutorialStepData> chain = builder->Build();
  // Set before the fiber starts, since ExecuteChain dereferences the model and fills the fields
  // reset below.
  _model = std::make_unique<HardTutorialModel>(name);
  _waitingStep.reset();
  _lastTip.reset();
  _lastElement.reset();
  _lastHand.reset();
  _fiber = _fibersController.StartFiber(ExecuteChain(std::move(chain)));
  _fiberFinish = _fiber->OnFinish.Subscribe([this](app::IFiberHandle& handle) {
    if (_fiber.get() != &handle) return;
    SaveCompletion();
    Stop();
  });
  OnTutorialStart.Raise();
  return true;
}

void HardTutorialController::SaveCompletion() {
  if (!_config || !_config->Completes(ETutorialCompleteCondition::ON_TUTORIAL_FINISH)) return;
  // The OR keeps the bits of other tutorials: state 1 and type 4 become 5.
  _stateStorage.SetTutorialState(static_cast<ETutorialType>(static_cast<std::int32_t>(_stateStorage.TutorialState()) |
                                                            static_cast<std::int32_t>(_config->Type())));
}

// The chain is taken by value so that it lives in the coroutine frame; a reference would dangle
// once TryStartTutorial has returned and its local vector is gone.
engine::Routine HardTutorialController::ExecuteChain(std::vector<HardTutorialStepData> chain) {
  // Counts only reported steps: with the default actions, a touch wait, a hand and a tool-used
  // wait give 0 TutorialStart, 1 TouchDown, 2 ToolUsed, 3 TutorialFinish.
  std::int32_t counter = 1;
  ReportProgress(0, "TutorialStart");
  for (const HardTutorialStepData& step : chain) {
    IHardTutorialStepExecutor* executor = _executors.GetExecutor(step.ExecutorType);
    if (!executor) co_return;
    // Remembered for AwaitedAction, which needs the block, element or hand cell shown before a
    // wait to tell what that wait is about.
    if (step.ExecutionData) {
      if (step.ExecutorType == Type::SET_BLOCK_TIP) _lastTip = step.ExecutionData->BlockTip;
      if (step.ExecutorType == Type::OUTLINE_UI_ELEMENT) _lastElement = step.ExecutionData->UIElement;
      if (step.ExecutorType == Type::SHOW_HAND && !step.ExecutionData->Positions.empty())
        _lastHand = step.ExecutionData->Positions.front();
    }
    HardTutorialStepRoutine routine = executor->Execute(*_model, step.ExecutionData);
    // A step that ends on its first MoveNext costs no frame and is never seen as waiting; the
    // others are resumed once a frame.
    if (routine.MoveNext()) {
      _waitingStep = step;
      while (routine.MoveNext()) co_await engine::NextFrame{};
      _waitingStep.reset();
    }
    if (const auto action = _progressActions.find(step.ExecutorType); action != _progressActions.end()) {
      ReportProgress(counter, action->second);
      ++counter;
    }
  }
  ReportProgress(counter, "TutorialFinish");
  // Raised from inside the fiber, so listeners run before the fiber's own finish event leads to
  // SaveCompletion and Stop.
  OnTutorialFinish.Raise();
}

void HardTutorialController::ReportProgress(std::int32_t step, const std::string& action) {
  HardTutorialProgressData data;
  data.LevelName = _config ? _config->LevelName() : std::string();
  data.Step = step;
  data.Action = action;
  OnTutorialProgress.Raise(data);
}

void HardTutorialController::OnVictory() {
  if (_config) {
    if (_config->Completes(ETutorialCompleteCondition::ON_LEVEL_VICTORY))
      _stateStorage.SetTutorialState(static_cast<ETutorialType>(
          static_cast<std::int32_t>(_stateStorage.TutorialState()) | static_cast<std::int32_t>(_config->Type())));
    // Dropped before raising, so a repeated win neither saves nor raises again.
    _config.reset();
    OnTutorialFinish.Raise();
  }
  Stop();
}

// Runs a step in one go without giving up the frame, so it suits only steps that end by
// themselves; one that waits for the player would loop here for ever. The caller must have a
// model.
void HardTutorialController::RunToEnd(EHardTutorialStepExecutorType type,
                                      std::shared_ptr<HardTutorialStepExecutorData> data) {
  IHardTutorialStepExecutor* executor = _executors.GetExecutor(type);
  if (!executor) return;
  HardTutorialStepRoutine routine = executor->Execute(*_model, std::move(data));
  while (routine.MoveNext()) {
  }
}

void HardTutorialController::Stop() {
  if (_fiber) {
    // Unsubscribed first, so stopping the fiber early can't reach SaveCompletion.
    _fiberFinish.Reset();
    // Moved out so that _fiber is already null while the fiber stops, and the local keeps the
    // handle alive through the call.
    auto fiber = std::move(_fiber);
    fiber->Stop();
  }
  _waitingStep.reset();
  // No model means nothing to undo, so a second Stop does nothing more.
  if (!_model) return;
  auto tools = std::make_shared<HardTutorialStepExecutorData>();
  tools->Tools = {EToolType::HAMMER, EToolType::SHOVEL, EToolType::TONGS};
  auto flagOn = std::make_shared<HardTutorialStepExecutorData>();
  flagOn->Flag = true;
  // Puts the input, tools, tips and UI back whatever step the script had reached; the model goes
  // last, as these steps receive it.
  RunToEnd(Type::UNBLOCK_ALL_BLOCKS_INPUT, nullptr);
  RunToEnd(Type::ALLOW_TOOL_USAGE_OVER_BLOCKS, nullptr);
  RunToEnd(Type::REMOVE_OUTLINE, nullptr);
  RunToEnd(Type::SET_ALLOWED_TOOLS, tools);
  RunToEnd(Type::SET_FREE_TOOLS, std::make_shared<HardTutorialStepExecutorData>());
  RunToEnd(Type::SET_AUTOMATIC_TIPS_ENABLED, flagOn);
  RunToEnd(Type::REMOVE_HELPING_TEXT, nullptr);
  RunToEnd(Type::SET_UI_ELEMENTS_ENABLED, flagOn);
  RunToEnd(Type::REMOVE_HAND, nullptr);
  _model.reset();
}

// Works out the player's expected move from the waiting step and the remembered tip, element and
// hand; the result is empty when no step waits or the cell it needs is unknown.
std::optional<HardTutorialAwaitedAction> HardTutorialController::AwaitedAction() const {
  if (!_fiber || !_waitingStep) return std::nullopt;
  HardTutorialAwaitedAction action;
  switch (_waitingStep->ExecutorType) {
    case Type::WAIT_UNTIL_TOUCH_DOWN: action.kind = HardTutorialAwaitedAction::Kind::TouchDown; return action;
    case Type::WAIT_UNTIL_BLOCK_ACTION:
      if (!_lastTip || !_lastTip->BlockToSwipe) return std::nullopt;
      action.cell = *_lastTip->BlockToSwipe;
      // A tip without a direction counts as {0, 0} and so as a double tap; {1, 0} gives a swipe.
      action.direction = _lastTip->SwipeDirection.value_or(Vector2Int{0, 0});
      action.kind = action.direction == Vector2Int{0, 0} ? HardTutorialAwaitedAction::Kind::DoubleTap
                                                         : HardTutorialAwaitedAction::Kind::Swipe;
      return action;
    case Type::WAIT_UNTIL_TOOL_SELECTED:
      action.kind = HardTutorialAwaitedAction::Kind::SelectTool;
      if (_lastElement == ETutorialTargetUIElementType::SHOVEL) action.tool = EToolType::SHOVEL;
      if (_lastElement == ETutorialTargetUIElementType::TONGS) action.tool = EToolType::TONGS;
      if (_lastElement == ETutorialTargetUIElementType::HAMMER) action.tool = EToolType::HAMMER;
      return action;
    case Type::WAIT_UNTIL_TOOL_TOUCH:
      if (!_waitingStep->ExecutionData || _waitingStep->ExecutionData->Positions.empty()) return std::nullopt;
      action.kind = HardTutorialAwaitedAction::Kind::ToolTouch;
      action.cell = _waitingStep->ExecutionData->Positions.front();
      return action;
    case Type::WAIT_UNTIL_TOOL_USED:
      if (!_lastHand) return std::nullopt;
      action.kind = HardTutorialAwaitedAction::Kind::ToolTouch;
      action.cell = *_lastHand;
      return action;
    default: return std::nullopt;
  }
}

// ---- launcher ----

HardTutorialLauncher::HardTutorialLauncher(IHardTutorialController& controller,
                                           ILevelContextProvider& levelContextProvider)
    : _controller(controller), _levelContextProvider(levelContextProvider) {
  _onFinish = _controller.OnTutorialFinish.Subscribe([this] {
    // Victory raises the finish event again after a tutorial that already ran out, so only the
    // first one after a launch is let through.
    if (!_isWaiting) return;
    // Cleared first, so an OnDone listener may launch again without its new wait being lost.
    _isWaiting = false;
    OnDone.Raise();
  });
}

void HardTutorialLauncher::Launch() {
  if (_controller.TryStartTutorial(_levelContextProvider.GetLevelName())) {
    _isWaiting = true;
    return;
  }
  // With no tutorial to play, OnDone comes at once, so its listeners are not kept waiting.
  OnDone.Raise();
}

void HardTutorialLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _onFinish.Reset();
}

// ---- blocker ----

HardTutorialBlocker::HardTutorialBlocker(IHardTutorialController& controller) {
  _subscriptions += controller.OnTutorialStart.Subscribe([this] { Set(true); });
  _subscriptions += controller.OnTutorialFinish.Subscribe([this] { Set(false); });
}

void HardTutorialBlocker::Set(bool blocking) {
  // Set before raising, so listeners that read it see the new value.
  _isBlocking = blocking;
  ISettingsPanelInteractionBlocker::OnBlockChange.Raise();
  IToolHintShowingBlocker::OnBlockChange.Raise();
}

// ---- analytics ----

HardTutorialProgressAnalyticsTracker::HardTutorialProgressAnalyticsTracker(
    IHardTutorialController& controller, contracts::IAnalyticsMediator& analytics,
    contracts::ILevelAnalyticsHelper* levelAnalyticsHelper, contracts::ICommonAnalyticsHelper* commonAnalyticsHelper) {
  // The mediator is captured by reference and the helpers as plain pointers, so they must outlive
  // the subscription.
  _subscription = controller.OnTutorialProgress.Subscribe(
      [&analytics, levelAnalyticsHelper, commonAnalyticsHelper](const HardTutorialProgressData& progress) {
        contracts::AnalyticsParameters parameters;
        parameters["Step"] = static_cast<std::int64_t>(progress.Step);
        parameters["Action"] = progress.Action;
        // The level helper wins when both are given; with neither, only Step and Action are sent.
        if (levelAnalyticsHelper) {
          levelAnalyticsHelper->WriteStoryLevelProgress(parameters);
          levelAnalyticsHelper->WriteStoryLevelName(parameters);
        } else if (commonAnalyticsHelper) {
          commonAnalyticsHelper->WriteCurrentStoryLevel(parameters);
          commonAnalyticsHelper->WriteCurrentStoryLevelName(parameters);
        }
        analytics.ReportEvent("CoreHardTutorial", parameters);
      });
}

}  // namespace board
