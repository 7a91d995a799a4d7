// What shows the competition: the panel's score animation and modes, the windows' pages
// and countdowns, what a request for the leaderboard opens, the leaderboard's pooled rows
// and the selected row's journey to a new place, the popups over scoring boosters and
// the booster pictures.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/internet_check.h"
#include "app/time_texts.h"
#include "board/input/camera.h"
#include "board/ports/level_view.h"
#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/format_indexed.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_templates.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/competition/home/competition_cutscenes.h"
#include "events/competition/home/presentation/competition_leaderboard.h"
#include "events/competition/home/presentation/competition_panel.h"
#include "events/competition/home/presentation/competition_widgets.h"
#include "events/competition/home/presentation/competition_windows.h"
#include "events/competition/level/competition_level.h"
#include "events/competition/level/presentation/score_popups.h"
#include "events/competition_test_support.h"
#include "fakes/texts.h"
#include "storage/player_records.h"
#include "ui/animations/animation_components.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/canvas/ui_camera.h"
#include "ui/sorting_layers.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace competition_views_test {

using namespace competition_testing;

// ---- doubles ----

class Rating : public IEventCompetitionRatingController {
 public:
  // Both overloads give the same flag, so a test picks the outcome directly without setting up
  // places or scores.
  bool PlaceChanged() override { return changed; }
  bool PlaceChanged(std::int32_t) const override { return changed; }
  bool changed = false;
};

class BoxIcons : public economy::IRewardBoxIconProvider {
 public:
  const std::string* GetRewardBoxView(const std::string&) const override { return nullptr; }
  const std::string& GetDefaultBoxView() const override { return none; }
  // Answers within the call. The model is a local, so the pointer is good only until the callback
  // returns, and a callback that needs the sprite later has to copy it.
  void GetRewardIcon(economy::EBoxIconType type, const std::string& name,
                     economy::SpriteModelCallback callback) override {
    asked.push_back({type, name});
    economy::AssetReferenceSpriteModel model{"sprites/boxes/" + name, false};
    callback(&model);
  }
  std::vector<std::pair<economy::EBoxIconType, std::string>> asked;
  std::string none;
};

class Bubbles : public economy::IRewardBubbleController {
 public:
  // Not recorded. `shown` covers only bubbles with text, the kind the competition's reward boxes
  // are expected to open.
  void ShowBubble(const std::vector<economy::CurrencyItemData>&, engine::Vec3) override {}
  void ShowBubbleWithText(const std::vector<economy::CurrencyItemData>* rewards, engine::Vec3, const std::string&,
                          const std::string&) override {
    // Keeps the number of items in the bubble, with 0 for a null list. The one-item rewards of
    // Record therefore show up as 1.
    shown.push_back(rewards ? rewards->size() : 0u);
  }
  std::vector<std::size_t> shown;
};

class Taps : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio audio) override { played.push_back(audio); }
  std::vector<contracts::ECommonAudio> played;
};

class Atlased : public contracts::IFetchablesAtlasedController {
 public:
  // Delivers at once and composes the name from the reference: atlas "board" with sprite
  // "bomb_small" gives "sprites/board/bomb_small". Tests compare against that text.
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    onLoaded("sprites/" + reference.AtlasName + "/" + reference.SpriteName);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override {}
};

// The leaderboard's players: `count` of them, the device's own at `mine`.
class Field : public IEventCompetitionPlayersProvider {
 public:
  // The place is simply `mine`, counted from 0, and `id` is used just to label the player's model.
  // Pass null for `sorted` when the place alone is wanted.
  std::int32_t GetPlayerPlace(const std::string& id, std::vector<EventCompetitionPlayerPtr>* sorted) override {
    if (sorted) {
      sorted->clear();
      // As the bot simulation does: the bots keep their objects, the player's is new.
      for (std::int32_t i = 0; i < count; ++i) {
        // Scores fall by 100 a place, so the list is in order as built: place 0 has 5000 and the
        // default player at 5 has 4500. With 30 players the last has 2100; beyond 51 players the
        // scores would turn negative.
        const std::int32_t scores = 5000 - i * 100;
        if (i == mine) {
          sorted->push_back(std::make_shared<EventCompetitionPlayerModel>(id, "Me", scores, i % 4));
          continue;
        }
        // operator[] inserts a null pointer on the first visit, which the next lines fill. Bots
        // are keyed by position, so "Bot3" stays at index 3 in each list, and the index held by
        // `mine` has no bot.
        auto& bot = bots[i];
        if (!bot)
          bot = std::make_shared<EventCompetitionPlayerModel>("bot" + std::to_string(i), "Bot" + std::to_string(i), 0,
                                                              i % 4);
        bot->SetScores(scores);
        sorted->push_back(bot);
      }
    }
    return mine;
  }
  std::int32_t count = 12;
  std::int32_t mine = 5;
  std::map<std::int32_t, EventCompetitionPlayerPtr> bots;
};

// A scene with an interface canvas and the shipped templates.
struct Scene {
  // Component types are registered first because Make builds views from templates that refer to
  // them. The score popup components are not among these, so the popup tests register those
  // themselves.
  Scene() {
    engine::RegisterUiComponents(templates);
    ui::RegisterWindowComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
    events::RegisterCompetitionPanelComponents(templates);
    events::RegisterCompetitionWindowComponents(templates);
    events::RegisterCompetitionLeaderboardComponents(templates);
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
  }
  template <typename View>
  View& Make(const char* name) {
    auto& view = ui::InstantiateTemplateView<View>(templates, name, canvasObject);
    return view;
  }
  void Frames(int count, float delta = 0.02f) {
    for (int i = 0; i < count; ++i) app.Step(1);
    (void)delta;
  }
  // The application comes first because canvasObject is a reference into its scene. Destruction
  // runs the other way, so the templates go before the application does.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>(1080, 1920)};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& canvasObject = app.GetScene().CreateObject("Canvas");
};

// ---- widgets and panel ----

TEST(CompetitionWidgets, TheBarFillsAtAConstantRateAndTheFlyReportsAfterItsTime) {
  Scene scene;
  auto& view = scene.Make<EventCompetitionPanelView>("ui/competition/panel");
  ProgressView& bar = view.Progress();
  bool reached = false;
  // The bar covers 0.5 - 0.2 = 0.3 in 1.5 s, which is 0.2 per second. The start value is applied
  // by the call itself, before the first Update.
  bar.SetProgressAnimatedValue(0.2f, 0.5f, 1.5f, [&] { reached = true; });
  EXPECT_NEAR(bar.Value(), 0.2f, 1e-4f);
  for (int i = 0; i < 50; ++i) bar.Update(0.02f);  // one second: 0.2 of the bar per second
  EXPECT_NEAR(bar.Value(), 0.4f, 1e-3f);
  EXPECT_FALSE(reached);
  // These 25 frames complete the 1.5 s. The bar stands at its end value while the callback is
  // still pending, so code that waits on the callback must not assume it arrives with the last
  // step.
  for (int i = 0; i < 25; ++i) bar.Update(0.02f);
  EXPECT_NEAR(bar.Value(), 0.5f, 1e-4f);
  EXPECT_FALSE(reached) << "the callback comes one frame after the last step";
  bar.Update(0.02f);
  EXPECT_TRUE(reached);

  ScoreView& label = view.Scores();
  bool flown = false;
  label.Show(true);
  bool shownAtCallback = false;
  // The label's state is sampled inside the callback, since it is hidden again by the time Fly's
  // caller could look.
  label.Fly(30, [&] {
    flown = true;
    shownAtCallback = label.Owner().ActiveSelf();
  });
  EXPECT_EQ(label.Text(), "30");
  int frames = 0;
  // The limit of 300 frames, or 6 s, ends the loop if the callback is lost, so the test fails
  // instead of hanging.
  while (!flown && frames < 300) {
    label.Update(0.02f);
    ++frames;
  }
  // The loop counts whole frames, so the measured time may be off by one of them. The tolerance is
  // just over the 0.02 s a frame lasts.
  EXPECT_NEAR(frames * 0.02f, ScoreView::FlyTime, 0.021f);
  EXPECT_TRUE(shownAtCallback) << "the callback comes before the label hides";
  EXPECT_FALSE(label.Owner().ActiveSelf()) << "the label hides when it is done";

  flown = false;
  label.Show(true);
  label.Fly(5, [&] { flown = true; });
  // No Update runs after this second Fly, so the callback can come only from the switching off
  // itself.
  label.Owner().SetActive(false);
  EXPECT_TRUE(flown) << "a label switched off mid-flight still ends the briefing that waits on it";
}

