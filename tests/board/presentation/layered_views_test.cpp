/*
 * Drives the views of damageable blocks through real board blocks and checks what a player would
 * see. A test describes a prefab in code or takes a shipped template, binds it to a block with
 * World::Bound and deals damage to the block, to which the view answers with sprites, child
 * objects, clips and requested effects. Immediate answers are read straight after DealDamage,
 * delayed ones after World::Run has moved time on. Requested effects pile up in w.effects.asked
 * until a test clears them. A second Initialize on the same view, with another block, stands for
 * its reuse from a pool.
 */
#include <gtest/gtest.h>

#include <functional>

#include "board/fakes/template_views.h"
#include "board/objects/box_with_item/presentation/box_with_item_view.h"
#include "board/objects/chocolate_duck/presentation/chocolate_duck_view.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "board/presentation/views/layered_block_views.h"
#include "engine/anim/anim_templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "fakes/log_capture.h"
#include "presentation_test_support.h"

namespace {

using namespace presentation_test;

// Sprites for health 1 to 3, the lowest first: health 2 shows v2, health 4 falls back to v3, and
// at 0 the ice and chain views turn the renderer off.
const std::vector<std::string> kVariants = {"v1", "v2", "v3"};

// One prefab body serves the box, ice and chain views. The companion sits beside PoolableBlockView
// on the root and both point at the same ViewRoot child, so the paths and the child's name have to
// change together.
template <typename Companion>
engine::Prefab LayeredPrefab(const std::string& name) {
  return engine::Prefab::FromSetup(name, [](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    auto& viewRoot = root.CreateChild("ViewRoot");
    viewRoot.AddComponent<engine::SpriteRenderer>("v1");
    viewRoot.AddComponent<engine::ClipPlayer>().AddClip(Clip("BoxHit", 0.2f));
    auto& view = root.AddComponent<PoolableBlockView>();
    PoolableBlockView::Paths paths;
    paths.spriteRenderers = {"ViewRoot"};
    view.SetPaths(paths);
    auto& companion = root.AddComponent<Companion>();
    companion._spritePath = "ViewRoot";
    companion._spriteVariants = kVariants;
    // The path is set for the box view alone; `if constexpr` drops the assignment for the other
    // companions, which then need no such field.
    if constexpr (std::is_same_v<Companion, PoolableBoxView>) companion._damageAnimationPath = "ViewRoot";
  });
}

engine::SpriteRenderer& SpriteOf(PoolableBlockView& view) {
  return *view.Object().Find("ViewRoot")->GetComponent<engine::SpriteRenderer>();
}

// The delay lies between 0.05 s, when nothing has been asked for yet, and 0.12 s in all (0.05 +
// 0.07), when both effects have come. The clip starts at once. The sprite stays v3 after this hit,
// since health 3 uses it just as 4 did.
TEST(PoolableBoxView, AHitShakesItThenSwapsTheSpriteAndThrowsSplintersAfterTheDelay) {
  World w;
  auto box = w.factory.CreateBlock(EBlockType::BOX, {0, 0}, 4, EChipType::NONE, EBombType::NONE);
  auto& view = w.Bound(LayeredPrefab<PoolableBoxView>("box"), *box, box->Current());
  EXPECT_EQ(SpriteOf(view).Sprite(), "v3") << "a health above the variants shows the last";
  box->DealDamage(1);
  EXPECT_TRUE(view.Object().Find("ViewRoot")->GetComponent<engine::ClipPlayer>()->IsPlaying("BoxHit"));
  w.Run(0.05f);
  EXPECT_TRUE(w.effects.asked.empty());
  w.Run(0.07f);
  EXPECT_EQ(w.effects.asked,
            (std::vector<EVisualEffectType>{EVisualEffectType::BOX_DAMAGE, EVisualEffectType::BOX_ROPE_DAMAGE}));
  EXPECT_EQ(SpriteOf(view).Sprite(), "v3");
  w.effects.asked.clear();

  // Two hits within the delay: only the second one's sprite and effects.
  box->DealDamage(1);
  w.Run(0.05f);
  // Restarts the wait: the hits take health from 3 to 2 and then to 1, and the 0.12 s after the
  // second yield a single BOX_DAMAGE and sprite v1. Had the first hit's wait lived on, a second
  // BOX_DAMAGE would be in the list.
  box->DealDamage(1);
  w.Run(0.12f);
  EXPECT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::BOX_DAMAGE}));
  EXPECT_EQ(SpriteOf(view).Sprite(), "v1");
  w.effects.asked.clear();
  // The last hit, 1 to 0, asks for the destruction effect without the delay of the earlier ones:
  // no World::Run stands before the check.
  box->DealDamage(1);
  EXPECT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::BOX_DESTROY}));
}

