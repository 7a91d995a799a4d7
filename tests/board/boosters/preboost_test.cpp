/*
 * Follows the start-of-level boosters from their JSON rows to their payment. Chosen kinds and
 * running infinite timers reach the controller, which takes their contents from the database and
 * hands them to a placer while the begin step runs. The first counted move then charges the
 * balances and empties the choice, and a new level load makes the next first move pay again. Some
 * tests drive a real board through PreboostBoard, one swaps in recording doubles to see exact
 * contents and order, and the rest call the row reader, the converter or the database directly.
 */
#include "board/boosters/preboost.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "board/activation/airplane/block_airplane_activation.h"
#include "board/boosters/presentation/preboost_installer.h"
#include "board/fakes/outcome_fakes.h"
#include "board/fakes/preboost_fakes.h"
#include "board/fakes/reward_fakes.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/ports/visual_effects.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "fakes/hud_doubles.h"
#include "fakes/log_capture.h"

namespace {

using namespace board;
using board::testing::BoosterBoard;
using economy::ECurrencyType;

// A failed read is recorded with a non-fatal EXPECT and yields empty rows, because a gtest ASSERT
// cannot be used in a function that returns a value.
std::vector<PreboostGameData> ShippedRows() {
  auto rows = LoadPreboostGameData(std::string(DINER_CONTENT_DIR) + "/board/preboost.json");
  EXPECT_TRUE(rows) << rows.Error().Text();
  return rows ? std::move(*rows) : std::vector<PreboostGameData>{};
}

// "h", "v", "b" (small bomb), "a" (airplane), "r" (rainbow).
std::string KindOf(const IBlockModel& block) {
  // A rainbow is told by its block type, so that check comes before the bomb is looked at. A block
  // that fits none of the cases gives "?", which makes an unexpected placement show up in the
  // compared lists instead of vanishing.
  if (block.CurrentType() == EBlockType::RAINBOW) return "r";
  switch (block.Bomb()) {
    case EBombType::HORIZONTAL: return "h";
    case EBombType::VERTICAL: return "v";
    case EBombType::SMALL: return "b";
    case EBombType::AIRPLANE: return "a";
    default: return "?";
  }
}

// A board of plain chips with the real booster placer and the level's pre-boost group;
// the balances, the infinite timers and the choice are the project's.
class PreboostBoard {
 public:
  // The lambda takes rows by reference and moves them into the installer, so it has to run while
  // this constructor is still active. The bound storages are the fixture's own members, which is
  // why a test can set balances, timers and choice after construction and read the payments back
  // from the same objects.
  explicit PreboostBoard(std::vector<PreboostGameData> rows = ShippedRows()) {
    // Each row and each column holds four different colours, so the board starts without equal
    // neighbours that could match by themselves.
    board = std::make_unique<BoosterBoard>(std::vector<std::string>{"RGBY", "GBYR", "BYRG", "YRGB"},
                                           [this, &rows](engine::di::Scope& scope) {
                                             scope.BindInstance<economy::ICurrencyStorage>(currencies);
                                             scope.BindInstance<economy::IInfiniteBoosterTimeProvider>(infinite);
                                             scope.BindInstance<economy::IPreBoostsVirtualStorage>(choice);
                                             CorePreboostInstaller(scope, std::move(rows));
                                             PreboostSpawnLauncherInstaller(scope);
                                           });
    auto& scope = board->board.scope;
    // The cast to the concrete launcher is needed for OnDone. It must succeed, as the pointer is
    // used without a check a few lines below.
    step = dynamic_cast<PreboostSpawnLauncher*>(&scope.Resolve<ICoreBeginLauncher>());
    controller = &scope.Resolve<IPreboostController>();
    context = &scope.Resolve<IInteractionContext>();
    subs += step->OnDone.Subscribe([this] { ++done; });
    subs += controller->OnPreboostConsumed.Subscribe([this](ECurrencyType c) { consumed.push_back(c); });
    // Subscribed once the board has been built, so the list holds what is put afterwards and not
    // the chips the board began with.
    subs += board->board.board.model.OnBlockPut.Subscribe([this](IBlockModel& b) { put.push_back(KindOf(b)); });
  }
  // The begin step, until it reports its end.
  void Begin() {
    // Launch may finish inside the call, in which case the wait below ends at once. The done
    // counter is not reset, so a fixture is good for one Begin. The ASSERT leaves this helper
    // only; the calling test runs on after a failure.
    step->Launch();
    board->StepWhile([this] { return done == 0; });
    ASSERT_EQ(done, 1);
  }

