/*
 * Checks the window stack kept by WindowsController: what is on it, which window is current, the
 * separate front window, and the before-switch and after-switch notifications. Stack joins a real
 * controller, storage and facade to fake windows and settings. The table runs operations on
 * windows that report at once, so a switch is over when the call returns. Other tests use deferred
 * windows and call FinishOpen and FinishClose to look at a switch half way. Initialize has to come
 * first, since it puts MainWindow at the bottom of the stack and operations before it are refused.
 */
#include "ui/windows/windows_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/ui_facade.h"
#include "window_test_doubles.h"

namespace {

using namespace ui;
using ui::test::ExceptionLog;
using ui::test::FakeOpenSettings;
using ui::test::FakeWindow;

// A, B and C serve as ordinary windows. F is a front window only because Stack enters it in the
// fake settings' front list.
constexpr EWindowType kMain = EWindowType::MainWindow;
constexpr EWindowType A = EWindowType::Shop;
constexpr EWindowType B = EWindowType::Settings;
constexpr EWindowType C = EWindowType::Journal;
constexpr EWindowType F = EWindowType::ConnectionLost;  // a front window
constexpr EWindowType kNone = EWindowType::None;

// Text form of one notification: kind, new window, old window, with types as numbers. Shop (2)
// opened over MainWindow (1) gives "before 2 1".
std::string Ev(const char* kind, EWindowType n, EWindowType o) {
  return std::string(kind) + " " + ui::test::TypeName(n) + " " + ui::test::TypeName(o);
}

// The controller with what it needs around it. With `deferred` the four fake windows wait for
// FinishOpen and FinishClose; `mainWindow` reports at once either way, so Initialize completes in
// both modes.
struct Stack {
  explicit Stack(bool deferred = false) {
    for (EWindowType t : {A, B, C, F}) windows[t] = std::make_unique<FakeWindow>(t, deferred);
    // The list holds raw pointers; the objects belong to `mainWindow` and `windows`. MainWindow
    // has to be in it because Initialize opens that window.
    std::vector<IWindow*> list{&mainWindow};
    for (auto& [t, w] : windows) list.push_back(w.get());
    storage = std::make_unique<WindowsStorage>(list);
    // No WindowOpenSetting is added, so Get answers null for these windows; the tests rely on the
    // front list alone.
    settings.front.insert(F);
    controller = std::make_unique<WindowsController>(*storage, facade, settings);
    // The event is recorded before the hook runs, so it is in `events` even when the hook throws.
    // The hook is looked up at each notification, so a test can set it after construction.
    controller->ListenToBeforeSwitch([this](EWindowType n, EWindowType o) {
      events.push_back(Ev("before", n, o));
      if (onBefore) onBefore(n, o);
    });
    controller->ListenToAfterSwitch([this](EWindowType n, EWindowType o) {
      events.push_back(Ev("after", n, o));
      if (onAfter) onAfter(n, o);
    });
  }
  // Throws std::out_of_range for a type other than A, B, C and F, MainWindow included.
  FakeWindow& W(EWindowType t) { return *windows.at(t); }

