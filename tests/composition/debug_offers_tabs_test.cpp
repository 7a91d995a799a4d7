// The home scene's SpecialOffers and Windows debug tabs in a debug run: every offer they
// start runs, shows and is saved as if its own rules had started it, and the overrides
// they write are what the offer rules read.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/initialization.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "config/conditions/condition_data.h"
#include "config/conditions/conditions_checker.h"
#include "debug/console/debug_console_tab.h"
#include "debug/meta/meta_debug_tabs.h"
#include "debug/meta/special_offers_tab.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "events/competition/model/competition_controller.h"
#include "events/duck/model/duck_controller.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/quests/quest_services.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "shop/extend_offers/extend_offer_window.h"
#include "shop/extend_offers/extend_offers_data.h"
#include "shop/special_offers/offer_selection.h"
#include "shop/special_offers/special_offer_records.h"
#include "shop/special_offers/special_offers_state.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using debug::SpecialOffersDebugActions;

// These tests run a debug game, in which the offer actions are bound in the home scope and
// resolved from there. A test starts offers or types overrides through those actions, then checks
// the same change in the shop's state storages, in the window controller and in the saved record.
// The game has to reach the home scene first, since the scope and the services behind the raw
// pointers belong to it.
class HomeOffersDebugTabs : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<Game>(DINER_CONTENT_DIR, testing::FreshDataDir("debug_offers_tabs"), fakes::GameWindow(),
                                  engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>(),
                                  /*debug=*/true);
    home = testing::HomeFromTheFirstLevel(*game);
    ASSERT_NE(home, nullptr);
    offers = &home->Resolve<SpecialOffersDebugActions>();
    windows = &home->Resolve<ui::IUiController>();
  }
  // Resetting the game is enough: the other members are plain pointers into it and own nothing.
  void TearDown() override { game.reset(); }

  // Steps the game until the window of this type is current and the switch to it has finished, or
  // 300 steps have gone by. Waiting for the switch as well keeps the next action from landing in
  // the middle of a transition.
  bool WindowShows(ui::EWindowType type) {
    return testing::StepUntil(
        *game, [&] { return windows->Current() == type && !windows->IsWindowSwitching(); }, 300);
  }
  // A key the store does not have reads as empty text, so a search in a record that was not
  // written simply finds nothing and the check reports it.
  std::string Saved(const std::string& key) { return game->Prefs().TryGetString(key).value_or(""); }

  std::unique_ptr<Game> game;
  engine::di::Scope* home = nullptr;
  SpecialOffersDebugActions* offers = nullptr;
  ui::IUiController* windows = nullptr;
};

