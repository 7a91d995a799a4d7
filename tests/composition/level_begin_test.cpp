// The story level scene's begin, played headless in the real scene: the move loop waits
// for the run step of each level loaded into the scope.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "app/curtains.h"
#include "app/scene_context.h"
#include "board/loading/play_level_file.h"
#include "board/loading/wait_curtains_launcher.h"
#include "board/loop/mechanic.h"
#include "board/model/level_data.h"
#include "board/model/level_goal_model.h"
#include "board/sequences/so_launcher.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "engine/di/container.h"
#include "engine/storage/key_value_store.h"
#include "events/duck/model/duck_storage.h"
#include "fakes/game_view.h"
#include "play_session_support.h"

namespace composition {
namespace {

// Two tests run a whole headless play session frame by frame and read the board services out of
// the current scene's scope. The first keeps one session through a load and a reload, so its event
// counters run on and are compared with the pass number. The second uses a helper that writes a
// duck run into a temporary save, plays a level on it and returns the printed board with its
// moves. Comparing those results across streaks and seeds shows what the begin adds and that it
// repeats.
TEST(LevelBegin, TheMoveLoopWaitsForTheRunStepOfEveryLevelLoaded) {
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/QZ_1.json";
  options.seed = 5;
  options.headless = true;
  options.contentDir = testing::ContentWithoutHardTutorials();
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  std::string error;
  auto session = PlaySession::Start(options, error);
  ASSERT_TRUE(session) << error;
  // The scope and the services below are resolved once and used again after the reload, so the
  // reload has to keep this scope alive.
  auto* scope = session->GetGame().CurrentScene()->Scope();
  ASSERT_NE(scope, nullptr);
  auto& loop = scope->Resolve<board::IStateMechanicController>();
  auto& curtainWait = scope->Resolve<board::IWaitCurtainsLauncher>();
  auto& executor = scope->Resolve<board::ISOLauncherSequenceExecutor>();
  int curtainsDone = 0;
  int curtainsDoneFrame = -1;
  int begins = 0;
  auto s1 = curtainWait.OnDoneEvent().Subscribe([&] {
    ++curtainsDone;
    // Overwritten at each wait, so the frame check below measures against the current load, not
    // the first.
    curtainsDoneFrame = session->Frame();
  });
  auto s2 = executor.OnFinishBegin.Subscribe([&] { ++begins; });

  // A level is loaded twice: the scope's first, then a replay through the loader.
  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    if (level == 2) {
      auto record = board::LoadLevelFile(options.levelFile);
      ASSERT_TRUE(record) << record.Error().Text();
      ASSERT_TRUE(session->Reload(*record)) << session->Error();
    }
    // Checked before any frame is advanced, since the loop may come on as soon as frames run.
    EXPECT_FALSE(loop.IsRun()) << "loading switches the loop off until the run step";
    int frames = 0;
    // One frame at a time keeps the frame comparison exact, and the limit of 600 turns a loop that
    // never starts into a failure, not a hang.
    while (!loop.IsRun() && frames < 600) {
      session->Advance(1);
      ++frames;
    }
    ASSERT_TRUE(loop.IsRun());
    EXPECT_EQ(curtainsDone, level) << "the curtain wait ran again, before the loop came on";
    EXPECT_GT(session->Frame(), curtainsDoneFrame) << "the run step comes a frame after the wait";
    session->Advance(2);
    EXPECT_EQ(begins, level) << "each load ran the whole begin";
  }
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  ASSERT_TRUE(session->Play({{1, 0}, PlayAction::Kind::Swipe, {1, 0}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
}

// A level begun on `seed` with a duck run at `streak` in its save: the board once the
// begin sequence has placed the step's bonuses, and the moves it starts with.
std::pair<std::vector<std::string>, int> BoardAtDuckStreak(int streak, int seed) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("diner_duck_board_" + std::to_string(::getpid()) + "_" +
                                                    std::to_string(streak) + "_" + std::to_string(seed));
  // The same streak and seed are played twice in one process and share this path, so an earlier
  // save must not carry over.
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The store lives only in this block, so it is released before the session starts on the same
    // directory.
    auto opened = engine::SqliteKeyValueStore::Open((dir / "prefs.db").string());
    EXPECT_TRUE(opened) << opened.error;
    // A fatal assertion cannot be used in a function that returns a value, so failure gives an
    // empty board.
    if (!opened) return {};
    events::EventDuckStateStorageData run;
    run.FirstStartCount = 1;
    run.StreakProgress = streak;
    run.EventStartTime = fakes::GameClockStart().Ticks();
    run.EventFinishTime = fakes::GameClockStart().AddHours(48).Ticks();
    run.IsRunning = true;
    opened.store->SetString(events::EventDuckStateStorage::StorageKey, events::WriteRecord(run));
  }
  std::pair<std::vector<std::string>, int> board;
  {
    auto session = testing::StartSettled(testing::StoryLevel(10), seed, DINER_CONTENT_DIR, dir.string());
    if (!session) return {};
    session->Advance(240);
    EXPECT_TRUE(session->RunUntilSettled()) << session->Error();
    board = {session->PrintBoard(),
             session->GetGame().CurrentScene()->Scope()->Resolve<board::ILevelGoalModel>().Moves()};
  }
  // Runs after the session's block has closed, so the session is gone before its directory.
  fs::remove_all(dir);
  return board;
}

TEST(LevelBegin, TheDuckBonusSpawnIsSeededWithTheLevelTheSameSeedAndStreakGiveTheSameBoard) {
  // The shipped table: step 0 nothing, 2 a rocket and a bomb, 3 two rockets, a bomb and two
  // moves, 4 also a rainbow and three moves.
  const std::map<int, int> extraMoves = {{0, 0}, {2, 0}, {3, 2}, {4, 3}};
  const auto plain = BoardAtDuckStreak(0, 5);
  // Two failed runs would both be empty and compare equal, so the baseline must hold a board.
  ASSERT_FALSE(plain.first.empty());
  for (const auto& [streak, moves] : extraMoves) {
    SCOPED_TRACE("streak " + std::to_string(streak));
    const auto first = BoardAtDuckStreak(streak, 5);
    const auto again = BoardAtDuckStreak(streak, 5);
    EXPECT_EQ(first.first, again.first) << "the same seed and streak placed the bonuses elsewhere";
    // Relative to the level's own moves: streak 4 must start with three more than streak 0.
    EXPECT_EQ(first.second, plain.second + moves) << "the step's extra moves";
    // Streak 0 is the baseline itself, so its board cannot differ.
    if (streak > 0) {
      EXPECT_NE(first.first, plain.first) << "the step's bonuses are not on the board";
    }
  }
  EXPECT_NE(BoardAtDuckStreak(3, 5).first, BoardAtDuckStreak(3, 6).first) << "another seed, another board";
}

}  // namespace
}  // namespace composition
