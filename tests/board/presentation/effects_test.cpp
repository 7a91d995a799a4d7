/*
 * Checks the life of pooled visual effects: a factory hands out instances by kind, a controller
 * counts the registered ones and ends those with a timed life, and the pools take finished ones
 * back. EffectsWorld drives this by hand over small templates made in code, while ShippedEffects
 * loads the content's own database and templates into a headless application. In both, the factory
 * is initialized only after its database is filled. The other tests put single components into a
 * scene or run the pool installer. ActorObjectStatickSortOrder has a static count that outlives a
 * test, so the tests that read it reset it first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "board/fakes/board_view_fakes.h"
#include "board/objects/roulette/roulette.h"
#include "board/presentation/animation/block_movement_animators.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "presentation_test_support.h"
#include "ui/animations/animation_components.h"
#include "ui/sorting_layers.h"

namespace {

using namespace presentation_test;

// The duration is captured by value, so the setup function stays valid after this call returns.
engine::Prefab EffectPrefab(const std::string& name, float duration) {
  return engine::Prefab::FromSetup(
      name, [duration](engine::GameObject& root) { root.AddComponent<PoolableVisualEffect>()._duration = duration; });
}

// The count is the number of spares the pool prepares: the splash entry made with 3 gives a
// SpareCount of 3 before any use.
std::shared_ptr<VisualEffectData> Entry(EVisualEffectType kind, engine::Prefab prefab, std::int32_t count) {
  auto e = std::make_shared<VisualEffectData>();
  e->_effectType = kind;
  e->_effectBlueprint = std::move(prefab);
  e->_count = count;
  return e;
}

// Members are built in declaration order, and the order matters: pools needs the scene in w, and
// factory takes references to everything above it. The constructor's BOX_DAMAGE entry is the
// mechanic's own template, which competes with the database's entry of the same kind.
struct EffectsWorld {
  EffectsWorld()
      : pools(w.scene.CreateObject("PoolEffect")),
        factory(database, {Entry(EVisualEffectType::BOX_DAMAGE, EffectPrefab("mechanic_box", 0.5f), 1)}, controller,
                pools, w.scene) {
    // The factory was built while the database was still empty, so these entries count only
    // because Initialize runs after them. Moving Initialize up would leave the pools without their
    // spares.
    database._effects.push_back(Entry(EVisualEffectType::BLOCK_SPLASH, EffectPrefab("splash", 0.3f), 3));
    database._effects.push_back(Entry(EVisualEffectType::BOX_DAMAGE, EffectPrefab("box", 0.3f), 2));
    database._effects.push_back(Entry(EVisualEffectType::BLOCK_SELECTION, EffectPrefab("marker", -1.0f), 2));
    factory.Initialize();
  }
  // One frame updates the controller, then the pools, then the world, so the pools see what the
  // controller has ended in that same frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      controller.CustomUpdate(kFrame);
      pools.CustomUpdate(kFrame);
      w.Step();
    }
  }
  World w;
  VisualEffectDatabaseAsset database;
  VisualEffectsController controller;
  app::PoolsManagerSceneBehaviour<PoolableVisualEffect> pools;
  VisualEffectFactory factory;
};

TEST(VisualEffectFactory, HandsOutTimedEffectsThatGoBackToTheirPool) {
  EffectsWorld e;
  // Pools are looked up by blueprint. Index 0 is the splash because the constructor pushes it
  // first.
  app::PoolSceneBehaviour* splashes = e.pools.FindPool(e.database._effects[0]->EffectBlueprint());
  ASSERT_NE(splashes, nullptr);
  EXPECT_EQ(splashes->SpareCount(), 3u) << "an effect's spares are ready before its first use";
  auto* splash = e.factory.CreateFromPoolPosition(EVisualEffectType::BLOCK_SPLASH, {1, 2, 0});
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splashes->SpareCount(), 2u) << "one of its three spares handed out";
  EXPECT_EQ(splash->Position().y, 2.0f);
  EXPECT_EQ(e.controller.RegisteredCount(), 1u);
  EXPECT_EQ(e.controller.TimedCount(), 1u);
  // The splash lives 0.3 s, so 15 frames must fall short of that and 20 must reach it. This holds
  // for a kFrame of at least 0.015 s and below 0.02 s; another frame length needs other counts
  // here.
  e.Frames(15);
  EXPECT_TRUE(splash->Owner().ActiveSelf());
  e.Frames(5);
  EXPECT_FALSE(splash->Owner().ActiveSelf());
  EXPECT_EQ(e.controller.RegisteredCount(), 0u);
  EXPECT_EQ(e.controller.TimedCount(), 0u);
  // The pool hands it out again where it was left.
  e.Frames(1);
  // Two spares were left and the finished splash makes three. Two requests must bring the splash
  // out again, but which of the two gets it is left open.
  auto* again = e.factory.CreateFromPool(EVisualEffectType::BLOCK_SPLASH, false);
  auto* third = e.factory.CreateFromPool(EVisualEffectType::BLOCK_SPLASH, false);
  EXPECT_TRUE(again == splash || third == splash);
  // CreateFromPool sets no position, so the y of 2 given to the first use is still there.
  EXPECT_EQ(splash->Position().y, 2.0f);
  EXPECT_EQ(e.controller.TimedCount(), 0u) << "no timed life asked for";
}

TEST(VisualEffectFactory, KindsWithoutATemplateGiveNoneAndMechanicTemplatesWin) {
  EffectsWorld e;
  EXPECT_EQ(e.factory.CreateFromPool(kRouletteGoalEffect, true), nullptr);
  EXPECT_EQ(e.factory.CreateOne(kRouletteGoalEffect), nullptr);
  EXPECT_EQ(e.controller.RegisteredCount(), 0u);
  // BOX_DAMAGE has two templates, 0.5 s from the mechanic and 0.3 s from the database. A duration
  // of 0.5 shows that the mechanic's was taken.
  auto* box = e.factory.CreateFromPool(EVisualEffectType::BOX_DAMAGE, true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Duration(), 0.5f);
  auto* marker = e.factory.CreateFromPool(EVisualEffectType::BLOCK_SELECTION, true);
  EXPECT_EQ(e.controller.TimedCount(), 1u) << "a negative duration is never timed";
  // 120 frames are far more than the box's 0.5 s, so the box ends and leaves the controller, while
  // the untimed marker stays active.
  e.Frames(120);
  EXPECT_TRUE(marker->Owner().ActiveSelf());
  auto* one = e.factory.CreateOne(EVisualEffectType::BLOCK_SPLASH);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->Position().x, VisualEffectFactory::offset.x);
  // The one registered effect is the marker: the box has finished, and CreateOne does not register
  // what it makes.
  EXPECT_EQ(e.controller.RegisteredCount(), 1u) << "CreateOne's instance is the caller's";
}

// The shipped effects over the content's templates, in a headless application whose
// frames run the tweens.
struct ShippedEffects {
  // Component types are registered before the database is parsed, because the parser is handed
  // this template library. A failed load leaves the database empty and its reason in error, and
  // Initialize still runs, so each test asserts on error before it uses the factory.
  ShippedEffects() {
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterAnimComponents(templates);
    RegisterEffectComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
    auto read = engine::LoadFile(
        std::string(DINER_CONTENT_DIR) + "/board/effects.json",
        [this](const std::string& text) { return ParseVisualEffectDatabase(text, "effects.json", templates); });
    if (read) database = std::move(*read);
    error = read ? "" : read.Error().Text();
    factory.Initialize();
  }
  std::string error;
  // The application comes before pools and factory because their initializers use its scene, and
  // templates comes before the constructor body that fills the database from it.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  VisualEffectDatabaseAsset database;
  VisualEffectsController controller;
  app::PoolsManagerSceneBehaviour<PoolableVisualEffect> pools{app.GetScene().CreateObject("PoolEffect")};
  VisualEffectFactory factory{database, {}, controller, pools, app.GetScene()};
};

TEST(ShippedVisualEffects, TheBoardsPlaneFlightsPreBoostAndCollectorCarpetHaveTheirEffects) {
  ShippedEffects e;
  ASSERT_EQ(e.error, "");
  // Effects the board's rules ask the pool for by kind; without a template nothing shows.
  for (EVisualEffectType kind :
       {EVisualEffectType::BOOST_AIR_ACTIVES, EVisualEffectType::COLLECTOR_CARPET_DISAPPEAR,
        EVisualEffectType::AIRPLANE_ACTIVATION, EVisualEffectType::AIRPLANE_EXPLOSION, EVisualEffectType::CARPET_SPAWN})
    EXPECT_NE(e.factory.CreateFromPool(kind, true), nullptr) << static_cast<int>(kind);
  // An airplane flies as its move effect: a path flight that takes time and lands on the cell.
  BlockMovementBezieAnimator flights;
  for (EVisualEffectType kind :
       {EVisualEffectType::AIRPLANE_MOVE_LEFT_UP, EVisualEffectType::AIRPLANE_MOVE_LEFT_DOWN,
        EVisualEffectType::AIRPLANE_MOVE_RIGHT_UP, EVisualEffectType::AIRPLANE_MOVE_RIGHT_DOWN}) {
    // Passing false gives the plane no timed life, so the controller cannot end it in the middle
    // of its flight.
    PoolableVisualEffect* plane = e.factory.CreateFromPool(kind, false);
    ASSERT_NE(plane, nullptr) << static_cast<int>(kind);
    plane->SetPosition({0, 0, 0});
    bool landed = false;
    const float time = flights.Animate(*plane, {3, -2, 0}, nullptr, [&] { landed = true; });
    EXPECT_GT(time, 0.3f) << static_cast<int>(kind);
    // Five steps of 0.02 s make 0.1 s, below the 0.3 s that each flight must exceed. The 60 steps
    // after that bring the total to 1.3 s, by which time the plane must have landed.
    e.app.Step(5, 0.02f);
    EXPECT_FALSE(landed) << "still on its way";
    e.app.Step(60, 0.02f);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(plane->Owner().WorldPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(plane->Owner().WorldPosition().y, -2.0f, 1e-3f);
  }
}

TEST(VisualEffectsController, ASecondTimedLifeRestartsAndForceFinishEndsEverything) {
  EffectsWorld e;
  auto* splash = e.factory.CreateFromPool(EVisualEffectType::BLOCK_SPLASH, true);
  e.Frames(15);
  // The second life replaces the first instead of adding to it or being ignored. At frame 30 the
  // first 0.3 s would be long over, yet the splash is active; it ends within 20 frames of the
  // restart.
  e.controller.SetTimeLife(*splash, 0.3f);
  e.Frames(15);
  EXPECT_TRUE(splash->Owner().ActiveSelf());
  e.Frames(5);
  EXPECT_FALSE(splash->Owner().ActiveSelf());

  // Views of any factory registered with the controller end with it.
  auto& foreign = e.w.scene.CreateObject("Goal").AddComponent<PoolableVisualEffect>();
  e.controller.Register(foreign);
  // Registering the same view again does not count twice: foreign and the marker make 2. The
  // splash has already ended and left.
  e.controller.Register(foreign);
  auto* marker = e.factory.CreateFromPool(EVisualEffectType::BLOCK_SELECTION, true);
  EXPECT_EQ(e.controller.RegisteredCount(), 2u);
  e.controller.ForceFinishAll();
  EXPECT_FALSE(foreign.Owner().ActiveSelf());
  EXPECT_FALSE(marker->Owner().ActiveSelf());
  EXPECT_EQ(e.controller.RegisteredCount(), 0u);
  e.controller.UnRegister(foreign);  // not registered: nothing
}

TEST(VisualEffectAttacher, FollowsTheBlocksViewUntilTheViewGoes) {
  EffectsWorld e;
  board::testing::FakeLevelView levelView;
  VisualEffectAttacher attacher(e.factory, levelView);
  auto block = e.w.Chip();
  auto lonely = e.w.Chip();
  auto& view = levelView.AddView(*block, {1, 1});
  // The effect is still created and registered for a block without a view; only the following is
  // left out.
  attacher.CreateAttachedEffect(EVisualEffectType::BLOCK_SPLASH, *lonely);
  EXPECT_EQ(attacher.Attached(), 0u) << "a block without a view gets its effect but no attachment";
  EXPECT_EQ(e.controller.RegisteredCount(), 1u);
  attacher.CreateAttachedEffect(EVisualEffectType::BLOCK_SELECTION, *block);
  ASSERT_EQ(attacher.Attached(), 1u);
  view.SetPosition({4, 5, 0});
  // The effect moves to the view's position on the attacher's update, not at the moment the view
  // moves.
  attacher.CustomUpdate(kFrame);
  EXPECT_EQ(attacher.Animations()[0].Effect->Position().x, 4.0f);
  EXPECT_EQ(attacher.Animations()[0].Effect->Position().y, 5.0f);
  // The fake view only raises a flag here. The attacher notices it on its next update and drops
  // the attachment.
  view.destroyed = true;
  attacher.CustomUpdate(kFrame);
  EXPECT_EQ(attacher.Attached(), 0u);
}

TEST(ActorObjectStatickSortOrder, EachLaterInstanceDrawsAboveTheEarlierOnes) {
  World w;
  // The count is shared by all instances in the process, so without this reset the expected orders
  // would depend on which tests ran before.
  ActorObjectStatickSortOrder::count = 0;
  auto make = [&] {
    auto& obj = w.scene.CreateObject("Star");
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>("sprites/board/spark");
    obj.AddComponent<ActorObjectStatickSortOrder>();
    return &sprite;
  };
  auto* first = make();
  auto* second = make();
  EXPECT_EQ(first->SortingOrder(), 1);
  EXPECT_EQ(second->SortingOrder(), 2);
  // Depth follows the count by -0.01 per instance, so the second one lies at -0.02.
  EXPECT_FLOAT_EQ(second->Owner().GetTransform().localPosition.z, -0.02f);
}

// The renderer a template names by its "sprite" property is the one raised.
TEST(ActorObjectStatickSortOrder, RaisesTheRendererItsTemplateNames) {
  std::string folder = (std::filesystem::temp_directory_path() / "diner-sort-order-XXXXXX").string();
  // mkdtemp writes the unique name over the XXXXXX in place, so it needs the string's own writable
  // buffer, and folder holds the real path afterwards.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the library reads it.
  std::ofstream(folder + "/star.json") << R"({"name": "Star",
    "components": [{"type": "ActorObjectStatickSortOrder", "sprite": "Shine"}],
    "children": [{"name": "Shine", "components": [{"type": "Sprite", "sprite": "sprites/board/spark", "sortingOrder": 5}]}]})";
  World w;
  engine::TemplateLibrary templates(folder);
  RegisterEffectComponents(templates);
  ActorObjectStatickSortOrder::count = 0;
  std::vector<engine::SpriteRenderer*> shines;
  for (int i = 0; i < 2; ++i)
    shines.push_back(templates.Instantiate("star", w.scene).Find("Shine")->GetComponent<engine::SpriteRenderer>());
  // The count is added to the order the template gives: 5 + 1 = 6, then 5 + 2 = 7. The depths
  // below use the count alone, giving -0.01 and -0.02.
  EXPECT_EQ(shines[0]->SortingOrder(), 6);
  EXPECT_EQ(shines[1]->SortingOrder(), 7);
  EXPECT_FLOAT_EQ(shines[0]->Owner().GetTransform().localPosition.z, -0.01f);
  EXPECT_FLOAT_EQ(shines[1]->Owner().GetTransform().localPosition.z, -0.02f);
  std::filesystem::remove_all(folder);
}

// The shipped plane's shadow drops behind it and lightens as the flight's scale climbs.
TEST(ShadowEffect, TheShippedPlanesShadowFallsBelowItAndFadesAsItClimbs) {
  ShippedEffects e;
  ASSERT_EQ(e.error, "");
  PoolableVisualEffect* plane = e.factory.CreateFromPool(EVisualEffectType::AIRPLANE_MOVE_RIGHT_UP, false);
  ASSERT_NE(plane, nullptr);
  plane->SetPosition({0, 0, 0});
  BlockMovementBezieAnimator flights;
  flights.Animate(*plane, {3, 2, 0}, nullptr, [] {});
  auto* shadow = plane->Owner().Find("Shadow")->GetComponent<engine::SpriteRenderer>();
  // The first alpha is read 0.04 s into the flight and the second at 0.24 s, while the plane is
  // still climbing.
  e.app.Step(2, 0.02f);
  const std::uint8_t early = shadow->GetColor().a;
  e.app.Step(10, 0.02f);  // high in its climb
  const auto at = plane->Owner().WorldPosition();
  const auto below = shadow->Owner().WorldPosition();
  EXPECT_NEAR(below.x, at.x, 1e-3f);
  EXPECT_LT(below.y, at.y - 0.1f);
  const engine::Color colour = shadow->GetColor();
  // The channels are added as int, so the sum cannot wrap and is 0 only if each channel is 0.
  EXPECT_EQ(colour.r + colour.g + colour.b, 0) << "a shadow is black";
  EXPECT_LT(colour.a, early) << "fainter the higher the plane";
  EXPECT_GT(colour.a, 0);
}

TEST(ActorObjectDelayedActivation, SwitchesItsObjectsOnceTheDelayHasPassed) {
  World w;
  auto& root = w.scene.CreateObject("Effect");
  auto& later = root.CreateChild("Later");
  auto& on = root.AddComponent<ActorObjectDelayedActivation>();
  on._delay = 0.2f;
  on._objects = {&later};
  // The delay and the object list are set after the component was added to an active object.
  // Switching the root off and on makes the activation run again with these values.
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_FALSE(later.ActiveSelf());
  // 0.15 s is short of the 0.2 s delay, and a further 0.1 s makes 0.25 s, which is past it.
  w.Run(0.15f);
  EXPECT_FALSE(later.ActiveSelf());
  w.Run(0.1f);
  EXPECT_TRUE(later.ActiveSelf());
}

TEST(VisualEffect, FinishesOnceWhenItsDurationHasPassed) {
  World w;
  auto& effect = w.scene.CreateObject("OneShot").AddComponent<VisualEffect>();
  effect._duration = 0.25f;
  int finished = 0;
  auto sub = effect.OnFinish.Subscribe([&](VisualEffect&) { ++finished; });
  w.Run(0.2f);
  EXPECT_EQ(finished, 0);
  // The total of 1.2 s is several times the 0.25 s duration, so a count of 1 shows that the finish
  // does not repeat.
  w.Run(1.0f);
  EXPECT_EQ(finished, 1);
}

}  // namespace

namespace {

TEST(WichPoolsAssetObjectInstaller, BindsItsEffectsThenItsViewsForTheFactoriesAndHandsThemBack) {
  engine::di::Scope scope("CoreLevel");
  WichPoolsAssetObjectInstaller installer;
  installer._visualEffectData = {Entry(EVisualEffectType::JAM_SPAWN, EffectPrefab("jam", 0.3f), 2)};
  auto view = std::make_shared<BlockViewBlueprintData>();
  view->_blockType = EBlockType::JAM;
  view->_count = 4;
  installer._blockViewBlueprintData = {view};
  const auto configs = installer.InstallPoolsBindings(scope);
  ASSERT_EQ(configs.size(), 2u);
  // The configs come back with effects first and views second; the different counts, 2 and 4, tell
  // them apart.
  EXPECT_EQ(configs[0]->Count(), 2);
  EXPECT_EQ(configs[1]->Count(), 4);
  ASSERT_EQ(scope.ResolveOwn<VisualEffectData>().size(), 1u);
  // The scope resolves to the very object the installer holds, not to a copy.
  EXPECT_EQ(scope.ResolveOwn<BlockViewBlueprintData>()[0], view.get());
  scope.Dispose();
}

}  // namespace
