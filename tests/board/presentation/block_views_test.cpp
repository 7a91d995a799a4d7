/*
 * Runs pooled block views through their life: bound to a layer of a block, drawn, animated, and
 * sent back to their pool when the block is destroyed. A block with several layers gets one view
 * for each, hung below one another from the top down, and alpha and clips pass down that chain.
 * The factory builds such chains from a catalogue of templates whose pools are filled beforehand.
 * Clips, raised drawing orders, fades and trails end over time, so the tests move the world by
 * Step or Run between an action and its check. The last test covers the idle player, which repeats
 * a clip after a drawn wait.
 */
#include <gtest/gtest.h>

#include "board/model/chip/chip_level_data.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "engine/anim/anim_json.h"
#include "presentation_test_support.h"

namespace {

using namespace presentation_test;
using Lock = PoolableBlockView::LockOrder;

TEST(PoolableBlockView, DrawingOrderIsHeightTimesHundredPlusColumnWithHalvesToEven) {
  struct Case {
    engine::Vec3 at;
    std::int32_t order;
  };
  // The order is y x 100 + x, rounded once at the end: (2.5, 0.5) gives 52.5 and goes to the even
  // 52, (3.5, 0) gives 3.5 and goes to 4, and heights of 0.015 and 0.025 give 1.5 and 2.5, which
  // both end at 2.
  const Case cases[] = {{{2, 3, 0}, 302},  {{2.5f, 0.5f, 0}, 52}, {{-1, -1.5f, 0}, -151},
                        {{3.5f, 0, 0}, 4}, {{0, 0.015f, 0}, 2},   {{0, 0.025f, 0}, 2}};
  World w;
  auto block = w.Chip();
  auto& view = w.Bound(ViewPrefab("chip"), *block, block->Current());
  for (const auto& c : cases) {
    // The static formula and the order the view really takes are both checked, as a view could
    // hold its order back.
    EXPECT_EQ(PoolableBlockView::PositionToOrder(c.at), c.order) << c.at.x << "," << c.at.y;
    view.SetPosition(c.at);
    EXPECT_EQ(view.SortingOrder(), c.order) << c.at.x << "," << c.at.y;
  }
}

TEST(PoolableBlockView, RaisedOrdersFreezeUntilReleasedOrUntilTheClipEnds) {
  World w;
  auto block = w.Chip();
  auto& view = w.Bound(ViewPrefab("chip"), *block, block->Current());
  view.SetPosition({1, 1, 0});

  // A special made by a match keeps its raised order until the shake layer lets it go.
  view.SetDopOrder(500, false);
  EXPECT_EQ(view.SortingOrder(), 601);
  view.SetPosition({2, 2, 0});
  w.Run(1.0f);
  EXPECT_EQ(view.SortingOrder(), 601);
  // Letting go works out the order afresh from the present position (2, 2), which gives 202, and
  // not from where the raise began.
  view.SetLayerChipShake(false);
  EXPECT_EQ(view.SortingOrder(), 202);

  // A swap's raise ends on the first frame in which its clip has stopped.
  view.StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false);
  view.SetDopOrder(200, true);
  // The move to (3, 2) is kept but not shown in the order: it stays at 202 + 200 = 402 and becomes
  // 203 only when the lock is gone.
  view.SetPosition({3, 2, 0});
  EXPECT_EQ(view.SortingOrder(), 402);
  w.Run(0.1f);
  EXPECT_EQ(view.OrderLock(), Lock::Anim);
  w.Run(0.15f);
  EXPECT_EQ(view.OrderLock(), Lock::Not);
  EXPECT_EQ(view.SortingOrder(), 203);
}

