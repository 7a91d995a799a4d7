// The room scene's start after the curtains: the first visit's start cutscene and tutor
// window hold the queue until the tutor closes; later visits let the progress bar catch
// up; no running event sends the player back to the main window; the money box and the
// special-offer panel act only in the event's own room. Also the countdown panel, the
// balance panel's tap and the home button's alert.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/game_time.h"
#include "app/launcher.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "economy/currencies/currency_storage.h"
#include "engine/app/application.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "events/room/home/presentation/event_room_panels.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_home_panel.h"
#include "events/room/scene/room_launch_views.h"
#include "events/room/scene/room_quests.h"
#include "events/room/scene/room_rewards.h"
#include "events/room/scene/room_scene_installer.h"
#include "fakes/texts.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "room_launch_step_double.h"
#include "ui/panels/panels.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace room_launch_test {

using events::EEventRoomLauncher;
using ui::EPanelType;
using ui::EWindowType;

// A window stack whose switches end when the test says (or at once), telling the
// scene's listeners as the window system does.
class Windows : public ui::IUiController {
 public:
  // The stack is never empty: it starts with the main window, and both ways back stop when one
  // entry is left.
  EWindowType Current() const override { return stack.back(); }
  bool IsWindowSwitching() const override { return switching; }
  // There is no queue here: the window opens at once, or is refused like a direct open.
  void OpenEnqueue(EWindowType w) override { OpenSingle(w); }
  // Every request is logged before the refusal is decided, so asked tells what the launcher tried
  // and stack tells what came of it. The main window cannot be opened this way; it is reached only
  // by going back.
  void OpenSingle(EWindowType w) override {
    asked.push_back(w);
    if (switching || w == EWindowType::MainWindow || w == Current()) return;  // refused, as the stack does
    const EWindowType from = Current();
    // At most one window lies over the main one: opening the tutor from {MainWindow, Building}
    // gives {MainWindow, EventRoomTutor}, and the listeners hear Building as the window left.
    stack.resize(1);
    stack.push_back(w);
    Tell(w, from);
  }
  void BackOnce() override {
    if (switching || stack.size() < 2) return;
    const EWindowType from = Current();
    stack.pop_back();
    Tell(Current(), from);
  }
  void BackFull() override {
    // Counted before the check, so a request made during a switch shows up even though it does
    // nothing.
    ++backFulls;
    if (switching || stack.size() < 2) return;
    const EWindowType from = Current();
    stack.resize(1);
    Tell(Current(), from);
  }
  // Keeps the last state asked for each panel. A missing key means that nobody asked, which is not
  // the same as a panel asked to hide.
  void SetState(EPanelType panel, bool state) override { panels[panel] = state; }

  std::vector<ui::IAfterWindowSwitchListener*> listeners;
  std::vector<EWindowType> stack{EWindowType::MainWindow};
  std::vector<EWindowType> asked;
  std::map<EPanelType, bool> panels;
  // Only a test changes this. While it is true, opening and going back are both refused and not
  // retried, so the caller has to wait for it to clear.
  bool switching = false;
  int backFulls = 0;

 private:
  // Called after the stack has changed, so a listener that asks for Current() already gets the new
  // window.
  void Tell(EWindowType to, EWindowType from) {
    for (auto* listener : listeners) listener->OnAfterWindowSwitch(to, from);
  }
};

// Says that the start cutscene began but never ends it; a test raises OnCutsceneEnd at the moment
// it wants.
class StartCutscenes : public events::IEventRoomCutSceneController {
 public:
  bool TryPlayBeginMetaCutscene(const std::string&) override { return false; }
  bool TryPlayBeginEventRoomCutscene(const std::string& roomId) override {
    played.push_back(roomId);
    return true;
  }
  bool TryPlayCutScene(contracts::CutsceneDataPtr) override { return false; }
  std::vector<std::string> played;
};

