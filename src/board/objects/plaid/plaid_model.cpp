/*
 * Holds a plaid's goal count, covers the blocks under each plaid while a level is converted, and
 * uncovers them when the goal is met. The builder adds a PLAID layer to the listed blocks and then
 * puts the models, which is how the controller learns of them. From then on a change of amount in
 * a model raises an event, the controller checks for completion, shows what was hidden, lifts the
 * cover cell by cell and destroys the model last. The controller keeps raw pointers to plaids and
 * salvers, so it relies on their OnDestroy events to drop them in time.
 */
#include "board/objects/plaid/plaid_model.h"

#include <algorithm>

#include "app/main_loop.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_model_factory.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_model.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/salver/salver_view_port.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/board_announcements.h"

namespace board {

// ---- PlaidModel ----

bool PlaidModel::IsComplete() const {
  // A goal counts as met at zero or below, so an amount that overshoots from 1 to -1 still
  // completes the plaid. With no goals at all the result is true.
  return std::none_of(_goals.begin(), _goals.end(), [](const GoalData& g) { return g.Amount > 0; });
}

std::vector<EGoalType> PlaidModel::Goals() const {
  std::vector<EGoalType> kinds;
  kinds.reserve(_goals.size());
  for (const GoalData& g : _goals) kinds.push_back(g.Type);
  return kinds;
}

// Replaces the whole list. A kind given twice keeps its first place and takes its last amount:
// (A,2), (B,1), (A,5) becomes (A,5), (B,1). This keeps one entry per kind, which Find relies on by
// returning the first match.
void PlaidModel::SetGoals(const std::vector<GoalData>& goals) {
  _goals.clear();
  for (const GoalData& g : goals) {
    if (GoalData* entry = Find(g.Type))
      entry->Amount = g.Amount;
    else
      _goals.push_back(g);
  }
}

GoalData* PlaidModel::Find(EGoalType goal) {
  const auto it = std::find_if(_goals.begin(), _goals.end(), [goal](const GoalData& g) { return g.Type == goal; });
  return it == _goals.end() ? nullptr : &*it;
}

std::int32_t PlaidModel::GetGoalAmountLeft(EGoalType goal) const {
  // Find is not const because it hands out a writable entry; the entry is only read here. An
  // unknown kind reads as 0, the same as a goal just met.
  const GoalData* entry = const_cast<PlaidModel*>(this)->Find(goal);
  return entry ? entry->Amount : 0;
}

bool PlaidModel::TryModifyGoalAmount(EGoalType goal, std::int32_t deltaAmount) {
  GoalData* entry = Find(goal);
  if (entry == nullptr) return false;
  const std::int32_t amount = WrappingAdd(entry->Amount, deltaAmount);
  // A delta of 0 ends here, so listeners hear real changes only. They receive the delta, not the
  // new amount, and must read the amount from the model, which is why it is stored before the
  // raise.
  if (amount == entry->Amount) return false;
  entry->Amount = amount;
  // Holds a reference across the raise, since a listener may cause the last outside owner to let
  // go. For a model not owned by a shared_ptr the lock is simply empty.
  const auto self = weak_from_this().lock();
  OnGoalAmountChange.Raise(*this, goal, deltaAmount);
  return true;
}

void PlaidModel::Destroy() {
  if (_destroyed) return;
  // Set before the raise, so a listener that calls Destroy again returns at once instead of
  // raising a second time.
  _destroyed = true;
  const auto self = weak_from_this().lock();
  OnDestroy.Raise(*this);
  OnDestroy.Clear();
  OnGoalAmountChange.Clear();
  OnGoalsSet.Clear();
}

// ---- PlaidLevelModelBuilder ----

void PlaidLevelModelBuilder::BuildConvert(const LevelData& data, BlockList& Blocks) {
  // Collected first and put only after every record has covered its blocks, so a listener to OnPut
  // never runs while the block list is half converted.
  std::vector<std::shared_ptr<IPlaidModel>> plaids;
  plaids.reserve(data.Of<PlaidLevelData>().Plaids.size());
  for (const PlaidData& record : data.Of<PlaidLevelData>().Plaids) {
    for (const Vector2Int cell : record.Parts) {
      const auto it =
          std::find_if(Blocks.begin(), Blocks.end(), [cell](const auto& block) { return block->Position() == cell; });
      if (it != Blocks.end()) {
        // Moved to the end: a later plaid on the same cell finds it again and covers it twice.
        std::shared_ptr<IBlockModel> block = std::move(*it);
        // The move left a null pointer in this slot, and the search above dereferences every
        // entry, so the slot must go before the next cell is looked up.
        Blocks.erase(it);
        _blockModelFactory.CreateBlockWithModel(block, EBlockType::PLAID, 1);
        Blocks.push_back(std::move(block));
      } else {
        Blocks.push_back(_blockModelFactory.CreateBlock(EBlockType::PLAID, cell, 1, EChipType::NONE, EBombType::NONE));
      }
    }
    // The model takes its own copy of the cells and does not depend on the level data afterwards.
    plaids.push_back(std::make_shared<PlaidModel>(record.GoalType, record.GoalAmount, record.Parts));
  }
  for (auto& plaid : plaids) _plaids.Put(std::move(plaid));
}

// ---- PlaidController ----

PlaidController::PlaidController(ILevelModel& levelModel, ILevelDataModel<ISalverModel>* salvers,
                                 ILevelDataModel<IPlaidModel>& plaids, IBlockViewProgress& blockViews,
                                 ISalverViewController* salverViews, IPlaidViewController*,
                                 BoardAnnouncements* announcements, IInteractionContext& interactionContext,
                                 const BlockModelSettingsDatabaseAsset& settings,
                                 IBlockStateDamageController& stateDamage, app::IAmbitEventFixedUpdate& timers)
    : _levelModel(levelModel),
      _plaidDataModel(plaids),
      _blockViews(blockViews),
      _salverViews(salverViews),
      _announcements(announcements),
      _interactionContext(interactionContext),
      _settings(settings),
      _stateDamage(stateDamage),
      _timers(timers) {
  _subscriptions += plaids.OnPut.Subscribe([this](IPlaidModel& plaid) { OnPlaidPut(plaid); });
  _subscriptions += plaids.OnDestroy.Subscribe([this](IPlaidModel& plaid) { OnPlaidDestroy(plaid); });
  // The plaid subscriptions come before this return because a level without salvers still needs
  // them.
  if (salvers == nullptr) return;
  _subscriptions += salvers->OnPut.Subscribe([this](ISalverModel& salver) { _salvers.push_back(&salver); });
  _subscriptions += salvers->OnDestroy.Subscribe([this](ISalverModel& salver) { std::erase(_salvers, &salver); });
}

void PlaidController::Dispose() {
  // Each destruction takes its plaid out of the list.
  while (!_plaids.empty()) {
    // Destroy normally comes back through the data model's OnDestroy into OnPlaidDestroy, so the
    // subscriptions may be cleared only after this loop. The direct call below covers a plaid that
    // does not come back; without it the loop would never end.
    IPlaidModel* last = _plaids.back();
    last->Destroy();
    // A plaid the data model no longer knew does not come back through it.
    if (!_plaids.empty() && _plaids.back() == last) OnPlaidDestroy(*last);
  }
  _subscriptions.Clear();
  _salvers.clear();
}

void PlaidController::OnPlaidPut(IPlaidModel& plaid) {
  _plaids.push_back(&plaid);
  // Pushed in step with _plaids: both vectors use the same index for the same plaid.
  _goalSubscriptions.push_back(plaid.OnGoalAmountChange.Subscribe(
      [this](IGoalModel& goalModel, EGoalType, std::int32_t) { OnGoalAmountChange(goalModel); }));
  SetCoveredVisible(plaid, false);
}

void PlaidController::OnPlaidDestroy(IPlaidModel& plaid) {
  const auto it = std::find(_plaids.begin(), _plaids.end(), &plaid);
  if (it == _plaids.end()) return;
  // The index comes from the plaid's place in _plaids, so the subscription is erased first, while
  // the iterator is still valid. Removing the plaid at index 2 of 4 drops subscription 2 and keeps
  // the rest paired.
  _goalSubscriptions.erase(_goalSubscriptions.begin() + (it - _plaids.begin()));
  _plaids.erase(it);
}

void PlaidController::OnGoalAmountChange(IGoalModel& goalModel) {
  if (_announcements) _announcements->OnSound.Raise(ECoreAudio::PLAID_ITEM_GOAL);
  if (!goalModel.IsComplete()) return;
  // The event hands over only the goal interface. Each plaid is converted to that base before
  // comparing, since the two interfaces may lie at different addresses within one object.
  const auto it = std::find_if(_plaids.begin(), _plaids.end(),
                               [&goalModel](IPlaidModel* p) { return static_cast<IGoalModel*>(p) == &goalModel; });
  if (it == _plaids.end()) return;
  IPlaidModel& plaid = **it;
  // Views are shown while the blocks are still on their cells, because Lift may destroy some of
  // them. Destroy comes last: it leads to OnPlaidDestroy, which removes the list entry and the
  // very subscription this call came through.
  SetCoveredVisible(plaid, true);
  Lift(plaid);
  plaid.Destroy();
}

void PlaidController::SetCoveredVisible(const IPlaidModel& plaid, bool visible) {
  for (const Vector2Int cell : plaid.Parts())
    if (IBlockModel* block = _levelModel.GetBlockOrDefault(cell)) _blockViews.SetViewVisible(*block, visible);
  if (_salverViews == nullptr) return;
  const auto& parts = plaid.Parts();
  // One shared cell is enough: a salver that only partly reaches under the plaid is hidden or
  // shown as a whole.
  for (const ISalverModel* salver : _salvers)
    if (std::any_of(salver->Parts().begin(), salver->Parts().end(),
                    [&parts](Vector2Int cell) { return std::find(parts.begin(), parts.end(), cell) != parts.end(); }))
      if (ISalverView* view = _salverViews->GetSalverView(*salver)) view->SetVisible(visible);
}

void PlaidController::Lift(const IPlaidModel& plaid) {
  const float time = _settings.PlaidTime();
  for (const Vector2Int cell : plaid.Parts()) {
    _interactionContext.LockFrameOnTime(cell, time, nullptr);
    IBlockModel* block = _levelModel.GetBlockOrDefault(cell);
    // A cell without a block, or whose cover damage has peeled already, is only locked.
    if (block == nullptr || block->CurrentType() != EBlockType::PLAID) continue;
    _stateDamage.AddBlockDamage(*block, EBlockType::PLAID);
    IBlockStateDamageController& stateDamage = _stateDamage;
    // The damage mark lasts as long as the cell's lock. The callback holds the block itself, which
    // may be destroyed just below, and captures the damage controller rather than this object, so
    // it does not depend on this controller still being alive.
    _timers.StartAfterTimeout(
        time, [&stateDamage, held = block->shared_from_this()] { stateDamage.RemoveBlockDamage(*held); });
    // A block with a single behaviour is nothing but the cover and goes entirely. Otherwise only
    // the top layer, known from the check above to be PLAID, is taken off and the block beneath
    // stays.
    if (block->Behaviours().size() == 1)
      block->Destroy();
    else
      block->RemoveBehaviour(block->Current());
  }
}

}  // namespace board