  // Declared ahead of the board so that they are destroyed after it: the scope inside the board
  // works on these objects.
  fakes::FakeCurrencyStorage currencies;
  board::testing::PreboostInfiniteTimes infinite;
  economy::PreBoostsVirtualStorage choice;
  std::unique_ptr<BoosterBoard> board;
  // These three point into the scope the board owns, and dangle once a test resets the board.
  PreboostSpawnLauncher* step = nullptr;
  IPreboostController* controller = nullptr;
  IInteractionContext* context = nullptr;
  engine::SubscriptionBag subs;
  int done = 0;
  std::vector<ECurrencyType> consumed;
  std::vector<std::string> put;
};

// Both kinds are chosen with count 1 against balances of 2 and 1, so the payment shows as 2 to 1
// and 1 to 0. The first kind has a random variant, hence a rocket of either direction is accepted.
TEST(PreboostController, ChosenBoostersArePlacedAtTheBeginAndPaidOnceAtTheFirstCountedMove) {
  PreboostBoard b;
  b.currencies.balances = {{ECurrencyType::PreBoost1, 2}, {ECurrencyType::PreBoost3, 1}};
  b.choice.AddActivePreBoost(ECurrencyType::PreBoost1, 1);
  b.choice.AddActivePreBoost(ECurrencyType::PreBoost3, 1);
  b.Begin();
  // Fatal on purpose, since the lines below index into the list.
  ASSERT_EQ(b.put.size(), 2u) << "a rocket and a rainbow";
  EXPECT_TRUE(b.put[0] == "h" || b.put[0] == "v") << "the first kind's booster comes first: " << b.put[0];
  EXPECT_EQ(b.put[1], "r");
  EXPECT_EQ(b.currencies.balances[ECurrencyType::PreBoost1], 2) << "placing pays nothing";

  // A reversed swipe or a tool use is no move.
  b.context->SetActionInput(false);
  EXPECT_TRUE(b.consumed.empty());
  EXPECT_EQ(b.currencies.balances[ECurrencyType::PreBoost1], 2);

  // The first counted move does three things at once: it lowers each chosen balance by one,
  // reports each kind in order, and clears the choice.
  b.context->SetActionInput(true);
  EXPECT_EQ(b.currencies.balances[ECurrencyType::PreBoost1], 1);
  EXPECT_EQ(b.currencies.balances[ECurrencyType::PreBoost3], 0);
  EXPECT_EQ(b.consumed, (std::vector<ECurrencyType>{ECurrencyType::PreBoost1, ECurrencyType::PreBoost3}));
  EXPECT_TRUE(b.choice.GetActivePreBoosts().empty());

  // Later moves of the level pay nothing, even with a new choice waiting.
  b.choice.AddActivePreBoost(ECurrencyType::PreBoost1, 1);
  // The payment for this level is already done, so the balance stays at 1 and the new entry stays
  // in the choice, where the next level's first move will find it.
  b.context->SetActionInput(true);
  EXPECT_EQ(b.currencies.balances[ECurrencyType::PreBoost1], 1);
  EXPECT_EQ(b.consumed.size(), 2u);

  // The next load of a level pays its own first move.
  for (auto* start : b.board->board.scope.ResolveAll<ILevelLoadingStart>()) start->OnLevelLoadingStart();
  // The entry added before the reload is still waiting, so this move takes the balance from 1 to 0
  // and adds a third report.
  b.context->SetActionInput(true);
  EXPECT_EQ(b.currencies.balances[ECurrencyType::PreBoost1], 0);
  EXPECT_EQ(b.consumed.size(), 3u);
}

// Covers both ways an infinite booster gets in: PreBoost2 through the choice and its timer
// together, PreBoost3 through its timer alone.
TEST(PreboostController, InfiniteBoostersArePlacedAndNeverPaid) {
  PreboostBoard b;
  b.currencies.balances = {{ECurrencyType::PreBoost2, 3}};
  b.infinite.running = {ECurrencyType::InfinitePreBoost2, ECurrencyType::InfinitePreBoost3};
  // The window leaves a running infinite booster in the choice with count 0; the third
  // runs without being in the choice at all.
  b.choice.AddActivePreBoost(ECurrencyType::PreBoost2, 0);
  b.Begin();
  // PreBoost2 has two reasons to be placed but appears once.
  EXPECT_EQ(b.put, (std::vector<std::string>{"b", "r"}));
  b.context->SetActionInput(true);
  EXPECT_EQ(b.currencies.balances[ECurrencyType::PreBoost2], 3);
  // The report follows the entries of the choice, not the placements: PreBoost2 is reported
  // although its balance stays at 3, and the third kind, absent from the choice, is not.
  EXPECT_EQ(b.consumed, (std::vector<ECurrencyType>{ECurrencyType::PreBoost2}));
  EXPECT_TRUE(b.choice.GetActivePreBoosts().empty());
}

TEST(PreboostController, ALevelLeftBeforeItsFirstMovePaysNothingAndKeepsTheChoice) {
  PreboostBoard b;
  b.currencies.balances = {{ECurrencyType::PreBoost1, 1}};
  b.choice.AddActivePreBoost(ECurrencyType::PreBoost1, 1);
  b.Begin();
  EXPECT_EQ(b.put.size(), 1u);
  // Destroys the scope together with the controller, so this shows that teardown itself does not
  // pay. From here on only the fixture's own members may be read.
  b.board.reset();
  EXPECT_EQ(b.currencies.balances[ECurrencyType::PreBoost1], 1);
  EXPECT_TRUE(b.choice.IsContainsActivePreBoost(ECurrencyType::PreBoost1));
  EXPECT_TRUE(b.consumed.empty());
}

TEST(PreboostSpawnLauncher, NothingToPlaceEndsWithinLaunchAndALaterPlacementIsNotItsEnd) {
  PreboostBoard b;
  int starts = 0;
  // The start signal is raised even when there is nothing to place, so its listeners cannot take
  // it as proof that boosters will follow.
  auto s = b.board->adder->OnPreboostSpawnStart.Subscribe([&] { ++starts; });
  b.step->Launch();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(b.done, 1) << "done before Launch returned";
  // Bought moves place boosters through the same door later in the level.
  b.board->adder->AddPreboostsOnField({{EBlockType::BOMB, EBombType::SMALL}}, false);
  // Enough steps for the direct placement to land; the done count must still be 1 afterwards,
  // because the begin step has already ended.
  b.board->Step(200);
  EXPECT_EQ(b.put, (std::vector<std::string>{"b"}));
  EXPECT_EQ(b.done, 1);
}

// ---- contents and their order, with stand-ins ----

class RecordingPlacer : public IAddBoostsOnFieldController {
 public:
  // The log grows with each call while the stored queue is replaced, so a size read after a second
  // call belongs to that call alone.
  void AddPreboostsOnActived(std::deque<EVisualEffectType> effect) override {
    log.push_back("effects " + std::to_string(effect.size()));
    effects = std::move(effect);
  }
  void AddPreboostsOnField(std::deque<BoostSpawnModel> spawnQueue, bool useBlockPoints) override {
    log.push_back(std::string("field ") + (useBlockPoints ? "points" : "chips"));
    boosters = std::move(spawnQueue);
  }
  std::vector<std::string> log;
  std::deque<EVisualEffectType> effects;
  std::deque<BoostSpawnModel> boosters;
};

// Records the mode switches and ignores activations, which the tests here have no need of.
class RecordingAirplanes : public IBlockAirplaneActivationController {
 public:
  void EnablePreboost(bool enable) override { enabled.push_back(enable); }
  void Activate(IBlockModel&) override {}
  void ActivateTarget(IBlockModel&, std::int32_t, const ExplosionData*, IBlockModel*, const ExplosionData*,
                      const std::vector<Vector2Int>*) override {}
  std::vector<bool> enabled;
};

TEST(PreboostController, EachOccurrenceDrawsItsContentsAndAirplaneEntriesSwitchTheModeOn) {
  // The scripted values are handed out in order, which makes the choice between fixed and variant
  // contents predictable.
  board::testing::ScriptedSeedRandom random;
  // Preboost1 (with a variant): above 0.5 the variant, 0.5 and below the fixed contents.
  random.values = {0.7, 0.5, 0.2};
  PreboostDatabase database(ShippedRows(), random);
  PreboostCurrencyConverter converter;
  fakes::FakeCurrencyStorage currencies;
  board::testing::PreboostInfiniteTimes infinite;
  economy::PreBoostsVirtualStorage choice;
  RecordingPlacer placer;
  RecordingAirplanes airplanes;
  InteractionContext context;
  PreboostController controller(database, currencies, infinite, converter, placer, choice, &airplanes, context);

  // Traced in order: 0.7 gives the first kind its vertical variant, 0.5 its fixed horizontal
  // rocket, the debug kind an airplane, the second kind a small bomb, 0.2 a horizontal rocket
  // again, and the debug kind another airplane. That spells "vhabha".
  controller.AddPreboostsOnField({EPreboostType::Preboost1, EPreboostType::Preboost1, EPreboostType::DebugPreboost4,
                                  EPreboostType::Preboost2, EPreboostType::Preboost1, EPreboostType::DebugPreboost4});
  EXPECT_EQ(random.draws, 3) << "one draw per occurrence of a kind with a variant, none for the others";
  // The airplane effects are handed over before the boosters, one effect for each of the two
  // airplanes.
  EXPECT_EQ(placer.log, (std::vector<std::string>{"effects 2", "field points"}));
  std::string kinds;
  // Whatever is not a rocket or an airplane becomes 'b', which is enough here since no rainbow
  // kind was requested.
  for (const BoostSpawnModel& booster : placer.boosters)
    kinds += booster.Bomb == EBombType::VERTICAL     ? 'v'
             : booster.Bomb == EBombType::HORIZONTAL ? 'h'
             : booster.Bomb == EBombType::AIRPLANE   ? 'a'
                                                     : 'b';
  EXPECT_EQ(kinds, "vhabha");
  EXPECT_EQ(placer.effects, (std::deque<EVisualEffectType>{EVisualEffectType::BOOST_AIR_ACTIVES,
                                                           EVisualEffectType::BOOST_AIR_ACTIVES}));
  EXPECT_EQ(airplanes.enabled, (std::vector<bool>{true, true}));

  // The debug kind reaches the begin only when chosen; it has no infinite variant.
  placer.log.clear();
  infinite.running = {ECurrencyType::InfinitePreBoost1, ECurrencyType::InfinitePreBoost2,
                      ECurrencyType::InfinitePreBoost3};
  // The three scripted values are used up, so from here the number of boosters is checked and not
  // their contents.
  controller.AddPreboostsOnFieldFromBoostModel();
  EXPECT_EQ(placer.boosters.size(), 3u);
  choice.AddActivePreBoost(ECurrencyType::DebugPreBoost4, 1);
  controller.AddPreboostsOnFieldFromBoostModel();
  // Three from the timers plus the chosen debug kind. The earlier three are not added on top, as
  // the recorder keeps the latest queue.
  EXPECT_EQ(placer.boosters.size(), 4u);
}

TEST(PreboostCurrencyConverter, KindsMapToTheirCurrenciesAndAnUnknownKindToTheFirst) {
  // A number outside the known kinds does not throw: 9 converts like 0.
  PreboostCurrencyConverter converter;
  const std::pair<std::int32_t, ECurrencyType> cases[] = {
      {0, ECurrencyType::PreBoost1},      {1, ECurrencyType::PreBoost2}, {2, ECurrencyType::PreBoost3},
      {3, ECurrencyType::DebugPreBoost4}, {9, ECurrencyType::PreBoost1},
  };
  for (const auto& [kind, currency] : cases)
    EXPECT_EQ(converter.Convert(static_cast<EPreboostType>(kind)), currency) << kind;
}

TEST(PreboostGameData, TheReaderNamesTheFieldAtFault) {
  const std::string good = R"({"PreBoostType": 1, "PreBoostData": [{"Type": 0, "CurrentType": 1, "Bomb": 2}]},
                              {"PreBoostType": 2, "PreBoostData": []}, {"PreBoostType": 3, "PreBoostData": []})";
  // Puts the row under test in front of three good ones, so its faults are reported at index 0 and
  // a successful read has four rows.
  const auto with = [&](const std::string& first) { return R"({"_preBoostData": [)" + first + "," + good + "]}"; };
  struct Case {
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {"[]", "_preBoostData"},
      {with(R"({"PreBoostData": []})"), "_preBoostData[0].PreBoostType"},
      {with(R"({"PreBoostType": 0, "PreBoostData": [{"Type": 0, "CurrentType": "BOX"}]})"),
       "_preBoostData[0].PreBoostData[0].CurrentType"},
  };
  for (const Case& c : cases) {
    const auto read = ReadPreboostGameData(c.text);
    // Error() is read next, so a read that succeeds by mistake has to stop the test here.
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << read.Error().Text();
  }
  // An entry with nothing but its Type is accepted: CurrentType and Bomb may be left out.
  const auto read = ReadPreboostGameData(with(R"({"PreBoostType": 0, "PreBoostData": [{"Type": 1}]})"));
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_EQ(read->size(), 4u);
}

