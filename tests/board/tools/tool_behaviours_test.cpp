// What each tool does to a real board with the game's damage rules: the hammer's cell and
// its four lines to the edge, the shovel's one blow, the tongs' free exchange of two side
// neighbours and the match check after it. Fixed steps of 0.02 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/activation_scene.h"
#include "board/activation/explosion/rocket_lines.h"
#include "board/fakes/tools_fakes.h"
#include "board/tools/hammer_and_shovel.h"
#include "board/tools/tongs.h"
#include "board/tools/tool_announcements.h"

namespace board {
namespace {

using activation_test::Cell;
using activation_test::kStep;

// Answers false to each request, so no match is ever made through it. The blocks are kept in the
// order asked, repeats included, which lets a test check both the order and the number of
// requests.
struct RecordingToolMatches : IBlockMatchController {
  bool TryMatch(IBlockModel& origin, const std::vector<IBlockModel*>*) override {
    asked.push_back(&origin);
    return false;
  }
  IBlockModel* GetWaitBlockTryMatch(IBlockModel&) override { return nullptr; }
  std::vector<IBlockModel*> asked;
};

// The board and its damage rules, with the three behaviours made over them; the
// hammer and shovel refuse boxes.
struct ToolBoard {
  // The behaviours are optionals filled here because the timers, the rocket pattern and the
  // announcements they need come out of the scene's scope, which exists only once the scene has
  // been built from the rows.
  explicit ToolBoard(const std::vector<std::string>& rows) : scene(rows) {
    timers = &scene.scope.Resolve<app::IAmbitEventFixedUpdate>();
    pattern.emplace(scene.scope.Resolve<IRocketExplosionPatternController>());
    auto& announcements = scene.scope.Resolve<BoardAnnouncements>();
    hammer.emplace(scene.board.model, *scene.context, *scene.door, matches, *pattern, settings, announcements, tools);
    shovel.emplace(scene.board.model, *scene.context, *scene.door, *timers, settings, announcements, tools);
    tongs.emplace(scene.board.model, matches, *scene.context, *timers, tools);
    hammer->Initialize();
    shovel->Initialize();
    subs += scene.door->OnBlocksExplode.Subscribe(
        [this](const std::shared_ptr<StartExplosionData>&, const ExplosionWave& wave) {
          // A wave is kept as its cells joined by spaces, in the wave's own order: cells (0,1) and
          // (1,0) become "0,1 1,0". The step number beside it is what the timing checks subtract.
          std::string cells;
          for (const auto& entry : wave) cells += (cells.empty() ? "" : " ") + Cell(entry.Position);
          waves.push_back({step, cells});
        });
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Counted before the scene runs, so whatever is reported during a step carries that step's
      // number, and the first step is 1.
      ++step;
      scene.Step();
      // The hammer is given no timers, unlike the shovel and the tongs, so it is advanced by hand
      // here, after the scene has made the same step.
      hammer->CustomFixedUpdate(kStep);
    }
  }
  // Runs the tool on the cells; the step at which it reported its end (-1: not yet,
  // after `limit` steps).
  int Use(IToolBehaviour& tool, std::vector<Vector2Int> cells, int limit = 300) {
    int finishedAt = -1;
    tool.RunUseTool(std::move(cells), [&] { finishedAt = step; });
    // Stops at the step in which the end was reported. An end reported inside RunUseTool itself
    // would run no step at all and return the current number.
    for (int i = 0; i < limit && finishedAt < 0; ++i) Step();
    return finishedAt;
  }