TEST(PoolableBlockView, ChipShakeLiftsTheViewAndPutsItBack) {
  World w;
  auto block = w.Chip();
  auto& view = w.Bound(ViewPrefab("chip"), *block, block->Current());
  view.SetSortingLayerID(3);
  view.SetPosition({4, 2, 0});
  // While lifted, the view has a fixed layer and a fixed order that no longer follow its position,
  // so the move to (5, 5) shows only after the release.
  view.SetLayerChipShake(true);
  EXPECT_EQ(view.SortingLayerID(), 7);
  EXPECT_EQ(view.SortingOrder(), 100);
  view.SetPosition({5, 5, 0});
  EXPECT_EQ(view.SortingOrder(), 100);
  view.SetLayerChipShake(false);
  EXPECT_EQ(view.SortingLayerID(), 0);  // the template's layer, recorded before the first change
  EXPECT_EQ(view.SortingOrder(), 505);
}

TEST(PoolableBlockView, AFadeReachesTheLayerViewsBelowAndOneAttachedLaterAndHoldsWithoutFrames) {
  World w;
  auto block = w.Chip();
  const auto spriteOf = [](PoolableBlockView& v) {
    return v.Object().Find("ViewRoot")->GetComponent<engine::SpriteRenderer>();
  };
  const auto alphaOf = [&](PoolableBlockView& v) { return spriteOf(v)->GetColor().a; };
  auto& top = w.Bound(ViewPrefab("ice"), *block, block->Current());
  auto& middle = w.Bound(ViewPrefab("chain"), *block, block->Current());
  auto& bottom = w.Bound(ViewPrefab("chip"), *block, block->Current());
  // Alpha is written to the sprites listed here, so each view is given its own sprite by hand.
  for (PoolableBlockView* v : {&top, &middle, &bottom}) v->_spriteRenderers = {spriteOf(*v)};
  top.AttachView(middle);
  // Half of 255 is 127.5, which is stored as 128. The middle view hangs below already and takes
  // the value in the same call.
  top.SetAlpha(0.5f);
  EXPECT_EQ(alphaOf(top), 128);
  EXPECT_EQ(alphaOf(middle), 128);
  // The bottom view joins after the fade was set, two links below the view that was faded, and
  // must not stay opaque.
  middle.AttachView(bottom);
  EXPECT_EQ(alphaOf(bottom), 128) << "a view attached to a faded chain takes its alpha";
  // No clip is playing, so these frames have nothing that could write the alpha again, and they
  // must not reset it either.
  w.Step(3);
  EXPECT_EQ(alphaOf(top), 128);
  EXPECT_EQ(alphaOf(bottom), 128);
  top.ResetColor();
  EXPECT_EQ(alphaOf(bottom), 255);
}