// The side column stacks other counters right above the panel (the room's keys): the
// flying number rises over the panel's own plate, never out of it onto them.
TEST(CompetitionWidgets, TheFlyingNumberStaysOnItsPanelThroughItsFlight) {
  Scene scene;
  auto& view = scene.Make<EventCompetitionPanelView>("ui/competition/panel");
  // Measures the inner "Scores" object, the one that moves, and not the widget that owns it.
  const engine::GameObject& label = *view.Scores().Owner().FindDeep("Scores");
  engine::Canvas& canvas = engine::FindCanvas(view.Owner())->RootCanvas();
  // Turns an object's own rectangle into a box on the screen. Number and panel have different
  // parents and transforms, so their rectangles can be compared only after this.
  auto screenBox = [&canvas](const engine::GameObject& o) {
    return engine::ScreenBounds(canvas.ObjectToScreen(o), o.GetComponent<engine::RectTransform>()->GetRect());
  };
  bool flown = false;
  view.FlyScores(45, [&] { flown = true; });
  int frames = 0;
  for (; !flown && frames < 300; ++frames) {
    scene.Frames(1);
    // The label is hidden again when the flight ends, and an inactive label has no position worth
    // checking.
    if (!label.ActiveInHierarchy()) continue;
    // The layout is brought up to date before measuring, so that the boxes belong to the frame
    // just stepped.
    canvas.UpdateLayout();
    const engine::ScreenBox panel = screenBox(view.Owner());
    const engine::ScreenBox number = screenBox(label);
    // ASSERT stops at the first frame that leaves the panel, so the message gives the moment it
    // happens instead of repeating for the rest of the flight.
    ASSERT_TRUE(number.x0 >= panel.x0 && number.x1 <= panel.x1 && number.y0 >= panel.y0 && number.y1 <= panel.y1)
        << "frame " << frames << ": the number at (" << number.x0 << "," << number.y0 << ")-(" << number.x1 << ","
        << number.y1 << "), its panel at (" << panel.x0 << "," << panel.y0 << ")-(" << panel.x1 << "," << panel.y1
        << ")";
  }
  EXPECT_TRUE(flown);
  // Guards against an empty pass: had the flight ended at once, the loop would have checked
  // nothing.
  EXPECT_GT(frames, 10) << "the flight was followed";
}

// The panel over a full Home, with separate doubles for what the panel touches directly. Note that
// `windows` and `internet` here are not the ones inside `home`; changing home.internet has no
// effect on this panel.
struct PanelWorld {
  explicit PanelWorld(const std::string& record = Record(kOpenWeek)) : home(saved, record) {
    saved.storage.SetEventRunning(true);
    internet.reachable = true;
  }
  // Built on the first call and returned again afterwards, so a test can still change the saved
  // state before the panel exists.
  EventCompetitionPanel& Panel() {
    if (!panel)
      panel = std::make_unique<EventCompetitionPanel>(
          view, attach,
          EventCompetitionPanelServices{home.config, saved.storage, home.time, field, home.identity, handler,
                                        saved.currencies, windows, formatter, texts, &internet, boxes});
    return *panel;
  }
  class Attach : public ui::IPanelAttachSettingsProvider {
   public:
    ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override {
      return ui::EAttachableUiElementType::Panel;
    }
  };
  class Handler : public IEventCompetitionWindowOpenningHandler {
   public:
    void TryOpenEventWindowOrLeaderboards() override { ++taps; }
    void TryLaunchFinalRewardingOrOpenLeaderboards() override {}
    int taps = 0;
  };
  // The order of members matters: `home` takes `saved`, the view comes from `scene`, and `panel`
  // stands last so that it is destroyed before the things it refers to.
  Scene scene;
  Saved saved;
  Home home;
  EventCompetitionPanelView& view = scene.Make<EventCompetitionPanelView>("ui/competition/panel");
  Attach attach;
  Field field;
  Handler handler;
  Windows windows;
  fakes::Texts texts{fakes::EchoKeys{}, "<", ">"};
  app::TimeFormatter formatter{texts};
  Internet internet;
  BoxIcons boxes;
  std::unique_ptr<EventCompetitionPanel> panel;
};

TEST(CompetitionPanel, TheFirstStageAnimationWritesTheNewScoreAtOnceFillsTheBarAndEndsWithTheLaterHalf) {
  PanelWorld w;
  auto& panel = w.Panel();
  bool finished = false;
  // The arguments are the points gained, the score before, the score after and the requirement. So
  // 30 flies, the text jumps to 80/100, and the bar runs from 50/100 = 0.5 to 80/100 = 0.8.
  panel.AnimateScores(30, 50, 80, 100, [&] { finished = true; });
  EXPECT_EQ(w.view.Progress().ProgressText(), "80/100");
  EXPECT_NEAR(w.view.Progress().Value(), 0.5f, 1e-4f);
  // 76 frames are 1.52 s: 75 for the bar to fill and one for its callback. The bar has reported by
  // now, so a missing finish is due to the flying number alone.
  for (int i = 0; i < 76; ++i) {
    w.view.Progress().Update(0.02f);
    w.view.Scores().Update(0.02f);
  }
  EXPECT_NEAR(w.view.Progress().Value(), 0.8f, 1e-4f) << "the bar is full after 1.5 s";
  EXPECT_FALSE(finished) << "the number still flies";
  // Now 156 frames, or 3.12 s, have passed and the number has landed too. The panel calls back
  // once both halves have reported, whichever is later.
  for (int i = 0; i < 80; ++i) {
    w.view.Progress().Update(0.02f);
    w.view.Scores().Update(0.02f);
  }
  EXPECT_TRUE(finished);
}

