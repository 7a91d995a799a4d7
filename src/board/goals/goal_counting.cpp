/*
 * Turns board events into goal progress. GoalController subscribes to the board's sources and
 * works out which goal kinds an event serves, with GoalDataController supplying the kinds and the
 * amounts still open. An open amount is what a model has left minus the icons already flying to
 * it, so each new icon narrows what later events see. FlyGoalChange then reserves, sends the icon
 * and applies the change on landing; jam growth is the exception here and changes the goals
 * directly. The level's model and the registered local models are tracked side by side, each with
 * its own flight counters.
 */
#include "board/goals/goal_counting.h"

#include <algorithm>
#include <memory>

#include "app/fibers.h"
#include "board/activation/block_activation.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/level_reward.h"
#include "board/loop/interaction_context.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kinds.h"
#include "board/model/explosion_data.h"
#include "board/model/level_goal_model.h"
#include "board/ports/block_animation_type.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/block_waite_animation_animator.h"
#include "board/ports/goal_animator.h"
#include "board/ports/level_view.h"

namespace board {

namespace {

EGoalType BombToGoal(EBombType bomb) {
  switch (bomb) {
    case EBombType::VERTICAL:
    case EBombType::HORIZONTAL: return EGoalType::BoostRocket;
    case EBombType::BIG: return EGoalType::BoostBomb;
    case EBombType::AIRPLANE: return EGoalType::BoostAir;
    default: return EGoalType::None;
  }
}

EGoalType BlockTypeToGoal(EBlockType block) {
  const BoardBlockKind* kind = FindBlockKind(block);
  return kind ? kind->goal : EGoalType::None;
}

// Specials are left out of the layer and destroy handlers and counted through the activation
// handlers instead.
bool IsSpecial(EBlockType type) { return type == EBlockType::BOMB || type == EBlockType::RAINBOW; }

// Rockets, big bombs and airplanes as the combination table reads them.
enum class Special { Other, Rocket, Big, Air };
// Both rocket directions fold into one value, so a VERTICAL and a HORIZONTAL rocket make an equal
// pair.
Special SpecialOf(EBombType bomb) {
  switch (bomb) {
    case EBombType::VERTICAL:
    case EBombType::HORIZONTAL: return Special::Rocket;
    case EBombType::BIG: return Special::Big;
    case EBombType::AIRPLANE: return Special::Air;
    default: return Special::Other;
  }
}

std::int32_t InverseOf(engine::Vec3 from) { return from.y > 0.0f ? -1 : 1; }

}  // namespace

// ---- GoalDataController ----

GoalDataController::GoalDataController(ILevelGoalModel& levelGoalModel)
    : _levelGoalModel(levelGoalModel), _level{&levelGoalModel, {}} {}

// None is -1 and lands in slot 0. A number outside the array also falls back to slot 0, so
// indexing stays in bounds, but such kinds share one counter with None.
std::size_t GoalDataController::Slot(EGoalType goal) {
  const auto slot = static_cast<std::int64_t>(goal) + 1;
  return slot < 0 || slot >= static_cast<std::int64_t>(std::tuple_size_v<InFlight>) ? 0
                                                                                    : static_cast<std::size_t>(slot);
}

// With 3 left in the model and 2 icons flying, 1 is open. The result can be zero or negative, so
// callers compare it with zero rather than treat it as a flag.
std::int32_t GoalDataController::OpenAmount(const ModelFlights& entry, EGoalType goal) const {
  return entry.model->GetGoalAmountLeft(goal) - entry.flying[Slot(goal)];
}

// Null means the model is neither the level's nor registered. A pointer into _goals is good only
// until the next registration or removal, so don't keep it.
const GoalDataController::ModelFlights* GoalDataController::Find(const IGoalModel& model) const {
  if (&model == _level.model) return &_level;
  for (const ModelFlights& entry : _goals)
    if (entry.model == &model) return &entry;
  return nullptr;
}

// Only the counters kept here are reset; the local models stay registered and their amounts are
// untouched.
void GoalDataController::ClearInFlight() {
  _level.flying.fill(0);
  for (ModelFlights& entry : _goals) entry.flying.fill(0);
}

// The order of the two blocks doesn't affect the result. None means the pair has no goal of its
// own; the blocks may still count singly.
EGoalType GoalDataController::TwoBombToGoal(EBlockType block1, EBombType bomb1, EBlockType block2,
                                            EBombType bomb2) const {
  const bool rainbow1 = block1 == EBlockType::RAINBOW;
  const bool rainbow2 = block2 == EBlockType::RAINBOW;
  if (rainbow1 && rainbow2) return EGoalType::BoostRainbowRainbow;
  if (rainbow1 || rainbow2) {
    // The rainbow is settled by its block type, so only the partner's bomb kind is looked up. With
    // two rainbows already handled above, exactly one block is a rainbow here.
    switch (SpecialOf(rainbow1 ? bomb2 : bomb1)) {
      case Special::Rocket: return EGoalType::BoostRainbowRocket;
      case Special::Big: return EGoalType::BoostRainbowBomb;
      case Special::Air: return EGoalType::BoostRainbowAir;
      case Special::Other: return EGoalType::None;
    }
  }
  const Special first = SpecialOf(bomb1);
  const Special second = SpecialOf(bomb2);
  if (first == Special::Other || second == Special::Other) return EGoalType::None;
  if (first == second) {
    return first == Special::Rocket ? EGoalType::BoostRocketRocket
           : first == Special::Big  ? EGoalType::BoostBombBomb
                                    : EGoalType::BoostAirAir;
  }
  // Both kinds are known and different from here on, which leaves three pairs: rocket with big,
  // rocket with air, and big with air. The last return relies on the first two being ruled out.
  const auto has = [&](Special s) { return first == s || second == s; };
  if (has(Special::Rocket) && has(Special::Big)) return EGoalType::BoostBombRocket;
  if (has(Special::Rocket)) return EGoalType::BoostRocketAir;
  return EGoalType::BoostBombAir;
}

// One block can serve several kinds: a VERTICAL bomb gives BoostRocket and BoostAll. The list may
// be empty or hold None, so callers check the open amount of each entry.
std::vector<EGoalType> GoalDataController::FullBlockToGoal(EBlockType block, EChipType chip, EBombType bomb) const {
  std::vector<EGoalType> kinds;
  if (block == EBlockType::CHIP || block == EBlockType::MARK) {
    // Colours 0 to 6 share their numbers with the chip goals, so the cast is the whole mapping.
    // Renumbering either enum would break it; a colour outside the range gives None.
    const auto colour = static_cast<std::int32_t>(chip);
    kinds.push_back(colour >= 0 && colour <= 6 ? static_cast<EGoalType>(colour) : EGoalType::None);
  }
  if (block == EBlockType::BOMB) {
    kinds.push_back(BombToGoal(bomb));
    kinds.push_back(EGoalType::BoostAll);
  } else if (block == EBlockType::RAINBOW) {
    kinds.push_back(EGoalType::BoostRainbow);
    kinds.push_back(EGoalType::BoostAll);
  }
  // Relies on the enum order: types numbered from BOX upward take their goal from the block kind
  // table.
  if (static_cast<std::int32_t>(block) >= static_cast<std::int32_t>(EBlockType::BOX))
    kinds.push_back(BlockTypeToGoal(block));
  return kinds;
}

bool GoalDataController::IsBlockToGoal(EBlockType block, EChipType chip, EBombType bomb, bool fullGoals) const {
  for (EGoalType kind : FullBlockToGoal(block, chip, bomb)) {
    if (OpenAmount(_level, kind) >= 1) return true;
    if (!fullGoals) continue;
    for (const ModelFlights& entry : _goals)
      if (OpenAmount(entry, kind) > 0) return true;
  }
  return false;
}

bool GoalDataController::IsBlockToGoal(const IBlockModelBehaviour& layer, bool fullGoals) const {
  return IsBlockToGoal(layer.CurrentType(), layer.Chip(), layer.Bomb(), fullGoals);
}

// Adds the open amounts of the models together, unlike GetGoalAmount, which takes the largest.
// With 2 open in the level and 3 in one local model, the count is 5 and a needBlock of 4 passes;
// without fullGoals the count is 2 and it fails.
bool GoalDataController::IsBlockCountToGoal(EBlockType block, EChipType chip, EBombType bomb, std::int32_t needBlock,
                                            bool fullGoals) const {
  for (EGoalType kind : FullBlockToGoal(block, chip, bomb)) {
    std::int32_t count = OpenAmount(_level, kind);
    if (fullGoals)
      for (const ModelFlights& entry : _goals) count += OpenAmount(entry, kind);
    // The comparison is strict, so a count equal to needBlock isn't enough. The test against zero
    // matters when needBlock is negative.
    if (count > 0 && count > needBlock) return true;
  }
  return false;
}

bool GoalDataController::IsBlockCountToGoal(const IBlockModelBehaviour& layer, std::int32_t needBlock,
                                            bool fullGoals) const {
  return IsBlockCountToGoal(layer.CurrentType(), layer.Chip(), layer.Bomb(), needBlock, fullGoals);
}

// Sums over the kinds the block serves: a bomb with 2 open for its own kind and 5 for BoostAll
// gives 7.
std::int32_t GoalDataController::GetGoalAmount(EBlockType block, EChipType chip, EBombType bomb, bool fullGoals) const {
  std::int32_t sum = 0;
  for (EGoalType kind : FullBlockToGoal(block, chip, bomb)) sum += GetGoalAmount(kind, fullGoals);
  return sum;
}

// Taking the maximum keeps an overfilled model from hiding another's need: -1 in the level and 2
// in a local model gives 2. With fullGoals, a positive result therefore means GetGoalModel finds
// at least one model.
std::int32_t GoalDataController::GetGoalAmount(EGoalType goal, bool fullGoals) const {
  std::int32_t amount = OpenAmount(_level, goal);
  if (fullGoals)
    for (const ModelFlights& entry : _goals) amount = std::max(amount, OpenAmount(entry, goal));
  return amount;
}

// Local models are included without a flag, the level's model first and then registration order.
// The pointers are borrowed from the registrations.
std::vector<IGoalModel*> GoalDataController::GetGoalModel(EGoalType goal) const {
  std::vector<IGoalModel*> models;
  if (OpenAmount(_level, goal) > 0) models.push_back(_level.model);
  for (const ModelFlights& entry : _goals)
    if (OpenAmount(entry, goal) > 0) models.push_back(entry.model);
  return models;
}

// Changes the models at once, with no icon and no reservation, and offers the change to each one
// whether or not it still has an open amount.
void GoalDataController::ModifyGoal(EGoalType goal, std::int32_t amount) {
  _levelGoalModel.TryModifyGoalAmount(goal, amount);
  // A model may unregister itself from within its own change.
  const std::vector<ModelFlights> registered = _goals;
  for (const ModelFlights& entry : registered) entry.model->TryModifyGoalAmount(goal, amount);
}

void GoalDataController::ReservModifyGoal(IGoalModel& goalModel, EGoalType goal, std::int32_t amount) {
  // The cast only drops the const that Find adds; the entry is a member of this non-const object.
  auto* entry = const_cast<ModelFlights*>(Find(goalModel));
  // A model unregistered while its icon was flying has no entry any more, so the release on
  // landing is ignored here.
  if (!entry) return;
  entry->flying[Slot(goal)] += amount;
  // The level's model receives the same reservation, so its own view of the amounts in flight
  // moves together with the counter here.
  if (&goalModel == _level.model) _levelGoalModel.ReservModifyGoal(goal, amount);
}

// A repeat is ignored, as is the level's own model, so no model is counted twice and a repeat
// doesn't reset the counters of icons in flight.
void GoalDataController::RegisterGoalModel(IGoalModel& goal) {
  if (Find(goal)) return;
  _goals.push_back({&goal, {}});
}

// The flight counters go with the entry; a model registered again starts from zero. An unknown
// model changes nothing.
void GoalDataController::UnregisterGoalModel(IGoalModel& goal) {
  std::erase_if(_goals, [&goal](const ModelFlights& entry) { return entry.model == &goal; });
}

// ---- flying one change ----

void FlyGoalChange(IGoalDataController& goals, IGoalAnimator& animator, engine::Vec3 from, EGoalType goal,
                   std::int32_t amount) {
  // The list is a copy, so models may register or unregister during the loop without disturbing
  // it.
  for (IGoalModel* model : goals.GetGoalModel(goal)) {
    // Reserve before animating, so that a further event in the same burst sees the smaller open
    // amount. The reservation is one per icon whatever the amount, and the landing must release
    // exactly one.
    goals.ReservModifyGoal(*model, goal, +1);
    // The callback keeps a reference to the goals and a plain pointer to the model, so both must
    // live until the icon lands.
    animator.AnimateGoal(from, *model, goal, InverseOf(from), [&goals, model, goal, amount] {
      goals.ReservModifyGoal(*model, goal, -1);
      model->TryModifyGoalAmount(goal, amount);
    });
  }
}

void FlyGoalChange(IGoalDataController& goals, IGoalAnimator& animator, const GoalEffectData& data, EGoalType goal,
                   std::int32_t amount) {
  GoalEffectData icon = data;
  // The side the icon bulges to is always recomputed from the position; a value set by the caller
  // is overwritten.
  icon.Inverse = InverseOf(data.Position);
  for (IGoalModel* model : goals.GetGoalModel(goal)) {
    goals.ReservModifyGoal(*model, goal, +1);
    animator.AnimateGoal(icon, *model, goal, [&goals, model, goal, amount] {
      goals.ReservModifyGoal(*model, goal, -1);
      model->TryModifyGoalAmount(goal, amount);
    });
  }
}

// ---- GoalController ----

GoalController::GoalController(IGoalDataController& goalData, IGoalAnimator& goalAnimator,
                               ILevelViewTransform& levelView, IBlockViewProgress& viewProgress,
                               IBlockWaiteAnimationAnimator& clipWaiter, IGoalViewDataController& goalViewData,
                               IInteractionContext& interactionContext, const BlockModelSettingsDatabaseAsset& settings,
                               app::IFiberManager& fibers, GoalSources sources)
    : _goalData(goalData),
      _goalAnimator(goalAnimator),
      _levelView(levelView),
      _viewProgress(viewProgress),
      _clipWaiter(clipWaiter),
      _goalViewData(goalViewData),
      _interactionContext(interactionContext),
      _settings(settings),
      _fibers(fibers),
      _sources(sources) {
  if (_sources.jelly) {
    _subscriptions += _sources.jelly->OnJellyChange.Subscribe([this](IJellyModel& jelly, bool damage) {
      // Only damage that takes the last health counts; a jelly changed in another way, or one with
      // health left, sends nothing.
      if (damage && jelly.Hp() == 0) ChangeFromCell(jelly.Position(), EGoalType::Jelly);
    });
  }
  if (_sources.jam) {
    // Growing jam raises the goal by one in place, with no icon to wait for.
    _subscriptions += _sources.jam->OnBlockGrown.Subscribe([this] { _goalData.ModifyGoal(EGoalType::Jam, +1); });
  }
  // Two handlers listen to the same damage event: the first counts layers that are used up, the
  // second counts marks for hits on COCOS, including hits that leave it health.
  _subscriptions += _sources.damage.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnLayerDestroyed(block, info); });
  _subscriptions += _sources.damage.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnCocosDamaged(block, info); });
  _subscriptions += _sources.damage.OnBlockDestroy.Subscribe([this](IBlockModel& block) { OnBlockDestroyed(block); });
  if (_sources.salvers) {
    _subscriptions += _sources.salvers->OnCoinObtained.Subscribe([this](engine::Vec3 from) {
      if (_goalData.GetGoalAmount(EGoalType::SalverCoin, true) > 0)
        FlyGoalChange(_goalData, _goalAnimator, from, EGoalType::SalverCoin, -1);
    });
  }
  if (_sources.plaids) {
    // A plaid's own goal counts beside the level's while the plaid lies on the board.
    _subscriptions +=
        _sources.plaids->OnPut.Subscribe([this](IPlaidModel& plaid) { _goalData.RegisterGoalModel(plaid); });
    _subscriptions +=
        _sources.plaids->OnDestroy.Subscribe([this](IPlaidModel& plaid) { _goalData.UnregisterGoalModel(plaid); });
  }
  if (_sources.tickets) {
    _subscriptions += _sources.tickets->OnTicketObtained.Subscribe([this](const GoalEffectData& data) {
      if (_goalData.GetGoalAmount(EGoalType::Ticket, true) >= 1)
        FlyGoalChange(_goalData, _goalAnimator, data, EGoalType::Ticket, -1);
    });
  }
  // Each connection puts its subscriptions in the same bag, so Dispose ends them with the rest.
  for (const KindGoalConnection& connect : _sources.kinds) connect(*this, _subscriptions);
  _subscriptions += _sources.doubleActivation.OnDoubleActivation.Subscribe(
      [this](IBlockModel& a, IBlockModel& b) { OnDoubleActivation(a, b); });
  _subscriptions +=
      _sources.singleActivation.OnSingleActivation.Subscribe([this](IBlockModel& block) { OnSingleActivation(block); });
  if (_sources.completionBoosters) {
    _subscriptions +=
        _sources.completionBoosters->OnBlockToCoin.Subscribe([this](IBlockModel& block) { OnBlockToCoin(block); });
  }
}

