// Two specials swapped together: every pair of the game's table found in either order with
// the right block first, and the two-bomb combinations merging and firing one explosion.
#include "board/activation/double_activation.h"

#include <gtest/gtest.h>

#include "board/activation/activation_scene.h"
#include "ui/sorting_layers.h"

namespace {

using namespace activation_test;

// Records its last call instead of acting on the blocks, so a test can tell which key the lookup
// reached and in which order the two blocks arrived. The model pointers are not owned and are good
// only while the board that made them lives.
class Pair : public IBlockDoubleActivationBehaviour {
 public:
  Pair(const char* name, DoubleActivationKey key) : name(name), _key(key) {}
  std::vector<DoubleActivationKey> TargetBlocks() const override { return {_key}; }
  void Invoke(IBlockModel& modelA, IBlockModel& modelB, bool revert) override {
    a = &modelA;
    b = &modelB;
    reverted = revert;
    ++calls;
  }
  const char* name;
  IBlockModel* a = nullptr;
  IBlockModel* b = nullptr;
  bool reverted = false;
  int calls = 0;

 private:
  DoubleActivationKey _key;
};

constexpr auto CHIP = EBlockType::CHIP;
constexpr auto BOMB = EBlockType::BOMB;
constexpr auto RAINBOW = EBlockType::RAINBOW;
constexpr auto MARK = EBlockType::MARK;
constexpr auto NONE = EBombType::NONE;
constexpr auto AIRPLANE = EBombType::AIRPLANE;

TEST(DoubleActivation, EveryPairOfTheTableIsFoundInEitherOrderWithItsKeysFirstBlockFirst) {
  // The mixed keys are listed in one order only, so a move in the other order has to be found by
  // turning the pair round. NONE beside BOMB in a key covers the bombs that have no closer key:
  // 'a' onto 'v' lands on airplane-bomb, while 'v' onto 'b' lands on bomb-bomb.
  Pair rainbowChip{"rainbow-chip", {RAINBOW, NONE, CHIP, NONE}};
  Pair rainbowMark{"rainbow-mark", {RAINBOW, NONE, MARK, NONE}};
  Pair rainbowBomb{"rainbow-bomb", {RAINBOW, NONE, BOMB, NONE}};
  Pair bombBomb{"bomb-bomb", {BOMB, NONE, BOMB, NONE}};
  Pair rainbowRainbow{"rainbow-rainbow", {RAINBOW, NONE, RAINBOW, NONE}};
  Pair airplaneBomb{"airplane-bomb", {BOMB, AIRPLANE, BOMB, NONE}};
  Pair airplaneAirplane{"airplane-airplane", {BOMB, AIRPLANE, BOMB, AIRPLANE}};
  Pair rainbowAirplane{"rainbow-airplane", {RAINBOW, NONE, BOMB, AIRPLANE}};
  std::vector<Pair*> all{&rainbowChip,    &rainbowMark,  &rainbowBomb,      &bombBomb,
                         &rainbowRainbow, &airplaneBomb, &airplaneAirplane, &rainbowAirplane};
  // A vector of Pair pointers does not convert to a vector of interface pointers, so the range
  // constructor converts them one by one. The pairs stay owned by the test and have to outlive the
  // storage and the controller.
  BlockDoubleActivationBehaviourStorage storage(std::vector<IBlockDoubleActivationBehaviour*>(all.begin(), all.end()));
  BlockDoubleActivationController controller(storage);

  struct Case {
    char moved;
    char target;
    const char* behaviour;  // none: no combination
    // False means the behaviour receives the target first and revert set. For 'h' moved onto 'a'
    // the key starts with the airplane, so the target comes first. Rows without a behaviour never
    // read this field.
    bool movedIsKeyFirst;   // for same-kind pairs: the moved block comes first
  };
  // A block of the board: chips, specials, an obstacle; 'm' a mark over a chip.
  const Case cases[] = {
      {'w', 'R', "rainbow-chip", true},
      {'R', 'w', "rainbow-chip", false},
      {'w', 'm', "rainbow-mark", true},
      {'m', 'w', "rainbow-mark", false},
      {'w', 'h', "rainbow-bomb", true},
      {'s', 'w', "rainbow-bomb", false},
      {'w', 'w', "rainbow-rainbow", true},
      {'w', 'a', "rainbow-airplane", true},
      {'a', 'w', "rainbow-airplane", false},
      {'a', 'a', "airplane-airplane", true},
      {'a', 'v', "airplane-bomb", true},
      {'h', 'a', "airplane-bomb", false},
      {'v', 'b', "bomb-bomb", true},
      {'b', 'v', "bomb-bomb", true},
      {'h', 'h', "bomb-bomb", true},
      {'s', 'b', "bomb-bomb", true},
      {'h', 'R', nullptr, true},
      {'R', 'G', nullptr, true},
      {'w', 'X', nullptr, true},
      {'h', 'X', nullptr, true},
  };
  for (const Case& c : cases) {
    // The letter 'm' is not a board letter here: the cell is laid out as a red chip and the loop
    // below puts a mark over it. For 'w' onto 'm' the board is built as "wR" and (1, 0) then gets
    // the mark.
    TextBoard board({std::string(1, c.moved == 'm' ? 'R' : c.moved) + (c.target == 'm' ? 'R' : c.target)});
    for (Vector2Int p : {Vector2Int{0, 0}, Vector2Int{1, 0}})
      if ((p.x == 0 ? c.moved : c.target) == 'm')
        board.factory.CreateBlockWithModel(board.At(p)->shared_from_this(), MARK, 1);
    IBlockModel& moved = *board.At({0, 0});
    IBlockModel& target = *board.At({1, 0});
    // The pairs are shared by all cases, so the counters start again for each one. The recorded
    // pointers and the revert flag are left stale, which does no harm because they are read only
    // from the pair that was called in this case.
    for (Pair* p : all) p->calls = 0;
    std::vector<std::pair<IBlockModel*, IBlockModel*>> announced;
    // The controller outlives this pass of the loop while the lambda refers to a vector of this
    // pass, so the subscription handle is kept local and declared after that vector.
    auto sub = controller.OnDoubleActivation.Subscribe(
        [&](IBlockModel& x, IBlockModel& y) { announced.emplace_back(&x, &y); });
    const std::string what = std::string(1, c.moved) + " moved onto " + c.target;

    EXPECT_EQ(controller.TryInteract(moved, target), c.behaviour != nullptr) << what;
    int calls = 0;
    for (Pair* p : all) calls += p->calls;
    if (c.behaviour == nullptr) {
      EXPECT_EQ(calls, 0) << what;
      EXPECT_TRUE(announced.empty()) << what;
      continue;
    }
    // An assertion that stops the test, since the search below is dereferenced without a check. A
    // sum of exactly one call means that one pair has a count of 1, so the search cannot come back
    // empty.
    ASSERT_EQ(calls, 1) << what;
    Pair* hit = *std::find_if(all.begin(), all.end(), [](Pair* p) { return p->calls == 1; });
    EXPECT_STREQ(hit->name, c.behaviour) << what;
    // With 's' moved onto 'w' the key begins with RAINBOW, so the behaviour gets the target as its
    // first block and revert is true.
    EXPECT_EQ(hit->a, c.movedIsKeyFirst ? &moved : &target) << what;
    EXPECT_EQ(hit->reverted, !c.movedIsKeyFirst) << what;
    // The announcement does not follow the key's order: it names the target first and the moved
    // block second, once per move, even where the behaviour got them the other way round.
    EXPECT_EQ(announced, (std::vector<std::pair<IBlockModel*, IBlockModel*>>{{&target, &moved}})) << what;
  }
}

TEST(DoubleActivation, TheLaterBehaviourOfAKeyWinsAndTheControllerRelaysEveryBehaviour) {
  Pair first{"first", {BOMB, NONE, BOMB, NONE}};
  Pair second{"second", {BOMB, NONE, BOMB, NONE}};
  Pair other{"other", {RAINBOW, NONE, CHIP, NONE}};
  // The first and the last entry share one key, with another key between them, so the replacement
  // is seen not to disturb its neighbour.
  BlockDoubleActivationBehaviourStorage storage({&first, &other, &second});
  EXPECT_EQ(storage.Get(BOMB, BOMB).first, &second);
  EXPECT_EQ(storage.All(), (std::vector<IBlockDoubleActivationBehaviour*>{&second, &other}));
  BlockDoubleActivationController controller(storage);
  TextBoard board({"hh"});
  int interacted = 0;
  float delay = 0.0f;
  auto a = controller.OnInteracted.Subscribe([&](IBlockModel&, IBlockModel&) { ++interacted; });
  auto b = controller.OnInteractedWithDelay.Subscribe([&](IBlockModel&, IBlockModel&, float d) { delay = d; });
  // Raised straight on the behaviours, so the blocks are mere arguments and need not fit the key:
  // two 'h' blocks serve for the rainbow and chip pair as well.
  other.OnInteracted.Raise(*board.At({0, 0}), *board.At({1, 0}));
  second.OnInteractedWithDelay.Raise(*board.At({0, 0}), *board.At({1, 0}), 0.25f);
  first.OnInteracted.Raise(*board.At({0, 0}), *board.At({1, 0}));
  EXPECT_EQ(interacted, 1) << "the replaced behaviour is not in the table";
  EXPECT_EQ(delay, 0.25f);
  controller.Dispose();
  EXPECT_FALSE(controller.OnDoubleActivation.HasSubscribers());
}

TEST(DoubleActivation, TwoSpecialsMergeIntoTheTargetsCellAndFireThePairsExplosionThere) {
  ActivationScene scene({"GGGGGGG", "GGGGGGG", "GGvbGGG", "GGGGGGG", "GGGGGGG"});
  // Shared ownership keeps both blocks readable after the explosion has taken them off the board,
  // where Destroyed() is still asked of them.
  auto rocket = scene.At({2, 2})->shared_from_this();
  auto bomb = scene.At({3, 2})->shared_from_this();
  const ExplosionData* settings =
      scene.scope.Resolve<IBlockExplosionDataProvider>().GetExplosionData(EBombType::VERTICAL, EBombType::BIG);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->ExplosionPattern, EBlockExplosionPatternType::BigCross);
  std::vector<std::shared_ptr<StartExplosionData>> started;
  auto s1 =
      scene.context->OnBlocksExplodeStart.Subscribe([&](const std::shared_ptr<StartExplosionData>& e, bool start) {
        if (start) started.push_back(e);
      });
  std::vector<std::pair<IBlockModel*, IBlockModel*>> interacted;
  auto s2 =
      scene.pairs->OnInteracted.Subscribe([&](IBlockModel& a, IBlockModel& b) { interacted.emplace_back(&a, &b); });

