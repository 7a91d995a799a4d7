// The facade, the window events mediator and the element attacher with its sorting.
#include "ui/windows/window_events.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "fakes/log_capture.h"
#include "ui/windows/elements_attacher.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_controller.h"
#include "window_test_doubles.h"

namespace {

using namespace ui;
using ui::test::ExceptionLog;
using ui::test::FakeOpenSettings;
using ui::test::FakeWindow;

// Listens to both halves of a switch. Several listeners share one log, so the order of the entries
// shows the order of the calls.
struct RecordingListener : IBeforeWindowSwitchListener, IAfterWindowSwitchListener {
  RecordingListener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(&log) {}
  void OnBeforeWindowSwitch(EWindowType n, EWindowType o) override {
    log->push_back(name + " before " + ui::test::TypeName(n) + " " + ui::test::TypeName(o));
    if (throwOnce) {
      // The flag is cleared before throwing, so just one switch fails and the next one goes
      // through. The entry is written before the throw, so the log still shows that the listener
      // was reached.
      throwOnce = false;
      throw std::runtime_error(name + " failed");
    }
  }
  void OnAfterWindowSwitch(EWindowType n, EWindowType o) override {
    log->push_back(name + " after " + ui::test::TypeName(n) + " " + ui::test::TypeName(o));
  }
  std::string name;
  std::vector<std::string>* log;
  bool throwOnce = false;
};

// Constructing the controller with the facade does not connect them; Initialize does. Until then
// the facade names the main window as current and drops requests, and asking whether a window is
// switching logs an error and answers false.
TEST(UiFacade, ForwardsNothingUntilTheStackRegisters) {
  FakeOpenSettings settings;
  EmptyWindow mainWindow;
  FakeWindow shop(EWindowType::Shop);
  WindowsStorage storage({&mainWindow, &shop});
  UiController facade;
  WindowsController controller(storage, facade, settings);

  EXPECT_EQ(facade.Current(), EWindowType::MainWindow);
  facade.OpenEnqueue(EWindowType::Shop);
  facade.BackOnce();
  EXPECT_TRUE(shop.log.empty());
  {
    // The capture sits in its own block, so it covers this one query and ends before the
    // controller is initialized.
    fakes::ErrorLog errors;
    EXPECT_FALSE(facade.IsWindowSwitching());
    EXPECT_TRUE(errors.OneLineWith({"UiController", "IsWindowSwitching"})) << errors.All();
  }

  controller.Initialize();
  facade.OpenEnqueue(EWindowType::Shop);
  EXPECT_EQ(facade.Current(), EWindowType::Shop);
  EXPECT_FALSE(facade.IsWindowSwitching());
  facade.BackFull();
  EXPECT_EQ(facade.Current(), EWindowType::MainWindow);
}

class FakePanelsController : public IPanelsController {
 public:
  engine::Event<IPanel&>& OnPanelClick() override { return click; }
  engine::Event<EWindowType>& OnAfterSetActualState() override { return actual; }
  void SetAllHidedPermanently(bool value) override { hidden = value; }
  void SetState(EPanelType panelType, bool state) override { states[panelType] = state; }
  engine::Event<IPanel&> click;
  engine::Event<EWindowType> actual;
  bool hidden = false;
  std::map<EPanelType, bool> states;
};

TEST(UiFacade, PanelCallsReachThePanelsControllerOnlyOnceRegistered) {
  UiController facade;
  FakePanelsController panels;
  int early = 0;
  int late = 0;
  // Made before any panels controller exists, so it is not attached to the event raised below and
  // is not moved over later. Subscribers have to come after Register.
  auto earlySub = facade.OnAfterSetActualState().Subscribe([&](EWindowType) { ++early; });
  facade.SetState(EPanelType::Coins, true);
  facade.SetAllHidedPermanently(true);
  EXPECT_TRUE(panels.states.empty());
  EXPECT_FALSE(panels.hidden);

  facade.Register(panels);
  auto lateSub = facade.OnAfterSetActualState().Subscribe([&](EWindowType) { ++late; });
  // The same two calls as before registration. The earlier ones were dropped and not queued, so
  // they have to be made again.
  facade.SetState(EPanelType::Coins, true);
  facade.SetAllHidedPermanently(true);
  panels.actual.Raise(EWindowType::Shop);
  EXPECT_EQ(early, 0) << "a subscription made before registration is lost";
  EXPECT_EQ(late, 1);
  EXPECT_TRUE(panels.states.at(EPanelType::Coins));
  EXPECT_TRUE(panels.hidden);
}

struct MediatorFixture : ::testing::Test {
  std::vector<std::string> log;
  RecordingListener first{"first", log};
  RecordingListener second{"second", log};
  FakeOpenSettings settings;
  EmptyWindow mainWindow;
  FakeWindow shop{EWindowType::Shop};
  WindowsStorage storage{{&mainWindow, &shop}};
  UiController facade;
  WindowsController controller{storage, facade, settings};
  // Takes one list for the "before" event and one for "after". It is built before the controller
  // is initialized and so hears the very first switch.
  WindowEventsMediator mediator{{&first, &second}, {&first, &second}, controller};
};

TEST_F(MediatorFixture, FansEachSwitchOutToEveryListenerInOrder) {
  controller.Initialize();
  // Here 1 is the main window and 0 the previous type when no window has been open yet. All
  // listeners get "before" ahead of the first "after".
  EXPECT_EQ(log,
            (std::vector<std::string>{"first before 1 0", "second before 1 0", "first after 1 0", "second after 1 0"}));
}

TEST_F(MediatorFixture, ThrowingListenerStopsThatEventsFanOutOnly) {
  ExceptionLog exceptions;
  controller.Initialize();
  log.clear();
  // Set after Initialize, so the exception falls into the switch to Shop and not into the opening
  // of the main window.
  first.throwOnce = true;
  controller.OpenEnqueue(EWindowType::Shop);
  // "second before" is absent because the exception ended that round. The "after" round is
  // separate and reaches both, and the window still opens.
  EXPECT_EQ(log, (std::vector<std::string>{"first before 2 1", "first after 2 1", "second after 2 1"}));
  EXPECT_EQ(exceptions.lines, std::vector<std::string>{"first failed"});
  EXPECT_EQ(controller.Current(), EWindowType::Shop);

  log.clear();
  controller.BackOnce();
  EXPECT_EQ(log,
            (std::vector<std::string>{"first before 1 2", "second before 1 2", "first after 1 2", "second after 1 2"}))
      << "the next switch reaches everyone again";
}

TEST_F(MediatorFixture, DisposeEmptiesTheLists) {
  // Disposed ahead of Initialize, so even the first switch, which would otherwise write four
  // entries, leaves the log empty.
  mediator.Dispose();
  controller.Initialize();
  EXPECT_TRUE(log.empty());
}

// ---- attacher ----

class WindowEventsCanvas : public ICanvasUIProvider {
 public:
  // A type without an entry gives null, which the attacher has to take as leaving the element
  // where it is.
  engine::GameObject* FindAttachPoint(EAttachableUiElementType type) override {
    auto it = points.find(type);
    return it == points.end() ? nullptr : it->second;
  }
  std::map<EAttachableUiElementType, engine::GameObject*> points;
};

// A sort index of -1 and a null parent mean that nobody has set them, so a test can tell an
// untouched element from one given index 0.
struct FakeElement : ISetSortAttachableUiElement {
  FakeElement(EAttachableUiElementType at, float order = 0.0f) : at(at), order(order) {}
  EAttachableUiElementType AttachOptions() const override { return at; }
  void SetParent(engine::GameObject* p) override { parent = p; }
  float GetOrder() const override { return order; }
  void SetSortIndex(int index) override { sortIndex = index; }
  EAttachableUiElementType at;
  float order;
  engine::GameObject* parent = nullptr;
  int sortIndex = -1;
};

TEST(UiElementsAttacher, ParentsEachElementToItsPointAndLeavesOthers) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& windows = app.GetScene().CreateObject("Windows");
  WindowEventsCanvas canvas;
  canvas.points[EAttachableUiElementType::Window] = &windows;
  FakeElement window(EAttachableUiElementType::Window);
  FakeElement bubble(EAttachableUiElementType::Bubble);
  UiElementsAttacher attacher({&window, &bubble}, &canvas);
  EXPECT_EQ(attacher.InitializationOrder(), app::EInitializationOrder::UIElementsAttacher);
  attacher.Initialize();
  EXPECT_EQ(window.parent, &windows);
  EXPECT_EQ(bubble.parent, nullptr) << "no attach point: the element stays where it is";

