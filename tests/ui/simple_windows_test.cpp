// The simple windows on their shipped templates, in a real window stack, frame by frame.
#include "ui/simple_windows/simple_windows.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/texts.h"
#include "ui/simple_windows/simple_windows_installer.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_controller.h"
#include "ui/windows/windows_installer.h"
#include "window_test_doubles.h"

namespace {

using namespace ui;

// All three kinds of call go into one list with a prefix, so a test can compare their order as
// well as their arguments.
class FakeLinks : public contracts::IApplicationLinks {
 public:
  void OpenStorePage() override { log.push_back("store"); }
  void OpenUrl(const std::string& url) override { log.push_back("url " + url); }
  void CopyToClipboard(const std::string& text) override { log.push_back("copy " + text); }
  std::vector<std::string> log;
};

// Counts requests but opens nothing, which to the calling window looks like a refused request.
class FakePlayLevel : public ui::IPlayLevelWindowOpeningBehaviour {
 public:
  void OpenPlayLevelWindowOrOther() override { ++calls; }
  int calls = 0;
};

class FakeDeviceId : public contracts::IAnalyticsDeviceIdHolder {
 public:
  // On failure the returned string is a message to show, not an id, and only the out parameter
  // tells the two apart.
  std::string GetDeviceId(bool& isError) override {
    isError = error;
    return error ? "check your Internet connection" : id;
  }
  std::string id = "abcdefgh";
  bool error = false;
};

class FakeAudio : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio audio) override { played.push_back(static_cast<int>(audio)); }
  std::vector<int> played;
};

class FakeVersion : public config::IApplicationVersionProvider {
 public:
  // Returns a reference into the fake, so the fake has to outlive whoever keeps it.
  const std::string& Version() const override { return version; }
  void SetVersion(std::string v) override { version = std::move(v); }
  std::string version = "2.0.45";
};

struct SimpleWindowsLocalization : fakes::Texts {
  SimpleWindowsLocalization()
      : Texts({{"UI/OPTIONS_SETTINGS_GAME_VERSION", "Version:"}, {"UI/OPTIONS_SETTINGS_DEVICE_ID", "Device ID:"}}) {}
};

// Every info line of the engine log, while alive.
struct InfoLog {
  // Raising the stderr level keeps info lines out of the test output; the listener still receives
  // them. The handler captures this, so the object must stay where it was built.
  InfoLog() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    sub = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Info) lines.push_back(line);
    });
  }
  // Sets the level to Info outright instead of restoring the one found at construction.
  ~InfoLog() { engine::Log::SetStderrLevel(engine::LogLevel::Info); }
  std::vector<std::string> lines;
  // Declared after the lines it writes to, so it is destroyed first and no message can arrive at a
  // dead vector.
  engine::Subscription sub;
};

struct Templates {
  // The library member is initialized before this body runs, and the component types must be
  // registered before a template that uses them is instantiated.
  Templates() {
    engine::RegisterRenderComponents(library);
    engine::RegisterUiComponents(library);
    RegisterWindowComponents(library);
    RegisterSimpleWindowComponents(library);
  }
  engine::TemplateLibrary library{std::string(DINER_CONTENT_DIR) + "/templates"};
};

