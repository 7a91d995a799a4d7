// Ice time bombs: the counter drops once per counted move after the board has settled,
// not for inputs that are no move, not under ice; at 0 the bomb destroys itself and,
// a moment later, every freezable neighbour is back as a fresh block under one point of
// ice. A bomb whose cell is held when its turn comes ticks once the cell is freed.
#include <gtest/gtest.h>

#include "board/model/block_model_factory.h"
#include "board/model/chip/chip_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/ice_bomb/presentation/ice_bomb_views.h"
#include "board/objects/specials/specials_level_data.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "objects_test_support.h"

namespace {

using namespace objects_test;

// Centre of the 5x5 board that BombBoard() builds, so all eight neighbours lie on the board and
// the ring loop can dereference At() for each of them.
constexpr Vector2Int kBomb{2, 2};

// The bomb's cell is passed to ChipBoard() as one to leave without a chip, so chip and bomb do not
// share it. The closing false keeps the colour given here; the random-colour test passes true with
// EChipType::NONE instead.
LevelData BombBoard(std::int32_t time) {
  LevelData data = board_test::ChipBoard(5, 5, {kBomb});
  data.Of<IceBombLevelData>().IceBombs = {{kBomb, EChipType::YELLOW, time, 1, false}};
  return data;
}

class IceBomb : public ObjectScope {};

// Counts 3, 2, 1, 0 over three counted moves, with one uncounted move in between that must leave
// the 2 as it is.
TEST_F(IceBomb, CountsDownOneMoveAtATimeAndAtZeroFreezesItsRing) {
  Load(BombBoard(3));
  ASSERT_NE(At(kBomb), nullptr);
  EXPECT_EQ(At(kBomb)->CurrentType(), EBlockType::ICETIMEBOMB);
  EXPECT_EQ(At(kBomb)->Chip(), EChipType::YELLOW);
  // Recorded before the first move, because the freeze replaces the neighbours; the loop at the
  // end compares the colour under each new ice layer with this record.
  std::map<Vector2Int, EChipType> colours;
  // Offsets from -1 to 1 on both axes give cells {1, 1} to {3, 3}; the test on dx and dy drops the
  // bomb's own cell, which leaves eight.
  for (std::int32_t dx = -1; dx <= 1; ++dx)
    for (std::int32_t dy = -1; dy <= 1; ++dy)
      if (dx || dy) colours[{kBomb.x + dx, kBomb.y + dy}] = At({kBomb.x + dx, kBomb.y + dy})->Chip();

  EXPECT_EQ(TimeAt(kBomb), 3);
  Move();
  EXPECT_EQ(TimeAt(kBomb), 2);
  Move(false);  // a tool use or a swap taken back
  EXPECT_EQ(TimeAt(kBomb), 2);
  Move();
  EXPECT_EQ(TimeAt(kBomb), 1);
  // Takes the count from 1 to 0. The checks below run without further stepping, so they rely on
  // Move() carrying the board through the explosion and the freeze.
  Move();

  EXPECT_EQ(At(kBomb), nullptr) << "the bomb destroyed itself";
  for (const auto& [cell, colour] : colours) {
    SCOPED_TRACE(::testing::Message() << "(" << cell.x << ", " << cell.y << ")");
    IBlockModel* frozen = At(cell);
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->CurrentType(), EBlockType::ICE);
    EXPECT_EQ(frozen->ModuleHealth(), 1);
    // CurrentType() names the top layer, here the ice, so the colour has to be read from the
    // bottom layer, which is front().
    EXPECT_EQ(frozen->Behaviours().front()->Chip(), colour);
    // The freeze holds its cells while it is pending and has to hand each one back when the ice is
    // in place.
    EXPECT_EQ(Context().GetFrameState(cell), EModelState::Free);
  }
  EXPECT_EQ(At({0, 0})->CurrentType(), EBlockType::CHIP) << "outside the ring";
  // The bomb's record must go together with its block, or a count would remain for a bomb that no
  // longer exists.
  EXPECT_TRUE(IceBombs().AllData().empty());
}