class Bar : public meta::IRewardProgressBarController {
 public:
  void Initialize() override {}
  bool HaveRewardBox(std::int32_t) const override { return false; }
  bool TryRemoveRewardBox(std::int32_t) override { return false; }
  void ResetProgresBar() override {}
  // The animation stays unfinished until a test calls finish, which makes the time while the bar
  // moves something a test can look at.
  void AnimateProgress(float value, std::function<void()> onFinish) override {
    animatedTo.push_back(value);
    finish = std::move(onFinish);
  }
  void LockRewards() override {}
  void UnlockRewards() override {}
  void HideRewards() override {}
  void WiggleBox(std::int32_t, std::function<void()>) override {}
  const meta::ProgressRewardItem* RewardAt(std::int32_t) const override { return nullptr; }
  std::vector<float> animatedTo;
  std::function<void()> finish;
};

// Counts the requests and does nothing else. In particular it does not record the animated
// progress, so a change of that value in a test with boxes would have to come from the launch
// step.
class Boxes : public events::IEventRoomRewardBoxController {
 public:
  void TryGetReward() override { ++asked; }
  int asked = 0;
};

struct AnyAttach : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

class OfferPanel : public ui::AbstractPanel {
 public:
  explicit OfferPanel(ui::IPanelAttachSettingsProvider& attach) : AbstractPanel(nullptr, attach) {}
  EPanelType Type() const override { return EPanelType::SpecialOffer; }
};

// Only the special-offer panel, when the scene has one.
class Panels : public ui::IPanelsStorage {
 public:
  explicit Panels(ui::IPanel* offer) : _offer(offer) {}
  const std::vector<ui::IPanel*>& All() const override { return _none; }
  const std::vector<ui::IClickablePanel*>& ClickablePanels() const override { return _noClicks; }
  void Add(ui::IPanel&) override {}
  ui::IPanel* Get(EPanelType type) const override { return type == EPanelType::SpecialOffer ? _offer : nullptr; }

 private:
  ui::IPanel* _offer;
  std::vector<ui::IPanel*> _none;
  std::vector<ui::IClickablePanel*> _noClicks;
};

struct RoomStart {
  // The launcher gets null for a bar, box controller or panel store that the scene lacks. The
  // objects it points to are declared before it and so are already built.
  explicit RoomStart(bool withBar = true, bool withBoxes = true, bool withOffer = true)
      : launcher(rooms, cutscenes, windows, fibers, withBar ? &bar : nullptr, withBoxes ? &boxes : nullptr,
                 withOffer ? &panels : nullptr) {
    rooms.SetIsStarted(true);
    rooms.SetEventRoomId("Parlor");
    // The launcher has to hear the window switches, since the closing of the tutor is what ends
    // its step on a first visit.
    windows.listeners = {&launcher};
  }
  // The body runs before any member is destroyed, so the launcher is disposed while the storage,
  // windows and cutscenes it was given still exist.
  ~RoomStart() { launcher.Dispose(); }
  // Runs the queue one frame after initialisation, then `frames` more.
  void Run(int frames = 3) {
    controller.Initialize();
    fibers.Frame(frames);
  }
  bool MoneyBoxRan() const { return std::find(log.begin(), log.end(), "money box") != log.end(); }

  events::EventRoomStorage rooms;
  app::testing::FiberTestDouble fibers;
  app::GlobalSettingsData settings;
  app::LauncherController runner{settings, fibers};
  Windows windows;
  StartCutscenes cutscenes;
  Bar bar;
  Boxes boxes;
  AnyAttach attach;
  OfferPanel offer{attach};
  Panels panels{&offer};
  std::vector<std::string> log;
  events::EventRoomMetaLauncher launcher;
  room_testing::LoggedLaunchStep moneyBoxStep{EEventRoomLauncher::EventRoomMoneyBox, log, "money box"};
  room_testing::LoggedLaunchStep offers{EEventRoomLauncher::EventRoomSpecialOffers, log, "offers"};
  // The steps are listed in the reverse of the order in which they run. The logs expect the money
  // box before the offers, so the order comes from each step's key and not from its place in this
  // list.
  events::EventRoomMetaLaunchersController controller{{&offers, &moneyBoxStep, &launcher}, runner, fibers};
};

