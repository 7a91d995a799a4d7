/*
 * Writes small JSON templates to a temporary folder, builds them through a template library and
 * checks the components that come out. The fixture registers the world component types together
 * with a two-entry layer table, so templates can give a layer by name or by number. One test reads
 * the values back through each component's getters. The other feeds one faulty component at a time
 * and checks the text of the error thrown, then that the scene holds no objects. Both depend on a
 * file being written before the library is asked for it.
 */
#include "engine/world/world_templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_camera.h"
#include "engine/world/world_sprites.h"

namespace {

using engine::GameObject;

// Names the folder after the running test, so tests in separate processes do not delete each
// other's files. current_test_info() is null outside a test, so call this only while one runs, as
// the fixture's construction does.
std::filesystem::path WorldTemplatesFolder() {
  return std::filesystem::temp_directory_path() /
         ("world_templates_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

class WorldTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // Clears whatever a run that ended before TearDown left behind; a folder that does not exist
    // is no error here.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::RegisterWorldComponents(library_, {{"Default", 0}, {"MaskedZone", 6}});
  }
  void TearDown() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it. Writing the same name again replaces the earlier text.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / (name + ".json")) << text; }

  // Members are built in declaration order: library_ takes its path from dir_, and scene_ takes
  // clock_, so keep each pair in this order.
  std::filesystem::path dir_ = WorldTemplatesFolder();
  engine::TemplateLibrary library_{dir_.string()};
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
};

TEST_F(WorldTemplatesTest, BuildsTheCameraSpritesAndColliders) {
  Write("home", R"({"name": "Home", "children": [
    {"name": "Camera", "position": [0, 0, 4], "components": [
      {"type": "WorldCamera", "tilt": 35, "orthographicSize": 12, "eyeDistance": 300, "backgroundColor": "#102030"}]},
    {"name": "Counter", "position": [2, 0, 3], "components": [
      {"type": "WorldSprite", "sprite": "sprites/counter", "size": [3, 2], "sortingOrder": 2},
      {"type": "BoxCollider", "size": [3, 1, 1], "center": [0, 0.5, 0], "layer": "MaskedZone"},
      {"type": "BoxCollider2D", "size": [3, 2], "offset": [0, 1], "layer": 4}]},
    {"name": "Host", "position": [1, 0, 1], "components": [{"type": "WorldBillboard"}]},
    {"name": "Pond", "components": [
      {"type": "GroundQuad", "sprite": "sprites/pond"},
      {"type": "SphereCollider", "radius": 2, "trigger": true},
      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "body": true},
      {"type": "CircleCollider2D", "radius": 0.7}]}]})");
  GameObject& home = library_.Instantiate("home", scene_);
  auto* cam = home.Find("Camera")->GetComponent<engine::WorldCamera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->Tilt(), 35.0f);
  EXPECT_FLOAT_EQ(cam->OrthographicSize(), 12.0f);
  EXPECT_FLOAT_EQ(cam->EyeDistance(), 300.0f);
  // "#102030" is read as the pairs 10, 20 and 30 in hex; it gives no alpha, and full opacity is
  // expected.
  EXPECT_EQ(cam->BackgroundColor(), (engine::Color{0x10, 0x20, 0x30, 0xFF}));
  EXPECT_EQ(cam->Position(), (engine::Vec3{0, 0, 4}));

  GameObject& counter = *home.Find("Counter");
  auto* sprite = counter.GetComponent<engine::WorldSprite>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Sprite(), "sprites/counter");
  // The template sets no pivot, so this checks the default, the bottom middle.
  EXPECT_EQ(sprite->Pivot(), (engine::Vec2{0.5f, 0.0f}));
  EXPECT_EQ(sprite->SortingOrder(), 2);
  auto* box = counter.GetComponent<engine::BoxCollider>();
  // The name "MaskedZone" is looked up in the table given in SetUp, which yields 6; the 2D box
  // below gives the number 4 directly, which needs no table entry.
  EXPECT_EQ(box->Layer(), 6);
  EXPECT_EQ(box->Size(), (engine::Vec3{3, 1, 1}));
  EXPECT_EQ(box->Center(), (engine::Vec3{0, 0.5f, 0}));
  EXPECT_EQ(counter.GetComponent<engine::BoxCollider2D>()->Layer(), 4);
  EXPECT_EQ(counter.GetComponent<engine::BoxCollider2D>()->Offset(), (engine::Vec2{0, 1}));

  EXPECT_NE(home.Find("Host")->GetComponent<engine::WorldBillboard>(), nullptr);
  GameObject& pond = *home.Find("Pond");
  EXPECT_NE(pond.GetComponent<engine::GroundQuad>(), nullptr);
  EXPECT_TRUE(pond.GetComponent<engine::SphereCollider>()->IsTrigger());
  EXPECT_FLOAT_EQ(pond.GetComponent<engine::SphereCollider>()->Radius(), 2.0f);
  EXPECT_TRUE(pond.GetComponent<engine::CapsuleCollider>()->IsBody());
  EXPECT_FLOAT_EQ(pond.GetComponent<engine::CapsuleCollider>()->Height(), 1.5f);
  EXPECT_FLOAT_EQ(pond.GetComponent<engine::CircleCollider2D>()->Radius(), 0.7f);
  // All of them take part once the instance is active.
  EXPECT_EQ(engine::PhysicsWorld::Of(scene_).Colliders().size(), 5u);
}

