/*
 * Runs the two background tap catchers against a real window stack, to check when each one is on
 * and what a tap does. The windows are deferred: an opening or closing lasts until the test calls
 * FinishOpen or FinishClose, so the state in the middle of a switch can be looked at. The stack's
 * switch notices go through the mediator to both catchers, which turn their view's object on or
 * off by the window's setting. A tap raises OnBackgroundClick and may close the window.
 */
#include "ui/background/background_touch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "engine/ui/key_codes.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "ui/canvas/canvas.h"
#include "ui/ui_installers.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/window_events.h"
#include "ui/windows/windows_controller.h"
#include "window_test_doubles.h"

namespace {

using namespace ui;
using ui::test::FakeWindow;

constexpr EWindowType Main = EWindowType::MainWindow;
constexpr EWindowType Shop = EWindowType::Shop;
constexpr EWindowType Journal = EWindowType::Journal;
constexpr EWindowType Dialog = EWindowType::CharacterDialog;
// These two names tell what SetUp configures for the types, in the closing flag and the list of
// front windows. They say nothing about the settings the types have elsewhere.
constexpr EWindowType FrontClosing = EWindowType::SettingsInfo;
constexpr EWindowType FrontKeeping = EWindowType::ConnectionLost;

template <typename View>
View& MakeView(engine::Scene& scene, const char* name) {
  auto& object = scene.CreateObject(name);
  // The button has to be there before BindView, which looks it up and throws a TemplateError when
  // it is missing. No button path is set here, so the one on the object itself is used.
  object.AddComponent<engine::Button>();
  auto& view = object.AddComponent<View>();
  view.BindView("test");
  return view;
}

// A real window stack with deferred windows, its events mediator and both catchers.
struct TouchFixture : ::testing::Test {
  // Later members are built on earlier ones, and destruction runs backwards: the subscriptions go
  // first, then the mediator, the catchers and the stack.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  EmptyWindow mainWindow;
  std::map<EWindowType, std::unique_ptr<FakeWindow>> windows;
  std::unique_ptr<WindowsStorage> storage;
  ui::test::FakeOpenSettings settings;
  UiController facade;
  std::unique_ptr<WindowsController> stack;
  BackgroundTouchView* view = nullptr;
  BackgroundFrontTouchView* frontView = nullptr;
  std::unique_ptr<BackgroundTouch> touch;
  std::unique_ptr<BackgroundFrontTouch> frontTouch;
  std::unique_ptr<WindowEventsMediator> mediator;
  std::vector<std::string> clicks;
  engine::SubscriptionBag subs;