TEST(PoolableIceView, SpawnsTheEffectOfTheHealthLeftOnlyWhenHealthWasLost) {
  World w;
  auto chip = w.Chip();
  w.factory.CreateBlockWithModel(chip, EBlockType::ICE, 2);
  auto& view = w.Bound(LayeredPrefab<PoolableIceView>("ice"), *chip, chip->Current());
  EXPECT_EQ(SpriteOf(view).Sprite(), "v2");
  // Raises the notice with health still at 2. The view must compare with the health it knew
  // before, or a notice without a loss would spawn an effect.
  chip->Current().OnModuleDamaged.Raise(chip->Current());  // a damage notice without a loss
  EXPECT_TRUE(w.effects.asked.empty());
  // The effect goes by the health left: 2 to 1 gives ICE_DAMAGE_1HP, 1 to 0 gives ICE_DAMAGE_0HP.
  chip->DealDamage(1);
  EXPECT_EQ(SpriteOf(view).Sprite(), "v1");
  chip->DealDamage(1);
  EXPECT_EQ(w.effects.asked,
            (std::vector<EVisualEffectType>{EVisualEffectType::ICE_DAMAGE_1HP, EVisualEffectType::ICE_DAMAGE_0HP}));
  EXPECT_FALSE(SpriteOf(view).Enabled()) << "no sprite at 0";
}

TEST(PoolableChainView, HidesAtNoHealthAndStillSpawnsItsEffect) {
  World w;
  auto chip = w.Chip();
  w.factory.CreateBlockWithModel(chip, EBlockType::CHAIN, 1);
  auto& view = w.Bound(LayeredPrefab<PoolableChainView>("chain"), *chip, chip->Current());
  EXPECT_TRUE(SpriteOf(view).Enabled());
  // Health 1 to 0 hides the sprite, yet the effect must still be asked for, so hiding may not cut
  // the reaction short.
  chip->DealDamage(1);
  EXPECT_FALSE(SpriteOf(view).Enabled());
  EXPECT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::CHAIN_DAMAGE}));
  // Bound to a new block, it shows the new layer's health.
  auto next = w.Chip();
  w.factory.CreateBlockWithModel(next, EBlockType::CHAIN, 2);
  // Initialize has to turn the renderer on again, show health 2 and let go of the first chip's
  // notices; otherwise the raise that follows would add a second effect.
  view.Initialize(*next, next->Current(), w.clips, w.effects);
  EXPECT_TRUE(SpriteOf(view).Enabled());
  EXPECT_EQ(SpriteOf(view).Sprite(), "v2");
  chip->Current().OnModuleDamaged.Raise(chip->Current());  // the old layer is not followed any more
  EXPECT_EQ(w.effects.asked.size(), 1u);
}

}  // namespace

