/*
 * Plays several starts of the game over one SaveLayer to check that a won level's reward is
 * credited in full and once, wherever the game was killed. Each GameRun loads its storages from
 * the layer and then completes what the pending record still owes; the end of its scope is the
 * kill, with no shutdown step. During a run, the grant handler can credit parts of the reward
 * early and take them off the pending record, so the next start adds just the rest.
 */
#include "economy/rewards/pending_reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "currency_test_support.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_storage.h"
#include "storage/player_records.h"

namespace {

using economy::ECurrencyType;
using storage::ECoreType;

class PlainViewFormatter : public economy::ICurrencyToViewFormatter {
 public:
  std::string GetFormattedAmount(economy::ICurrencyBehaviourModel&, std::int32_t value) override {
    return std::to_string(value);
  }
};

// One run of the game over the device's store: the storages loaded by the save layer,
// then the completion at start.
struct GameRun {
  economy::currency_test::SaveLayer& layer;
  economy::CurrencyStorage currency;
  economy::SaveRewardStorage pending;
  storage::PlayerProgressStorage progress;
  PlainViewFormatter formatter;
  // The provider and the grant handler are built from the storages above them, so these members
  // must keep their order.
  economy::CurrencyBehaviourModelProvider behaviours{{}, formatter, currency};
  economy::CurrencyObtainHandler grant{behaviours, pending, layer.transactions};