  EmptyWindow mainWindow;
  std::map<EWindowType, std::unique_ptr<FakeWindow>> windows;
  std::unique_ptr<WindowsStorage> storage;
  FakeOpenSettings settings;
  UiController facade;
  // Built from storage, facade and settings and declared after them, so it is destroyed before
  // they are. Keep this order.
  std::unique_ptr<WindowsController> controller;
  std::vector<std::string> events;
  std::function<void(EWindowType, EWindowType)> onBefore;
  std::function<void(EWindowType, EWindowType)> onAfter;
};

enum class Op { Enqueue, Replace, Single, Back, BackFull };

// Back and BackFull ignore `t`, as they work on whatever is open.
void Apply(WindowsController& c, Op op, EWindowType t = kNone) {
  switch (op) {
    case Op::Enqueue: c.OpenEnqueue(t); break;
    case Op::Replace: c.OpenReplace(t); break;
    case Op::Single: c.OpenSingle(t); break;
    case Op::Back: c.BackOnce(); break;
    case Op::BackFull: c.BackFull(); break;
  }
}

struct Step {
  Op op;
  EWindowType type = kNone;
};

// One table row: `setup` runs first, then `step`, and the other fields tell what must hold
// afterwards. `stack` runs from bottom to top. A front window is not on it and does not change
// `current`; it shows in `front`, which is kNone when there is none.
struct StackCase {
  const char* name;
  std::vector<Step> setup;
  Step step;
  std::vector<EWindowType> stack;
  EWindowType current;
  EWindowType front;
  std::vector<std::string> events;  // of `step` only
};

class WindowStackTable : public ::testing::TestWithParam<StackCase> {};

// The windows have to report at once here: with deferred ones the first setup step would still be
// switching and the next would be refused.
TEST_P(WindowStackTable, OperationChangesStackAndNotifies) {
  const StackCase& c = GetParam();
  Stack s;
  s.controller->Initialize();
  for (const Step& step : c.setup) Apply(*s.controller, step.op, step.type);
  // Drops the notifications of Initialize and `setup`, so the comparison covers `step` alone.
  s.events.clear();
  Apply(*s.controller, c.step.op, c.step.type);
  EXPECT_EQ(s.controller->StackTypes(), c.stack);
  EXPECT_EQ(s.controller->Current(), c.current);
  EXPECT_EQ(s.controller->FrontWindow(), c.front);
  EXPECT_EQ(s.events, c.events);
  EXPECT_FALSE(s.controller->IsWindowSwitching());
}

// From {kMain, A, B}, Single C leaves {kMain, C} and reports one switch, from B to C; A gets no
// notification of its own. Opening front window F gives kNone as the old window and leaves the
// stack alone. Closing F over A raises before-switch with A as the new window and no after-switch.
// Refused operations expect an empty event list. Row names become part of the test names, so they
// must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    WindowStack, WindowStackTable,
    ::testing::Values(
        StackCase{
            "EnqueueOverMain", {}, {Op::Enqueue, A}, {kMain, A}, A, kNone, {Ev("before", A, kMain), Ev("after", A, kMain)}},
        StackCase{"EnqueueKeepsCurrentBelow",
                  {{Op::Enqueue, A}},
                  {Op::Enqueue, B},
                  {kMain, A, B},
                  B,
                  kNone,
                  {Ev("before", B, A), Ev("after", B, A)}},
        StackCase{"EnqueueOfDeeperTypePushesAgain",
                  {{Op::Enqueue, A}, {Op::Enqueue, B}},
                  {Op::Enqueue, A},
                  {kMain, A, B, A},
                  A,
                  kNone,
                  {Ev("before", A, B), Ev("after", A, B)}},
        StackCase{"ReplaceOverOnlyMainKeepsMain",
                  {},
                  {Op::Replace, A},
                  {kMain, A},
                  A,
                  kNone,
                  {Ev("before", A, kMain), Ev("after", A, kMain)}},
        StackCase{"ReplaceSwapsTop",
                  {{Op::Enqueue, A}},
                  {Op::Replace, B},
                  {kMain, B},
                  B,
                  kNone,
                  {Ev("before", B, A), Ev("after", B, A)}},
        StackCase{"SingleLeavesOnlyMainBelow",
                  {{Op::Enqueue, A}, {Op::Enqueue, B}},
                  {Op::Single, C},
                  {kMain, C},
                  C,
                  kNone,
                  {Ev("before", C, B), Ev("after", C, B)}},
        StackCase{"SingleFrontLeavesStack",
                  {{Op::Enqueue, A}},
                  {Op::Single, F},
                  {kMain, A},
                  A,
                  F,
                  {Ev("before", F, kNone), Ev("after", F, kNone)}},
        StackCase{"BackOnceClosesFrontWindowFirst",
                  {{Op::Enqueue, A}, {Op::Single, F}},
                  {Op::Back},
                  {kMain, A},
                  A,
                  kNone,
                  {Ev("before", A, F)}},
        StackCase{"BackOncePopsOne",
                  {{Op::Enqueue, A}, {Op::Enqueue, B}},
                  {Op::Back},
                  {kMain, A},
                  A,
                  kNone,
                  {Ev("before", A, B), Ev("after", A, B)}},
        StackCase{"BackFullReturnsToMain",
                  {{Op::Enqueue, A}, {Op::Enqueue, B}},
                  {Op::BackFull},
                  {kMain},
                  kMain,
                  kNone,
                  {Ev("before", kMain, B), Ev("after", kMain, B)}},
        StackCase{"StackSwitchBeneathFrontWindow",
                  {{Op::Enqueue, A}, {Op::Single, F}},
                  {Op::Enqueue, B},
                  {kMain, A, B},
                  B,
                  F,
                  {Ev("before", B, A), Ev("after", B, A)}},
        StackCase{"BackFullLeavesFrontWindow",
                  {{Op::Enqueue, A}, {Op::Single, F}},
                  {Op::BackFull},
                  {kMain},
                  kMain,
                  F,
                  {Ev("before", kMain, A), Ev("after", kMain, A)}},
        // Guards: refused without a trace.
        StackCase{"RefusesMainWindow", {{Op::Enqueue, A}}, {Op::Enqueue, kMain}, {kMain, A}, A, kNone, {}},
        StackCase{"RefusesCurrentWindow", {{Op::Enqueue, A}}, {Op::Enqueue, A}, {kMain, A}, A, kNone, {}},
        StackCase{"RefusesReplaceByCurrent", {{Op::Enqueue, A}}, {Op::Replace, A}, {kMain, A}, A, kNone, {}},
        StackCase{"RefusesSingleOfCurrent", {{Op::Enqueue, A}}, {Op::Single, A}, {kMain, A}, A, kNone, {}},
        StackCase{"RefusesBackOnceAtMain", {}, {Op::Back}, {kMain}, kMain, kNone, {}},
        StackCase{"RefusesBackFullAtMain", {}, {Op::BackFull}, {kMain}, kMain, kNone, {}},
        StackCase{"RefusesSecondFrontWindow", {{Op::Single, F}}, {Op::Single, F}, {kMain}, kMain, F, {}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

TEST(WindowStack, InitializeOpensMainWindowAndNotifiesBoth) {
  Stack s;
  // Nothing is open yet, which is why the first switch names kNone as its old window.
  EXPECT_EQ(s.controller->Current(), kNone);
  s.controller->Initialize();
  EXPECT_EQ(s.controller->StackTypes(), std::vector<EWindowType>{kMain});
  EXPECT_EQ(s.controller->Current(), kMain);
  EXPECT_EQ(s.events, (std::vector<std::string>{Ev("before", kMain, kNone), Ev("after", kMain, kNone)}));
  EXPECT_EQ(s.facade.Current(), kMain) << "the stack registered with the facade";
}

TEST(WindowStack, EveryOperationIsRefusedBeforeInitialize) {
  Stack s;
  s.controller->OpenEnqueue(A);
  s.controller->OpenReplace(A);
  s.controller->OpenSingle(B);
  s.controller->OpenSingle(F);
  s.controller->BackOnce();
  s.controller->BackFull();
  EXPECT_TRUE(s.events.empty());
  EXPECT_TRUE(s.controller->StackTypes().empty());
  EXPECT_EQ(s.controller->Current(), kNone);
  for (auto& [t, w] : s.windows) EXPECT_TRUE(w->log.empty()) << ui::test::TypeName(t);
}

TEST(WindowStack, AnimatedSwitchRunsCloseThenOpenThenAfterSwitch) {
  Stack s(/*deferred=*/true);
  s.controller->Initialize();
  s.controller->OpenEnqueue(A);
  // Until A has reported opened, the request for B below would be refused.
  s.W(A).FinishOpen();
  s.events.clear();

  // Raises before-switch and tells A to close, then stops there until A reports.
  s.controller->OpenEnqueue(B);
  EXPECT_EQ(s.events, std::vector<std::string>{Ev("before", B, A)});
  EXPECT_EQ(s.W(A).log.back(), "close to " + ui::test::TypeName(B));
  EXPECT_TRUE(s.W(B).log.empty()) << "B waits for A's close";
  EXPECT_EQ(s.controller->Current(), A) << "Current changes when the old window has closed";
  EXPECT_TRUE(s.controller->IsWindowSwitching());

  // The next stage runs inside this call: B becomes current and is told to open, coming from A.
  // The switch lasts until B reports too.
  s.W(A).FinishClose();
  EXPECT_EQ(s.controller->Current(), B);
  EXPECT_EQ(s.W(B).log, std::vector<std::string>{"open from " + ui::test::TypeName(A)});
  EXPECT_TRUE(s.controller->IsWindowSwitching());
  EXPECT_EQ(s.events.size(), 1u) << "no after-switch until B has opened";

  s.W(B).FinishOpen();
  EXPECT_FALSE(s.controller->IsWindowSwitching());
  EXPECT_EQ(s.events, (std::vector<std::string>{Ev("before", B, A), Ev("after", B, A)}));
}

TEST(WindowStack, RequestsDuringASwitchAreRefusedButAfterSwitchListenersMayOpen) {
  Stack s(/*deferred=*/true);
  s.controller->Initialize();
  s.controller->OpenEnqueue(A);  // MainWindow closes at once, A opens later
  ASSERT_TRUE(s.controller->IsWindowSwitching());
  // Requests made during a switch are dropped, not queued: B opens later only because the listener
  // below asks again.
  s.controller->OpenEnqueue(B);
  s.controller->OpenReplace(B);
  s.controller->OpenSingle(B);
  s.controller->OpenSingle(F);
  s.controller->BackOnce();
  s.controller->BackFull();
  EXPECT_EQ(s.controller->StackTypes(), (std::vector<EWindowType>{kMain, A}));
  EXPECT_TRUE(s.W(B).log.empty());
  EXPECT_TRUE(s.W(F).log.empty());

  // The switch is over when after-switch is raised.
  s.onAfter = [&](EWindowType n, EWindowType) {
    // Runs inside A's FinishOpen. The switching flag has to be cleared before after-switch is
    // raised, or this request would be refused like those above.
    if (n == A) s.controller->OpenEnqueue(B);
  };
  s.W(A).FinishOpen();
  // A has not reported closed yet, but B is already on the stack. StackTypes changes when the
  // switch starts, while Current waits for the old window's close.
  EXPECT_EQ(s.controller->StackTypes(), (std::vector<EWindowType>{kMain, A, B}));
  EXPECT_EQ(s.events.back(), Ev("before", B, A));
}

TEST(WindowStack, FrontWindowBackIsRefusedWhileItIsStillOpening) {
  Stack s(/*deferred=*/true);
  s.controller->Initialize();
  s.controller->OpenSingle(F);
  EXPECT_TRUE(s.controller->IsWindowSwitching());
  // F counts as switching until it reports opened, so this is refused and F's log keeps its single
  // entry.
  s.controller->BackOnce();
  EXPECT_EQ(s.W(F).log, std::vector<std::string>{"open from 0"}) << "a front window opens coming from None";
  s.W(F).FinishOpen();
  s.controller->BackOnce();
  // The 1 is MainWindow, the top of the stack that F gives way to. Closing F adds a before-switch
  // but no after-switch, even once it has finished.
  EXPECT_EQ(s.W(F).log.back(), "close to 1");
  s.W(F).FinishClose();
  EXPECT_EQ(s.controller->FrontWindow(), kNone);
  EXPECT_FALSE(s.controller->IsWindowSwitching());
  EXPECT_EQ(s.events, (std::vector<std::string>{Ev("before", kMain, kNone), Ev("after", kMain, kNone),
                                                Ev("before", F, kNone), Ev("after", F, kNone), Ev("before", kMain, F)}));
}

TEST(WindowStack, ClosingTheFrontWindowDoesNotReopenTheStackTop) {
  Stack s;
  s.controller->Initialize();
  s.controller->OpenEnqueue(A);
  s.controller->OpenSingle(F);
  // The log holds openings and closings alike, so an unchanged size shows that A was neither
  // reopened nor closed while F came and went.
  const auto opensOfA = s.W(A).log.size();
  s.controller->BackOnce();
  EXPECT_EQ(s.W(A).log.size(), opensOfA);
}

TEST(WindowStack, ReportsFromWindowsNotSwitchingAreIgnored) {
  Stack s(/*deferred=*/true);
  s.controller->Initialize();
  s.controller->OpenEnqueue(A);
  // The reports go straight to the controller because B and C were not started, and a FakeWindow
  // gets its listener in a start call. The three events counted below are before and after for
  // MainWindow and before for A; A's opening adds the fourth.
  s.controller->OnOpenned(s.W(B));  // B is neither opening nor closing
  s.controller->OnClosed(s.W(C));
  EXPECT_TRUE(s.controller->IsWindowSwitching());
  EXPECT_EQ(s.events.size(), 3u);
  s.W(A).FinishOpen();
  s.W(A).FinishOpen();  // a second report changes nothing either
  EXPECT_EQ(s.events.size(), 4u);
}

TEST(WindowStack, SecondCloseReportDoesNotOpenTheNewWindowTwice) {
  Stack s(/*deferred=*/true);
  s.controller->Initialize();
  s.controller->OpenEnqueue(A);
  s.W(A).FinishOpen();
  s.controller->OpenEnqueue(B);
  s.W(A).FinishClose();
  // The first report has already moved the switch on to opening B. Acting on this one as well
  // would give B's log a second entry.
  s.W(A).FinishClose();
  EXPECT_EQ(s.W(B).log.size(), 1u);
}

TEST(WindowStack, ThrowingListenerIsLoggedAndTheSwitchGoesOn) {
  // Declared before `s` and so destroyed after it, which keeps the log recorded for the stack's
  // whole life.
  ExceptionLog log;
  Stack s;
  s.controller->Initialize();
  // Set after Initialize, so MainWindow's own notifications do not throw. Opening A then raises
  // one notification of each kind, giving two log lines with the exceptions' texts.
  s.onBefore = [](EWindowType, EWindowType) { throw std::runtime_error("before went wrong"); };
  s.onAfter = [](EWindowType, EWindowType) { throw std::runtime_error("after went wrong"); };
  s.controller->OpenEnqueue(A);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"before went wrong", "after went wrong"}));
  EXPECT_EQ(s.controller->Current(), A);
  EXPECT_FALSE(s.controller->IsWindowSwitching());
  EXPECT_EQ(s.events.back(), Ev("after", A, kMain));
}

