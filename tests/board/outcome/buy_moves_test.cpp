/*
 * Checks buying extra moves on a lost level, from the configured price table to the boosters
 * handed to the placer. The provider reads the table, a payment chain charges coins or a token for
 * the row of the current purchase, and the controller then adds the moves, reopens the level and
 * passes the package's boosters to the spawner. The purchase index is held by the controller,
 * advances with a successful purchase and starts again when a level loads. Further tests read the
 * booster database on its own, telling faults refused at load from gaps answered at lookup.
 */
#include "board/outcome/buy_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/fakes/goal_fakes.h"
#include "board/fakes/outcome_fakes.h"
#include "board/goals/level_goals.h"
#include "fakes/hud_doubles.h"
#include "fakes/log_capture.h"

namespace {

using namespace board;
using board::testing::FakeVictoryController;
using board::testing::RecordingBoostPlacer;
using board::testing::ScriptedSeedRandom;
using board::testing::TextConfigDatabase;
using economy::ECurrencyType;

// Rocket is listed as vertical here, but a spawned rocket may come out horizontal, because the
// spawner draws its direction itself.
BuyMovesDatabaseAsset Database() {
  return BuyMovesDatabaseAsset({
      {EBuyMovesBoost::Petard, EBlockType::BOMB, EBombType::AIRPLANE, {"board", "airplane"}},
      {EBuyMovesBoost::Bomb, EBlockType::BOMB, EBombType::SMALL, {"board", "bomb_small"}},
      {EBuyMovesBoost::Rocket, EBlockType::BOMB, EBombType::VERTICAL, {"board", "rocket_vertical"}},
      {EBuyMovesBoost::Rainbow, EBlockType::RAINBOW, EBombType::NONE, {"board", "rainbow"}},
  });
}

// A level with one open goal that has just used its last move: lost, and offered moves.
class BuyMovesTest : public ::testing::Test {
 protected:
  // One move granted and one made leaves 0 moves and 1 used. The lost state is set by hand, as the
  // fake victory controller stands in for the real decision.
  BuyMovesTest() {
    LevelData level;
    level.Moves = 1;
    level.Goals = {{EGoalType::ChipRed, 10}};
    goals.InitializeLevel(level);
    goals.MakeMove();
    victory.state = EGameState::LOST;
    Configure(R"([{"Price": 100, "MovesCount": 5},
                  {"Price": 200, "MovesCount": 6, "Boosts": [{"BoostType": 3, "Count": 1}]},
                  {"Price": 300, "MovesCount": 7}])");
  }
  // Swaps the table and reads it again. The controller's purchase index is left as it was, so a
  // test that has already bought something must also start a level to get back to row 0.
  void Configure(const std::string& table) {
    config.texts[config::EConfigType::BuyMoves] = table;
    provider.Initialize();
  }
  IBuyMovesChain* Chain() { return controller.GetBuyMovesChain(); }

  TextConfigDatabase config;
  // Members below are built from references to those above, so the declaration order is also the
  // construction order they need.
  BuyMovesDatabaseAsset database = Database();
  BuyMovesDataProvider provider{config, database};
  fakes::FakeCurrencyStorage currencies;
  LevelGoalModel goals;
  FakeVictoryController victory;
  ScriptedSeedRandom random;
  RecordingBoostPlacer placer;
  BuyMovesSpawnController spawner{database, random, placer};
  CoinsBuyMoveChain coins{currencies, provider};
  TokensBuyMoveChain tokens{currencies, provider};
  // Given coins first: the controller orders them by kind.
  BuyMovesController controller{provider, goals, victory, spawner, {&coins, &tokens}};
};