TEST(PoolableBlockView, TheShippedFadesTakeTheViewsHungBelowAlongAndAViewBackFromItsPoolStartsOpaque) {
  World w;
  engine::AnimationLibrary library(std::string(DINER_CONTENT_DIR) + "/animations");
  const auto shipped = library.Clips("board/blocks");
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  BlockAnimationClipDatabaseAsset fades;
  // The clips are picked by name out of the shipped set. If one were renamed, the count of two
  // below would fail, rather than the fades quietly doing nothing.
  for (const auto& clip : **shipped) {
    if (clip->name == "BlockFadeOut") fades._animations.push_back({EBlockAnimationType::ON_FADE_OUT, clip});
    if (clip->name == "BlockFadeIn") fades._animations.push_back({EBlockAnimationType::ON_FADE_IN, clip});
  }
  ASSERT_EQ(fades._animations.size(), 2u);
  const BlockAnimationClipProvider provider(fades);
  const auto spriteOf = [](PoolableBlockView& v) {
    return v.Object().Find("ViewRoot")->GetComponent<engine::SpriteRenderer>();
  };
  const auto alphaOf = [&](PoolableBlockView& v) { return spriteOf(v)->GetColor().a; };
  const auto ice = ViewPrefab("ice");
  const auto chip = ViewPrefab("chip");
  auto block = w.Chip();
  // The ice is laid over the chip, so Current is now the ice, while the chip stays at the front of
  // the behaviours.
  w.factory.CreateBlockWithModel(block, EBlockType::ICE, 1);
  auto& top = w.Spawn(ice);
  top.Initialize(*block, block->Current(), provider, w.effects);
  auto& below = w.Spawn(chip);
  below.Initialize(*block, *block->Behaviours().front(), provider, w.effects);
  for (PoolableBlockView* v : {&top, &below}) v->_spriteRenderers = {spriteOf(*v)};
  top.AttachView(below);

  // The ice plays the fade; the chip under it plays nothing of its own, yet fades with it.
  top.FadeAnimation(true);
  // The run of 0.3 s has to outlast the shipped fade, so that the alpha checked is the final one.
  w.Run(0.3f);
  EXPECT_EQ(alphaOf(top), 0);
  EXPECT_EQ(alphaOf(below), 0);
  top.FadeAnimation(false);
  w.Run(0.3f);
  EXPECT_EQ(alphaOf(top), 255);
  EXPECT_EQ(alphaOf(below), 255);

  // Faded out when its level ended, the view comes back from its pool whole and passes no
  // fade on to a view hung under it then.
  top.FadeAnimation(true);
  w.Run(0.3f);
  // The block goes while both views are fully faded, which leaves the top view with an alpha of 0
  // to be rid of.
  block->Destroy();
  // Called by hand in place of the pool, so that the same view is certain to be the one reused.
  top.OnLoadedFromPool();
  auto next = w.Chip();
  w.factory.CreateBlockWithModel(next, EBlockType::ICE, 1);
  top.Initialize(*next, next->Current(), provider, w.effects);
  // The chip view is a new one, so an alpha other than 255 on it could only have come down from
  // the reused view.
  auto& fresh = w.Spawn(chip);
  fresh.Initialize(*next, *next->Behaviours().front(), provider, w.effects);
  fresh._spriteRenderers = {spriteOf(fresh)};
  top.AttachView(fresh);
  EXPECT_EQ(alphaOf(top), 255);
  EXPECT_EQ(alphaOf(fresh), 255);
}

TEST(PoolableBlockView, GoesBackToItsPoolWhenItsBlockIsDestroyedAndIsHandedOutAgainAsLeft) {
  World w;
  const auto prefab = ViewPrefab("chip");
  auto block = w.Chip();
  auto& view = w.Bound(prefab, *block, block->Current());
  block->Destroy();
  EXPECT_TRUE(view.Destroyed());
  EXPECT_FALSE(view.Object().ActiveSelf());
  // Raised directly, because the block is already destroyed. Returning twice would put one view
  // into the spares two times and hand it to two takers.
  block->OnDestroy.Raise(*block);  // a late second notice changes nothing
  EXPECT_TRUE(view.Destroyed());
  // The pool keeps one spare in reserve, so a second view goes back before one is reused.
  auto other = w.Chip();
  auto& second = w.Bound(prefab, *other, other->Current());
  // Position and scale are both changed before the return, to tell apart what the pool resets and
  // what it leaves.
  second.SetPosition({3, 4, 0});
  second.SetScale({2, 2, 1});
  other->Destroy();
  auto& again = w.Spawn(prefab);
  EXPECT_EQ(&again, &second);
  EXPECT_FALSE(again.Destroyed());
  EXPECT_TRUE(again.Object().ActiveSelf());
  EXPECT_EQ(again.Scale().x, 1.0f);  // transforms reset; the position is the taker's to set
  EXPECT_EQ(again.Position().x, 3.0f);
  EXPECT_EQ(again.Position().y, 4.0f);
}

