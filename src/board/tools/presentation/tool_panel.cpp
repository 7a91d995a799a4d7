/*
 * Runs the tool buttons and turns touches on the board into tool uses. A click selects a tool,
 * drops the selection, shows the locked tip or offers to buy; touched cells then gather until the
 * tool's behaviour says to drop, start, wait for more or ignore. Starting a use takes one unit of
 * the tool's currency unless the tool is free, and ends the selection while the tool still plays.
 * Every change of selection goes through SwitchTool, which keeps the touched cells, the marks, the
 * buttons and the listeners in step. Initialize must have paired buttons with tools before clicks
 * mean anything.
 */
#include "board/tools/presentation/tool_panel.h"

#include <algorithm>

#include "board/flow/presentation/format_text.h"
#include "board/goals/victory_controller.h"
#include "board/input/tool_input.h"
#include "board/loop/interaction_context.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_exchanger.h"
#include "economy/currencies/currency_presentation.h"

namespace board {

// ---- icons ----

void ToolSpritesProvider::FirstIcon(const std::vector<ToolIconData>& icons, EToolType tool, SpriteCallback onCallback) {
  // The first entry for the tool decides. If it is missing or its icon is empty, the callback gets
  // an empty sprite name, so a caller with a callback is answered in these cases too.
  if (!onCallback) return;
  for (const auto& icon : icons) {
    if (icon.Tool() != tool) continue;
    if (icon.Icon().IsEmpty()) break;
    // The callback is moved away here, so the return is needed to keep the fallback below from
    // calling it.
    _atlased.Load(icon.Icon(), std::move(onCallback));
    return;
  }
  onCallback({});
}

void ToolSpritesProvider::GetEnabledSprite(EToolType tool, SpriteCallback onCallback) {
  FirstIcon(_sprites.ToolNormalIcons(), tool, onCallback);
}

void ToolSpritesProvider::GetDisabledSprite(EToolType tool, SpriteCallback onCallback) {
  FirstIcon(_sprites.ToolDisabledIcons(), tool, onCallback);
}

// ---- controller ----

ToolController::ToolController(IToolPanelButtons& view, ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider,
                               IToolInputController& toolInputController, IToolBehaviourDatabase& toolBehaviourDatabase,
                               IToolCurrencyConverter& toolCurrencyConverter, IToolSpritesProvider& toolSpritesProvider,
                               economy::ICurrencyStorage& currencyStorage,
                               economy::ICurrencyUnlockMediator& currencyUnlockMediator,
                               economy::ICurrencyExchangerWindowProxy& currencyExchangerWindowProxy,
                               contracts::ILocalization& localization, IInteractionContext& interactionContext,
                               ILevelModel& levelModel, ILevelViewTransform& levelView,
                               IVisualEffectsFactory& visualEffectsFactory, IVictoryController* victoryController,
                               ILevelGoalModel* levelGoalModel)
    : AbstractPanel(&view.Panel(), panelAttachSettingsProvider),
      _view(view),
      _toolInputController(toolInputController),
      _toolBehaviourDatabase(toolBehaviourDatabase),
      _toolCurrencyConverter(toolCurrencyConverter),
      _toolSpritesProvider(toolSpritesProvider),
      _currencyStorage(currencyStorage),
      _currencyUnlockMediator(currencyUnlockMediator),
      _currencyExchangerWindowProxy(currencyExchangerWindowProxy),
      _localization(localization),
      _interactionContext(interactionContext),
      _levelModel(levelModel),
      _levelView(levelView),
      _visualEffectsFactory(visualEffectsFactory),
      _victoryController(victoryController) {
  // The subscriptions capture this and are released in Dispose.
  _subscriptions += _toolInputController.OnIndexTouch.Subscribe([this](Vector2Int cell) { HandleTouch(cell); });
  _subscriptions +=
      _currencyStorage.OnChange.Subscribe([this](economy::ECurrencyType currency, std::int32_t, std::int32_t amount) {
        EToolType tool = EToolType::NONE;
        // Currencies that belong to no tool are ignored, and so are tools that have no button.
        if (!_toolCurrencyConverter.TryConvert(currency, tool)) return;
        if (const auto it = _toolToButton.find(tool); it != _toolToButton.end())
          it->second->SetCount(std::to_string(amount));
      });
  // A decided level takes the selected tool away.
  if (levelGoalModel)
    _subscriptions += levelGoalModel->OnIsWillComplete.Subscribe([this] {
      // The flag is set before the switch because SwitchTool notifies listeners, and the level
      // must already count as decided by then. It holds until the next level has loaded.
      _isWillComplete = true;
      SwitchTool(EToolType::NONE);
    });
  if (_victoryController) {
    _subscriptions += _victoryController->OnWin.Subscribe([this] { SwitchTool(EToolType::NONE); });
    _subscriptions += _victoryController->OnLoose.Subscribe([this] { SwitchTool(EToolType::NONE); });
  }
}

// Pairs tools and buttons by position, so the view must list its buttons in the order of AllTools.
// Surplus tools or buttons are left out, and a null button leaves its tool without one but does
// not shift the rest. Call it once: a second call would subscribe the clicks again, and one click
// would then select and at once deselect.
void ToolController::Initialize() {
  const std::vector<IToolChildView*> buttons = _view.ToolViews();
  for (std::size_t i = 0; i < AllTools.size() && i < buttons.size(); ++i) {
    const EToolType tool = AllTools[i];
    IToolChildView* button = buttons[i];
    if (!button) continue;
    _toolToButton[tool] = button;
    _buttonToTool[button] = tool;
    const economy::ECurrencyType currency = _toolCurrencyConverter.Convert(tool);
    button->SetCount(std::to_string(_currencyStorage.GetCurrency(currency)));
    button->SetEnabled(_currencyUnlockMediator.CheckUnlocked(currency));
    button->SetTip(
        FormatOrAsIs(_localization.Get(CurrencyLockedTip), _currencyUnlockMediator.GetRequiredLevel(currency)));
    button->SetFree(IsFree(tool));
    _toolSpritesProvider.GetEnabledSprite(tool,
                                          [button](const std::string& sprite) { button->SetEnabledIcon(sprite); });
    _toolSpritesProvider.GetDisabledSprite(tool,
                                           [button](const std::string& sprite) { button->SetDisabledIcon(sprite); });
    _buttons += button->OnClicked.Subscribe([this](IToolChildView& clicked) { OnButtonClicked(clicked); });
  }
}

// Handles count upward and are not reused, so removing an old handle cannot remove a newer
// blocker.
std::int32_t ToolController::RegisterToolSelectionBlocker(ToolSelectionBlocker canSelect) {
  const std::int32_t handle = _nextBlockerHandle++;
  _selectionBlockers.emplace(handle, std::move(canSelect));
  return handle;
}

void ToolController::UnregisterToolSelectionBlocker(std::int32_t handle) { _selectionBlockers.erase(handle); }

// Despite the name of the entries, each function returns true to allow the tool. All must agree;
// an empty function counts as consent, and with no entries every tool is allowed.
bool ToolController::CanSelect(EToolType tool) const {
  return std::all_of(_selectionBlockers.begin(), _selectionBlockers.end(),
                     [tool](const auto& entry) { return !entry.second || entry.second(tool); });
}

bool ToolController::IsFree(EToolType tool) const {
  return std::find(_freeTools.begin(), _freeTools.end(), tool) != _freeTools.end();
}

// A decided level takes no tool: its unit would be spent on a board that no longer counts.
// A board at work does: the tool aims at the cells that are free.
bool ToolController::IsLevelDecided() const {
  if (_isWillComplete) return true;
  return _victoryController && _victoryController->State() != EGameState::UNKNOWN;
}

void ToolController::OnButtonClicked(IToolChildView& button) {
  const auto found = _buttonToTool.find(&button);
  if (found == _buttonToTool.end()) return;
  const EToolType tool = found->second;
  // While a tool plays, clicks do nothing at all, so a second use cannot overlap the first.
  if (_isToolPlaying) return;
  if (!CanSelect(tool) || !_isEnabled) return;
  // Makes HandleTouch drop the next cell touch, so that the press on the button is not also taken
  // as aiming at the cell beneath it. It is set ahead of the branches below, so it covers
  // deselecting, the locked tip and the purchase as well.
  _swallowTouch = true;
  const economy::ECurrencyType currency = _toolCurrencyConverter.Convert(tool);
  const bool selected = _currentTool != EToolType::NONE;
  // With a tool selected, a click on any button only deselects. Going from the shovel to the
  // hammer therefore takes two clicks.
  if (selected) {
    SwitchTool(EToolType::NONE);
    return;
  }
  if (!_currencyUnlockMediator.CheckUnlocked(currency)) {
    // One tip at a time: the tips stand above their buttons, each wider than a button.
    for (const auto& [view, other] : _buttonToTool)
      if (view != &button) view->HideTip();
    button.PlayTipAnimation();
    return;
  }
  // Comes after the locked check, so a locked tool still explains itself on a decided level, but
  // nothing can be selected or bought there.
  if (IsLevelDecided()) return;
  // A free tool is selectable even at a count of 0; any other tool at 0 leads to the exchange
  // window.
  if (_currencyStorage.GetCurrency(currency) > 0 || IsFree(tool))
    SwitchTool(tool);
  else
    _currencyExchangerWindowProxy.Buy(currency);
}

// Choosing the current tool again is a no-op, so listeners hear only real changes. The event is
// raised last, when the cells, marks, current tool and buttons already agree.
void ToolController::SwitchTool(EToolType tool) {
  if (tool == _currentTool) return;
  _touchedCells.clear();
  ClearSelectionEffects();
  _currentTool = tool;
  for (auto& [buttonTool, button] : _toolToButton) button->SetSelected(buttonTool == tool);
  OnToolSelected.Raise(tool);
}

// The marks are held weakly because a pooled effect can be gone before the selection ends; only
// live ones are deactivated.
void ToolController::ClearSelectionEffects() {
  for (auto& effect : _selectionEffects)
    if (PoolableVisualEffect* live = effect.Get()) live->Deactivate();
  _selectionEffects.clear();
}

void ToolController::HandleTouch(Vector2Int cell) {
  if (_swallowTouch) {
    _swallowTouch = false;
    return;
  }
  if (_currentTool == EToolType::NONE) return;
  // A cell already gathered for this use is ignored, so dragging over it does not count it twice.
  if (std::find(_touchedCells.begin(), _touchedCells.end(), cell) != _touchedCells.end()) return;
  if (_interactionContext.GetFrameState(cell) != EModelState::Free) return;
  if (IsLevelDecided()) return;
  // The cell is added before it is judged, as the behaviour checks the whole list in touch order.
  // Each path below must keep it, clear the list through SwitchTool, or take it back.
  _touchedCells.push_back(cell);
  // A touch outside the board's frame cancels the selection, but only while the blockers allow the
  // shovel; otherwise the cell goes on to the behaviour.
  if (!_levelModel.HasFrameAt(cell) && CanSelect(EToolType::SHOVEL)) {
    SwitchTool(EToolType::NONE);
    return;
  }
  IToolBehaviour* behaviour = _toolBehaviourDatabase.GetToolBehaviour(_currentTool);
  if (!behaviour) {
    SwitchTool(EToolType::NONE);
    return;
  }
  switch (behaviour->CheckPosition(_touchedCells)) {
    case ECheckToolType::DROP: SwitchTool(EToolType::NONE); break;
    case ECheckToolType::START: StartTool(*behaviour); break;
    case ECheckToolType::NEED_MORE: {
      // The touched cells stay in the list for the next touch even when there is nothing to mark.
      const auto marks = behaviour->GetElementsForSelection(_touchedCells);
      if (!marks) break;
      for (const Vector2Int mark : *marks) {
        PoolableVisualEffect* effect = _visualEffectsFactory.CreateFromPool(EVisualEffectType::BLOCK_SELECTION, false);
        if (!effect) continue;
        effect->SetPosition(_levelView.TransformPosition(mark));
        _selectionEffects.push_back(effect->Owner().Weak(effect));
      }
      break;
    }
    // Takes back only the newest cell: after A was kept and B is ignored, the list is [A] again,
    // and B may be touched later.
    case ECheckToolType::IGNORE: _touchedCells.pop_back(); break;
  }
}

void ToolController::StartTool(IToolBehaviour& behaviour) {
  const EToolType tool = _currentTool;
  // A copy is needed because SwitchTool at the end clears the touched cells while the behaviour
  // may still be working with its own.
  std::vector<Vector2Int> cells = _touchedCells;
  _interactionContext.SetActionInput(false);
  // The playing state and the generation are set before the behaviour runs, so its completion
  // finds them in place whenever it comes.
  _isToolPlaying = true;
  _playingTool = tool;
  const std::uint64_t generation = ++_useGeneration;
  behaviour.RunUseTool(std::move(cells), [this, tool, generation] {
    // Accepts a completion once, and only from the current use. If use 5 is cut short by a level
    // load, the counter moves to 6, and a late completion carrying 5 is dropped.
    if (generation != _useGeneration || !_isToolPlaying) return;
    _isToolPlaying = false;
    OnToolUseFinished.Raise(tool);
  });
  OnToolUseStarted.Raise(tool);
  // The unit is spent at the start, not at completion, so a use cut short by a load has already
  // been paid for.
  if (!IsFree(tool)) _currencyStorage.SpendCurrency(_toolCurrencyConverter.Convert(tool), 1, nullptr);
  // Ends the selection but not the use: _playingTool remembers the tool for a load that interrupts
  // it.
  SwitchTool(EToolType::NONE);
}

// Turning the panel on or off drops the selection; setting the same state again leaves it alone.
void ToolController::SetEnabled(bool isEnabled) {
  if (_isEnabled == isEnabled) return;
  _isEnabled = isEnabled;
  SwitchTool(EToolType::NONE);
}

// A tool without a button gives the zero vector.
engine::Vec3 ToolController::GetToolCenter(EToolType tool) const {
  const auto it = _toolToButton.find(tool);
  return it == _toolToButton.end() ? engine::Vec3{} : it->second->Position();
}

void ToolController::SetFreeTools(std::vector<EToolType> tools) {
  _freeTools = std::move(tools);
  for (auto& [tool, button] : _toolToButton) button->SetFree(IsFree(tool));
}

void ToolController::OnLevelLoadingEnd() {
  // A use cut short by a new load ends here, so that no listener waits for it; its own
  // completion, if it still comes, is dropped.
  ++_useGeneration;
  // The flag is cleared before the event, so listeners find no tool playing, and a finished use is
  // not announced twice.
  if (_isToolPlaying) {
    _isToolPlaying = false;
    OnToolUseFinished.Raise(_playingTool);
  }
  _isWillComplete = false;
  // Marks and cells are also cleared outside SwitchTool, because that returns early when no tool
  // is selected.
  ClearSelectionEffects();
  SwitchTool(EToolType::NONE);
  _touchedCells.clear();
  // This happens at every level load, and HandleTouch asks the same database for behaviours
  // afterwards, so its Dispose must leave it usable.
  _toolBehaviourDatabase.Dispose();
}

// Stops the incoming subscriptions first and then drops the listeners of its own events, so
// neither side calls the other after this.
void ToolController::Dispose() {
  _buttons.Clear();
  _subscriptions.Clear();
  ClearSelectionEffects();
  OnToolSelected.Clear();
  OnToolUseStarted.Clear();
  OnToolUseFinished.Clear();
}

}  // namespace board
