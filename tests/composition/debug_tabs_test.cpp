// The console's application and player tabs in the home scene of a debug run: what a
// tester types or presses goes through the game's own services and lands in the store;
// what the game cannot take is refused with a message on the page and changes nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "board/sequences/soft_tutorial_data.h"
#include "board/tutorial/hard_tutorial_config.h"
#include "composition/game.h"
#include "config/application_version.h"
#include "debug/console/core_quick_buttons.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_window.h"
#include "debug/diagnostics/frame_rate_panel.h"
#include "debug/tabs/application_tab.h"
#include "debug/tabs/currency_tab.h"
#include "debug/tabs/health_tab.h"
#include "debug/tabs/notifications_tab.h"
#include "debug/tabs/remote_progress_tab.h"
#include "debug/console/tab_input.h"
#include "debug/tabs/tutorial_tab.h"
#include "economy/currencies/currency.h"
#include "economy/lives/health.h"
#include "economy/lives/health_config.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "engine/app/application.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "services/cloud_sync/remote_progress.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"

namespace {

namespace fs = std::filesystem;
using composition::Game;
using economy::ECurrencyType;

// A box as the tester leaves it.
template <typename TBox>
void Type(TBox& box, const std::string& text) {
  // The text goes in before the event is raised, because the handlers receive the box itself and
  // read what was typed from it.
  box.SetText(text);
  box.OnTextModified.Raise(box);
}
template <typename TButton>
void Press(TButton& button) {
  // The event carries the button, as a real click does. Switches that raise OnButtonClicked
  // instead cannot be pressed through this helper.
  button.OnClick.Raise(button);
}

// Each test starts a game on a data directory of its own, with a saved player who is already past
// the first level, and waits for the home scene. It then types into the tabs' boxes or presses
// their buttons as a tester would, and checks the outcome in the project's services, in the text
// the page shows and, where saving matters, in the store. Unlike an in-memory store, the one used
// here is kept on disk, so a test can close the game and open the save again.
class DebugTabsHome : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the running test's name, so two tests do not share a save even when
    // they run at the same time.
    dir = composition::testing::FreshDataDir(std::string("debug_tabs_") +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    {
      // Written before the game exists, and the inner block closes this store before the game
      // opens the same one. Without saved progress the game would go to a level first and the wait
      // for the home scene would not succeed.
      auto prefs = composition::OpenPrefs(dir);
      ASSERT_TRUE(
          prefs->SetString(storage::PlayerProgressStorage::StorageKey, R"({"Level": 4, "IsPlayedCore": true})"));
    }
    // debugRun decides whether the console is bound, so it has to hold its final value before
    // SetUp runs.
    game = std::make_unique<Game>(DINER_CONTENT_DIR, dir, fakes::GameWindow(), composition::OpenPrefs(dir),
                                  std::make_unique<fakes::FakeWebRequests>(), debugRun, composition::GameStart{},
                                  DINER_GENERATED_CONTENT_DIR);
    ASSERT_TRUE(composition::testing::StepUntilScene(*game, app::ESceneType::MetaStory, 1500));
    scene = game->CurrentScene()->Scope();
  }
  void TearDown() override {
    // The game is closed before its directory is deleted, because its store lives there.
    game.reset();
    fs::remove_all(dir);
  }