TEST(EventRoomMetaLauncher, AFirstVisitPlaysTheStartCutsceneThenTheTutorAndTheMoneyBoxOnlyAfterTheTutorCloses) {
  RoomStart room;
  room.Run();
  EXPECT_EQ(room.cutscenes.played, std::vector<std::string>{"Parlor"});
  // The visit counts as shown only when the cutscene ends, not when it starts.
  EXPECT_FALSE(room.rooms.IsShowedStartEventRoomCutScene());
  EXPECT_TRUE(room.log.empty()) << "the cutscene holds the queue";

  // The cutscene ends while its window is still closing: the tutor waits for the switch.
  room.windows.switching = true;
  // The end is recorded and the subscription dropped at once, even though the window switch is
  // still going on; only the opening of the tutor waits.
  room.cutscenes.OnCutsceneEnd.Raise();
  EXPECT_TRUE(room.rooms.IsShowedStartEventRoomCutScene());
  EXPECT_EQ(room.cutscenes.OnCutsceneEnd.SubscriberCount(), 0u) << "it listens for this one end only";
  // An open asked during these two frames would be refused, and with no tutor to close the queue
  // would never go on.
  room.fibers.Frame(2);
  EXPECT_NE(room.windows.Current(), EWindowType::EventRoomTutor);
  room.windows.switching = false;
  room.fibers.Frame(1);
  ASSERT_EQ(room.windows.Current(), EWindowType::EventRoomTutor);
  room.fibers.Frame(3);
  EXPECT_TRUE(room.log.empty()) << "the tutor is still open";

  // Going back tells the launcher that the tutor was left, and that finishes its step; the two
  // remaining steps then run.
  room.windows.BackOnce();
  room.fibers.Frame(3);
  EXPECT_EQ(room.log, (std::vector<std::string>{"money box", "offers"}));

  // A tutor opened later (the balance, too few tokens) is no step of the queue.
  room.windows.OpenSingle(EWindowType::EventRoomTutor);
  // The same switch as before, but the launcher's step is already done, so it must not finish a
  // second time and run the later steps again. The log stays at two entries.
  room.windows.BackOnce();
  room.fibers.Frame(3);
  EXPECT_EQ(room.log.size(), 2u);
}

TEST(EventRoomMetaLauncher, ALaterVisitLetsTheBarCatchUpAndTheBoxControllerRecordItWithTheBoxItPays) {
  {
    RoomStart room;
    room.rooms.SetIsShowedStartEventRoomCutScene(true);
    room.rooms.SetProgress(3);
    room.rooms.SetLastAnimatedProgress(3);
    bool done = false;
    // Subscribed before initialisation, because the step may finish in the very first frame.
    const engine::Subscription watch = room.launcher.OnDone.Subscribe([&] { done = true; });
    room.controller.Initialize();
    room.fibers.Frame();
    EXPECT_TRUE(room.bar.animatedTo.empty());
    EXPECT_TRUE(room.cutscenes.played.empty());
    EXPECT_TRUE(done) << "caught up already: the step passes in the frame it starts";
    room.fibers.Frame(3);
    // An ASSERT, since front() on an empty vector is undefined.
    ASSERT_FALSE(room.log.empty());
    EXPECT_EQ(room.log.front(), "money box");
  }
  {
    RoomStart room;
    room.rooms.SetIsShowedStartEventRoomCutScene(true);
    room.rooms.SetProgress(3);
    // Progress 3 was reached but the bar last showed 1, so it has to move. The value passed on is
    // the target 3, not the difference of 2.
    room.rooms.SetLastAnimatedProgress(1);
    room.Run();
    EXPECT_EQ(room.bar.animatedTo, std::vector<float>{3.0f});
    EXPECT_TRUE(room.log.empty()) << "the bar still moves";
    ASSERT_TRUE(room.bar.finish);
    // The end of the animation both asks the box controller for a reward and lets the queue go on.
    // The saved value stays 1 because this box controller records nothing.
    room.bar.finish();
    EXPECT_EQ(room.boxes.asked, 1);
    EXPECT_EQ(room.rooms.LastAnimatedProgress(), 1) << "left to the box controller, which pays with it";
    room.fibers.Frame(3);
    EXPECT_EQ(room.log, (std::vector<std::string>{"money box", "offers"}));
  }
  {
    // Without a box controller nobody else would record the value, and the same animation from 0
    // to 2 would play again on the next visit.
    RoomStart room(/*withBar=*/true, /*withBoxes=*/false);
    room.rooms.SetIsShowedStartEventRoomCutScene(true);
    room.rooms.SetProgress(2);
    room.Run();
    room.bar.finish();
    EXPECT_EQ(room.rooms.LastAnimatedProgress(), 2) << "no boxes: the step records the caught-up bar itself";
  }
  {
    // With no bar nothing was animated, so the last animated value must stay at 0; raising it to 2
    // here would lose the animation for good.
    RoomStart room(/*withBar=*/false);
    room.rooms.SetIsShowedStartEventRoomCutScene(true);
    room.rooms.SetProgress(2);
    room.Run();
    EXPECT_EQ(room.log.size(), 2u) << "no bar in the scene: the step passes";
    EXPECT_EQ(room.rooms.LastAnimatedProgress(), 0) << "the bar catches up on a visit that has it";
  }
}