namespace {

// Hp1 and Hp2 are the looks for one and two health, by their place in _groupPaths. Clips are named
// after the health left: a hit from 2 to 1 plays Hit1, the one to 0 plays Hit0.
engine::Prefab CupPrefab(const std::string& name, bool forget) {
  return engine::Prefab::FromSetup(name, [forget](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    auto& viewRoot = root.CreateChild("ViewRoot");
    viewRoot.AddComponent<engine::SpriteRenderer>("cup");
    auto& hits = viewRoot.AddComponent<engine::ClipPlayer>();
    hits.AddClip(Clip("Hit0", 0.2f));
    hits.AddClip(Clip("Hit1", 0.2f));
    root.CreateChild("Hp1");
    root.CreateChild("Hp2");
    root.AddComponent<PoolableBlockView>();
    auto& cup = root.AddComponent<IceCreamView>();
    cup._damageAnimationPath = "ViewRoot";
    cup._groupPaths = {"Hp1", "Hp2"};
    cup._forgetDestructionEffect = forget;
  });
}

TEST(IceCreamView, ShowsTheLookOfItsHealthPlaysEachHitAndBurstsOnTheLast) {
  World w;
  auto cup = w.factory.CreateBlock(EBlockType::CUP, {0, 0}, 2, EChipType::NONE, EBombType::NONE);
  auto& view = w.Bound(CupPrefab("cup", false), *cup, cup->Current());
  auto* hp1 = view.Object().Find("Hp1");
  auto* hp2 = view.Object().Find("Hp2");
  EXPECT_FALSE(hp1->ActiveSelf());
  EXPECT_TRUE(hp2->ActiveSelf());
  cup->DealDamage(1);
  auto* hits = view.Object().Find("ViewRoot")->GetComponent<engine::ClipPlayer>();
  EXPECT_TRUE(hits->IsPlaying("Hit1"));
  EXPECT_TRUE(hp2->ActiveSelf()) << "the look changes when the hit's clip has ended";
  // 0.25 s outlasts the clip's 0.2 s, so the change of look that waits for its end has happened.
  w.Run(0.25f);
  EXPECT_TRUE(hp1->ActiveSelf());
  EXPECT_FALSE(hp2->ActiveSelf());
  cup->DealDamage(1);
  EXPECT_TRUE(hits->IsPlaying("Hit0"));
  EXPECT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::CUP_DESTROY}));

  auto quiet = w.factory.CreateBlock(EBlockType::CUP, {1, 0}, 1, EChipType::NONE, EBombType::NONE);
  w.Bound(CupPrefab("quiet", true), *quiet, quiet->Current());
  quiet->DealDamage(1);
  EXPECT_EQ(w.effects.asked.size(), 1u) << "a cup set to forget its destruction bursts nowhere";
}

// The shipped cup: its last hit shrinks and fades it away, its glint goes out when it
// flies to its goal, and out of its pool again it is whole.
TEST(IceCreamView, TheShippedCupComesBackWholeAndItsGlintGoesOutOnItsWayToTheGoal) {
  World w;
  board::testing::TemplateViews templates{w.scene};
  engine::RegisterAnimComponents(templates.Library());
  RegisterBlockViewComponents(templates.Library(), 0);
  RegisterEffectComponents(templates.Library());
  RegisterLayeredBlockViewComponents(templates.Library());
  const auto prefab = engine::Prefab::FromTemplate(templates.Library(), "board/blocks/cup");
  auto cup = w.factory.CreateBlock(EBlockType::CUP, {0, 0}, 1, EChipType::NONE, EBombType::NONE);
  auto& view = w.Bound(prefab, *cup, cup->Current());
  auto& viewRoot = *view.Object().Find("ViewRoot");
  auto& glint = *view.Object().Find("ViewRoot/Glint");
  EXPECT_TRUE(glint.ActiveSelf());
  // Called directly, in place of a flight to the goal; the glint then stays off until Initialize
  // turns it on again.
  view.StopEffects();
  EXPECT_FALSE(glint.ActiveSelf());

  cup->DealDamage(1);
  EXPECT_TRUE(viewRoot.GetComponent<engine::ClipPlayer>()->IsPlaying("Hit0"));
  w.Run(0.3f);
  // The clip leaves the cup nearly invisible and that state stays on the object, so a reused cup
  // depends on Initialize to restore scale 1, alpha 255 and the glint.
  EXPECT_LT(viewRoot.GetTransform().localScale.x, 0.1f);
  EXPECT_LT(viewRoot.GetComponent<engine::SpriteRenderer>()->GetColor().a, 10);

  auto next = w.factory.CreateBlock(EBlockType::CUP, {1, 0}, 1, EChipType::NONE, EBombType::NONE);
  view.Initialize(*next, next->Current(), w.clips, w.effects);
  EXPECT_FLOAT_EQ(viewRoot.GetTransform().localScale.x, 1.0f);
  EXPECT_EQ(viewRoot.GetComponent<engine::SpriteRenderer>()->GetColor().a, 255);
  EXPECT_TRUE(glint.ActiveSelf());
}

}  // namespace

