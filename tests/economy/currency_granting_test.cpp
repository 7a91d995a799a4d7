/*
 * Follows a granted currency item from the handler to the behaviour that carries it out, and on to
 * the pending reward of a level. The provider picks a bound behaviour for a currency or falls back
 * to a plain one that adds to the storage. The handler has two entrances: both credit the player,
 * but only the one for pending rewards also lowers what is still owed. Lines that are refused must
 * leave the balance and the debt alone.
 */
#include "economy/currencies/currency_granting.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "currency_test_support.h"
#include "economy/currencies/currency_storage.h"
#include "economy/rewards/pending_reward.h"
#include "fakes/storage_transactions.h"

namespace {

using economy::CurrencyItemData;
using economy::ECurrencyTimeType;
using economy::ECurrencyType;
using economy::currency_test::LogCapture;

// Marks the text with the time type, so a test can tell which kind of behaviour asked: 60 becomes
// "time 60" when unlimited and "x60" otherwise.
class FixedViewFormatter : public economy::ICurrencyToViewFormatter {
 public:
  std::string GetFormattedAmount(economy::ICurrencyBehaviourModel& model, std::int32_t value) override {
    return (model.CurrencyTimeType() == ECurrencyTimeType::Unlimited ? "time " : "x") + std::to_string(value);
  }
};

// A timed currency's behaviour, as the lives feature binds one.
class RecordingBehaviour : public economy::ICurrencyBehaviourModel {
 public:
  explicit RecordingBehaviour(ECurrencyType type) : _type(type) {}
  ECurrencyType CurrencyType() const override { return _type; }
  ECurrencyTimeType CurrencyTimeType() const override { return ECurrencyTimeType::Unlimited; }
  // Keeps the item and does nothing else: no balance changes and the callback is not called. A
  // grant that arrives here can therefore be told apart from a plain one.
  void ExecuteObtain(const CurrencyItemData& item, std::function<void()>) override { granted.push_back(item); }
  std::string GetFormattedData(const CurrencyItemData&) override { return {}; }
  std::vector<CurrencyItemData> granted;

