#pragma once
// The highlight of the selected block: shown a short delay after a touch, so a quick
// swipe never flashes it, and hidden as soon as the selection ends.

#include <memory>

#include "app/fibers.h"
#include "app/initialization.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockInputController;
class IBlockModel;
class IBlockSelectionHighlight;
class ILevelModel;

class IBlockSelectionController {
 public:
  virtual ~IBlockSelectionController() = default;
  virtual void HandleTouch(IBlockModel* model) = 0;
  virtual void HandleDoubleTouch(IBlockModel& model) = 0;
  virtual void HandleSwipe(IBlockModel& model, Vector2Int direction) = 0;
  virtual void HandleBlockDestroy(IBlockModel& block) = 0;
};

class BlockSelectionController : public IBlockSelectionController,
                                 public app::ICommonInitializable,
                                 public engine::IDisposable {
 public:
  BlockSelectionController(IBlockInputController& blockInputController, ILevelModel& levelModel,
                           IBlockSelectionHighlight& highlight, app::IFiberManager& fiberManager,
                           float delaySelectBlockTime);

  // Makes the highlight, once, hidden out of sight.
  void Initialize() override;
  void HandleTouch(IBlockModel* model) override;
  void HandleDoubleTouch(IBlockModel& model) override;
  void HandleSwipe(IBlockModel& model, Vector2Int direction) override;
  void HandleBlockDestroy(IBlockModel& block) override;
  void Dispose() override;

  // The highlighted block, or none.
  IBlockModel* Highlighted() const { return _selected.get(); }

 private:
  void Show(const std::shared_ptr<IBlockModel>& model);
  void Deselect();
  // The block touched or highlighted left its cell or the board.
  void HandleBlockGone(const IBlockModel& block);

  IBlockInputController& _blockInputController;
  IBlockSelectionHighlight& _highlight;
  app::IFiberManager& _fiberManager;
  float _delaySelectBlockTime;
  std::shared_ptr<IBlockModel> _selected;
  // The block touched whose highlight waits for its delay.
  std::shared_ptr<IBlockModel> _pending;
  app::RoutineHandle _routine;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