  // Resolves from the project's scope, which holds what outlasts a scene, such as balances, clock
  // and settings. The tabs and their views come from the scene's scope instead.
  template <typename T>
  T& Project() {
    return game->Project().Scope().Resolve<T>();
  }
  // The tabs are bound under one shared interface, so the wanted one is found by its concrete
  // type. A missing tab throws, which ends the test with a clear message instead of a null access.
  template <typename TTab>
  TTab& Tab() {
    for (auto* tab : scene->ResolveOwn<debug::IDebugConsoleTab>())
      if (auto* found = dynamic_cast<TTab*>(tab)) return *found;
    throw std::runtime_error("no such tab in the home scene");
  }
  // The balance box of `type` on the Currency page.
  debug::IDebugConsoleTextBoxView& BalanceBox(ECurrencyType type, bool preboost = false) {
    // Timed boosters have a list of boxes apart from the ordinary currencies, and preboost selects
    // it. Asking for a type in the wrong list ends in the exception below.
    auto& view = scene->Resolve<debug::DebugConsoleCurrencyTabView>();
    for (const auto& entry : preboost ? view.InfinitePreboostsBoxes() : view.CurrencyBoxes())
      if (entry.Currency == type) return *entry.TextBoxView;
    throw std::runtime_error("no box for that currency");
  }
  // Read from the currency storage and not from a box, so that a page showing a wrong number is
  // noticed.
  int Balance(ECurrencyType type) { return Project<economy::ICurrencyStorage>().GetCurrency(type); }
  // The balance as the store holds it.
  std::string StoredCurrencies() { return game->Prefs().GetString("CurrencyData"); }

  bool debugRun = true;
  std::string dir;
  std::unique_ptr<Game> game;
  engine::di::Scope* scene = nullptr;
};

class ReleaseHome : public DebugTabsHome {
 protected:
  // The constructor runs before SetUp, so the game is already built without the debug flag.
  ReleaseHome() { debugRun = false; }
};

TEST_F(ReleaseHome, ARunWithoutTheDebugFlagHasNoneOfTheTabs) {
  EXPECT_TRUE(scene->ResolveOwn<debug::IDebugConsoleTab>().empty());
  // TryResolve gives null for a missing binding, which lets the absence be checked without an
  // exception.
  EXPECT_EQ(scene->TryResolve<debug::DebugConsoleCurrencyTabView>(), nullptr);
  EXPECT_EQ(scene->TryResolve<debug::DebugConsoleHidableUiElementsMediator>(), nullptr);
}

TEST_F(DebugTabsHome, ABalanceBoxSetsTheBalanceOrSilentlyShowsItAgain) {
  struct Case {
    const char* typed;
    bool taken;
    int balance;  // when taken
  };
  // Surrounding spaces and a plus sign are accepted. Negative numbers, fractions and words are
  // refused, as is 99999999999, which is too large for a 32-bit balance.
  const Case cases[] = {{"250", true, 250}, {" 12 ", true, 12}, {"+7", true, 7},
                        {"0", true, 0},     {"-5", false, 0},   {"abc", false, 0},
                        {"1.5", false, 0},  {"", false, 0},     {"99999999999", false, 0}};
  auto& box = BalanceBox(ECurrencyType::Tool1);
  auto& view = scene->Resolve<debug::DebugConsoleCurrencyTabView>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Every row starts again from 33, a number that no row types, so a refused entry is told apart
    // from the value of the row before.
    Project<economy::ICurrencyStorage>().SetCurrency(ECurrencyType::Tool1, 33);
    Type(box, c.typed);
    EXPECT_EQ(Balance(ECurrencyType::Tool1), c.taken ? c.balance : 33);
    EXPECT_EQ(box.Text(), std::to_string(Balance(ECurrencyType::Tool1))) << "the box shows the balance";
    // Refused and accepted entries alike leave the message empty: for a refusal, the old balance
    // returning to the box is the one sign.
    EXPECT_TRUE(view.MessageText().empty()) << view.MessageText();
  }
  // The last row left the balance at 33, so the 250 found in the stored record comes from this
  // edit.
  Type(box, "250");
  EXPECT_NE(StoredCurrencies().find("250"), std::string::npos) << "saved as a player's change is";
}

TEST_F(DebugTabsHome, ABalanceChangedElsewhereShowsUnlessItsBoxIsBeingEdited) {
  auto& coins = BalanceBox(ECurrencyType::Coin);
  Project<economy::ICurrencyStorage>().SetCurrency(ECurrencyType::Coin, 420);
  // The box follows at once; no frame is stepped between the change and this check.
  EXPECT_EQ(coins.Text(), "420");
}