  FakeElement lost(EAttachableUiElementType::Window);
  // Without a canvas there is no attach point for anything; initializing must still run through
  // and leave the element unparented.
  UiElementsAttacher withoutCanvas({&lost}, nullptr);
  withoutCanvas.Initialize();
  EXPECT_EQ(lost.parent, nullptr);
}

TEST(UiElementsAttacher, AttachesRealWindowsKeepingTheirLocalLayout) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& point = app.GetScene().CreateObject("WindowPoint");
  point.GetTransform().localPosition = {100, 200, 0};
  auto& viewObject = app.GetScene().CreateObject("ShopView");
  viewObject.GetTransform().localPosition = {5, 6, 0};
  struct ShopView : AbstractWindowView {};
  auto& view = viewObject.AddComponent<ShopView>();
  struct Shop : AbstractWindow {
    // The view is there from construction, so the parent reaches it during Initialize and does not
    // wait for an opening.
    explicit Shop(IWindowView* v) : AbstractWindow(v) {}
    EWindowType Type() const override { return EWindowType::Shop; }
  } shop(&view);
  WindowEventsCanvas canvas;
  canvas.points[EAttachableUiElementType::Window] = &point;
  UiElementsAttacher attacher({&shop}, &canvas);
  attacher.Initialize();
  EXPECT_EQ(viewObject.Parent(), &point);
  // Local x stays 5 under a parent at 100. Had the world position been kept instead, it would have
  // become 5 - 100 = -95.
  EXPECT_FLOAT_EQ(viewObject.GetTransform().localPosition.x, 5.0f);
}

