// Multicast events: a raise calls the handlers subscribed when it began, in order, while
// handlers subscribe, unsubscribe, clear, raise again or destroy the event.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::Subscription;

TEST(Event, HandlersRunInSubscriptionOrderUntilTheirSubscriptionEnds) {
  Event<int> event;
  std::vector<std::string> calls;
  Subscription a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  Subscription b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Raise(1);
  // Ending one subscription leaves the other in place, so the second raise adds only "a2".
  b.Reset();
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
  EXPECT_EQ(event.SubscriberCount(), 1u);
  a.Reset();
  EXPECT_FALSE(event.HasSubscribers());
  event.Raise(3);
  EXPECT_EQ(calls.size(), 3u);
}

// What one handler does to the list shows from the next raise on, also from a raise it
// starts itself; the raise under way keeps the handlers it began with.
TEST(Event, ChangesDuringARaiseShowFromTheNextRaiseOn) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared ahead of the handler that captures them by reference, because it ends one and fills
  // the other while it runs.
  Subscription later, added;
  bool first = true;
  Subscription changer = event.Subscribe([&] {
    calls.push_back("changer");
    // Stops the recursion: the nested raise calls this handler again, and without the guard each
    // call would start another raise.
    if (!first) return;
    first = false;
    later.Reset();
    added = event.Subscribe([&] { calls.push_back("added"); });
    calls.push_back("[");
    event.Raise();
    calls.push_back("]");
  });
  later = event.Subscribe([&] { calls.push_back("later"); });
  event.Raise();
  // The nested raise sees the new list, so it calls "added" and not "later". The outer one still
  // calls "later", whose subscription has already ended, and never "added".
  EXPECT_EQ(calls, (std::vector<std::string>{"changer", "[", "changer", "added", "]", "later"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"changer", "added"}));
  EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(Event, ClearingOrDestroyingTheEventInAHandlerStillEndsTheRaiseItBegan) {
  {
    Event<> event;
    int calls = 0;
    Subscription a = event.Subscribe([&] {
      ++calls;
      event.Clear();
      EXPECT_FALSE(event.HasSubscribers());
    });
    Subscription b = event.Subscribe([&] { ++calls; });
    event.Raise();
    // The second handler still runs after Clear, because the raise had already begun with it.
    EXPECT_EQ(calls, 2);
    event.Raise();
    EXPECT_EQ(calls, 2);
    Subscription c = event.Subscribe([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 3);
  }
  {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    Subscription a = event->Subscribe([&] {
      ++calls;
      // Destroys the event while its Raise is on the stack and this very handler is running, so
      // the raise must keep its handlers alive without the event.
      event.reset();
    });
    Subscription b = event->Subscribe([&] { ++calls; });
    event->Raise();
    EXPECT_EQ(calls, 2);
    // A subscription may outlive its event and then reports itself inactive.
    EXPECT_FALSE(a.Active());
  }
}

TEST(Event, RaiseOnceDropsTheHandlersItCalledAlsoInsideARaise) {
  Event<int> event;
  std::vector<int> calls;
  Subscription again;
  Subscription once = event.Subscribe([&](int v) {
    calls.push_back(v);
    again = event.Subscribe([&](int w) { calls.push_back(10 * w); });
  });
  event.RaiseOnce(1);
  EXPECT_EQ(event.SubscriberCount(), 1u) << "the one added during it stays";
  event.RaiseOnce(2);
  event.Raise(3);
  // The first raise records 1 and adds a handler, the second calls only that one and records 10 *
  // 2 = 20, and the third finds nobody.
  EXPECT_EQ(calls, (std::vector<int>{1, 20}));

  Event<> inner;
  int outer = 0, dropped = 0;
  Subscription raiser = inner.Subscribe([&] {
    // Only the first call starts the nested raise, which would otherwise repeat without end.
    if (outer++ == 0) inner.RaiseOnce();
  });
  Subscription second = inner.Subscribe([&] { ++dropped; });
  inner.Raise();
  EXPECT_EQ(outer, 2);
  // The nested RaiseOnce calls both handlers and drops them; the outer raise then goes on to its
  // own second handler.
  EXPECT_EQ(dropped, 2) << "once by the raise once, once by the raise it was in";
  inner.Raise();
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(dropped, 2);
}

TEST(Event, AThrowingHandlerLeavesTheEventUsable) {
  Event<> event;
  int calls = 0;
  Subscription thrower;
  thrower = event.Subscribe([&] {
    // Ends its own subscription before throwing, so the next raise doesn't meet it again.
    thrower.Reset();
    throw std::runtime_error("no");
  });
  Subscription other = event.Subscribe([&] { ++calls; });
  EXPECT_THROW(event.Raise(), std::runtime_error);
  // The exception leaves Raise at once, so handlers after the thrower are skipped for that raise
  // but stay subscribed.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(event.SubscriberCount(), 1u);
  event.Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
