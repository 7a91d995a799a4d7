// Pre-level boosters in the real story level scene, headless: the begin places the
// chosen boosters and the first move that counts pays them. The scene's installer list
// gets the pre-boost parts where the shipped template does not list them yet.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "board/boosters/preboost.h"
#include "board/boosters/presentation/take_preboost_window.h"
#include "board/boosters/take_preboost.h"
#include "board/loading/play_level_file.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/sequences/level_attempts.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "economy/currencies/currency.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "fakes/game_view.h"
#include "play_session_support.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using economy::ECurrencyType;

// Walks the whole board and skips null entries. Only BOMB and RAINBOW blocks count; callers
// compare against an earlier count, so specials the level itself starts with cancel out.
int Specials(board::ILevelModel& model) {
  int count = 0;
  for (board::IBlockModel* block : model.IterateLevel())
    if (block &&
        (block->CurrentType() == board::EBlockType::BOMB || block->CurrentType() == board::EBlockType::RAINBOW))
      ++count;
  return count;
}

// The fixed seed keeps the board, and with it the search for a counting swipe, the same from run
// to run.
PlayLevelOptions Options(const std::filesystem::path& content) {
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/QZ_1.json";
  options.seed = 5;
  options.headless = true;
  options.contentDir = content.string();
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  return options;
}

TEST(PreboostPlay, TheLevelSceneBeginsWithTheChosenBoostersAndPaysThemAtTheFirstMove) {
  const std::filesystem::path content = testing::ContentWithoutHardTutorials();
  // Kept in a variable because the reload further down reads the same level file again.
  const PlayLevelOptions options = Options(content);
  std::string error;
  auto session = PlaySession::Start(options, error);
  ASSERT_TRUE(session) << error;
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  auto* scope = session->GetGame().CurrentScene()->Scope();
  ASSERT_NE(scope, nullptr);
  auto& model = scope->Resolve<board::ILevelModel>();
  auto& currencies = scope->Resolve<economy::ICurrencyStorage>();
  auto& choice = scope->Resolve<economy::IPreBoostsVirtualStorage>();
  // Taken before the reload as the baseline. The model, currency and choice references are used
  // again after Reload, so the test relies on that call keeping this scene's scope.
  const int before = Specials(model);

  // The play-level window's start: two boosters chosen, then the level again.
  currencies.SetCurrency(ECurrencyType::PreBoost1, 2);
  // Two of one booster and one of the other cover both outcomes of paying one each: 2 falls to 1,
  // and 1 falls to 0.
  currencies.SetCurrency(ECurrencyType::PreBoost3, 1);
  // Choosing only marks a booster as active. The balance stays at 2 until a move counts, which the
  // check after the reload confirms.
  choice.AddActivePreBoost(ECurrencyType::PreBoost1, 1);
  choice.AddActivePreBoost(ECurrencyType::PreBoost3, 1);
  auto record = board::LoadLevelFile(options.levelFile);
  ASSERT_TRUE(record) << record.Error().Text();
  ASSERT_TRUE(session->Reload(*record)) << session->Error();
  // Steps one frame at a time and stops as soon as two more specials stand on the board. If 600
  // frames pass without them, the loop just ends and the next check reports it.
  for (int frame = 0; frame < 600 && Specials(model) < before + 2; ++frame) session->Advance(1);
  EXPECT_EQ(Specials(model), before + 2) << "a rocket and a rainbow on the board";
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  EXPECT_EQ(currencies.GetCurrency(ECurrencyType::PreBoost1), 2) << "nothing paid before a move";

  // Swipes until one counts: a reversed one pays nothing.
  const board::RectInt size = model.Size();
  // The rectangle's origin need not be zero, so both loops start from it. The last column is left
  // out because each swipe goes right to x + 1: with x = 0 and width 9, x runs from 0 to 7 and the
  // last partner is column 8.
  for (std::int32_t x = size.x; x < size.x + size.width - 1; ++x) {
    for (std::int32_t y = size.y; y < size.y + size.height; ++y) {
      // A swipe needs a block in both cells, so a pair with an empty cell is passed over.
      if (!model.GetBlockOrDefault({x, y}) || !model.GetBlockOrDefault({x + 1, y})) continue;
      ASSERT_TRUE(session->Play({{x, y}, PlayAction::Kind::Swipe, {1, 0}})) << session->Error();
      // The swap, and its reversal if it was no move, must finish before the balance is read or
      // another swipe is played.
      ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
      // The balance was set to 2, so any other value means this swipe was paid for.
      if (currencies.GetCurrency(ECurrencyType::PreBoost1) != 2) break;
      EXPECT_FALSE(choice.GetActivePreBoosts().empty()) << "a swipe that is no move pays nothing";
    }
    // The break above leaves only the inner loop. Without this second test the next column would
    // play another swipe after the paying one.
    if (currencies.GetCurrency(ECurrencyType::PreBoost1) != 2) break;
  }
  // One of each is paid: 2 - 1 = 1 and 1 - 1 = 0. If no swipe on the board counted, the balances
  // would still be 2 and 1 and these checks would fail.
  EXPECT_EQ(currencies.GetCurrency(ECurrencyType::PreBoost1), 1);
  EXPECT_EQ(currencies.GetCurrency(ECurrencyType::PreBoost3), 0);
  EXPECT_TRUE(choice.GetActivePreBoosts().empty());

  // Ends the game while the references above are still in scope; none of them may be used after
  // this.
  session.reset();
}

