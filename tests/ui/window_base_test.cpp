// Windows and panels on real scene objects, driven frame by frame.
#include "ui/windows/window_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/selectable.h"
#include "fakes/log_capture.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/view_animation.h"
#include "ui/windows/windows_controller.h"
#include "window_test_doubles.h"

namespace {

using namespace ui;
using ui::test::FakeOpenSettings;

class TestView : public AbstractWindowView {};

// A window that writes its hooks into a shared log and gets its view on first opening.
class HookWindow : public AbstractWindow {
 public:
  // The view is only remembered here. The base class gets none, so until the first opening the
  // window is in the state of one whose view has not been created yet.
  HookWindow(EWindowType type, std::string name, TestView& view, std::vector<std::string>& log)
      : _type(type), _name(std::move(name)), _lazyView(&view), _log(&log) {}
  EWindowType Type() const override { return _type; }
  using AbstractWindow::Back;

 protected:
  void OnBeforeOpen() override {
    // OnBeforeOpen is the last chance to supply the view, since the opening goes on to show it.
    // Later openings hand over the same view again.
    SetView(*_lazyView);
    Write("OnBeforeOpen");
  }
  void OnViewsShown() override { Write("OnViewsShown"); }
  void OnAfterOpen() override { Write("OnAfterOpen"); }
  void OnBeforeClose() override { Write("OnBeforeClose"); }
  void OnAfterClose() override { Write("OnAfterClose"); }

 private:
  void Write(const char* hook) { _log->push_back(_name + "." + hook); }
  EWindowType _type;
  std::string _name;
  TestView* _lazyView;
  std::vector<std::string>* _log;
};

// A clip player whose clips last a number of frames.
class FramesAnimation : public engine::Behaviour, public IViewAnimation {
 public:
  // "Missing" is the one name reported as absent, which lets a test configure a clip that the
  // player does not have.
  bool HasClip(const std::string& name) const override { return name != "Missing"; }
  // Play only records the name and starts the countdown; the callback comes from a later Update,
  // so an animated switch cannot finish inside the request that began it.
  void Play(const std::string& name, std::function<void()> onDone) override {
    played.push_back(name);
    _left = frames;
    _onDone = std::move(onDone);
  }
  bool IsPlaying() const override { return _left > 0; }
  void Update(float) override {
    // With three frames the callback runs in the third Update. The counter then stays at zero,
    // which keeps the callback from running again until the next Play.
    if (_left > 0 && --_left == 0 && _onDone) _onDone();
  }
  int frames = 3;
  std::vector<std::string> played;

 private:
  int _left = 0;
  std::function<void()> _onDone;
};

// The members depend on their order: the views are created in the application's scene, the windows
// take the views and the log, the storage takes the windows and the controller takes the storage.
// Moving one above what it uses would hand out something not yet constructed.
struct WindowsFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  std::vector<std::string> log;
  TestView& viewA = MakeView("ViewA");
  TestView& viewB = MakeView("ViewB");
  HookWindow a{EWindowType::Shop, "A", viewA, log};
  HookWindow b{EWindowType::Settings, "B", viewB, log};
  EmptyWindow mainWindow;
  WindowsStorage storage{{&mainWindow, &a, &b}};
  FakeOpenSettings settings;
  UiController facade;
  WindowsController controller{storage, facade, settings};

  TestView& MakeView(const char* name) {
    auto& object = app.GetScene().CreateObject(name);
    auto& view = object.AddComponent<TestView>();
    // A closed window's view is not visible, so each view starts hidden and the first opening is
    // what activates it.
    view.HideQuick();
    return view;
  }
  void SetUp() override {
    controller.ListenToBeforeSwitch([this](EWindowType n, EWindowType o) {
      log.push_back("before " + ui::test::TypeName(n) + " " + ui::test::TypeName(o));
    });
    controller.ListenToAfterSwitch([this](EWindowType n, EWindowType o) {
      log.push_back("after " + ui::test::TypeName(n) + " " + ui::test::TypeName(o));
    });
    // Initializing opens the main window and reports that switch to the listeners above. The log
    // is cleared afterwards so that tests see their own switches alone.
    controller.Initialize();
    log.clear();
  }
  // Adds both halves of an animation to the view's object: WindowAnimation picks the clip name and
  // FramesAnimation plays it. It also works on a window that is already open, as the animated
  // switch test does with Shop.
  FramesAnimation& Animate(TestView& view) {
    view.Owner().AddComponent<WindowAnimation>();
    return view.Owner().AddComponent<FramesAnimation>();
  }
};