  explicit GameRun(economy::currency_test::SaveLayer& saveLayer) : layer(saveLayer) {
    // Loading comes before Initialize, because the completion works from the pending record and
    // the level that were saved. Run the other way round, it would find empty storages and owe
    // nothing.
    layer.Load({&currency, &pending, &progress});
    economy::SaveRewardController(pending, currency, progress, layer.transactions).Initialize();
  }
  // What the level writes when it is won.
  void Win(std::int32_t coins, std::int32_t stars, ECoreType type, std::int32_t levelProgress) {
    // A win fills the pending record alone: no balance and no level changes here, so a kill right
    // afterwards leaves the whole reward to the next start.
    pending.SetRewardCoin(coins);
    pending.SetRewardStars(stars);
    pending.SetProgressType(type);
    pending.SetLevelProgress(levelProgress);
  }
};

// The second start pays 150 coins and 3 stars and moves the level from 12 to 13. It also resets
// the record to None and -1, which is why the third start finds nothing to pay.
TEST(PendingLevelReward, AWinKilledBeforeTheRewardWindowIsCreditedOnceAtTheNextStarts) {
  economy::currency_test::SaveLayer layer;
  {
    GameRun run(layer);
    run.progress.SetLevel(12);
    run.Win(150, 3, ECoreType::Story, 12);
  }  // killed here
  {
    GameRun run(layer);
    EXPECT_EQ(run.progress.Level(), 13);
    EXPECT_EQ(run.currency.GetCurrency(ECurrencyType::Coin), 150);
    EXPECT_EQ(run.currency.GetCurrency(ECurrencyType::Star), 3);
    EXPECT_EQ(run.pending.ProgressType(), ECoreType::None);
    EXPECT_EQ(run.pending.LevelProgress(), -1);
  }
  GameRun again(layer);
  EXPECT_EQ(again.progress.Level(), 13);
  EXPECT_EQ(again.currency.GetCurrency(ECurrencyType::Coin), 150) << "never credited twice";
  EXPECT_EQ(again.currency.GetCurrency(ECurrencyType::Star), 3);
}

TEST(PendingLevelReward, WhatArrivedBeforeTheKillIsNotCreditedAgain) {
  economy::currency_test::SaveLayer layer;
  {
    GameRun run(layer);
    run.progress.SetLevel(12);
    run.Win(150, 3, ECoreType::Story, 12);
    // Earlier commits come from the setup and are cleared, so the list compared below holds the
    // three grants alone.
    layer.saves.Commits.clear();
    run.grant.OnPendingRewardObtained({ECurrencyType::Coin, 150});
    run.grant.OnPendingRewardObtained({ECurrencyType::Star, 1});
    run.grant.OnPendingRewardObtained({ECurrencyType::Star, 1});
    // Each credit goes to the device with the pending record it settles, or not at all.
    const std::vector<std::string> together{"CurrencyData", "SaveRewardData"};
    EXPECT_EQ(layer.saves.Commits, std::vector<std::vector<std::string>>(3, together));
  }  // killed with the third star in flight
  // Two of the three stars were settled before the kill, so this start adds the last one: 2 + 1 =
  // 3. The coins were settled in full and stay at 150.
  GameRun run(layer);
  EXPECT_EQ(run.currency.GetCurrency(ECurrencyType::Coin), 150);
  EXPECT_EQ(run.currency.GetCurrency(ECurrencyType::Star), 3);
  EXPECT_EQ(run.progress.Level(), 13);
}

// OnCurrencyObtained credits without touching the pending record, unlike OnPendingRewardObtained.
// The bought 1000 coins and 5 stars therefore come on top of the win: 1000 + 57 = 1057 and 5 + 1 =
// 6.
TEST(PendingLevelReward, AGrantOfAnotherSourceLeavesTheWinOwedInFull) {
  economy::currency_test::SaveLayer layer;
  {
    GameRun run(layer);
    run.progress.SetLevel(12);
    run.Win(57, 1, ECoreType::Story, 12);
    // A bundle bought in the level's shop while the reward window waits.
    run.grant.OnCurrencyObtained({ECurrencyType::Coin, 1000});
    run.grant.OnCurrencyObtained({ECurrencyType::Star, 5});
    EXPECT_EQ(run.pending.RewardCoin(), 57);
    EXPECT_EQ(run.pending.RewardStars(), 1);
  }  // killed before the reward window flew
  GameRun run(layer);
  EXPECT_EQ(run.currency.GetCurrency(ECurrencyType::Coin), 1057);
  EXPECT_EQ(run.currency.GetCurrency(ECurrencyType::Star), 6);
  EXPECT_EQ(run.progress.Level(), 13);
}

// Both rows must end at 10 + 5 = 15 tokens. With 0 landed, the next start credits all 5; with 5
// landed, the grant has already brought the pending count to 0 and the start adds nothing.
TEST(PendingLevelReward, RoomEventTokensOfAWinArriveExactlyOnceAroundAKill) {
  struct Case {
    const char* name;
    std::int32_t landedBeforeKill;  // tokens whose flight landed before the kill
  };
  const Case cases[] = {{"killed before the flight", 0}, {"killed after it landed", 5}};
  for (const auto& c : cases) {
    economy::currency_test::SaveLayer layer;
    {
      GameRun run(layer);
      run.currency.AddCurrency(ECurrencyType::EventRoomToken, 10);
      run.pending.SetRewardEventRoomToken(5);
      if (c.landedBeforeKill > 0) {
        layer.saves.Commits.clear();
        run.grant.OnPendingRewardObtained({ECurrencyType::EventRoomToken, c.landedBeforeKill});
        const std::vector<std::string> together{"CurrencyData", "SaveRewardData"};
        EXPECT_EQ(layer.saves.Commits, std::vector<std::vector<std::string>>(1, together)) << c.name;
      }
    }  // killed here
    {
      GameRun run(layer);
      EXPECT_EQ(run.currency.GetCurrency(ECurrencyType::EventRoomToken), 15) << c.name;
      EXPECT_EQ(run.pending.RewardEventRoomToken(), 0) << c.name;
    }
    GameRun again(layer);
    EXPECT_EQ(again.currency.GetCurrency(ECurrencyType::EventRoomToken), 15) << c.name << ": never twice";
  }
}

TEST(PendingLevelReward, AProgressThatMovedOnIsNotAdvancedAgain) {
  struct Case {
    ECoreType type;
    std::int32_t savedProgress;
    std::int32_t levelBefore;
    std::int32_t levelAfter;
  };
  // A story win moves the level on when the saved progress still equals it, as 12 and 12 do in the
  // first test. Here the level is already 13 or the type is not Story, so it stays, yet the coins
  // and the star are still paid.
  const Case cases[] = {
      {ECoreType::Story, 12, 13, 13},  // the end steps ran, the coins did not arrive
      {ECoreType::Train, 12, 12, 12},  // train levels advance nothing here
      {ECoreType::None, 12, 12, 12},
  };
  for (const auto& c : cases) {
    economy::currency_test::SaveLayer layer;
    {
      GameRun run(layer);
      run.progress.SetLevel(c.levelBefore);
      run.Win(50, 1, c.type, c.savedProgress);
    }
    GameRun run(layer);
    EXPECT_EQ(run.progress.Level(), c.levelAfter) << static_cast<int>(c.type);
    EXPECT_EQ(run.currency.GetCurrency(ECurrencyType::Coin), 50) << static_cast<int>(c.type);
    EXPECT_EQ(run.currency.GetCurrency(ECurrencyType::Star), 1) << static_cast<int>(c.type);
  }
}

TEST(PendingLevelReward, CountersNeverGoBelowZeroAndEveryChangeSaves) {
  economy::currency_test::SaveLayer layer;
  economy::SaveRewardStorage pending;
  layer.Load({&pending});
  pending.SetRewardCoin(150);
  // 150 - 200 is -50, which is held at 0. That is a change from 150 and so the second write,
  // whereas the -4 stars end at the 0 already stored and write nothing.
  pending.SetRewardCoin(150 - 200);
  EXPECT_EQ(pending.RewardCoin(), 0);
  pending.SetRewardStars(-4);
  EXPECT_EQ(layer.WritesOf("SaveRewardData"), 2) << "-4 over 0 is no change";
  pending.ResetReward();
  EXPECT_EQ(layer.WritesOf("SaveRewardData"), 3) << "a reset always saves";

  economy::currency_test::SaveLayer tampered;
  tampered.store->SetString("SaveRewardData",
                            R"({"LevelProgress":3,"RewardCoint":-500,"RewardStars":-1,"ProgressType":1})");
  // Negative amounts in a saved text are raised to 0 on loading too, not just in the setters, and
  // the valid level progress of 3 beside them is kept.
  economy::SaveRewardStorage read;
  tampered.Load({&read});
  EXPECT_EQ(read.RewardCoin(), 0);
  EXPECT_EQ(read.RewardStars(), 0);
  EXPECT_EQ(read.LevelProgress(), 3);
}

}  // namespace
