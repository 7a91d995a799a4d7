// Mark generators: hits count a generator down and ready it; a ready generator fires when the
// board settles or a move is made, marking the chips the seeded random picks; a generator goes
// whole with any of its blocks and follows its blocks' moves; the idle timer.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "board/model/chip/chip_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/marks_ribbons_test_support.h"
#include "board/objects/specials/specials_level_data.h"
#include "engine/anim/clip_player.h"

namespace {

using namespace marks_ribbons_test;

// The counter is the number of hits until the generator is ready, and the amount is how many chips
// one firing is asked to mark.
MarkGeneratorData Generator(std::vector<Vector2Int> parts, std::int32_t counter, std::int32_t amount) {
  return {std::move(parts), counter, amount};
}

class MarkGenerators : public MarkRibbonScope {
 protected:
  // A board of chips with the generators on their cells.
  void LoadGenerators(std::int32_t width, std::int32_t height, std::vector<MarkGeneratorData> generators,
                      std::vector<Vector2Int> without = {}) {
    // The list is taken by value so it can grow: the generators' cells join those without a chip.
    // This has to happen before the generators are moved into the level data.
    for (const auto& g : generators) without.insert(without.end(), g.Parts.begin(), g.Parts.end());
    LevelData data = board_test::ChipBoard(width, height, without);
    data.Of<MarkGeneratorLevelData>().MarkGenerators = std::move(generators);
    Load(data);
    // Records marked cells in order. Tests that build their own level data and call Load()
    // directly do not pass here and must subscribe themselves.
    _generated = Activation().OnBlockGenerated.Subscribe(
        [this](IMarkGeneratorModel&, IBlockModel& block) { marked.push_back(block.Position()); });
  }
  MarkGeneratorMechanic& Mechanic() {
    // Searches all mechanics by their actual type and throws if there is none, so callers can use
    // the reference without a check.
    for (auto* m : scope.ResolveAll<IMechanic>())
      if (auto* g = dynamic_cast<MarkGeneratorMechanic*>(m)) return *g;
    throw std::logic_error("no mark generator mechanic");
  }
  IMarkGeneratorActivationAnimator& Activation() { return scope.Resolve<IMarkGeneratorActivationAnimator>(); }
  // Needs at least one generator, since front() on an empty list is undefined; do not call it
  // after the last generator is gone.
  IMarkGeneratorModel& First() { return *Mechanic().Generators().front(); }
  MarkGeneratorView* ViewOf(const IMarkGeneratorModel& g) {
    return dynamic_cast<MarkGeneratorView*>(scope.Resolve<IMarkGeneratorViewController>().GetMarkGeneratorView(g));
  }
  bool Playing(const IMarkGeneratorModel& g, const char* clip) {
    auto* player = ViewOf(g)->Owner().GetComponent<engine::ClipPlayer>();
    return player && player->IsPlaying(clip);
  }
  void Hit(Vector2Int cell, int times = 1) {
    // Looks the block up anew for each hit, so no pointer is kept across damage that may change
    // the cell.
    for (int i = 0; i < times; ++i) Damage().DealDamage(At(cell), 1);
  }
  // Looks at the top layer only, so a mark lying under ice would not count here.
  bool IsMarked(Vector2Int cell) { return At(cell) && At(cell)->CurrentType() == EBlockType::MARK; }
  std::vector<Vector2Int> marked;

