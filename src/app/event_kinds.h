#pragma once
// A live-ops event as the libraries below the events see it: one description per event,
// filled in the event's own folder and registered with one line (events/event_kinds.cpp).
// The lists that span the game (configuration and window names, launcher names, the
// conditions' event names, the save layer's order, the saved-state view, the features,
// the debug console's pages) loop over the registered kinds and name no event.
//
// Lists whose order is observable keep it: an event's entry names the list's own entry
// it follows (an EventSlot), so the order is written where the entry is.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/event_launcher_type.h"

namespace contracts {
class IEventDebugPage;
}
namespace engine {
class GameObject;
class TemplateLibrary;
}  // namespace engine
namespace engine::di {
class Scope;
}

namespace app {

class FeatureInstaller;

// Where an event's entry sits in a list written elsewhere: just after that list's own
// entry `after`; entries after one anchor go in ascending `rank`, one event's entries of
// a rank in its own order.
struct EventSlot {
  std::string_view after;
  std::int32_t rank = 0;
};

// A member an event owns of an enumeration the game shares (its value stays where the
// enumeration declares it; the event gives its member name).
struct EventMember {
  std::int32_t value = 0;
  std::string_view name;

  EventMember() = default;
  template <typename TEnum>
  requires std::is_enum_v<TEnum>
  constexpr EventMember(TEnum member, std::string_view memberName)
      : value(static_cast<std::int32_t>(member)), name(memberName) {}
};

// A named entry of an ordered list (a storage key, a field of the saved-state view).
struct EventEntry {
  std::string_view name;
  EventSlot slot;
};

// A feature of the event in the composition's list.
struct EventFeature {
  std::unique_ptr<FeatureInstaller> (*make)() = nullptr;
  EventSlot slot;
};

template <typename TFeature>
std::unique_ptr<FeatureInstaller> MakeEventFeature() {
  return std::make_unique<TFeature>();
}

// A row the event binds into a scene's analytics rows, which another installer lists
// (the home scene's): bound just after that list's row `slot.after`.
struct EventAnalyticsRow {
  void (*bind)(engine::di::Scope&) = nullptr;
  EventSlot slot;
};

struct EventConsolePage;

// The event's own kind of console tab over a page (debug/events/event_tab_kind.h makes
// one): its view's template component and the tab with its view. A page without one gets
// the console's shared tab.
struct EventConsoleTab {
  void (*registerView)(engine::TemplateLibrary&) = nullptr;
  void (*bind)(engine::di::Scope&, engine::GameObject& root, const EventConsolePage&) = nullptr;
};

// A page of the event in the debug console: the console binds it in the scenes whose
// templates list its installer (the templates' lists order the tabs).
struct EventConsolePage {
  // The scene installer's name in those lists.
  std::string_view installer;
  // The tab's caption.
  std::string_view name;
  // Binds the page's class and what only the page uses into the scene scope.
  std::function<void(engine::di::Scope&)> bind;
  // Declares the bound page's rows.
  std::function<void(engine::di::Scope&, contracts::IEventDebugPage&)> declare;
  EventConsoleTab tab{};
};

struct EventKind {
  // Its folder under events/.
  std::string_view name{};
  // Its launcher members (ELauncherType), its own step first: that member's name is its
  // id in rules and in the conditions' reporters.
  std::vector<EventMember> launchers{};
  // Its configuration records (EConfigType).
  std::vector<EventMember> configs{};
  // Its windows (EWindowType).
  std::vector<EventMember> windows{};
  // Its members of the conditions' first-start and start-count enumerations.
  std::vector<EventMember> firstStart{};
  std::vector<EventMember> startCount{};
  // Its local notifications (ENotificationType).
  std::vector<EventMember> notifications{};
  // Its storage keys in the save layer's load order.
  std::vector<EventEntry> storages{};
  // Its fields in the saved-state view.
  std::vector<EventEntry> savedFields{};
  // Its features in the composition's list.
  std::vector<EventFeature> features{};
  // Its pages in the debug console (app/event_console_page.h makes one).
  std::vector<EventConsolePage> consolePages{};
  // Its reports among the home scene's analytics rows.
  std::vector<EventAnalyticsRow> homeAnalyticsRows{};
};

// Every registered kind, in registration order; empty until the composition registers.
const std::vector<const EventKind*>& EventKinds();

// Registers the game's kinds, once, before any list above is read; registering the same
// kinds again does nothing.
void RegisterEventKinds(std::vector<const EventKind*> kinds);

// The member of `members` (one of the kinds' lists above) with the value or the name.
using EventMembers = std::vector<EventMember> EventKind::*;
std::optional<std::string_view> EventMemberName(EventMembers members, std::int32_t value);
std::optional<std::int32_t> EventMemberValue(EventMembers members, std::string_view name);
// Every kind's members of `members`, in registration order.
std::vector<EventMember> AllEventMembers(EventMembers members);

// `fixed` with every kind's entries of `entries` set in their slots. An entry whose anchor
// `fixed` lacks is a fault of its kind: it goes last, logged.
using EventEntries = std::vector<EventEntry> EventKind::*;
std::vector<std::string> WithEventEntries(const std::vector<std::string>& fixed, EventEntries entries);

// The kinds' features anchored after `after`, in their slots' order.
std::vector<const EventFeature*> EventFeaturesAfter(std::string_view after);

// The kinds' home analytics rows anchored after `after`, in their slots' order.
std::vector<const EventAnalyticsRow*> HomeAnalyticsRowsAfter(std::string_view after);

}  // namespace app