TEST_F(HomeOffersDebugTabs, EachOfferKindStartsShowsAndIsSavedAndASecondStartIsRefusedWhereTheSlotIsFull) {
  // One row for each kind of offer, so that the three kinds go through the same sequence of
  // checks.
  struct Case {
    const char* kind;
    // Takes a position in configured and returns nothing on success or a message when the start is
    // refused.
    std::function<std::optional<std::string>(int)> start;
    // Reads the id of the offer in the slot, which is empty text while nothing runs.
    std::function<std::string()> running;
    std::vector<std::string> configured;
    const char* record;                     // the saved record that holds the running offer
    // Empty for the extend offer, whose start opens no window; its window is opened later by a tap
    // on its panel.
    std::optional<ui::EWindowType> window;  // the window the start opens
    bool refusesASecondStart;               // two special offers fit, one combined offer
  };
  const Case cases[] = {
      {"special", [&](int p) { return offers->StartSpecialOffer(p); }, [&] { return offers->SpecialSlotOfferId(); },
       offers->SpecialOfferIds(), shop::SpecialOffersStateStorage::StorageKey, ui::EWindowType::SpecialOffer, false},
      {"combined", [&](int p) { return offers->StartCombineOffer(p); }, [&] { return offers->CombineSlotOfferId(); },
       offers->CombineOfferIds(), shop::CombineOffersStorage::StorageKey, ui::EWindowType::CombineOffers, true},
      {"extend", [&](int p) { return offers->StartExtendOffer(p); }, [&] { return offers->ExtendSlotOfferId(); },
       offers->ExtendOfferIds(), shop::ExtendOffersStateStorage::StorageKey, std::nullopt, false},
  };
  // The duck's streak and the competition run beside the offers, so their reports carry their keys.
  game->Project().Scope().Resolve<events::IEventDuckController>().ForceStartDebug();
  home->Resolve<events::IEventCompetitionController>().ForceStartDebugEvent(72);
  for (const Case& c : cases) {
    // Names the offer kind in a failure message, as the checks below are shared by the three rows.
    SCOPED_TRACE(c.kind);
    ASSERT_FALSE(c.configured.empty());
    // The first visit home opens the journal; an offer's window waits for the diner.
    windows->BackFull();
    ASSERT_TRUE(WindowShows(ui::EWindowType::MainWindow)) << ui::WindowTypeName(windows->Current());
    EXPECT_EQ(c.running(), "");
    EXPECT_EQ(c.start(0), std::nullopt);
    // The offer started must be the one at position 0 of the configured list, which ties positions
    // to ids.
    EXPECT_EQ(c.running(), c.configured[0]);
    EXPECT_NE(Saved(c.record).find(c.configured[0]), std::string::npos) << Saved(c.record);
    if (c.window) {
      EXPECT_TRUE(WindowShows(*c.window)) << ui::WindowTypeName(windows->Current());
    }
    // The same position is started again while its offer is still running. The combined offer
    // refuses; the special and extend offers report success.
    EXPECT_EQ(c.start(0).has_value(), c.refusesASecondStart);
    // Whether or not the second start was accepted, the slot still names the first offer.
    EXPECT_EQ(c.running(), c.configured[0]);
    // Positions count from 0, so the list's size is the first one out of range: with three offers,
    // 0 to 2 can be started and 3 is refused.
    EXPECT_TRUE(c.start(static_cast<int>(c.configured.size())).has_value()) << "a position past the list";
  }
  // The running extend offer's panel tapped: its window, and its report.
  windows->BackFull();
  ASSERT_TRUE(WindowShows(ui::EWindowType::MainWindow));
  // Raising the panel's click event stands in for the player's tap.
  home->Resolve<shop::IExtendOfferPanel>().OnPanelClick.Raise();
  EXPECT_TRUE(WindowShows(ui::EWindowType::ExtendOffer)) << ui::WindowTypeName(windows->Current());
  // The log is read after the three starts and the tap, so that the reports of all of them are
  // checked together.
  const auto logged = testing::LoggedEventsInOrder(*game);
  const auto reported = testing::ExpectEventsCarryTheirLists(logged, {});
  testing::ExpectTheFlowWroteItsEvents(reported, testing::AnalyticsLists());
  bool extendShown = false;
  // The extend offer's report is recognised by Action being the first of its parameters. The order
  // of the conditions matters: once Action has matched, the parameters hold at least one entry, so
  // begin() has a key to read.
  for (const auto& e : logged)
    if (e["event"] == "SpecialOfferEvent" && e["parameters"].value("Action", "") == "ShowWindow" &&
        e["parameters"].begin().key() == "Action")
      extendShown = true;
  EXPECT_TRUE(extendShown) << "the extend offer's window reported";
}

TEST_F(HomeOffersDebugTabs, TwoRunningSpecialOffersBlockAThird) {
  const auto ids = offers->SpecialOfferIds();
  // Positions 0 and 1 are both started below, so the catalogue must hold two offers at least.
  ASSERT_GE(ids.size(), 2u);
  auto& state = home->Resolve<shop::ISpecialOffersStateStorage>();
  EXPECT_EQ(offers->StartSpecialOffer(0), std::nullopt);
  EXPECT_EQ(offers->StartSpecialOffer(1), std::nullopt);
  ASSERT_EQ(state.GetStoredOffers().size(), 2u);
  EXPECT_TRUE(offers->StartSpecialOffer(0).has_value());
  // A refused start must leave the stored offers as they were, neither adding a third nor pushing
  // one out.
  EXPECT_EQ(state.GetStoredOffers().size(), 2u);
  // Removing one of the two offers frees its slot, which shows that the refusal came from the full
  // slots and not from the offer itself.
  state.RemoveOffer(state.GetStoredOffers().front());
  EXPECT_EQ(offers->StartSpecialOffer(0), std::nullopt) << "a freed slot takes an offer again";
}