TEST(CompetitionPanel, EachModeShowsItsVariantAndThePlaceOnlyOnlineInTheSecondStage) {
  PanelWorld w;
  auto& panel = w.Panel();
  w.saved.currencies.AddCurrency(economy::ECurrencyType::CompetitionEventScore, 60);
  w.saved.storage.SetEventState(S::FirstStageScoring);
  // Showing must be allowed before CanShow can hold; the running event and its scoring state alone
  // are not what this test relies on.
  panel.AllowShowing(true);
  ASSERT_TRUE(panel.CanShow());
  panel.TryShow();
  ASSERT_TRUE(panel.State());
  EXPECT_EQ(w.view.ActiveVariant(), 0);
  EXPECT_EQ(w.view.Progress().ProgressText(), "60/150");
  EXPECT_FALSE(w.view.PlaceShown());
  ASSERT_FALSE(w.boxes.asked.empty());
  EXPECT_EQ(w.boxes.asked.back().first, economy::EBoxIconType::SmallWithOutline);

  // Stages count from 0 in the storage, so 1 is the second stage.
  w.saved.storage.SetCurrentStage(1);
  // Places count from 0 as well, and the view adds one: index 0 reads "1".
  w.field.mine = 0;
  panel.ForceUpdatePanel(1, S::SecondStageScoring);
  EXPECT_EQ(w.view.ActiveVariant(), 1);
  EXPECT_TRUE(w.view.PlaceShown());
  EXPECT_EQ(w.view.PlaceText(), "1") << "the leader reads 1";

  // Two separate reasons to count as offline are tried one at a time: first the testing flag with
  // the connection up, then the lost connection with the flag cleared.
  w.saved.storage.SetTestNoInternet(true);
  panel.ForceUpdatePanel(1, S::SecondStageScoring);
  EXPECT_FALSE(w.view.PlaceShown()) << "offline the place hides rather than shows stale";
  w.saved.storage.SetTestNoInternet(false);
  w.internet.reachable = false;
  panel.ForceUpdatePanel(1, S::SecondStageScoring);
  EXPECT_FALSE(w.view.PlaceShown());

  w.saved.storage.SetEventState(S::SecondStageCalculatingScores);
  panel.ForceUpdatePanel(1, S::SecondStageCalculatingScores);
  EXPECT_EQ(w.view.ActiveVariant(), 2);
  EXPECT_EQ(w.view.UniversalText(), "<Events/BOOSTPOINTS_RESULTS>");
  // The update that would tick a countdown runs here. In this mode the same label carries the
  // title, so the tick must leave the text alone.
  panel.CustomUpdate(0.02f);
  EXPECT_EQ(w.view.UniversalText(), "<Events/BOOSTPOINTS_RESULTS>") << "no countdown over the title";
  panel.ForceUpdatePanel(1, S::SecondStageRewarding);
  EXPECT_EQ(w.view.ActiveVariant(), 3);
  EXPECT_EQ(w.view.UniversalText(), "<Events/BOOSTPOINTS_END>");
  // This state has no variant of its own. The check is meaningful because the previous update left
  // variant 3 in place, and the panel must not fall back to 0.
  panel.ForceUpdatePanel(1, S::FirstStageEventEnded);
  EXPECT_EQ(w.view.ActiveVariant(), 3) << "another state keeps the mode";

  w.view.ForceOnClick();
  EXPECT_EQ(w.handler.taps, 1);
  panel.Hide();
  w.saved.storage.SetEventState(S::FirstStageEventEnded);
  EXPECT_FALSE(panel.CanShow());
  panel.Dispose();
}

// ---- what a request for the leaderboard opens ----

struct Door {
  // The leaderboard door over its own doubles, apart from those that `home` contains, so `windows`
  // records what this door opens and nothing that the scene's controllers do. `door` is declared
  // last because it takes references to the members above it.
  Door() : home(saved, Record(kOpenWeek)) { saved.storage.SetEventRunning(true); }
  Saved saved;
  Home home;
  Windows windows;
  Internet internet;
  Rating rating;
  Leaderboards leaderboards;
  EventCompetitionLeaderboardsOpenningBehaviour door{windows, &internet, rating, leaderboards, saved.storage};
};

TEST(CompetitionLeaderboardDoor, OfflineCalculationAndEachReasonOpenTheirWindow) {
  struct Case {
    const char* what;
    bool reachable, testNoInternet, placeChanged;
    S state;
    bool opened;
    ui::EWindowType window;
    ELeaderboardOpenReason reason;
  };
  using W = ui::EWindowType;
  using R = ELeaderboardOpenReason;
  // The rows also fix which condition wins. The testing flag beats the waiting place reward, and
  // the calculating and rewarding rows set placeChanged to show that the state is looked at before
  // the changed place.
  const Case cases[] = {
      {"offline", false, false, false, S::SecondStageScoring, false, W::EventCompetitionNoInternet, R::NoReason},
      {"testing flag", true, true, false, S::SecondStageRewarding, false, W::EventCompetitionNoInternet, R::NoReason},
      {"calculating", true, false, true, S::SecondStageCalculatingScores, false, W::EventCompetitionCalculatingScores,
       R::NoReason},
      {"rewarding", true, false, true, S::SecondStageRewarding, true, W::EventCompetitionLeaderboards,
       R::FinalRewarding},
      {"place changed", true, false, true, S::SecondStageScoring, true, W::EventCompetitionLeaderboards,
       R::PosiitonChanged},
      {"same place", true, false, false, S::SecondStageScoring, true, W::EventCompetitionLeaderboards, R::NoReason},
  };
  for (const auto& c : cases) {
    // A new Door for each row, so the window list and the stored reason start out clean.
    Door d;
    d.internet.reachable = c.reachable;
    d.saved.storage.SetTestNoInternet(c.testNoInternet);
    d.saved.storage.SetEventState(c.state);
    d.rating.changed = c.placeChanged;
    EXPECT_EQ(d.door.TryOpenLeaderboardsOrOther(), c.opened) << c.what;
    ASSERT_EQ(d.windows.single.size(), 1u) << c.what;
    EXPECT_EQ(d.windows.single[0], c.window) << c.what;
    // When another window opens instead, the reason stays at NoReason, so a later opening does not
    // inherit one that was never acted on.
    EXPECT_EQ(d.leaderboards.reason, c.reason) << c.what;
  }
  Door off;
  // Door's constructor marks the event as running, so it has to be switched off afterwards.
  // Connection and place are left at values that would otherwise open the leaderboard.
  off.saved.storage.SetEventRunning(false);
  EXPECT_FALSE(off.door.TryOpenLeaderboardsOrOther());
  EXPECT_TRUE(off.windows.single.empty()) << "nothing opens once the run is over";
}

TEST(CompetitionLeaderboardDoor, APanelTapOpensThePageInTheFirstStageAndWhileScoringElseTheLeaderboard) {
  Door d;
  // The handler gets the same `door` and `windows` as the checks below, so pages it opens itself
  // and windows the door opens end up in one record.
  EventCompetitionWindowOpenningHandler handler{d.home.finalRewarding, nullptr, d.saved.storage, d.windows, d.door};
  int handled = 0;
  handler.OnHandleWindowOpen.Subscribe([&] { ++handled; }).Detach();
  d.saved.storage.SetEventState(S::FirstStageScoring);
  handler.TryOpenEventWindowOrLeaderboards();
  d.saved.storage.SetCurrentStage(1);
  d.saved.storage.SetEventState(S::SecondStageScoring);
  handler.TryOpenEventWindowOrLeaderboards();
  // The page goes through the queue, while the leaderboard below is opened as a single window. The
  // second stage's scoring counts as scoring too, so both taps so far lead to the page.
  EXPECT_EQ(d.windows.enqueued,
            (std::vector<ui::EWindowType>{ui::EWindowType::EventCompetition, ui::EWindowType::EventCompetition}));
  // A second-stage state outside scoring falls through to the door. It opens the leaderboard
  // because the doubles start out online.
  d.saved.storage.SetEventState(S::SecondStageStart);
  handler.TryOpenEventWindowOrLeaderboards();
  EXPECT_EQ(d.windows.single, std::vector<ui::EWindowType>{ui::EWindowType::EventCompetitionLeaderboards});
  // The event is raised for each of the three requests, including the one passed on to the door.
  EXPECT_EQ(handled, 3);
  handler.Dispose();
}

// ---- windows ----