TEST_F(WindowsFixture, WithoutAnimationTheWholeSwitchHappensInsideTheRequest) {
  controller.OpenEnqueue(EWindowType::Shop);
  log.clear();
  controller.OpenEnqueue(EWindowType::Settings);
  // In these entries 3 is Settings and 2 is Shop, the new window first. With nothing to wait for,
  // "after" comes ahead of OnViewsShown and OnAfterClose; in the animated switch it follows them.
  // Code in these hooks should not rely on that order.
  EXPECT_EQ(log, (std::vector<std::string>{"before 3 2", "A.OnBeforeClose", "B.OnBeforeOpen", "after 3 2",
                                           "B.OnAfterOpen", "B.OnViewsShown", "A.OnAfterClose"}));
  EXPECT_FALSE(viewA.Owner().ActiveSelf());
  EXPECT_TRUE(viewB.Owner().ActiveSelf());
}

TEST_F(WindowsFixture, AnimatedSwitchWaitsForEachClipOverFrames) {
  controller.OpenEnqueue(EWindowType::Shop);
  auto& clipsA = Animate(viewA);
  auto& clipsB = Animate(viewB);
  log.clear();

  controller.OpenEnqueue(EWindowType::Settings);
  // The request gets no further than starting the close clip. B is not touched until that clip has
  // ended.
  EXPECT_EQ(log, (std::vector<std::string>{"before 3 2", "A.OnBeforeClose"}));
  EXPECT_EQ(clipsA.played, std::vector<std::string>{WindowAnimation::kDefaultCloseName});
  EXPECT_TRUE(controller.IsWindowSwitching());

  int frames = 0;
  // The frame limit makes a switch that never ends fail the count below instead of hanging the
  // test.
  while (controller.IsWindowSwitching() && frames < 50) {
    app.Step(1);
    ++frames;
  }
  EXPECT_EQ(frames, 6) << "three frames of close, then three of open";
  // B.OnBeforeOpen appears only after the close clip, and "after" only once the open clip has
  // finished as well.
  EXPECT_EQ(log, (std::vector<std::string>{"before 3 2", "A.OnBeforeClose", "B.OnBeforeOpen", "B.OnViewsShown",
                                           "A.OnAfterClose", "after 3 2", "B.OnAfterOpen"}));
  EXPECT_EQ(clipsB.played, std::vector<std::string>{WindowAnimation::kDefaultOpenName});
  EXPECT_FALSE(viewA.Owner().ActiveSelf()) << "the close clip ends with the view inactive";
  EXPECT_TRUE(viewB.Owner().ActiveSelf());
}

TEST_F(WindowsFixture, OpenClipIsChosenByTheWindowClosedBefore) {
  auto& clips = Animate(viewA);
  auto* animation = viewA.Owner().GetComponent<WindowAnimation>();
  // The key is the window being left: Shop is opened from the main window, so "FromMain" replaces
  // the default name.
  animation->SetOpenAnimations({{EWindowType::MainWindow, "FromMain"}});
  // For closing, the key is the window that opens next. The player has no clip called "Missing",
  // so leaving for Settings must not wait for one.
  animation->SetCloseAnimations({{EWindowType::Settings, "Missing"}});
  controller.OpenEnqueue(EWindowType::Shop);
  app.Step(5);
  controller.OpenEnqueue(EWindowType::Settings);
  EXPECT_EQ(clips.played, std::vector<std::string>{"FromMain"}) << "a clip the player lacks plays nothing";
  EXPECT_EQ(controller.Current(), EWindowType::Settings) << "and the close completes at the first check";
  // Going back reopens Shop, this time with Settings as the window closed before. The open list
  // has no entry for it.
  controller.BackOnce();
  app.Step(5);
  EXPECT_EQ(clips.played, (std::vector<std::string>{"FromMain", WindowAnimation::kDefaultOpenName}))
      << "no entry for the window closed before: the default clip";
}