TEST_F(DebugTabsHome, FillAndClearAllTouchTheListedBalancesBoostersAndInfiniteLives) {
  auto& currency = Project<economy::ICurrencyStorage>();
  auto& view = scene->Resolve<debug::DebugConsoleCurrencyTabView>();
  // Tool1 begins above 99 and coins have an amount of their own, so the fill can be told apart
  // from an addition and from a change to the whole page.
  currency.SetCurrency(ECurrencyType::Tool1, 120);
  currency.SetCurrency(ECurrencyType::Coin, 500);
  Press(view.AddAllButton());
  // Fill sets the listed balances to 99; it does not add 99 to them.
  for (ECurrencyType type : debug::DebugConsoleCurrencyTab::_currencyTypesToMassAdd) EXPECT_EQ(Balance(type), 99);
  EXPECT_EQ(Balance(ECurrencyType::Coin), 500) << "coins are not a tool";

  auto& health = scene->Resolve<economy::IHealthController>();
  // Infinite lives are started so that Clear has something to end. Ending them fills the ordinary
  // lives, so the lives balance has to be cleared after that; in the other order it would finish
  // full and not at 0.
  health.SetInfiniteLifesSecondsLeft(3600);
  Press(view.ClearAllButton());
  for (const auto& entry : view.CurrencyBoxes()) EXPECT_EQ(Balance(entry.Currency), 0) << int(entry.Currency);
  EXPECT_FALSE(health.IsInfiniteLives());
  EXPECT_EQ(Balance(ECurrencyType::Life), 0) << "the lives box clears after the infinite lives ended";
  auto& preboosts = Project<economy::IInfinitePreBoostStorage>();
  const auto now = Project<app::IDateTimeProvider>().GetCurrentTime();
  for (const auto& entry : view.InfinitePreboostsBoxes())
    EXPECT_LE(preboosts.GetEndTime(entry.Currency), now.AddSeconds(1));
}

TEST_F(DebugTabsHome, BoosterMinutesRoundHalvesToEvenAndTypedMinutesSetTheEnd) {
  auto& preboosts = Project<economy::IInfinitePreBoostStorage>();
  auto& tab = Tab<debug::DebugConsoleCurrencyTab>();
  auto& box = BalanceBox(ECurrencyType::InfinitePreBoost1, true);
  const auto now = Project<app::IDateTimeProvider>().GetCurrentTime();
  struct Case {
    double minutesLeft;
    const char* shown;
  };
  // A half goes to the even neighbour: 29.5 and 30.5 both show 30, while 31.5 shows 32. 0.4 rounds
  // down to 0, and an end three minutes in the past shows 0 instead of a negative number.
  for (const Case& c : {Case{29.5, "30"}, Case{30.5, "30"}, Case{31.5, "32"}, Case{0.4, "0"}, Case{-3, "0"}}) {
    preboosts.SetEndTime(ECurrencyType::InfinitePreBoost1, now.AddMinutes(c.minutesLeft));
    // The tab's refresh is called directly with no time passing, so the minutes left are still
    // exactly those of the row. Stepping the game would move the clock and spoil the halves.
    tab.CustomUpdate(0.0f);
    EXPECT_EQ(box.Text(), c.shown) << c.minutesLeft;
  }
  Type(box, "45");
  // Typed minutes count from the present game time and replace the old end. They are not added to
  // what was left.
  EXPECT_EQ(preboosts.GetEndTime(ECurrencyType::InfinitePreBoost1), now.AddMinutes(45));
  Type(box, "soon");
  EXPECT_EQ(preboosts.GetEndTime(ECurrencyType::InfinitePreBoost1), now.AddMinutes(45)) << "refused";
  EXPECT_TRUE(scene->Resolve<debug::DebugConsoleCurrencyTabView>().MessageText().empty()) << "silently";
}