TEST(CompetitionWindows, TheNoInternetWindowCountsDownButNotWhileThePlaceRewardWaits) {
  Scene scene;
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  saved.storage.SetEventRunning(true);
  saved.storage.SetCurrentStage(1);
  saved.storage.SetEventState(S::SecondStageScoring);
  // The finish is set relative to the test clock, so the countdown starts at exactly 90 s and
  // moves only when the test moves the clock.
  saved.storage.SetEventFinishTime(saved.clock.now + engine::TimeSpan::FromSeconds(90));
  Windows windows;
  fakes::Texts texts{fakes::EchoKeys{}, "<", ">"};
  app::TimeFormatter formatter{texts};
  // The view is made on the first Get, and later calls return the same one. The window and the
  // test therefore look at a single view.
  ui::LazyView<EventCompetitionNoInternetView> lazy([&]() -> EventCompetitionNoInternetView& {
    return scene.Make<EventCompetitionNoInternetView>("ui/competition/no_internet_window");
  });
  // Exposes the protected first step of opening. No animation runs, so what the checks see has
  // been set up by OnBeforeOpen alone.
  struct Probe : EventCompetitionNoInternet {
    using EventCompetitionNoInternet::EventCompetitionNoInternet;
    void Open() { OnBeforeOpen(); }
  } window(lazy, home.time, formatter, windows, saved.storage);
  window.Open();
  lazy.Get().OnHelp.Raise();
  EXPECT_EQ(windows.enqueued, std::vector<ui::EWindowType>{ui::EWindowType::EventCompetitionTutorial})
      << "the help button answers from the start of the opening";
  EXPECT_TRUE(lazy.Get().TimerShown());
  EXPECT_EQ(lazy.Get().TimerText(), formatter.GetColonFormattedTime(90.0, app::ETimeFormat::HMS, false));
  // Goes 110 s past the finish. The text is then compared with itself 5 s later, so the test
  // requires a stopped countdown without tying itself to how zero is written.
  saved.clock.now = saved.clock.now + engine::TimeSpan::FromSeconds(200);
  window.CustomUpdate(0.02f);
  const std::string end = lazy.Get().TimerText();
  saved.clock.now = saved.clock.now + engine::TimeSpan::FromSeconds(5);
  window.CustomUpdate(0.02f);
  EXPECT_EQ(lazy.Get().TimerText(), end) << "at 0 the countdown stops";

  saved.storage.SetEventState(S::SecondStageRewarding);
  // The same view opens again with its timer last shown, so the window has to hide it actively and
  // cannot rely on the view's initial state.
  window.Open();
  EXPECT_FALSE(lazy.Get().TimerShown());
}

TEST(CompetitionWindows, TheFirstStagePageShowsTheScoreTheBoosterAndLeadsToALevel) {
  Scene scene;
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  saved.storage.SetEventRunning(true);
  saved.storage.SetEventState(S::FirstStageScoring);
  saved.storage.SetEventFinishTime(saved.clock.now + engine::TimeSpan::FromHours(30));
  saved.currencies.AddCurrency(economy::ECurrencyType::CompetitionEventScore, 200);
  Windows windows;
  fakes::Texts texts{{"Events/BOOSTPOINTS_DESCRIPTION", "Get {0} points with the {1}"}};
  // Keys without a text come back in angle brackets, so the expected strings show which key was
  // asked for.
  texts.unknown = [](std::string_view key) { return "<" + std::string(key) + ">"; };
  app::TimeFormatter formatter{texts};
  Internet internet;
  Rating rating;
  Leaderboards leaderboards;
  EventCompetitionLeaderboardsOpenningBehaviour door{windows, &internet, rating, leaderboards, saved.storage};
  Atlased atlased;
  // The table has a picture for one booster id, 0, which the record's first event booster resolves
  // to.
  EventCompetitionBoostIconProvider icons(
      *ReadBoostIconDatabase(
          R"({"_bigIcons": [{"BoostId": 0, "Icon": {"AtlasName": "board", "SpriteName": "bomb_small"}}]})"),
      atlased);
  Bubbles bubbles;
  BoxIcons boxes;
  Taps taps;
  struct Play : ui::IPlayLevelWindowOpeningBehaviour {
    void OpenPlayLevelWindowOrOther() override { ++opened; }
    int opened = 0;
  } play;
  ui::LazyView<EventCompetitionWindowView> lazy([&]() -> EventCompetitionWindowView& {
    return scene.Make<EventCompetitionWindowView>("ui/competition/competition_window");
  });
  struct Probe : EventCompetitionWindow {
    using EventCompetitionWindow::EventCompetitionWindow;
    // Only the opening's start: the buttons answer before its animation has ended.
    void Open() { OnBeforeOpen(); }
    // Runs the start and the end of closing without the animation between them, enough for the
    // window to stop answering the shared view.
    void Close() {
      OnBeforeClose();
      OnAfterClose();
    }
  } window(lazy, EventCompetitionWindowServices{saved.storage, home.config, home.time, icons, door, texts, formatter,
                                                bubbles, boxes, saved.currencies, windows, play, taps});
  window.Open();
  auto& view = lazy.Get();
  // The 150 is the record's requirement for the first stage. The "<>" is an unknown, empty key put
  // in brackets by texts.unknown.
  EXPECT_EQ(view.DescriptionText(), "Get 150 points with the <>") << "the first event booster names no text here";
  EXPECT_EQ(view.ButtonContinueText(), "<Events/BTN_BOOSTPOINTS_PARTICIPATE>");
  EXPECT_EQ(view.EventProgressBar().ProgressText(), "200/150") << "the real numbers above the requirement";
  // The text shows the true 200 of 150, while the bar is held at full: 200/150 would be about
  // 1.33.
  EXPECT_NEAR(view.EventProgressBar().Value(), 1.0f, 1e-5f);
  EXPECT_EQ(view.EventProgressBar().BoostSprite(), "sprites/board/bomb_small");
  EXPECT_EQ(view.TimerText(), formatter.GetColonFormattedTime(30.0 * 3600.0, app::ETimeFormat::HMS, false));
  view.OnContinue.Raise();
  EXPECT_EQ(play.opened, 1);
  view.EventProgressBar().OnRewardBoxClick.Raise();
  // One bubble with one item, matching the single item in the record's stage-1 reward.
  EXPECT_EQ(bubbles.shown, std::vector<std::size_t>{1u});
  EXPECT_EQ(taps.played, std::vector<contracts::ECommonAudio>{contracts::ECommonAudio::TAP});
  // A stage with no reward configured: the tap still answers with its sound, and no bubble.
  saved.storage.SetCurrentStage(7);
  // Checks the premise first: Record configures two stages, so this index has no reward. Without
  // this check, a missing bubble could have some other cause.
  ASSERT_EQ(home.config.GetReward(7, -1), nullptr);
  view.EventProgressBar().OnRewardBoxClick.Raise();
  EXPECT_EQ(bubbles.shown, std::vector<std::size_t>{1u});
  EXPECT_EQ(taps.played.size(), 2u);
  // Put back to the first stage, as the window opened next reads the same storage.
  saved.storage.SetCurrentStage(0);

  // At the end of the story's content the running chest event takes the player's levels.
  struct Limit : config::IContentLimitDataProvider {
    std::int32_t LastQuestId() const override { return 40; }
    std::int32_t LastLevelNumber() const override { return 60; }
  } limit;
  struct Chest : IEventChestController {
    bool IsEventActive() const override { return active; }
    bool IsEventTimerActive() const override { return active; }
    double EventTimerValue() const override { return 0.0; }
    bool CheckRewardAvailable() const override { return false; }
    std::optional<std::vector<economy::CurrencyItemData>> ConsumeAvailableReward() override { return std::nullopt; }
    void CompleteOrRestartEvent() override {}
    std::int32_t GetNextRewardIndex() const override { return -1; }
    std::vector<economy::CurrencyItemData> PreviewNextReward() const override { return {}; }
    void ForceStartEvent() override {}
    void ForceStopEvent() override {}
    bool active = false;
  } chest;
  storage::PlayerProgressStorage progress;
  // Both windows share one view. If the first were left open, it would answer OnContinue as well,
  // and the counts below would be doubled.
  window.Close();
  // The same services plus the content limit, the player's progress and the chest event, which the
  // first window did without.
  Probe atEnd(lazy, EventCompetitionWindowServices{saved.storage, home.config, home.time, icons, door, texts, formatter,
                                                   bubbles, boxes, saved.currencies, windows, play, taps, &limit,
                                                   &progress, &chest});
  atEnd.Open();
  struct Case {
    std::int32_t level;
    bool chestRunning;
    bool chestWindow;
  };
  // The last level is 60. At 59 there is still a level to play even with a chest running; at 60
  // and 75 the running chest takes over, and without a chest the play window opens as usual.
  const Case cases[] = {{59, true, false}, {60, false, false}, {60, true, true}, {75, true, true}};
  for (const auto& c : cases) {
    progress.SetLevel(c.level);
    chest.active = c.chestRunning;
    // The window list is cleared and the play count compared by difference, so each row is judged
    // on its own press.
    windows.single.clear();
    const int played = play.opened;
    view.OnContinue.Raise();
    EXPECT_EQ(windows.single == std::vector<ui::EWindowType>{ui::EWindowType::SandboxEvent}, c.chestWindow)
        << "level " << c.level << ", chest " << c.chestRunning;
    EXPECT_EQ(play.opened - played, c.chestWindow ? 0 : 1) << "level " << c.level;
  }

  saved.storage.SetTestTimeIsUp(true);
  windows.single.clear();
  view.OnContinue.Raise();
  // Three is the one press on the first page plus the two rows that led to a level. The last row
  // left level 75 with a running chest, so the empty list below shows that the elapsed time is
  // looked at before the chest.
  EXPECT_EQ(play.opened, 3) << "after the scoring time the button only closes the window";
  EXPECT_TRUE(windows.single.empty());
  atEnd.Dispose();
  window.Dispose();
}