TEST(PoolableBlockView, WaitsForTheClipItWasToldToWaitForBeforeGoingBack) {
  World w;
  auto waiting = w.Chip();
  auto& view = w.Bound(ViewPrefab("chip"), *waiting, waiting->Current());
  // The last argument asks the view to wait for this clip before it goes back to its pool.
  ASSERT_NE(view.StopAndPlayAnimation(EBlockAnimationType::ON_DESTROY, 1.0f, true), nullptr);
  waiting->Destroy();
  EXPECT_FALSE(view.Destroyed());
  EXPECT_EQ(view.WaiteState(), PoolableBlockView::WaiteAnimation::Run);
  // After 0.1 s the clip still plays and holds the view; at 0.25 s in all it has ended and the
  // view goes.
  w.Run(0.1f);
  EXPECT_FALSE(view.Destroyed());
  w.Run(0.15f);
  EXPECT_TRUE(view.Destroyed());
}

// A hidden view neither updates nor plays its clip (a chip merged into a special is hidden
// before its block goes): waiting for the clip would keep it out of its pool for good.
TEST(PoolableBlockView, AHiddenViewGoesBackAtOnceInsteadOfWaitingForItsClip) {
  // Both orders count: hidden before the block goes, when no wait may begin, and hidden during the
  // wait, when the wait has to be broken off.
  for (const bool hiddenFirst : {true, false}) {
    World w;
    auto block = w.Chip();
    auto& view = w.Bound(ViewPrefab("chip"), *block, block->Current());
    ASSERT_NE(view.StopAndPlayAnimation(EBlockAnimationType::ON_DESTROY, 1.0f, true), nullptr);
    if (hiddenFirst) view.SetVisible(false);
    block->Destroy();
    if (!hiddenFirst) {
      EXPECT_EQ(view.WaiteState(), PoolableBlockView::WaiteAnimation::Run);
      view.SetVisible(false);
    }
    EXPECT_TRUE(view.Destroyed()) << hiddenFirst;
    // The wait must be cleared as well, or the next user of the view would inherit it.
    EXPECT_EQ(view.WaiteState(), PoolableBlockView::WaiteAnimation::Not) << hiddenFirst;
  }
}

// A block of three layers: the chip at the bottom, ice over it and the chain on top.
struct Stack {
  explicit Stack(World& w) : block(w.Chip({1, 1})) {
    // Each new layer becomes Current, so its pointer is taken right after it is made. The pointers
    // are borrowed from the block.
    chip = &block->Current();
    w.factory.CreateBlockWithModel(block, EBlockType::ICE, 1);
    ice = &block->Current();
    w.factory.CreateBlockWithModel(block, EBlockType::CHAIN, 1);
    chain = &block->Current();
  }
  std::shared_ptr<IBlockModel> block;
  IBlockModelBehaviour* chip;
  IBlockModelBehaviour* ice;
  IBlockModelBehaviour* chain;
};

BlockViewDatabaseAsset StackCatalogue() {
  BlockViewDatabaseAsset db;
  db._chipViews.push_back({EChipType::RED, ViewPrefab("chip_red"), nullptr});
  for (auto [type, name] : {std::pair{EBlockType::ICE, "ice"}, std::pair{EBlockType::CHAIN, "chain"}}) {
    auto entry = std::make_shared<BlockViewBlueprintData>();
    entry->_blockType = type;
    entry->_blockView = ViewPrefab(name);
    // A count of 3 differs from the 25 used for chips, so the pool test can tell the two sources
    // of a size apart.
    entry->_count = 3;
    db._blockViews.push_back(entry);
  }
  return db;
}

// The stack's block with its views made by the factory over the catalogue.
struct StackViews {
  // The members are built in the order of their declaration: the stack needs the world, and the
  // factory needs the catalogue and the world's pools.
  StackViews() : s(w), db(StackCatalogue()), factory(db, {}, w.clips, w.effects, w.pools, w.templates) {
    // The factory must be initialized before the first Create. The result is the topmost view; the
    // others hang below it.
    factory.Initialize();
    top = dynamic_cast<PoolableBlockView*>(factory.Create(*s.block));
  }
  World w;
  Stack s;
  BlockViewDatabaseAsset db;
  BlockViewFactoryWithPool factory;
  PoolableBlockView* top = nullptr;
};