TEST(WindowStack, WindowThatThrowsWhileClosingCountsAsClosed) {
  ExceptionLog log;
  Stack s;
  s.controller->Initialize();
  s.controller->OpenEnqueue(A);
  // The fake throws before it calls OnClosed, so no report follows. The controller has to go on as
  // if A had closed, or the switch would wait for good and B would not open.
  s.W(A).throwOnClose = true;
  s.controller->OpenEnqueue(B);
  EXPECT_EQ(log.lines, std::vector<std::string>{"close failed"});
  EXPECT_EQ(s.controller->Current(), B);
  EXPECT_EQ(s.events.back(), Ev("after", B, A));
}

TEST(WindowStack, WindowThatThrowsWhileOpeningCountsAsOpened) {
  ExceptionLog log;
  Stack s;
  s.controller->Initialize();
  // No OnOpenned comes from A either. The switch still has to end with its after-switch, or the
  // later request for B would be refused.
  s.W(A).throwOnOpen = true;
  s.controller->OpenEnqueue(A);
  EXPECT_EQ(log.lines, std::vector<std::string>{"open failed"});
  EXPECT_FALSE(s.controller->IsWindowSwitching());
  EXPECT_EQ(s.events.back(), Ev("after", A, kMain));
  s.controller->OpenEnqueue(B);
  EXPECT_EQ(s.controller->Current(), B) << "the stack is usable afterwards";
}