// Member order matters here. The lazy views refer to the templates and the root, the windows to
// their views and services, the storage to the windows, and the stack to the storage, so each is
// declared after what it uses and destroyed before it.
struct SimpleWindowsFixture : ::testing::Test {
  // Nothing is instantiated here: the stored function runs when the view is first needed. It keeps
  // the name as a bare pointer, so pass a string literal.
  template <typename View>
  LazyView<View> Lazy(const char* name) {
    return LazyView<View>(
        [this, name]() -> View& { return InstantiateTemplateView<View>(templates.library, name, root); });
  }
  // Thirty frames outlast any opening or closing animation used here, so afterwards the stack is
  // at rest.
  void Settle() { app.Step(30); }
  // Raises the button's event directly, without a pointer or hit test, so any tap that is ignored
  // was ignored by the window's own logic. Get creates the view if it does not exist yet. The
  // assertion leaves only this function, not the calling test.
  template <typename View>
  static void Click(LazyView<View>& view, const char* button) {
    engine::GameObject* child = view.Get().Owner().FindDeep(button);
    ASSERT_NE(child, nullptr) << button;
    child->GetComponent<engine::Button>()->OnClick.Raise();
  }
  // Listed from the bottom of the stack to the top.
  std::vector<EWindowType> Stack() const { return stack.StackTypes(); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  Templates templates;
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  FakeLinks links;
  FakePlayLevel playLevel;
  FakeDeviceId deviceId;
  FakeAudio audio;
  FakeVersion version;
  SimpleWindowsLocalization localization;
  // Windows that open others hold this facade instead of the stack, because the stack can only be
  // built once the storage lists all windows.
  UiController facade;
  ui::test::FakeOpenSettings settings;

  LazyView<ConnectionLostWindowView> connectionView = Lazy<ConnectionLostWindowView>("ui/windows/connection_lost");
  LazyView<MetaQuitWindowView> quitView = Lazy<MetaQuitWindowView>("ui/windows/meta_quit");
  LazyView<FeedbackRatingWindowView> ratingView = Lazy<FeedbackRatingWindowView>("ui/windows/feedback_rating");
  LazyView<FeedbackTextWindowView> textView = Lazy<FeedbackTextWindowView>("ui/windows/feedback_text");
  LazyView<NotEnoughStarsWindowView> starsView = Lazy<NotEnoughStarsWindowView>("ui/windows/not_enough_stars");
  LazyView<AllLevelsCompleteWindowView> doneView = Lazy<AllLevelsCompleteWindowView>("ui/windows/all_levels_complete");
  LazyView<PurchaseCanceledWindowView> canceledView = Lazy<PurchaseCanceledWindowView>("ui/windows/purchase_canceled");
  LazyView<SettingsInfoWindowView> infoView = Lazy<SettingsInfoWindowView>("ui/windows/settings_info");
  ConnectionLostWindow connectionLost{connectionView};
  MetaQuitWindow quit{quitView};
  FeedbackRatingWindow rating{ratingView, facade, links};
  FeedbackTextWindow text{textView};
  NotEnoughStarsWindow notEnoughStars{starsView, playLevel};
  AllLevelsCompleteWindow allDone{doneView};
  PurchaseCanceledWindow canceled{canceledView};
  SettingsInfoWindow settingsInfo{infoView, localization, facade, deviceId, audio, version, links};
  // Has no view and reports as MainWindow; it is the bottom entry the tests return to.
  EmptyWindow mainWindow;
  WindowsStorage storage{
      {&mainWindow, &connectionLost, &quit, &rating, &text, &notEnoughStars, &allDone, &canceled, &settingsInfo}};
  WindowsController stack{storage, facade, settings};

  // After this the stack holds MainWindow, the starting point of each fixture test.
  SimpleWindowsFixture() { stack.Initialize(); }
};

TEST_F(SimpleWindowsFixture, ViewsAreMadeOnFirstOpeningAndOpenWithAnAnimation) {
  EXPECT_FALSE(quitView.IsCreated());
  stack.OpenEnqueue(EWindowType::MetaQuit);
  ASSERT_TRUE(quitView.IsCreated());
  // Reads through TryGet, which does not hide a missing view by creating it as Get would.
  EXPECT_TRUE(quitView.TryGet()->Owner().ActiveSelf());
  EXPECT_TRUE(stack.IsWindowSwitching()) << "the pop-in takes a few frames";
  Settle();
  EXPECT_FALSE(stack.IsWindowSwitching());
}

// Each button is tapped in three phases: while opening, when fully open, and while closing. Only
// the middle tap may count.
TEST_F(SimpleWindowsFixture, ButtonsActOnlyWhileTheWindowIsFullyOpen) {
  for (const char* button : {"ButtonClose", "ButtonConfirm", "ButtonCancel"}) {
    stack.OpenEnqueue(EWindowType::MetaQuit);
    // Two frames leave the opening animation unfinished, so the tap below arrives too early.
    app.Step(2);
    Click(quitView, button);
    app.Step(1);
    EXPECT_EQ(stack.Current(), EWindowType::MetaQuit) << button << " during the open animation";
    Settle();
    Click(quitView, button);
    EXPECT_TRUE(stack.IsWindowSwitching()) << button << " starts the closing";
    Click(quitView, button);  // during the close: ignored
    Settle();
    EXPECT_EQ(Stack(), std::vector<EWindowType>{EWindowType::MainWindow}) << button;
  }
}

TEST_F(SimpleWindowsFixture, ConnectionLostCallsItsSubscribersAfterTheClosingStartedAndLateOnesNextTime) {
  std::vector<std::string> calls;
  // Notes the stack's state at the moment of the call, so "A closing" proves that the closing had
  // begun before the subscriber ran.
  auto a = connectionLost.OnClose.Subscribe([&] { calls.push_back(stack.IsWindowSwitching() ? "A closing" : "A"); });
  stack.OpenSingle(EWindowType::ConnectionLost);
  Settle();
  // Both handlers are added while the window is open and therefore take part only from the next
  // opening.
  auto b = connectionLost.OnClose.Subscribe([&] { calls.push_back("B"); });
  auto c = connectionLost.OnConfirm.Subscribe([&] { calls.push_back("confirm"); });
  Click(connectionView, "ButtonClose");
  EXPECT_EQ(calls, std::vector<std::string>{"A closing"}) << "B subscribed while open: from the next opening on";
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);

