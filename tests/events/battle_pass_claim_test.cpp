// Claiming the track's rewards: a grant and its step's Completed are one change, so a
// restart at any moment neither repeats nor loses a reward.
#include <gtest/gtest.h>

#include "events/battle_pass_test_support.h"
#include "fakes/counting_save_layer.h"

namespace battle_pass_claim_test {

using namespace bp_testing;
using Track = events::EBattlePassRewardConfigType;
using State = events::EBattlePassStepState;

// One start of the game over the shared store.
struct GameRun {
  explicit GameRun(fakes::SaveLayer& save, Clock& clock) {
    save.Load({&storage, &currencies, &memory});
    home = std::make_unique<HomeRules>(storage, currencies, memory, save.transactions, clock, kWinterSeason);
    // The launcher's relay: a granted reward completes its step.
    taken = home->currencyRewards.OnRewardTaken.Subscribe(
        [this](std::int32_t step, Track track) { home->steps.TryUpdateStep(step, track); });
  }
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  std::unique_ptr<HomeRules> home;
  engine::Subscription taken;
};

TEST(BattlePassClaim, AClaimedRewardIsPendingAndCompletedTogetherAndNeverClaimedTwice) {
  fakes::SaveLayer save;
  Clock clock;
  {
    GameRun first(save, clock);
    ASSERT_TRUE(first.home->controller.TryStartEvent());
    first.home->steps.TryInitData(true);
    first.home->progress.Check();
    first.home->steps.TryUpdateStepsData();
    ASSERT_EQ(first.home->StateOf(Track::Free, 0), State::Ready);

    const auto commitsBefore = save.saves.Commits.size();
    first.home->currencyRewards.ObtainReward("Free_0");
    ASSERT_EQ(first.home->window.shown.size(), 1u);
    // One transaction holds the pending reward and the step's new state.
    ASSERT_EQ(save.saves.Commits.size(), commitsBefore + 1);
    const auto& keys = save.saves.Commits.back();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "BattlePassStorageData"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "RewardMemoryStorageData"), keys.end());
    // The game is killed before the player taps the reward window.
  }
  GameRun second(save, clock);
  ASSERT_TRUE(second.home->controller.TryStartEvent());
  EXPECT_EQ(second.home->StateOf(Track::Free, 0), State::Completed);
  ASSERT_EQ(second.memory.RecordedRewards().size(), 1u);  // shown again by the reward memory
  const auto* items = second.memory.RecordedRewards().front()->Items();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->front().IntField(), 50);

  second.home->currencyRewards.ObtainReward("Free_0");
  second.home->currencyRewards.ObtainAllRewards();
  EXPECT_TRUE(second.home->window.shown.empty());
  EXPECT_EQ(second.memory.RecordedRewards().size(), 1u);
}

TEST(BattlePassClaim, SeasonEndClaimsEveryReadyRewardSingleItemsTogetherChestsAlone) {
  fakes::SaveLayer save;
  Clock clock;
  GameRun run(save, clock);
  ASSERT_TRUE(run.home->controller.TryStartEvent());
  run.home->steps.TryInitData(true);
  run.currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 260);  // steps 0 to 2 reached
  run.storage.SetIsPremiumActive(true);
  run.home->progress.Check();
  run.home->steps.TryUpdateStepsData();
  int complete = 0;
  auto sub = run.home->completeRewards.OnComplete.Subscribe([&] { ++complete; });

  run.home->completeRewards.CheckAllNonTakenRewards(false);
  auto& shown = run.home->window.shown;
  // Free 0, Free 1 and Premium 1 are single items: one window.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->Items()->size(), 3u);
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(2);
  // Then each chest: Free 2 (two items) and Premium 2 (decor).
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1]->VisualDataTypeId(), economy::EVisualDataTypeId::BattlePassChest);
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(2);
  ASSERT_EQ(shown.size(), 3u);
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(2);
  // The final reward comes with the premium pass.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3]->Items()->front().IntField(), 1000);
  EXPECT_EQ(complete, 0);
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(2);
  EXPECT_EQ(complete, 1);
  for (auto track : {Track::Free, Track::Premium})
    for (std::int32_t step = 0; step <= 2; ++step)
      EXPECT_EQ(run.home->StateOf(track, step), State::Completed) << static_cast<int>(track) << " " << step;
  EXPECT_EQ(run.home->StateOf(Track::Free, 3), State::Opened);
  EXPECT_EQ(run.home->StateOf(Track::Final, 0), State::Completed);
}

TEST(BattlePassClaim, SeasonEndWithoutPremiumGrantsTheFreeRewardsOnly) {
  fakes::SaveLayer save;
  Clock clock;
  GameRun run(save, clock);
  ASSERT_TRUE(run.home->controller.TryStartEvent());
  run.home->steps.TryInitData(true);
  run.home->progress.Check();
  run.home->steps.TryUpdateStepsData();
  int complete = 0;
  auto sub = run.home->completeRewards.OnComplete.Subscribe([&] { ++complete; });
  run.home->completeRewards.CheckAllNonTakenRewards(false);
  ASSERT_EQ(run.home->window.shown.size(), 1u);
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(3);
  EXPECT_EQ(run.home->window.shown.size(), 1u);
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(run.home->StateOf(Track::Premium, 1), State::Locked);
  EXPECT_EQ(run.home->StateOf(Track::Final, 0), State::Locked);

  // Nothing left: the next claim ends at once without a window.
  run.home->completeRewards.CheckAllNonTakenRewards(false);
  run.home->fibers.Frame(1);
  EXPECT_EQ(complete, 2);
  EXPECT_EQ(run.home->window.shown.size(), 1u);
}

}  // namespace battle_pass_claim_test
