// The rubbish cup's view over its shipped template, and the coconut's idle that a block
// animation cancels.

#include <gtest/gtest.h>

#include "board/fakes/template_views.h"
#include "board/objects/cocos/presentation/cocos_views.h"
#include "board/objects/cocos/presentation/rubbish_cup_view.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "board/presentation/presentation_test_support.h"
#include "engine/anim/anim_templates.h"

namespace {

using namespace presentation_test;

// Binds rubbish cup views, made from the cup's template, to real block models and checks which
// look is visible and which clip runs as a block is hit, a destroy animation is asked for, or the
// view is given another block. Damage goes in through the model and reaches the view by itself,
// while the destroy tests call the view directly and leave the block's health alone. Clips advance
// only when the world is stepped, so looks are read after a run of some length. The coconut test
// at the end uses its own prefab and none of this setup.
struct RubbishCupWorld {
  RubbishCupWorld() {
    // Runs after the members below are built, `prefab` included, but before a test can call Cup,
    // so the component types are known by the time a view is made.
    engine::RegisterAnimComponents(templates.Library());
    RegisterBlockViewComponents(templates.Library(), 0);
    RegisterEffectComponents(templates.Library());
    RegisterRubbishCupComponents(templates.Library());
  }
  RubbishCup& Cup(std::int32_t health, Vector2Int at = {0, 0}) {
    // Kept in `blocks` so that the model outlives this call. The vector holds shared pointers, so
    // references to earlier blocks stay valid when it grows.
    blocks.push_back(w.factory.CreateBlock(EBlockType::ICE_CREAM, at, health, EChipType::NONE, EBombType::NONE));
    auto& view = w.Bound(prefab, *blocks.back(), blocks.back()->Current());
    return dynamic_cast<RubbishCup&>(view);
  }
  // The result is ordered by health, Look1 to Look3, with the litter last at index 3.
  std::vector<bool> Looks(RubbishCup& cup) {
    std::vector<bool> shown;
    for (const char* look : {"ViewRoot/Look1", "ViewRoot/Look2", "ViewRoot/Look3", "ViewRoot/Litter"})
      shown.push_back(cup.Object().Find(look)->ActiveSelf());
    return shown;
  }
  engine::ClipPlayer& Hits(RubbishCup& cup) {
    return *cup.Object().Find("ViewRoot")->GetComponent<engine::ClipPlayer>();
  }

  // Order matters: `templates` is built from the world's scene and `prefab` from the library in
  // `templates`.
  World w;
  board::testing::TemplateViews templates{w.scene};
  engine::Prefab prefab = engine::Prefab::FromTemplate(templates.Library(), "board/objects/rubbish_cup");
  std::vector<std::shared_ptr<IBlockModel>> blocks;
};

TEST(RubbishCup, ShowsItsHealthPlaysANumberedHitPerBlowAndNoneForTheLast) {
  RubbishCupWorld r;
  RubbishCup& cup = r.Cup(3);
  IBlockModel& block = *r.blocks.back();
  EXPECT_EQ(r.Looks(cup), (std::vector<bool>{false, false, true, false})) << "full, no litter";

  block.DealDamage(1);
  // The clip's number is the health left after the blow: 3 - 1 gives Hit2, the next blow Hit1.
  EXPECT_TRUE(r.Hits(cup).IsPlaying("Hit2"));
  r.w.Run(0.05f);
  EXPECT_TRUE(r.Looks(cup)[3]) << "litter flies while the hit plays";
  r.w.Run(0.3f);
  EXPECT_EQ(r.Looks(cup), (std::vector<bool>{false, true, false, false})) << "the clip empties the look by one";

  block.DealDamage(1);
  EXPECT_TRUE(r.Hits(cup).IsPlaying("Hit1"));
  r.w.Run(0.3f);
  EXPECT_EQ(r.Looks(cup), (std::vector<bool>{true, false, false, false}));

  block.DealDamage(1);
  EXPECT_FALSE(r.Hits(cup).IsPlaying()) << "the destroying hit plays no hit clip";
  EXPECT_TRUE(r.w.effects.asked.empty()) << "the destruction, not the damage, throws the litter";
}

TEST(RubbishCup, ASecondHitCutsTheRunningClipAndShowsTheHealthLeftFirst) {
  RubbishCupWorld r;
  RubbishCup& cup = r.Cup(3);
  IBlockModel& block = *r.blocks.back();
  block.DealDamage(1);
  r.w.Step(2);  // Hit2 has not switched the look yet
  EXPECT_TRUE(r.Hits(cup).IsPlaying("Hit2"));
  // Hit2 is cut while Look3 is still showing, so the change from 3 to 2 that it would have made
  // must happen without it.
  block.DealDamage(1);
  EXPECT_TRUE(r.Hits(cup).IsPlaying("Hit1"));
  EXPECT_FALSE(r.Hits(cup).IsPlaying("Hit2"));
  r.w.Run(0.3f);
  EXPECT_EQ(r.Looks(cup), (std::vector<bool>{true, false, false, false})) << "no look of 3 or 2 health left over";
}

TEST(RubbishCup, ItsDestructionThrowsLitterWhereItStandsAndAnotherClipCallsItOff) {
  RubbishCupWorld r;
  RubbishCup& cup = r.Cup(1);
  // Placed before the animation starts, because the litter is expected where the cup stands at
  // that moment.
  cup.SetPosition({2.0f, 3.0f, 0.0f});
  cup.StopAndPlayAnimation(EBlockAnimationType::ON_DESTROY, 1.0f, true);
  ASSERT_EQ(r.w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::RUBBISH_CUP_DESTROY}));
  // Fetched now, since the cup lets go of the effect at the next animation and it could not be
  // reached through the cup afterwards.
  PoolableVisualEffect* litter = cup.DestroyEffect();
  ASSERT_NE(litter, nullptr);
  EXPECT_FLOAT_EQ(litter->Position().x, 2.0f);
  EXPECT_FLOAT_EQ(litter->Position().y, 3.0f);

  cup.StopAndPlayAnimation(EBlockAnimationType::ON_SPAWNED, 1.0f, false);
  EXPECT_EQ(cup.DestroyEffect(), nullptr);
  EXPECT_FALSE(litter->Owner().ActiveSelf());
}