  calls.clear();
  stack.OpenSingle(EWindowType::ConnectionLost);
  Settle();
  // Removal works at once, even with the window open, whereas a new subscription waits for the
  // next opening.
  a.Reset();
  Click(connectionView, "ButtonClose");
  EXPECT_EQ(calls, std::vector<std::string>{"B"}) << "an unsubscribed handler is not called";
  Settle();
  calls.clear();
  stack.OpenSingle(EWindowType::ConnectionLost);
  Settle();
  Click(connectionView, "ButtonConfirm");
  // B is still subscribed to OnClose, so its absence shows that confirming does not raise the
  // close event too.
  EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
}

TEST_F(SimpleWindowsFixture, RatingThreeStarsOpensTheTextWindowOnTopAndComesBackWithTheStars) {
  stack.OpenEnqueue(EWindowType::RatingFeedback);
  Settle();
  auto& view = *ratingView.TryGet();
  ASSERT_EQ(view.StarToggles().size(), 5u);
  EXPECT_FALSE(view.IsConfirmShown());
  // A tap flips the toggle; the view then sets the whole row.
  auto tap = [&](std::size_t i) { view.StarToggles()[i]->SetIsOn(!view.StarToggles()[i]->IsOn()); };
  // The first tap turns on all five stars. The second switches the third star off, yet the view
  // reads it as a choice of index + 1 = 3 and lights stars 0 to 2.
  tap(4);
  tap(2);
  std::vector<bool> on;
  for (auto* toggle : view.StarToggles()) on.push_back(toggle->IsOn());
  EXPECT_EQ(on, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(view.Rating(), 3);
  EXPECT_TRUE(view.IsConfirmShown());

  Click(ratingView, "ButtonConfirm");
  Settle();
  // The rating window stays in the stack beneath the text window, which is why closing the latter
  // leads back to it.
  EXPECT_EQ(Stack(), (std::vector<EWindowType>{EWindowType::MainWindow, EWindowType::RatingFeedback,
                                               EWindowType::TextFeedback}));
  Click(textView, "ButtonClose");
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::RatingFeedback);
  EXPECT_EQ(view.Rating(), 3);
  EXPECT_TRUE(view.StarToggles()[2]->IsOn());
  // Three stars must not lead to the store page; that starts at four.
  EXPECT_TRUE(links.log.empty());
}