// Two counted moves on a fresh board for each case. A chain lets the bomb count, ice stops it, and
// a count that starts at 0 or below neither drops nor explodes.
TEST_F(IceBomb, WhatCoversItDecidesWhetherItCounts) {
  struct Case {
    const char* name;
    std::int32_t time;
    // A plain function pointer, so the lambdas below may capture nothing; kBomb is a namespace
    // constant and needs no capture.
    void (*cover)(LevelData&);
    std::int32_t afterTwoMoves;
  };
  // Where the bomb counts, the result is the start less two: 5 - 2 = 3. The last two rows show
  // that the explosion comes from the drop to 0, not from finding a count of 0.
  const Case cases[] = {
      {"bare", 5, [](LevelData&) {}, 3},
      {"under ice", 5,
       [](LevelData& d) {
         d.Of<IceLevelData>().Ice = {{kBomb, 1}};
       },
       5},
      {"under a chain", 5,
       [](LevelData& d) {
         d.Of<ChainLevelData>().Chain = {{kBomb, 1}};
       },
       3},
      {"starting at 0", 0, [](LevelData&) {}, 0},
      {"starting below 0", -2, [](LevelData&) {}, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData data = BombBoard(c.time);
    // The cover edits the level data, so it has to be applied before Load() reads it.
    c.cover(data);
    Load(data);
    Move();
    Move();
    EXPECT_EQ(TimeAt(kBomb), c.afterTwoMoves);
    ASSERT_NE(At(kBomb), nullptr) << "nothing explodes";
  }
}

// The count reads 4, 4, 4, 3 over three moves: one wholly under ice, one that breaks the ice, and
// one that starts with the bomb bare.
TEST_F(IceBomb, ABombUnderIceCountsOnOnceTheIceIsBroken) {
  LevelData data = BombBoard(4);
  data.Of<IceLevelData>().Ice = {{kBomb, 1}};
  Load(data);
  Move();
  EXPECT_EQ(TimeAt(kBomb), 4);
  // The ice has one point, so this single damage removes it during the move and leaves the bomb as
  // the top layer.
  Move([this] { Damage().DealDamage(At(kBomb), 1); });
  EXPECT_EQ(At(kBomb)->CurrentType(), EBlockType::ICETIMEBOMB);
  EXPECT_EQ(TimeAt(kBomb), 4) << "the move that broke the ice took its snapshot under the ice";
  Move();
  EXPECT_EQ(TimeAt(kBomb), 3);
}

// The chain has two points, so one hit cannot use it up. The empty cell at the end therefore shows
// that the bomb takes the rest of its chain along.
TEST_F(IceBomb, AChainedBombAtZeroHitsItsChainAndGoesWithIt) {
  LevelData data = BombBoard(1);
  data.Of<ChainLevelData>().Chain = {{kBomb, 2}};
  Load(data);
  std::vector<EBlockType> hit;
  // Keeps only damage at the bomb's cell, so hits elsewhere cannot disturb the comparison, and
  // notes which layer took each hit.
  auto sub = Damage().OnBlockDamage.Subscribe([&](IBlockModel& b, const BlockDamageInfo& info) {
    if (b.Position() == kBomb) hit.push_back(info.DamagedModule);
  });
  Move();
  // An exact comparison: one hit on the chain, and no damage reported for the bomb's own layer.
  EXPECT_EQ(hit, std::vector<EBlockType>{EBlockType::CHAIN});
  EXPECT_EQ(At(kBomb), nullptr);
}

TEST_F(IceBomb, TheFreezeWaitsForTheStartDelayAndSkipsHeldAndUnfreezableNeighbours) {
  // A corner bomb with a rocket, a held chip and a box around it.
  LevelData data = board_test::ChipBoard(3, 3, {{0, 0}, {1, 1}, {0, 1}});
  // A count of 9 keeps the countdown out of this test; Invoke() below sets the bomb off whatever
  // its count is.
  data.Of<IceBombLevelData>().IceBombs = {{{0, 0}, EChipType::RED, 9, 1, false}};
  data.Of<SpecialsLevelData>().Bombs = {{EBombType::VERTICAL, {1, 1}}};
  data.Of<BoxLevelData>().Boxes = {{1, {0, 1}}};
  Load(data);
  // The lock is the test's own and is there before the explosion, so the freeze meets a neighbour
  // that something else already holds.
  Context().SetFrameState({1, 0}, EModelState::Lock, nullptr);
  // Invoke() removes the bomb at once, before any step, while the freeze of the neighbours is left
  // to later steps.
  scope.Resolve<IIceBombActivation>().Invoke(*At({0, 0}));
  EXPECT_EQ(At({0, 0}), nullptr);
  EXPECT_NE(Context().GetFrameState({0, 0}), EModelState::Free) << "the emptied cell is held a moment";
  // One step in, the rocket is still a rocket but its cell is already held, so the cell is
  // reserved from the explosion until the ice arrives.
  Step();
  EXPECT_EQ(At({1, 1})->CurrentType(), EBlockType::BOMB) << "not before the start delay";
  EXPECT_NE(Context().GetFrameState({1, 1}), EModelState::Free);
  // Waits for the start delay plus a margin of 0.06 s. No flight time is added, so in this scope
  // the freeze must land as soon as the delay is over.
  Run(iceBombData._timeStartDelay + 0.06f);

  // Looked up only after the run, because freezing puts a fresh block in the cell and a pointer
  // taken earlier would name the old one.
  IBlockModel* rocket = At({1, 1});
  EXPECT_EQ(rocket->CurrentType(), EBlockType::ICE);
  EXPECT_EQ(rocket->Behaviours().front()->Bomb(), EBombType::VERTICAL) << "a special keeps its kind under the ice";
  EXPECT_EQ(At({1, 0})->CurrentType(), EBlockType::CHIP) << "a held cell is left alone";
  EXPECT_EQ(At({0, 1})->CurrentType(), EBlockType::BOX) << "a box cannot be frozen";
  EXPECT_EQ(Context().GetFrameState({1, 1}), EModelState::Free);
  // The freeze skipped this cell and does not release it, so the test must free its own lock
  // before it lets the board settle.
  Context().SetFrameState({1, 0}, EModelState::Free, nullptr);
  Settle();
}

// Locks the bomb's cell at the moment the board reports itself free, which is after the move and
// before the count drops. The tick must be kept for later, not lost: 3 while locked, 2 once freed.
TEST_F(IceBomb, ABombHeldWhenItsTurnComesTicksOnceItsCellIsFreed) {
  Load(BombBoard(3));
  bool held = false;
  auto sub = Context().OnFreeContext.Subscribe([&](bool) {
    // Locks only once. Freeing the cell lets the board come free again, and without this guard the
    // listener would lock the bomb a second time.
    if (held) return;
    held = true;
    Context().SetFrameState(kBomb, EModelState::Lock, nullptr);
  });
  // The move is spelled out by hand: the input is flagged as a counted move, then locking and
  // freeing another cell takes the board from busy to settled, which raises OnFreeContext.
  Context().SetActionInput(true);
  Context().SetFrameState(kHeld, EModelState::Lock, nullptr);
  Step();
  Context().SetFrameState(kHeld, EModelState::Free, nullptr);
  // Runs for a fixed time instead of calling Settle(), because the bomb's cell is still locked
  // here.
  Run(0.2f);
  // Without this check an event that never came would also leave the count at 3, and the next
  // check would prove nothing.
  ASSERT_TRUE(held);
  EXPECT_EQ(TimeAt(kBomb), 3) << "parked while its cell is held";
  Context().SetFrameState(kBomb, EModelState::Free, nullptr);
  Settle();
  EXPECT_EQ(TimeAt(kBomb), 2);
}

// The bomb enters the model after loading and carries no time from a level, so its count has to be
// drawn. A second generator with the same seed predicts that draw.
TEST_F(IceBomb, ABombThatComesLaterDrawsItsCountBelowThirty) {
  Load(board_test::ChipBoard(3, 3, {{1, 1}}));
  app::SeedRandom twin{seedTime};
  // Seeded after Load(), so that draws made while loading do not shift the sequence. The bomb's
  // count must be the first draw after this point.
  random.SetSeed(91);
  twin.SetSeed(91);
  const std::int32_t expected = twin.Range(0, IceBombMechanic::MaxSpawnTime);
  BlockModelFactory factory(board_test::ContentBlocks().factory);
  Model().PutBlock(factory.CreateBlock(EBlockType::ICETIMEBOMB, {1, 1}, 1, EChipType::RED, EBombType::NONE));
  EXPECT_EQ(TimeAt({1, 1}), expected);
  // Compared with a written number, because the draw above uses MaxSpawnTime itself and would
  // follow any change to it.
  EXPECT_LT(expected, 30);
}

// Colours are tried in the order of the list. Red at {2, 0} would complete three reds in the row,
// so {RED, BLUE} gives blue, while {RED} alone or an empty list gives neither a block nor a
// record.
TEST_F(IceBomb, ARandomBombTakesTheFirstColourThatMakesNoLineAndNoneWhenNoneFits) {
  // Two red chips left of the bomb's cell forbid red there; blue is free.
  struct Case {
    const char* name;
    std::vector<EChipType> colours;
    EChipType expected;  // NONE: no bomb
  };
  const Case cases[] = {
      {"red refused", {EChipType::RED, EChipType::BLUE}, EChipType::BLUE},
      {"only red", {EChipType::RED}, EChipType::NONE},
      {"no colours", {}, EChipType::NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData data = spawning_test::Board(3, 1);
    data.Of<ChipLevelData>().Chips = {{{0, 0}, EChipType::RED, false}, {{1, 0}, EChipType::RED, false}};
    // EChipType::NONE with the closing true asks for a colour to be chosen; the time of 5 is still
    // taken from the level as it stands.
    data.Of<IceBombLevelData>().IceBombs = {{{2, 0}, EChipType::NONE, 5, 1, true}};
    data.Of<IceBombLevelData>().IceChipFillColors = c.colours;
    Load(data);
    IBlockModel* bomb = At({2, 0});
    if (c.expected == EChipType::NONE) {
      EXPECT_EQ(bomb, nullptr);
      EXPECT_TRUE(IceBombs().AllData().empty());
    } else {
      ASSERT_NE(bomb, nullptr);
      EXPECT_EQ(bomb->Chip(), c.expected);
      EXPECT_EQ(TimeAt({2, 0}), 5);
    }
  }
}

// An idle that counts its starts.
class CountedIdle : public IdleBlockView {
 public:
  void RunIdle() override { ++runs; }
  void StopIdle() override { ++stops; }
  int runs = 0;
  int stops = 0;
};

// Builds the bomb's object tree in code. The child names must match the paths set on the view and
// the Find() calls in the tests, and the sprite "template" gives way to the colour's own sprite at
// binding.
engine::Prefab BombPrefab() {
  return engine::Prefab::FromSetup("ice_bomb", [](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    root.CreateChild("ViewRoot").AddComponent<engine::SpriteRenderer>("template");
    auto& counter = root.CreateChild("Counter");
    counter.AddComponent<engine::TextRenderer>();
    // Differs from the default scale of 1, so a test can tell a scale recorded from the prefab
    // from one that was merely reset.
    counter.GetTransform().localScale = {0.5f, 0.5f, 1.0f};
    auto& idle = root.CreateChild("Frost").AddComponent<CountedIdle>();
    auto& particle = root.CreateChild("DestroyParticle");
    particle.AddComponent<engine::ParticleSystem>();
    // Starts inactive, the same state that _resetDisableStatePaths restores at each binding.
    particle.SetActive(false);
    auto& view = root.AddComponent<PoolableIceBombView>();
    PoolableBlockView::Paths paths;
    paths.spriteRenderers = {"ViewRoot"};
    view.SetPaths(paths);
    view._idleBlockView = &idle;
    // The sprite and colour lists share one order: a yellow bomb takes the last entry of both,
    // "yellow" and {70, 80, 90, 100}.
    view._spriteVariants = {"blue", "cyan", "green", "orange", "purple", "red", "yellow"};
    // The yellow entry has four different values, so a mixed-up channel would show in the burst
    // test.
    view._colorVariants = {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255},   {4, 4, 4, 255},
                           {5, 5, 5, 255}, {6, 6, 6, 255}, {70, 80, 90, 100}};
    view._resetEnableStatePaths = {"ViewRoot", "Counter"};
    view._resetDisableStatePaths = {"DestroyParticle"};
    view._destroyParticlePath = "DestroyParticle";
  });
}

// Binding sets the sprite but leaves the text empty; the number appears only when the view is
// announced through OnBlockViewAdd, and then follows the count from 3 to 2.
TEST_F(IceBomb, ItsViewShowsTheCountWhenAddedAndAfterEveryDrop) {
  Load(BombBoard(3));
  IBlockModel& bomb = *At(kBomb);
  PoolableBlockView& blockView = world.Bound(BombPrefab(), bomb, bomb.Current());
  auto* counter = blockView.Object().GetComponent<PoolableIceBombView>();
  EXPECT_EQ(counter->Text(), "");
  EXPECT_EQ(blockView.Object().Find("ViewRoot")->GetComponent<engine::SpriteRenderer>()->Sprite(), "yellow");
  // Raised by hand, because world.Bound() creates the view without announcing it, as the empty
  // text above shows.
  view.OnBlockViewAdd.Raise(bomb, blockView);
  EXPECT_EQ(counter->Text(), "3");
  Move();
  EXPECT_EQ(counter->Text(), "2");
}

// Takes the counter through both ways of fading and both ways of coming back, comparing its alpha
// with the picture's.
TEST_F(IceBomb, ItsCounterFadesWithTheBombAndComesBackWhole) {
  Load(BombBoard(3));
  IBlockModel& bomb = *At(kBomb);
  PoolableBlockView& bombView = world.Bound(BombPrefab(), bomb, bomb.Current());
  view.OnBlockViewAdd.Raise(bomb, bombView);
  auto* counter = bombView.Object().Find("Counter")->GetComponent<engine::TextRenderer>();
  auto* picture = bombView.Object().Find("ViewRoot")->GetComponent<engine::SpriteRenderer>();
  // Only the picture is listed as a sprite renderer. The counter is a text renderer, so the view
  // has to carry each fade over to it separately.
  bombView._spriteRenderers = {picture};
  ASSERT_EQ(int{counter->GetColor().a}, 255);
  // A merge into the bomb fades it by its colour; the number goes with it.
  bombView.SetColor({255, 255, 255, 0});
  EXPECT_EQ(int{picture->GetColor().a}, 0);
  EXPECT_EQ(int{counter->GetColor().a}, 0);
  // A clip's fade of the stack, half way.
  bombView.SetAlpha(0.5f);
  EXPECT_EQ(int{counter->GetColor().a}, int{picture->GetColor().a});
  // 0.5 x 255 = 127.5, rounded to 128. The alpha was 0 before, so SetAlpha() sets the value;
  // multiplying would have left it at 0.
  EXPECT_EQ(int{counter->GetColor().a}, 128);
  bombView.ResetColor();
  EXPECT_EQ(int{counter->GetColor().a}, 255);
  // Hides the number again, since after ResetColor() it is already at 255 and the pool check would
  // pass without doing anything.
  bombView.SetColor({255, 255, 255, 0});
  bombView.OnLoadedFromPool();
  EXPECT_EQ(int{counter->GetColor().a}, 255) << "a view back from its pool shows its number whole";
}

// Binds a new view for each case and compares the exact list of effects asked for. For
// ON_ACTIVATION it is waitDestroy that decides whether the view adds its own.
TEST_F(IceBomb, ItsViewSpawnsItsOwnEffectsForTheClipsItIsAsked) {
  using enum EBlockAnimationType;
  const struct {
    EBlockAnimationType anim;
    bool waitDestroy;
    std::vector<EVisualEffectType> spawned;
  } cases[] = {
      {ON_ACTIVATION, false, {kIceBombActivationEffect}},
      {ON_ACTIVATION, true, {}},  // the explosion's own burst shows it
      {ON_DESTROY, true, {kIceBombDestroyEffect}},
      {ON_TAP, false, {kIceBombTapEffect}},
      {ON_FADE_OUT, false, {}},
  };
  Load(BombBoard(3));
  IBlockModel& bomb = *At(kBomb);
  for (const auto& c : cases) {
    auto& bombView = dynamic_cast<PoolableIceBombView&>(world.Bound(BombPrefab(), bomb, bomb.Current()));
    // Cleared after binding, so that only requests made by the animation call are compared.
    world.effects.asked.clear();
    bombView.StopAndPlayAnimation(c.anim, 1.0f, c.waitDestroy);
    EXPECT_EQ(world.effects.asked, c.spawned) << static_cast<int>(c.anim) << " " << c.waitDestroy;
    // The next case binds the same bomb again, so this view is removed first.
    bombView.Destroy();
  }
}

// The fade-in stops the idle and sets rimeRunIdle to the clip's length; the frames count it down,
// and when it runs out the idle starts exactly once.
TEST_F(IceBomb, AfterAFadeInItsIdleStartsOnceTheClipHadTimeToEnd) {
  Load(BombBoard(3));
  IBlockModel& bomb = *At(kBomb);
  auto& bombView = dynamic_cast<PoolableIceBombView&>(world.Bound(BombPrefab(), bomb, bomb.Current()));
  auto* idle = bombView.Object().Find("Frost")->GetComponent<CountedIdle>();
  // A baseline, so that an idle started by the binding itself is not counted as the delayed start.
  const int runsAtBinding = idle->runs;
  bombView.StopAndPlayAnimation(EBlockAnimationType::ON_FADE_IN, 1.0f, false);
  EXPECT_GT(idle->stops, 0);
  EXPECT_FLOAT_EQ(bombView.rimeRunIdle, 0.2f);  // the fade-in clip's length
  // 0.2 s is twelve frames of 1/60 s; the frame that passes it starts the idle.
  world.Step(11);
  EXPECT_EQ(idle->runs, runsAtBinding);
  world.Step(2);
  EXPECT_EQ(idle->runs, runsAtBinding + 1);
  // -1 means that no start is pending, which is why the thirty further frames below add no run.
  EXPECT_EQ(bombView.rimeRunIdle, -1.0f);
  world.Step(30);
  EXPECT_EQ(idle->runs, runsAtBinding + 1);
}

// Binds one view twice. Between the bindings the test hides, shows and rescales parts, and the
// second binding has to undo all of it.
TEST_F(IceBomb, EveryBindingResetsItsViewAndTintsItsBurstByItsColour) {
  Load(BombBoard(3));
  IBlockModel& bomb = *At(kBomb);
  auto& bombView = dynamic_cast<PoolableIceBombView&>(world.Bound(BombPrefab(), bomb, bomb.Current()));
  engine::GameObject& root = bombView.Object();
  // The scale must be recorded only once: recorded again at the second binding, it would be the
  // zero set below, and the number would stay invisible.
  EXPECT_EQ(bombView.scaleAnimText.x, 0.5f) << "recorded at the first binding";
  // What a burst leaves behind.
  root.Find("Counter")->GetTransform().localScale = {0.0f, 0.0f, 1.0f};
  root.Find("ViewRoot")->SetActive(false);
  root.Find("DestroyParticle")->SetActive(true);
  // Imitates an idle start still pending from the earlier use; the new binding must drop it.
  bombView.rimeRunIdle = 0.3f;
  bombView.Initialize(bomb, bomb.Current(), world.clips, world.effects);
  EXPECT_EQ(root.Find("Counter")->GetTransform().localScale.x, 0.5f);
  EXPECT_TRUE(root.Find("ViewRoot")->ActiveSelf());
  EXPECT_TRUE(root.Find("Counter")->ActiveSelf());
  EXPECT_FALSE(root.Find("DestroyParticle")->ActiveSelf());
  EXPECT_EQ(bombView.rimeRunIdle, -1.0f);
  // The yellow bomb's burst: each spark between its colour at 0.8 alpha and its colour as given.
  EXPECT_EQ(bombView.DestroyParticle()->StartColor(), (engine::Color{70, 80, 90, 204}));
  EXPECT_EQ(bombView.DestroyParticle()->StartColorMax(), (engine::Color{70, 80, 90, 100}));
}

// The effects asked for at a place, each a real object so that a flight can be followed.
class PlacedEffects : public IVisualEffectsFactory {
 public:
  explicit PlacedEffects(engine::Scene& scene) : _scene(scene) {}
  // This and CreateFromPool() return null and record nothing; the flight test is about effects
  // requested at a position.
  PoolableVisualEffect* CreateOne(EVisualEffectType) override { return nullptr; }
  PoolableVisualEffect* CreateFromPool(EVisualEffectType, bool) override { return nullptr; }
  PoolableVisualEffect* CreateFromPoolPosition(EVisualEffectType effect, engine::Vec3 position) override {
    auto& made = _scene.CreateObject("effect").AddComponent<PoolableVisualEffect>();
    made.SetPosition(position);
    // Stores the starting position by value next to the object, because the object moves during
    // its flight and the test needs both.
    placed.push_back({effect, position, &made});
    return &made;
  }
  struct Placed {
    EVisualEffectType effect;
    engine::Vec3 at;
    PoolableVisualEffect* made;
  };
  std::vector<Placed> placed;

 private:
  engine::Scene& _scene;
};

TEST_F(IceBomb, AFlyingFreezeWaitsLeavesFliesWithinItsBoundsLandsAndHoldsBeforeItEnds) {
  Load(BombBoard(3));
  IBlockModel& far = *At({0, 0});
  IBlockModel& near = *At({4, 0});
  // Both blocks get a view before the flights begin; the landing effects are later expected at
  // these positions, x = 0 and x = 4.
  view.AddView(far, {0, 0});
  view.AddView(near, {4, 0});
  IceBombDatabaseAsset database;
  // These times and the update steps are sums of powers of two, so they are exact in floating
  // point and each update meets its limit precisely.
  database._timeStartDelay = 0.25f;
  database._timeMoveMin = 0.5f;
  database._timeMoveMax = 1.0f;
  database._timeLastDelay = 0.5f;
  PlacedEffects effects{world.scene};
  IceBombActivationAnimator animator{database, view, effects};
  std::vector<IBlockModel*> ended;
  const auto onEnd = [&ended](IBlockModel& block) { ended.push_back(&block); };
  // Three units away: six seconds by distance, held to the longest flight of one second.
  animator.AnimateMovement({3.0f, 0.0f, 0.0f}, far, onEnd);
  // A quarter unit away: half a second, the shortest flight.
  animator.AnimateMovement({4.25f, 0.0f, 0.0f}, near, onEnd);

  animator.CustomUpdate(0.125f);
  EXPECT_TRUE(effects.placed.empty()) << "nothing flies before the start delay";
  // Completes the delay of 0.25 s. Both effects appear in the order of the AnimateMovement()
  // calls, so index 0 is the far flight.
  animator.CustomUpdate(0.125f);
  ASSERT_EQ(effects.placed.size(), 2u);
  EXPECT_EQ(effects.placed[0].effect, kIceBombFreezeEffect);
  EXPECT_FLOAT_EQ(effects.placed[0].at.x, 3.0f);

  // Now at 0.75 s. The far effect has gone half of the way from 3 to 0, so it is at 1.5, and the
  // near one adds its landing effect as the third entry.
  animator.CustomUpdate(0.5f);
  EXPECT_NEAR(effects.placed[0].made->Position().x, 1.5f, 1e-4f) << "halfway through its second";
  ASSERT_EQ(effects.placed.size(), 3u) << "the near one has landed";
  EXPECT_EQ(effects.placed[2].effect, kIceBombChipFreezeEffect);
  EXPECT_NEAR(effects.placed[2].at.x, 4.0f, 1e-4f);
  EXPECT_TRUE(ended.empty()) << "a landed freeze holds before it ends";

  // Now at 1.25 s, where two things coincide: the far flight lands, and the near one finishes its
  // hold of 0.5 s and calls back.
  animator.CustomUpdate(0.5f);
  ASSERT_EQ(effects.placed.size(), 4u);
  EXPECT_EQ(effects.placed[3].effect, kIceBombChipFreezeEffect);
  EXPECT_NEAR(effects.placed[3].at.x, 0.0f, 1e-4f);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], &near);

  // At 1.5 s the far freeze is halfway through its hold, so there is no second callback yet.
  animator.CustomUpdate(0.25f);
  EXPECT_EQ(ended.size(), 1u);
  animator.CustomUpdate(0.25f);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[1], &far);
  EXPECT_FALSE(animator.HaveAnimations());
}

// A file may give only some of the times, and the others keep their defaults. A negative time
// fails the whole read, with an error that names both the file and the full key.
TEST(IceBombDatabase, ReadsItsTimesAndRefusesANegativeOneNamingIt) {
  auto read = ParseIceBombDatabase(R"({"IceBombDatabaseAsset": {"_timeStartDelay": 0.25}})", "ice_bomb.json");
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_FLOAT_EQ(read->TimeStartDelay(), 0.25f);
  EXPECT_FLOAT_EQ(read->TimeMoveMax(), 1.0f) << "absent: the default";
  auto bad = ParseIceBombDatabase(R"({"IceBombDatabaseAsset": {"_timeLastDelay": -1}})", "ice_bomb.json");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.Error().Text().find("ice_bomb.json"), std::string::npos) << bad.Error().Text();
  EXPECT_NE(bad.Error().Text().find("IceBombDatabaseAsset._timeLastDelay"), std::string::npos) << bad.Error().Text();
}

}  // namespace
