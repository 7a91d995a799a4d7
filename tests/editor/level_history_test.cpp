/*
 * Tests undo and redo over the snapshots kept in the editor model. Start sets a base level and
 * empties the history, Record adds a snapshot if the level has changed, and Undo and Redo move an
 * index and load the level found there. Index -1 means the base text, 0 the oldest snapshot. The
 * default level has 99 moves, so in most tests 99 means that the base is showing.
 */
#include "editor/shell/level_history.h"

#include <gtest/gtest.h>

#include <string>

#include "board/loading/level_data_serializer.h"
#include "editor/model/level_data_factory.h"
#include "editor/model/level_editor_model.h"

namespace {

struct HistoryFixture : ::testing::Test {
  board::CheckedLevelDataSerializer checked;
  board::LevelDataSerializer serializer{checked};
  editor::LevelDataFactory factory{checked};
  editor::LevelEditorModel model;
  editor::LevelHistory history{model, serializer};

  void SetUp() override { history.Start("", factory.CreateLevel()); }
  // An edit a tool would make: the moves stand for the level's state.
  bool Edit(int moves) {
    model.LevelData()->Moves = moves;
    return history.Record();
  }
  int Moves() const { return model.LevelData()->Moves; }
};

TEST_F(HistoryFixture, NothingToUndoBeforeTheFirstEditThenTheBaseTextAndBack) {
  // With no snapshots, undo and redo leave even the level pointer and the index alone.
  const auto start = model.LevelData();
  history.Undo();
  history.Redo();
  EXPECT_EQ(model.LevelData(), start);
  EXPECT_EQ(model.IndexDataCash(), 0);
  ASSERT_TRUE(Edit(10));
  EXPECT_EQ(model.IndexDataCash(), 0);
  history.Undo();
  EXPECT_EQ(Moves(), 99);
  EXPECT_EQ(model.IndexDataCash(), -1);
  history.Undo();  // stays on the base text
  EXPECT_EQ(Moves(), 99);
  EXPECT_EQ(model.IndexDataCash(), -1);
  history.Redo();
  EXPECT_EQ(Moves(), 10);
  history.Redo();  // the newest stays the newest
  EXPECT_EQ(Moves(), 10);
  EXPECT_EQ(model.IndexDataCash(), 0);
}

TEST_F(HistoryFixture, ATouchThatChangedNothingRecordsNothingButTheFirstAlwaysRecords) {
  // The level still equals the base here, yet it is recorded: comparison is with the last
  // snapshot, not with the base text.
  EXPECT_TRUE(history.Record());  // an empty history has nothing to compare with
  EXPECT_FALSE(history.Record());
  EXPECT_TRUE(Edit(5));
  EXPECT_FALSE(Edit(5));
  EXPECT_EQ(model.LevelDataCash().size(), 2u);
}

TEST_F(HistoryFixture, AnEditAfterUndoDropsTheRedoEntries) {
  for (int moves : {1, 2, 3, 4}) ASSERT_TRUE(Edit(moves));
  history.Undo();
  history.Undo();
  EXPECT_EQ(Moves(), 2);
  // After two undos from index 3 the position is 1, at the snapshot 2. The edit drops 3 and 4 and
  // leaves 1, 2, 7, so the new index is 2.
  ASSERT_TRUE(Edit(7));
  ASSERT_EQ(model.LevelDataCash().size(), 3u);
  EXPECT_EQ(model.IndexDataCash(), 2);
  history.Redo();
  EXPECT_EQ(Moves(), 7);
  history.Undo();
  EXPECT_EQ(Moves(), 2);
}

TEST_F(HistoryFixture, AnEditOnTheBaseTextStartsTheHistoryAgain) {
  for (int moves : {1, 2}) ASSERT_TRUE(Edit(moves));
  history.Undo();
  history.Undo();
  EXPECT_EQ(model.IndexDataCash(), -1);
  // At index -1 the whole list lies ahead as redo entries, so both are dropped and 30 becomes the
  // sole snapshot.
  ASSERT_TRUE(Edit(30));
  ASSERT_EQ(model.LevelDataCash().size(), 1u);
  EXPECT_EQ(model.IndexDataCash(), 0);
}

TEST_F(HistoryFixture, TheFiftyFirstSnapshotDropsTheOldest) {
  for (int moves = 1; moves <= 51; ++moves) ASSERT_TRUE(Edit(moves));
  ASSERT_EQ(model.LevelDataCash().size(), 50u);
  EXPECT_EQ(model.IndexDataCash(), 49);
  // Of the edits 1 to 51 the snapshots 2 to 51 remain. From index 49, 49 undos reach index 0,
  // which holds 2.
  for (int i = 0; i < 49; ++i) history.Undo();
  EXPECT_EQ(Moves(), 2);  // the oldest kept
  history.Undo();
  EXPECT_EQ(Moves(), 99);  // then the base text
}

TEST_F(HistoryFixture, UndoAndRedoInOneFrameShowTheStartingSnapshotAgain) {
  ASSERT_TRUE(Edit(4));
  int shown = 0;
  auto s = model.OnLevelDataChanged.Subscribe([&](editor::ILevelEditorModel&) { ++shown; });
  history.Undo();
  EXPECT_EQ(Moves(), 99);
  history.Redo();
  EXPECT_EQ(Moves(), 4);
  // Both steps announce a change, although the level ends where it began.
  EXPECT_EQ(shown, 2);
}

TEST_F(HistoryFixture, StartingAgainKeepsTheNewLevelAsTheBaseAndEmptiesTheHistory) {
  for (int moves : {1, 2}) ASSERT_TRUE(Edit(moves));
  auto opened = factory.CreateLevel();
  opened->Moves = 42;
  history.Start("/levels/a.json", opened);
  EXPECT_EQ(model.FileName(), "/levels/a.json");
  EXPECT_EQ(model.LevelData(), opened);
  EXPECT_EQ(model.LevelDataJson(), serializer.Serialize(*opened));
  EXPECT_TRUE(model.LevelDataCash().empty());
  // The index is 0 for an empty history as well as for one snapshot, so it has to be read together
  // with the size.
  EXPECT_EQ(model.IndexDataCash(), 0);
}

}  // namespace