TEST(CompetitionWindows, BoosterPicturesComeFromTheBigIconsOnly) {
  Atlased atlased;
  // Set up so that a wrong lookup shows: Rainbow has a picture only among the small icons, and id
  // 1 appears twice among the big ones.
  auto table = ReadBoostIconDatabase(R"({
      "_icons": [{"BoostId": 4, "Icon": {"AtlasName": "board", "SpriteName": "rainbow"}}],
      "_bigIcons": [{"BoostId": 1, "Icon": {"AtlasName": "board", "SpriteName": "first"}},
                    {"BoostId": 1, "Icon": {"AtlasName": "board", "SpriteName": "second"}}]})");
  ASSERT_TRUE(table) << table.Error().Text();
  EventCompetitionBoostIconProvider icons(*table, atlased);
  std::vector<std::string> got;
  // Of two entries with the same id, the first is used. Where there is no big icon the callback
  // still comes, with null, so a caller must be ready for that.
  icons.GetSprite(EBoostId::HorizontalBomb, [&](const std::string* s) { got.push_back(s ? *s : "none"); });
  icons.GetSprite(EBoostId::Rainbow, [&](const std::string* s) { got.push_back(s ? *s : "none"); });
  EXPECT_EQ(got, (std::vector<std::string>{"sprites/board/first", "none"}));

  auto bad = ReadBoostIconDatabase(R"({"_bigIcons": [{"BoostId": 1}]})");
  ASSERT_FALSE(bad);
  // The error has to name the missing field, so that a broken table can be mended from the
  // message.
  EXPECT_NE(bad.Error().Text().find("Icon"), std::string::npos) << bad.Error().Text();

  // Placeholders are filled in a single pass. The argument "{1}" put in for {1} is not expanded
  // again, and {2}, which has no argument, stays as written.
  EXPECT_EQ(contracts::FormatIndexed("{1} then {0}, {2} stays", {"a", "{1}"}), "{1} then a, {2} stays");
}

// ---- leaderboard ----

class Pool : public ui::ICanvasUIProvider {
 public:
  explicit Pool(engine::GameObject& pool) : _pool(pool) {}
  // Only the pool has an attach point here; other element types get null.
  engine::GameObject* FindAttachPoint(ui::EAttachableUiElementType type) override {
    return type == ui::EAttachableUiElementType::UIPool ? &_pool : nullptr;
  }

 private:
  engine::GameObject& _pool;
};

// The leaderboard's list with its pool, row factories and selected row, driven without a window
// around it. Open does the two calls a window would make, and Frames is the clock for all the
// moving parts.
struct Board {
  Board() : home(saved, Record(kOpenWeek)) {
    saved.storage.SetEventRunning(true);
    saved.storage.SetCurrentStage(1);
    saved.storage.SetEventState(S::SecondStageScoring);
    // The view is shown without its animation and its scroll is handed over before Initialize, so
    // the list has something to work on from the start.
    view.ShowQuick();
    list.SetScroll(view.Scroll());
    list.Initialize();
  }
  ~Board() {
    // The list goes first, since it holds the selected row and must not reach for it after that
    // row's behaviour is disposed.
    list.Dispose();
    selected.Dispose();
  }
  void Open(ELeaderboardOpenReason reason) {
    // Show builds the rows and HandleMyPlayer then acts on the player's row for the given reason,
    // so the second call depends on the first.
    list.Show(reason);
    list.HandleMyPlayer(reason);
  }
  // Frames of the list, the selected row and the routines.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The selected row takes its turn after the list, so it works with the list as it stands in
      // this frame. The routines come last, with the same 0.02 s.
      list.CustomUpdate(0.02f);
      selected.CustomUpdate(0.02f);
      fibers.Frame(1, 0.02f);
    }
  }
  // Returns the frames run before the list reported, or `limit` if it did not. Callers check
  // `done` too, since the number alone does not tell a failure.
  int RunUntilDone(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done) return i;
      Frames(1);
    }
    return limit;
  }
  Scene scene;
  Saved saved;
  Home home;
  // Rows given back to the pool are parked under this object, which lies inside the canvas.
  engine::GameObject& poolObject = scene.canvasObject.CreateChild("UIPool");
  Pool canvas{poolObject};
  Field field;
  BoxIcons boxes;
  Bubbles bubbles;
  Taps taps;
  NoTouchBlocker touches;
  app::testing::FiberTestDouble fibers;
  RatingItemServices services{home.config, saved.storage, boxes, nullptr, home.identity};
  // Common rows and the selected row come from different templates, so the two kinds must not be
  // swapped when they are taken from the pool.
  RatingItemView::RatingItemViewFactory commonRows{
      [this]() -> RatingItemView& { return scene.Make<RatingItemView>("ui/competition/rating_item"); }};
  RatingItemView::SelectedItemViewFactory selectedRows{
      [this]() -> RatingItemView& { return scene.Make<RatingItemView>("ui/competition/rating_item_selected"); }};
  RatingItemFactory factory{commonRows, selectedRows, services};
  RatingItemStorage pool{canvas};
  RatingItemModelStorage models;
  RatingItemModelFactory modelFactory;
  RatingItemBehaviour selected{pool, factory};
  RatingScrollController list{
      pool,
      factory,
      selected,
      models,
      modelFactory,
      RatingScrollServices{saved.storage, field, home.identity, home.config, touches, fibers, bubbles, taps}};
  EventCompetitionLeaderboardsView& view =
      scene.Make<EventCompetitionLeaderboardsView>("ui/competition/leaderboards_window");
  bool done = false;
  // Keeps the subscription for the life of the board. It stands below `list` and `done`, so it is
  // released before either of them is destroyed.
  engine::Subscription doneSub = list.OnOpenReasonDone.Subscribe([this] { done = true; });
};