GoalController::~GoalController() = default;

// The handlers capture this object, so the bag has to be cleared before the object they call goes
// away.
void GoalController::Dispose() { _subscriptions.Clear(); }

void GoalController::OnLayerDestroyed(IBlockModel& block, const BlockDamageInfo& info) {
  if (info.ModuleHealth > 0) return;
  // Specials count when they fire, not when the blast that fires them hits them.
  if (info.DamagedModule == block.CurrentType() && IsSpecial(block.CurrentType())) return;
  // The kinds come from the layer that was hit, not from the block's current type, which may
  // already be that of the layer beneath.
  std::vector<EGoalType> kinds = _goalData.FullBlockToGoal(info.DamagedModule, block.Chip(), block.Bomb());
  // A chip takes the marks on it along. A mark whose kind is already listed is skipped: colour 2
  // on a colour 2 chip counts once, colour 4 on a colour 2 chip counts for both.
  if (info.DamagedModule == EBlockType::CHIP) {
    for (const auto& layer : block.Behaviours()) {
      if (layer->CurrentType() != EBlockType::MARK) continue;
      for (EGoalType kind : _goalData.FullBlockToGoal(EBlockType::MARK, layer->Chip(), layer->Bomb()))
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
  }
  for (EGoalType kind : kinds) {
    // The clip is only for a block with no health left that the level's own goal needs; a need in
    // a local model alone doesn't hold the block.
    if (_goalData.GetGoalAmount(kind, false) >= 1 && block.TotalHealth() == 0) {
      LockForGoal(block.Position(), kind);
      _goalViewData.AddBlock(block);
      // When the clip starts, its callback sends the icon later, so only the other branch sends
      // one here.
      if (PlayBeforeGoal(block, kind, true)) {
        OnBlockHeldForGoal.Raise(block);
      } else {
        OnBlockCountedAtOnce.Raise(block, true);
        ChangeFromBlock(block, kind);
      }
    } else if (_goalData.GetGoalAmount(kind, true) >= 1) {
      // Reached when the block still has health or only a local model needs the kind. The icon
      // leaves at once and the block isn't handed to the goal view.
      LockForGoal(block.Position(), kind);
      ChangeFromBlock(block, kind);
    }
  }
}

void GoalController::OnCocosDamaged(IBlockModel& block, const BlockDamageInfo& info) {
  if (info.DamagedModule != EBlockType::COCOS) return;
  constexpr EGoalType kind = EGoalType::CocosMark;
  if (_goalData.GetGoalAmount(kind, false) >= 1 && block.TotalHealth() == 0) {
    // The clip waits for the destruction only when this hit used up the COCOS layer itself.
    if (PlayBeforeGoal(block, kind, info.ModuleHealth == 0)) {
      LockForGoal(block.Position(), kind);
      // This icon leaves now, in addition to the one the clip's callback sends at its end. Without
      // a clip, the branch below sends a single icon.
      ChangeFromBlock(block, kind);
      OnBlockHeldForGoal.Raise(block);
    } else {
      OnBlockCountedAtOnce.Raise(block, false);
      ChangeFromBlock(block, kind);
    }
  } else if (_goalData.GetGoalAmount(kind, true) >= 1) {
    const auto& explosion = info.Explosion;
    ChangeFromBlock(block, kind);
    // The hammer aimed at the coconut itself knocks off a second mark a moment later.
    if (explosion && explosion->ToolActivatedType == EToolType::HAMMER &&
        explosion->StartPosition == block.Position()) {
      // The shared pointer keeps the block alive through the delay. The open amounts are read
      // again when the timer fires, so nothing flies if the goal has been covered meanwhile.
      _fibers.StartAfterTimeout(0.5f, [this, keep = block.shared_from_this(), kind] { ChangeFromBlock(*keep, kind); });
    }
  }
}

void GoalController::OnBlockDestroyed(IBlockModel& block) {
  if (IsSpecial(block.CurrentType())) return;
  for (EGoalType kind : _goalData.FullBlockToGoal(block.CurrentType(), block.Chip(), block.Bomb())) {
    // The full open amount already takes the level's in.
    if (_goalData.GetGoalAmount(kind, true) > 0) ChangeFromBlock(block, kind);
  }
}

void GoalController::OnSingleActivation(IBlockModel& block) {
  if (!IsSpecial(block.CurrentType())) return;
  // Each kind is checked by itself: a rocket can still count for BoostAll when BoostRocket has
  // nothing open.
  for (EGoalType kind : _goalData.FullBlockToGoal(block.CurrentType(), block.Chip(), block.Bomb()))
    if (_goalData.GetGoalAmount(kind, true) > 0) ChangeFromBlock(block, kind);
}

// The pair's own kind flies once, from the first block, and then both blocks count singly. Two
// rockets send one BoostRocketRocket and up to two each of BoostRocket and BoostAll. Reservations
// apply between the steps: with one BoostRocket open, the first block takes it and the second
// sends none.
void GoalController::OnDoubleActivation(IBlockModel& blockA, IBlockModel& blockB) {
  const EGoalType kind =
      _goalData.TwoBombToGoal(blockA.CurrentType(), blockA.Bomb(), blockB.CurrentType(), blockB.Bomb());
  if (kind != EGoalType::None && _goalData.GetGoalAmount(kind, true) > 0) ChangeFromBlock(blockA, kind);
  OnSingleActivation(blockA);
  OnSingleActivation(blockB);
}

// Coins are added, not taken off, so the amount is positive. A rainbow is worth the provider's
// multiplier, and 1 when there is no provider. However many coins it stands for, one icon flies
// per model.
void GoalController::OnBlockToCoin(IBlockModel& block) {
  const std::int32_t coins = block.CurrentType() == EBlockType::RAINBOW && _sources.coinsReward
                                 ? _sources.coinsReward->GetRainbowMultiplier()
                                 : 1;
  ChangeFromBlock(block, EGoalType::Coin, coins);
}

void GoalController::ChangeFromBlock(const IBlockModel& block, EGoalType goal, std::int32_t amount) {
  const engine::Vec3 from = _viewProgress.ViewPosition(block).value_or(_levelView.TransformPosition(block.Position()));
  FlyGoalChange(_goalData, _goalAnimator, from, goal, amount);
}

// Needs no check beforehand: with nothing open for the kind, FlyGoalChange finds no model and does
// nothing.
void GoalController::ChangeFromCell(Vector2Int cell, EGoalType goal) {
  FlyGoalChange(_goalData, _goalAnimator, _levelView.TransformPosition(cell), goal, -1);
}

void GoalController::LockForGoal(Vector2Int cell, EGoalType goal) {
  const auto& rows = _settings._goalBlockModelTime;
  // Despite its name, BlockType() on these rows is compared with a goal kind. The first matching
  // row sets the time.
  const auto row = std::find_if(rows.begin(), rows.end(), [goal](const auto& r) { return r.BlockType() == goal; });
  if (row != rows.end()) _interactionContext.LockFrameOnTime(cell, row->Time(), nullptr);
}

// The callback owns a share of the block, so its position can still be read after the board has
// dropped it. On false the caller has to send the icon itself.
bool GoalController::PlayBeforeGoal(IBlockModel& block, EGoalType goal, bool waitDestroy) {
  // The block is kept until its clip ends: the icon starts where it stood.
  return _clipWaiter.Animate(block, EBlockAnimationType::ON_BEFORE_GOAL, waitDestroy,
                             [this, keep = block.shared_from_this(), goal] { ChangeFromBlock(*keep, goal); });
}

}  // namespace board