TEST_F(BuyMovesTest, APurchasePaysOnceAddsTheMovesAndReopensTheLevel) {
  currencies.balances[ECurrencyType::Coin] = 1000;
  // Both subscriptions write into one list, which makes the relative order of the two events
  // visible. The bought handler also notes the move count at that moment: 0, not yet 5.
  std::vector<std::string> order;
  std::vector<std::string> reports;
  auto bought = controller.OnMovesBought.Subscribe([&](const BuyMovesData& data) {
    order.push_back("bought " + std::to_string(data.Price) + " moves " + std::to_string(goals.Moves()));
  });
  auto moves = goals.OnMovesChange.Subscribe(
      [&](ILevelGoalModel&) { order.push_back("moves " + std::to_string(goals.Moves())); });
  auto spend = currencies.OnCoinsSpend.Subscribe([&](const economy::AnalyticsSpendCoinsData& data) {
    reports.push_back(data.Target + " " + std::to_string(data.SpendAmount));
  });

  ASSERT_TRUE(controller.TryAddMoves());

  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 900);
  EXPECT_EQ(reports, (std::vector<std::string>{"MovesBought1 100"}));
  EXPECT_EQ(order, (std::vector<std::string>{"bought 100 moves 0", "moves 5"})) << "reported before the moves change";
  EXPECT_EQ(victory.State(), EGameState::UNKNOWN) << "the next settled board decides again";
  EXPECT_EQ(goals.UsedMoves(), 1) << "a bought move is no move made";
  EXPECT_EQ(controller.MovesPurchaseIndex(), 1);
  ASSERT_EQ(placer.queues.size(), 1u) << "a package without boosters is still handed to the placer";
  EXPECT_TRUE(placer.queues[0].empty());
  EXPECT_FALSE(placer.blockPoints[0]);
}

TEST_F(BuyMovesTest, TooFewCoinsBuyNothingAndChargeNothing) {
  // One coin short of row 0's price of 100, the tightest refusal.
  currencies.balances[ECurrencyType::Coin] = 99;
  int bought = 0, reports = 0;
  auto b = controller.OnMovesBought.Subscribe([&](const BuyMovesData&) { ++bought; });
  auto r = currencies.OnCoinsSpend.Subscribe([&](const economy::AnalyticsSpendCoinsData&) { ++reports; });

  EXPECT_FALSE(controller.TryAddMoves());

  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 99);
  EXPECT_EQ(goals.Moves(), 0);
  EXPECT_EQ(victory.State(), EGameState::LOST);
  EXPECT_EQ(controller.MovesPurchaseIndex(), 0) << "the next attempt offers the same row";
  EXPECT_EQ(bought + reports, 0);
  EXPECT_TRUE(placer.queues.empty());
}