TEST(CompetitionLeaderboard, RowsShowPlaceNameScoreAndTheRewardBoxOfRewardedPlaces) {
  Board b;
  b.Open(ELeaderboardOpenReason::NoReason);
  ASSERT_EQ(b.list.Items().size(), 12u);
  EXPECT_TRUE(b.done) << "no reason: done at once";
  // A position of 1 is the top of the list and 0 is the bottom.
  EXPECT_FLOAT_EQ(b.list.Position(), 1.0f);
  RatingItemView& first = b.list.Items()[0]->View();
  EXPECT_EQ(first.PlaceText(), "1");
  EXPECT_EQ(first.NameText(), "Bot0");
  EXPECT_EQ(first.ScoresText(), "5000");
  EXPECT_TRUE(first.RewardBoxShown());
  // Index 3 is place 4, the first one beyond the three places in Record's default.
  EXPECT_FALSE(b.list.Items()[3]->View().RewardBoxShown()) << "place 4 has no configured reward";
  b.list.Items()[0]->View().OnRewardClick.Raise();
  b.list.Items()[3]->View().OnRewardClick.Raise();
  EXPECT_EQ(b.bubbles.shown, std::vector<std::size_t>{1u}) << "only a rewarded place shows its bubble";
  ASSERT_NE(b.selected.Item(), nullptr);
  EXPECT_TRUE(b.selected.Item()->IsMyPlayer());

  // Closing parks every row, the selected row last; the next opening reuses them all.
  b.list.Hide();
  const std::size_t made = b.pool.Count();
  // Twelve rows in the list and one selected row. The player's own slot in the list has a row too,
  // hence 13.
  EXPECT_EQ(made, 13u);
  b.done = false;
  b.Open(ELeaderboardOpenReason::NoReason);
  // An unchanged count means that the second opening made no new rows.
  EXPECT_EQ(b.pool.Count(), made);
  // Rows come back in the order they were parked, so twelve common rows are handed out before the
  // selected one. This check would fail if the order slipped and a common row took the selected
  // role.
  EXPECT_TRUE(b.selected.Item()->IsMyPlayer());
}

TEST(CompetitionLeaderboard, EachOpeningFindsTheBotsRowModelsAgainAndGivesThePlayerANewOne) {
  Board b;
  // Collects the addresses of the row models by player id. It is the objects that matter here, not
  // their contents, which are alike at both openings.
  const auto models = [&b] {
    std::map<std::string, const IRatingItemModel*> byId;
    for (IRatingItem* row : b.list.Items()) byId[row->Model()->Id()] = row->Model();
    return byId;
  };
  b.Open(ELeaderboardOpenReason::NoReason);
  const auto first = models();
  b.list.Hide();
  b.Open(ELeaderboardOpenReason::NoReason);
  const auto second = models();
  // Twelve entries also prove that the ids are distinct, since equal ids would have shared a map
  // key.
  ASSERT_EQ(first.size(), 12u);
  ASSERT_EQ(second.size(), first.size());
  for (const auto& [id, model] : first) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(second.count(id));
    if (id == "device-1")
      EXPECT_NE(second.at(id), model) << "the player's model is made anew with each list";
    else
      EXPECT_EQ(second.at(id), model);
  }
}

TEST(CompetitionLeaderboard, APlaceChangeCarriesThePlayerFromTheLastRowToTheNewPlace) {
  Board b;
  b.field.count = 30;
  b.field.mine = 5;
  // -1 stands for no place seen yet, so the journey starts from the last of the 30 rows.
  b.saved.storage.SetLastSeenPlace(-1);
  b.Open(ELeaderboardOpenReason::PosiitonChanged);
  ASSERT_NE(b.selected.Item(), nullptr);
  IRatingItem& mine = *b.list.Items()[5];
  EXPECT_EQ(b.selected.Item()->View().PlaceText(), "30") << "the player first shows the last row's place";
  // The player's slot stays in the list with its content hidden. Otherwise the player would be
  // shown twice, once in the slot and once by the moving row.
  EXPECT_FALSE(mine.View().ContentShown()) << "the selected row stands in the player's slot";
  EXPECT_EQ(b.touches.blocks, 1);
  EXPECT_LT(b.list.Position(), 0.01f) << "the list starts at the previous row, the bottom";

  const int frames = b.RunUntilDone(400);
  ASSERT_TRUE(b.done);
  // The slide alone takes 0.5 s, or 25 frames of 0.02 s, so a larger count means the scroll took
  // time as well.
  EXPECT_GT(frames, 25) << "a scroll and a half-second slide";
  // Index 5 is shown as place 6.
  EXPECT_EQ(b.selected.Item()->View().PlaceText(), "6");
  EXPECT_EQ(b.selected.Mode(), ERatingItemBehaviour::Follow);
  // The count is back to exactly 0: a missing release would leave 1, a second one would give -1.
  EXPECT_EQ(b.touches.blocks, 0) << "input released exactly once";
  // The place seen is saved once the journey is over, counted from 0, so the next opening has it
  // as the place to start from.
  EXPECT_EQ(b.saved.storage.LastSeenPlace(), 5);
  // Heights are compared after clamping, and to within one unit, since the selected row is
  // positioned separately from the slot it covers.
  EXPECT_NEAR(b.selected.ClampedHeightOf(mine), b.selected.ClampedHeightOf(*b.selected.Item()), 1.0f)
      << "the selected row ends over the player's own slot";
}

TEST(CompetitionLeaderboard, TheFinalRewardingScrollsToThePlayerAndWaitsBeforeItIsDone) {
  Board b;
  b.field.count = 30;
  b.field.mine = 20;
  b.saved.storage.SetEventState(S::SecondStageRewarding);
  b.Open(ELeaderboardOpenReason::FinalRewarding);
  EXPECT_FLOAT_EQ(b.list.Position(), 1.0f);
  EXPECT_EQ(b.touches.blocks, 1);
  // Taken before the first frame, because the distance shrinks as the list scrolls. Its sign gives
  // the direction, hence fabs.
  const float distance = std::fabs(b.list.DistanceTo(b.list.Items()[20]));
  int frames = 0;
  while (b.list.Scrolling() && frames < 500) {
    b.Frames(1);
    ++frames;
  }
  // The tolerance of 0.05 s is two and a half frames, enough for the steps at the start and the
  // end.
  EXPECT_NEAR(frames * 0.02f, distance, 0.05f) << "a scroll takes |distance| seconds";
  EXPECT_FALSE(b.done);
  // 70 frames are 1.4 s, just short of the pause, and the 10 that follow bring it to 1.6 s. The
  // pause is thus pinned between the two.
  b.Frames(70);
  EXPECT_FALSE(b.done) << "1.5 s of pause after the scroll";
  b.Frames(10);
  EXPECT_TRUE(b.done);
  EXPECT_EQ(b.touches.blocks, 0);
}

class Listener : public ui::IWindowActionListener {
 public:
  // Called when the open animation has ended, which is how the test tells that moment from the
  // window's own OnOpenningDone.
  void OnOpenned(ui::IWindow&) override { ++opened; }
  void OnClosed(ui::IWindow&) override {}
  void OnBack(ui::IWindow&) override { ++backs; }
  int opened = 0;
  int backs = 0;
};