  void SetUp() override {
    for (EWindowType t : {Shop, Journal, Dialog, FrontClosing, FrontKeeping})
      windows[t] = std::make_unique<FakeWindow>(t, /*deferred=*/true);
    std::vector<IWindow*> list{&mainWindow};
    for (auto& [t, w] : windows) list.push_back(w.get());
    storage = std::make_unique<WindowsStorage>(list);
    // The main window does not close on background, so both catchers are off whenever it is the
    // current window with nothing in front.
    Setting(Main, false);
    Setting(Shop, true);
    Setting(Journal, false);
    Setting(Dialog, true);
    Setting(FrontClosing, true);
    Setting(FrontKeeping, false);
    settings.front = {FrontClosing, FrontKeeping};
    stack = std::make_unique<WindowsController>(*storage, facade, settings);
    view = &MakeView<BackgroundTouchView>(app.GetScene(), "BackgroundTouch");
    frontView = &MakeView<BackgroundFrontTouchView>(app.GetScene(), "BackgroundFrontTouch");
    touch = std::make_unique<BackgroundTouch>(*view, settings, facade);
    frontTouch = std::make_unique<BackgroundFrontTouch>(*frontView, settings, facade);
    // The same two catchers are in both lists: the notice before a switch turns them off, and the
    // one after it may turn them on.
    mediator = std::make_unique<WindowEventsMediator>(
        std::vector<IBeforeWindowSwitchListener*>{touch.get(), frontTouch.get()},
        std::vector<IAfterWindowSwitchListener*>{touch.get(), frontTouch.get()}, *stack);
    subs += touch->OnBackgroundClick.Subscribe([this] { clicks.push_back("touch"); });
    subs += frontTouch->OnBackgroundClick.Subscribe([this] { clicks.push_back("front"); });
    // Comes last, so the mediator and the catchers are already in place when the stack starts.
    stack->Initialize();
  }
  void TearDown() override {
    // A test may have disposed the touch already, so Dispose has to bear a second call.
    touch->Dispose();
    frontTouch->Dispose();
    mediator->Dispose();
  }
  void Setting(EWindowType type, bool closeOnBackground) {
    settings.settings.insert_or_assign(type, WindowOpenSetting(type, {}, true, closeOnBackground));
  }
  bool On() const { return view->Owner().ActiveSelf(); }
  bool FrontOn() const { return frontView->Owner().ActiveSelf(); }
  // The click is raised on the button directly, whether or not its object is active. A tap that
  // does nothing while the touch is off is therefore ignored by the catcher itself, not by input
  // handling.
  void Tap() { view->BackgroundButton()->OnClick.Raise(); }
  void FrontTap() { frontView->BackgroundButton()->OnClick.Raise(); }
  FakeWindow& W(EWindowType t) { return *windows.at(t); }
};

TEST_F(TouchFixture, TheTouchComesOnOnlyOnceTheWindowHasOpened) {
  EXPECT_FALSE(On()) << "MainWindow does not close on background";
  facade.OpenEnqueue(Shop);
  EXPECT_FALSE(On());
  Tap();
  EXPECT_TRUE(clicks.empty()) << "a tap during the opening does nothing";
  W(Shop).FinishOpen();
  EXPECT_TRUE(On());
  EXPECT_FALSE(FrontOn()) << "not a front window";

  // This tap is heard and also starts the closing. The touch goes off at once, and it stays off
  // after FinishClose because the main window is current again.
  Tap();
  EXPECT_EQ(clicks, std::vector<std::string>{"touch"});
  EXPECT_TRUE(stack->IsWindowSwitching());
  EXPECT_FALSE(On()) << "off from the start of the switch";
  W(Shop).FinishClose();
  EXPECT_EQ(facade.Current(), Main);
  EXPECT_FALSE(On());
}

TEST_F(TouchFixture, AWindowWhoseSettingKeepsItLeavesTheTouchOff) {
  facade.OpenEnqueue(Journal);
  W(Journal).FinishOpen();
  EXPECT_FALSE(On());
  EXPECT_FALSE(FrontOn());
}

TEST_F(TouchFixture, TheCharacterDialogHearsTheTapButStaysOpen) {
  facade.OpenEnqueue(Dialog);
  W(Dialog).FinishOpen();
  ASSERT_TRUE(On());
  // The dialog's setting does close on background, which is why the touch is on. The click is
  // still announced, but no switch begins.
  Tap();
  EXPECT_EQ(clicks, std::vector<std::string>{"touch"});
  EXPECT_EQ(facade.Current(), Dialog);
  EXPECT_FALSE(stack->IsWindowSwitching());
}

TEST_F(TouchFixture, AWindowClosingItselfOnTheTapClosesExactlyOneWindow) {
  facade.OpenEnqueue(Journal);
  W(Journal).FinishOpen();
  facade.OpenEnqueue(Shop);
  // Shop only starts to open once Journal has finished closing, so the two have to be finished in
  // this order.
  W(Journal).FinishClose();
  W(Shop).FinishOpen();
  // The listener goes back once by itself, on top of the catcher's own reaction to the tap. If
  // both took effect, Journal would be closed too and the main window would be current.
  auto selfClose = touch->OnBackgroundClick.Subscribe([this] { facade.BackOnce(); });
  Tap();
  W(Shop).FinishClose();
  W(Journal).FinishOpen();
  EXPECT_EQ(facade.Current(), Journal);
}

TEST_F(TouchFixture, AFrontWindowThatClosesOnBackgroundTurnsBothTouchesOn) {
  facade.OpenSingle(FrontClosing);
  EXPECT_FALSE(On());
  EXPECT_FALSE(FrontOn());
  W(FrontClosing).FinishOpen();
  EXPECT_TRUE(On());
  EXPECT_TRUE(FrontOn());

  // Only the front catcher announces this tap, although both are on.
  FrontTap();
  EXPECT_EQ(clicks, std::vector<std::string>{"front"});
  EXPECT_FALSE(On()) << "the closing sends a before-switch notification";
  EXPECT_FALSE(FrontOn());
  W(FrontClosing).FinishClose();
  EXPECT_EQ(stack->FrontWindow(), EWindowType::None);
  EXPECT_FALSE(On()) << "no after-switch for a front window's closing";
  EXPECT_FALSE(FrontOn());
}

TEST_F(TouchFixture, AFrontWindowThatKeepsOpenLeavesBothTouchesOff) {
  facade.OpenSingle(FrontKeeping);
  W(FrontKeeping).FinishOpen();
  EXPECT_FALSE(On());
  EXPECT_FALSE(FrontOn());
}

TEST_F(TouchFixture, AfterDisposeTapsReachNobody) {
  facade.OpenEnqueue(Shop);
  W(Shop).FinishOpen();
  // The touch is on at this point, so without Dispose the tap would be announced and would start
  // closing Shop.
  touch->Dispose();
  Tap();
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(stack->IsWindowSwitching());
}

TEST(BackgroundTouchTemplates, ShippedCatchersLoadAndAViewWithoutItsButtonIsAClearError) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  // The component types are registered before the first template is instantiated, since the
  // library has to know them to build the views.
  engine::RegisterUiComponents(templates);
  RegisterCommonUIComponents(templates);
  auto& view = InstantiateTemplateView<BackgroundTouchView>(templates, "ui/background_touch", app.GetScene(), nullptr);
  EXPECT_NE(view.BackgroundButton(), nullptr);
  InstantiateTemplateView<BackgroundFrontTouchView>(templates, "ui/background_front_touch", app.GetScene(), nullptr);

  auto& bare = app.GetScene().CreateObject("Bare").AddComponent<BackgroundTouchView>();
  // The bare object has no child of this name. The error carries the name passed to BindView and
  // the path that was not found, which is what the two checks in the handler compare.
  bare.SetButtonPath("Button");
  try {
    bare.BindView("ui/bare");
    ADD_FAILURE() << "no error";
  } catch (const engine::TemplateError& e) {
    EXPECT_EQ(e.TemplateName(), "ui/bare");
    EXPECT_EQ(e.Element(), "Button");
  }
}

}  // namespace