TEST(EventRoomMetaLauncher, WithNoEventRunningTheWindowsGoBackToTheMainWindowBeforeTheMoneyBox) {
  RoomStart room;
  room.rooms.SetIsStarted(false);
  room.windows.stack = {EWindowType::MainWindow, EWindowType::Building};
  // The launcher starts while a switch runs, so it has to hold back its request as well as the
  // queue.
  room.windows.switching = true;  // a switch of the scene's start still runs
  room.Run();
  EXPECT_EQ(room.windows.backFulls, 0) << "a switch asked now would be refused";
  EXPECT_TRUE(room.log.empty());
  room.windows.switching = false;
  room.fibers.Frame(3);
  // Exactly one request over all the frames: none while the switch ran, and no repeat after the
  // first had been carried out.
  EXPECT_EQ(room.windows.backFulls, 1);
  EXPECT_EQ(room.windows.Current(), EWindowType::MainWindow);
  // The launcher also asks to open the main window. The double refuses that request, so the log of
  // requests is the only place where it can be seen.
  EXPECT_EQ(room.windows.asked.back(), EWindowType::MainWindow);
  EXPECT_TRUE(room.cutscenes.played.empty());
  EXPECT_EQ(room.log, (std::vector<std::string>{"money box", "offers"}));
  EXPECT_EQ(room.windows.panels[EPanelType::SpecialOffer], false) << "back on the main window: no event, no offer";
}

TEST(EventRoomMetaLauncher, InAnotherRoomTheMoneyBoxAndTheOfferPanelStayOut) {
  struct Case {
    const char* name;
    const char* shownRoom;
    bool offerPanel;
    bool offerShown;
  };
  const Case cases[] = {
      {"the event's room", "Parlor", true, true},
      {"an earlier room from the journal", "Library", true, false},
      {"no offer panel in the scene", "Parlor", false, false},
  };
  for (const Case& c : cases) {
    RoomStart room(true, true, c.offerPanel);
    room.rooms.SetIsShowedStartEventRoomCutScene(true);
    // Changes only the room on show; the event's own room is still the "Parlor" set by RoomStart.
    // The offer panel depends on whether the two ids are equal.
    room.rooms.SetCurrentEventRoomId(c.shownRoom);
    room.Run();
    // Both logged steps run whichever room is shown, so the launcher's step ends in every case;
    // what differs between the cases is the panel.
    EXPECT_EQ(room.log.size(), 2u) << c.name;
    // The absent case uses count() because operator[] would add the key and read as a panel asked
    // to hide.
    if (c.offerPanel)
      EXPECT_EQ(room.windows.panels[EPanelType::SpecialOffer], c.offerShown) << c.name;
    else
      EXPECT_EQ(room.windows.panels.count(EPanelType::SpecialOffer), 0u) << c.name << ": nothing asked of the panels";
  }
}

// ---- views ----

class Clock : public events::IEventRoomTimerController {
 public:
  // Only notes the finish time. No time passes here, so the tests raise OnTimeLeft with the values
  // they want to see on the panel.
  void Start(engine::DateTime finish) override { started.push_back(finish); }
  void Stop() override {}
  bool ShowsRunningRoom() const override { return true; }
  bool TimeIsOver() const override { return false; }
  std::vector<engine::DateTime> started;
};

