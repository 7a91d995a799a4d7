// Special offers at home, in the running game: the shipped holiday offer outlives its
// clock, its closing alert's yes releases it for good and leaves its window closed without
// closing its next opening, and the window draws the title of the player's language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "composition/game.h"
#include "contracts/localization/localization.h"
#include "engine/core/date_time.h"
#include "engine/ui/selectable.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "shop/special_offers/offer_selection.h"
#include "shop/special_offers/special_offer_records.h"
#include "shop/special_offers/special_offer_window.h"
#include "shop/special_offers/special_offers_state.h"
#include "ui/background/background_touch.h"
#include "ui/windows/ui_controller.h"

namespace {

constexpr const char* kHoliday = "HOLIDAY_OFFER";

// The names of the window's titles shown now.
std::vector<std::string> ShownTitles(const shop::SpecialOfferWindowView& view) {
  std::vector<std::string> shown;
  for (const auto* title : view.Titles())
    if (title->Owner().ActiveSelf()) shown.push_back(title->Owner().Name());
  return shown;
}

TEST(SpecialOffersAtHome, TheHolidayOfferIsReleasedByTheAlertsYesAndItsWindowStaysOpenWhenOpenedAgain) {
  composition::testing::Player player(composition::testing::FreshDataDir("offers_home"));
  auto* home = composition::testing::HomeFromTheFirstLevel(player.game());
  ASSERT_NE(home, nullptr);
  auto& project = player.Project();
  const shop::SpecialOfferData* holiday = project.Resolve<shop::ISpecialOffersDataProvider>().GetOffer(kHoliday);
  ASSERT_NE(holiday, nullptr) << "the shipped offers hold the holiday offer";
  ASSERT_TRUE(home->Resolve<shop::ISpecialOffersCurrentInfoProvider>().IsBlockCloseOffer(holiday->OfferType))
      << "its type closes only by the player's choice";

  // Running as its start writes it.
  auto& state = project.Resolve<shop::ISpecialOffersStateStorage>();
  shop::SpecialOfferData running = *holiday;
  running.IsBlockClose = true;
  state.RecordShowing(kHoliday, 0, project.Resolve<app::IDateTimeProvider>().GetCurrentTime());
  state.AddOrChangeOffer(running);
  state.SaveChanged();

  auto& windows = home->Resolve<ui::IUiController>();
  auto settled = [&](ui::EWindowType type) {
    return player.StepUntil([&] { return windows.Current() == type && !windows.IsWindowSwitching(); });
  };
  auto& window = home->Resolve<shop::ISpecialOfferWindow>();
  auto open = [&] {
    window.SetOffer(*state.FindStoredOffer(kHoliday));
    window.SetShowWindowOpen("manually");
    windows.OpenSingle(ui::EWindowType::SpecialOffer);
    return settled(ui::EWindowType::SpecialOffer);
  };
  ASSERT_TRUE(open());
  auto* view = dynamic_cast<shop::SpecialOfferWindow&>(window).CurrentView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(ShownTitles(*view), std::vector<std::string>{"TitleEnglish"});

  // The window opener of the debug console brings up the alert; the player leaves.
  windows.OpenSingle(ui::EWindowType::SpecialOfferAlert);
  ASSERT_TRUE(settled(ui::EWindowType::SpecialOfferAlert));
  auto* yes = player.Shown("ButtonYes");
  ASSERT_NE(yes, nullptr);
  yes->GetComponent<engine::Button>()->OnClick.Raise();
  // Back to the bottom of the stack (where the first day's tasks may open the journal).
  ASSERT_TRUE(player.StepUntil(
      [&] { return windows.Current() != ui::EWindowType::SpecialOfferAlert && !windows.IsWindowSwitching(); }));
  ASSERT_NE(state.FindStoredOffer(kHoliday), nullptr) << "released, the offer runs on to its clock";
  EXPECT_FALSE(state.FindStoredOffer(kHoliday)->IsBlockClose);

  // Opened again, in another language, it stays until the player closes it.
  project.Resolve<contracts::ILocalization>().SetLanguage("German");
  ASSERT_TRUE(open());
  player.Step(20);
  EXPECT_EQ(windows.Current(), ui::EWindowType::SpecialOffer);
  EXPECT_FALSE(windows.IsWindowSwitching()) << "going back";
  EXPECT_EQ(ShownTitles(*view), std::vector<std::string>{"TitleGerman"});
}

// A tap beside the window closes it through its close: an offer that closes only by the
// player's choice, its time over, is released as by the close button. One view serves a
// run of the offer; a new run gets a new one, with the new run's finish time.
TEST(SpecialOffersAtHome, ABackgroundTapClosesTheWindowAsItsCloseDoesAndARunAgainGetsItsOwnView) {
  composition::testing::Player player(composition::testing::FreshDataDir("offers_home_background"));
  auto* home = composition::testing::HomeFromTheFirstLevel(player.game());
  ASSERT_NE(home, nullptr);
  auto& project = player.Project();
  const shop::SpecialOfferData* holiday = project.Resolve<shop::ISpecialOffersDataProvider>().GetOffer(kHoliday);
  ASSERT_NE(holiday, nullptr);
  auto& state = project.Resolve<shop::ISpecialOffersStateStorage>();
  const engine::DateTime now = project.Resolve<app::IDateTimeProvider>().GetCurrentTime();
  shop::SpecialOfferData running = *holiday;
  running.IsBlockClose = true;
  // Shown long ago: its time is over.
  state.RecordShowing(kHoliday, 0, now - engine::TimeSpan::FromDays(400));
  state.AddOrChangeOffer(running);
  state.SaveChanged();

  auto& windows = home->Resolve<ui::IUiController>();
  auto settled = [&](ui::EWindowType type) {
    return player.StepUntil([&] { return windows.Current() == type && !windows.IsWindowSwitching(); });
  };
  auto& window = home->Resolve<shop::ISpecialOfferWindow>();
  auto open = [&] {
    window.SetOffer(*state.FindStoredOffer(kHoliday));
    window.SetShowWindowOpen("manually");
    windows.OpenSingle(ui::EWindowType::SpecialOffer);
    return settled(ui::EWindowType::SpecialOffer);
  };
  ASSERT_TRUE(open());
  auto* firstView = dynamic_cast<shop::SpecialOfferWindow&>(window).CurrentView();
  ASSERT_NE(firstView, nullptr);
  auto* background = dynamic_cast<ui::BackgroundTouch*>(&home->Resolve<ui::IBackgroundTouch>());
  ASSERT_NE(background, nullptr);
  ASSERT_TRUE(background->TapIfShown()) << "the offer's window closes on a tap beside it";
  ASSERT_TRUE(settled(ui::EWindowType::MainWindow));
  ASSERT_NE(state.FindStoredOffer(kHoliday), nullptr);
  EXPECT_FALSE(state.FindStoredOffer(kHoliday)->IsBlockClose) << "released as by the close button";

  ASSERT_TRUE(open());
  EXPECT_EQ(dynamic_cast<shop::SpecialOfferWindow&>(window).CurrentView(), firstView) << "the same run, the same view";
  ASSERT_TRUE(background->TapIfShown());
  ASSERT_TRUE(settled(ui::EWindowType::MainWindow));

  // Run again from now: its own view, counting down from the whole duration.
  state.RecordShowing(kHoliday, 0, project.Resolve<app::IDateTimeProvider>().GetCurrentTime());
  state.SaveChanged();
  ASSERT_TRUE(open());
  auto* secondView = dynamic_cast<shop::SpecialOfferWindow&>(window).CurrentView();
  ASSERT_NE(secondView, nullptr);
  EXPECT_NE(secondView, firstView);
}

// The pet offer running at home, its window opened by hand and standing.
void OpenThePetOfferByHand(composition::testing::Player& player, engine::di::Scope& home,
                           shop::SpecialOfferWindowView*& view) {
  auto& project = player.Project();
  const shop::SpecialOfferData* pet = project.Resolve<shop::ISpecialOffersDataProvider>().GetOffer("PET_OFFER");
  ASSERT_NE(pet, nullptr);
  auto& state = project.Resolve<shop::ISpecialOffersStateStorage>();
  state.RecordShowing("PET_OFFER", 0, project.Resolve<app::IDateTimeProvider>().GetCurrentTime());
  state.AddOrChangeOffer(*pet);
  state.SaveChanged();
  auto& windows = home.Resolve<ui::IUiController>();
  auto& window = home.Resolve<shop::ISpecialOfferWindow>();
  window.SetOffer(*state.FindStoredOffer("PET_OFFER"));
  window.SetShowWindowOpen("manually");
  windows.OpenSingle(ui::EWindowType::SpecialOffer);
  ASSERT_TRUE(player.StepUntil(
      [&] { return windows.Current() == ui::EWindowType::SpecialOffer && !windows.IsWindowSwitching(); }));
  view = dynamic_cast<shop::SpecialOfferWindow&>(window).CurrentView();
  ASSERT_NE(view, nullptr);
}

// The preview is the pet's own show: the window's button makes no sound of its own and
// hands the screen to the pet's preview cutscene.
TEST(SpecialOffersAtHome, ThePreviewButtonIsSilentAndPlaysThePetsPreview) {
  composition::testing::Player player(composition::testing::FreshDataDir("offers_home_preview"));
  auto* home = composition::testing::HomeFromTheFirstLevel(player.game());
  ASSERT_NE(home, nullptr);
  shop::SpecialOfferWindowView* view = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenThePetOfferByHand(player, *home, view));
  auto& windows = home->Resolve<ui::IUiController>();
  ASSERT_TRUE(view->HasPreviewButton());
  engine::GameObject* preview = view->Owner().FindDeep("ButtonPreview");
  ASSERT_NE(preview, nullptr);
  auto* button = preview->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);

  const std::int64_t before = player.Sounds().PlayCount();
  button->OnClick.Raise();
  EXPECT_EQ(player.Sounds().PlayCount(), before) << "the preview button makes no sound";
  EXPECT_TRUE(player.StepUntil([&] { return windows.Current() == ui::EWindowType::Cutscene; }))
      << "the pet's preview takes the screen";
}

