#include <gtest/gtest.h>

#include "board/presentation/effects/rainbow_effect_views.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "engine/anim/anim_templates.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template_library.h"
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
  ray.RunAnimationTarget({3, 0, 0}, 0.3f);
  const auto& m = mesh.GetMesh();
  const std::vector<engine::Vec2> expected = {{0, -0.5f}, {0, 0.5f}, {1, -0.5f}, {1, 0.5f},
                                              {2, -0.5f}, {2, 0.5f}, {3, -0.5f}, {3, 0.5f}};
  ASSERT_EQ(m.vertices.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(m.vertices[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(m.vertices[i].y, expected[i].y, 1e-5f) << i;
  }
  EXPECT_NEAR(m.uvs[2].y, 1.0f / 3.0f, 1e-5f);
  EXPECT_EQ(m.uvs[7].y, 1.0f);
  EXPECT_EQ(m.triangles.size(), 18u);
  EXPECT_EQ(mesh.RevealV(), 0.0f);

  ray.Update(0.15f);
  EXPECT_NEAR(ray.EffectMask, 0.5f, 1e-5f);
  EXPECT_NEAR(mesh.RevealV(), 0.5f, 1e-5f);
  ray.Update(0.1f);
  EXPECT_LT(ray.EffectMask, 1.0f);
  ray.Update(0.1f);
  EXPECT_EQ(ray.EffectMask, 1.0f);
  EXPECT_LT(ray._speedEffectMask, 0.0f) << "the growth is over";
}

TEST(RainbowVisualEffectFactory, SpawnBurstsKeepComingWhenThePoolRunsDry) {
  World w;
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  templates.SetSortingLayers(ui::SortingLayers::Table());
  engine::RegisterAnimComponents(templates);
  RegisterEffectComponents(templates);
  RainbowVisualEffectDatabaseAsset db;
  db._rainbowBombSpawnEffect = "board/effects/rainbow_bomb_spawn";
  VisualEffectsController controller;
  app::PoolsManagerSceneBehaviour<PoolableVisualEffect> pools(w.scene.CreateObject("PoolEffect"));
  RainbowVisualEffectFactory factory(db, templates, pools, controller, w.scene);
  for (int i = 0; i < 30; ++i) ASSERT_NE(factory.CreateBombSpawnEffect(), nullptr) << i;
  EXPECT_EQ(controller.TimedCount(), 30u);
  EXPECT_EQ(factory.CreateRainbowActivation(), nullptr) << "no template";
}

}  // namespace
