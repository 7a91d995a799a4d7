// The story level scene's begin, played headless in the real scene: the move loop waits
// for the run step of each level loaded into the scope.

#include <gtest/gtest.h>

#include "app/curtains.h"
#include "app/scene_context.h"
#include "board/loading/play_level_file.h"
#include "board/loading/wait_curtains_launcher.h"
#include "board/loop/mechanic.h"
#include "board/model/level_data.h"
#include "board/sequences/so_launcher.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "engine/di/container.h"
#include "fakes/game_view.h"
#include "play_session_support.h"

namespace composition {
namespace {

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
    EXPECT_FALSE(loop.IsRun()) << "loading switches the loop off until the run step";
    int frames = 0;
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

}  // namespace
}  // namespace composition