TEST_F(WindowsFixture, BackWorksOnlyWhileTheWindowIsOpen) {
  // The window has not been opened yet, so it has no stack to go back on and the call must pass
  // without effect.
  a.Back();
  EXPECT_TRUE(log.empty());
  controller.OpenEnqueue(EWindowType::Shop);
  a.Back();
  EXPECT_EQ(controller.Current(), EWindowType::MainWindow);
  log.clear();
  a.Back();
  EXPECT_TRUE(log.empty()) << "a closed window forgot the stack";
}

TEST_F(WindowsFixture, ViewRemembersTheParentGivenBeforeItExisted) {
  auto& point = app.GetScene().CreateObject("WindowPoint");
  // The window has no view at this point, so it keeps the parent itself and passes it on when the
  // view is set during opening.
  a.SetParent(&point);
  EXPECT_EQ(viewA.Owner().Parent(), nullptr);
  controller.OpenEnqueue(EWindowType::Shop);
  EXPECT_EQ(viewA.Owner().Parent(), &point);
}

TEST_F(WindowsFixture, TweenAnimationPopsInAndFadesOut) {
  viewA.Owner().AddComponent<WindowAnimation>();
  auto& tween = viewA.Owner().AddComponent<TweenViewAnimation>();
  auto& sprite = viewA.Owner().AddComponent<engine::SpriteRenderer>();
  sprite.SetColor({255, 255, 255, 200});
  controller.OpenEnqueue(EWindowType::Shop);
  EXPECT_TRUE(tween.IsPlaying());
  // The tween applies its first pose within the request, so the view is not seen at full size
  // before the first frame.
  EXPECT_LT(viewA.Owner().GetTransform().localScale.x, 1.0f);
  float largest = 0.0f;
  int frames = 0;
  while (controller.IsWindowSwitching() && frames < 100) {
    app.Step(1, 0.01f);
    // The peak has to be sampled every frame: the scale rises above 1 on the way and is back at
    // exactly 1 by the end.
    largest = std::max(largest, viewA.Owner().GetTransform().localScale.x);
    ++frames;
  }
  EXPECT_NEAR(frames, 25, 1) << "0.25 s";
  EXPECT_GT(largest, 1.0f) << "overshoot";
  EXPECT_FLOAT_EQ(viewA.Owner().GetTransform().localScale.x, 1.0f);
  EXPECT_EQ(sprite.GetColor().a, 200);

  controller.BackOnce();
  // After 0.08 s the fade is under way and alpha is below 200. Ten more frames, 0.18 s in total,
  // are enough for it to end and the view to be switched off.
  app.Step(8, 0.01f);
  EXPECT_LT(sprite.GetColor().a, 200);
  app.Step(10, 0.01f);
  EXPECT_FALSE(controller.IsWindowSwitching());
  EXPECT_FALSE(viewA.Owner().ActiveSelf());
  EXPECT_EQ(sprite.GetColor().a, 200) << "colours come back for the next opening";
}

TEST_F(WindowsFixture, DesignerClipsPlayThroughTheClipPlayer) {
  viewA.Owner().AddComponent<WindowAnimation>();
  auto& player = viewA.Owner().AddComponent<engine::ClipPlayer>();
  viewA.Owner().AddComponent<ClipViewAnimation>();
  engine::AnimationClip open;
  open.name = WindowAnimation::kDefaultOpenName;
  // The clip's length is not set here. The expected 0.2 s is the time of the curve's last key, at
  // which the scale reaches 1.
  open.curves.push_back({"", engine::ClipProperty::ScaleX, "", engine::AnimationCurve::Linear(0.0f, 0.5f, 0.2f, 1.0f)});
  player.AddClip(open);
  controller.OpenEnqueue(EWindowType::Shop);
  EXPECT_TRUE(controller.IsWindowSwitching());
  int frames = 0;
  while (controller.IsWindowSwitching() && frames < 50) {
    app.Step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 10, 1) << "0.2 s at 0.02 s a frame";
  EXPECT_FLOAT_EQ(viewA.Owner().GetTransform().localScale.x, 1.0f);
  // The player has only the open clip, so there is no close clip to wait for and the switch back
  // completes inside this call.
  controller.BackOnce();
  EXPECT_FALSE(controller.IsWindowSwitching()) << "no close clip: closes at the first check";
}