  // Only the moved block gets a view, because only its sorting layer is looked at.
  auto& movedView = scene.levelView.AddView(*rocket, {2, 2});
  ASSERT_TRUE(scene.pairs->TryInteract(*rocket, *bomb));
  EXPECT_EQ(movedView.SortingLayerID(), ui::SortingLayers::DiagonalMove) << "the moved block slides over the board";
  ASSERT_EQ(scene.merge.started.size(), 1u);
  EXPECT_EQ(scene.merge.started[0].center.x, 3.0f) << "towards the bomb's cell";
  EXPECT_EQ(scene.merge.started[0].blocks, (std::vector<IBlockModel*>{rocket.get(), bomb.get()}));
  // While the merge runs both cells are locked and the blocks still exist; they are destroyed only
  // once the merge has ended.
  EXPECT_TRUE(scene.Locked({2, 2}));
  EXPECT_TRUE(scene.Locked({3, 2}));
  EXPECT_FALSE(rocket->Destroyed());

  while (!scene.merge.merges.empty()) scene.Step();
  EXPECT_TRUE(rocket->Destroyed());
  EXPECT_TRUE(bomb->Destroyed());
  ASSERT_EQ(started.size(), 1u) << "one explosion for the pair";
  EXPECT_EQ(started[0]->StartPosition, (Vector2Int{3, 2}));
  EXPECT_EQ(interacted, (std::vector<std::pair<IBlockModel*, IBlockModel*>>{{rocket.get(), bomb.get()}}));
  EXPECT_EQ(scene.effects.requested, std::vector<EVisualEffectType>{EVisualEffectType::ROCKET_CROSS_EXPLOSION_HUGE});
  EXPECT_TRUE(scene.context->IsLockFrameOnTime({2, 2})) << "the explosion's timer now frees both cells";
  EXPECT_TRUE(scene.context->IsLockFrameOnTime({3, 2}));
  EXPECT_LT(scene.Settle(), 500);
  // The big cross is centred on the bomb's cell (3, 2), so it sweeps columns 2 to 4 and rows 1 to
  // 3. (3, 0), (2, 4) and (4, 4) lie in those columns, (0, 1) and (6, 3) in those rows, and (0, 0)
  // in neither.
  for (Vector2Int p : {Vector2Int{3, 0}, Vector2Int{2, 4}, Vector2Int{4, 4}, Vector2Int{0, 1}, Vector2Int{6, 3}})
    EXPECT_EQ(scene.At(p), nullptr) << "swept: " << Cell(p);
  EXPECT_NE(scene.At({0, 0}), nullptr) << "outside the three rows and columns";
}