 private:
  ECurrencyType _type;
};

// The declaration order is needed, since members are built from top to bottom: the provider takes
// the behaviour, the formatter and the storage, and the handler takes the provider, the pending
// rewards and the transactions.
struct Grants {
  economy::CurrencyStorage currency;
  economy::SaveRewardStorage pending;
  FixedViewFormatter formatter;
  RecordingBehaviour infiniteLife{ECurrencyType::InfiniteLife};
  economy::CurrencyBehaviourModelProvider provider{{&infiniteLife}, formatter, currency};
  fakes::CountingTransactions transactions;
  economy::CurrencyObtainHandler handler{provider, pending, transactions};
};

TEST(CurrencyGranting, OnlyTheLevelRewardsArrivalsSettleThePendingReward) {
  Grants g;
  g.pending.SetRewardCoin(100);
  g.pending.SetRewardStars(3);
  g.pending.SetRewardEventRoomToken(4);
  // Plain grants, made while all three kinds of reward are pending, raise the balances to 1000
  // coins and 2 stars and settle nothing.
  g.handler.OnCurrencyObtained({ECurrencyType::Coin, 1000});
  g.handler.OnCurrencyObtained({ECurrencyType::Star, 2});
  g.handler.OnCurrencyObtained({ECurrencyType::EventRoomToken, 4});
  EXPECT_EQ(g.pending.RewardCoin(), 100) << "a plain grant owes the win nothing";
  EXPECT_EQ(g.pending.RewardStars(), 3);
  EXPECT_EQ(g.pending.RewardEventRoomToken(), 4);

  // Coins go from 1000 to 1040 and the debt from 100 to 60. The next arrival of 150 is larger than
  // the 60 left, so the debt stops at 0 instead of turning to -90.
  g.handler.OnPendingRewardObtained({ECurrencyType::Coin, 40});
  EXPECT_EQ(g.currency.GetCurrency(ECurrencyType::Coin), 1040);
  EXPECT_EQ(g.pending.RewardCoin(), 60);
  g.handler.OnPendingRewardObtained({ECurrencyType::Coin, 150});
  EXPECT_EQ(g.pending.RewardCoin(), 0) << "the pending coins stop at 0";
  // Stars arrive one at a time, as three separate grants: the balance goes from 2 to 5 and the
  // debt from 3 to 0.
  for (int i = 0; i < 3; ++i) g.handler.OnPendingRewardObtained({ECurrencyType::Star, 1});
  EXPECT_EQ(g.currency.GetCurrency(ECurrencyType::Star), 5);
  EXPECT_EQ(g.pending.RewardStars(), 0);
  g.handler.OnPendingRewardObtained({ECurrencyType::EventRoomToken, 4});
  EXPECT_EQ(g.pending.RewardEventRoomToken(), 0);

  // The debt was at 0, so it is set again; otherwise a wrong deduction by the tool or by the
  // refused coins could be hidden by the stop at 0.
  g.pending.SetRewardCoin(10);
  g.handler.OnPendingRewardObtained({ECurrencyType::Tool1, 3});
  EXPECT_EQ(g.currency.GetCurrency(ECurrencyType::Tool1), 3);
  EXPECT_EQ(g.pending.RewardCoin(), 10) << "a tool touches no pending value";
  g.handler.OnPendingRewardObtained({ECurrencyType::Coin, -5});
  EXPECT_EQ(g.pending.RewardCoin(), 10) << "a refused line settles nothing";
}

TEST(CurrencyGranting, ACurrencyWithABehaviourGoesThroughIt) {
  Grants g;
  g.handler.OnCurrencyObtained({ECurrencyType::InfiniteLife, 60});
  ASSERT_EQ(g.infiniteLife.granted.size(), 1u);
  EXPECT_EQ(g.infiniteLife.granted[0].IntField(), 60);
  EXPECT_EQ(g.currency.GetCurrency(ECurrencyType::InfiniteLife), 0) << "time is no balance";
  // The addresses are compared, so the provider must hand back the bound object itself and not a
  // copy.
  EXPECT_EQ(&g.provider.GetBehaviour(ECurrencyType::InfiniteLife), &g.infiniteLife);

  // No behaviour is bound for Decor, so this is the plain one. Its text takes the amount from the
  // item passed in, here 1500.
  auto& plain = g.provider.GetBehaviour(ECurrencyType::Decor);
  EXPECT_EQ(plain.CurrencyTimeType(), ECurrencyTimeType::Once);
  EXPECT_EQ(plain.GetFormattedData({ECurrencyType::Coin, 1500}), "x1500");
  // The plain grant counts the amount of 1; the name "sofa" has no effect on the balance.
  g.handler.OnCurrencyObtained({ECurrencyType::Decor, 1, "sofa"});
  EXPECT_EQ(g.currency.GetCurrency(ECurrencyType::Decor), 1) << "without the decor feature the plain grant counts it";
}

TEST(CurrencyGranting, AnUnknownCurrencyOrANegativeAmountIsLoggedAndNeverCredited) {
  Grants g;
  g.currency.AddCurrency(ECurrencyType::Coin, 500);
  g.pending.SetRewardCoin(100);
  int changes = 0;
  // Subscribed after the opening 500 coins, so the counter starts at 0 and shows only what the
  // lines below change.
  auto sub = g.currency.OnChange.Subscribe([&](ECurrencyType, std::int32_t, std::int32_t) { ++changes; });
  LogCapture log;
  g.handler.OnCurrencyObtained({static_cast<ECurrencyType>(77), 10});
  g.handler.OnCurrencyObtained({ECurrencyType::Coin, -300});
  // Goes to the plain behaviour directly, past the handler, so the refusal of negative amounts has
  // to hold there too. Together with the two handler calls this makes three logged lines.
  g.provider.GetBehaviour(ECurrencyType::Coin).ExecuteObtain({ECurrencyType::Coin, -1}, nullptr);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(g.currency.GetCurrency(ECurrencyType::Coin), 500);
  EXPECT_EQ(g.pending.RewardCoin(), 100) << "a refused line settles nothing";
  EXPECT_EQ(log.lines.size(), 3u);
  // Zero is neither a gain nor a negative amount, and it must not raise a change event. Whether it
  // is logged is left open, as the lines are counted before it.
  g.handler.OnCurrencyObtained({ECurrencyType::Coin, 0});
  EXPECT_EQ(changes, 0) << "an item of 0 changes nothing";
}

TEST(CurrencyGranting, TwoBehavioursForOneCurrencyAreAWiringError) {
  economy::CurrencyStorage currency;
  FixedViewFormatter formatter;
  RecordingBehaviour a{ECurrencyType::InfinitePreBoost1};
  RecordingBehaviour b{ECurrencyType::InfinitePreBoost1};
  // Both behaviours report the same currency, so the provider could not tell which to use. It
  // throws while being built, before a grant could go to either of them.
  EXPECT_THROW(economy::CurrencyBehaviourModelProvider({&a, &b}, formatter, currency), std::logic_error);
}

}  // namespace