TEST(WindowStack, TypeWithoutWindowIsRefusedWithAnError) {
  ExceptionLog log;
  Stack s;
  s.controller->Initialize();
  s.events.clear();
  // Health is number 19 and is not in the storage's list. The refusal comes before before-switch
  // and before the stack changes, and it is logged at error level, so it lands in `errors` and not
  // in `lines`.
  s.controller->OpenEnqueue(EWindowType::Health);
  EXPECT_TRUE(s.events.empty());
  EXPECT_EQ(s.controller->StackTypes(), std::vector<EWindowType>{kMain});
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("19"), std::string::npos);
}

TEST(WindowStack, DuplicateWindowTypeFailsTheStorage) {
  // Both windows are of type Shop, and the storage must hold one window per type, so its
  // constructor throws.
  FakeWindow a1(A), a2(A);
  EXPECT_THROW(WindowsStorage({&a1, &a2}), std::invalid_argument);
}

TEST(WindowStack, DisposeEndsEverything) {
  Stack s;
  s.controller->Initialize();
  s.controller->OpenEnqueue(A);
  s.controller->Dispose();
  // Cleared after Dispose, so the check below covers just the later requests.
  s.events.clear();
  s.controller->OpenEnqueue(B);
  s.controller->BackOnce();
  EXPECT_TRUE(s.events.empty());
  EXPECT_TRUE(s.controller->StackTypes().empty());
}

TEST(WindowStack, BackFromTheWindowGoesBackOnce) {
  Stack s;
  s.controller->Initialize();
  s.controller->OpenEnqueue(A);
  // B is not open, yet the top window A is popped, from {kMain, A} to {kMain}: the argument does
  // not choose what closes.
  s.controller->OnBack(s.W(B));  // whatever the window
  EXPECT_EQ(s.controller->Current(), kMain);
}

}  // namespace
