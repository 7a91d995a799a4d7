// Booster scoring in a level scene: each cell scores once, two combined event boosters
// show one sum, the finish spawn saves the level's points as pending (with the boosters
// left and the rockets of the moves left, by the configuration's flags), and a run not in
// a scoring state scores nothing.
#include "events/competition/level/competition_level.h"

#include <gtest/gtest.h>

#include "board/activation/block_activation.h"
#include "board/board_test_support.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "events/competition_test_support.h"

namespace competition_level_test {

using namespace competition_testing;
using board::EBlockType;
using board::EBombType;
using board::Vector2Int;

// Lets a test choose the moment of the win: ForceWin raises OnWin at once, with no state behind
// it, so each call raises it again. The other setters do nothing.
class Victory : public board::IVictoryController {
 public:
  board::EGameState State() const override { return board::EGameState{}; }
  void SetState(board::EGameState) override {}
  void ResetState() override {}
  void ForceWin() override { OnWin.Raise(); }
  void ForceLose() override {}
};

// Never combines blocks itself; a test raises OnInteracted by hand to announce a pair.
class Combinations : public board::IBlockDoubleActivationController {
 public:
  bool TryInteract(board::IBlockModel&, board::IBlockModel&) override { return false; }
};

// A launched run with a scorer over a bare level. The spawner and the win record are passed as
// null, so no finish spawn arrives and the points of a win stay unsaved.
struct Level {
  explicit Level(Saved& saved) : home(saved, Record(kOpenWeek)) {
    // Comes before the scorer is built, so the run is already in a scoring state when the scorer
    // initialises.
    home.Launch();  // the run's start cutscene: stage 1 scoring
    scores = std::make_unique<EventCompetitionBoostScoreController>(saved.storage, home.config, saved.clock, level,
                                                                    victory, nullptr, &combinations, nullptr, nullptr,
                                                                    saved.transactions);
    scores->Initialize();
    scores->OnScoresCollected
        .Subscribe([this](Vector2Int cell, std::int32_t points) {
          // Writes through this, so a Level must stay at the address where it was built.
          shown.push_back({cell.x, cell.y, points});
        })
        .Detach();
  }
  // Runs before the members are destroyed, so the scorer is disposed while the level, victory,
  // combinations and shown list still exist.
  ~Level() { scores->Dispose(); }
  // Creates the block without putting it on the level; the tests raise its destruction themselves.
  std::shared_ptr<board::IBlockModel> Block(EBlockType type, EBombType bomb, Vector2Int cell) {
    return factory.CreateBlock(type, cell, 1, board::EChipType{}, bomb);
  }