namespace {

// Looks Look1..Look3 under ViewRoot, whose clip player holds `clips`; the state baker
// records ViewRoot's placement.
template <typename Companion>
engine::Prefab LooksPrefab(const std::string& name, std::vector<std::string> clips,
                           std::function<void(Companion&)> setup) {
  // `clips` and `setup` are captured by value because the prefab outlives this call and its
  // parameters.
  return engine::Prefab::FromSetup(name, [clips, setup](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    auto& viewRoot = root.CreateChild("ViewRoot");
    auto& player = viewRoot.AddComponent<engine::ClipPlayer>();
    for (const auto& clip : clips) player.AddClip(Clip(clip, 0.2f));
    for (const char* look : {"Look1", "Look2", "Look3"}) viewRoot.CreateChild(look);
    root.AddComponent<PoolableBlockView>();
    auto& baker = root.AddComponent<ActorObjectStateBaker>();
    // Records both scale and position of ViewRoot, the values the box view goes back to before a
    // new clip and on reuse.
    baker._scalePaths = baker._positionPaths = {"ViewRoot"};
    setup(root.AddComponent<Companion>());
  });
}

std::vector<bool> LooksShown(PoolableBlockView& view) {
  std::vector<bool> shown;
  for (const char* look : {"ViewRoot/Look1", "ViewRoot/Look2", "ViewRoot/Look3"})
    shown.push_back(view.Object().Find(look)->ActiveSelf());
  return shown;
}

engine::ClipPlayer& ClipsOf(PoolableBlockView& view) {
  return *view.Object().Find("ViewRoot")->GetComponent<engine::ClipPlayer>();
}

// Group i stands for health i + 1. Without `additional` one group matches: health 2 shows B, and 5
// has no group, so nothing shows. With it, the groups up to the health show: 2 gives A and B, 5
// gives all three. Health 0 shows none either way.
TEST(SetGroupsByHealth, ShowsTheGroupOfTheHealthOrAllBelowIt) {
  struct Case {
    bool additional;
    std::int32_t health;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {false, 2, {false, true, false}}, {false, 5, {false, false, false}}, {false, 0, {false, false, false}},
      {true, 2, {true, true, false}},   {true, 5, {true, true, true}},     {true, 0, {false, false, false}},
  };
  for (const Case& c : cases) {
    engine::FrameClock clock;
    engine::Scene scene(clock);
    auto& owner = scene.CreateObject("owner");
    std::vector<std::string> paths = {"A", "B", "C"};
    for (const auto& p : paths) owner.CreateChild(p);
    std::vector<ActorObjectGroup> groups;
    SetGroupsByHealth(owner, paths, groups, c.additional, c.health);
    std::vector<bool> shown;
    for (const char* p : {"A", "B", "C"}) shown.push_back(owner.Find(p)->ActiveSelf());
    EXPECT_EQ(shown, c.shown) << "additional " << c.additional << ", health " << c.health;
  }
}

TEST(PoolableBoxWithItemView, PlaysTheClipOfTheHealthEachHitTookAndStopsListeningAtTheLast) {
  World w;
  auto prefab = LooksPrefab<PoolableBoxWithItemView>(
      "box with item", {"BoxWithItem_1HP", "BoxWithItem_2HP", "BoxWithItem_3HP"}, [](PoolableBoxWithItemView& v) {
        v._damageAnimationPath = v._childRootPath = "ViewRoot";
        v._groupPaths = {"ViewRoot/Look1", "ViewRoot/Look2", "ViewRoot/Look3"};
      });
  auto box = w.factory.CreateBlock(EBlockType::ITEM_IN_BOX, {0, 0}, 1, EChipType::NONE, EBombType::NONE);
  w.factory.CreateBlockWithModel(box, EBlockType::BOX_WITH_ITEM, 2);
  auto& view = w.Bound(prefab, *box, box->Current());
  EXPECT_EQ(LooksShown(view), (std::vector<bool>{false, true, false}));

  // The clip goes by the health before the hit, the look by the health after it: 2 to 1 plays
  // BoxWithItem_2HP and shows Look1.
  box->DealDamage(1);
  EXPECT_TRUE(ClipsOf(view).IsPlaying("BoxWithItem_2HP"));
  EXPECT_EQ(LooksShown(view), (std::vector<bool>{true, false, false}));

  // A hit cuts the running clip short and puts the crate back in place first.
  auto& viewRoot = view.Object().Find("ViewRoot")->GetTransform();
  // Imitates a clip caught halfway; without the reset the next clip would start from a half-sized
  // crate.
  viewRoot.localScale = {0.5f, 0.5f, 1.0f};
  box->DealDamage(1);
  EXPECT_TRUE(ClipsOf(view).IsPlaying("BoxWithItem_1HP"));
  EXPECT_FALSE(ClipsOf(view).IsPlaying("BoxWithItem_2HP"));
  EXPECT_FLOAT_EQ(viewRoot.localScale.x, 1.0f);
  EXPECT_EQ(LooksShown(view), (std::vector<bool>{false, false, false}));
  // With the player stopped, a clip playing after the raise could only have been started by that
  // notice.
  ClipsOf(view).Stop();
  box->Current().OnModuleDamaged.Raise(box->Current());
  EXPECT_FALSE(ClipsOf(view).IsPlaying()) << "no more notices after the last hit";

  // Out of its pool again, the view starts from the placement it woke with.
  viewRoot.localPosition = {0.3f, 0.2f, 0.0f};
  auto next = w.factory.CreateBlock(EBlockType::ITEM_IN_BOX, {1, 0}, 1, EChipType::NONE, EBombType::NONE);
  w.factory.CreateBlockWithModel(next, EBlockType::BOX_WITH_ITEM, 3);
  // The old x of 0.3 must not carry over to the next block: the position returns to 0, and health
  // 3 picks Look3.
  view.Initialize(*next, next->Current(), w.clips, w.effects);
  EXPECT_FLOAT_EQ(viewRoot.localPosition.x, 0.0f);
  EXPECT_EQ(LooksShown(view), (std::vector<bool>{false, false, true}));
}

TEST(PoolableNutView, ShowsTheStateOfItsHealthLeavesTheBiteToTheClipAndCrumblesAtTheEnd) {
  World w;
  auto prefab = LooksPrefab<PoolableNutView>("duck", {"DuckHit1", "DuckHit2"}, [](PoolableNutView& v) {
    v._animationPath = "ViewRoot";
    v._statePaths = {"ViewRoot/Look1", "ViewRoot/Look2", "ViewRoot/Look3"};
    // Indexed by the health left after a hit: 3 to 2 plays entry 2, DuckHit2, and 2 to 1 plays
    // entry 1, DuckHit1. Entry 0 belongs to the last hit, which asks for NUT_DESTROY.
    v._clipsDamage = {"", "DuckHit1", "DuckHit2"};
  });
  auto duck = w.factory.CreateBlock(EBlockType::CHOCOLATEDUCK, {0, 0}, 3, EChipType::NONE, EBombType::NONE);
  auto& view = w.Bound(prefab, *duck, duck->Current());
  EXPECT_EQ(LooksShown(view), (std::vector<bool>{false, false, true}));

  duck->DealDamage(1);
  EXPECT_TRUE(ClipsOf(view).IsPlaying("DuckHit2"));
  EXPECT_EQ(LooksShown(view), (std::vector<bool>{false, false, true})) << "the clip switches the states";
  duck->DealDamage(1);
  EXPECT_TRUE(ClipsOf(view).IsPlaying("DuckHit1"));
  EXPECT_TRUE(w.effects.asked.empty());
  duck->DealDamage(1);
  EXPECT_EQ(w.effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::NUT_DESTROY}));

  // A health above the states shows the last one; a hit that leaves more health than
  // there are clips plays nothing and says nothing.
  auto big = w.factory.CreateBlock(EBlockType::CHOCOLATEDUCK, {1, 0}, 5, EChipType::NONE, EBombType::NONE);
  view.Initialize(*big, big->Current(), w.clips, w.effects);
  EXPECT_EQ(LooksShown(view), (std::vector<bool>{false, false, true}));
  ClipsOf(view).Stop();
  fakes::LogCapture log(engine::LogLevel::Info);
  // Health 5 to 4 points at entry 4 of a list of three, so the view has to check the range before
  // it indexes.
  big->DealDamage(1);
  EXPECT_FALSE(ClipsOf(view).IsPlaying());
  // front() needs a line to exist; the message is evaluated only when the expectation fails, and
  // then there is one.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(PoolableMoveTimeView, ShowsTheCountItIsGiven) {
  World w;
  auto& object = w.scene.CreateObject("move time");
  auto& label = object.CreateChild("Label").AddComponent<engine::TextRenderer>();
  auto& view = object.AddComponent<PoolableMoveTimeView>();
  view._textPath = "Label";
  auto chip = w.Chip();
  view.ChangeMoveAcvtivation(*chip, 7);
  EXPECT_EQ(label.Text(), "7");
  view.ChangeMoveAcvtivation(*chip, 12);
  EXPECT_EQ(label.Text(), "12");
}

}  // namespace