TEST_F(WindowsFixture, WindowWithoutViewCannotOpenAndTheStackGoesOn) {
  // The failed opening ends up in this log and does not leave OpenEnqueue as an exception, so the
  // caller carries on normally.
  ui::test::ExceptionLog exceptions;
  struct Viewless : AbstractWindow {
    EWindowType Type() const override { return EWindowType::Journal; }
  } viewless;
  storage.Add(viewless);
  controller.OpenEnqueue(EWindowType::Journal);
  // An ASSERT, because the next line reads the first entry and must not run on an empty list.
  ASSERT_EQ(exceptions.lines.size(), 1u);
  EXPECT_NE(exceptions.lines[0].find("no view"), std::string::npos);
  // The window stays current although it could not be shown, and the switch is finished, so later
  // requests are not blocked.
  EXPECT_EQ(controller.Current(), EWindowType::Journal);
  EXPECT_FALSE(controller.IsWindowSwitching());
}

// ---- panels ----

class AttachSettings : public IPanelAttachSettingsProvider {
 public:
  EAttachableUiElementType GetAttachElement(EPanelType) override { return EAttachableUiElementType::Panel; }
};

class TestPanelView : public AbstractClickablePanelView {};

class CoinsPanel : public AbstractPanel {
 public:
  CoinsPanel(IPanelView* view, IPanelAttachSettingsProvider& attach) : AbstractPanel(view, attach) {}
  EPanelType Type() const override { return EPanelType::Coins; }
};

class FakeFade : public engine::Component, public IFadingStateAnimation {
 public:
  engine::Event<>& OnFadeStart() override { return start; }
  engine::Event<>& OnFadeFinish() override { return finish; }
  // Start is raised at once but finish never is. A test raises finish itself and can therefore
  // look at the panel for as long as it likes in the middle of a fade.
  void SetState(bool appear, float) override {
    // A panel that appears has to be active before its fade starts; one that disappears is left
    // active here.
    if (appear) Owner().SetActive(true);
    start.Raise();
    calls.push_back(appear ? "in" : "out");
  }
  void TryForceState() override { calls.push_back("force"); }
  void ResetState() override {}
  engine::Event<> start, finish;
  std::vector<std::string> calls;
};

struct PanelsFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  AttachSettings attach;
  // Inactive from the start: the view has never been enabled.
  engine::GameObject& object = Inactive(app.GetScene().CreateObject("CoinsPanel"));
  // The component is added while the object is inactive, so the view has not been enabled before
  // the first Show. TryAppear depends on that difference.
  TestPanelView& view = object.AddComponent<TestPanelView>();
  CoinsPanel panel{&view, attach};
  std::vector<std::string> events;
  // Declared after the event list and the panel, so it is destroyed first and its handlers are
  // gone before the things they use.
  engine::SubscriptionBag subs;
  static engine::GameObject& Inactive(engine::GameObject& o) {
    o.SetActive(false);
    return o;
  }
  void SetUp() override {
    subs += panel.OnPanelStateChanged().Subscribe(
        [this](IPanel&, bool shown) { events.push_back(shown ? "shown" : "hidden"); });
    subs += panel.OnPanelBeforeFading().Subscribe(
        [this](IPanel&, bool in) { events.push_back(in ? "fading in" : "fading out"); });
  }
};