TEST_F(SimpleWindowsFixture, RatingFourOrMoreOpensTheStorePageAndGoesBack) {
  stack.OpenEnqueue(EWindowType::RatingFeedback);
  Settle();
  // Index 3 is the fourth star, the lowest rating that takes the store branch.
  ratingView.TryGet()->StarToggles()[3]->SetIsOn(true);
  EXPECT_EQ(ratingView.TryGet()->Rating(), 4);
  Click(ratingView, "ButtonConfirm");
  Settle();
  EXPECT_EQ(links.log, std::vector<std::string>{"store"});
  EXPECT_EQ(Stack(), std::vector<EWindowType>{EWindowType::MainWindow});
  // Views are created on first opening, so a view that was never created proves the window was
  // never opened, not even briefly.
  EXPECT_FALSE(textView.IsCreated()) << "no text window opened";
}

TEST_F(SimpleWindowsFixture, RatingConfirmedWithoutAStarAsksForText) {
  stack.OpenEnqueue(EWindowType::RatingFeedback);
  Settle();
  // The confirm button is hidden until a star is chosen, so the test activates it by hand to reach
  // the case of rating 0, which falls in the same branch as low ratings.
  ratingView.TryGet()->ConfirmButton()->Owner().SetActive(true);
  Click(ratingView, "ButtonConfirm");
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::TextFeedback);
}

TEST_F(SimpleWindowsFixture, TextFeedbackLogsTheTextAndGoesBackAndOpensEmpty) {
  InfoLog log;
  stack.OpenEnqueue(EWindowType::TextFeedback);
  Settle();
  textView.TryGet()->InputField()->SetText("hello");
  Click(textView, "ButtonConfirm");
  // Checked before any frame is stepped: the line is written within the tap, not when the closing
  // ends.
  EXPECT_EQ(log.lines, std::vector<std::string>{"Feedback - 'hello'"});
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);

  stack.OpenEnqueue(EWindowType::TextFeedback);
  // Also checked without a step in between, so the "hello" from before is gone before the first
  // frame of the opening.
  EXPECT_EQ(textView.TryGet()->InputText(), "") << "emptied before it opens";
  Settle();
  Click(textView, "ButtonConfirm");
  EXPECT_EQ(log.lines.back(), "Feedback - ''");
}

TEST_F(SimpleWindowsFixture, NotEnoughStarsConfirmAsksForThePlayLevelWindowAndStays) {
  stack.OpenEnqueue(EWindowType::NotEnoughStars);
  Settle();
  // The fake opens nothing, so the window would only leave the stack if confirming also went back
  // by itself, which it must not.
  Click(starsView, "ButtonConfirm");
  Settle();
  EXPECT_EQ(playLevel.calls, 1);
  EXPECT_EQ(stack.Current(), EWindowType::NotEnoughStars) << "a refused request leaves it open";
  Click(starsView, "ButtonClose");
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);
}

TEST_F(SimpleWindowsFixture, BothButtonsOfAllLevelsCompleteAndPurchaseCanceledGoBack) {
  struct Case {
    EWindowType type;
    // The views have different types, so each tap is wrapped in a function and run once its window
    // is open.
    std::function<void()> click;
  };
  const std::vector<Case> cases{
      {EWindowType::AllLevelsComplete, [&] { Click(doneView, "ButtonClose"); }},
      {EWindowType::AllLevelsComplete, [&] { Click(doneView, "ButtonConfirm"); }},
      {EWindowType::PurchaseCanceled, [&] { Click(canceledView, "CloseButton"); }},
      {EWindowType::PurchaseCanceled, [&] { Click(canceledView, "OkButton"); }},
  };
  for (const auto& c : cases) {
    stack.OpenEnqueue(c.type);
    Settle();
    ASSERT_EQ(stack.Current(), c.type);
    c.click();
    Settle();
    // Besides checking the button, this makes sure that the next case starts from MainWindow
    // again.
    EXPECT_EQ(stack.Current(), EWindowType::MainWindow) << static_cast<int>(c.type);
  }
}