TEST_F(HomeOffersDebugTabs, AnOfferOfABlockingTypeStartedHereBlocksItsCloseOnTheCatalogueForTheRun) {
  auto& catalogue = home->Resolve<shop::ISpecialOffersDataProvider>();
  auto& info = home->Resolve<shop::ISpecialOffersCurrentInfoProvider>();
  const auto& all = catalogue.AllOffers();
  // The offers are picked by their type's rule and not by a fixed id, so the test keeps working
  // when the catalogue's entries change, as long as it has one offer of either sort.
  const auto blocking =
      std::find_if(all.begin(), all.end(), [&](const auto& offer) { return info.IsBlockCloseOffer(offer.OfferType); });
  const auto plain =
      std::find_if(all.begin(), all.end(), [&](const auto& offer) { return !info.IsBlockCloseOffer(offer.OfferType); });
  ASSERT_NE(blocking, all.end()) << "the shipped catalogue has an offer of a blocking type";
  ASSERT_NE(plain, all.end());
  // Copies of the ids, because the checks after the starts look the offers up again by id.
  const std::string blockingId = blocking->OfferID;
  const std::string plainId = plain->OfferID;
  // The flag must be off in the loaded catalogue; otherwise finding it on later would not prove
  // that the start set it.
  ASSERT_FALSE(blocking->IsBlockClose);
  // The distance from the beginning of the catalogue is the position the start takes. The plain
  // offer goes first, so its flag is also checked after the blocking one has started. Both fit in
  // the two special slots.
  EXPECT_EQ(offers->StartSpecialOffer(static_cast<int>(plain - all.begin())), std::nullopt);
  EXPECT_EQ(offers->StartSpecialOffer(static_cast<int>(blocking - all.begin())), std::nullopt);
  EXPECT_TRUE(catalogue.GetOffer(blockingId)->IsBlockClose);
  EXPECT_FALSE(catalogue.GetOffer(plainId)->IsBlockClose);
  const auto& stored = home->Resolve<shop::ISpecialOffersStateStorage>().GetStoredOffers();
  // Searched by id, because two offers are now running and the test does not rely on their order.
  const auto running =
      std::find_if(stored.begin(), stored.end(), [&](const auto& offer) { return offer.OfferID == blockingId; });
  ASSERT_NE(running, stored.end());
  EXPECT_TRUE(running->IsBlockClose) << "the running record carries it too";
}

TEST_F(HomeOffersDebugTabs, TheTypeListNamesTheTypesByValueAndEndsWithNoneWhichNeverWaits) {
  const auto names = SpecialOffersDebugActions::OfferTypeNames();
  // A name's position in the list is the number passed to OfferTypeAvailableTime, so 7 asks for
  // Extend and 8 for None.
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(names[0], "Normal");
  EXPECT_EQ(names[7], "Extend");
  EXPECT_EQ(names[8], "None");
  auto& state = home->Resolve<shop::ISpecialOffersStateStorage>();
  const engine::DateTime later = offers->Now().AddHours(5);
  state.SetNextOfferTypeShowTime(storage::EOfferType::Extend, later);
  // None gets the same time as Extend, yet the query below answers MinValue for it: a stored time
  // does not make None wait.
  state.SetNextOfferTypeShowTime(storage::EOfferType::None, later);
  EXPECT_EQ(offers->OfferTypeAvailableTime(7), later);
  EXPECT_EQ(offers->OfferTypeAvailableTime(8), engine::DateTime::MinValue);
}

