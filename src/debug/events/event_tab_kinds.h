#pragma once
// Each event's console tab and its view, thin kinds of the shared page: a view raises
// its own events for the plain buttons its event names (force start, force end, ...),
// and the tab acts when its view raises them. The rows themselves are the event's page
// (events/<event>/debug/). A page whose installer has no kind here is the shared page.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/events/event_debug_page.h"

namespace app {
struct EventConsolePage;
}

namespace debug {

// A page view whose button rows of the listed names raise the listed events.
class EventDebugConsoleTabView : public EventDebugPageView {
 public:
  engine::Event<>* ButtonEvent(std::string_view row) override;

 protected:
  using ButtonEvents = std::vector<std::pair<std::string_view, engine::Event<>*>>;
  virtual ButtonEvents Buttons() { return {}; }
};

class EventStoryProgressDebugConsoleTabView final : public EventDebugConsoleTabView {
 public:
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEnd;

 protected:
  ButtonEvents Buttons() override { return {{"ForceStart", &OnForceStart}, {"ForceEnd", &OnForceEnd}}; }
};

class EventCompetitionDebugConsoleTabView final : public EventDebugConsoleTabView {
 public:
  engine::Event<> OnResetBotsDebug;
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEndState;

 protected:
  ButtonEvents Buttons() override {
    return {{"ResetBotsDebug", &OnResetBotsDebug}, {"ForceStart", &OnForceStart}, {"ForceEndState", &OnForceEndState}};
  }
};

// The chain's home-scene tab and its chain-scene tab (force end only).
class EventChainDebugConsoleTabView final : public EventDebugConsoleTabView {
 public:
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEnd;

 protected:
  ButtonEvents Buttons() override { return {{"ForceStart", &OnForceStart}, {"ForceEnd", &OnForceEnd}}; }
};

class EventMoneyBoxDebugConsoleTabView final : public EventDebugConsoleTabView {
 public:
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEnd;
  engine::Event<> OnClear;

 protected:
  ButtonEvents Buttons() override {
    return {{"ForceStart", &OnForceStart}, {"ForceEnd", &OnForceEnd}, {"Clear", &OnClear}};
  }
};

class EventDuckDebugConsoleTabView final : public EventDebugConsoleTabView {
 public:
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEnd;

 protected:
  ButtonEvents Buttons() override { return {{"ForceStart", &OnForceStart}, {"ForceEnd", &OnForceEnd}}; }
};

class BattlePassDebugConsoleTabView final : public EventDebugConsoleTabView {
 public:
  engine::Event<> OnClear;
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEnd;
  engine::Event<> OnTakeAllRewards;

 protected:
  ButtonEvents Buttons() override {
    return {{"Clear", &OnClear},
            {"ForceStart", &OnForceStart},
            {"ForceEnd", &OnForceEnd},
            {"TakeAllRewards", &OnTakeAllRewards}};
  }
};

// The chest's, train's and room's buttons are console widgets: their views raise nothing
// of their own.
class DebugConsoleEventChestTabView final : public EventDebugConsoleTabView {};
class DebugConsoleEventTrainTabView final : public EventDebugConsoleTabView {};

class DebugConsoleEventRoomTabView final : public EventDebugConsoleTabView {
 public:
  // The room that force start starts.
  IDebugConsoleDropDownView& RoomsDropDown() { return DeclaredRow<DebugConsoleDropDownView>("Rooms"); }
};

// A tab over its own kind of view.
template <typename TView>
class EventDebugConsoleTab : public EventDebugPage {
 public:
  EventDebugConsoleTab(std::string name, TView& view, storage::IStorageTransactions& transactions)
      : EventDebugPage(std::move(name), view, transactions), _tabView(view) {}
  TView& View() const { return _tabView; }

 private:
  TView& _tabView;
};

class EventStoryProgressDebugConsoleTab final : public EventDebugConsoleTab<EventStoryProgressDebugConsoleTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};
class EventCompetitionDebugConsoleTab final : public EventDebugConsoleTab<EventCompetitionDebugConsoleTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};
class EventChainDebugConsoleTab final : public EventDebugConsoleTab<EventChainDebugConsoleTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};
class EventMoneyBoxDebugConsoleTab final : public EventDebugConsoleTab<EventMoneyBoxDebugConsoleTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};
class DebugConsoleEventChestTab final : public EventDebugConsoleTab<DebugConsoleEventChestTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};
class EventDuckDebugConsoleTab final : public EventDebugConsoleTab<EventDuckDebugConsoleTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};
class EventTrainDebugConsoleTab final : public EventDebugConsoleTab<DebugConsoleEventTrainTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};
class DebugConsoleEventRoomTab final : public EventDebugConsoleTab<DebugConsoleEventRoomTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};

// Binds the page's tab: its event's kind of tab where one is listed for its installer,
// the shared page otherwise.
void BindEventConsoleTab(engine::di::Scope& scope, engine::GameObject& root, const app::EventConsolePage& page);

void RegisterEventTabKindViews(engine::TemplateLibrary& templates);

}  // namespace debug