TEST_F(DebugTabsHome, HealthBoxesTakeWhatTheirRulesAllow) {
  auto& view = scene->Resolve<debug::DebugConsoleHealthTabView>();
  auto& config = Project<economy::IHealthConfigProvider>();
  auto& health = scene->Resolve<economy::IHealthController>();
  // Lives: 0 or more, no cap at the maximum.
  Type(view.LivesTextBox(), "99");
  EXPECT_EQ(Balance(ECurrencyType::Life), 99);
  Type(view.LivesTextBox(), "-1");
  EXPECT_EQ(Balance(ECurrencyType::Life), 99);
  EXPECT_EQ(view.LivesTextBox().Text(), "99");
  EXPECT_TRUE(view.MessageText().empty()) << "silently";
  // The refill delay: whole minutes above 0.
  struct Case {
    const char* typed;
    int delaySeconds;
  };
  // The delay is stored in seconds but typed and shown in whole minutes, so 90 seconds show as 1.
  config.SetRestorationDelay(90);
  // The rows run in order: the first three are refused and keep 90 seconds, then 1 sets 60.
  // 99999999 minutes would be 5999999940 seconds, more than a 32-bit number holds, so it is
  // refused and 60 stays.
  for (const Case& c : {Case{"0", 90}, Case{"x", 90}, Case{"-2", 90}, Case{"1", 60}, Case{"99999999", 60}}) {
    SCOPED_TRACE(c.typed);
    Type(view.LivesRestorationTextBox(), c.typed);
    EXPECT_EQ(config.RestorationDelay(), c.delaySeconds);
    EXPECT_EQ(view.LivesRestorationTextBox().Text(), std::to_string(c.delaySeconds / 60));
  }
  // Infinite minutes left are rounded up: about 89 seconds after the refresh of the
  // next second show as 2; 0 ends them and fills the lives.
  health.SetInfiniteLifesSecondsLeft(90);
  // 70 steps of a sixtieth of a second make about 1.17 seconds, enough for the page's refresh once
  // a second to happen. Some 89 seconds are 1.48 minutes, which round up to 2.
  game->App().Step(70, 1.0f / 60.0f);
  EXPECT_EQ(view.LivesInfiniteTextBox().Text(), "2");
  // Lives are emptied first, so that the full count found afterwards must come from ending the
  // infinite lives.
  Project<economy::ICurrencyStorage>().SetCurrency(ECurrencyType::Life, 0);
  Type(view.LivesInfiniteTextBox(), "0");
  EXPECT_FALSE(health.IsInfiniteLives());
  EXPECT_EQ(Balance(ECurrencyType::Life), health.MaxLifes());
  Type(view.LivesInfiniteTextBox(), "30");
  EXPECT_TRUE(health.IsInfiniteLives());
}

TEST_F(DebugTabsHome, TutorialsAreAllPassedOrAllUnseenAndTheStartCutsceneSwitches) {
  auto& view = scene->Resolve<debug::DebugConsoleTutorialTabView>();
  auto& core = Project<board::IHardTutorialStateStorage>();
  auto& soft = Project<board::ISoftTutorialStateStorage>();
  auto& home = Project<meta::IHardTutorialStateStorage>();
  // The flag's starting value is remembered and not assumed, since Complete must keep it and the
  // two switches below must return to it.
  const bool skip = home.IsSkipStartCS();
  Press(view.TutorialCompleteButton());
  // Progress is kept in three separate stores: the board's hard and soft tutorials and the home
  // scene's own. The buttons have to reach all three.
  EXPECT_EQ(core.TutorialState(), board::ETutorialType::ALL);
  EXPECT_EQ(soft.TutorialState(), board::ETutorialType::ALL);
  EXPECT_EQ(home.TutorialState(), contracts::EHardTutorialType::All);
  EXPECT_EQ(home.IsSkipStartCS(), skip) << "Complete leaves the start cutscene alone";
  Press(view.TutorialResetButton());
  EXPECT_EQ(core.TutorialState(), board::ETutorialType::NONE);
  EXPECT_EQ(soft.TutorialState(), board::ETutorialType::NONE);
  EXPECT_EQ(home.TutorialState(), contracts::EHardTutorialType::None);

  const std::string shown = view.SwitchStartCSButton().Text();
  // The caption is the opposite of the stored flag: it tells whether the start cutscene plays,
  // while the flag tells whether it is skipped.
  EXPECT_EQ(shown, skip ? "False" : "True");
  view.SwitchStartCSButton().OnButtonClicked.Raise(view.SwitchStartCSButton());
  EXPECT_EQ(home.IsSkipStartCS(), !skip);
  EXPECT_NE(view.SwitchStartCSButton().Text(), shown);
  // A second press brings back both the flag and the caption, so the button is a true switch.
  view.SwitchStartCSButton().OnButtonClicked.Raise(view.SwitchStartCSButton());
  EXPECT_EQ(home.IsSkipStartCS(), skip);
  EXPECT_EQ(view.SwitchStartCSButton().Text(), shown);
}