// Each bad field is refused with the template, the object and the field named.
TEST_F(WorldTemplatesTest, RefusesBadFieldsNamingTemplateObjectAndField) {
  struct Case {
    const char* component;
    const char* field;
    const char* reason;
  };
  // Each entry has a single fault and gives valid values for the other fields it needs, such as a
  // tilt of 30 beside the bad orthographicSize, so the error can only be about the named field.
  const Case cases[] = {
      {R"({"type": "WorldCamera", "orthographicSize": 5})", "tilt", "missing"},
      {R"({"type": "WorldCamera", "tilt": 0})", "tilt", "above 0 and at most 90"},
      {R"({"type": "WorldCamera", "tilt": 120})", "tilt", "above 0 and at most 90"},
      {R"({"type": "WorldCamera", "tilt": 30, "orthographicSize": -2})", "orthographicSize", "above 0"},
      {R"({"type": "WorldCamera", "tilt": 30, "eyeDistance": "far"})", "eyeDistance", "expected a number"},
      {R"({"type": "WorldSprite", "sprite": 3})", "sprite", "expected a string"},
      {R"({"type": "GroundQuad", "sprite": "s", "size": [1]})", "size", "expected [x, y]"},
      {R"({"type": "BoxCollider", "size": [1, 2]})", "size", "expected [x, y, z]"},
      {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "size", "at least 0"},
      {R"({"type": "BoxCollider", "layer": "Water"})", "layer",
       "unknown collision layer 'Water' (Default, MaskedZone)"},
      {R"({"type": "SphereCollider", "layer": 40})", "layer", "0 to 31"},
      {R"({"type": "SphereCollider", "radius": -1})", "radius", "at least 0"},
      {R"({"type": "CapsuleCollider", "trigger": "yes"})", "trigger", "true or false"},
      {R"({"type": "CapsuleCollider", "center": [0, 1]})", "center", "expected [x, y, z]"},
      {R"({"type": "BoxCollider2D", "trigger": true})", "trigger", "3D colliders"},
      {R"({"type": "CircleCollider2D", "offset": 2})", "offset", "expected [x, y]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    Write("bad",
          std::string(R"({"name": "Diner", "children": [{"name": "Jukebox", "components": [)") + c.component + "]}]}");
    // Every case reuses the name "bad" with different text, so a new library keeps one case from
    // depending on what an earlier one loaded.
    engine::TemplateLibrary fresh(library_.Folder());
    engine::RegisterWorldComponents(fresh, {{"Default", 0}, {"MaskedZone", 6}});
    try {
      fresh.Instantiate("bad", scene_);
      // Reached only when nothing was thrown; the failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "built";
    } catch (const engine::TemplateError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("template 'bad'"), std::string::npos) << what;
      EXPECT_NE(what.find("Diner/Jukebox"), std::string::npos) << what;
      EXPECT_NE(what.find("property '" + std::string(c.field) + "'"), std::string::npos) << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    }
  }
  // Flushes pending destruction before counting, so zero shows that no refused case left a partly
  // built Diner in the scene they share.
  scene_.FlushDestroyed();
  EXPECT_EQ(scene_.ObjectCount(), 0u);
}

}  // namespace