// A space follows each completed group, even at the end: eight characters are 2 + 3 + 3 and end
// with a space, while ten leave "ij" as an incomplete group without one. A single character does
// not complete the first group.
TEST(SettingsInfoWindow, DeviceIdIsGroupedTwoThenThrees) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"abcdefgh", "ab cde fgh "}, {"abcdefghij", "ab cde fgh ij"}, {"ab", "ab "}, {"a", "a"}, {"", ""}};
  for (const auto& [id, shown] : cases) EXPECT_EQ(SettingsInfoWindow::FormatDeviceId(id), shown) << id;
}

TEST_F(SimpleWindowsFixture, SettingsInfoShowsVersionAndIdCopiesItAndOpensThePages) {
  deviceId.id = "abcdefghij";
  stack.OpenSingle(EWindowType::SettingsInfo);
  Settle();
  auto& view = *infoView.TryGet();
  EXPECT_EQ(view.VersionText(), "Version: 2.0.45");
  EXPECT_EQ(view.DeviceIdText(), "Device ID: ab cde fgh ij");
  // The clipboard receives the id in its grouped form, as displayed.
  Click(infoView, "CopyButton");
  Click(infoView, "TermOfUseButton");
  Click(infoView, "PrivacyButton");
  EXPECT_EQ(links.log, (std::vector<std::string>{"copy ab cde fgh ij", "url https://diner.example.com/terms-of-use/",
                                                 "url https://diner.example.com/privacy-policy/"}));
  // Three taps give two sounds, so one of these buttons is silent.
  EXPECT_EQ(audio.played, (std::vector<int>{1, 1}));
  Click(infoView, "CloseButton");
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);

  // The id is requested again at each opening, and the text is in place before any frame is
  // stepped. The view reference from the first opening stays valid because the same view is
  // reused.
  deviceId.error = true;
  stack.OpenSingle(EWindowType::SettingsInfo);
  EXPECT_EQ(view.DeviceIdText(), "Device ID: check your Internet connection") << "unformatted";
}

// A listener that notes whether the window reported inside the call.
struct NoteListener : IWindowActionListener {
  void OnOpenned(IWindow&) override { log.push_back("opened"); }
  void OnClosed(IWindow&) override { log.push_back("closed"); }
  void OnBack(IWindow&) override { log.push_back("back"); }
  std::vector<std::string> log;
};

// No application exists here and no frame is stepped, so both reports have to come from inside the
// calls.
TEST(EmptyWindow, OpensAndClosesWithinTheCall) {
  EmptyWindow window;
  NoteListener listener;
  window.WindowStartOpening(listener, EWindowType::None);
  EXPECT_EQ(listener.log, std::vector<std::string>{"opened"});
  window.WindowStartClosing(listener, EWindowType::Shop);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_EQ(window.Type(), EWindowType::MainWindow);
}

TEST(NewToolWindow, PlaceholderAmountIsOneToTwentyNine) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  Templates templates;
  auto& root = app.GetScene().CreateObject("Canvas");
  LazyView<NewToolWindowView> view([&]() -> NewToolWindowView& {
    return InstantiateTemplateView<NewToolWindowView>(templates.library, "ui/windows/new_tool", root);
  });
  // The fixed seed makes the sequence of amounts the same in each run.
  NewToolWindow window(view, 20240611u);
  NoteListener listener;
  std::set<std::string> seen;
  // Each opening draws a new amount, with no closing needed in between. With 29 equally likely
  // values, 3000 draws miss one with negligible probability.
  for (int i = 0; i < 3000; ++i) {
    window.WindowStartOpening(listener, EWindowType::MainWindow);
    seen.insert(view.TryGet()->AmountText());
  }
  // Exactly 29 distinct texts, together with the loop finding x1 to x29, rules out values such as
  // x0 or x30.
  EXPECT_EQ(seen.size(), 29u);
  for (int n = 1; n <= 29; ++n) EXPECT_EQ(seen.count("x" + std::to_string(n)), 1u) << n;
  EXPECT_EQ(view.TryGet()->NameText(), "tool_name");
  EXPECT_EQ(view.TryGet()->Icon(), "sprites/hud/tool_hammer");
}

