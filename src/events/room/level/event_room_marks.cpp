/*
 * Chooses which newly put blocks carry an event mark and records the marks in the level's mark
 * set. Each put block passes IsEligible and then CheckGenerateMark, whose answer depends on flags
 * set by level loading, the window switch and the death of marked blocks. Loading start must come
 * before the first block is put, as it resets the count and opens the start phase.
 */
#include "events/room/level/event_room_marks.h"

#include "app/seed_random.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "events/room/model/event_room_config.h"
#include "events/room/model/event_room_storage.h"

namespace events {

using board::EBlockType;
using board::EChipType;
using board::IBlockModel;

// shared_from_this throws for a block that no shared pointer owns, hence the check below. Such a
// block must outlive its mark, which then has only the bare pointer.
EventRoomMarkModel::EventRoomMarkModel(IBlockModel& block) : _block(&block) {
  // Blocks made by the board are shared; a test's block on the stack is not.
  if (!block.weak_from_this().expired()) _blockHeld = block.shared_from_this();
}

board::Vector2Int EventRoomMarkModel::Position() const { return _block->Position(); }

void EventRoomMarkModel::Destroy() {
  OnDestroy.Raise(*this);
  OnDestroy.Clear();
}

EventRoomMarksController::EventRoomMarksController(board::ILevelContextProvider& levelContext,
                                                   board::ILevelModel& levelModel,
                                                   board::ILevelDataModel<IEventRoomMarkModel>& marks,
                                                   IEventRoomConfigProvider& config, app::ISeedRandom& random,
                                                   IEventRoomStorage& storage)
    : _levelContext(levelContext), _marks(marks), _config(config), _random(random), _storage(storage) {
  _subscriptions += levelModel.OnBlockPut.Subscribe([this](IBlockModel& block) { OnBlockPut(block); });
  _subscriptions += levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { OnBlockDestroy(block); });
}

void EventRoomMarksController::OnLevelLoadingStart() {
  _generatedMarks = 0;
  _isStartMarks = true;
  _isStopGenerateMarksAfterLevelWin = false;
  _markGeneratedAfterDestroy = false;
}

void EventRoomMarksController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // The flag stays set when the window closes again; loading start clears it.
  if (newWindow == ui::EWindowType::LevelCompletion) _isStopGenerateMarksAfterLevelWin = true;
}

void EventRoomMarksController::Dispose() { _subscriptions.Clear(); }

bool EventRoomMarksController::IsEligible(const IBlockModel& block) const {
  if (!_storage.IsStarted()) return false;
  const auto core = _levelContext.CoreType();
  if (core != board::ECoreType::Story && core != board::ECoreType::Sandbox) return false;
  if (block.Chip() == EChipType::NONE) return false;
  // A block with nothing below it passes; one resting on a block without a chip does not.
  if (const auto* below = block.Child(); below && below->Chip() == EChipType::NONE) return false;
  return block.CurrentType() != EBlockType::ICETIMEBOMB;
}

bool EventRoomMarksController::CheckGenerateMark() {
  if (_isStopGenerateMarksAfterLevelWin) return false;
  // The cap is compared before the count grows: a level gets at most cap + 1 marks.
  const std::int32_t cap = _config.MarkCapOnLevel();
  // A cap of zero or less means no limit.
  if (cap > 0 && cap < _generatedMarks) return false;
  // A replacement skips both the chance and the start count and draws no random number, but the
  // win stop and the cap still hold it back. The flag is then kept for a later block.
  if (_markGeneratedAfterDestroy) {
    _markGeneratedAfterDestroy = false;
    return true;
  }
  // With a chance of 30, a draw of 0.25 gives 25 and passes, while 0.31 gives 31 and fails. The
  // draw comes before the start count is checked, so it is used up even when the start marks are
  // all placed; swapping the two would change the marks of every fixed seed.
  if (_random.value() * 100.0 > static_cast<double>(_config.MarkChance())) return false;
  if (_isStartMarks) return _generatedMarks < _config.StartMarkCount();
  return true;
}

void EventRoomMarksController::OnBlockPut(IBlockModel& block) {
  // The order matters: an ineligible block must neither draw from the seeded random nor use up a
  // waiting replacement.
  if (!IsEligible(block) || !CheckGenerateMark()) return;
  ++_generatedMarks;
  _marks.Put(std::make_shared<EventRoomMarkModel>(block));
}

void EventRoomMarksController::OnBlockDestroy(IBlockModel& block) {
  // Comparing addresses works because a mark keeps its shared block alive, so a new block cannot
  // take a dead one's address while the mark is in the set.
  for (const auto& mark : _marks.AllData())
    if (&mark->BlockModel() == &block) {
      _markGeneratedAfterDestroy = true;
      return;
    }
}

}  // namespace events
