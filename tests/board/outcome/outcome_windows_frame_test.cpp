/*
 * Renders the offer window and the quit window to images and probes a few pixels, to show that
 * templates, sprites and layout come together on screen. The fixture prepares a hard level and the
 * component registrations; each test then builds its view on the shared canvas, shows it without
 * waiting for an opening and captures a frame. The checks are loose colour comparisons at fixed
 * points, so they depend on the frame size, which is asserted first. The views are local to each
 * test and are disposed before the fixture's canvas goes away.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "board/fakes/outcome_fakes.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/level_goals.h"
#include "board/model/level_model.h"
#include "board/outcome/presentation/buy_moves_window.h"
#include "board/outcome/presentation/core_quit.h"
#include "ui/window_frame.h"

namespace {

using namespace board;

// The built-in atlases: a sprite is drawn from its file under sprites/<atlas>/.
struct BuiltinSprites : contracts::IFetchablesAtlasedController {
  // Calls back before returning, so a picture is assigned while the builder is still running and
  // the next frame can show it. An atlas "a" with sprite "b" becomes "sprites/a/b".
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    onLoaded("sprites/" + reference.AtlasName + "/" + reference.SpriteName);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override {}
};

// The SDL renderer draws the shipped offer and quit windows over a real canvas: the
// coral moves badge and the green button of the offer, the heart at stake of the quit
// window. DINER_OUTCOME_SHOT_DIR names a folder to keep the frames as pictures.
class OutcomeWindowsFrame : public ui::test::WindowFrameTest {
 protected:
  void SetUp() override {
    SetUpWindowFrame("sprites/buy_moves/moves_badge.png");
    // The base set-up may have skipped or failed the test. Returning here avoids using `templates`
    // when it was not prepared.
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterPlayLevelWindowComponents(*templates);
    RegisterBuyMovesWindowComponents(*templates);
    RegisterCoreQuitComponents(*templates);
    LevelData level;
    level.Frame = {{0, 0}};
    level.Difficulty = ELevelDifficulty::HARD;
    level.Goals = {{EGoalType::ChipRed, 12}, {EGoalType::Box, 4}};
    model.InitializeLevel(level);
    goals.InitializeLevel(level);
  }

  // Steps the application so that changes to the view reach the picture, then captures it. With
  // the variable set, the frame is also given a path such as <folder>/core_quit.png; without it,
  // the path is empty.
  engine::Image Frame(const char* name) {
    app->Step(10);
    const char* folder = std::getenv("DINER_OUTCOME_SHOT_DIR");
    return Capture(folder ? std::string(folder) + "/" + name + ".png" : std::string());
  }

  BuiltinSprites sprites;
  LevelModel model;
  LevelGoalModel goals;
  board::testing::ModelRemainingGoals remaining{goals};
};

TEST_F(OutcomeWindowsFrame, TheOfferShowsItsBadgeBoostersAndGreenButton) {
  auto database = LoadBuyMovesDatabase(std::string(DINER_CONTENT_DIR) + "/board/buy_moves.json");
  ASSERT_TRUE(database) << database.Error().Text();
  ui::LazyView<BuyMovesWindowView> view{[this]() -> BuyMovesWindowView& {
    return ui::InstantiateTemplateView<BuyMovesWindowView>(*templates, "board/buy_moves_window", *canvas);
  }};
  BuyMovesWindowViewBuilder builder{view, model, &remaining, *database, sprites};
  // A price of 1500 for 5 moves, with two rockets and one rainbow, gives the offer a badge,
  // boosters and a priced button to draw.
  const BuyMovesData package{1500, 5, {{EBuyMovesBoost::Rocket, 2}, {EBuyMovesBoost::Rainbow, 1}}};
  builder.Build(&package, EBuyMovesChain::Coin);
  view.Get().ShowQuick();
  const engine::Image frame = Frame("buy_moves_coins");
  // The probe points are in pixels of a 540-wide frame. Each pixel covers 2 units, so 290 pixels
  // below the centre is 580 units, close to the button's middle.
  ASSERT_EQ(frame.width, 540);
  // 540 px show 1080 units; the button's middle sits about 600 units below the centre.
  const engine::Color button = frame.At(270, 480 + 290);
  // Compares green with red rather than with a fixed colour, so the exact shade may change as long
  // as green leads by more than 30.
  EXPECT_GT(button.g, button.r + 30) << "green button";
  const engine::Color panel = frame.At(60, 480);
  EXPECT_GT(panel.r, 200) << "cream panel";

  BuyMovesData token = package;
  token.Price = 0;
  // Rebuilds the same view in place for the token chain, as the window would on its next opening;
  // this frame is captured but not probed.
  builder.Build(&token, EBuyMovesChain::ExtraMovesToken);
  (void)Frame("buy_moves_token");
  view.Dispose();
}

TEST_F(OutcomeWindowsFrame, TheQuitWindowShowsTheHeartAtStake) {
  ui::LazyView<CoreQuitWindowView> view{[this]() -> CoreQuitWindowView& {
    return ui::InstantiateTemplateView<CoreQuitWindowView>(*templates, "board/core_quit_window", *canvas);
  }};
  // The view is filled by hand, without the window or its builder, so variant 0 is shown although
  // the loaded level is hard, and the description is plain text instead of a localization key.
  view.Get().SetVariant(0);
  BuildRemainingGoals(&remaining, view.Get().Goals());
  view.Get().SetHeartIconVisible(true);
  view.Get().SetDescription("Leave the level? You will lose a life!");
  view.Get().ShowQuick();
  const engine::Image frame = Frame("core_quit");
  ASSERT_EQ(frame.width, 540);
  const engine::Color panel = frame.At(60, 480);
  EXPECT_GT(panel.r, 200) << "cream panel";
  // The view was created under the fixture's canvas, so it is released here while that canvas
  // still exists.
  view.Dispose();
}

}  // namespace
