/*
 * Connects three flags and a list of watched cells to an overlay and a text log. A button toggles
 * a flag through the model, whose setter stores it and raises OnChange; the tile controller
 * answers by painting the cells that are locked at that moment, and after that follows the board's
 * own events. Taps take another path: the info controller looks up the touched cell and only
 * writes to the log. The controllers share nothing but the model and the board services, and both
 * must be disposed before these go away.
 */
#include "debug/tabs/field_debug_state.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "board/input/mouse_index_provider.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "config/conditions/condition_parsing.h"
#include "debug/tabs/debug_texts.h"

namespace debug {

namespace {

const char* OnOff(bool value) { return value ? "On" : "Off"; }

// The holder's class name is all a tester needs to tell who keeps the cell.
std::string ClientName(const board::IContextClient* client) {
  if (!client) return "none";
  // For a polymorphic class, typeid on the dereferenced pointer gives the class of the object
  // itself rather than of the interface; the null check above has to come first.
  const char* mangled = typeid(*client).name();
  int status = 0;
  // __cxa_demangle returns a buffer allocated with malloc, so it must be released with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // If demangling fails, the raw name is returned. The result string is built before the buffer is
  // freed, so it never points into released memory.
  return status == 0 && demangled ? demangled.get() : mangled;
}

}  // namespace

// --- StateDebuggingModel ---

void StateDebuggingModel::SetShowFrameLockEnable(bool value) {
  // The flag is stored before the event is raised because Refresh reads it back from the model; in
  // the reverse order it would act on the old value.
  _isShowFrameLockEnable = value;
  OnChange.Raise();
}

void StateDebuggingModel::SetShowDebugLockEnable(bool value) {
  _isShowDebugLockEnable = value;
  OnChange.Raise();
}

void StateDebuggingModel::SetSoftTutorialEnable(bool value) {
  _isSoftTutorialEnable = value;
  OnChange.Raise();
}

void StateDebuggingModel::AddLogEntry(const std::string& value) {
  // Each entry goes in front with its own line break: logging "A" and then "B" gives "B", "A" from
  // top to bottom.
  _debugLog.insert(0, value + "\n");
  OnChangedLog.Raise();
}

void StateDebuggingModel::Dispose() {
  // Only the listeners are dropped; the flags, the watched cells and the log text stay as they
  // are.
  OnChange.Clear();
  OnChangedLog.Clear();
}

// --- FieldDebugTileController ---

FieldDebugTileController::FieldDebugTileController(IFieldDebugViewController& viewController,
                                                   board::IInteractionContext& interactionContext,
                                                   board::IBlockStateDamageController& blockStateDamageController,
                                                   board::ISoftTutorialDataController* softTutorialDataController,
                                                   IStateDebuggingModel& stateDebuggingModel)
    : _viewController(viewController),
      _interactionContext(interactionContext),
      _blockStateDamageController(blockStateDamageController),
      _softTutorialDataController(softTutorialDataController),
      _stateDebuggingModel(stateDebuggingModel) {
  // The handlers capture this, so the controller must stay at its address until Dispose has
  // cleared the bag.
  _subscriptions += _interactionContext.OnChangeStateFrame.Subscribe(
      [this](board::Vector2Int position, board::EModelState state) { OnChangeStateFrame(position, state); });
  _subscriptions += _blockStateDamageController.OnAddBlockStateDamage.Subscribe(
      [this](board::IBlockModel& block, board::EBlockType) { OnAddBlockStateDamage(block); });
  _subscriptions += _blockStateDamageController.OnRemoveBlockStateDamage.Subscribe(
      [this](board::IBlockModel& block) { OnRemoveBlockStateDamage(block); });
  // Nothing is painted during construction, so cells locked earlier wait for the first OnChange.
  _subscriptions += _stateDebuggingModel.OnChange.Subscribe([this] { Refresh(); });
}

// An empty list watches no cell.
bool FieldDebugTileController::IsWatched(board::Vector2Int position) const {
  const auto& watched = _stateDebuggingModel.ShowFiledLog();
  return std::find(watched.begin(), watched.end(), position) != watched.end();
}

void FieldDebugTileController::OnChangeStateFrame(board::Vector2Int position, board::EModelState state) {
  // Lock and Swap both show the cell as held; only Free hides it. The log below does not depend on
  // this flag, so a watched cell is logged even with the overlay off.
  if (_stateDebuggingModel.IsShowFrameLockEnable()) _viewController.Show(position, state != board::EModelState::Free);
  if (IsWatched(position))
    _stateDebuggingModel.AddLogEntry(std::string("Change State Frame ") + ModelStateName(state) + "  position " +
                                     CellText(position));
}

void FieldDebugTileController::OnAddBlockStateDamage(board::IBlockModel& block) {
  const board::Vector2Int position = block.Position();
  if (_stateDebuggingModel.IsShowDebugLockEnable()) _viewController.Show(position, true);
  if (IsWatched(position)) _stateDebuggingModel.AddLogEntry("Add Block Damage " + CellText(position));
}

void FieldDebugTileController::OnRemoveBlockStateDamage(board::IBlockModel& block) {
  const board::Vector2Int position = block.Position();
  if (_stateDebuggingModel.IsShowDebugLockEnable()) _viewController.Show(position, false);
  if (IsWatched(position)) _stateDebuggingModel.AddLogEntry("Remove Block Damage " + CellText(position));
}

void FieldDebugTileController::Refresh() {
  // OnChange does not say which flag changed, so each one that is on is applied again. Switching
  // the soft tutorial while frame locks are shown therefore also logs the watched locked cells
  // once more.
  if (_stateDebuggingModel.IsShowFrameLockEnable()) {
    // A copy: a watched cell's log entry may run code that locks or frees cells.
    std::vector<board::Vector2Int> locked;
    for (const auto& [cell, frame] : _interactionContext.LockedFrames()) locked.push_back(cell);
    // Makes the order of painting and logging independent of the order in which LockedFrames lists
    // its cells.
    std::sort(locked.begin(), locked.end());
    // The state is read afresh for each cell, so one that changed after the copy was taken is
    // handled by its present state.
    for (const board::Vector2Int cell : locked) OnChangeStateFrame(cell, _interactionContext.GetFrameState(cell));
  }
  if (_stateDebuggingModel.IsShowDebugLockEnable())
    for (const board::Vector2Int cell : _blockStateDamageController.LockPositionBlocks())
      _viewController.Show(cell, true);
  if (_softTutorialDataController)
    _softTutorialDataController->SetEnableDebug(_stateDebuggingModel.IsSoftTutorialEnable());
}

// --- FieldDebugInfoController ---

FieldDebugInfoController::FieldDebugInfoController(board::IFrameInputController& frameInputController,
                                                   board::IInteractionContext& interactionContext,
                                                   board::IBlockStateDamageController& blockStateDamageController,
                                                   board::ILevelModel& levelModel,
                                                   IStateDebuggingModel& stateDebuggingModel)
    : _interactionContext(interactionContext),
      _blockStateDamageController(blockStateDamageController),
      _levelModel(levelModel),
      _stateDebuggingModel(stateDebuggingModel) {
  // The handler captures this, so the subscription has to be reset before the controller is gone.
  _subscription = frameInputController.OnTouchIndex.Subscribe([this](board::Vector2Int cell) { OnTouchIndex(cell); });
}

void FieldDebugInfoController::OnTouchIndex(board::Vector2Int position) {
  // The two checks are independent, so one tap can add two entries; the block's entry is written
  // last and so stands above the frame's. A cell without a frame record adds no frame entry.
  if (_stateDebuggingModel.IsShowFrameLockEnable())
    if (const board::DataLockedFrame* frame = _interactionContext.GetFrameStateFull(position))
      _stateDebuggingModel.AddLogEntry("Frame " + CellText(position) + " state " + ModelStateName(frame->State) +
                                       " client " + ClientName(frame->RunClient));
  // The block pointer is tested before it is dereferenced, since a cell may have no block; a block
  // that is not under damage is not logged either.
  if (_stateDebuggingModel.IsShowDebugLockEnable())
    if (const board::IBlockModel* block = _levelModel.GetBlockOrDefault(position);
        block && _blockStateDamageController.IsBlockDamage(*block))
      _stateDebuggingModel.AddLogEntry("Locked  Block " + CellText(position) + " Damage " +
                                       board::BlockTypeName(block->CurrentType()) + " hp " +
                                       std::to_string(block->ModuleHealth()));
}

// --- FieldDebugActions ---

std::string FieldDebugActions::FieldShowLabel() const {
  return std::string("Show lock field is ") + OnOff(_model.IsShowFrameLockEnable());
}

std::string FieldDebugActions::DamageShowLabel() const {
  return std::string("Show lock Debug is ") + OnOff(_model.IsShowDebugLockEnable());
}

std::string FieldDebugActions::SoftTutorialLabel() const {
  return std::string("Soft Tutorial ") + OnOff(_model.IsSoftTutorialEnable());
}

bool FieldDebugActions::WatchCell(const std::string& xText, const std::string& yText) {
  const auto x = config::ParseInt32(xText);
  const auto y = config::ParseInt32(yText);
  // Both texts are parsed before the model is touched, so "3" with "x" returns false and keeps the
  // earlier cell, while "3" with "5" replaces the whole list with (3, 5).
  if (!x || !y) return false;
  _model.SetShowFiledLog({board::Vector2Int(*x, *y)});
  return true;
}

}  // namespace debug