TEST(BlockViewFactoryWithPool, HangsOneViewPerLayerFromTheTopDown) {
  StackViews v;
  auto& w = v.w;
  auto& s = v.s;
  PoolableBlockView* top = v.top;
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Behaviour(), s.chain);
  ASSERT_NE(top->AttachedView(), nullptr);
  PoolableBlockView* iceView = top->AttachedView();
  ASSERT_NE(iceView->AttachedView(), nullptr);
  PoolableBlockView* chipView = iceView->AttachedView();
  EXPECT_EQ(iceView->Behaviour(), s.ice);
  EXPECT_EQ(chipView->Behaviour(), s.chip);
  // The lower view sits under the ViewRoot of the upper one, so it moves and scales along with it.
  EXPECT_EQ(iceView->Object().Parent(), top->Object().Find("ViewRoot"));
  // The search starts at the top view and goes down the chain; a behaviour of another block gives
  // null.
  EXPECT_EQ(top->GetPoolableBlockViewForBehaviour(*s.chip), chipView);
  auto stranger = w.Chip();
  EXPECT_EQ(top->GetPoolableBlockViewForBehaviour(stranger->Current()), nullptr);

  // Every view of the chain goes back to its own pool.
  s.block->Destroy();
  EXPECT_TRUE(top->Destroyed());
  EXPECT_TRUE(iceView->Destroyed());
  EXPECT_TRUE(chipView->Destroyed());
}

TEST(BlockViewFactoryWithPool, ClipsFallThroughToTheViewBelowOnceALayerIsGone) {
  StackViews v;
  auto& s = v.s;
  PoolableBlockView* top = v.top;
  ASSERT_NE(top, nullptr);
  PoolableBlockView* iceView = top->AttachedView();
  PoolableBlockView* chipView = iceView->AttachedView();

  // While the ice is still in the block, its view answers with its own player.
  EXPECT_EQ(iceView->StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false),
            iceView->Object().GetComponent<engine::ClipPlayer>());
  // The chain taken off the stack; then the ice spent by damage.
  auto removed = s.block->RemoveBehaviour(*s.chain);
  EXPECT_EQ(top->StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false), iceView->LastRunAnimation());
  // The ice has a strength of one, so a single point of damage spends it and makes the chip
  // current. The ice view then passes its clips on in the same way.
  s.block->DealDamage(1);
  ASSERT_EQ(&s.block->Current(), s.chip);
  auto* chipPlayer = chipView->Object().GetComponent<engine::ClipPlayer>();
  EXPECT_EQ(iceView->StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false), chipPlayer);
  EXPECT_TRUE(chipPlayer->IsPlaying("Tap"));
}