TEST(PreboostPlay, AfterALossTheStoryLevelOffersABoosterAndItsUseLeadsToThePlayLevelWindow) {
  const std::filesystem::path content = testing::ContentWithoutHardTutorials();
  std::string error;
  auto session = PlaySession::Start(Options(content), error);
  ASSERT_TRUE(session) << error;
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  auto* scope = session->GetGame().CurrentScene()->Scope();
  ASSERT_NE(scope, nullptr);
  // The start-up reads configuration; a level played on its own reads it here.
  dynamic_cast<config::IAfterConfigDatabaseInitializable&>(scope->Resolve<board::ITakePreBoostDataProvider>())
      .Initialize();
  auto& progress = scope->Resolve<storage::IPlayerProgressStorage>();
  // Changes only the stored progress; the board on show is still the one loaded from QZ_1.json.
  // The attempt record below names the same level number.
  progress.SetLevel(12);
  // Two attempts at the level so far: the offer's report names them.
  auto attempts = std::make_shared<storage::LevelAttemptData>();
  attempts->LevelType = storage::ECoreType::Story;
  attempts->LevelNumber = 12;
  attempts->LevelAttempt = 2;
  progress.SetAttemptData(storage::ECoreType::Story, attempts);
  auto& currencies = scope->Resolve<economy::ICurrencyStorage>();
  auto& ui = scope->Resolve<ui::IUiController>();
  auto& replay = scope->Resolve<board::ILevelReplayController>();
  auto& state = scope->Resolve<board::ITakePreboostVirtualStorage>();

  // The shipped rules want more than one loss in a row.
  EXPECT_FALSE(replay.WaitBeforeReplay());
  // The same call as before, now with the other answer: the first call counted as a loss, so
  // adding or removing a call here shifts when the offer appears.
  ASSERT_TRUE(replay.WaitBeforeReplay());
  session->Advance(60);
  EXPECT_EQ(ui.Current(), ui::EWindowType::TakePreboost);
  ASSERT_TRUE(state.GetAdvised().has_value());
  // Copied out, since the checks below need the booster whatever the storage does later. The
  // optional is tested first because reading an empty one is undefined.
  const ECurrencyType advised = *state.GetAdvised();
  auto& view = scope->Resolve<ui::LazyView<board::TakePreBoostWindowView>>().Get();
  // The test does not fix which booster is advised, so it takes either case: a balance above 0
  // shows the use button, a balance of 0 the buy button, and never both.
  const bool owned = currencies.GetCurrency(advised) > 0;
  EXPECT_EQ(view.UseIsActive(), owned);
  EXPECT_EQ(view.BuyIsActive(), !owned);
  // Closing the offer is the step that leads on to the play-level window, and it is counted once.
  view.OnClose.Raise();
  session->Advance(60);
  EXPECT_EQ(ui.Current(), ui::EWindowType::PlayLevel);
  EXPECT_EQ(state.GetClosingCount(), 1);
  // The offer's report with its advised booster after the attempt, as its list gives.
  const auto events = testing::LoggedEventsInOrder(session->GetGame());
  const auto reported = testing::ExpectEventsCarryTheirLists(events, {});
  testing::ExpectTheFlowWroteItsEvents(reported, testing::AnalyticsLists());
  for (const auto& e : events)
    if (e["event"] == "TakePreboost") {
      EXPECT_TRUE(e["parameters"].contains("Resource"));
      EXPECT_TRUE(e["parameters"].contains("Attempt"));
    }

  session.reset();
}

}  // namespace
}  // namespace composition
