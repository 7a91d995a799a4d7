/*
 * Turns one belt step into a movement per block view and reports the belt once none of its
 * movements is left. AnimateConveyor records start, target and portals for each block,
 * CustomUpdate advances them by the frame time, and OnBlockDestroy drops a block that disappears
 * on the way. _animationsModels groups the movements by belt, while _hashBlockAnimation maps a
 * moving block to its belt and answers IsAnimating; both must change together.
 */
#include "board/mechanics/conveyors/presentation/conveyor_animator.h"

#include <algorithm>

#include "board/model/level_model.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"

namespace board {

ConveyorAnimator::ConveyorAnimator(ILevelModel& levelModel, ILevelViewController& levelView,
                                   IConveyorViewController& levelConveyorViewController)
    : _levelModel(levelModel), _levelView(levelView), _levelConveyorViewController(levelConveyorViewController) {
  _subscriptions += _levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { OnBlockDestroy(block); });
}

// The returned reference points into _animationsModels, so it holds only until the next belt is
// added or removed.
ConveyorAnimator::Belt& ConveyorAnimator::BeltOf(IConveyorModel& conveyor) {
  for (Belt& belt : _animationsModels)
    if (belt.conveyor.get() == &conveyor) return belt;
  auto held = conveyor.weak_from_this().lock();
  // A belt made outside a shared owner is held by nobody; keep it without owning it.
  if (!held) held = std::shared_ptr<IConveyorModel>(std::shared_ptr<IConveyorModel>{}, &conveyor);
  _animationsModels.push_back({std::move(held), {}});
  return _animationsModels.back();
}

void ConveyorAnimator::AnimateConveyor(IConveyorModel& conveyor) {
  IConveyorView* view = _levelConveyorViewController.GetConveyorView(conveyor);
  if (view == nullptr) return;
  Belt& belt = BeltOf(conveyor);
  const auto& cells = conveyor.Segments();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    IBlockModel* block = _levelModel.GetBlockOrDefault(cells[i]);
    if (block == nullptr) continue;
    IBlockView* blockView = _levelView.GetBlockView(*block);
    if (blockView == nullptr) continue;
    // The index wraps, so on a belt of three cells the block in the last one (i = 2) heads for
    // cells[0].
    const Vector2Int target = cells[(i + 1) % cells.size()];
    auto model = std::make_shared<ConveyorAnimationModel>();
    model->Block = block;
    model->View = blockView;
    model->StartPosition = blockView->Position();
    model->FinalPosition = _levelView.TransformPosition(target);
    // The gap needs a portal at both ends. If either is missing, UsesPortal stays false and the
    // block glides straight to its target.
    if (!AreConveyorNeighbours(block->Position(), target)) {
      IConveyorPortalView* in = view->GetPortalView(block->Position(), target);
      IConveyorPortalView* out = view->GetPortalView(target, block->Position());
      if (in != nullptr && out != nullptr) {
        model->UsesPortal = true;
        model->FirstPortal = in;
        model->SecondPortal = out;
      }
    }
    belt.models.push_back(std::move(model));
    _hashBlockAnimation[block] = &conveyor;
  }
  if (belt.models.empty()) {
    // The erase destroys the belt record, so a copy of its pointer keeps the model valid for the
    // event. With nothing to move, the end is raised before this call returns.
    auto held = belt.conveyor;
    _animationsModels.erase(std::find_if(_animationsModels.begin(), _animationsModels.end(),
                                         [&conveyor](const Belt& b) { return b.conveyor.get() == &conveyor; }));
    OnAnimationEnd.Raise(*held);
  }
}

void ConveyorAnimator::CustomUpdate(float deltaTime) {
  // Ended belts are gathered first and reported after the loop, because a listener may start a new
  // step and so change the list being walked.
  std::vector<std::shared_ptr<IConveyorModel>> ended;
  for (Belt& belt : _animationsModels) {
    // Runs backwards so that erasing a finished movement does not shift those still to be visited.
    for (std::size_t i = belt.models.size(); i-- > 0;) {
      auto& m = *belt.models[i];
      m.Progress += deltaTime;
      const float p = m.Progress;
      if (!m.UsesPortal) {
        // Progress is in seconds, and the factor 2 matches AnimationTime of 0.5: at 0.25 s the
        // block is halfway. The clamp stops a long frame from overshooting.
        const float f = std::clamp(2.0f * p, 0.0f, 1.0f);
        m.View->SetPosition(m.StartPosition + (m.FinalPosition - m.StartPosition) * f);
      } else if (p < 0.25f) {
        const float f = std::clamp(4.0f * p, 0.0f, 1.0f);
        m.View->SetPosition(m.StartPosition + (m.FirstPortal->Center() - m.StartPosition) * f);
        m.View->SetScale({1.0f - f, 1.0f - f, 1.0f - f});
        if (!m.FirstPortalActivated) {
          m.FirstPortalActivated = true;
          m.FirstPortal->Activate();
        }
      } else {
        const float f = std::clamp(4.0f * (p - 0.25f), 0.0f, 1.0f);
        const engine::Vec3 center = m.SecondPortal->Center();
        m.View->SetPosition(center + (m.FinalPosition - center) * f);
        m.View->SetScale({f, f, f});
        if (!m.SecondPortalActivated) {
          m.SecondPortalActivated = true;
          m.SecondPortal->Activate();
        }
      }
      // The clamped fraction has reached 1 by now, so the view already stands on its target, at
      // full scale after a portal.
      if (p >= AnimationTime) {
        _hashBlockAnimation.erase(m.Block);
        belt.models.erase(belt.models.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    // Also true for a belt whose moving blocks were all destroyed, so its end is still reported.
    if (belt.models.empty()) ended.push_back(belt.conveyor);
  }
  for (const auto& conveyor : ended) {
    // Removed before the event, so a step started by a listener gets a fresh record.
    _animationsModels.erase(std::find_if(_animationsModels.begin(), _animationsModels.end(),
                                         [&conveyor](const Belt& b) { return b.conveyor == conveyor; }));
    OnAnimationEnd.Raise(*conveyor);
  }
}

// A belt emptied by OnBlockDestroy does not count, although its end is reported only at the next
// update.
bool ConveyorAnimator::HaveAnimations() const {
  return std::any_of(_animationsModels.begin(), _animationsModels.end(),
                     [](const Belt& b) { return !b.models.empty(); });
}

void ConveyorAnimator::StopAllAnimations() {
  _animationsModels.clear();
  _hashBlockAnimation.clear();
}

// Movements keep plain pointers to the block and its view, so they must go before CustomUpdate
// uses them again. The belt record stays, even when empty, for CustomUpdate to report.
void ConveyorAnimator::OnBlockDestroy(IBlockModel& block) {
  auto it = _hashBlockAnimation.find(&block);
  if (it == _hashBlockAnimation.end()) return;
  for (Belt& belt : _animationsModels)
    if (belt.conveyor.get() == it->second)
      belt.models.erase(std::remove_if(belt.models.begin(), belt.models.end(),
                                       [&block](const auto& m) { return m->Block == &block; }),
                        belt.models.end());
  _hashBlockAnimation.erase(it);
}

void ConveyorAnimator::Dispose() {
  _subscriptions.Clear();
  OnAnimationEnd.Clear();
}

}  // namespace board