// Rows are taken as written: a key the rows do not have, a kind no placement asks for, a kind
// without a row and a Bomb entry that names no special all read.
TEST(PreboostGameData, OddRowsAreReadAsWritten) {
  struct Case {
    const char* rows;
    std::size_t count;
    EBlockType firstBlock;  // of the first row's first entry
  };
  // Only the row count and the first entry's block are compared, so the Bomb 9 case shows that the
  // value is accepted, not what it turns into.
  const Case cases[] = {
      {R"({"PreBoostType": 0, "Colour": 1, "PreBoostData": [{"Type": 0, "CurrentType": 2, "Shade": 3}]})", 1,
       EBlockType::RAINBOW},
      {R"({"PreBoostType": 7, "PreBoostData": [{"Type": 0, "CurrentType": 2}]})", 1, EBlockType::RAINBOW},
      {R"({"PreBoostType": 0, "PreBoostData": [{"Type": 0, "CurrentType": 0}]})", 1, EBlockType::CHIP},
      {R"({"PreBoostType": 1, "PreBoostData": [{"Type": 0, "CurrentType": 1, "Bomb": 9}]},
          {"PreBoostType": 2, "PreBoostData": []})",
       2, EBlockType::BOMB},
  };
  for (const Case& c : cases) {
    const auto read = ReadPreboostGameData(R"({"_preBoostData": [)" + std::string(c.rows) + "]}");
    ASSERT_TRUE(read) << c.rows << ": " << read.Error().Text();
    ASSERT_EQ(read->size(), c.count) << c.rows;
    // Guards the front() call below, which is undefined on an empty list.
    ASSERT_FALSE(read->front().PreBoostData.empty()) << c.rows;
    EXPECT_EQ(read->front().PreBoostData.front().CurrentType, c.firstBlock) << c.rows;
  }
}