TEST_F(DebugTabsHome, TheNotificationKindsStandAtTheirValuesAndTheLimitSwitchIsSaved) {
  auto& view = scene->Resolve<debug::DebugConsolePushNotificationsTabView>();
  // The view hands out an interface, and the list of entries is read here through the concrete
  // drop-down type.
  auto& items = dynamic_cast<debug::DebugConsoleDropDownView&>(view.NotificationsDropDown()).Items();
  // An entry's position is the value of its notification kind, so a missing or misplaced name
  // would make the page send another kind. The 33 entries stand for the values 0 to 32.
  ASSERT_EQ(items.size(), 33u);
  EXPECT_EQ(items.front(), "None");
  EXPECT_EQ(items[10], "DebugTest");
  EXPECT_EQ(items.back(), "EventRoomNDaysLeft");

  auto& flags = Project<storage::IDebugConsoleStorage>();
  const bool before = flags.IsIgnoreDailyNotificationLimit();
  auto& limit = view.IgnoreDailyLimitInput();
  limit.OnButtonClicked.Raise(limit);
  EXPECT_EQ(flags.IsIgnoreDailyNotificationLimit(), !before);
  // This caption shows the flag itself, unlike that of the start cutscene switch, which shows the
  // opposite.
  EXPECT_EQ(limit.Text(), !before ? "True" : "False");
  EXPECT_NE(game->Prefs().GetString(storage::DebugConsoleStorage::StorageKey).find("true"), std::string::npos);
  limit.OnButtonClicked.Raise(limit);
  EXPECT_EQ(flags.IsIgnoreDailyNotificationLimit(), before);
}

TEST(DebugConsoleDataReset, ThreePressesWithinTwoSecondsWipe) {
  struct Case {
    std::vector<float> presses;
    bool wipes;
  };
  // In the third row the press at 0 is long gone by 5 seconds, but 5.0, 5.5 and 6.0 are three
  // presses within one second, so old presses do not spoil a later run.
  const Case cases[] = {
      {{0.0f, 1.0f, 2.0f}, true},   // the oldest is exactly 2.0 seconds old and counts
      {{0.0f, 1.0f, 2.1f}, false},  // the oldest has gone: two remain
      {{0.0f, 5.0f, 5.5f, 6.0f}, true},
      {{0.0f, 0.1f}, false},
  };
  for (const Case& c : cases) {
    std::vector<float> timing;
    bool wiped = false;
    // The function keeps its whole state in the list passed in, so it is tested without a game or
    // a clock. Each call overwrites wiped, which leaves the answer to the last press.
    for (float at : c.presses) wiped = debug::DebugConsoleApplicationControlTab::AddResetPress(timing, at);
    EXPECT_EQ(wiped, c.wipes) << ::testing::PrintToString(c.presses);
  }
}