TEST_F(BuyMovesTest, EachPurchasePaysTheRowOfItsNumberAndTheLastRowBeyondTheTable) {
  struct Case {
    const char* table;
    std::vector<int> prices;   // paid by purchases 1, 2, ...
    std::vector<int> indexes;  // MovesPurchaseIndex after each
  };
  // With three rows the last index is 2: it climbs 0, 1, 2 and then stays, so purchases three to
  // five all pay 300. With a single row it never leaves 0.
  const Case cases[] = {
      {R"([{"Price": 100, "MovesCount": 5}, {"Price": 200, "MovesCount": 5}, {"Price": 300, "MovesCount": 5}])",
       {100, 200, 300, 300, 300},
       {1, 2, 2, 2, 2}},
      {R"([{"Price": 50, "MovesCount": 3}])", {50, 50, 50}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Configure(c.table);
    // Brings the index back to 0; without it the second case would begin at the 2 left by the
    // first.
    controller.OnLevelLoadingStart();
    currencies.balances[ECurrencyType::Coin] = 10000;
    std::vector<int> prices, indexes;
    for (std::size_t i = 0; i < c.prices.size(); ++i) {
      // The price is taken from the change in balance, so it shows what was really charged and not
      // what was announced.
      const int before = currencies.balances[ECurrencyType::Coin];
      ASSERT_TRUE(controller.TryAddMoves());
      prices.push_back(before - currencies.balances[ECurrencyType::Coin]);
      indexes.push_back(controller.MovesPurchaseIndex());
    }
    EXPECT_EQ(prices, c.prices) << c.table;
    EXPECT_EQ(indexes, c.indexes) << c.table;
  }
}

TEST_F(BuyMovesTest, AnOwnedTokenPaysTheFirstPurchaseOfEachLevelEvenWithCoinsEnough) {
  currencies.balances[ECurrencyType::Coin] = 1000;
  // Three tokens and 1000 coins: the first purchase takes a token and reports price 0, the second
  // takes 200 coins, and after a new level start a token pays again. Tokens go 3, 2, 1 and coins
  // end at 800.
  currencies.balances[ECurrencyType::ExtraMovesToken] = 3;
  std::vector<int> prices;
  auto b = controller.OnMovesBought.Subscribe([&](const BuyMovesData& data) { prices.push_back(data.Price); });

  ASSERT_EQ(Chain()->ChainType(), EBuyMovesChain::ExtraMovesToken);
  ASSERT_TRUE(controller.TryAddMoves());
  EXPECT_EQ(goals.Moves(), 5) << "row 0's moves";
  EXPECT_EQ(currencies.balances[ECurrencyType::ExtraMovesToken], 2);
  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 1000);
  // The reported price of 0 must be set on a copy; a change to the provider's own row would make
  // it free for later coin purchases too.
  EXPECT_EQ(provider.Get(0)->Price, 100) << "the row itself keeps its price";

  ASSERT_EQ(Chain()->ChainType(), EBuyMovesChain::Coin) << "a token pays only the first purchase";
  ASSERT_TRUE(controller.TryAddMoves());
  EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 800) << "the second purchase is row 1";
  EXPECT_EQ(currencies.balances[ECurrencyType::ExtraMovesToken], 2);

  controller.OnLevelLoadingStart();  // a replay in the same scene
  ASSERT_EQ(Chain()->ChainType(), EBuyMovesChain::ExtraMovesToken);
  ASSERT_TRUE(controller.TryAddMoves());
  EXPECT_EQ(currencies.balances[ECurrencyType::ExtraMovesToken], 1);
  EXPECT_EQ(prices, (std::vector<int>{0, 200, 0}));
}

TEST_F(BuyMovesTest, ATokenGoneBeforeThePaymentBuysNothing) {
  currencies.balances[ECurrencyType::ExtraMovesToken] = 1;
  // The chain is picked while a token is still owned and asked to pay after it is gone, so it has
  // to check the balance again at payment time.
  IBuyMovesChain* chain = Chain();
  ASSERT_EQ(chain->ChainType(), EBuyMovesChain::ExtraMovesToken);
  currencies.balances[ECurrencyType::ExtraMovesToken] = 0;
  BuyMovesData data;
  EXPECT_FALSE(chain->TryAddMoves(0, data));
  EXPECT_EQ(goals.Moves(), 0);
}

TEST_F(BuyMovesTest, RocketsDrawTheirDirectionOneByOneAndOtherKindsDrawNothing) {
  // 0.7 gives horizontal, 0.2 vertical, and 0.5 sits exactly on the border and stays vertical. A
  // count of 3 becomes three queue entries, in package order, each with its own draw.
  random.values = {0.7, 0.2, 0.5};
  spawner.Spawn({{EBuyMovesBoost::Rocket, 3}, {EBuyMovesBoost::Bomb, 1}, {EBuyMovesBoost::Rainbow, 1}});
  ASSERT_EQ(placer.queues.size(), 1u);
  std::vector<std::pair<EBlockType, EBombType>> queued;
  for (const BoostSpawnModel& model : placer.queues[0]) queued.emplace_back(model.CurrentType, model.Bomb);
  EXPECT_EQ(queued, (std::vector<std::pair<EBlockType, EBombType>>{{EBlockType::BOMB, EBombType::HORIZONTAL},
                                                                   {EBlockType::BOMB, EBombType::VERTICAL},
                                                                   {EBlockType::BOMB, EBombType::VERTICAL},
                                                                   {EBlockType::BOMB, EBombType::SMALL},
                                                                   {EBlockType::RAINBOW, EBombType::NONE}}));
  EXPECT_EQ(random.draws, 3) << "only above 0.5 is horizontal; one draw per rocket";
}