TEST(RubbishCup, StartsNoClipWhileItsLastOneStillPlays) {
  RubbishCupWorld r;
  RubbishCup& cup = r.Cup(2);
  engine::ClipPlayer* tap = cup.StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false);
  ASSERT_NE(tap, nullptr);
  // Null means that no clip was started: Tap is still running and is not interrupted, despite the
  // method's name.
  EXPECT_EQ(cup.StopAndPlayAnimation(EBlockAnimationType::ON_DESTROY, 1.0f, true), nullptr);
  EXPECT_TRUE(tap->IsPlaying("Tap"));
  EXPECT_NE(cup.DestroyEffect(), nullptr) << "its litter flies all the same";
  // An effect back in its pool is no longer this cup's to call off.
  cup.DestroyEffect()->Deactivate();
  EXPECT_EQ(cup.DestroyEffect(), nullptr);
}

TEST(RubbishCup, OutOfItsPoolAgainItStartsFromItsTemplateLook) {
  RubbishCupWorld r;
  RubbishCup& cup = r.Cup(3);
  auto& root = cup.Object().Find("ViewRoot")->GetTransform();
  // Stands in for what a cut animation could leave behind: a shrunken, tilted root.
  root.localScale = {0.2f, 0.2f, 1.0f};
  root.localEulerAngles.z = 30.0f;
  r.blocks.push_back(r.w.factory.CreateBlock(EBlockType::ICE_CREAM, {1, 0}, 2, EChipType::NONE, EBombType::NONE));
  cup.Initialize(*r.blocks.back(), r.blocks.back()->Current(), r.w.clips, r.w.effects);
  EXPECT_FLOAT_EQ(root.localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(root.localEulerAngles.z, 0.0f);
  EXPECT_EQ(r.Looks(cup), (std::vector<bool>{false, true, false, false}));
  // The first block is still alive and drops from 3 to 2, which would start Hit2 if the view were
  // still listening to it.
  r.blocks.front()->DealDamage(1);
  EXPECT_FALSE(r.Hits(cup).IsPlaying()) << "the old block's layer is not followed any more";
}

TEST(CocosView, ABlockAnimationCancelsAPendingWobble) {
  World w;
  auto prefab = engine::Prefab::FromSetup("cocos", [](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    root.CreateChild("ViewRoot").AddComponent<engine::SpriteRenderer>("cocos");
    auto& view = root.AddComponent<PoolableBlockView>();
    PoolableBlockView::Paths paths;
    paths.spriteRenderers = {"ViewRoot"};
    view.SetPaths(paths);
    root.AddComponent<CocosView>();
  });
  auto block = w.factory.CreateBlock(EBlockType::COCOS, {0, 0}, 3, EChipType::NONE, EBombType::NONE);
  PoolableBlockView& view = w.Bound(prefab, *block, block->Current());
  auto& cocos = *view.Object().GetComponent<CocosView>();
  cocos.PlayShowMarkAnimation();
  ASSERT_GT(cocos.NextTimeIdle(), 0.0f);
  // Called on the block view, not on the CocosView beside it, so the cancelling has to pass
  // between the two components. The idle time then reads -1, where a pending wobble has a positive
  // one.
  view.StopAndPlayAnimation(EBlockAnimationType::ON_TAP, 1.0f, false);
  EXPECT_FLOAT_EQ(cocos.NextTimeIdle(), -1.0f);
}

}  // namespace
