// The story chests in the whole game: a new player meets a run past level 6, and the
// story levels won then fill its bar; a milestone reached is paid in the level, and
// nothing of it is left pending.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "economy/reward_state/reward_memory.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "game_bot.h"
#include "game_player.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using testing::FlowBot;
using testing::Player;

TEST(StoryProgressPlay, ANewPlayerMeetsARunAndItsFirstChestIsPaidInTheLevel) {
  const fs::path dir = fs::temp_directory_path() / ("diner-story-progress-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    Player player(dir);
    FlowBot bot(player, 9);
    std::string error;
    const auto& run = player.Project().Resolve<events::IEventStoryProgressStorage>();
    ASSERT_TRUE(bot.Run(error)) << error << "; the run's record: " << events::WriteRecord(run.Data()) << "; remembered "
                                << player.Project().Resolve<economy::IRewardMemoryStorage>().RecordedRewards().size();
    EXPECT_EQ(run.EventNumber(), 1);
    EXPECT_TRUE(run.EventRunning());
    // Levels 7 and 8 won in the run: the first milestone (2) reached and paid.
    EXPECT_EQ(run.Progress(), 2);
    EXPECT_EQ(run.ProgressBoundLowerIndex(), 1);
    EXPECT_FALSE(run.IsWaitingClaimProgress());
    EXPECT_FALSE(run.HasTempReward());
    EXPECT_TRUE(player.Project().Resolve<economy::IRewardMemoryStorage>().RecordedRewards().empty());
    EXPECT_EQ(player.Sounds().PlayCountOf("sounds/board/ev_story_prgs_chest_fly.wav"), 1)
        << "the paid milestone's chest flies with its sound";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace composition