// The window answers its buttons while it opens, hides the countdown while the place
// reward waits, and says it is open once both its animation and the list's scroll are over.
TEST(CompetitionLeaderboard, TheWindowAnswersItsButtonsFromTheStartAndIsDoneWhenBothHalvesAre) {
  Board b;
  b.field.count = 30;
  b.field.mine = 20;
  b.saved.storage.SetEventState(S::SecondStageRewarding);
  Windows windows;
  fakes::Texts texts{fakes::EchoKeys{}, "<", ">"};
  app::TimeFormatter formatter{texts};
  // Returns the board's existing view, so the window and b.list work on the same rows and scroll.
  ui::LazyView<EventCompetitionLeaderboardsView> lazy([&b]() -> EventCompetitionLeaderboardsView& { return b.view; });
  EventCompetitionLeaderboards window(lazy, b.list, b.home.time, formatter, windows, b.saved.storage);
  int openningDone = 0;
  auto doneSub = window.OnOpenningDone.Subscribe([&] { ++openningDone; });
  // The reason has to be set before the opening starts, because the list is built and handled
  // according to it.
  window.SetOpenningReason(ELeaderboardOpenReason::FinalRewarding);
  Listener stack;
  // The board has already shown this view. It is hidden again so that the window has an opening to
  // animate.
  b.view.HideQuick();
  window.WindowStartOpening(stack, ui::EWindowType::MainWindow);
  ASSERT_EQ(stack.opened, 0) << "the open animation still plays";
  EXPECT_FALSE(b.view.TimerPanelShown()) << "no countdown while the place reward waits";
  EXPECT_EQ(b.list.Items().size(), 30u) << "the list is built as the view starts to show";
  b.view.OnHelp.Raise();
  EXPECT_EQ(windows.enqueued, std::vector<ui::EWindowType>{ui::EWindowType::EventCompetitionTutorial});
  b.view.OnClose.Raise();
  EXPECT_EQ(stack.backs, 1) << "the close button answers during the opening";

  // The open animation ends long before the scroll and its pause: done comes with the list.
  for (int i = 0; i < 60 && stack.opened == 0; ++i) b.scene.app.Step(1);
  ASSERT_EQ(stack.opened, 1);
  // Stepping the application plays the animation, but the list's routines run in Board::Frames,
  // which has not been called yet. So one half is over and the other cannot be.
  EXPECT_EQ(openningDone, 0);
  b.RunUntilDone(600);
  ASSERT_TRUE(b.done);
  // Reported once, although two separate ends lead to it.
  EXPECT_EQ(openningDone, 1);

  window.WindowStartClosing(stack, ui::EWindowType::MainWindow);
  b.view.OnClose.Raise();
  b.view.OnHelp.Raise();
  // Both counts stay where they were during the opening, so the presses made after closing began
  // had no effect.
  EXPECT_EQ(stack.backs, 1) << "a closing window answers nothing";
  EXPECT_EQ(windows.enqueued.size(), 1u);
  window.Dispose();
}

TEST(CompetitionLeaderboard, ThePoolGivesBackRowsOldestFirstAndNothingWhenEmpty) {
  Board b;
  EXPECT_EQ(b.pool.GetAvailableItem(), nullptr);
  IRatingItem& a = b.pool.Add(b.factory.CreateCommon());
  IRatingItem& c = b.pool.Add(b.factory.CreateCommon());
  IRatingItem& s = b.pool.Add(b.factory.CreateSelected());
  // Rows go back in the order a, c, s and must come out in the same order. The leaderboard depends
  // on this, because it parks its selected row last to receive it last.
  b.pool.ReturnItem(a);
  b.pool.ReturnItem(c);
  b.pool.ReturnItem(s);
  EXPECT_EQ(b.pool.GetAvailableItem(), &a);
  EXPECT_EQ(b.pool.GetAvailableItem(), &c);
  EXPECT_EQ(b.pool.GetAvailableItem(), &s);
  EXPECT_EQ(b.pool.GetAvailableItem(), nullptr);
  // Compares the addresses of the two names, not their text, so the parent must be the pool object
  // itself. A row keeps that parent until whoever took it moves it elsewhere.
  EXPECT_EQ(&a.View().Owner().Parent()->Name(), &b.poolObject.Name());
}

// ---- cutscenes ----

TEST(CompetitionCutscenes, ACutsceneKeepsBuildingsTemporaryThenMovesTheStateAndItsPageClosingEndsTheBriefing) {
  Cutscenes service;
  // The order is start, mid, end. The null in the middle lets the test see a stage change for
  // which no cutscene was given.
  EventCompetitionCutsceneController cutscenes({Graph("start"), nullptr, Graph("end")}, service);
  // One log for the three events, because their order is what counts: buildings are saved again
  // before the state moves on.
  std::vector<std::string> seen;
  cutscenes.OnStorageSwitch.Subscribe([&](bool on) { seen.push_back(on ? "temporary" : "saved"); }).Detach();
  cutscenes.OnCutsceneInit
      .Subscribe([&](S state) { seen.push_back("init " + std::to_string(static_cast<int>(state))); })
      .Detach();
  cutscenes.OnCutsceneEnd.Subscribe([&](S state) { seen.push_back("end " + std::to_string(static_cast<int>(state))); })
      .Detach();

  EXPECT_FALSE(cutscenes.ShowCutscene(S::SecondStageStart)) << "no mid cutscene given";
  // These states have no cutscene at all, so ShowCutscene refuses them and its caller has to go on
  // without waiting for an end.
  for (S state : {S::FirstStageScoring, S::FirstStageRewarding, S::SecondStageScoring, S::SecondStageRewarding})
    EXPECT_FALSE(cutscenes.ShowCutscene(state));
  EXPECT_TRUE(service.started.empty());

  ASSERT_TRUE(cutscenes.ShowCutscene(S::FirstStageStart));
  ASSERT_EQ(service.started.size(), 1u);
  service.OnStart.Raise(service.started[0]);
  // The skip ends the cutscene as a finish would, with "saved" followed by "init". A finish raised
  // afterwards must not move the state a second time.
  service.OnSkip.Raise(service.started[0], 0);
  service.OnFinish.Raise(service.started[0]);  // after the skip: ignored
  EXPECT_EQ(seen, (std::vector<std::string>{"temporary", "saved", "init 0"}));
  // Two switches that must not count: to the main window but from another page, and away from the
  // competition page but not to the main window.
  cutscenes.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::PlayLevel);
  cutscenes.OnAfterWindowSwitch(ui::EWindowType::EventCompetition, ui::EWindowType::EventCompetitionTutorial);
  EXPECT_EQ(seen.size(), 3u) << "only the page closing to the main window ends it";
  cutscenes.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::EventCompetition);
  EXPECT_EQ(seen.back(), "end 0");

  seen.clear();
  ASSERT_TRUE(cutscenes.ShowCutscene(S::FirstStageEventEnded));
  // OnStart is not raised this time, so "temporary" is missing from the log, while "saved" still
  // comes. "end 7" follows straight away, with no window switch reported.
  service.OnFinish.Raise(service.started.back());
  EXPECT_EQ(seen, (std::vector<std::string>{"saved", "init 7", "end 7"})) << "no page follows the end cutscene";
  cutscenes.Dispose();
}

// ---- popups ----

// The popups' canvas is drawn from its designer template and set up for the popups' kind.
TEST(CompetitionScorePopups, TheCanvasComesFromItsTemplateSetUpForThePopupsKindAndEndsWithTheScene) {
  Scene scene;
  scene.templates.SetSortingLayers(ui::SortingLayers::Table());
  RegisterScorePopupComponents(scene.templates);
  // Gives settings for the popups' kind and null for others, so a provider asking for the wrong
  // kind would not find order 12.
  struct Settings : ui::ICanvasSettingsDataProvider {
    const ui::CanvasRenderModeData* GetCanvasData(ui::ECanvasType type) const override {
      return type == ui::ECanvasType::ScorePopup ? &data : nullptr;
    }
    std::string GetSortingLayer(ui::ECanvasType) const override { return "Ui"; }
    int GetSortingOrder(ui::ECanvasType) const override { return data.Order; }
    ui::CanvasRenderModeData data{ui::ECanvasType::ScorePopup, 12, {}};
  } settings;
  struct Match : ui::ICanvasMatch {
    // Again the popups' kind has a value of its own, 0.25 against 1.0, so the scaler check below
    // also proves which kind was asked for.
    float GetCanvasScalerMatch(ui::ECanvasType type) const override {
      return type == ui::ECanvasType::ScorePopup ? 0.25f : 1.0f;
    }
  } match;
  struct NoCamera : ui::IUICamera {
    engine::Camera* Source() override { return nullptr; }
  } camera;
  settings.data.CameraSpaceData.SortingLayerName = "Ui";
  EventCompetitionScorePopupCanvasProvider provider(scene.templates, scene.app.GetScene(), camera, settings, match);
  // The canvas does not exist until Initialize and is gone after Dispose, so users of the provider
  // have to expect null at both ends.
  EXPECT_EQ(provider.Canvas(), nullptr);
  provider.Initialize();
  ScorePopupCanvasView* canvas = provider.Canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Owner().Name(), "ScorePopupCanvas");
  ASSERT_NE(canvas->Canvas(), nullptr);
  EXPECT_EQ(canvas->Canvas()->SortingOrder(), 12);
  ASSERT_NE(canvas->CanvasScaler(), nullptr);
  EXPECT_FLOAT_EQ(canvas->CanvasScaler()->MatchWidthOrHeight(), 0.25f);
  provider.Dispose();
  EXPECT_EQ(provider.Canvas(), nullptr);
}