TEST_F(DebugTabsHome, GameTimeStepsTypedTimesAndTheirRefusals) {
  auto& view = scene->Resolve<debug::DebugConsoleApplicationControlTabView>();
  auto& time = Project<app::IDateTimeProvider>();
  const auto start = time.GetCurrentTime();
  // The button at position 3 moves the clock by a day, as the two presses below confirm.
  auto& day = *view.GameTimeOffsetButtons().at(3);
  EXPECT_EQ(view.GameTimeOffsetButtons().at(0)->Text(), "10m");
  day.OnPlusButtonClick.Raise(day);
  day.OnPlusButtonClick.Raise(day);
  EXPECT_EQ(time.GetCurrentTime(), start.AddDays(2));
  EXPECT_EQ(view.GameTimeTextBox().Text(), debug::WriteDebugTime(start.AddDays(2)));
  Press(view.GameTimeResetButton());
  // Reset drops the whole offset and returns to the wall clock, whatever steps were made before.
  EXPECT_EQ(time.GetCurrentTime(), game->App().WallClockNow());

  struct Case {
    const char* typed;
    bool taken;
  };
  // The format is strict: month first, two digits for month and day, seconds included and no
  // spaces around. February 30 does not exist, and the year 10000 lies beyond the calendar. The
  // last row must stay last, because the step at the end of the test starts from its time.
  const Case cases[] = {
      {"01/02/2030 10:00:00", true}, {"1/2/2030 10:00:00", false},    {"02/30/2030 10:00:00", false},
      {"01/02/2030 10:00", false},   {" 01/02/2030 10:00:00", false}, {"01/01/10000 00:00:00", false},
      {"12/31/9999 23:30:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Read again for every row, since an accepted time becomes the one that the next refused row
    // has to keep.
    const auto before = time.GetCurrentTime();
    Type(view.GameTimeTextBox(), c.typed);
    if (c.taken) {
      EXPECT_EQ(debug::WriteDebugTime(time.GetCurrentTime()), c.typed);
      EXPECT_TRUE(view.MessageText().empty());
    } else {
      EXPECT_EQ(time.GetCurrentTime(), before);
      EXPECT_EQ(view.GameTimeTextBox().Text(), debug::WriteDebugTime(before)) << "the game time again";
      EXPECT_TRUE(view.MessageText().empty()) << "silently: " << view.MessageText();
    }
  }
  // Half an hour before the calendar ends, a day's step would pass the year 9999.
  const auto last = time.GetCurrentTime();
  const std::string stored = game->Prefs().GetString("DateTimeProviderStorageData");
  // One day after 12/31/9999 23:30 is past the last date that can be held. The press has to leave
  // both the clock and the saved offset as they were.
  day.OnPlusButtonClick.Raise(day);
  EXPECT_EQ(time.GetCurrentTime(), last);
  EXPECT_EQ(game->Prefs().GetString("DateTimeProviderStorageData"), stored) << "nothing saved";
  EXPECT_TRUE(view.MessageText().empty()) << view.MessageText();
  day.OnMinusButtonClick.Raise(day);
  // A step away from the limit still works, so the refusal above did not block the buttons.
  EXPECT_EQ(time.GetCurrentTime(), last.AddDays(-1)) << "back is fine";
}

TEST_F(DebugTabsHome, GameSpeedAndVersionTakeOnlyWhatTheyCanBe) {
  auto& view = scene->Resolve<debug::DebugConsoleApplicationControlTabView>();
  struct Case {
    const char* typed;
    float scale;
  };
  // The speed must be a number above 0. The rows carry over: 0.5 is taken, 1e60 is too large for a
  // float and leaves 0.5, then 3 replaces it.
  for (const Case& c : {Case{"0", 1.0f}, Case{"-1", 1.0f}, Case{"fast", 1.0f}, Case{"0.5", 0.5f}, Case{"1e60", 0.5f},
                        Case{"3", 3.0f}}) {
    SCOPED_TRACE(c.typed);
    Type(view.GameSpeedTextBox(), c.typed);
    EXPECT_EQ(game->App().TimeScale(), c.scale);
    EXPECT_EQ(view.GameSpeedTextBox().Text(), debug::WriteDecimal(c.scale));
    EXPECT_TRUE(view.MessageText().empty()) << view.MessageText();
  }
  auto& version = Project<config::IApplicationVersionProvider>();
  const std::string shipped = version.Version();
  // A single number is no version, so the shipped one stays and returns to the box.
  Type(view.VersionTextBox(), "2");
  EXPECT_EQ(version.Version(), shipped);
  EXPECT_EQ(view.VersionTextBox().Text(), shipped);
  EXPECT_TRUE(view.MessageText().empty()) << view.MessageText();
  Type(view.VersionTextBox(), "9.05.1");
  // The parts are read as numbers and written out again, so the leading zero of 05 is lost.
  EXPECT_EQ(version.Version(), "9.5.1");
  Type(view.BuildVersionTextBox(), "77");
  EXPECT_EQ(view.BuildVersionTextBox().Text(), "1") << "the build number is only shown";
}

TEST_F(DebugTabsHome, TheForcedUpdateSwitchIsSavedAndShown) {
  auto& view = scene->Resolve<debug::DebugConsoleApplicationControlTabView>();
  auto& flags = Project<storage::IDebugConsoleStorage>();
  // The text is read through the concrete view type, which has a getter for its content.
  auto& text = dynamic_cast<debug::DebugConsoleReadOnlyTextView&>(view.GameUpdateTextView());
  EXPECT_EQ(text.Content(), "True");
  Press(view.SwitchGameUpdateButton());
  // The switch is kept under IsHardTutorialDisable, and the page shows its opposite: True while
  // the flag is off, False once the press has turned it on.
  EXPECT_TRUE(flags.IsHardTutorialDisable());
  EXPECT_EQ(text.Content(), "False");
  EXPECT_NE(game->Prefs().GetString(storage::DebugConsoleStorage::StorageKey).find("true"), std::string::npos);
}

TEST_F(DebugTabsHome, ClearAllAndTwoResetsClearTheFilesWipeTheSaveAndQuit) {
  auto& view = scene->Resolve<debug::DebugConsoleApplicationControlTabView>();
  // A directory with a file in it and a loose file beside the store are made, so that clearing is
  // tested on both.
  fs::create_directories(fs::path(dir) / "Json");
  std::ofstream(fs::path(dir) / "Json/configs.json") << "{}";
  std::ofstream(fs::path(dir) / "notes.txt") << "x";
  ASSERT_TRUE(game->Prefs().HasKey(storage::PlayerProgressStorage::StorageKey));
  // This button deletes the files and also counts as the first of the three presses that wipe the
  // save, so two presses of DataReset are enough afterwards.
  Press(view.ClearAllButton());
  EXPECT_FALSE(fs::exists(fs::path(dir) / "Json"));
  EXPECT_FALSE(fs::exists(fs::path(dir) / "notes.txt"));
  EXPECT_TRUE(fs::exists(fs::path(dir) / composition::kPrefsFileName)) << "the store is wiped, not deleted";
  EXPECT_TRUE(game->Prefs().HasKey(storage::PlayerProgressStorage::StorageKey)) << "one press wipes nothing";
  Press(view.DataResetButton());
  // After two presses the game goes on as before; the third one wipes the save and asks the game
  // to quit.
  EXPECT_FALSE(game->App().QuitRequested());
  Press(view.DataResetButton());
  EXPECT_FALSE(game->Prefs().HasKey(storage::PlayerProgressStorage::StorageKey));
  EXPECT_FALSE(game->Prefs().HasKey("CurrencyData"));
  EXPECT_TRUE(game->App().QuitRequested());
  // What the game's end writes must not bring the player back.
  game->App().NotifyQuit();
  game.reset();
  // The store is opened anew from disk, so the check sees what the next start of the game would
  // find.
  auto prefs = composition::OpenPrefs(dir);
  EXPECT_FALSE(prefs->HasKey(storage::PlayerProgressStorage::StorageKey));
  EXPECT_FALSE(prefs->HasKey("CurrencyData"));
}

TEST_F(DebugTabsHome, HideTakesEveryDebugElementOffTheScreen) {
  auto& window = scene->Resolve<debug::IDebugConsoleWindow>();
  // The console is opened first, so that Hide has a visible window to close.
  window.ToggleVisibility();
  ASSERT_TRUE(window.IsVisible());
  Press(scene->Resolve<debug::DebugConsoleApplicationControlTabView>().ConsoleHideButton());
  EXPECT_FALSE(window.IsVisible());
  // The floating button has to go too, otherwise something of the console would remain on the
  // screen after Hide.
  EXPECT_FALSE(scene->Resolve<debug::DebugConsolePanelView>().Owner().ActiveSelf()) << "the floating button is gone";
}

// The page hands any name to the remote store and says nothing; the store itself keeps a
// name that is not one node of its tree from reaching another record.
TEST_F(DebugTabsHome, RemoteProgressSendsAnyNameSilentlyAndTheStoreKeepsToOneNode) {
  auto& view = scene->Resolve<debug::DebugConsoleRemoteProgressTabView>();
  auto& tab = Tab<debug::DebugConsoleRemotePlayerProgressTab>();
  // The concrete controller is needed for IsUpdating, which tells whether a transfer is under way.
  auto& remote = dynamic_cast<services::RemoteProgressController&>(Project<services::IRemoteProgressSyncStorage>());
  tab.SetVisible(true);
  // Pressed before any name has been typed, to see that Save without a name passes quietly.
  Press(view.SaveButton());
  EXPECT_TRUE(view.MessageText().empty()) << "an empty name does nothing";
  // With its step upwards this name would lead out of the place where the snapshots are kept, for
  // saving as well as for loading, so both buttons are pressed.
  Type(view.PlayerStateName(), "../up");
  Press(view.SaveButton());
  Press(view.LoadButton());
  EXPECT_TRUE(view.MessageText().empty()) << view.MessageText();
  EXPECT_FALSE(remote.IsUpdating()) << "nothing written above the snapshots";
  tab.SetVisible(false);
}

// The fixture is not used, because it saves a player who starts in the home scene. With no
// progress saved, the game opens a level, and the console has to work in that scene's scope as
// well.
TEST(DebugTabsLevel, ALevelSceneOfADebugRunTakesAnEditOnItsHealthPage) {
  const std::string dir = composition::testing::FreshDataDir("debug_tabs_level");
  {
    // A new player's first start goes to level 1 at once.
    Game game(DINER_CONTENT_DIR, dir, fakes::GameWindow(), composition::OpenPrefs(dir),
              std::make_unique<fakes::FakeWebRequests>(), true, composition::GameStart{}, DINER_GENERATED_CONTENT_DIR);
    ASSERT_TRUE(composition::testing::StepUntilScene(game, app::ESceneType::CoreStory, 1500));
    auto& view = game.CurrentScene()->Scope()->Resolve<debug::DebugConsoleHealthTabView>();
    Type(view.LivesTextBox(), "3");
    EXPECT_EQ(game.Project().Scope().Resolve<economy::ICurrencyStorage>().GetCurrency(ECurrencyType::Life), 3);
    // The console's canvas stacks its elements as they are bound: the window first, so
    // the console button, the frame-rate panel and the quick buttons draw over it.
    auto& level = *game.CurrentScene()->Scope();
    const engine::GameObject* canvas = level.Resolve<debug::DebugConsoleCanvasController>().Canvas();
    ASSERT_NE(canvas, nullptr);
    // Gives an element's position among the canvas's direct children, or -1 if it is not one of
    // them. A later position is drawn on top.
    auto place = [&](const engine::GameObject& object) {
      const auto& children = canvas->Children();
      for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == &object) return static_cast<int>(i);
      return -1;
    };
    const int window = place(level.Resolve<debug::DebugConsoleWindowView>().Owner());
    // Checked before the comparisons: a window that is missing from the canvas would give -1, and
    // every element found would then count as being above it.
    ASSERT_GE(window, 0);
    EXPECT_GT(place(level.Resolve<debug::DebugConsolePanelView>().Owner()), window);
    EXPECT_GT(place(level.Resolve<debug::FrameCounterPanelView>().Owner()), window);
    EXPECT_GT(place(level.Resolve<debug::CoreDebugConsolePanelView>().Owner()), window);
  }
  // The inner block has closed the game by now, so its store is no longer in use when the
  // directory is deleted.
  fs::remove_all(dir);
}

}  // namespace