TEST(UiElementsAttacherSorting, CentralElementsGetIndicesByOrderDescending) {
  using T = EAttachableUiElementType;
  FakeElement five(T::CentralPanelContainer, 5), nine(T::CentralPanelContainer, 9), elsewhere(T::Panel, 100),
      tieA(T::CentralPanelContainer, 1), tieB(T::CentralPanelContainer, 1);
  UiElementsAttacherSortingController sorting({&five, &elsewhere, &tieA, &nine, &tieB});
  sorting.Initialize();
  // The central orders 9, 5, 1 and 1 become indices 0 to 3. The element on another attach point is
  // skipped, although its order of 100 is the highest.
  EXPECT_EQ(nine.sortIndex, 0);
  EXPECT_EQ(five.sortIndex, 1);
  EXPECT_EQ(tieA.sortIndex, 2) << "equal orders keep list order";
  EXPECT_EQ(tieB.sortIndex, 3);
  EXPECT_EQ(elsewhere.sortIndex, -1);

  nine.order = 0;
  // Orders are read again before each switch. With nine lowered to 0 the sequence is 5, 1, 1, 0,
  // so five moves to the front and nine to index 3.
  sorting.OnBeforeWindowSwitch(EWindowType::Shop, EWindowType::MainWindow);
  EXPECT_EQ(five.sortIndex, 0);
  EXPECT_EQ(nine.sortIndex, 3);
}

}  // namespace