// The placement puts what an entry names; a kind the block data lacks leaves its chip, since
// building it throws, and the begin step still ends.
TEST(PreboostController, BombEntriesArePlacedAsWrittenAndAKindWithoutBlockDataIsPassedOver) {
  // One kind with three entries, so choosing it once asks for three placements, the first of which
  // cannot be built.
  auto rows = ReadPreboostGameData(R"({"_preBoostData": [{"PreBoostType": 0, "PreBoostData": [
      {"Type": 0, "CurrentType": 999}, {"Type": 0, "CurrentType": 3}, {"Type": 0, "CurrentType": 2}]}]})");
  ASSERT_TRUE(rows) << rows.Error().Text();
  PreboostBoard b(std::move(*rows));
  std::vector<EBlockType> types;
  auto s =
      b.board->board.board.model.OnBlockPut.Subscribe([&](IBlockModel& put) { types.push_back(put.CurrentType()); });
  b.choice.AddActivePreBoost(ECurrencyType::PreBoost1, 1);
  // Created after the board, so it covers the begin step and not the setup.
  fakes::ErrorLog errors;
  b.Begin();
  // The failed entry does not stop the two behind it, and they keep their written order.
  EXPECT_EQ(types, (std::vector<EBlockType>{EBlockType::BOX, EBlockType::RAINBOW}));
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
}

