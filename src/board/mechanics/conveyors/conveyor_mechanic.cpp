/*
 * Counts the moves each belt still has to answer, then, when a turn is granted, locks a belt's
 * cells, starts its animation and shifts its blocks in the level model. A step runs from Execute
 * through TryActivateCollector to MoveBlocks and comes back through OnAnimationEnd, which frees
 * the cells or keeps them for another step. _movedModels holds the belts being animated,
 * _lockedModels those whose cells are held, and _waitFrames the cells that stopped a start.
 */
#include "board/mechanics/conveyors/conveyor_mechanic.h"

#include <algorithm>

#include "board/mechanics/conveyors/conveyor_animation.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"

namespace board {

BlockList ConveyorLevelModelBuilder::Build(const LevelData& data) {
  for (const ConveyorData& belt : data.Conveyors) _levelModel.Put(std::make_shared<ConveyorModel>(belt.Segments));
  if (!data.Conveyors.empty() && _softTutorialController != nullptr)
    _softTutorialController->SetTutorialMechanica(EMechanicaType::Conveyor);
  return {};
}

ConveyorMechanic::ConveyorMechanic(ILevelModel& level, ILevelDataModel<IConveyorModel>& levelDataModel,
                                   IConveyorAnimator& conveyorAnimator, BoardAnnouncements& announcements,
                                   IInteractionContext& interactionContext, ILevelGoalModel& levelGoalModel)
    : _level(level),
      _conveyorAnimator(conveyorAnimator),
      _announcements(announcements),
      _interactionContext(interactionContext) {
  // The event hands over a plain reference, so the set is searched for the shared pointer to the
  // same belt, which keeps the belt alive while it is listed here.
  _subscriptions += levelDataModel.OnPut.Subscribe([this, &levelDataModel](IConveyorModel& conveyor) {
    for (const auto& held : levelDataModel.AllData())
      if (held.get() == &conveyor) _conveyors.push_back(held);
    _countMovedModels[&conveyor] = 0;
  });
  _subscriptions += levelDataModel.OnDestroy.Subscribe([this](IConveyorModel& conveyor) {
    _countMovedModels.erase(&conveyor);
    _conveyors.erase(std::remove_if(_conveyors.begin(), _conveyors.end(),
                                    [&conveyor](const auto& c) { return c.get() == &conveyor; }),
                     _conveyors.end());
  });
  _turn.Follow(_interactionContext, _subscriptions);
  // Only a cell that stopped a belt matters. Erasing it as it becomes free wakes the turn, and the
  // belt is then tested again from its first cell.
  _subscriptions += _interactionContext.OnChangeStateFrame.Subscribe([this](Vector2Int cell, EModelState state) {
    if (state == EModelState::Free && _waitFrames.erase(cell) != 0) _turn.Wake();
  });
  _subscriptions +=
      _conveyorAnimator.OnAnimationEnd.Subscribe([this](IConveyorModel& conveyor) { OnAnimationEnd(conveyor); });
  // A belt in mid-step is counted too: two moves made during one step leave two more to play after
  // it.
  _subscriptions += levelGoalModel.OnMakeMove.Subscribe([this] {
    for (auto& [conveyor, owed] : _countMovedModels) ++owed;
  });
}

void ConveyorMechanic::OnLevelLoadingStart() {
  _conveyors.clear();
  _countMovedModels.clear();
  _waitFrames.clear();
  _movedModels.clear();
  _lockedModels.clear();
  _turn.Reset();
}

// Looks up without inserting, so an unknown belt reads as 0. A belt destroyed during its step
// therefore has its cells freed in OnAnimationEnd.
std::int32_t ConveyorMechanic::StepsOwed(const IConveyorModel& conveyor) const {
  auto it = _countMovedModels.find(&conveyor);
  return it == _countMovedModels.end() ? 0 : it->second;
}

void ConveyorMechanic::Execute() {
  if (_turn.TakeTurn()) TryMoveConveyors();
}

void ConveyorMechanic::TryMoveConveyors() {
  // A copy: a step that ends at once may change the lists.
  const auto conveyors = _conveyors;
  for (const auto& conveyor : conveyors) {
    if (_movedModels.count(conveyor.get()) != 0 || StepsOwed(*conveyor) < 1) continue;
    TryActivateCollector(*conveyor);
  }
}

// Returns false before the owed count is touched, so a busy cell only postpones the step. A belt
// still locked from its previous step skips the test, because its own locks would make its cells
// look taken.
bool ConveyorMechanic::TryActivateCollector(IConveyorModel& conveyor) {
  if (_lockedModels.count(&conveyor) == 0) {
    for (const Vector2Int cell : conveyor.Segments())
      if (_interactionContext.GetFrameState(cell) != EModelState::Free) {
        _waitFrames.insert(cell);
        return false;
      }
    // Locking starts only after all cells passed the test, so a refused belt is never left half
    // locked.
    for (const Vector2Int cell : conveyor.Segments()) _interactionContext.SetFrameState(cell, EModelState::Lock, this);
    _lockedModels.insert(&conveyor);
  }
  _movedModels.insert(&conveyor);
  // Counted before the animation starts: a step without any view ends inside it, and that
  // end must see the steps still owed after this one, or the belt would stay locked.
  --_countMovedModels[&conveyor];
  _announcements.OnSound.Raise(ECoreAudio::CONVEYOR_MOVE);
  // Must come before MoveBlocks: the animator finds each block by its old cell and sends it to the
  // next one, so after the move it would aim one cell too far.
  _conveyorAnimator.AnimateConveyor(conveyor);
  MoveBlocks(conveyor);
  return true;
}

void ConveyorMechanic::MoveBlocks(const IConveyorModel& conveyor) {
  const auto& cells = conveyor.Segments();
  if (cells.empty()) return;
  // Swapping each cell in turn with the first rotates the belt by one. Contents A, B, C become B,
  // A, C after i = 1 and C, A, B after i = 2.
  for (std::size_t i = 1; i < cells.size(); ++i) {
    IBlockModel* a = _level.GetBlockOrDefault(cells[0]);
    IBlockModel* b = _level.GetBlockOrDefault(cells[i]);
    // A plaid stays in its cell: it is handed to the block arriving there.
    if (a != nullptr && b != nullptr) {
      // The swap moves whole blocks, so the plaid layer changes hands first: taken from a, it goes
      // to b, which then lands in cells[0], where the plaid was.
      if (a->CurrentType() == EBlockType::PLAID && a->Behaviours().size() > 1)
        b->AddBehaviour(a->RemoveBehaviour(a->Current()));
      else if (b->CurrentType() == EBlockType::PLAID && b->Behaviours().size() > 1)
        a->AddBehaviour(b->RemoveBehaviour(b->Current()));
      _level.SwapBlocks(*a, *b);
    } else if (a != nullptr) {
      a->SetPosition(cells[i]);
    } else if (b != nullptr) {
      b->SetPosition(cells[0]);
    }
  }
}

void ConveyorMechanic::FreeCells(const IConveyorModel& conveyor) {
  for (const Vector2Int cell : conveyor.Segments()) _interactionContext.SetFrameState(cell, EModelState::Free, this);
}

void ConveyorMechanic::OnAnimationEnd(IConveyorModel& conveyor) {
  // Cleared first, or TryMoveConveyors would skip the belt's next step as still running.
  _movedModels.erase(&conveyor);
  if (StepsOwed(conveyor) < 1) {
    FreeCells(conveyor);
  } else if (_interactionContext.StateMechanic() == EStateMechanic::FreeContext) {
    // Kept locked: the next step starts at the next turn without testing the cells.
    _turn.Wake();
    return;
  } else {
    // Steps are still owed but the context is not free, so the cells are given back meanwhile and
    // the next start tests them again.
    _turn.WaitForFreeContext();
    FreeCells(conveyor);
  }
  _lockedModels.erase(&conveyor);
}

}  // namespace board