class Now : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  // The event finishes two hours after this moment, at 14:00 on the same day. Tests for the end of
  // the event set this field to the finish time itself.
  engine::DateTime now{2026, 12, 1, 12};
};

// Records the scenes asked for and stays in the room scene, so a test can go on using its views
// after the player has left.
class Switcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaRoom; }
  app::ESceneType NextScene() const override { return app::ESceneType::None; }
  void Activate(app::ESceneType scene) override { activated.push_back(scene); }
  std::vector<app::ESceneType> activated;
};

class Bubbles : public events::IEventRoomQuestTaskShowController {
 public:
  std::int32_t GetMinTaskPrice() const override { return price; }
  // The cheapest open task costs 5 tokens, which makes 4 and 5 the values on either side of the
  // limit in the home panel's cases.
  std::int32_t price = 5;
};

struct RoomViews {
  RoomViews() {
    rooms.SetIsStarted(true);
    rooms.SetEventRoomId("Parlor");
    rooms.SetEventFinishTime(now.now + engine::TimeSpan::FromHours(2));
  }
  template <typename View>
  ui::LazyView<View> Lazy(const char* name) {
    // The template is instantiated under the root only when the view is first needed. The callback
    // keeps a pointer to this RoomViews, so the lazy view must not outlive it.
    return ui::LazyView<View>(
        [this, name]() -> View& { return ui::InstantiateTemplateView<View>(templates, name, root); });
  }

  // Declared first, so the application and the scene that owns the root object are built before
  // everything below and destroyed after it. The headless platform lets the views run without a
  // display.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // A member whose constructor does the registration. This places it after the template library
  // exists and before any test can instantiate a template that uses these components.
  struct Components {
    explicit Components(engine::TemplateLibrary& templates) {
      engine::RegisterUiComponents(templates);
      engine::RegisterRenderComponents(templates);
      ui::RegisterWindowComponents(templates);
      events::RegisterEventRoomSceneComponents(templates);
    }
  } components{templates};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  AnyAttach attach;
  fakes::Texts texts;
  app::TimeFormatter formatter{texts};
  Now now;
  events::EventRoomStorage rooms;
  economy::CurrencyStorage currency;
  Windows windows;
  Switcher switcher;
  Clock clock;
};

TEST(EventRoomTimerPanel, CountsDownTheEventsTimeOnlyInTheEventsRoomAndShowsTheEndOnceItIsOver) {
  // The end text is what the formatter gives for zero time, worked out here so that the test does
  // not depend on how the format looks.
  const std::string endText = [] {
    fakes::Texts texts;
    return app::TimeFormatter(texts).GetColonFormattedTime(engine::TimeSpan::Zero, app::ETimeFormat::HMS, false);
  }();
  {
    RoomViews room;
    auto view = room.Lazy<events::EventRoomTimerPanelView>("ui/event_room/timer_panel");
    events::EventRoomTimerPanel panel(view.Get(), room.clock, room.formatter, room.rooms, room.attach);
    panel.Initialize();
    EXPECT_TRUE(panel.CanShow());
    panel.Show();
    // Showing the panel is what starts the clock, once, with the event's finish time.
    ASSERT_EQ(room.clock.started.size(), 1u);
    EXPECT_EQ(room.clock.started[0], room.rooms.EventFinishTime());
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds, so every part of the time is non-zero and
    // differs from the others.
    room.clock.OnTimeLeft.Raise(engine::TimeSpan::FromSeconds(3723));
    EXPECT_EQ(view.Get().TimerText(), room.formatter.GetColonFormattedTime(3723.0, app::ETimeFormat::HMS, false));
    // Time below zero is shown as zero; without that limit the panel would count on into negative
    // values.
    room.clock.OnTimeLeft.Raise(engine::TimeSpan::FromSeconds(-1));
    EXPECT_EQ(view.Get().TimerText(), endText);
    room.clock.OnTimeLeft.Raise(engine::TimeSpan::FromSeconds(-30));
    EXPECT_EQ(view.Get().TimerText(), endText) << "the clock goes on past the finish";
    // After this the panel no longer listens to the clock: the 10 seconds raised next would
    // otherwise replace the end text.
    panel.OnBeforeDisposable();
    room.clock.OnTimeLeft.Raise(engine::TimeSpan::FromSeconds(10));
    EXPECT_EQ(view.Get().TimerText(), endText);
  }
  for (const bool ended : {true, false}) {
    RoomViews room;
    if (ended)
      room.rooms.SetIsStarted(false);
    else
      room.rooms.SetCurrentEventRoomId("Library");
    auto view = room.Lazy<events::EventRoomTimerPanelView>("ui/event_room/timer_panel");
    events::EventRoomTimerPanel panel(view.Get(), room.clock, room.formatter, room.rooms, room.attach);
    // Shown before initialisation on purpose: the panel is visible at this point, so the hidden
    // state checked below can only come from Initialize().
    panel.Show();
    panel.Initialize();
    EXPECT_FALSE(panel.State()) << "hidden at initialisation";
    EXPECT_FALSE(panel.CanShow());
    if (ended) {
      // Show() does not ask CanShow() first, so it has to deal with a finished event itself by
      // writing the end text and leaving the clock alone.
      panel.Show();
      EXPECT_TRUE(room.clock.started.empty()) << "no event: the clock is not started";
      EXPECT_EQ(view.Get().TimerText(), endText);
    }
  }
}

