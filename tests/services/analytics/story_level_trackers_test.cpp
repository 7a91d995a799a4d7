// The story level finish's share of the level file's moves used.

#include "services/analytics/story_level_trackers.h"

#include <gtest/gtest.h>

#include "board/model/level_data.h"
#include "board/model/level_model.h"

namespace {

TEST(StoryLevelMovesPercent, TheShareUsedIsRoundedUpInSinglePrecisionAndGoesNegativeWithBoughtMoves) {
  struct Case {
    int moves, left;
    std::int64_t percent;
  };
  // The share is the moves used over the level's moves, rounded up. 3 moves with 2 left give 1/3,
  // or 33.3, reported as 34. With 20 moves and 25 left after buying more, -5/20 gives -25, so the
  // result is not held at 0.
  for (const Case& c : {Case{20, 5, 75}, Case{20, 25, -25}, Case{3, 2, 34}, Case{7, 0, 100}, Case{20, 20, 0}}) {
    board::LevelModel levelModel;
    board::LevelData data;
    data.Moves = c.moves;
    data.Frame.push_back({0, 0});
    levelModel.InitializeLevel(data);
    contracts::AnalyticsParameters written;
    services::WriteMovesUsed(levelModel, c.left, written);
    EXPECT_EQ(written.at("MovesPercent"), contracts::AnalyticsValue(c.percent)) << c.moves << " " << c.left;
    // The moves left are written as given, even above the level's own number, as in 25 of 20.
    EXPECT_EQ(written.at("MovesLeft"), contracts::AnalyticsValue(std::int64_t{c.left}));
  }
  // A level without moves reports 0 rather than dividing by zero.
  board::LevelModel none;
  contracts::AnalyticsParameters written;
  services::WriteMovesUsed(none, 4, written);
  EXPECT_EQ(written.at("MovesPercent"), contracts::AnalyticsValue(std::int64_t{0}));
}

}  // namespace