TEST_F(HomeOffersDebugTabs, TheSpecialSlotWaitsForSlotZeroOrElseSlotOne) {
  auto& state = home->Resolve<shop::ISpecialOffersStateStorage>();
  // If slot 0 already had a cooldown, the first expectation below could not show the fall back to
  // slot 1.
  for (const auto& entry : state.GetDebugSlotCooldown()) ASSERT_NE(entry.Slot, 0) << "a new player's slot 0 is free";
  const engine::DateTime now = offers->Now();
  // With a time on slot 1 alone, the answer is slot 1's, three hours from now.
  state.SetNextOfferShowTime(1, now.AddHours(3));
  EXPECT_EQ(offers->SpecialSlotAvailableTime(), now.AddHours(3));
  // Once slot 0 has a time of its own, the answer becomes its seven hours and slot 1's three no
  // longer count.
  state.SetNextOfferShowTime(0, now.AddHours(7));
  EXPECT_EQ(offers->SpecialSlotAvailableTime(), now.AddHours(7));
}

TEST_F(HomeOffersDebugTabs, TheExtendSlotClosesWithTheBattlePassOrAfterTheOffersOwnCooldown) {
  auto& pass = home->Resolve<events::IBattlePassStorage>();
  const auto& extend = home->Resolve<shop::IExtendOffersDataProvider>().AllOffers();
  ASSERT_FALSE(extend.empty());
  // Read once and used for both rows, since the closing time is compared exactly. The game is not
  // stepped in this test.
  const engine::DateTime now = offers->Now();
  struct Case {
    const char* what;
    engine::DateTime passEnd;
    engine::DateTime slotCloses;
  };
  // In the first row the pass has 1000 hours to run and its end closes the slot. In the second it
  // ended an hour ago, so the slot closes after the CooldownNonBuy hours of the first extend
  // offer, counted from now.
  const Case cases[] = {
      {"the pass runs far longer than the offer's cooldown", now.AddHours(1000), now.AddHours(1000)},
      {"the pass is over", now.AddHours(-1), now.AddHours(extend[0].CooldownNonBuy)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pass end is set before the offer starts, and the offer of the previous row is removed,
    // so that each row starts its offer from an empty slot under its own pass date.
    pass.SetFinishDate(c.passEnd);
    home->Resolve<shop::IExtendOffersStateStorage>().RemoveActiveOffer();
    ASSERT_EQ(offers->StartExtendOffer(0), std::nullopt);
    EXPECT_EQ(offers->ExtendSlotAvailableTime(), c.slotCloses);
  }
}

TEST_F(HomeOffersDebugTabs, AnOverriddenCheckIsWhatTheOfferRulesCompareUntilReset) {
  auto& rules = home->Resolve<config::IConditionsChecker>();
  auto& state = home->Resolve<shop::ISpecialOffersStateStorage>();
  // Asks the real rule checker whether the given check is strictly more than a price. The override
  // is thus seen through the path the offer rules take and not just through the debug getter.
  auto above = [&](config::EConditionType kind, const char* price) {
    return rules.CheckConditions(config::ConditionDataList{{kind, config::ECompareType::MoreThan, 0, price}});
  };
  struct Case {
    const char* what;
    std::function<std::optional<std::string>(const std::string&)> set;
    std::function<float()> shown;
    config::EConditionType rule;
  };
  const Case cases[] = {
      {"max", [&](const std::string& t) { return offers->SetMaxCheck(t); }, [&] { return offers->MaxCheck(); },
       config::EConditionType::MaxCheck},
      {"average", [&](const std::string& t) { return offers->SetAvgCheck(t); }, [&] { return offers->AvgCheck(); },
       config::EConditionType::AverageCheck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rule must not hold before the override, or its holding afterwards would prove nothing.
    EXPECT_FALSE(above(c.rule, "12"));
    // Spaces around the number are accepted. With 12.5 in force, the rule for more than 12 holds
    // and the one for more than 13 does not.
    EXPECT_EQ(c.set(" 12.5 "), std::nullopt);
    EXPECT_FLOAT_EQ(c.shown(), 12.5f);
    EXPECT_TRUE(above(c.rule, "12"));
    EXPECT_FALSE(above(c.rule, "13"));
    offers->SyncOverridesWithHistory();
    EXPECT_FLOAT_EQ(c.shown(), 12.5f) << "opening the tab keeps an override";
    // The override is looked for in the saved record as well, so it is known to have left memory.
    EXPECT_NE(Saved(shop::SpecialOffersStateStorage::StorageKey).find("12.5"), std::string::npos);
    // After a reset the value comes from the purchase history again. It is 0 here, and the rule
    // for more than 12 stops holding.
    offers->ResetOverrides();
    EXPECT_FLOAT_EQ(c.shown(), 0.0f) << "a new player has bought nothing";
    EXPECT_FALSE(above(c.rule, "12"));
  }
  // Both rows have been reset by now, so the stored debug state must equal a newly made one, with
  // nothing left of either override.
  EXPECT_EQ(state.GetDebugState(), shop::DebugStateData{});
}

TEST_F(HomeOffersDebugTabs, ATypedValueThatIsNoNumberSaysSoAndChangesNothing) {
  // Values other than 0 are set first, so that a refusal which reset a streak would show up at the
  // end.
  ASSERT_EQ(offers->SetWinStreak("4"), std::nullopt);
  ASSERT_EQ(offers->SetLoseStreak("2"), std::nullopt);
  struct Setter {
    const char* what;
    std::function<std::optional<std::string>(const std::string&)> set;
  };
  const Setter setters[] = {
      {"max", [&](const std::string& t) { return offers->SetMaxCheck(t); }},
      {"average", [&](const std::string& t) { return offers->SetAvgCheck(t); }},
      {"win", [&](const std::string& t) { return offers->SetWinStreak(t); }},
      {"lose", [&](const std::string& t) { return offers->SetLoseStreak(t); }},
  };
  // The list goes beyond plain words: 12a starts like a number, NaN and Infinity are names that
  // common number parsers accept, and 1e999 is well formed but too large for a float.
  const char* bad[] = {"", "abc", "12a", "NaN", "Infinity", "1e999"};
  // Taken after the two valid streaks are saved, so that the comparison at the end sees just the
  // refused input.
  const std::string before = Saved(shop::SpecialOffersStateStorage::StorageKey);
  for (const Setter& s : setters)
    for (const char* text : bad) {
      const auto message = s.set(text);
      ASSERT_TRUE(message.has_value()) << s.what << " " << text;
      // The message must repeat the typed text in quotes, so that the tester sees which entry was
      // refused.
      EXPECT_NE(message->find(std::string("\"") + text + "\""), std::string::npos) << *message;
    }
  EXPECT_TRUE(offers->SetWinStreak("-3").has_value()) << "a streak is never negative";
  // A check can be 12.5, but a streak counts games and takes no fraction.
  EXPECT_TRUE(offers->SetWinStreak("2.5").has_value());
  EXPECT_TRUE(offers->SetLoseStreak("9999999999").has_value()) << "past the whole numbers";
  EXPECT_EQ(offers->WinStreak(), 4);
  EXPECT_EQ(offers->LoseStreak(), 2);
  EXPECT_EQ(Saved(shop::SpecialOffersStateStorage::StorageKey), before);
  // The debug state still equals a new one although both streaks were set above, so streaks are
  // not part of it. This also shows that none of the refused checks became an override.
  EXPECT_EQ(home->Resolve<shop::ISpecialOffersStateStorage>().GetDebugState(), shop::DebugStateData{});
}

TEST_F(HomeOffersDebugTabs, TheWindowsTabHoldsEveryWindowButTheMainOneAndOpensThePickedOne) {
  std::vector<std::string> names;
  // The names are gathered in the order the scope returns the tabs, and that order is what the
  // next checks are about: Windows has to come directly after SpecialOffers.
  for (debug::IDebugConsoleTab* tab : home->ResolveAll<debug::IDebugConsoleTab>()) names.push_back(tab->Name());
  const auto special = std::find(names.begin(), names.end(), "SpecialOffers");
  ASSERT_NE(special, names.end());
  EXPECT_EQ(std::next(special) != names.end() ? *std::next(special) : "", "Windows");
  // Its buttons are built when the scene scope initialises.
  auto* opener = dynamic_cast<app::ICommonInitializable*>(
      home->ResolveAll<debug::IDebugConsoleTab>().at(static_cast<std::size_t>(std::next(special) - names.begin())));
  ASSERT_NE(opener, nullptr) << "the opener initialises with the scene";
  const auto initializables = home->ResolveAll<app::ICommonInitializable>();
  // The same object has to be bound as a tab and as an initializable. With the second binding
  // missing, the tab would be listed but its buttons would not be built.
  EXPECT_NE(std::find(initializables.begin(), initializables.end(), opener), initializables.end());

  auto& view = home->Resolve<debug::DebugWindowsTabView>();
  engine::GameObject* content = testing::ShownBelow(view.Owner(), "Content");
  ASSERT_NE(content, nullptr);
  std::vector<std::string> captions;
  debug::DebugConsoleButtonView* shop = nullptr;
  // The captions are collected in the order of the buttons, and the Shop button is picked out by
  // its caption on the way, so the test does not depend on its position.
  for (const auto& child : content->Children()) {
    captions.push_back(child->GetComponentInChildren<engine::UiText>()->Text());
    if (captions.back() == "Shop") shop = child->GetComponent<debug::DebugConsoleButtonView>();
  }
  // There is one button fewer than there are window types, because MainWindow is left out.
  EXPECT_EQ(captions.size(), ui::AllWindowTypes().size() - 1);
  EXPECT_EQ(captions.front(), "None");
  EXPECT_EQ(captions.back(), ui::WindowTypeName(ui::AllWindowTypes().back()));
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "MainWindow"), 0);
  ASSERT_NE(shop, nullptr);
  // The click event passes the button itself, which tells the handler which window was picked.
  shop->OnClick.Raise(*shop);
  EXPECT_TRUE(WindowShows(ui::EWindowType::Shop));
}

