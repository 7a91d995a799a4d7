/*
 * Runs the idle timers of the generators and turns chips into marked chips when a generator fires.
 * The idle controller counts each registered generator down frame by frame and parks it in a set
 * once its turn comes. Activation first takes the generator out of that idle pass, then picks
 * chips by seeded random keys and replaces them on the board one after another. The order of the
 * random draws decides which chips are marked, so it has to stay the same for replays.
 */
#include "board/objects/mark_generator/mark_generator_activation.h"

#include <algorithm>

#include "app/seed_random.h"
#include "board/loop/interaction_context.h"
#include "board/objects/mark_generator/mark_generator_view_port.h"
#include "engine/core/random.h"

namespace board {

// ---- idle ----

float MarkGeneratorIdleController::DrawDelay() {
  // A draw of 0.5 gives 2 + 0.5 * 23 = 13.5 seconds.
  return IdleMinTime + static_cast<float>(_random.Value()) * (IdleMaxTime - IdleMinTime);
}

void MarkGeneratorIdleController::Add(IMarkGeneratorModel& generator) {
  // Adding a known generator again keeps its place in the list and only draws a new delay.
  if (std::find(_generators.begin(), _generators.end(), &generator) == _generators.end())
    _generators.push_back(&generator);
  generator.SetIdleTimer(DrawDelay());
}

// Also works for a generator that was not added: both erasures then find nothing.
void MarkGeneratorIdleController::Remove(IMarkGeneratorModel& generator) {
  if (IMarkGeneratorView* view = _viewController.GetMarkGeneratorView(generator)) view->StopAnimation();
  _generators.erase(std::remove(_generators.begin(), _generators.end(), &generator), _generators.end());
  _idle.erase(&generator);
}

void MarkGeneratorIdleController::CustomUpdate(float deltaTime) {
  // A snapshot: an idle launch may register or drop generators.
  const auto generators = _generators;
  for (IMarkGeneratorModel* generator : generators) {
    // A generator in _idle is passed over, so its timer stands still until Remove takes it out.
    if (_idle.count(generator)) continue;
    // The test comes before the subtraction: a timer of 0.01 with a step of 0.02 drops to -0.01 in
    // this pass and launches in the next.
    if (generator->IdleTimer() <= 0.0f)
      LaunchIdle(*generator);
    else
      generator->SetIdleTimer(generator->IdleTimer() - deltaTime);
  }
}

void MarkGeneratorIdleController::LaunchIdle(IMarkGeneratorModel& generator) {
  // A ready generator keeps waiting for its next turn.
  if (generator.IsReadyToGenerate())
    generator.SetIdleTimer(DrawDelay());
  else
    _idle.insert(&generator);
}

// ---- activation ----

MarkGeneratorActivationAnimator::MarkGeneratorActivationAnimator(
    IMarkGeneratorViewController& viewController, IMarkGeneratorIdleController& idleController, ILevelModel& levelModel,
    IBlockModelFactory& blockModelFactory, IInteractionContext& interactionContext, app::ISeedRandom& seedRandom)
    : _viewController(viewController),
      _idleController(idleController),
      _levelModel(levelModel),
      _blockModelFactory(blockModelFactory),
      _interactionContext(interactionContext),
      _seedRandom(seedRandom) {}

void MarkGeneratorActivationAnimator::Activate(IMarkGeneratorModel& generator) {
  _usedChips.clear();
  IMarkGeneratorView* view = _viewController.GetMarkGeneratorView(generator);
  // Leaves before any key is drawn, so _seedRandom does not advance for a generator without a
  // view.
  if (!view) return;
  // Remove stops the view's clip, so it has to come before the activation clip starts.
  _idleController.Remove(generator);
  view->PlayAnimation(EMarkGeneratorState::Activation);

  struct Candidate {
    std::shared_ptr<IBlockModel> block;
    double key;
  };
  std::vector<Candidate> candidates;
  for (IBlockModel* block : _levelModel.IterateLevel()) {
    // Chips without a colour and chips in cells that are not Free draw no key, so they shift
    // nothing in the random sequence.
    if (!block || block->CurrentType() != EBlockType::CHIP || block->Chip() == EChipType::NONE) continue;
    if (_interactionContext.GetFrameState(block->Position()) != EModelState::Free) continue;
    // The shared pointer keeps the chip alive, so Destroyed() can still be asked after a listener
    // has removed it.
    candidates.push_back({block->shared_from_this(), 0.0});
  }
  // Every key is drawn before any chip is taken, one per candidate in walk order.
  for (Candidate& c : candidates) c.key = _seedRandom.value();
  // Sorting by random keys is the shuffle. It is stable, so equal keys keep the walk order and the
  // result stays repeatable.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  // The count is checked after each take: a generator with a candidate always marks one.
  for (Candidate& c : candidates) {
    // With a ChipCounter of 3 and five candidates, the three lowest keys are taken; with two
    // candidates, both are.
    _usedChips.push_back(std::move(c.block));
    if (static_cast<std::int32_t>(_usedChips.size()) >= generator.ChipCounter()) break;
  }

  // Raised around the placing, so listeners called from it see HaveAnimations as true.
  ++_activationCount;
  for (const auto& chip : _usedChips) {
    // A listener of an earlier mark's put may have taken this chip already.
    if (chip->Destroyed()) continue;
    auto marked =
        _blockModelFactory.CreateBlock(chip->CurrentType(), chip->Position(), 1, chip->Chip(), EBombType::NONE);
    // The mark goes on before PutBlock, so whoever reacts to the put meets a chip that is already
    // marked.
    _blockModelFactory.CreateBlockWithModel(marked, EBlockType::MARK, 1);
    _levelModel.PutBlock(marked);
    OnBlockGenerated.Raise(generator, *marked);
  }
  --_activationCount;
}

}  // namespace board