TEST(DoubleActivation, TwoRainbowsExplodeAsOneAndAPairWithoutSettingsLeavesBoth) {
  ActivationScene rainbows({"GGGGG", "GwwGG", "GGGGG"});
  ASSERT_TRUE(rainbows.pairs->TryInteract(*rainbows.At({1, 1}), *rainbows.At({2, 1})));
  rainbows.Settle();
  EXPECT_EQ(rainbows.effects.requested, std::vector<EVisualEffectType>{EVisualEffectType::RAINBOW_EXPLOSION});
  // Two opposite corners and one rainbow's own cell stand for the whole board being cleared.
  for (Vector2Int p : {Vector2Int{0, 0}, Vector2Int{4, 2}, Vector2Int{1, 1}}) EXPECT_EQ(rainbows.At(p), nullptr);

  BlockExplosionDatabaseAsset noPairs = ContentExplosions();
  // With the pair table emptied the behaviour is still found by its key but has no explosion to
  // play, so no merge may start and no cell may stay locked.
  noPairs._doubleExplosions.clear();
  ActivationScene bare({"hs"}, noPairs);
  EXPECT_TRUE(bare.pairs->TryInteract(*bare.At({0, 0}), *bare.At({1, 0}))) << "the move still counts";
  EXPECT_TRUE(bare.merge.started.empty());
  EXPECT_FALSE(bare.Locked({0, 0}));
  EXPECT_NE(bare.At({0, 0}), nullptr);
  EXPECT_NE(bare.At({1, 0}), nullptr);
}

}  // namespace