TEST(BlockViewFactoryWithPool, PoolSizesAndTheMechanicsTemplatesWin) {
  World w;
  auto db = StackCatalogue();
  db._chipViews.push_back({EChipType::BLUE, ViewPrefab("chip_blue"), nullptr});
  auto mechanicIce = std::make_shared<BlockViewBlueprintData>();
  mechanicIce->_blockType = EBlockType::ICE;
  mechanicIce->_blockView = ViewPrefab("mechanic_ice");
  // One, against 3 for the ice of the catalogue, so the size shows which record a pool was made
  // from.
  mechanicIce->_count = 1;
  BlockViewFactoryWithPool factory(db, {mechanicIce}, w.clips, w.effects, w.pools, w.templates);
  // The factory goes first: it makes its pools known, and the pools are then filled by their own
  // Initialize.
  factory.Initialize();
  w.pools.Initialize();
  auto chipPool = [&](std::size_t i) {
    return dynamic_cast<app::Pool<PoolableBlockView>*>(w.pools.FindPool(db._chipViews[i]._chipView));
  };
  ASSERT_NE(chipPool(0), nullptr);
  ASSERT_NE(chipPool(1), nullptr);
  // Every pool is made with the scene, before any level: chips by their own size or 25.
  EXPECT_EQ(chipPool(0)->SpareCount(), 25u);
  EXPECT_EQ(chipPool(1)->SpareCount(), 25u);
  auto kindPool = [&](const engine::Prefab& blueprint) {
    return dynamic_cast<app::Pool<PoolableBlockView>*>(w.pools.FindPool(blueprint));
  };
  auto* shadowedIce = kindPool(db._blockViews[0]->_blockView);
  auto* icePool = kindPool(mechanicIce->_blockView);
  auto* chain = kindPool(db._blockViews[1]->_blockView);
  EXPECT_EQ(icePool->SpareCount(), 1u) << "a kind's pool takes the record's own count";
  EXPECT_EQ(chain->SpareCount(), static_cast<std::size_t>(db._blockViews[1]->_count));
  Stack s(w);
  // Both records cover ICE, and the mechanic's template is the one chosen.
  EXPECT_EQ(factory.GetBlueprint(*s.ice), mechanicIce->_blockView);
  ASSERT_NE(factory.Create(*s.block), nullptr);
  // A view is taken from the spares; none is made.
  EXPECT_EQ(chain->SpareCount(), static_cast<std::size_t>(db._blockViews[1]->_count) - 1);
  // The catalogue's ice, which the mechanic's template replaced, keeps its pool unused.
  EXPECT_EQ(shadowedIce->SpareCount(), static_cast<std::size_t>(db._blockViews[0]->_count));
  auto bomb = w.factory.CreateBlock(EBlockType::BOMB, {0, 0}, 1, EChipType::NONE, EBombType::SMALL);
  EXPECT_EQ(factory.Create(*bomb), nullptr);  // no template for the kind: no view
}

TEST(PoolableBlockView, FadedOutOrLockedViewsRefuseClips) {
  World w;
  auto block = w.Chip();
  auto& view = w.Bound(ViewPrefab("chip"), *block, block->Current());
  auto* player = view.Object().GetComponent<engine::ClipPlayer>();
  view.FadeAnimation(true);
  EXPECT_TRUE(player->IsPlaying("FadeOut"));
  // The returned player does not mean that the clip started: a faded-out view refuses the tap and
  // still answers with its player. What really plays has to be asked of the player.
  EXPECT_EQ(view.StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false), player);
  EXPECT_TRUE(player->IsPlaying("FadeOut"));
  EXPECT_EQ(view.StopAndPlayCustomAnimation("Tap", 1.0f, false), player);
  EXPECT_FALSE(player->IsPlaying("Tap"));
  // Fading in lifts the refusal as soon as it starts; the tap below is taken without waiting for
  // the fade to end.
  view.FadeAnimation(false);
  EXPECT_TRUE(player->IsPlaying("FadeIn"));
  view.StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false);
  EXPECT_TRUE(player->IsPlaying("Tap"));

  auto lockedBlock = w.Chip();
  auto& locked = w.Bound(ViewPrefab("locked", true), *lockedBlock, lockedBlock->Current());
  auto* lockedPlayer = locked.Object().GetComponent<engine::ClipPlayer>();
  // A locked view ignores ordinary clips, but the fades still get through, as the next call shows.
  locked.StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false);
  EXPECT_FALSE(lockedPlayer->IsPlaying());
  locked.StopAndPlayAnimation(EBlockAnimationType::ON_FADE_IN, 1.0f, false);
  EXPECT_TRUE(lockedPlayer->IsPlaying("FadeIn"));
  // A kind without a clip plays nothing and answers none.
  EXPECT_EQ(view.StopAndPlayAnimation(EBlockAnimationType::ON_BEFORE_GOAL, 1.0f, false), nullptr);
}