TEST(EventRoomValuePanel, ATapInTheRoomSceneOpensTheTutorWindow) {
  RoomViews room;
  auto view = room.Lazy<events::EventRoomValuePanelView>("ui/event_room/value_panel");
  events::EventRoomValuePanel panel(view.Get(), room.windows, room.currency, room.rooms, room.attach, true);
  panel.Show();
  view.Get().ForceOnClick();
  EXPECT_EQ(room.windows.Current(), EWindowType::EventRoomTutor);
  panel.Dispose();
}

// Three things must hold together for the alert: the time is over, a quest is open, and the tokens
// reach the lowest task price. If one fails, the tap goes straight home. Which room is on show
// plays no part.
TEST(EventRoomHomePanel, OnceTheTimeIsOverWithTokensForAnOpenTaskItAlertsInsteadOfGoingHome) {
  struct Case {
    const char* name;
    bool timeOver;
    bool openQuest;
    std::int32_t tokens;
    bool bubbles;
    const char* shownRoom;
    bool alert;
  };
  const Case cases[] = {
      {"time left", false, true, 9, true, "Parlor", false},
      {"time over, tokens pay the cheapest task", true, true, 5, true, "Parlor", true},
      {"time over, too few tokens", true, true, 4, true, "Parlor", false},
      {"time over, no open quest", true, false, 9, true, "Parlor", false},
      {"time over, no bubbles shown: the lowest price is 0", true, true, 0, false, "Parlor", true},
      {"time over, shown from the journal: the same rule", true, true, 9, true, "Library", true},
  };
  for (const Case& c : cases) {
    RoomViews room;
    // The time counts as over at the finish moment itself, not only after it.
    if (c.timeOver) room.now.now = room.rooms.EventFinishTime();
    if (c.openQuest) room.rooms.OpenQuests().push_back(meta::QuestInfo{2, 0});
    room.rooms.SetCurrentEventRoomId(c.shownRoom);
    room.currency.AddCurrency(economy::ECurrencyType::EventRoomToken, c.tokens);
    Bubbles bubbles;
    auto view = room.Lazy<events::EventRoomHomePanelView>("ui/event_room/room_home_panel");
    auto alertView = room.Lazy<events::EventRoomAlertWindowView>("ui/event_room/alert_window");
    // The window stack here is a double that only records the alert as opened, so this object's
    // opening never runs and its lazy view is not needed.
    events::EventRoomAlertWindow alert(alertView);
    // The room storage fills two parameters. The task bubbles may be null, and then the lowest
    // price is taken as 0, so even a player with 0 tokens gets the alert while a quest is open.
    events::EventRoomHomePanel panel(view.Get(), room.switcher, room.attach, room.windows, room.rooms, room.rooms,
                                     room.currency, room.now, c.bubbles ? &bubbles : nullptr, alert);
    panel.Show();
    view.Get().ForceOnClick();
    // Each case also checks that the other outcome did not happen: an alert leaves the scene
    // alone, and going home opens no window.
    if (c.alert) {
      EXPECT_EQ(room.windows.Current(), EWindowType::EventRoomAlert) << c.name;
      EXPECT_TRUE(room.switcher.activated.empty()) << c.name;
    } else {
      EXPECT_EQ(room.switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaStory}) << c.name;
      EXPECT_EQ(room.windows.Current(), EWindowType::MainWindow) << c.name;
    }
    panel.Dispose();
  }
}

