/*
 * Feeds JSON text to the presentation's content parsers and checks what comes back. Broken texts
 * must give an error with a file, a field path and a reason, while odd but whole pool counts must
 * come through unchanged. The template and animation libraries read the real content directory, so
 * the good names used here, such as board/blocks/box, have to exist there. Parsers that take a
 * library look names up while parsing, which is why a missing template or clip is already an error
 * at that point.
 */
#include <gtest/gtest.h>

#include "board/presentation/animation/block_animation_clips.h"
#include "board/presentation/effects/chip_visual_effects.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/level_view/level_view_controller.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "engine/anim/anim_json.h"
#include "engine/scene/template_library.h"

namespace {

using namespace board;

// Every bad file names itself, the field and the reason.
TEST(PresentationContent, BadFilesNameTheFieldAndTheReason) {
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  engine::AnimationLibrary clips(std::string(DINER_CONTENT_DIR) + "/animations");
  // The error is kept by value, so it outlives the temporary parse result it was taken from. The
  // what text only labels a failing row.
  struct Case {
    const char* what;
    engine::LoadError error;
    const char* field;
    const char* reason;
  };
  // Error() is taken without asking whether the parse succeeded, so a text passed here must be one
  // that fails.
  auto views = [&](const std::string& text) { return ParseBlockViewDatabase(text, "views.json", templates).Error(); };
  // Field paths start at the asset's name and count list entries from 0; a text that is not JSON
  // has no field, so its path is empty. The PINK row also names a template "x", yet the colour is
  // the error expected, so the kind has to be checked before the view. A new row should make clear
  // in the same way which of its faults is reported first.
  const Case cases[] = {
      {"not json", views("{"), "", "not a JSON object"},
      {"no record", views("{}"), "BlockViewDatabaseAsset", "missing object"},
      {"unknown colour",
       views(R"({"BlockViewDatabaseAsset": {"_chipViews": [{"_chipType": "PINK", "_chipView": "x"}]}})"),
       "BlockViewDatabaseAsset._chipViews[0]._chipType", "unknown kind \"PINK\""},
      {"missing template",
       views(
           R"({"BlockViewDatabaseAsset": {"_chipViews": [], "_bombViews": [{"_bombType": "BIG", "_bombView": "board/none"}]}})"),
       "BlockViewDatabaseAsset._bombViews[0]._bombView", "file not found"},
      {"pool not a count",
       views(
           R"({"BlockViewDatabaseAsset": {"_chipViews": [], "_bombViews": [], "_blockViews": [{"_blockType": "BOX", "_blockView": "board/blocks/box", "_count": 1.5}]}})"),
       "BlockViewDatabaseAsset._blockViews[0]._count", "must be a whole number"},
      {"short offset",
       ParseLevelFieldSettings(R"({"LevelFieldSettingsAsset": {"centerOffset": [1, 2]}})", "f.json").Error(),
       "LevelFieldSettingsAsset.centerOffset", "expected [x, y, z]"},
      {"tile not a name",
       ParseTilemapTileDatabase(
           R"({"TilemapTileDatabaseAsset": {"_tiles": [{"_tileType": "Field", "_tileReference": [3]}]}})", "t.json")
           .Error(),
       "TilemapTileDatabaseAsset._tiles[0]._tileReference[0]", "expected a sprite name"},
      {"unknown effect",
       ParseVisualEffectDatabase(
           R"({"VisualEffectDatabaseAsset": {"_effects": [{"_effectType": "BOOM", "_effectBlueprint": "x"}]}})",
           "e.json", templates)
           .Error(),
       "VisualEffectDatabaseAsset._effects[0]._effectType", "unknown kind \"BOOM\""},
      {"unknown burst colour",
       ParseChipVisualEffectDatabase(
           R"({"ChipVisualEffectDatabaseAsset": {"_destructionEffects": [{"_chipType": 5}]}})", "e.json", templates)
           .Error(),
       "ChipVisualEffectDatabaseAsset._destructionEffects[0]._chipType", "expected a member name"},
      {"unknown clip",
       ParseBlockAnimationClipDatabase(
           R"({"BlockAnimationClipDatabaseAsset": {"clips": "board/blocks", "_animations": [{"_animationType": "ON_TAP", "_animationClip": "Nope"}]}})",
           "v.json", clips)
           .Error(),
       "BlockAnimationClipDatabaseAsset._animations[0]._animationClip", "no clip \"Nope\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.field, c.field) << c.what;
    // The path above must match exactly, but the reason only has to contain the given fragment, so
    // a parser may add detail around it.
    EXPECT_NE(c.error.reason.find(c.reason), std::string::npos) << c.what << ": " << c.error.reason;
    EXPECT_FALSE(c.error.file.empty()) << c.what;
  }
}

// A pool size is taken as written, whatever its sign or size: the fill decides what it makes.
TEST(PresentationContent, PoolCountsAreReadAsWritten) {
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  // The values cover a negative count, zero, a large pool and the top of the 32-bit range. A
  // parser that clamped, or rejected counts below one, would fail here.
  for (const std::int32_t count : {-7, 0, 20000, INT32_MAX}) {
    // The same assertions run for each count, so the trace tells which one failed.
    SCOPED_TRACE(count);
    const std::string n = std::to_string(count);
    // The number is spliced in as bare JSON: for -7 the block entry reads "_count": -7. A chip
    // entry carries its count directly under _poolConfig and a block entry under _count, so both
    // spellings are covered.
    const auto views = ParseBlockViewDatabase(
        R"({"BlockViewDatabaseAsset": {"_chipViews": [{"_chipType": "BLUE", "_chipView": "board/blocks/chip_blue", "_poolConfig": )" +
            n +
            R"(}], "_bombViews": [], "_blockViews": [{"_blockType": "BOX", "_blockView": "board/blocks/box", "_count": )" +
            n + "}]}}",
        "views.json", templates);
    // The result is dereferenced just below, so a failed parse has to end the test here, with the
    // error's own text as the message.
    ASSERT_TRUE(views) << views.Error().Text();
    EXPECT_EQ(views->ChipViews().at(0)._poolConfig->Count(), count);
    EXPECT_EQ(views->BlockViews().at(0)->Count(), count);
    const auto effects = ParseVisualEffectDatabase(
        R"({"VisualEffectDatabaseAsset": {"_effects": [{"_effectType": "BOX_DAMAGE", "_effectBlueprint": "board/effects/box_damage", "_count": )" +
            n + "}]}}",
        "effects.json", templates);
    ASSERT_TRUE(effects) << effects.Error().Text();
    EXPECT_EQ(effects->Effects().at(0)->Count(), count);
    // Bursts use the _poolConfig spelling, as chip views do, while the effects above use _count.
    const auto bursts = ParseChipVisualEffectDatabase(
        R"({"ChipVisualEffectDatabaseAsset": {"_destructionEffects": [{"_chipType": "BLUE", "_effectBlueprint": "board/effects/chip_burst_blue", "_poolConfig": )" +
            n + "}]}}",
        "effects.json", templates);
    ASSERT_TRUE(bursts) << bursts.Error().Text();
    EXPECT_EQ(bursts->DestructionEffects().at(0)._poolConfig->Count(), count);
  }
}

}  // namespace