 private:
  engine::Subscription _generated;
};

// Three hits spread over both cells take the shared counter from 3 to 0. A fourth gives no sound
// and does not take it below 0.
TEST_F(MarkGenerators, HitsCountDownToReadyAndAReadyGeneratorTakesNoMoreHits) {
  LoadGenerators(4, 4, {Generator({{0, 0}, {1, 0}}, 3, 2)});
  Hit({0, 0});
  EXPECT_EQ(First().GenerateCounter(), 2);
  EXPECT_TRUE(Playing(First(), "GeneratorDamage1"));
  Hit({1, 0});
  EXPECT_TRUE(Playing(First(), "GeneratorDamage2")) << "a hit on any of its cells counts";
  Hit({0, 0});
  EXPECT_TRUE(First().IsReadyToGenerate());
  EXPECT_TRUE(Playing(First(), "GeneratorDamage3"));
  EXPECT_EQ(audio.played, (std::vector<ECoreAudio>{ECoreAudio::MARK_GENERATOR_ACTIVATION_PART,
                                                   ECoreAudio::MARK_GENERATOR_ACTIVATION_PART,
                                                   ECoreAudio::MARK_GENERATOR_ACTIVATION_FULL}));
  audio.played.clear();
  Hit({1, 0});
  EXPECT_TRUE(audio.played.empty());
  EXPECT_EQ(First().GenerateCounter(), 0);
  EXPECT_EQ(At({0, 0})->CurrentType(), EBlockType::MARK_GENERATOR) << "damage never takes a generator cell";
  EXPECT_TRUE(marked.empty()) << "nothing fires before the board settles";
}

// Two hits take the counter from 2 to 0, the settling marks three chips, and the counter is back
// at 2.
TEST_F(MarkGenerators, AReadyGeneratorFiresWhenTheBoardSettlesAndCountsAgainFromItsRecord) {
  LoadGenerators(4, 4, {Generator({{0, 0}}, 2, 3)});
  Hit({0, 0}, 2);
  audio.played.clear();
  Stir();
  EXPECT_EQ(marked.size(), 3u);
  for (const Vector2Int c : marked) EXPECT_TRUE(IsMarked(c));
  EXPECT_EQ(Played(ECoreAudio::MARK_GENERATOR_ACTIVATION_FULL), 1u);
  EXPECT_EQ(First().GenerateCounter(), 2);
  EXPECT_FALSE(dynamic_cast<IBlockAnimator&>(Activation()).HaveAnimations()) << "the marks are placed within the step";
  // Settles the board a second time; had the counter stayed at 0, the generator would fire again
  // and marked would grow past three.
  Stir();
  EXPECT_EQ(marked.size(), 3u) << "counting again: no second firing";
}

TEST_F(MarkGenerators, AMoveFiresAReadyGeneratorWithinTheStepThatAcceptsIt) {
  LoadGenerators(4, 4, {Generator({{0, 0}}, 1, 1)});
  Hit({0, 0});
  // The lock keeps the board from settling, so when the generator fires, only the move can have
  // set it off.
  Context().SetFrameState(kHeld, EModelState::Lock, nullptr);
  Step();
  ASSERT_NE(Context().StateMechanic(), EStateMechanic::Not);
  Context().SetActionInput(true);
  Step();
  EXPECT_EQ(marked.size(), 1u) << "the board still runs; the move is the trigger";
  Context().SetFrameState(kHeld, EModelState::Free, nullptr);
}

struct PickCase {
  const char* name;
  std::int32_t amount;
  std::int32_t candidates;
  // The smaller of amount and candidates, except that an amount of 0 still takes one: 3 of 5 gives
  // 3, 3 of 2 gives 2, 0 of 4 gives 1.
  std::size_t expected;
};

class MarkGeneratorPicks : public MarkGenerators, public ::testing::WithParamInterface<PickCase> {};

// Repeats the choice with a second generator of the same seed: one key for each candidate, sorted
// upwards, the first ones taken. Both the cells and their order must agree.
TEST_P(MarkGeneratorPicks, MarkTheCandidatesWithTheSmallestSeededKeysInKeyOrder) {
  const PickCase& c = GetParam();
  // One row: the generator, then the candidate chips; the rest of the row is empty.
  LevelData data = spawning_test::Board(8, 1);
  const EChipType colours[] = {EChipType::RED, EChipType::BLUE, EChipType::GREEN};
  // x % 3 gives blue, green, red in turn, so no two neighbours match and no line forms that would
  // remove candidates.
  for (std::int32_t x = 1; x <= c.candidates; ++x)
    data.Of<ChipLevelData>().Chips.push_back({{x, 0}, colours[x % 3], false});
  data.Of<MarkGeneratorLevelData>().MarkGenerators = {Generator({{0, 0}}, 1, c.amount)};
  Load(data);
  auto generated = Activation().OnBlockGenerated.Subscribe(
      [this](IMarkGeneratorModel&, IBlockModel& block) { marked.push_back(block.Position()); });
  Hit({0, 0});

  // Seeded only after loading and the hit, so the first value drawn at the firing is the first
  // candidate's key.
  random.SetSeed(42);
  app::SeedRandom expect{seedTime};
  expect.SetSeed(42);
  std::vector<std::pair<double, Vector2Int>> keys;
  // Draws in the order of x. The match depends on the mechanic drawing once for each candidate in
  // the same order, so an extra draw there would change the choice.
  for (std::int32_t x = 1; x <= c.candidates; ++x) keys.push_back({expect.value(), {x, 0}});
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vector2Int> chosen;
  for (std::size_t i = 0; i < c.expected; ++i) chosen.push_back(keys[i].second);

  Stir();
  EXPECT_EQ(marked, chosen);
  for (const Vector2Int cell : chosen) {
    const IBlockModel& block = *At(cell);
    // Marking adds a layer and leaves the chip below it in place, with its health and colour.
    ASSERT_EQ(block.Behaviours().size(), 2u);
    EXPECT_EQ(block.Behaviours()[0]->CurrentType(), EBlockType::CHIP);
    EXPECT_EQ(block.Behaviours()[0]->ModuleHealth(), 1);
    EXPECT_EQ(block.Chip(), colours[cell.x % 3]) << "the mark keeps the chip's colour";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkGeneratorPicks,
                         ::testing::Values(PickCase{"three_of_five", 3, 5, 3}, PickCase{"three_of_two", 3, 2, 2},
                                           PickCase{"none_asked_one_taken", 0, 4, 1},
                                           PickCase{"no_candidate", 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The generator asks for 9, more than the row holds, so any chip wrongly accepted as a candidate
// would be marked as well.
TEST_F(MarkGenerators, OnlyFreePlainChipsAreCandidates) {
  // Row 0: generator, a locked chip, a chip under ice, a marked chip, a rocket, one plain chip.
  LevelData data = spawning_test::Board(6, 1);
  data.Of<ChipLevelData>().Chips = {{{1, 0}, EChipType::RED, false},
                                    {{2, 0}, EChipType::BLUE, false},
                                    {{3, 0}, EChipType::GREEN, false},
                                    {{5, 0}, EChipType::RED, false}};
  data.Of<IceLevelData>().Ice = {{{2, 0}, 1}};
  data.Of<MarkGeneratorLevelData>().Marks = {{3, 0}};
  data.Of<SpecialsLevelData>().Bombs = {{EBombType::VERTICAL, {4, 0}}};
  data.Of<MarkGeneratorLevelData>().MarkGenerators = {Generator({{0, 0}}, 1, 9)};
  Load(data);
  auto generated = Activation().OnBlockGenerated.Subscribe(
      [this](IMarkGeneratorModel&, IBlockModel& block) { marked.push_back(block.Position()); });
  Hit({0, 0});
  Context().SetFrameState({1, 0}, EModelState::Lock, nullptr);
  Step();
  Step();
  // The locked chip keeps the board from settling, so a move has to trigger the firing.
  Context().SetActionInput(true);
  Step();
  EXPECT_EQ(marked, (std::vector<Vector2Int>{{5, 0}}));
  Context().SetFrameState({1, 0}, EModelState::Free, nullptr);
}

// Five chips at x = 2 to 6 for two generators that want three each: the first takes three, and the
// second finds two unmarked.
TEST_F(MarkGenerators, TwoReadyGeneratorsFireInFileOrderAndTheSecondFindsTheFirstsMarks) {
  LevelData data = spawning_test::Board(7, 1);
  for (std::int32_t x = 2; x < 7; ++x)
    data.Of<ChipLevelData>().Chips.push_back({{x, 0}, x % 2 ? EChipType::RED : EChipType::BLUE, false});
  data.Of<MarkGeneratorLevelData>().MarkGenerators = {Generator({{0, 0}}, 1, 3), Generator({{1, 0}}, 1, 3)};
  Load(data);
  std::vector<const IMarkGeneratorModel*> by;
  auto generated = Activation().OnBlockGenerated.Subscribe([&](IMarkGeneratorModel& g, IBlockModel& block) {
    by.push_back(&g);
    marked.push_back(block.Position());
  });
  // Hits the second generator first, so that firing in the order of the hits would give a
  // different result from the order in the level data.
  Hit({1, 0});
  Hit({0, 0});
  Stir();
  ASSERT_EQ(marked.size(), 5u) << "three, then the two chips left";
  std::vector<Vector2Int> sorted = marked;
  // std::unique only finds duplicates that are next to each other, so the cells are sorted first;
  // with a single row, x alone is enough.
  std::sort(sorted.begin(), sorted.end(), [](Vector2Int a, Vector2Int b) { return a.x < b.x; });
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "no chip marked twice";
  const auto& generators = Mechanic().Generators();
  // Taking begin() + 3 is valid because both lists grow together and the size of marked was
  // asserted to be 5.
  EXPECT_EQ(std::count(by.begin(), by.begin() + 3, generators[0]), 3);
  EXPECT_EQ(std::count(by.begin() + 3, by.end(), generators[1]), 2);
}

TEST_F(MarkGenerators, OneBlockGoneTakesTheWholeGeneratorAndItsView) {
  LoadGenerators(4, 4, {Generator({{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 3, 1)});
  // Taken while the generator still exists; after the destruction there is no first generator to
  // ask for its view.
  const auto weak = ViewOf(First())->Owner().Weak();
  Damage().DealDestroy(At({2, 2}));
  for (const Vector2Int c : {Vector2Int{1, 1}, Vector2Int{2, 1}, Vector2Int{1, 2}, Vector2Int{2, 2}})
    EXPECT_EQ(At(c), nullptr);
  EXPECT_TRUE(Mechanic().Generators().empty());
  EXPECT_TRUE(scope.Resolve<ILevelDataModel<IMarkGeneratorModel>>().AllData().empty());
  // Destroyed objects leave the scene at this flush, so the weak handle is checked only
  // afterwards.
  ViewScene().FlushDestroyed();
  EXPECT_FALSE(weak);
}

TEST_F(MarkGenerators, TheViewCoversTheBoxOfItsCellsAndFollowsAMovedBlock) {
  // {4, 3} is left without a chip so that the single generator's block has a free cell to move
  // into.
  LoadGenerators(5, 5, {Generator({{1, 1}, {3, 1}, {1, 2}, {3, 2}}, 3, 1), Generator({{4, 4}}, 3, 1)}, {{4, 3}});
  const auto& generators = Mechanic().Generators();
  MarkGeneratorView* wide = ViewOf(*generators[0]);
  // The cells span x 1 to 3 and y 1 to 2, a box of 3 by 2. The longer side, 3, scales all axes,
  // and the centre is (2, 1.5).
  EXPECT_EQ(wide->Owner().GetTransform().localScale, (engine::Vec3{3.0f, 3.0f, 3.0f}));
  EXPECT_EQ(wide->Owner().WorldPosition().x, 2.0f);
  EXPECT_EQ(wide->Owner().WorldPosition().y, 1.5f);
  MarkGeneratorView* single = ViewOf(*generators[1]);
  EXPECT_EQ(single->Owner().GetTransform().localScale, (engine::Vec3{1.0f, 1.0f, 1.0f}));

  // A block of the single generator moves one cell down; its view goes along.
  IBlockModel& block = *At({4, 4});
  auto& blockView = view.AddView(block, {4, 3});
  // Moving the block in the model updates the generator's parts at once, without a step.
  block.SetPosition({4, 3});
  EXPECT_EQ(generators[1]->Parts(), (std::vector<Vector2Int>{{4, 3}}));
  // Places the block's view halfway between the cells and shrinks it, which shows that the
  // generator's view follows the drawn block and not the cell in the model.
  blockView.SetPosition({4.0f, 3.5f, 0.0f});
  blockView.SetScale({0.8f, 0.8f, 0.8f});
  Step();
  EXPECT_EQ(single->Owner().WorldPosition().y, 3.5f);
  EXPECT_EQ(single->Owner().GetTransform().localScale, (engine::Vec3{0.8f, 0.8f, 0.8f}));
}

// Checks the order of the layers from bottom to top: chip, mark, ice. Only the top one shows as
// the block's current type.
TEST_F(MarkGenerators, TheLevelFilesMarksLieDirectlyOnTheBlockUnderItsOtherCovers) {
  LevelData data = board_test::ChipBoard(3, 3);
  data.Of<MarkGeneratorLevelData>().Marks = {{1, 1}};
  data.Of<IceLevelData>().Ice = {{{1, 1}, 1}};
  Load(data);
  const auto& layers = At({1, 1})->Behaviours();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0]->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(layers[1]->CurrentType(), EBlockType::MARK);
  EXPECT_EQ(At({1, 1})->CurrentType(), EBlockType::ICE);
  EXPECT_EQ(At({0, 1})->CurrentType(), EBlockType::CHIP);
}

// ---- idle timer ----

class FixedDraws : public engine::IRandomSource {
 public:
  void InitState(std::int32_t) override {}
  std::int32_t Range(std::int32_t min, std::int32_t) override { return min; }
  // Hands out the draws in turn and starts over after the last. The check for an empty list also
  // avoids a division by zero in the remainder.
  double Value() override { return draws.empty() ? 0.0 : draws[next++ % draws.size()]; }
  std::vector<double> draws;
  std::size_t next = 0;
};

class NoGeneratorViews : public IMarkGeneratorViewController {
 public:
  // Answers that there is no view, so the controller has to keep its timers going without one.
  IMarkGeneratorView* GetMarkGeneratorView(const IMarkGeneratorModel&) const override { return nullptr; }
};

TEST(MarkGeneratorIdleController, DrawsDelaysInItsRangeRedrawsForAReadyGeneratorAndRestsAnotherOne) {
  FixedDraws random;
  // The first draw gives the counting generator the shortest delay, the second gives the ready one
  // almost the longest, and the third is left for the redraw.
  random.draws = {0.0, 0.999999, 0.5};
  NoGeneratorViews views;
  MarkGeneratorIdleController idle(views, random);
  MarkGeneratorModel counting(Generator({{0, 0}}, 3, 1));
  // A counter of 0 makes this generator ready from the start.
  MarkGeneratorModel ready(Generator({{1, 0}}, 0, 1));
  idle.Add(counting);
  idle.Add(ready);
  EXPECT_FLOAT_EQ(counting.IdleTimer(), MarkGeneratorIdleController::IdleMinTime);
  EXPECT_NEAR(ready.IdleTimer(), MarkGeneratorIdleController::IdleMaxTime, 1e-3f);

  idle.CustomUpdate(0.5f);
  EXPECT_FALSE(idle.IsIdle(counting)) << "a delay of 2 s has not run out yet";
  // Four more updates bring the total to 2.5 s, past the delay of 2 s.
  for (int i = 0; i < 4; ++i) idle.CustomUpdate(0.5f);
  EXPECT_TRUE(idle.IsIdle(counting));
  const float rested = counting.IdleTimer();
  idle.CustomUpdate(0.5f);
  EXPECT_EQ(counting.IdleTimer(), rested) << "an idle generator is no longer counted down";

  // Forces the delay to run out. A ready generator does not go idle but draws again, here with
  // 0.5, so the new delay lies inside the range.
  ready.SetIdleTimer(0.0f);
  idle.CustomUpdate(0.5f);
  EXPECT_FALSE(idle.IsIdle(ready));
  EXPECT_GE(ready.IdleTimer(), MarkGeneratorIdleController::IdleMinTime) << "a new delay";
  EXPECT_LE(ready.IdleTimer(), MarkGeneratorIdleController::IdleMaxTime);
}

}  // namespace