  // Declaration order matters: the scene comes first and so is destroyed last, after the
  // behaviours made over it, and the subscriptions at the bottom go before the waves they write
  // to.
  activation_test::ActivationScene scene;
  RecordingToolMatches matches;
  ToolSettingsDatabase settings{{{EToolType::SHOVEL, {EBlockType::BOX}}, {EToolType::HAMMER, {EBlockType::BOX}}}};
  ToolAnnouncements tools;
  app::IAmbitEventFixedUpdate* timers = nullptr;
  std::optional<ToolHammerExplosionPattern> pattern;
  std::optional<ToolHammerBehaviour> hammer;
  std::optional<ToolShovelBehaviour> shovel;
  std::optional<ToolTongsBehaviour> tongs;
  int step = 0;
  struct Wave {
    int step;
    std::string cells;
  };
  std::vector<Wave> waves;
  engine::SubscriptionBag subs;
};

std::vector<std::string> NineByNine() { return std::vector<std::string>(9, "........."); }

TEST(Hammer, StrikesItsCellThenFourLinesToTheEdgeOneCellPerBeat) {
  // The bottom-left corner of an empty 9 x 9 board: the right and upper lines run 8
  // cells, the others end at once.
  ToolBoard b(NineByNine());
  ASSERT_EQ(b.hammer->CheckPosition({{0, 0}}), ECheckToolType::START) << "an empty cell is a target";
  const int end = b.Use(*b.hammer, {{0, 0}});
  ASSERT_EQ(b.waves.size(), 8u) << "the empty cell takes no direct hit, and empty waves deal nothing";
  for (std::size_t k = 0; k < b.waves.size(); ++k) {
    const auto d = std::to_string(k + 1);
    EXPECT_EQ(b.waves[k].cells, "0," + d + " " + d + ",0") << "the upper line, then the right one";
    // 0.06 s is three steps of 0.02 s, so the wave with index 7 is expected 21 steps after the
    // first.
    EXPECT_EQ(b.waves[k].step - b.waves[0].step, 3 * static_cast<int>(k)) << "0.06 s between waves";
  }
  // 1.5 s to the first blow (the neighbours follow 0.06 s after it), 0.6 s from it to the end.
  const int firstBlow = b.waves[0].step - 3;
  EXPECT_NEAR(firstBlow, 1 + 75, 1);
  EXPECT_EQ(end - firstBlow, 30);
  EXPECT_EQ(b.waves.back().step - firstBlow, 24) << "the farthest cells 0.48 s after the tapped one";
}

TEST(Hammer, LinesGoThroughCupsAndBlacklistedBlocksButItsCellMustNotBeBlacklisted) {
  ToolBoard b({"R.C.X.R"});
  EXPECT_EQ(b.hammer->CheckPosition({{4, 0}}), ECheckToolType::IGNORE) << "a box is refused as the target";
  EXPECT_EQ(b.hammer->CheckPosition({{9, 0}}), ECheckToolType::IGNORE) << "off the board";
  EXPECT_EQ(b.hammer->CheckPosition({}), ECheckToolType::DROP);
  b.Use(*b.hammer, {{0, 0}});
  // With a single row and the target at its left end, only the right line has cells, so each wave
  // holds one cell. The first entry is the direct hit on the chip at 0,0, which the empty corner
  // of the test above does not give.
  std::vector<std::string> struck;
  for (const auto& wave : b.waves) struck.push_back(wave.cells);
  EXPECT_EQ(struck, (std::vector<std::string>{"0,0", "1,0", "2,0", "3,0", "4,0", "5,0", "6,0"}));
  // A cell named in a wave does not show that its block was hit, so the hits are looked up
  // separately.
  EXPECT_NE(std::find(b.scene.hits.begin(), b.scene.hits.end(), "6,0"), b.scene.hits.end())
      << "the chip behind the cup and the box is hit";
}

TEST(Hammer, AChipStillCoveredIsOfferedToTheMatchCheckOncePerBlow) {
  // Ice of two under the hammer, nothing around: the direct hit and the three waves
  // (empty, the four empty neighbours, empty) each leave it covered.
  ToolBoard b({"...", "...", "..."});
  auto& factory = b.scene.board.factory;
  auto iced = factory.CreateBlockWithModel(
      factory.CreateBlock(EBlockType::CHIP, {1, 1}, 1, EChipType::RED, EBombType::NONE), EBlockType::ICE, 2);
  b.scene.board.model.PutBlock(iced);
  b.Use(*b.hammer, {{1, 1}});
  EXPECT_EQ(iced->CurrentType(), EBlockType::ICE);
  // The same pointer four times: one more request, one fewer, or a request for another block fails
  // the comparison.
  EXPECT_EQ(b.matches.asked, std::vector<IBlockModel*>(4, iced.get()));
}

TEST(Shovel, DigsOneCellOnceASecondAfterTheTouch) {
  // Rows are written from the top, so y 0 is the last string: {0, 0} is the dot, {1, 1} the G and
  // {2, 1} the X.
  ToolBoard b({"RGX", ".BR"});
  EXPECT_EQ(b.shovel->CheckPosition({{0, 0}}), ECheckToolType::IGNORE) << "an empty cell";
  EXPECT_EQ(b.shovel->CheckPosition({{5, 5}}), ECheckToolType::IGNORE) << "off the board";
  EXPECT_EQ(b.shovel->CheckPosition({{2, 1}}), ECheckToolType::IGNORE) << "a blacklisted box";
  EXPECT_EQ(b.shovel->CheckPosition({{1, 1}}), ECheckToolType::START);
  const int end = b.Use(*b.shovel, {{1, 1}});
  // One second is 50 steps of 0.02 s, with one step of tolerance for where the timer falls.
  EXPECT_NEAR(end, 50, 1);
  ASSERT_EQ(b.waves.size(), 1u);
  EXPECT_EQ(b.waves[0].cells, "1,1");
  EXPECT_EQ(b.waves[0].step, end);
  EXPECT_TRUE(b.matches.asked.empty()) << "the shovel asks for no match";
  ASSERT_FALSE(b.scene.audio.played.empty());
  EXPECT_EQ(b.scene.audio.played.front(), ECoreAudio::TOOL_SHOVEL);
}

TEST(Shovel, HitsTheBlockFoundInTheCellWhenTheBlowComes) {
  ToolBoard b({"RG"});
  std::vector<IBlockModel*> damaged;
  auto sub = b.scene.door->OnBlockDamage.Subscribe(
      [&](IBlockModel& block, const BlockDamageInfo&) { damaged.push_back(&block); });
  bool finished = false;
  b.shovel->RunUseTool({{0, 0}}, [&] { finished = true; });
  // 25 steps are 0.5 s, half of the wait. The block is exchanged there, and the 30 steps after it
  // bring the total to 55, past the blow at about 50.
  b.Step(25);
  auto replacement = b.scene.board.Make('B', {0, 0});
  b.scene.board.model.PutBlock(replacement);
  b.Step(30);
  ASSERT_TRUE(finished);
  EXPECT_EQ(damaged, std::vector<IBlockModel*>{replacement.get()}) << "the block that came in meanwhile is dug";
}

TEST(HammerAndShovel, CoconutsTakeTwoFromTheHammerAndOneFromTheShovel) {
  // A new board for each tool, so that each blow starts from the full health of 3: the hammer
  // leaves 3 - 2 = 1 and the shovel 3 - 1 = 2.
  for (const bool hammer : {true, false}) {
    SCOPED_TRACE(hammer ? "hammer" : "shovel");
    ToolBoard b({"O"});
    IBlockModel* coconut = b.scene.At({0, 0});
    ASSERT_EQ(coconut->TotalHealth(), 3);
    // The cast gives both branches of the conditional a common type; without it the two unrelated
    // behaviour classes would not compile here.
    b.Use(hammer ? static_cast<IToolBehaviour&>(*b.hammer) : *b.shovel, {{0, 0}});
    EXPECT_EQ(coconut->TotalHealth(), hammer ? 1 : 2);
  }
}

TEST(Tongs, OfferTheSwappableSideNeighboursUpDownRightLeft) {
  ToolBoard b({"RXR", "GBY", "#RG"});
  // No answer and an empty answer both come out as an empty list, so the comparisons below do not
  // tell them apart.
  const auto sel = [&](Vector2Int a) {
    return b.tongs->GetElementsForSelection({a}).value_or(std::vector<Vector2Int>{});
  };
  EXPECT_EQ(sel({1, 1}), (std::vector<Vector2Int>{{1, 0}, {2, 1}, {0, 1}})) << "the box above is no block to swap";
  EXPECT_EQ(b.tongs->CheckPosition({{1, 1}}), ECheckToolType::NEED_MORE);
  EXPECT_EQ(b.tongs->CheckPosition({{1, 2}}), ECheckToolType::IGNORE) << "a box is not taken";
  EXPECT_EQ(b.tongs->CheckPosition({{0, 0}}), ECheckToolType::IGNORE) << "no board cell";
  // Second cells for a first one of {1, 1}: the right and lower neighbours are accepted, while the
  // diagonal, the cell itself, the box above and the corner without a cell are refused.
  const struct {
    Vector2Int second;
    ECheckToolType answer;
  } seconds[] = {{{2, 1}, ECheckToolType::START},  {{1, 0}, ECheckToolType::START},  {{2, 2}, ECheckToolType::IGNORE},
                 {{1, 1}, ECheckToolType::IGNORE}, {{1, 2}, ECheckToolType::IGNORE}, {{0, 0}, ECheckToolType::IGNORE}};
  for (const auto& s : seconds) EXPECT_EQ(b.tongs->CheckPosition({{1, 1}, s.second}), s.answer) << Cell(s.second);
  // A third cell is refused even though each of the two neighbours would do alone.
  EXPECT_EQ(b.tongs->CheckPosition({{1, 1}, {2, 1}, {0, 1}}), ECheckToolType::IGNORE);
}

TEST(Tongs, AMarshmallowJustUnderTheLiquidIsNotLiftedOutOfIt) {
  ToolBoard b({"RRR", "RRR", "RRR"});
  auto& model = b.scene.board.model;
  // With the liquid's position at 2, the marshmallow at y 1 is in the row just below it and the
  // chip at {1, 2} in the row above. Only the exchange across that border is refused, whichever
  // cell is taken first; the sideways one stays allowed.
  model.SetLevelWater(2);
  ASSERT_EQ(model.PositionYWater(), 2);
  model.PutBlock(
      b.scene.board.factory.CreateBlock(EBlockType::MARSHMALLOW, {1, 1}, 1, EChipType::NONE, EBombType::NONE));
  const auto sel = [&](Vector2Int a) {
    return b.tongs->GetElementsForSelection({a}).value_or(std::vector<Vector2Int>{});
  };
  EXPECT_EQ(sel({1, 1}), (std::vector<Vector2Int>{{1, 0}, {2, 1}, {0, 1}}));
  EXPECT_EQ(sel({1, 2}), (std::vector<Vector2Int>{{2, 2}, {0, 2}})) << "nor taken from above";
  EXPECT_EQ(b.tongs->CheckPosition({{1, 1}, {1, 2}}), ECheckToolType::IGNORE);
  EXPECT_EQ(b.tongs->CheckPosition({{1, 2}, {1, 1}}), ECheckToolType::IGNORE);
  EXPECT_EQ(b.tongs->CheckPosition({{1, 1}, {2, 1}}), ECheckToolType::START);
}

// The tools framework disposes every behaviour at each level load: a running tongs figure
// must not outlive it, as the hammer's and the shovel's do not.
TEST(Tongs, DisposingThemEndsTheirFigureAsTheOtherToolsDo) {
  ToolBoard b({"RGB"});
  std::vector<EToolType> disposed;
  auto listen = b.tools.OnToolDispose.Subscribe([&](EToolType tool) { disposed.push_back(tool); });
  // No use was started, so the announcement has to come from disposing itself and not from ending
  // a running exchange.
  b.tongs->Dispose();
  EXPECT_EQ(disposed, std::vector<EToolType>{EToolType::TONGS});
}

TEST(Tongs, ExchangeAtTheNextStepHoldTheCellsAndCheckBothBlocksAtTheEnd) {
  ToolBoard b({"RGB"});
  // The blocks are remembered by address before the exchange, so the later checks follow the
  // blocks and not the cells.
  IBlockModel* red = b.scene.At({0, 0});
  IBlockModel* green = b.scene.At({1, 0});
  bool finished = false;
  b.tongs->RunUseTool({{0, 0}, {1, 0}}, [&] { finished = true; });
  EXPECT_EQ(b.scene.At({0, 0}), red) << "nothing moves within the call";
  b.Step();
  EXPECT_EQ(b.scene.At({0, 0}), green);
  EXPECT_EQ(b.scene.At({1, 0}), red);
  EXPECT_TRUE(b.scene.Locked({0, 0}) && b.scene.Locked({1, 0}));
  // 104 steps, or 2.08 s, have passed after this and the end must not have come. Three more make
  // 107 steps, or 2.14 s, which puts the end at 2.1 s between the two checks.
  b.Step(103);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(b.matches.asked.empty()) << "no match is looked for before the release";
  b.Step(3);
  ASSERT_TRUE(finished) << "2.1 s after the touch";
  EXPECT_FALSE(b.scene.Locked({0, 0}) || b.scene.Locked({1, 0}));
  // The block that stood in the first cell given is asked about first, although it now stands in
  // the second.
  EXPECT_EQ(b.matches.asked, (std::vector<IBlockModel*>{red, green}));
  EXPECT_EQ(b.scene.At({1, 0}), red) << "the exchange stands without a match";
}

}  // namespace
}  // namespace board
