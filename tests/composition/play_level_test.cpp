/*
 * Checks the text form of a player's actions, then plays whole levels headlessly through
 * PlaySession. The parser tests need no game; the session tests start one from LevelOptions, let
 * the board settle, act, and let it settle again before reading anything. Results are read as
 * printed board text, or from the running scene's container.
 */
#include "composition/play_level.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/scene_context.h"
#include "board/goals/presentation/goal_panel_view.h"
#include "board/loading/play_level_file.h"
#include "board/model/level_data.h"
#include "board/model/level_loading.h"
#include "composition/game.h"
#include "engine/di/container.h"
#include "engine/ui/ui_text.h"
#include "fakes/game_view.h"

namespace composition {
namespace {

TEST(PlayActions, ReadsSwipesAndTapsInOrder) {
  auto actions = ParsePlayActions(" 3,4,up; 0,0,right ;2,-1,down;5,5,left;1,2,tap;");
  ASSERT_TRUE(actions) << actions.Error().Text();
  // Stops the test on a wrong count, so the loop below can't index past the end of the parsed
  // list.
  ASSERT_EQ(actions->size(), 5u);
  // Up is +y and a tap has a zero direction. The cell 2,-1 parses although its row is negative:
  // the parser doesn't check cells against a board.
  const std::vector<std::tuple<int, int, PlayAction::Kind, int, int>> expected = {
      {3, 4, PlayAction::Kind::Swipe, 0, 1},
      {0, 0, PlayAction::Kind::Swipe, 1, 0},
      {2, -1, PlayAction::Kind::Swipe, 0, -1},
      {5, 5, PlayAction::Kind::Swipe, -1, 0},
      {1, 2, PlayAction::Kind::Tap, 0, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [x, y, kind, dx, dy] = expected[i];
    const PlayAction& a = (*actions)[i];
    EXPECT_EQ(a.cell, (board::Vector2Int{x, y})) << i;
    EXPECT_EQ(a.kind, kind) << i;
    EXPECT_EQ(a.direction, (board::Vector2Int{dx, dy})) << i;
  }
  auto none = ParsePlayActions("  ");
  // Tests that parsing succeeded, not that there are actions: blank text is a valid, empty list.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST(PlayActions, MalformedTextNamesTheAction) {
  // Actions count from 1, and an empty piece between two semicolons counts as one, so
  // "3,4,up;;1,1,tap" fails at action 2, while the closing semicolon in the test above adds
  // nothing. 99999999999 is all digits but doesn't fit a 32-bit int, and gets the same message as
  // a letter.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"3,4", "action 1"},          {"3,4,up;;1,1,tap", "action 2"}, {"a,4,up", "two whole numbers"},
      {"3,4,sideways", "sideways"}, {"1,1,up;3,4,5,up", "action 2"}, {"99999999999,1,up", "two whole numbers"}};
  for (const auto& [text, expected] : cases) {
    auto actions = ParsePlayActions(text);
    ASSERT_FALSE(actions) << text;
    EXPECT_NE(actions.Error().Text().find(expected), std::string::npos) << text << ": " << actions.Error().Text();
  }
}

// Takes a file name under the content's levels directory. Clock and seed are fixed, so that two
// sessions on one level can be compared.
PlayLevelOptions LevelOptions(const std::string& level) {
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/" + level;
  options.seed = 5;
  options.headless = true;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  return options;
}

// A level loaded into a running level scene plays as in a game started on it: nothing of
// the level before (its blocks, locks, moves, pending work) is left on the board.
TEST(PlaySession, ReloadedLevelPlaysAsAFreshStart) {
  auto record = board::LoadLevelFile(std::string(DINER_CONTENT_DIR) + "/levels/QZ_2.json");
  // The seed set next has to equal the one in LevelOptions: Reload gets this record and no
  // options, and differing seeds could give the two boards different chips.
  ASSERT_TRUE(record) << record.Error().Text();
  (*record)->LevelSeed = 5;
  const PlayAction move{(*record)->Frame.front(), PlayAction::Kind::Swipe, {1, 0}};

  std::string error;
  auto fresh = PlaySession::Start(LevelOptions("QZ_2.json"), error);
  ASSERT_TRUE(fresh) << error;
  ASSERT_TRUE(fresh->RunUntilSettled()) << fresh->Error();
  ASSERT_TRUE(fresh->Play(move)) << fresh->Error();
  ASSERT_TRUE(fresh->RunUntilSettled()) << fresh->Error();

  // A move is played on another level first, so that the scene has a used board and a spent move
  // when the reload comes.
  auto reused = PlaySession::Start(LevelOptions("QZ_1.json"), error);
  ASSERT_TRUE(reused) << error;
  ASSERT_TRUE(reused->RunUntilSettled()) << reused->Error();
  ASSERT_TRUE(reused->Play({{1, 0}, PlayAction::Kind::Swipe, {1, 0}})) << reused->Error();
  ASSERT_TRUE(reused->RunUntilSettled()) << reused->Error();
  ASSERT_TRUE(reused->Reload(*record)) << reused->Error();
  ASSERT_TRUE(reused->RunUntilSettled()) << reused->Error();
  ASSERT_TRUE(reused->Play(move)) << reused->Error();
  ASSERT_TRUE(reused->RunUntilSettled()) << reused->Error();

  EXPECT_EQ(reused->PrintBoard(), fresh->PrintBoard());
}

// The level badge and the level's number follow the file played, not the player's
// progress; a file whose name is no story level's plays as level 1.
TEST(PlaySession, TheLevelBadgeShowsTheNumberOfTheFilePlayed) {
  const auto scratch = std::filesystem::temp_directory_path() / ("diner-play-badge-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  const std::string custom = (scratch / "my_level.json").string();
  // Overwriting lets a copy left under the same process id be replaced instead of making the copy
  // throw.
  std::filesystem::copy_file(std::string(DINER_CONTENT_DIR) + "/levels/QZ_1.json", custom,
                             std::filesystem::copy_options::overwrite_existing);
  struct BadgeCase {
    std::string file;
    std::string badge;
  };
  for (const BadgeCase& c :
       {BadgeCase{std::string(DINER_CONTENT_DIR) + "/levels/QZ_43.json", "43"},
        BadgeCase{std::string(DINER_CONTENT_DIR) + "/levels/QZ_7.json", "7"}, BadgeCase{custom, "1"}}) {
    PlayLevelOptions options = LevelOptions("QZ_1.json");
    // Replaces the path whole, because LevelOptions can only name files in the content directory
    // and the custom level lies outside it.
    options.levelFile = c.file;
    std::string error;
    auto session = PlaySession::Start(options, error);
    ASSERT_TRUE(session) << c.file << ": " << error;
    ASSERT_TRUE(session->RunUntilSettled()) << c.file << ": " << session->Error();
    auto* scope = session->GetGame().CurrentScene()->Scope();
    // The badge's text and the provider's number are read separately, so a view and a model that
    // disagree fail here.
    EXPECT_EQ(scope->Resolve<board::CoreLevelGoalsPanelView>().CurrentVariant().LevelText().Text(), c.badge) << c.file;
    EXPECT_EQ(scope->Resolve<board::ILevelContextProvider>().GetLevelNumber(), std::stoi(c.badge)) << c.file;
  }
  std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace composition