TEST_F(BuyMovesTest, EveryEndOfAPlacementIsReported) {
  int done = 0;
  auto sub = spawner.OnSpawnDone.Subscribe([&] { ++done; });
  // An empty package completes nothing by itself: the done event waits for the placer.
  spawner.Spawn({});
  EXPECT_EQ(done, 0) << "the placer has not finished yet";
  placer.Finish();
  placer.Finish();  // the pre-level boosters' placement ends through the same service
  // Ends are not paired with spawns: one Spawn and two finishes give two reports, so a listener
  // must not take a report as proof that its own package was placed.
  EXPECT_EQ(done, 2);
}

TEST_F(BuyMovesTest, PackagesReadWithoutBoostsOrWithUnknownKindsKeepTheirMovesAndLeaveTheRestOut) {
  fakes::ErrorLog errors;
  // Kind 9 has no database row and is dropped with a logged error, while kind 4 beside it in the
  // same package survives. The second row has no Boosts key at all and reads as an empty list.
  Configure(R"([{"Price": 10, "MovesCount": 5, "Boosts": [{"BoostType": 9, "Count": 1}, {"BoostType": 4, "Count": 2}]},
                {"Price": 20, "MovesCount": 6}])");
  ASSERT_EQ(provider.MaxIndex(), 1);
  ASSERT_EQ(provider.Get(0)->Boosts.size(), 1u);
  EXPECT_EQ(provider.Get(0)->Boosts[0].BoostType, EBuyMovesBoost::Rainbow);
  EXPECT_EQ(provider.Get(0)->Boosts[0].Count, 2);
  EXPECT_TRUE(provider.Get(1)->Boosts.empty());
  // Both ends out of range answer null instead of being clamped, so a caller has to test the
  // pointer before using the row.
  EXPECT_EQ(provider.Get(2), nullptr);
  EXPECT_EQ(provider.Get(-1), nullptr);
  EXPECT_TRUE(errors.OneLineWith({"BuyMovesDataProvider", "BuyMovesDatabaseAsset not found 9"})) << errors.All();
}

TEST_F(BuyMovesTest, WithoutAnyTableNothingCanBeBought) {
  fakes::ErrorLog errors;
  // An empty list, an object where a list is needed, and text that is no JSON all end in the same
  // state: no rows.
  for (const char* text : {"[]", "{\"Price\": 5}", "not json"}) {
    Configure(text);
    // Coins are plentiful, so the refusal can only come from the missing row.
    currencies.balances[ECurrencyType::Coin] = 1000;
    EXPECT_EQ(provider.MaxIndex(), -1) << text;
    // The last index is -1 here, yet the purchase index must stay at 0 and not follow it below
    // zero.
    EXPECT_EQ(controller.MovesPurchaseIndex(), 0) << text;
    EXPECT_FALSE(controller.TryAddMoves()) << text;
    EXPECT_EQ(currencies.balances[ECurrencyType::Coin], 1000) << text;
  }
  // The provider logs each bad text once, beside what the configuration chain logs of it.
  EXPECT_EQ(std::count_if(errors.lines.begin(), errors.lines.end(),
                          [](const std::string& line) { return line.starts_with("BuyMovesDataProvider"); }),
            3)
      << errors.All();
}

// ---- the booster database ----

