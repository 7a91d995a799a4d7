#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/world/colliders.h"
#include "engine/world/world_camera.h"

namespace {

using engine::GameObject;
using engine::Ray;
using engine::Vec3;

constexpr int kRayDefault = 0, kRayMasked = 6, kRayTapZone = 7;

std::vector<std::string> RayHitNames(const std::vector<engine::RayHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.Object().Name());
  return out;
}

template <typename T>
T& PutCollider(engine::Scene& scene, const char* name, Vec3 at, int layer = kRayDefault) {
  GameObject& o = scene.CreateObject(name);
  o.GetTransform().localPosition = at;
  auto& c = o.AddComponent<T>();
  c.SetLayer(layer);
  return c;
}

// Where a ray along +z from (0, 1, -10) enters each shape, and where it misses.
TEST(RayCast, FindsWhereTheRayEntersEachShape) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  const Ray ray{{0, 1, -10}, {0, 0, 1}};
  struct Case {
    const char* what;
    float expected;  // < 0: a miss
    void (*make)(engine::Scene&);
  };
  const Case cases[] = {
      {"box", 8.0f,
       [](engine::Scene& s) {
         PutCollider<engine::BoxCollider>(s, "o", {0, 1, 0}).SetSize({4, 4, 4});
       }},
      {"box offset by its centre", 11.5f,
       [](engine::Scene& s) {
         PutCollider<engine::BoxCollider>(s, "o", {0, 0, 0}).SetCenter({0, 1, 2});
       }},
      {"box beside the ray", -1.0f,
       [](engine::Scene& s) {
         PutCollider<engine::BoxCollider>(s, "o", {3, 1, 0});
       }},
      {"sphere", 8.5f,
       [](engine::Scene& s) {
         PutCollider<engine::SphereCollider>(s, "o", {0, 1, -1}).SetRadius(0.5f);
       }},
      {"sphere behind the origin", -1.0f,
       [](engine::Scene& s) {
         PutCollider<engine::SphereCollider>(s, "o", {0, 1, -20});
       }},
      {"capsule body", 9.0f,
       [](engine::Scene& s) {
         auto& c = PutCollider<engine::CapsuleCollider>(s, "o", {0, 1, 0});
         c.SetRadius(1.0f);
         c.SetHeight(6.0f);
       }},
      {"capsule cap", 10.0f - std::sqrt(0.75f),
       [](engine::Scene& s) {
         // The segment ends half a unit below the ray: it passes through the upper cap only.
         auto& c = PutCollider<engine::CapsuleCollider>(s, "o", {0, 0, 0});
         c.SetRadius(1.0f);
         c.SetHeight(3.0f);
       }},
      {"capsule below the ray", -1.0f,
       [](engine::Scene& s) {
         PutCollider<engine::CapsuleCollider>(s, "o", {0, -3, 0}).SetHeight(2.0f);
       }},
      {"origin inside", 0.0f,
       [](engine::Scene& s) {
         PutCollider<engine::BoxCollider>(s, "o", {0, 1, -10}).SetSize({2, 2, 2});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.Clear();
    c.make(scene);
    const auto hits = engine::RayCastAll(scene, ray);
    if (c.expected < 0.0f) {
      EXPECT_TRUE(hits.empty());
      continue;
    }
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, c.expected, 1e-4f);
    EXPECT_NEAR(hits[0].point.z, -10.0f + c.expected, 1e-4f);
  }
}

// A tap through the world camera: every collider under it, the 3D ones nearest first,
// then the 2D ones nearest first; a mask keeps to its layers; inactive objects and
// disabled colliders are left out.
TEST(RayCast, ListsThreeDimensionalHitsNearestFirstThenTwoDimensionalOnesByLayer) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& cam = scene.CreateObject("Camera").AddComponent<engine::WorldCamera>();
  cam.SetTilt(50.0f);
  cam.SetOrthographicSize(10.0f);
  cam.SetScreenSize(800, 600);
  // Along the view through the ground point (0, 0, 0): further objects stand higher up
  // the view line, so each is placed on the line at its own distance.
  const Ray tap = cam.ScreenToRay({cam.WorldToScreen({0, 0, 0}).x, cam.WorldToScreen({0, 0, 0}).y});
  const auto onLine = [&](float d) { return tap.PointAt(cam.EyeDistance() + d); };
  PutCollider<engine::BoxCollider2D>(scene, "Sign2D", onLine(-4));
  PutCollider<engine::SphereCollider>(scene, "FarBall", onLine(6));
  PutCollider<engine::CircleCollider2D>(scene, "Bush2D", onLine(-8), kRayTapZone);
  PutCollider<engine::BoxCollider>(scene, "Zone", onLine(-2), kRayMasked).SetSize({2, 2, 2});
  PutCollider<engine::BoxCollider>(scene, "NearBox", onLine(-6));
  PutCollider<engine::BoxCollider>(scene, "Aside", onLine(0) + Vec3{5, 0, 0});
  PutCollider<engine::SphereCollider>(scene, "Hidden", onLine(1)).Owner().SetActive(false);
  PutCollider<engine::SphereCollider>(scene, "Off", onLine(2)).SetEnabled(false);

  EXPECT_EQ(RayHitNames(engine::RayCastAll(scene, tap)),
            (std::vector<std::string>{"NearBox", "Zone", "FarBall", "Bush2D", "Sign2D"}));
  const engine::LayerMask masked = engine::LayerBit(kRayMasked);
  EXPECT_EQ(RayHitNames(engine::RayCastAll(scene, tap, masked)), (std::vector<std::string>{"Zone"}));
  EXPECT_EQ(RayHitNames(engine::RayCastAll(scene, tap, ~masked)),
            (std::vector<std::string>{"NearBox", "FarBall", "Bush2D", "Sign2D"}));
  // A 2D collider is hit where its shape covers the screen point, whatever its depth.
  scene.Find("Sign2D")->GetTransform().localPosition = onLine(-4) + Vec3{0.6f, 0, 0};
  EXPECT_EQ(RayHitNames(engine::RayCastAll(scene, tap, engine::LayerBit(kRayDefault))),
            (std::vector<std::string>{"NearBox", "FarBall"}));
  // The game moves a zone's colliders to another layer when it opens.
  engine::SetCollisionLayer(*scene.Find("Zone"), kRayDefault);
  EXPECT_TRUE(engine::RayCastAll(scene, tap, masked).empty());
}

TEST(CollisionLayerTable, NamesLayersForMasks) {
  engine::CollisionLayerTable layers{{"Default", 0}, {"MaskedZone", 6}, {"AnalyticsTapZone", 7}};
  EXPECT_EQ(layers.ByName("MaskedZone"), 6);
  EXPECT_EQ(layers.ByName("Water"), std::nullopt);
  EXPECT_EQ(layers.Mask({"Default", "AnalyticsTapZone", "Water"}), engine::LayerMask{0x81});
  EXPECT_FALSE(layers.Add("Far", 32));
  EXPECT_EQ(layers.NameList(), "Default, MaskedZone, AnalyticsTapZone");
}

}  // namespace
