// The field debug overlay's data on a real story level, headless: the cells the move
// engine locks, the blocks held under damage, and what a tap on a cell finds.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "board/input/mouse_index_provider.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/block_model.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "debug/tabs/debug_texts.h"
#include "debug/tabs/field_debug_state.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "play_session_support.h"

namespace composition {
namespace {

// The painted state of each cell, as the overlay would show it.
class PaintRecorder : public debug::IFieldDebugViewController {
 public:
  // Only the last state of a cell is kept. A cell that was never painted has no entry, which
  // differs from one painted false: at() throws std::out_of_range for the former.
  void Show(board::Vector2Int position, bool isShow) override { painted[position] = isShow; }
  std::map<board::Vector2Int, bool> painted;
};

// It needs no members: a lock must name a client, and the tap test looks for this class's name in
// the log.
class TestLockHolder : public board::IContextClient {};

// The tile controller, the info controller and the actions share one model. The actions switch its
// flags, and the two controllers turn the scene's lock and damage events into painted cells and
// log entries according to them.
class FieldOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    session = testing::StartSettled(testing::StoryLevel(1), 5);
    ASSERT_TRUE(session);
    scope = session->GetGame().CurrentScene()->Scope();
    context = &scope->Resolve<board::IInteractionContext>();
    damage = &scope->Resolve<board::IBlockStateDamageController>();
    level = &scope->Resolve<board::ILevelModel>();
    tiles = std::make_unique<debug::FieldDebugTileController>(
        paint, *context, *damage, &scope->Resolve<board::ISoftTutorialDataController>(), model);
    info = std::make_unique<debug::FieldDebugInfoController>(scope->Resolve<board::IFrameInputController>(), *context,
                                                             *damage, *level, model);
    actions = std::make_unique<debug::FieldDebugActions>(model);
  }
  void TearDown() override {
    // The null checks matter when SetUp stopped at a fatal assertion before these were built.
    // Disposing comes before the session goes, while the scene objects the controllers were given
    // still exist.
    if (tiles) tiles->Dispose();
    if (info) info->Dispose();
    session.reset();
  }
  // A cell holding a block, away from the edge.
  board::Vector2Int BlockCell() const {
    for (board::IBlockModel* block : level->IterateLevel())
      if (block) return block->Position();
    // Reached only when the level holds no block. Tests that need a block look it up again and
    // assert that it isn't null.
    return {};
  }
  // Raises the touch event with the cell itself, so no screen position has to be converted.
  void Tap(board::Vector2Int cell) { scope->Resolve<board::IFrameInputController>().OnTouchIndex.Raise(cell); }

  std::unique_ptr<PlaySession> session;
  engine::di::Scope* scope = nullptr;
  board::IInteractionContext* context = nullptr;
  board::IBlockStateDamageController* damage = nullptr;
  board::ILevelModel* level = nullptr;
  PaintRecorder paint;
  debug::StateDebuggingModel model;
  TestLockHolder holder;
  std::unique_ptr<debug::FieldDebugTileController> tiles;
  std::unique_ptr<debug::FieldDebugInfoController> info;
  std::unique_ptr<debug::FieldDebugActions> actions;
};

TEST_F(FieldOverlay, TheFieldToggleShowsLockedCellsAtOnceAndFollowsTheirChanges) {
  const board::Vector2Int cell = BlockCell();
  // The lock is set before the overlay is switched on. The toggle must therefore paint from the
  // locks that already exist; waiting for the next change would leave this cell out.
  context->SetFrameState(cell, board::EModelState::Swap, &holder);
  EXPECT_TRUE(paint.painted.empty()) << "nothing painted while the overlay is off";

  EXPECT_EQ(actions->FieldShowLabel(), "Show lock field is Off");
  actions->ToggleFieldShow();
  EXPECT_EQ(actions->FieldShowLabel(), "Show lock field is On");
  EXPECT_TRUE(paint.painted.at(cell)) << "a Swap lock is painted like a Lock";

  context->SetFrameState(cell, board::EModelState::Free, &holder);
  EXPECT_FALSE(paint.painted.at(cell));
}