  Home home;
  board::LevelModel level;
  Victory victory;
  Combinations combinations;
  board::BlockModelFactory factory{board_test::ContentBlocks().factory};
  std::unique_ptr<EventCompetitionBoostScoreController> scores;
  std::vector<std::array<std::int32_t, 3>> shown;  // x, y, points
};

TEST(CompetitionLevelScoring, CellsScoreOncePairsShowOneSumAndTheWinCountsTheProgress) {
  Saved saved;
  Level l(saved);
  ASSERT_TRUE(l.scores->IsScoring());
  auto rocket = l.Block(EBlockType::BOMB, EBombType::VERTICAL, {2, 3});
  auto again = l.Block(EBlockType::BOMB, EBombType::HORIZONTAL, {2, 3});
  auto chip = l.Block(EBlockType::CHIP, EBombType::NONE, {1, 1});
  // The rocket at (2, 3) scores 5. The second rocket has the same cell and adds nothing, and the
  // chip is no booster, so the total stays 5.
  l.level.OnBlockDestroy.Raise(*rocket);
  l.level.OnBlockDestroy.Raise(*again);  // the same cell scores once per level scene
  l.level.OnBlockDestroy.Raise(*chip);
  EXPECT_EQ(l.scores->CollectedScores(), 5);

  auto bomb = l.Block(EBlockType::BOMB, EBombType::SMALL, {4, 4});
  auto partner = l.Block(EBlockType::BOMB, EBombType::HORIZONTAL, {4, 5});
  // Raised before either block is destroyed, so the scorer knows the pair by then. The bomb's 10
  // and the rocket's 5 appear as one 15 at (4, 5), and the total goes from 5 to 20.
  l.combinations.OnInteracted.Raise(*bomb, *partner);
  l.level.OnBlockDestroy.Raise(*bomb);
  l.level.OnBlockDestroy.Raise(*partner);
  EXPECT_EQ(l.scores->CollectedScores(), 20);
  const std::vector<std::array<std::int32_t, 3>> shown = {{2, 3, 5}, {4, 5, 15}};
  EXPECT_EQ(l.shown, shown) << "one popup with the pair's sum, at its second block";
  // A lost level banks nothing: nothing is saved before the win.
  EXPECT_EQ(saved.storage.ReceivedScores(), 0);

  l.victory.ForceWin();
  EXPECT_EQ(saved.storage.ReceivedScores(), 0) << "the points wait for the finish spawn";
  EXPECT_EQ(saved.storage.Progress(), 1);
  EXPECT_EQ(saved.storage.ClampedProgress(), 1);
  // After the win, boosters only show the points the banking counted.
  auto late = l.Block(EBlockType::BOMB, EBombType::VERTICAL, {6, 6});
  // The cell (6, 6) has not scored before, so the total staying at 20 comes from the win and not
  // from the rule of one score per cell.
  l.level.OnBlockDestroy.Raise(*late);
  EXPECT_EQ(l.scores->CollectedScores(), 20);
}

TEST(CompetitionLevelScoring, ARunOutsideItsScoringStatesScoresNothing) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));  // no launch: the run's start cutscene is still due
  home.controller.ForceStartDebugEvent(72);
  ASSERT_EQ(saved.storage.EventState(), S::FirstStageStart);
  // A value left over from an earlier level: Initialize has to clear it to 0 even when the run is
  // not scoring.
  saved.storage.SetScoresReceivedInCurrentLevel(7);
  board::LevelModel level;
  Victory victory;
  EventCompetitionBoostScoreController scores(saved.storage, home.config, saved.clock, level, victory, nullptr, nullptr,
                                              nullptr, nullptr, saved.transactions);
  scores.Initialize();
  EXPECT_FALSE(scores.IsScoring());
  EXPECT_EQ(saved.storage.ScoresReceivedInCurrentLevel(), 0);
  board::BlockModelFactory factory{board_test::ContentBlocks().factory};
  auto rocket = factory.CreateBlock(EBlockType::BOMB, {1, 1}, 1, board::EChipType{}, EBombType::VERTICAL);
  // The same kind of rocket is worth 5 in a scoring run; here neither it nor the win that follows
  // may change points or progress.
  level.OnBlockDestroy.Raise(*rocket);
  victory.ForceWin();
  EXPECT_EQ(scores.CollectedScores(), 0);
  EXPECT_EQ(saved.storage.ReceivedScores(), 0);
  EXPECT_EQ(saved.storage.Progress(), 0);
  scores.Dispose();
}

// ---- the finish spawn ----

class QueuedRockets : public board::IBoostSpawnerController {
 public:
  const std::deque<board::BoostSpawnModel>& BoostsToSpawn() const override { return queue; }
  void SetFinishSpawn(std::deque<board::BoostSpawnModel> rockets) override {
    // The queue is stored before the event is raised, so a listener that reads BoostsToSpawn sees
    // the new rockets and not the previous ones.
    queue = std::move(rockets);
    OnSetFinishSpawn.Raise();
  }
  // The spawn calls drop their callbacks, so nothing that waits for a spawn to end would go on
  // with this double.
  void FinishSpawn(std::function<void()>) override {}
  void Spawn(std::deque<board::BoostSpawnModel>, std::function<void()>) override {}
  void SpawnBoostsWithSpawnPoints(std::deque<board::BoostSpawnModel>&, std::function<void()>) override {}
  void Dispose() override {}
  std::deque<board::BoostSpawnModel> queue;
};

// The test raises OnWinRecorded itself, apart from the win, to control the order of the two.
class WinRecord : public board::ICoinsRewardProvider {
 public:
  std::int32_t GetRainbowMultiplier() const override { return 3; }
  std::int32_t GetCoins() const override { return 0; }
};

// Passes a completed reward straight on through OnCompleted, the signal that ends the score
// collection in the test below.
class LevelReward : public board::ICoreCurrentLevelRewardProvider {
 public:
  void CompletedReward(const board::RewardData& data) override { OnCompleted.Raise(data); }
  std::unique_ptr<board::RewardData> TryGetReward() override { return nullptr; }
};

std::string WithFinishFlags(bool leftover, bool bonus) {
  std::string record = Record(kOpenWeek);
  // Drops the closing brace so that two more fields can be added before a new one; the record has
  // to end in exactly that brace, with no space or line break after it.
  record.pop_back();
  return record + ", \"_handleLeftoverBoosts\": " + (leftover ? "true" : "false") +
         ", \"_handleBonusBoosts\": " + (bonus ? "true" : "false") + "}";
}