TEST(PoolableBlockView, SwipeClipsTrailASwapEffectUntilTheyEnd) {
  World w;
  auto block = w.Chip();
  auto& view = w.Bound(ViewPrefab("chip"), *block, block->Current());
  view.SetPosition({1, 0, 0});
  view.StopAndPlayAnimation(EBlockAnimationType::ON_SWIPE_HORIZONTAL_MAJOR, 1.0f, false);
  ASSERT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::SWAP_HORIZONTAL}));
  PoolableVisualEffect* first = w.effects.made[0];
  // A second swipe brings its own trail, and the first is put out at once, so a view never trails
  // two.
  view.StopAndPlayAnimation(EBlockAnimationType::ON_SWIPE_HORIZONTAL_MINOR, 1.0f, false);
  EXPECT_FALSE(first->Owner().ActiveSelf());  // replaced
  PoolableVisualEffect* second = w.effects.made[1];
  view.SetPosition({2, 0, 0});
  // The trail is moved in the view's update and not in SetPosition, so one step is needed before
  // it stands at x = 2.
  w.Step();
  EXPECT_EQ(second->Position().x, 2.0f);
  // The swipe clip has ended by now; the view puts its trail out and forgets it.
  w.Run(0.25f);
  EXPECT_FALSE(second->Owner().ActiveSelf());
  EXPECT_EQ(view.SwapEffect(), nullptr);
  view.StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false);
  EXPECT_EQ(w.effects.asked.size(), 2u);  // other kinds bring no trail
}

TEST(PoolableBlockView, DisposeForgetsTheTrailAndTheStopListenersAndDisposesWhatItIsGiven) {
  World w;
  auto block = w.Chip();
  auto& view = w.Bound(ViewPrefab("chip"), *block, block->Current());
  view.StopAndPlayAnimation(EBlockAnimationType::ON_SWIPE_HORIZONTAL_MAJOR, 1.0f, false);
  PoolableVisualEffect* trail = view.SwapEffect();
  ASSERT_NE(trail, nullptr);
  int stops = 0;
  // The subscription is held until the end of the test, so a silent StopEffects is the work of
  // Dispose.
  auto listener = view.OnForceStopEffects.Subscribe([&] { ++stops; });
  struct Counted : engine::IDisposable {
    int disposed = 0;
    void Dispose() override { ++disposed; }
  } given;
  // Dispose does two things: it clears the view's own trail and listeners, and it disposes the
  // object passed in, exactly once.
  view.Dispose(given);
  EXPECT_EQ(given.disposed, 1);
  EXPECT_EQ(view.SwapEffect(), nullptr);
  EXPECT_TRUE(trail->Owner().ActiveSelf()) << "the trail is forgotten, not put out";
  view.StopEffects();
  EXPECT_EQ(stops, 0);
}

TEST(RandomOneIdleBlockView, PlaysAfterEachDrawnWaitAndNeverAfterStop) {
  World w;
  auto& obj = w.scene.CreateObject("Idle");
  auto& player = obj.AddComponent<engine::ClipPlayer>();
  obj.CreateChild("ViewRoot");
  player.AddClip(Clip("Wink", 0.1f));
  auto& idle = obj.AddComponent<RandomOneIdleBlockView>();
  idle._blockIdleAnimation = &player;
  // Equal bounds leave the draw no choice: each wait is exactly 2 s.
  idle._minTimeIdle = idle._maxTimeIdle = 2.0f;
  int plays = 0;
  // The count goes up when a clip finishes, not when it starts, so each expected play needs the
  // wait and the 0.1 s of the clip.
  auto sub = player.OnFinished.Subscribe([&](const std::string&) { ++plays; });
  idle.RunIdle();
  EXPECT_FALSE(player.IsPlaying());
  // At 1.9 s the first wait is still running. At 2.2 s it is over and the clip has finished, and
  // by 4.2 s a second wait and clip have passed.
  w.Run(1.9f);
  EXPECT_EQ(plays, 0);
  w.Run(0.3f);
  EXPECT_EQ(plays, 1);
  w.Run(2.0f);
  EXPECT_EQ(plays, 2);
  idle.StopIdle();
  // Six seconds would be room for at least two more plays if a wait were still running.
  w.Run(6.0f);
  EXPECT_EQ(plays, 2);
}

}  // namespace