TEST_F(PanelsFixture, ShowTwiceSubscribesOnceAndHideReportsHidden) {
  panel.Show();
  panel.Show();
  EXPECT_TRUE(panel.State());
  // The second Show finds the panel already shown and reports nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"fading in", "shown"})) << "an active view raises no second fade";
  panel.Hide();
  EXPECT_FALSE(panel.State());
  // A second subscription made by the repeated Show would appear here as a doubled "fading out" or
  // "hidden".
  EXPECT_EQ(events, (std::vector<std::string>{"fading in", "shown", "fading out", "hidden"}));
  EXPECT_EQ(panel.AttachOptions(), EAttachableUiElementType::Panel);
}

TEST_F(PanelsFixture, FadeLocksInputUntilItFinishes) {
  auto& fade = object.AddComponent<FakeFade>();
  std::vector<std::string> fades;
  subs += panel.OnPanelStartFading().Subscribe([&](IPanel& p) {
    fades.push_back("start");
    EXPECT_EQ(&p, static_cast<IPanel*>(&panel));
  });
  subs += panel.OnPanelFinishFading().Subscribe([&](IPanel&) { fades.push_back("finish"); });
  panel.Show();
  EXPECT_EQ(fade.calls, std::vector<std::string>{"in"});
  // The fade has started and not finished, so input stays locked although the panel is already
  // active.
  EXPECT_FALSE(view.IsInteractable()) << "no input while fading";
  EXPECT_EQ(fades, std::vector<std::string>{"start"});
  fade.finish.Raise();
  EXPECT_TRUE(view.IsInteractable());
  EXPECT_EQ(fades, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(events, (std::vector<std::string>{"fading in", "shown"}));
}

TEST_F(PanelsFixture, TryForceShowNeedsAViewThatWasEnabledBefore) {
  auto& fade = object.AddComponent<FakeFade>();
  // The view has never been enabled, so the request does not reach the fade at all. After Show the
  // same call gets through and is recorded as "force".
  panel.TryAppear();
  EXPECT_TRUE(fade.calls.empty());
  panel.Show();
  panel.TryAppear();
  EXPECT_EQ(fade.calls, (std::vector<std::string>{"in", "force"}));
}

// While the panel fades its button is not interactable: no tap, no pressed tint.
TEST_F(PanelsFixture, AFadingPanelsButtonIsNotInteractable) {
  auto& button = object.AddComponent<engine::Button>();
  auto& fade = object.AddComponent<FakeFade>();
  panel.Show();
  EXPECT_EQ(fade.calls, (std::vector<std::string>{"in"}));
  EXPECT_FALSE(button.IsInteractable()) << "the fade has started";
  fade.finish.Raise();
  EXPECT_TRUE(button.IsInteractable());
  // LookInput(true) blocks the button without any fade running, and false makes it usable again.
  panel.LookInput(true);
  EXPECT_FALSE(button.IsInteractable());
  panel.LookInput(false);
  EXPECT_TRUE(button.IsInteractable());
}

TEST_F(PanelsFixture, ClickableViewWithoutButtonStillClicks) {
  int clicks = 0;
  auto sub = view.OnClick.Subscribe([&] { ++clicks; });
  // The lock stops OnButtonClick but not ForceOnClick, which raises the event regardless.
  view.LockInput(true);
  view.OnButtonClick();
  EXPECT_EQ(clicks, 0);
  view.ForceOnClick();
  EXPECT_EQ(clicks, 1);
  // After Dispose the subscriber is gone, so even a forced click no longer reaches it and the
  // count stays at 1.
  view.Dispose();
  view.ForceOnClick();
  EXPECT_EQ(clicks, 1);
}

TEST(Panels, ShowWithoutViewIsRefusedAndHideDoesNothing) {
  AttachSettings attach;
  CoinsPanel panel(nullptr, attach);
  fakes::ErrorLog errors;
  // Without a view there is nothing to hide or force, so both calls pass silently. Only Show,
  // which cannot do what was asked, logs an error, and the state stays false.
  panel.Hide();
  panel.TryAppear();
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  panel.Show();
  EXPECT_TRUE(errors.OneLineWith({"AbstractPanel", "Show"})) << errors.All();
  EXPECT_FALSE(panel.State()) << "nothing changed";
}

}  // namespace