TEST_F(FieldOverlay, AWatchedCellLogsItsDamageNewestFirst) {
  board::IBlockModel* block = level->GetBlockOrDefault(BlockCell());
  ASSERT_NE(block, nullptr);
  const board::Vector2Int cell = block->Position();
  // The refused text must leave no cell watched, which the next line checks through the model.
  EXPECT_FALSE(actions->WatchCell("x", std::to_string(cell.y))) << "a column that is no number";
  EXPECT_TRUE(model.ShowFiledLog().empty());
  ASSERT_TRUE(actions->WatchCell(std::to_string(cell.x), std::to_string(cell.y)));
  actions->ToggleDamageShow();

  // With the damage overlay on, a change of damage reaches both outputs: the cell is painted, and
  // the log gets an entry because the cell is watched.
  damage->AddBlockDamage(*block, block->CurrentType());
  EXPECT_TRUE(paint.painted.at(cell));
  damage->RemoveBlockDamage(*block);
  EXPECT_FALSE(paint.painted.at(cell));

  const std::string text = debug::CellText(cell);
  // The removal came second and stands first. The whole text is compared, so a further entry, such
  // as one from the toggle, would fail.
  EXPECT_EQ(model.DebugLog(), "Remove Block Damage " + text + "\nAdd Block Damage " + text + "\n");
}

TEST_F(FieldOverlay, ARefreshLogsAWatchedCellOnlyWhileItIsLocked) {
  const board::Vector2Int cell = BlockCell();
  ASSERT_TRUE(actions->WatchCell(std::to_string(cell.x), std::to_string(cell.y)));
  // Switching the overlay on refreshes the watched cell too, and a free cell leaves the log empty.
  actions->ToggleFieldShow();
  EXPECT_EQ(model.DebugLog(), "") << "the cell is free";

  context->SetFrameState(cell, board::EModelState::Lock, &holder);
  const std::string lockEntry = "Change State Frame Lock  position " + debug::CellText(cell) + "\n";
  EXPECT_EQ(model.DebugLog(), lockEntry) << "the change itself";
  // The lock doesn't change here. This toggle only causes a refresh, which writes the same entry a
  // second time.
  actions->ToggleSoftTutorial();
  EXPECT_EQ(model.DebugLog(), lockEntry + lockEntry) << "and the refresh while it is locked";
  context->SetFrameState(cell, board::EModelState::Free, &holder);
}

TEST_F(FieldOverlay, ATapOnALockedDamagedCellLogsTheFrameThenTheBlock) {
  board::IBlockModel* block = level->GetBlockOrDefault(BlockCell());
  ASSERT_NE(block, nullptr);
  const board::Vector2Int cell = block->Position();
  Tap(cell);
  EXPECT_EQ(model.DebugLog(), "") << "both overlays off";

  actions->ToggleFieldShow();
  // Both overlays are on from here, so an empty log after the next tap is due to the state of the
  // cell and not to a switched-off overlay.
  actions->ToggleDamageShow();
  Tap(cell);
  EXPECT_EQ(model.DebugLog(), "") << "a free cell and no damage write nothing";

  // Lock and damage are set after the toggles and on a cell that isn't watched, so the entries
  // looked for below come from the tap.
  context->SetFrameState(cell, board::EModelState::Lock, &holder);
  damage->AddBlockDamage(*block, block->CurrentType());
  Tap(cell);
  const std::string text = debug::CellText(cell);
  const std::string log = model.DebugLog();
  const auto blockEntry = log.find("Locked  Block " + text + " Damage ");
  const auto frameEntry = log.find("Frame " + text + " state Lock client ");
  // Both entries must be found before their places are compared: npos is the largest value, so a
  // missing frame entry would otherwise count as standing after the block entry.
  ASSERT_NE(blockEntry, std::string::npos) << log;
  ASSERT_NE(frameEntry, std::string::npos) << log;
  // New entries go to the front of the log, so the one written last has the smaller offset: the
  // tap logs the frame first and the block second.
  EXPECT_LT(blockEntry, frameEntry) << "the block entry is newer";
  EXPECT_NE(log.find("TestLockHolder"), std::string::npos) << "the holder by its name: " << log;
  // The damage and the lock were put on the level by hand, so they are taken off again while the
  // session and the holder still exist.
  damage->RemoveBlockDamage(*block);
  context->SetFrameState(cell, board::EModelState::Free, &holder);
}

}  // namespace
}  // namespace composition
