/*
 * Turns board events into the life of the generators: a hit counts one down, a move makes its view
 * follow, and the loss of one block destroys the whole generator. Firing is deferred: the events
 * only set flags, and Execute consumes them later, passing each ready generator to the activation
 * animator and then resetting its counter. _generators holds plain pointers, so an entry has to
 * leave the list when its generator is destroyed.
 */
#include "board/objects/mark_generator/mark_generator_mechanic.h"

#include <algorithm>
#include <memory>

#include "board/loop/interaction_context.h"
#include "board/objects/mark_generator/mark_generator_activation.h"
#include "board/objects/mark_generator/mark_generator_view_port.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
namespace board {

MarkGeneratorMechanic::MarkGeneratorMechanic(ILevelModel& levelModel, ILevelViewController& levelViewController,
                                             ILevelDataModel<IMarkGeneratorModel>& generators,
                                             IMarkGeneratorViewController& viewController,
                                             IMarkGeneratorActivationAnimator& activationAnimator,
                                             BoardAnnouncements& announcements, IInteractionContext& interactionContext)
    : _levelModel(levelModel),
      _levelViewController(levelViewController),
      _generatorsData(generators),
      _viewController(viewController),
      _activationAnimator(activationAnimator),
      _announcements(announcements),
      _interactionContext(interactionContext) {
  _subscriptions += generators.OnPut.Subscribe([this](IMarkGeneratorModel& g) { MarkGeneratorPut(g); });
  _subscriptions += generators.OnDestroy.Subscribe([this](IMarkGeneratorModel& g) { MarkGeneratorDestroy(g); });
  _subscriptions += levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { OnBlockDestroy(block); });
  _subscriptions += interactionContext.OnActionInput.Subscribe([this](bool action) { OnActionInput(action); });
  // Sets no _isAction, so Execute checks again that the context is still free.
  _subscriptions += interactionContext.OnFreeContext.Subscribe([this](bool) { _needExecute = true; });
}

// The subscriptions go first, so no event can reach the mechanic while its lists are being
// emptied.
void MarkGeneratorMechanic::Dispose() {
  _subscriptions.Clear();
  _generatorSubscriptions.clear();
  _generators.clear();
}

void MarkGeneratorMechanic::MarkGeneratorPut(IMarkGeneratorModel& generator) {
  _generators.push_back(&generator);
  // One bag per generator: erasing the entry ends both of its subscriptions together.
  auto& bag = _generatorSubscriptions[&generator];
  bag += generator.OnDamageTake.Subscribe([this](IMarkGeneratorModel& g) { MarkGeneratorDamage(g); });
  bag +=
      generator.OnMove.Subscribe([this](IBlockModel& block, IMarkGeneratorModel& g) { MarkGeneratorMove(block, g); });
}

void MarkGeneratorMechanic::MarkGeneratorDestroy(IMarkGeneratorModel& generator) {
  // Taken off the list before its blocks go, so that OnBlockDestroy, called for those blocks, no
  // longer finds this generator.
  _generators.erase(std::remove(_generators.begin(), _generators.end(), &generator), _generators.end());
  _generatorSubscriptions.erase(&generator);
  // The cells are read from a copy: a destroyed block of this generator finds it gone.
  const std::vector<Vector2Int> parts = generator.Parts();
  // A cell that holds no block any more is passed over.
  for (const Vector2Int cell : parts)
    if (IBlockModel* block = _levelModel.GetBlockOrDefault(cell)) block->Destroy();
}

void MarkGeneratorMechanic::MarkGeneratorDamage(IMarkGeneratorModel& generator) {
  // A hit on a ready generator is dropped, without sound or clip, and does not count towards the
  // next round.
  if (generator.IsReadyToGenerate()) return;
  generator.ApplyDamage();
  // Read after ApplyDamage: from a counter of 2, this hit leaves 1 and gives the PART sound with
  // Damage2; the next leaves 0 and gives the FULL sound with Damage3.
  _announcements.OnSound.Raise(generator.IsReadyToGenerate() ? ECoreAudio::MARK_GENERATOR_ACTIVATION_FULL
                                                             : ECoreAudio::MARK_GENERATOR_ACTIVATION_PART);
  if (IMarkGeneratorView* view = _viewController.GetMarkGeneratorView(generator))
    view->PlayAnimation(generator.GetCurrentDamageState());
}

void MarkGeneratorMechanic::MarkGeneratorMove(IBlockModel& block, IMarkGeneratorModel& generator) {
  IMarkGeneratorView* view = _viewController.GetMarkGeneratorView(generator);
  IBlockView* blockView = _levelViewController.GetBlockView(block);
  // The view follows whichever block reported the move; if either view is absent, nothing is
  // followed.
  if (view && blockView) view->StartFollowing(*blockView);
}

// Finds the owner by cell, which relies on HandleSectionMove keeping Parts up to date.
void MarkGeneratorMechanic::OnBlockDestroy(IBlockModel& block) {
  if (block.CurrentType() != EBlockType::MARK_GENERATOR) return;
  const Vector2Int cell = block.Position();
  for (IMarkGeneratorModel* generator : _generators) {
    const auto& parts = generator->Parts();
    if (std::find(parts.begin(), parts.end(), cell) == parts.end()) continue;
    generator->Destroy();
    // The loop must end here: Destroy can lead to MarkGeneratorDestroy, which erases from
    // _generators and invalidates the iterator.
    return;
  }
}

void MarkGeneratorMechanic::OnActionInput(bool action) {
  if (!action || _interactionContext.StateMechanic() == EStateMechanic::Not) return;
  _needExecute = true;
  // Lets the next Execute fire although the context is not free.
  _isAction = true;
}

void MarkGeneratorMechanic::Execute() {
  if (!_needExecute) return;
  // Cleared before the firing, so a request raised while generators fire is kept for the next
  // Execute.
  _needExecute = false;
  // A request from OnFreeContext that finds the context no longer free is dropped, not postponed;
  // the next event has to ask again.
  if (!_isAction && _interactionContext.StateMechanic() != EStateMechanic::FreeContext) return;
  _isAction = false;
  // Held, so a generator destroyed while another fires stays whole through its own turn.
  std::vector<std::shared_ptr<IMarkGeneratorModel>> ready;
  // Matches each plain pointer to its owner in AllData by address; the order of _generators
  // decides who fires first.
  for (IMarkGeneratorModel* generator : _generators)
    if (generator->IsReadyToGenerate())
      for (const auto& held : _generatorsData.AllData())
        if (held.get() == generator) ready.push_back(held);
  for (const auto& generator : ready) {
    // An earlier generator's firing may have destroyed this one; it is still held, but must not
    // fire.
    if (std::find(_generators.begin(), _generators.end(), generator.get()) == _generators.end()) continue;
    _announcements.OnSound.Raise(ECoreAudio::MARK_GENERATOR_ACTIVATION_FULL);
    IMarkGeneratorView* view = _viewController.GetMarkGeneratorView(*generator);
    _activationAnimator.Activate(*generator);
    if (view) view->PlayAnimation(EMarkGeneratorState::DamageFull);
    // Has to come before the last clip is chosen: with a GenerateCounter of 3 the restored count
    // gives Damage1, while the spent count of 0 would give Damage3.
    generator->Reset();
    if (view) view->PlayAnimation(generator->GetCurrentDamageState());
  }
}

}  // namespace board