// It builds its own game because the fixture above starts with the debug flag on. The flag is left
// at its default here, and the home scene must then have no console tabs at all.
TEST(HomeOffersDebugGate, ARunWithoutTheDebugFlagBindsNeitherTab) {
  Game game(DINER_CONTENT_DIR, testing::FreshDataDir("debug_offers_gate"), fakes::GameWindow(),
            engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(game);
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(home->HasBinding<SpecialOffersDebugActions>());
  EXPECT_FALSE(home->HasBinding<debug::DebugWindowsTabView>());
  EXPECT_TRUE(home->ResolveAll<debug::IDebugConsoleTab>().empty());
  EXPECT_TRUE(home->HasBinding<meta::IQuestChangeController>()) << "the save patch's quest changer is bound anyway";
}

TEST(OfferTimeLeftText, ShowsDaysHoursAndMinutesLeftAndNothingOncePast) {
  // A fixed moment makes the text depend on the time left alone and not on the clock of the
  // machine.
  const engine::DateTime now = engine::DateTime::FromTicks(638'000'000'000'000'000);
  struct Case {
    engine::TimeSpan left;
    const char* shown;
  };
  using engine::TimeSpan;
  // The first row is one day, 5 hours, 30 minutes and 59 seconds: the seconds are cut off, not
  // rounded, giving 01.05:30. For the same reason 59 seconds alone show as zeros. Days take at
  // least two digits and grow when needed, as 123 does, and a time already past shows zeros
  // instead of a negative span.
  const Case cases[] = {
      {TimeSpan::FromSeconds(((1 * 24 + 5) * 60 + 30) * 60 + 59), "01.05:30"},
      {TimeSpan::FromDays(123), "123.00:00"},
      {TimeSpan::FromSeconds(59), "00.00:00"},
      {TimeSpan::Zero, "00.00:00"},
      {TimeSpan::FromHours(-5), "00.00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(debug::OfferTimeLeftText(now + c.left, now), c.shown);
  // MinValue is what the availability queries return when there is nothing to wait for, so it must
  // read as no time left.
  EXPECT_EQ(debug::OfferTimeLeftText(engine::DateTime::MinValue, now), "00.00:00");
}

}  // namespace
}  // namespace composition
