/*
 * Checks the start sequence of InitializeMediator: data objects first, then the ordered ones
 * sorted by their order value, then the common ones, and OnDone last. Small recording objects
 * append their names to one global list, so a test can compare the calls of all phases as a single
 * sequence. The list outlives a test, so the tests that compare it clear it first.
 */
#include "app/initialization.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace app;

std::vector<std::string> g_calls;

struct Data : IDataInitializable {
  explicit Data(std::string n) : n_(std::move(n)) {}
  void Initialize() override { g_calls.push_back(n_); }
  std::string n_;
};
struct Ordered : IOrderedInitializable {
  Ordered(std::string n, EInitializationOrder o) : n_(std::move(n)), o_(o) {}
  EInitializationOrder InitializationOrder() const override { return o_; }
  void Initialize() override {
    g_calls.push_back(n_);
    // Thrown after the name is recorded, so the list still shows that this step was reached.
    if (throws) throw std::runtime_error("init failed");
  }
  std::string n_;
  EInitializationOrder o_;
  bool throws = false;
};
struct Common : ICommonInitializable {
  explicit Common(std::string n) : n_(std::move(n)) {}
  void Initialize() override { g_calls.push_back(n_); }
  std::string n_;
};

TEST(InitializeMediator, PhasesInOrderWithAStableSortOfOrders) {
  g_calls.clear();
  Common c1("common1"), c2("common2");
  Ordered loc("localization999", EInitializationOrder::LocalizationController),
      sw("switcher-2", EInitializationOrder::SceneSwitcher), p1("pools99a", EInitializationOrder::Pools),
      p2("pools99b", EInitializationOrder::Pools), gi("gameinfo1", EInitializationOrder::GameInfo);
  Data d1("data1"), d2("data2");
  // The ordered objects go in as loc, p1, sw, p2, gi and run as sw, gi, p1, p2, loc. p1 and p2
  // share the Pools order, so they keep the places they had relative to each other.
  InitializeMediator m({&c1, &c2}, {&loc, &p1, &sw, &p2, &gi}, {&d1, &d2});
  int done = 0;
  auto sub = m.OnDone.Subscribe([&] { ++done; });
  m.Initialize();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"data1", "data2", "switcher-2", "gameinfo1", "pools99a", "pools99b",
                                               "localization999", "common1", "common2"}));
  EXPECT_EQ(done, 1);
  auto lateSub = m.OnDone.Subscribe([&] { ++done; });
  m.Initialize();
  EXPECT_EQ(done, 1) << "runs once; a late subscriber is never called";
}

// The saved state's change around a start: everything it runs happens inside.
struct SavedChange : ISavedChangeRunner {
  void RunAsOneChange(const std::function<void()>& work) override {
    g_calls.push_back("begin");
    // The work is run before this returns, so the two marks enclose everything the mediator does
    // in it.
    work();
    g_calls.push_back("end");
  }
};

TEST(InitializeMediator, TheWholeStartWithOnDonesListenersIsOneSavedChange) {
  g_calls.clear();
  Data d("data");
  Ordered o("ordered", EInitializationOrder::GameInfo);
  Common c("common");
  SavedChange change;
  InitializeMediator m({&c}, {&o}, {&d}, &change);
  auto sub = m.OnDone.Subscribe([] { g_calls.push_back("done"); });
  m.Initialize();
  // "done" stands before "end": what the listeners of OnDone do still belongs to the same change.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"begin", "data", "ordered", "common", "done", "end"}));
}

TEST(InitializeMediator, EmptyScopeIsDoneAtOnce) {
  InitializeMediator m({}, {}, {});
  bool done = false;
  // Subscribing has to come before Initialize, since OnDone is raised inside that call even with
  // nothing to initialize.
  auto sub = m.OnDone.Subscribe([&] { done = true; });
  m.Initialize();
  EXPECT_TRUE(done);
}

TEST(InitializeMediator, AThrowStopsTheRunWithoutOnDone) {
  g_calls.clear();
  Ordered first("first", EInitializationOrder::GameInfo), second("second", EInitializationOrder::Pools);
  first.throws = true;
  Common c("common");
  // second is passed first, but GameInfo sorts before Pools, so first runs and throws. Neither
  // second nor the common phase is reached, and the exception goes on to the caller.
  InitializeMediator m({&c}, {&second, &first}, {});
  bool done = false;
  auto sub = m.OnDone.Subscribe([&] { done = true; });
  EXPECT_THROW(m.Initialize(), std::runtime_error);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(done);
}

}  // namespace
