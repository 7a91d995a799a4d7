#pragma once
// The move engine's hidden state made visible on a level: which cells it holds locked,
// which blocks are held under damage, and what holds a tapped cell. The model is the
// "Field Debug" tab's shared state; the tile controller paints the overlay and logs
// changes of watched cells; the info controller logs what a tap finds.

#include <optional>
#include <string>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {
class IBlockModel;
class IBlockStateDamageController;
class IFrameInputController;
class ILevelModel;
class ISoftTutorialDataController;
enum class EBlockType : std::int32_t;
}  // namespace board

namespace debug {

class IStateDebuggingModel {
 public:
  virtual ~IStateDebuggingModel() = default;
  // Raised by each flag setter, changed or not.
  engine::Event<> OnChange;
  engine::Event<> OnChangedLog;

  virtual bool IsShowFrameLockEnable() const = 0;
  virtual void SetShowFrameLockEnable(bool value) = 0;
  virtual bool IsShowDebugLockEnable() const = 0;
  virtual void SetShowDebugLockEnable(bool value) = 0;
  virtual bool IsSoftTutorialEnable() const = 0;
  virtual void SetSoftTutorialEnable(bool value) = 0;
  // The watched cells; replacing them raises nothing.
  virtual const std::vector<board::Vector2Int>& ShowFiledLog() const = 0;
  virtual void SetShowFiledLog(std::vector<board::Vector2Int> cells) = 0;
  // Newest entry first, never trimmed.
  virtual const std::string& DebugLog() const = 0;
  virtual void AddLogEntry(const std::string& value) = 0;
};

class StateDebuggingModel : public IStateDebuggingModel, public engine::IDisposable {
 public:
  bool IsShowFrameLockEnable() const override { return _isShowFrameLockEnable; }
  void SetShowFrameLockEnable(bool value) override;
  bool IsShowDebugLockEnable() const override { return _isShowDebugLockEnable; }
  void SetShowDebugLockEnable(bool value) override;
  bool IsSoftTutorialEnable() const override { return _isSoftTutorialEnable; }
  void SetSoftTutorialEnable(bool value) override;
  const std::vector<board::Vector2Int>& ShowFiledLog() const override { return _showFiledLog; }
  void SetShowFiledLog(std::vector<board::Vector2Int> cells) override { _showFiledLog = std::move(cells); }
  const std::string& DebugLog() const override { return _debugLog; }
  void AddLogEntry(const std::string& value) override;
  void Dispose() override;

 private:
  bool _isShowFrameLockEnable = false;
  bool _isShowDebugLockEnable = false;
  bool _isSoftTutorialEnable = false;
  std::vector<board::Vector2Int> _showFiledLog;
  std::string _debugLog;
};

// Paints one cell of the overlay.
class IFieldDebugViewController {
 public:
  virtual ~IFieldDebugViewController() = default;
  virtual void Show(board::Vector2Int position, bool isShow) = 0;
};

class FieldDebugTileController : public engine::IDisposable {
 public:
  FieldDebugTileController(IFieldDebugViewController& viewController, board::IInteractionContext& interactionContext,
                           board::IBlockStateDamageController& blockStateDamageController,
                           board::ISoftTutorialDataController* softTutorialDataController,
                           IStateDebuggingModel& stateDebuggingModel);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnChangeStateFrame(board::Vector2Int position, board::EModelState state);
  void OnAddBlockStateDamage(board::IBlockModel& block);
  void OnRemoveBlockStateDamage(board::IBlockModel& block);
  void Refresh();
  bool IsWatched(board::Vector2Int position) const;

  IFieldDebugViewController& _viewController;
  board::IInteractionContext& _interactionContext;
  board::IBlockStateDamageController& _blockStateDamageController;
  // None in the event level scenes, which have no soft tutorials.
  board::ISoftTutorialDataController* _softTutorialDataController;
  IStateDebuggingModel& _stateDebuggingModel;
  engine::SubscriptionBag _subscriptions;
};

class FieldDebugInfoController : public engine::IDisposable {
 public:
  FieldDebugInfoController(board::IFrameInputController& frameInputController,
                           board::IInteractionContext& interactionContext,
                           board::IBlockStateDamageController& blockStateDamageController,
                           board::ILevelModel& levelModel, IStateDebuggingModel& stateDebuggingModel);
  void Dispose() override { _subscription.Reset(); }

 private:
  void OnTouchIndex(board::Vector2Int position);

  board::IInteractionContext& _interactionContext;
  board::IBlockStateDamageController& _blockStateDamageController;
  board::ILevelModel& _levelModel;
  IStateDebuggingModel& _stateDebuggingModel;
  engine::Subscription _subscription;
};

// The "Field Debug" tab's buttons, apart from the widgets that call them.
class FieldDebugActions {
 public:
  explicit FieldDebugActions(IStateDebuggingModel& model) : _model(model) {}
  std::string FieldShowLabel() const;
  std::string DamageShowLabel() const;
  std::string SoftTutorialLabel() const;
  void ToggleFieldShow() { _model.SetShowFrameLockEnable(!_model.IsShowFrameLockEnable()); }
  void ToggleDamageShow() { _model.SetShowDebugLockEnable(!_model.IsShowDebugLockEnable()); }
  void ToggleSoftTutorial() { _model.SetSoftTutorialEnable(!_model.IsSoftTutorialEnable()); }
  // Both whole numbers: that one cell is watched from now on; else nothing changes.
  bool WatchCell(const std::string& xText, const std::string& yText);

 private:
  IStateDebuggingModel& _model;
};

}  // namespace debug
