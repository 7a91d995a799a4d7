/*
 * Checks the rainbow bomb's effects: the ray mesh, the spawn bursts, the flying ball and the
 * shaking chip. Most tests drive a component directly by calling Update or CustomUpdate with
 * chosen times, so the expected numbers follow from simple fractions of a duration. Some build
 * their component in code, while others instantiate the shipped templates, which also checks that
 * those have the children and components the code looks for. The ball tests follow a flight from
 * Initialize through landing, loss of the target and return to the pool.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "board/presentation/effects/rainbow_effect_views.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "engine/anim/anim_templates.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "fakes/log_capture.h"
#include "presentation_test_support.h"
#include "ui/sorting_layers.h"

namespace {

using namespace presentation_test;

TEST(RainbowRayMeshCreator, BuildsAStripToItsTargetAndGrowsOverItsTime) {
  World w;
  auto& obj = w.scene.CreateObject("Ray");
  auto& mesh = obj.AddComponent<engine::MeshRenderer>();
  auto& ray = obj.AddComponent<RainbowRayMeshView>();
  ray._renderer = &mesh;
  ray._meshWidth = 0.5f;
  ray._yPolyCount = 3;
  // Three quads need four pairs of points, so over a length of 3 the pairs stand 1 apart. The
  // width is applied in full to each side, giving y of -0.5 and 0.5.
  ray.RunAnimationTarget({3, 0, 0}, 0.3f);
  const auto& m = mesh.GetMesh();
  const std::vector<engine::Vec2> expected = {{0, -0.5f}, {0, 0.5f}, {1, -0.5f}, {1, 0.5f},
                                              {2, -0.5f}, {2, 0.5f}, {3, -0.5f}, {3, 0.5f}};
  ASSERT_EQ(m.vertices.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(m.vertices[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(m.vertices[i].y, expected[i].y, 1e-5f) << i;
  }
  // The second texture coordinate runs along the ray, not across it: vertex 2 opens the second
  // pair, one third of the way, and vertex 7 closes the last at 1.
  EXPECT_NEAR(m.uvs[2].y, 1.0f / 3.0f, 1e-5f);
  EXPECT_EQ(m.uvs[7].y, 1.0f);
  // Two triangles for each of the three quads, with three indices each: 3 * 2 * 3 = 18.
  EXPECT_EQ(m.triangles.size(), 18u);
  EXPECT_EQ(mesh.RevealV(), 0.0f);

  // Half of the 0.3 seconds gives a mask of 0.5, and the renderer's reveal follows it in the same
  // update.
  ray.Update(0.15f);
  EXPECT_NEAR(ray.EffectMask, 0.5f, 1e-5f);
  EXPECT_NEAR(mesh.RevealV(), 0.5f, 1e-5f);
  ray.Update(0.1f);
  EXPECT_LT(ray.EffectMask, 1.0f);
  // The total is now 0.35 seconds, past the 0.3 asked for, so the exact 1 shows that the mask is
  // clamped and does not run on to about 1.17.
  ray.Update(0.1f);
  EXPECT_EQ(ray.EffectMask, 1.0f);
  EXPECT_LT(ray._speedEffectMask, 0.0f) << "the growth is over";
}

// A ray template is read as written: with no quads along it (0, or a count below that)
// the strip is its start's two points and draws nothing.
TEST(RainbowRayMeshCreator, ATemplateWithNoQuadsAlongBuildsNothingToDraw) {
  // mkdtemp writes the final name over the X characters, so it needs a string that can be changed,
  // and `folder` holds the real path afterwards.
  std::string folder = (std::filesystem::temp_directory_path() / "diner-ray-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // The file name uses the negated count, so 0 gives ray0 and -2 gives ray2, while the JSON keeps
  // the count as it is.
  for (int count : {0, -2})
    std::ofstream(folder + "/ray" + std::to_string(-count) + ".json")
        << R"({"name": "Ray", "components": [{"type": "MeshRenderer"},
             {"type": "RainbowRayMeshCreator", "meshWidth": 0.5, "yPolyCount": )"
        << count << "}]}";
  World w;
  engine::TemplateLibrary templates(folder);
  // The component types named in the files are registered before the first Instantiate, which has
  // to turn those names into components.
  engine::RegisterAnimComponents(templates);
  RegisterRainbowEffectComponents(templates);
  for (const char* name : {"ray0", "ray2"}) {
    auto& ray = *templates.Instantiate(name, w.scene).GetComponent<RainbowRayMeshView>();
    ray.RunAnimationTarget({3, 0, 0}, 0.3f);
    const auto& m = ray.Owner().GetComponent<engine::MeshRenderer>()->GetMesh();
    EXPECT_EQ(m.vertices.size(), 2u) << name;
    EXPECT_TRUE(m.triangles.empty()) << name;
  }
  std::filesystem::remove_all(folder);
}

TEST(RainbowVisualEffectFactory, SpawnBurstsKeepComingWhenThePoolRunsDry) {
  World w;
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  templates.SetSortingLayers(ui::SortingLayers::Table());
  engine::RegisterAnimComponents(templates);
  RegisterEffectComponents(templates);
  RainbowVisualEffectDatabaseAsset db;
  // Only the spawn effect is given a template here, which is why the activation asked for at the
  // end has none to create from.
  db._rainbowBombSpawnEffect = "board/effects/rainbow_bomb_spawn";
  VisualEffectsController controller;
  app::PoolsManagerSceneBehaviour<PoolableVisualEffect> pools(w.scene.CreateObject("PoolEffect"));
  RainbowVisualEffectFactory factory(db, templates, pools, controller, w.scene);
  for (int i = 0; i < 30; ++i) ASSERT_NE(factory.CreateBombSpawnEffect(), nullptr) << i;
  // Each of the 30 bursts is still counted by the controller, since no time has passed. Every
  // request therefore got an effect without an earlier one being ended to make room.
  EXPECT_EQ(controller.TimedCount(), 30u);
  EXPECT_EQ(factory.CreateRainbowActivation(), nullptr) << "no template";
}

// The content's templates with the board's effect components.
struct RainbowTemplates {
  // The library is a member with its own initializer, so it exists before this body fills it.
  // Tests can instantiate from it straight away.
  RainbowTemplates() {
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterAnimComponents(templates);
    RegisterEffectComponents(templates);
    RegisterRainbowEffectComponents(templates);
  }
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
};

constexpr const char* kBallTemplate = "board/effects/rainbow_ball";
constexpr const char* kChipShakeTemplate = "board/effects/rainbow_chip_shake";

// A ball on a one-second flight from the origin to a chip at x = 4. The world is declared first
// because the ball and the target are created from it in their own initializers, before the
// constructor body runs.
struct BallFlight : ::testing::Test {
  BallFlight() {
    // A triangle of straight lines: height 0 at both ends and 1 in the middle, so the expected
    // height can be worked out by hand.
    ball._heightCurve = engine::AnimationCurve::FromPoints({{0, 0}, {0.5f, 1}, {1, 0}}, engine::TangentMode::Linear);
    target.SetPosition({4, 0, 0});
    finished = ball.OnFinish.Subscribe([this](IRainbowBallEffect&) { ++finishes; });
    ball.Initialize({0, 0, 0}, target, 1.0f);
  }
  engine::Vec2 At() const { return ball.Owner().WorldPosition(); }

  World w;
  PoolableRainbowBallEffect& ball = w.scene.CreateObject("Ball").AddComponent<PoolableRainbowBallEffect>();
  PoolableBlockView& target = w.Spawn(ViewPrefab("Chip"));
  engine::Subscription finished;
  int finishes = 0;
};

TEST_F(BallFlight, RisesOverTheWayAndLandsWhereTheTargetIsNow) {
  EXPECT_EQ(At().x, 0.0f);
  EXPECT_EQ(At().y, 0.0f);
  EXPECT_TRUE(ball.IsMoving());
  // Half of the one-second flight: x is halfway from 0 to 4, and y is the straight line's 0 plus
  // the curve's 1.
  ball.CustomUpdate(0.5f);
  EXPECT_NEAR(At().x, 2.0f, 1e-5f);
  EXPECT_NEAR(At().y, 1.0f, 1e-5f) << "the curve's height above the halfway point";
  // The target moves in mid-flight. At the end the curve adds nothing, so landing at y = -2 shows
  // that the ball reads the target's position during the flight and does not keep the one from
  // Initialize.
  target.SetPosition({4, -2, 0});  // the chip fell a row meanwhile
  ball.CustomUpdate(0.5f);
  EXPECT_NEAR(At().x, 4.0f, 1e-5f);
  EXPECT_NEAR(At().y, -2.0f, 1e-5f);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(ball.IsMoving());
  ball.CustomUpdate(0.5f);
  EXPECT_EQ(finishes, 1) << "a landed ball stays put";
  EXPECT_NEAR(At().y, -2.0f, 1e-5f);
}

TEST_F(BallFlight, TargetBackInItsPoolEndsTheFlightOnTheNextFrameWithoutMoving) {
  // Takes the ball off its start first, so an unchanged position later rules out both a jump to
  // the target and a return to the origin.
  ball.CustomUpdate(0.25f);
  const engine::Vec2 before = At();
  target.Destroy();
  ASSERT_TRUE(target.Destroyed());
  // Losing the target raises nothing by itself; the ball notices in its next update, and only then
  // are listeners told.
  EXPECT_EQ(finishes, 0);
  ball.CustomUpdate(0.25f);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(ball.IsMoving());
  EXPECT_EQ(At().x, before.x);
  EXPECT_EQ(At().y, before.y);
}

TEST(PoolableRainbowBallEffect, BackInItsPoolItForgetsTargetAndListeners) {
  World w;
  RainbowTemplates t;
  auto& target = w.Spawn(ViewPrefab("Chip"));
  app::Pool<PoolableRainbowBallEffect> balls(w.scene.CreateObject("PoolRainbowBall"),
                                             engine::Prefab::FromTemplate(t.templates, kBallTemplate),
                                             std::make_shared<app::PoolConfig>(0));
  PoolableRainbowBallEffect* ball = balls.Spawn();
  ASSERT_NE(ball, nullptr);
  int oldListener = 0;
  // The subscription is held to the end of the test, so when the event has no subscribers after
  // Dispose, it is the ball that dropped them.
  auto sub = ball->OnFinish.Subscribe([&](IRainbowBallEffect&) { ++oldListener; });
  ball->Initialize({0, 0, 0}, target, 0.5f);
  ball->Dispose();
  EXPECT_FALSE(ball->IsMoving());
  EXPECT_FALSE(ball->OnFinish.HasSubscribers());
  EXPECT_FALSE(ball->Owner().ActiveSelf());

  // Used again, it does not call its previous owner.
  ball->Initialize({0, 0, 0}, target, 0.5f);
  // One step longer than the 0.5 second flight lands the ball at once, the moment at which a
  // leftover listener would be called.
  ball->CustomUpdate(1.0f);
  EXPECT_EQ(oldListener, 0);
}

TEST(PoolableRainbowBallEffect, SetColorTintsTheSpriteAndKeepsEachParticleSystemsAlpha) {
  World w;
  RainbowTemplates t;
  engine::GameObject& obj = t.templates.Instantiate(kBallTemplate, w.scene);
  auto* ball = obj.GetComponent<PoolableRainbowBallEffect>();
  ASSERT_NE(ball, nullptr);
  auto* sparks = obj.Find("Sparks")->GetComponent<engine::ParticleSystem>();
  // An alpha of 90 differs from the new colour's 255, so the result shows where each part comes
  // from: red, green and blue from SetColor, alpha from the particle system.
  sparks->SetStartColor({255, 255, 255, 90});
  ball->SetColor({40, 120, 200, 255});
  const engine::Color sprite = obj.Find("Core")->GetComponent<engine::SpriteRenderer>()->GetColor();
  EXPECT_EQ(sprite, (engine::Color{40, 120, 200, 255}));
  EXPECT_EQ(sparks->StartColor(), (engine::Color{40, 120, 200, 90}));
  EXPECT_GT(ball->_heightCurve.Evaluate(0.5f), 0.0f) << "the template lifts the ball";
}

TEST(RainbowChipShakeEffect, ShowsTheChipAndOnlyTheLayersItIsGiven) {
  World w;
  RainbowTemplates t;
  RainbowChipShakeEffect* shake =
      t.templates.Instantiate(kChipShakeTemplate, w.scene).GetComponent<RainbowChipShakeEffect>();
  ASSERT_NE(shake, nullptr);
  engine::GameObject& obj = shake->Owner();
  // The extra layers are children of the chip, named by the index that AddSprite takes.
  auto layer = [&](const char* name) { return obj.Find(std::string("Chip/") + name); };
  shake->SetSprite("sprites/board/chip_blue");
  EXPECT_EQ(obj.Find("Chip")->GetComponent<engine::SpriteRenderer>()->Sprite(), "sprites/board/chip_blue");
  shake->AddSprite("sprites/board/ice_1", 0);
  // Index 1 is skipped on purpose: layers are chosen by index and not filled in turn, so Layer1
  // has to stay hidden.
  shake->AddSprite("sprites/board/chain_1", 2);
  // Capture starts just before the call with an index too high, so the empty log speaks for that
  // call alone: the sprite is dropped without a message.
  fakes::LogCapture log(engine::LogLevel::Info);
  shake->AddSprite("sprites/board/box_1", 3);  // beyond the template's renderers: left out
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_TRUE(layer("Layer0")->ActiveSelf());
  EXPECT_FALSE(layer("Layer1")->ActiveSelf());
  EXPECT_EQ(layer("Layer2")->GetComponent<engine::SpriteRenderer>()->Sprite(), "sprites/board/chain_1");
  // The reset must hide every layer, whichever ones were shown, or a reused effect would carry
  // over the last chip's ice or chains.
  shake->ResetAddSprite();
  for (const char* name : {"Layer0", "Layer1", "Layer2"}) EXPECT_FALSE(layer(name)->ActiveSelf()) << name;
}

}  // namespace