TEST(CompetitionScorePopups, PopupsArePooledAndTheEndOfCollectionHidesThemAll) {
  Scene scene;
  RegisterScorePopupComponents(scene.templates);
  EventCompetitionScorePopupStorage storage;
  // Adding a popup to the storage does not make it available. It becomes free when it vanishes or
  // is hidden.
  auto make = [&]() -> ScorePopupView& {
    auto& popup =
        ui::InstantiateTemplateView<ScorePopupView>(scene.templates, "ui/competition/score_popup", scene.canvasObject);
    storage.Add(popup);
    return popup;
  };
  ScorePopupView& first = make();
  first.Show({0, 0}, 15);
  ScorePopupView& second = make();
  second.Show({10, 0}, 10);
  EXPECT_EQ(first.Text(), "15") << "the points in decimal digits";
  EXPECT_EQ(storage.GetAvailablePopup(), nullptr) << "both still show";
  // The first popup gets 115 frames, or 2.3 s, and the second starts ten frames later and gets 2.1
  // s. Both run out, but the first does so earlier, which decides the order they come back in.
  for (int i = 0; i < 115; ++i) {
    first.Update(0.02f);
    if (i >= 10) second.Update(0.02f);
  }
  EXPECT_FALSE(first.Shown());
  EXPECT_FALSE(second.Shown());
  EXPECT_EQ(storage.GetAvailablePopup(), &first) << "the one that vanished first comes back first";
  first.Show({0, 0}, 5);
  // `second` is already hidden and waiting in the storage, so this hides it a second time. It must
  // not be listed twice, which the three requests below check: second, then first, then null.
  for (IScorePopupView* popup : storage.All()) popup->Hide();
  EXPECT_FALSE(first.Shown());
  EXPECT_EQ(storage.GetAvailablePopup(), &second);
  EXPECT_EQ(storage.GetAvailablePopup(), &first);
  EXPECT_EQ(storage.GetAvailablePopup(), nullptr) << "each popup is free once";
}

class PopupScores : public IEventCompetitionBoostScoreController {
 public:
  std::int32_t CollectedScores() const override { return 0; }
};

// Keeps what it creates, so the size of `made` tells a reused popup from a new one.
class PopupFactory : public IEventCompetitionScorePopupFactory {
 public:
  explicit PopupFactory(Scene& scene) : _scene(scene) {}
  IScorePopupView* Create() override {
    made.push_back(&_scene.Make<ScorePopupView>("ui/competition/score_popup"));
    return made.back();
  }
  std::vector<ScorePopupView*> made;

 private:
  Scene& _scene;
};

// Has no canvas to offer, so the controller has to work with null here.
class NoPopupCanvas : public IEventCompetitionScorePopupCanvasProvider {
 public:
  ScorePopupCanvasView* Canvas() const override { return nullptr; }
};

// Serves as both the level's transform and the camera. Cell (1, 2) becomes the point (1, 2, 0),
// and screen and world coordinates are the same, so positions pass through unchanged.
class PopupBoard : public board::ILevelViewTransform, public board::ICamera {
 public:
  explicit PopupBoard(engine::GameObject& root) : _root(root) {}
  engine::GameObject& ViewRoot() const override { return _root; }
  engine::Vec3 PositionForTilemap() const override { return {}; }
  engine::Vec3 TransformPosition(board::Vector2Int cell) const override {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f};
  }
  board::Vector2Int InverseTransformPosition(engine::Vec3) const override { return {}; }
  void SetEnabled(bool) override {}
  void SetViewport(engine::ViewportRect) override {}
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 point) const override { return point; }
  engine::Vec3 WorldToScreenPoint(engine::Vec3 point) const override { return point; }
  engine::Vec3 WorldToViewportPoint(engine::Vec3 point) const override { return point; }

 private:
  engine::GameObject& _root;
};

TEST(CompetitionScorePopups, TheControllerReusesFreePopupsForPointsAndBonusesAlike) {
  Scene scene;
  RegisterScorePopupComponents(scene.templates);
  PopupScores scores;
  PopupFactory factory(scene);
  EventCompetitionScorePopupStorage storage;
  NoPopupCanvas canvas;
  PopupBoard board(scene.canvasObject);
  // `board` is passed twice, once as the level's transform and once as the camera.
  EventCompetitionScorePopupController controller(factory, board, scores, storage, canvas, board, scene.app.Platform());
  controller.Initialize();

  scores.OnScoresCollected.Raise({1, 2}, 15);
  scores.OnBonusScoresCollected.Raise({3, 4}, 40);
  ASSERT_EQ(factory.made.size(), 2u) << "two scores within two seconds show two popups";
  EXPECT_EQ(factory.made[1]->Text(), "40") << "a bonus shows the same popup";
  EXPECT_EQ(storage.All().size(), 2u);

  // 101 frames, or 2.02 s, take the first popup past its life. The second is not updated and keeps
  // showing, so there is just one free popup to take.
  for (int i = 0; i < 101; ++i) factory.made[0]->Update(0.02f);
  scores.OnScoresCollected.Raise({0, 0}, 7);
  EXPECT_EQ(factory.made.size(), 2u) << "the vanished popup is taken again";
  EXPECT_TRUE(factory.made[0]->Shown());
  EXPECT_EQ(factory.made[0]->Text(), "7");

  // The level's end window opening over the board takes the drifting popups with it.
  controller.OnBeforeWindowSwitch(ui::EWindowType::LevelReward, ui::EWindowType::None);
  EXPECT_FALSE(factory.made[0]->Shown());
  // This popup has not been updated since it was shown, so it can only have been hidden by the
  // window switch.
  EXPECT_FALSE(factory.made[1]->Shown());
  // The collection ends when both popups are hidden already. Hiding them again must not free them
  // twice, so exactly two come out of the storage below.
  scores.OnScoreCollectionFinish.Raise();
  EXPECT_FALSE(factory.made[0]->Shown());
  EXPECT_FALSE(factory.made[1]->Shown());
  EXPECT_NE(storage.GetAvailablePopup(), nullptr);
  EXPECT_NE(storage.GetAvailablePopup(), nullptr);
  EXPECT_EQ(storage.GetAvailablePopup(), nullptr) << "every popup is free once";

  // Both popups were taken out just above, so the storage is empty, and if the disposed popup
  // still reported its hiding, it would turn up there.
  factory.made[1]->Dispose();
  factory.made[1]->Show({0, 0}, 1);
  factory.made[1]->Hide();
  EXPECT_EQ(storage.GetAvailablePopup(), nullptr) << "a disposed popup no longer reports";

  controller.Dispose();
  // With the storage empty, a controller that still listened would have to create a third popup,
  // so the unchanged count is proof that it does not.
  scores.OnScoresCollected.Raise({0, 0}, 3);
  EXPECT_EQ(factory.made.size(), 2u) << "nothing is heard after the scope ends";
}

}  // namespace competition_views_test