// On the first visit the story's journal opens over the pet's preview. The start-up
// queue waits for the preview to end before opening its windows, the preview's end closes
// no window the player has not closed, and the offer opened by hand comes back, though its
// time ran out meanwhile (it still sells in full).
TEST(SpecialOffersAtHome, AfterItsPreviewTheWindowComesBackOnceTheStartUpWindowsOverItAreClosed) {
  composition::testing::Player player(composition::testing::FreshDataDir("offers_home_reopen"));
  auto* home = composition::testing::HomeFromTheFirstLevel(player.game());
  ASSERT_NE(home, nullptr);
  shop::SpecialOfferWindowView* view = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenThePetOfferByHand(player, *home, view));
  auto& windows = home->Resolve<ui::IUiController>();
  auto& cutscenes = home->Resolve<meta::CutscenesController>();
  auto& window = home->Resolve<shop::ISpecialOfferWindow>();
  engine::GameObject* preview = view->Owner().FindDeep("ButtonPreview");
  ASSERT_NE(preview, nullptr);
  std::vector<std::string> shown;
  auto showing = window.OnShowOffer.Subscribe([&](const shop::SpecialOfferData& offer, const std::string& placement) {
    shown.push_back(offer.OfferID + " " + placement);
  });
  preview->GetComponent<engine::Button>()->OnClick.Raise();
  ASSERT_TRUE(player.StepUntil([&] { return windows.Current() == ui::EWindowType::Cutscene; }));
  auto& state = player.Project().Resolve<shop::ISpecialOffersStateStorage>();
  state.RemoveOffer(*state.FindStoredOffer("PET_OFFER"));
  state.SaveChanged();

  // The player closes each start-up window a second after it has opened; any other
  // window that leaves was dismissed under the player's hand.
  int startUpWindows = 0;
  int settled = 0;
  ui::EWindowType previous = windows.Current();
  ui::EWindowType closedByPlayer = ui::EWindowType::None;
  std::vector<std::string> dismissed;
  std::vector<std::string> overThePreview;
  const bool back = player.StepUntil(
      [&] {
        const ui::EWindowType current = windows.Current();
        if (current != previous) {
          const bool playersWindow = previous == ui::EWindowType::Journal || previous == ui::EWindowType::DailyReward ||
                                     previous == ui::EWindowType::SpecialOffer;
          if (playersWindow && previous != closedByPlayer)
            dismissed.push_back(std::to_string(static_cast<int>(previous)));
          if (current == ui::EWindowType::DailyReward && cutscenes.InProgress())
            overThePreview.push_back("daily reward");
          previous = current;
        }
        const bool open = !windows.IsWindowSwitching() &&
                          (current == ui::EWindowType::Journal || current == ui::EWindowType::DailyReward);
        settled = open ? settled + 1 : 0;
        if (settled == 1) ++startUpWindows;
        if (settled == 60) {
          closedByPlayer = current;
          windows.BackOnce();
        }
        return std::find(shown.begin(), shown.end(), "PET_OFFER manually") != shown.end();
      },
      3600);
  EXPECT_GT(startUpWindows, 0) << "the journal opened over the preview";
  EXPECT_TRUE(overThePreview.empty()) << "the start-up queue opened its window over the running preview";
  EXPECT_TRUE(dismissed.empty()) << "windows closed without the player: " << ::testing::PrintToString(dismissed);
  EXPECT_TRUE(back) << "the window never came back as the player opened it; shown: " << ::testing::PrintToString(shown);
}

}  // namespace
