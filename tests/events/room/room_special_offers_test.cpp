// Special offers in the room scene: the last launch step starts a due offer without its
// window only in the event's own room and holds the queue until that offer's window has
// closed for good; the room's panel is shown only when asked, counts each offer down
// (the end-soon text under a second) and opens the tapped offer's window once.

#include "events/room/scene/room_special_offers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/scene_switching.h"
#include "config/text_config_database.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "events/room/model/event_room_storage.h"
#include "fakes/texts.h"
#include "shop/special_offers_fixture.h"
#include "startup/builtin_atlased_sprites.h"
#include "ui/animations/animation_components.h"
#include "ui/front_blockers/front_screen_blockers.h"
#include "ui/windows/windows_installer.h"

namespace room_special_offers_test {

using engine::TimeSpan;
using shop::SpecialOfferData;
using ui::EWindowType;

// Records what is opened and changes the current window at once, but tells no listeners: a test
// that needs a switch reported calls the launcher's OnAfterWindowSwitch itself.
class RoomWindows : public ui::IUiController {
 public:
  EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(EWindowType type) override { OpenSingle(type); }
  void OpenSingle(EWindowType type) override {
    opened.push_back(type);
    current = type;
  }
  void BackOnce() override { current = EWindowType::MainWindow; }
  EWindowType current = EWindowType::MainWindow;
  std::vector<EWindowType> opened;
};

// Describes the player as being in the room scene for the whole test, with the story scene before
// and after it; requests to change scene are ignored.
class ToHome : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaRoom; }
  app::ESceneType NextScene() const override { return app::ESceneType::MetaStory; }
  void Activate(app::ESceneType) override {}
};

// Starts an offer when told to; every call is kept with its window flag.
class ScriptedScheduler : public shop::ISpecialOffersController {
 public:
  void RunSpecialOffer(const SpecialOfferData&, std::int32_t, bool) override {}
  bool TryRunSpecialOffers(bool showWindow) override {
    runs.push_back(showWindow);
    return starts;
  }
  void ShowOfferWindowWhenUiIsReady(const SpecialOfferData&, bool) override {}
  // What the next run answers: true means that an offer was started, which makes the launcher
  // wait.
  bool starts = false;
  std::vector<bool> runs;
};

// The launcher with all it depends on. The offer data comes from the base struct, which is
// constructed before the members here, so the providers may refer to it.
struct RoomLaunch : offers_fixture::Selection {
  RoomLaunch() {
    // Both ids are the same, so the room shown is the event's own room. A test changes the second
    // one to stand in an earlier room.
    rooms.SetEventRoomId("Parlor");
    rooms.SetCurrentEventRoomId("Parlor");
    done = launcher.OnDone.Subscribe([this] { ++doneCount; });
  }
  config::testing::TextConfigDatabase noConfig;
  shop::SpecialOffersTriggersDataProvider triggers{noConfig};
  shop::SpecialOffersProvidersFacade providers{continueShow, ready, currentInfo, triggers, data};
  ToHome scenes;
  RoomWindows windows;
  app::testing::FiberTestDouble fibers;
  ScriptedScheduler scheduler;
  events::EventRoomStorage rooms;
  events::EventRoomSpecialOffersLauncher launcher{scenes, windows, fibers, scheduler, rooms, providers};
  int doneCount = 0;
  // Declared last so that it ends first: its callback writes to doneCount through this.
  engine::Subscription done;
};

TEST(EventRoomSpecialOffersLauncher, IsDoneAtOnceInAnEarlierRoomOrWithNoOfferDueAndStartsWindowless) {
  RoomLaunch earlier;
  // The scheduler would start an offer if asked, so the empty list of runs shows that the room
  // check comes before it.
  earlier.scheduler.starts = true;
  earlier.rooms.SetCurrentEventRoomId("Kitchen");
  earlier.launcher.Launch();
  EXPECT_EQ(earlier.doneCount, 1);
  EXPECT_TRUE(earlier.scheduler.runs.empty()) << "no offer starts in another room";

  RoomLaunch nothingDue;
  nothingDue.launcher.Launch();
  EXPECT_EQ(nothingDue.doneCount, 1);
  // One run with the window flag false: the launcher did ask, nothing was due, and so the queue
  // went on at once.
  EXPECT_EQ(nothingDue.scheduler.runs, (std::vector<bool>{false})) << "asked to start without the window";
  EXPECT_TRUE(nothingDue.windows.opened.empty());
}