TEST(BuyMovesDatabase, ALookupOfAMissingKindThrowsNamingTheDatabaseAndTheKind) {
  // A single row is enough to be valid; the other kinds fail only when they are looked up.
  const BuyMovesDatabaseAsset database({{EBuyMovesBoost::Bomb, EBlockType::BOMB, EBombType::SMALL, {"a", "b"}}});
  EXPECT_EQ(database.GetBombType(EBuyMovesBoost::Bomb), EBombType::SMALL);
  try {
    (void)database.GetBlockType(EBuyMovesBoost::Rocket);
    FAIL() << "no throw";
  } catch (const BuyMovesBoostNotFound& e) {
    EXPECT_STREQ(e.what(), "BuyMovesDatabaseAsset not found Rocket");
  }
  // A number outside the four kinds throws the same exception as a known kind without a row.
  EXPECT_THROW((void)database.GetSprite(static_cast<EBuyMovesBoost>(7)), BuyMovesBoostNotFound);
}

// Reads the real content file, so a kind dropped from it, or one left without a sprite, fails here
// before the game asks for it.
TEST(BuyMovesDatabase, TheShippedDatabaseHoldsEveryKind) {
  const auto read = LoadBuyMovesDatabase(std::string(DINER_CONTENT_DIR) + "/board/buy_moves.json");
  ASSERT_TRUE(read) << read.Error().Text();
  for (EBuyMovesBoost boost :
       {EBuyMovesBoost::Petard, EBuyMovesBoost::Bomb, EBuyMovesBoost::Rocket, EBuyMovesBoost::Rainbow})
    EXPECT_FALSE(read->GetSprite(boost).IsEmpty()) << BuyMovesBoostName(boost);
}

// Only the kind varies between rows; block, bomb and sprite are fixed values that parse.
std::string DatabaseRow(int kind) {
  return R"({"_buyMovesBoost": )" + std::to_string(kind) +
         R"(, "_blockType": 1, "_bombType": 2, "_atlasedSprite": {"AtlasName": "board", "SpriteName": "x"}})";
}
// Wraps the rows in the root object the reader requires. The caller puts the commas between them.
std::string DatabaseFile(const std::string& rows) {
  return R"({"BuyMovesDatabaseAsset": {"_boosts": [)" + rows + "]}}";
}

TEST(BuyMovesDatabase, AFileThatLacksAKindOrHasARowOfNoKindReadsAndTheMissingKindIsAnsweredWhereAsked) {
  // Kinds 1, 2, 3 and 5: 4 is absent and 5 names no kind, yet the read succeeds. A loaded database
  // is therefore no promise of completeness, and Contains is the way to ask without a throw.
  const auto read = ReadBuyMovesDatabase(
      DatabaseFile(DatabaseRow(1) + "," + DatabaseRow(2) + "," + DatabaseRow(3) + "," + DatabaseRow(5)));
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_TRUE(read->Contains(EBuyMovesBoost::Rocket));
  EXPECT_FALSE(read->Contains(EBuyMovesBoost::Rainbow));
  EXPECT_THROW((void)read->GetBombType(EBuyMovesBoost::Rainbow), BuyMovesBoostNotFound);
}

TEST(BuyMovesDatabase, AMisstatedRowIsRefusedAtLoad) {
  auto row = DatabaseRow;
  auto file = DatabaseFile;
  struct Case {
    std::string text;
    std::string field;
    std::string reason;
  };
  // In contrast to a missing kind, these stop the load. The repeated kind 2 is the fifth row and
  // is reported at index 4, counted from zero; text in place of a number names its field; a
  // missing root object has no path, so its field is empty.
  const Case cases[] = {
      {file(row(1) + "," + row(2) + "," + row(3) + "," + row(4) + "," + row(2)),
       "BuyMovesDatabaseAsset._boosts[4]._buyMovesBoost", "Bomb has a row already"},
      {file(R"({"_buyMovesBoost": 1, "_blockType": "BOMB"})"), "BuyMovesDatabaseAsset._boosts[0]._blockType",
       "must be a whole number"},
      {R"({"_boosts": []})", "", "needs the object BuyMovesDatabaseAsset"},
  };
  for (const Case& c : cases) {
    const auto read = ReadBuyMovesDatabase(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << c.text;
    EXPECT_EQ(read.Error().reason, c.reason) << c.text;
  }
}

}  // namespace
