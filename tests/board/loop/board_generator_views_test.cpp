// The board generators' views: one per generator on its cell with the icon of its kind,
// the spawn feedback on its own cell only, and a fresh set at every draw.
#include <gtest/gtest.h>

#include "board/fakes/board_view_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/fakes/template_views.h"
#include "board/loop/spawning/presentation/special_spawning_views.h"
#include "board/loop/spawning/spawners.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace board;

using board::testing::BuiltinSprites;

// Needs a view whose object has a child named "Icon" with a sprite renderer; neither lookup is
// tested for null. An empty string means that no sprite is set.
std::string IconOf(ChipGeneratorView& view) {
  return view.Object()->Find("Icon")->GetComponent<engine::SpriteRenderer>()->Sprite();
}

TEST(BoardGeneratorViews, OneViewPerGeneratorWithItsIconPlayingOnlyForItsOwnCellAndRedrawnFresh) {
  // The table is read from the game's content folder, so the sprite name expected below depends on
  // that file as well as on the code.
  auto icons = LoadSpecialSpawningIconDatabase(std::string(DINER_CONTENT_DIR) + "/board/special_spawning_icons.json");
  ASSERT_TRUE(icons) << icons.Error().Text();
  BuiltinSprites sprites;
  IconProvider provider(*icons, sprites);
  board::testing::FakeLevelView level;
  board::testing::TemplateViews factory(level.ViewRoot().GetScene());
  // Both registrations come before the first draw, because the views are made from templates that
  // use these components.
  engine::RegisterAnimComponents(factory.Library());
  RegisterChipGeneratorComponents(factory.Library());
  StateSpawnersController states;
  BlockSpecialSpawningViewController controller(factory, provider, states);
  controller.InitView(level);

  LevelData data;
  // Three cells but only two generators: {1, 0} stays without a view, to be used for a spawn that
  // nobody should show.
  data.Frame = {{0, 0}, {1, 0}, {2, 0}};
  data.SpecialGenerators = {{}};
  // Both generators point at list 0, the one empty list; drawing the views needs no blocks to
  // emit.
  data.SpecialSpawning = {{EIconType::ChipRed, {0, 0}, 0, 1, true}, {EIconType::Coin, {2, 0}, 0, 1, true}};
  LevelModel model;
  model.InitializeLevel(data);
  controller.StartDraw(model, {});
  ASSERT_EQ(controller.ViewCount(), 2u);
  ChipGeneratorView* red = controller.ViewAt({0, 0});
  ChipGeneratorView* coin = controller.ViewAt({2, 0});
  ASSERT_NE(red, nullptr);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(IconOf(*red), "sprites/board/chip_red");
  EXPECT_EQ(IconOf(*coin), "");  // a kind without an icon shows none
  // One cell is one world unit, so the generator at x = 2 stands at 2.0.
  EXPECT_EQ(coin->Object()->WorldPosition().x, 2.0f);

  // Both spawns are announced through the shared states. A view that ignored the cell would count
  // 2 on red and 2 on coin instead of 1 and 0.
  states.SpawnPostion({0, 0});
  states.SpawnPostion({1, 0});
  EXPECT_EQ(red->SpawnCount(), 1);
  EXPECT_EQ(coin->SpawnCount(), 0);
  // The spawn plays the rig's clip, the sparks and the glow's clip.
  coin->Resolve();
  ASSERT_NE(red->_animation, nullptr);
  ASSERT_NE(red->_animation->State().GetCurrent(0), nullptr);
  EXPECT_EQ(red->_animation->State().GetCurrent(0)->AnimationName(), "Spawn");
  ASSERT_NE(red->_particle, nullptr);
  EXPECT_TRUE(red->_particle->IsPlaying());
  ASSERT_NE(red->_animationAmbit, nullptr);
  EXPECT_TRUE(red->_animationAmbit->IsPlaying("GeneratorAmbit"));
  // No spawn reached coin, which is why Resolve is called on it above before its particles are
  // read.
  EXPECT_FALSE(coin->_particle->IsPlaying());

  // The old object is kept to show that the second draw replaces the views: the count stays 2
  // rather than growing to 4, and the old object is on its way out.
  engine::GameObject* oldObject = red->Object();
  controller.StartDraw(model, {});
  EXPECT_EQ(controller.ViewCount(), 2u);
  EXPECT_TRUE(oldObject->IsDestroying());
  EXPECT_NE(controller.ViewAt({0, 0})->Object(), oldObject);
  controller.Dispose();
}

TEST(BoardGeneratorViews, TheIconTableRefusesBadRowsNamingTheField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // The last number is 2^32 + 1, which would turn into 1 if it were cut to 32 bits before the
  // range check. The expected field carries the row's index, so the message leads to the bad row.
  const Case cases[] = {
      {R"({})", "SpecialSpawningIconDatabaseAsset"},
      {R"({"SpecialSpawningIconDatabaseAsset":{"_icons":[{"Type":19,"IconReference":{}}]}})",
       "SpecialSpawningIconDatabaseAsset._icons[0].Type"},
      {R"({"SpecialSpawningIconDatabaseAsset":{"_icons":[{"Type":4294967297,"IconReference":{}}]}})",
       "SpecialSpawningIconDatabaseAsset._icons[0].Type"},
  };
  for (const Case& c : cases) {
    // The text is parsed directly; the file name serves only to be named in the error.
    auto read = ParseSpecialSpawningIconDatabase(c.text, "icons.json");
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().file, "icons.json");
    EXPECT_EQ(read.Error().field, c.field);
  }
}

}  // namespace