// Every installer together in a scene scope: each window opens from its shipped template.
TEST(SimpleWindowsInstallers, EveryWindowOpensFromItsTemplate) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  Templates templates;
  ui::test::FakeSceneSwitcher switcher;
  engine::di::Scope project("project");
  project.BindInstance(templates.library);
  project.BindInstance(switcher).As<app::IContextSwitcherController>();
  GlobalWindowSettingsInstaller(project, DINER_CONTENT_DIR);
  FakeLinks links;
  project.BindInstance(links).As<contracts::IApplicationLinks>();
  // The project scope is built before the scene scope, which names it as parent and can resolve
  // what is bound here, such as the links and the templates.
  project.Build();
  switcher.Activate(app::ESceneType::MetaStory);

  FakePlayLevel playLevel;
  FakeDeviceId deviceId;
  FakeAudio audio;
  FakeVersion version;
  SimpleWindowsLocalization localization;
  auto& root = app.GetScene().CreateObject("MetaStory");
  engine::di::Scope scene("scene", &project);
  scene.Bind<app::InitializeMediator>()
      .With<engine::di::Own<app::ICommonInitializable>, engine::di::Own<app::IOrderedInitializable>,
            engine::di::Own<app::IDataInitializable>>();
  scene.BindInstance(playLevel).As<ui::IPlayLevelWindowOpeningBehaviour>();
  scene.BindInstance(deviceId).As<contracts::IAnalyticsDeviceIdHolder>();
  scene.BindInstance(audio).As<contracts::ICommonAudioController>();
  scene.BindInstance(version).As<config::IApplicationVersionProvider>();
  scene.BindInstance(localization).As<contracts::ILocalization>();
  CommonWindowsInstaller(scene, root, DINER_CONTENT_DIR);
  CommonWindowBlueprintInstaller(scene, root);
  MetaWindowBlueprintInstaller(scene, root);
  CommonTransparentWindowInstaller(scene, root);
  CommonInfoWindowInstaller(scene, root);
  SettingsInfoWindowInstaller(scene, root);
  scene.Build();
  // The stack is not initialized by hand as in the fixture; start-up goes through the mediator and
  // has to happen before the first window is opened.
  scene.Resolve<app::InitializeMediator>().Initialize();
  // This window is not in the list below, so only the creation of its view from the template is
  // checked.
  EXPECT_NO_THROW(scene.Resolve<LazyView<NotificationRequestWindowView>>().Get());

  auto& stack = scene.Resolve<WindowsController>();
  auto& ui = scene.Resolve<IUiController>();
  for (EWindowType type :
       {EWindowType::ConnectionLost, EWindowType::PurchaseCanceled, EWindowType::AllLevelsComplete,
        EWindowType::MetaQuit, EWindowType::TextFeedback, EWindowType::RatingFeedback, EWindowType::NewTool,
        EWindowType::NotEnoughStars, EWindowType::Transparent, EWindowType::GameCycle, EWindowType::SettingsInfo}) {
    ui.OpenSingle(type);
    app.Step(30);
    // Front windows are kept apart from the stack's current window, so either place counts as
    // open.
    EXPECT_TRUE(stack.Current() == type || stack.FrontWindow() == type) << static_cast<int>(type);
    // Going back after each window leaves MainWindow current, so one window's failure to close is
    // reported under its own type.
    ui.BackOnce();
    app.Step(30);
    EXPECT_EQ(stack.Current(), EWindowType::MainWindow) << static_cast<int>(type);
  }
  // The child scope goes before its parent. The root belongs to the application's scene and
  // survives, so it can still be searched for leftover views after one more frame.
  scene.Dispose();
  app.Step(1);
  EXPECT_EQ(root.Find("MetaQuitWindow"), nullptr) << "the views go with their scope";
  project.Dispose();
}

}  // namespace