TEST(EventRoomSpecialOffersLauncher, AStartedOfferHoldsTheQueueUntilItsWindowClosesOntoAnotherWindow) {
  RoomLaunch r;
  r.scheduler.starts = true;
  r.launcher.Launch();
  EXPECT_EQ(r.doneCount, 0);
  // The launch stays open after Launch returns because the offer's window has not yet been opened
  // and closed by the player.
  EXPECT_TRUE(r.launcher.IsLaunchOpen());
  // A second launch while this one waits starts nothing more.
  r.launcher.Launch();
  EXPECT_EQ(r.scheduler.runs.size(), 1u);

  // The player opens the offer from its icon; windows that stand over it keep the wait.
  for (const EWindowType over :
       {EWindowType::Preview, EWindowType::Cutscene, EWindowType::SpecialOfferAlert, EWindowType::ConfirmPurchase}) {
    // The current window and the reported switch are set together, as after a real switch, because
    // the launcher can look at either, now or a frame later.
    r.windows.current = over;
    r.launcher.OnAfterWindowSwitch(over, EWindowType::SpecialOffer);
    // The launcher reports on the frame after a switch, so frames have to pass before an unchanged
    // count means anything.
    r.fibers.Frame(2);
    EXPECT_EQ(r.doneCount, 0) << static_cast<int>(over);
  }
  // A switch that is not the offer window's closing changes nothing.
  r.windows.current = EWindowType::MainWindow;
  // The main window is reached here too, but from Settings, so it is the window being left that
  // decides.
  r.launcher.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::Settings);
  r.fibers.Frame(2);
  EXPECT_EQ(r.doneCount, 0);

  r.launcher.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::SpecialOffer);
  EXPECT_EQ(r.doneCount, 0) << "on the next frame";
  r.fibers.Frame(1);
  EXPECT_EQ(r.doneCount, 1);
  // Closing it again later reports nothing more.
  r.launcher.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::SpecialOffer);
  r.fibers.Frame(2);
  EXPECT_EQ(r.doneCount, 1);
}

// Passes the time on, so a test sees what the panel asked for.
class SecondsFormatter : public app::ITimeFormatter {
 public:
  std::string GetColonFormattedTime(double seconds, app::ETimeFormat, bool) override {
    // Cuts off the fraction, so 61 seconds read "left 61" and 0.6 would read "left 0". An end-soon
    // text therefore cannot come from here.
    return "left " + std::to_string(static_cast<int>(seconds));
  }
  std::string GetColonFormattedTime(TimeSpan time, app::ETimeFormat format, bool zero) override {
    return GetColonFormattedTime(time.TotalSeconds(), format, zero);
  }
  std::string GetHMSFormattedTime(double, bool) override { return {}; }
  std::string GetHMSFormattedTime(TimeSpan, bool) override { return {}; }
  std::string GetDHMFormattedTime(TimeSpan) override { return {}; }
};

// Has no time of its own: the tests raise its events by hand, and adding or removing offers
// through it does nothing.
class TickingClock : public shop::ISpecialOfferTimeController {
 public:
  void AddSpecialOffer(const SpecialOfferData&, engine::DateTime) override {}
  void RemoveSpecialOffer(const SpecialOfferData&) override {}
};

// Records the offer and the placement it is given, so a tap can be followed to the window without
// building one.
class OfferWindow : public shop::ISpecialOfferWindow {
 public:
  void SetOffer(const SpecialOfferData& offer) override { offers.push_back(offer.OfferID); }
  void SetShowWindowOpen(const std::string& placement) override { placements.push_back(placement); }
  void CloseWindow(const SpecialOfferData&) override {}
  std::vector<std::string> offers;
  std::vector<std::string> placements;
};

class NoBuying : public shop::IOfferBuyingController {
 public:
  void TryBuySpecialOffer(const shop::OfferPurchaseModel&) override {}
};