// In the alert the close and spend buttons both keep the player in the room; only the
// home button leaves, through the home panel, which switches to the home scene.
TEST(EventRoomAlertWindow, OnlyTheHomeButtonLeavesAndThePanelTakesThePlayerHome) {
  struct Case {
    const char* button;
    bool leaves;
  };
  for (const Case& c : {Case{"ButtonClose", false}, Case{"ButtonSpend", false}, Case{"ButtonHome", true}}) {
    RoomViews room;
    room.now.now = room.rooms.EventFinishTime();
    auto panelView = room.Lazy<events::EventRoomHomePanelView>("ui/event_room/room_home_panel");
    auto alertView = room.Lazy<events::EventRoomAlertWindowView>("ui/event_room/alert_window");
    events::EventRoomAlertWindow alert(alertView);
    // Never shown or tapped here, but it must exist: the alert only reports the home button, and
    // this panel turns that into the scene switch.
    events::EventRoomHomePanel panel(panelView.Get(), room.switcher, room.attach, room.windows, room.rooms, room.rooms,
                                     room.currency, room.now, nullptr, alert);
    ui::test::CountingWindowListener listener;
    // Called directly, as the window system would do it, because the Windows double does not drive
    // real windows.
    alert.WindowStartOpening(listener, EWindowType::MainWindow);
    // Opening takes some frames, so the application is stepped until the listener is told. The
    // limit of 100 turns a window that never opens into a failed ASSERT instead of an endless
    // loop.
    for (int i = 0; i < 100 && listener.opened == 0; ++i) room.app.Step(1);
    ASSERT_EQ(listener.opened, 1) << c.button;
    // The button is found by its object name inside the template, so renaming it there would make
    // the lookup fail.
    alertView.Get().Owner().FindDeep(c.button)->GetComponent<engine::Button>()->OnClick.Raise();
    if (c.leaves) {
      EXPECT_EQ(room.switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaStory}) << c.button;
      EXPECT_EQ(listener.backs, 0) << c.button << ": the scene switch takes the window down";
    } else {
      EXPECT_TRUE(room.switcher.activated.empty()) << c.button;
      // Staying means that the window asks its listener to go back exactly once and that no scene
      // is activated.
      EXPECT_EQ(listener.backs, 1) << c.button;
    }
    alert.Dispose();
    panel.Dispose();
  }
}

// The window hears its buttons from the start of its opening.
TEST(EventRoomAlertWindow, AHomeTapWhileTheWindowStillOpensTakesThePlayerHome) {
  RoomViews room;
  room.now.now = room.rooms.EventFinishTime();
  auto panelView = room.Lazy<events::EventRoomHomePanelView>("ui/event_room/room_home_panel");
  auto alertView = room.Lazy<events::EventRoomAlertWindowView>("ui/event_room/alert_window");
  events::EventRoomAlertWindow alert(alertView);
  events::EventRoomHomePanel panel(panelView.Get(), room.switcher, room.attach, room.windows, room.rooms, room.rooms,
                                   room.currency, room.now, nullptr, alert);
  ui::test::CountingWindowListener listener;
  alert.WindowStartOpening(listener, EWindowType::MainWindow);
  // No step has been run since the opening began, which is what makes the tap below an early one.
  ASSERT_EQ(listener.opened, 0) << "still opening";
  alertView.Get().Owner().FindDeep("ButtonHome")->GetComponent<engine::Button>()->OnClick.Raise();
  EXPECT_EQ(room.switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaStory});
  alert.Dispose();
  panel.Dispose();
}

}  // namespace room_launch_test