// A won level: a rocket scored 5 in play; a bomb (10) and a rainbow (15) are left on the
// board; the completion queues three rockets (5 each).
TEST(CompetitionLevelScoring, TheFinishSpawnSavesThePlayTheBoostersLeftAndTheQueuedRocketsByTheFlags) {
  struct Case {
    bool leftover, bonus;
    std::int32_t atWin;       // kept with the win's record
    std::int32_t banked;      // the level's points once the finish spawn counted them
    std::int32_t shownAfter;  // points the bomb destroyed after the win shows
  };
  // Play gives 5. The leftover flag adds 10 + 15 = 25 at the win, making 30; the bonus flag adds 3
  // x 5 = 15 at the finish spawn. With both, 30 becomes 45; with the bonus alone, 5 becomes 20.
  for (const Case& c : {Case{false, false, 5, 5, 0}, Case{true, false, 30, 30, 0}, Case{false, true, 5, 20, 0},
                        Case{true, true, 30, 45, 10}}) {
    SCOPED_TRACE(testing::Message() << "leftover " << c.leftover << ", bonus " << c.bonus);
    Saved saved;
    Home home(saved, WithFinishFlags(c.leftover, c.bonus));
    home.Launch();
    board::LevelModel level;
    board::LevelData frame;
    // A six by six frame, cells 0 to 5 each way, which covers every cell used below.
    for (std::int32_t x = 0; x < 6; ++x)
      for (std::int32_t y = 0; y < 6; ++y) frame.Frame.push_back({x, y});
    level.InitializeLevel(frame);
    Victory victory;
    QueuedRockets spawner;
    WinRecord winRecord;
    LevelReward levelReward;
    board::BlockModelFactory factory{board_test::ContentBlocks().factory};
    EventCompetitionBoostScoreController scores(saved.storage, home.config, saved.clock, level, victory, &spawner,
                                                nullptr, &winRecord, nullptr, saved.transactions, &levelReward);
    scores.Initialize();
    int finished = 0;
    scores.OnScoreCollectionFinish.Subscribe([&] { ++finished; }).Detach();
    std::vector<std::int32_t> bonusShown;
    scores.OnBonusScoresCollected.Subscribe([&](Vector2Int, std::int32_t points) { bonusShown.push_back(points); })
        .Detach();
    ASSERT_TRUE(scores.IsScoring());

    // This rocket is only destroyed and never put on the level, so it counts as play. The bomb and
    // the rainbow are put on the level and remain there as leftovers.
    auto rocket = factory.CreateBlock(EBlockType::BOMB, {0, 0}, 1, board::EChipType{}, EBombType::VERTICAL);
    level.OnBlockDestroy.Raise(*rocket);
    auto bomb = factory.CreateBlock(EBlockType::BOMB, {2, 2}, 1, board::EChipType{}, EBombType::SMALL);
    level.PutBlock(bomb);
    level.PutBlock(factory.CreateBlock(EBlockType::RAINBOW, {3, 3}, 1, board::EChipType{}, EBombType::NONE));

    // With a win record present the points are already saved once both events are raised, unlike
    // in the Level fixture, where they are still 0 after the win.
    winRecord.OnWinRecorded.Raise();
    victory.ForceWin();
    EXPECT_EQ(saved.storage.ReceivedScores(), c.atWin);
    EXPECT_EQ(saved.storage.Progress(), 1);
    spawner.SetFinishSpawn({{EBlockType::BOMB, EBombType::VERTICAL},
                            {EBlockType::BOMB, EBombType::HORIZONTAL},
                            {EBlockType::BOMB, EBombType::VERTICAL}});
    EXPECT_EQ(saved.storage.ReceivedScores(), c.banked);
    EXPECT_EQ(saved.storage.ScoresReceivedInCurrentLevel(), c.banked);
    EXPECT_EQ(scores.CollectedScores(), c.banked);

    // After the win a booster only shows the points the finish spawn counted.
    level.OnBlockDestroy.Raise(*bomb);
    // A chip destroyed after the win must add no entry, so at most the bomb's 10 is in the list.
    level.OnBlockDestroy.Raise(*factory.CreateBlock(EBlockType::CHIP, {4, 4}, 1, board::EChipType{}, EBombType::NONE));
    EXPECT_EQ(bonusShown, c.shownAfter ? std::vector<std::int32_t>{c.shownAfter} : std::vector<std::int32_t>{});
    EXPECT_EQ(saved.storage.ReceivedScores(), c.banked);
    EXPECT_EQ(saved.storage.Progress(), 1);
    // Neither the win nor the finish spawn may end the collection; only the completed reward below
    // does.
    EXPECT_EQ(finished, 0);
    levelReward.CompletedReward({});
    EXPECT_EQ(finished, 1) << "the level's reward settled ends the collection";
    // Disposed while the counter and the list that the handlers capture by reference are still
    // alive; both are declared after the scorer and so are destroyed before it.
    scores.Dispose();
  }
}

}  // namespace competition_level_test