TEST(PreboostDatabase, ALaterRowOfAKindReplacesTheEarlierOne) {
  const auto read = ReadPreboostGameData(R"({"_preBoostData": [
      {"PreBoostType": 0, "PreBoostData": [{"Type": 0, "CurrentType": 1, "Bomb": 0}],
       "PreBoostRandomData": [{"Type": 0, "CurrentType": 1, "Bomb": 1}]},
      {"PreBoostType": 1, "PreBoostData": []}, {"PreBoostType": 2, "PreBoostData": []},
      {"PreBoostType": 3, "PreBoostData": []},
      {"PreBoostType": 0, "PreBoostData": [{"Type": 0, "CurrentType": 2, "Bomb": -1}]}]})");
  ASSERT_TRUE(read) << read.Error().Text();
  board::testing::ScriptedSeedRandom random;
  PreboostDatabase database(*read, random);
  // The later row has no random variant, so the earlier one's stays and a draw above 0.5 takes it.
  random.values = {0.2, 0.9};
  const std::vector<PreboostData>& fixed = database.Get(EPreboostType::Preboost1);
  ASSERT_EQ(fixed.size(), 1u);
  // The rainbow comes from the last row; the first row's bomb would mean that its fixed contents
  // had survived.
  EXPECT_EQ(fixed[0].CurrentType, EBlockType::RAINBOW);
  const std::vector<PreboostData>& drawn = database.Get(EPreboostType::Preboost1);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].Bomb, EBombType::HORIZONTAL);
}

}  // namespace