// The panel with real icon templates and the builder that connects its taps to the offer window.
// The application is declared first and so destroyed last, after everything that has objects in
// its scene.
struct RoomPanel {
  RoomPanel() {
    // The component kinds must be registered before the first icon is made, because the icon
    // templates are built from them.
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
    ui::RegisterFrontScreenBlockerComponents(templates);
    shop::RegisterSpecialOfferComponents(templates);
    panel.SetParent(&container);
    wiring.Initialize();
  }
  ~RoomPanel() {
    // The wiring goes first because it refers to the panel; both are disposed while the members
    // they use are still alive.
    wiring.Dispose();
    panel.Dispose();
  }
  // Plays one tick of the offer clock for this offer, the event from which the panel makes and
  // updates icons.
  void Tick(const SpecialOfferData& offer, double seconds) {
    clock.OnOfferTimeLeft.Raise(offer, TimeSpan::FromSeconds(seconds));
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& container = app.GetScene().CreateObject("RightContainer");
  shop::SpecialOfferVisualDatabaseAsset visuals;
  shop::SpecialOfferUiFactory icons{templates, visuals, container};
  startup::BuiltinAtlasedSpritesController atlased;
  shop::SpecialOfferVisualDataProvider sprites{visuals, atlased};
  TickingClock clock;
  fakes::Texts texts{{"UI/SPECIAL_OFFERS_ENDSOON", "Ends soon!"}};
  SecondsFormatter formatter;
  events::EventRoomSpecialOffersPanel panel{icons, sprites, clock, texts, formatter};
  OfferWindow window;
  NoBuying buying;
  RoomWindows windows;
  shop::ShopOffersBuilder wiring{window, panel, buying, windows};
};

TEST(EventRoomSpecialOffersPanel, IsShownOnlyWhenAskedAndMakesAnOffersIconAtItsFirstTickWhileShown) {
  RoomPanel p;
  EXPECT_EQ(p.panel.Type(), ui::EPanelType::SpecialOffer);
  EXPECT_EQ(p.panel.AttachOptions(), ui::EAttachableUiElementType::RightContainerPanel);
  EXPECT_FALSE(p.panel.CanShow()) << "the panels controller hides it on every switch";
  p.panel.SetIsShow(true);
  EXPECT_TRUE(p.panel.CanShow());

  const auto offer = offers_fixture::Offer("STARTER", 1);
  p.Tick(offer, 61);
  // The tick is lost rather than kept: after Show it takes another tick to make the icon.
  EXPECT_TRUE(p.panel.Icons().empty()) << "hidden: no icon";
  p.panel.Show();
  p.Tick(offer, 61);
  ASSERT_EQ(p.panel.Icons().size(), 1u);
  EXPECT_TRUE(p.panel.Icons()[0]->Transform().ActiveInHierarchy());
  // TryAppear asks each icon to show its own state again; it does not decide that state.
  p.panel.Icons()[0]->SetVisible(false);
  p.panel.TryAppear();
  // Thirty steps of a sixtieth of a second are half a second, enough for a fade to end before the
  // state is read.
  p.app.Step(30, 1.0f / 60.0f);
  EXPECT_FALSE(p.panel.Icons()[0]->Transform().ActiveInHierarchy()) << "an icon hidden on its own stays hidden";
  p.panel.Icons()[0]->SetVisible(true);
  p.app.Step(30, 1.0f / 60.0f);
  p.panel.Hide();
  p.app.Step(30, 1.0f / 60.0f);
  EXPECT_FALSE(p.panel.Icons()[0]->Transform().ActiveInHierarchy()) << "faded out";
  // Asked while the panel is hidden, so the icon must not come back although it is visible by its
  // own setting.
  p.panel.TryAppear();
  p.app.Step(30, 1.0f / 60.0f);
  EXPECT_FALSE(p.panel.Icons()[0]->Transform().ActiveInHierarchy()) << "and stay hidden with the hidden one";
  p.panel.Show();
  EXPECT_TRUE(p.panel.Icons()[0]->Transform().ActiveInHierarchy()) << "fading in";
  // Held weakly because the icon is about to leave the panel's list, and the end of the test has
  // to find out whether its object still exists.
  const auto icon = p.panel.Icons()[0]->Transform().Weak();
  p.clock.OnOfferRemoved.Raise(offer);
  EXPECT_TRUE(p.panel.Icons().empty()) << "the ended offer's icon leaves the panel";
  int clicks = 0;
  auto click = p.panel.OnClick().Subscribe([&](ui::IClickablePanel&) { ++clicks; });
  // Raised straight on the button, in the short time in which the icon has left the list but is
  // still fading.
  icon.Get()->GetComponent<engine::Button>()->OnClick.Raise();
  EXPECT_EQ(clicks, 1) << "a tap on the fading icon is the panel's";
  EXPECT_TRUE(p.window.offers.empty()) << "but opens no offer";
  p.app.Step(30, 1.0f / 60.0f);
  ASSERT_NE(icon.Get(), nullptr) << "faded out, not destroyed";
  EXPECT_FALSE(icon.Get()->ActiveInHierarchy());
}

TEST(EventRoomSpecialOffersPanel, CountsDownAndSaysEndSoonUnderASecond) {
  RoomPanel p;
  p.panel.Show();
  const auto offer = offers_fixture::Offer("STARTER", 1);
  const struct {
    double seconds;
    const char* shown;
  } cases[] = {{61, "left 61"}, {1, "left 1"}, {0.6, "Ends soon!"}, {-3, "Ends soon!"}};
  for (const auto& c : cases) {
    p.Tick(offer, c.seconds);
    ASSERT_EQ(p.panel.Icons().size(), 1u);
    EXPECT_EQ(p.panel.Icons()[0]->TimerText(), c.shown) << c.seconds;
  }
}

TEST(EventRoomSpecialOffersPanel, TappingAnIconOpensThatOffersWindowOnceAndReportsOneClick) {
  RoomPanel p;
  p.panel.Show();
  p.Tick(offers_fixture::Offer("FIRST", 1), 90);
  p.Tick(offers_fixture::Offer("SECOND", 2), 120);
  int clicks = 0;
  auto click = p.panel.OnClick().Subscribe([&](ui::IClickablePanel&) { ++clicks; });
  ASSERT_EQ(p.panel.Icons().size(), 2u);
  // Icons stand in the order of their first tick, so index 1 is SECOND. Tapping the later one
  // shows that the tap follows the icon and not simply the first offer.
  p.panel.Icons()[1]->Transform().GetComponent<engine::Button>()->OnClick.Raise();
  EXPECT_EQ(p.window.offers, (std::vector<std::string>{"SECOND"}));
  // The placement tells an opening by the player's tap from one made by the game.
  EXPECT_EQ(p.window.placements, (std::vector<std::string>{"manually"}));
  EXPECT_EQ(p.windows.opened, (std::vector<EWindowType>{EWindowType::SpecialOffer}));
  // One tap gives one click of the panel, even with two icons in it.
  EXPECT_EQ(clicks, 1);
}

}  // namespace room_special_offers_test
