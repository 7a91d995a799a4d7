/*
 * Keeps the one list of registered event kinds and answers lookups by walking it in registration
 * order. RegisterEventKinds must run before the lookups, which find nothing in an empty list.
 * Lists that events extend are built by anchor and rank: an entry names the item it follows, and
 * its rank orders it among those with the same anchor.
 */
#include "app/event_kinds.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"

namespace app {

namespace {

std::vector<const EventKind*>& Registered() {
  // Allocated once and never deleted, so the list can still be read while other static objects are
  // destroyed at exit.
  static auto& kinds = *new std::vector<const EventKind*>();
  return kinds;
}

// Entries of one anchor in ascending rank, the kinds' order kept within a rank.
template <typename TEntry>
void SortBySlot(std::vector<const TEntry*>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TEntry* a, const TEntry* b) { return a->slot.rank < b->slot.rank; });
}

}  // namespace

const std::vector<const EventKind*>& EventKinds() { return Registered(); }

void RegisterEventKinds(std::vector<const EventKind*> kinds) {
  auto& registered = Registered();
  // Registering the same pointers in the same order again does nothing. Only the pointers are
  // kept, so the kinds must outlive every lookup.
  if (registered == kinds) return;
  // The name tables read the kinds as they are when first asked: a second set would
  // leave them answering for the first.
  if (!registered.empty()) throw std::logic_error("RegisterEventKinds: the event kinds are registered already");
  registered = std::move(kinds);
}

// The first match wins when two kinds share a value. The name returned is a view into the kind's
// own data.
std::optional<std::string_view> EventMemberName(EventMembers members, std::int32_t value) {
  for (const EventKind* kind : Registered())
    for (const EventMember& member : kind->*members)
      if (member.value == value) return member.name;
  return std::nullopt;
}

std::optional<std::int32_t> EventMemberValue(EventMembers members, std::string_view name) {
  for (const EventKind* kind : Registered())
    for (const EventMember& member : kind->*members)
      if (member.name == name) return member.value;
  return std::nullopt;
}

std::vector<EventMember> AllEventMembers(EventMembers members) {
  std::vector<EventMember> all;
  for (const EventKind* kind : Registered()) all.insert(all.end(), (kind->*members).begin(), (kind->*members).end());
  return all;
}

// For fixed names A, B and entries x (after A, rank 2), y (after A, rank 1) and z (no anchor), the
// result is z, A, y, x, B.
std::vector<std::string> WithEventEntries(const std::vector<std::string>& fixed, EventEntries entries) {
  std::vector<const EventEntry*> placed;
  for (const EventKind* kind : Registered())
    for (const EventEntry& entry : kind->*entries) placed.push_back(&entry);
  SortBySlot(placed);
  std::vector<std::string> out;
  std::vector<bool> used(placed.size(), false);
  // `used` places each entry once, even if its anchor occurs twice in `fixed`. Only fixed names
  // are tried as anchors, so an entry that follows another entry ends up in the last loop.
  auto addAfter = [&](std::string_view anchor) {
    for (std::size_t i = 0; i < placed.size(); ++i)
      if (!used[i] && placed[i]->slot.after == anchor) {
        used[i] = true;
        out.emplace_back(placed[i]->name);
      }
  };
  // Entries with an empty anchor go before the first fixed name.
  addAfter({});
  for (const std::string& name : fixed) {
    out.push_back(name);
    addAfter(name);
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (used[i]) continue;
    engine::Log::Error("Event kinds: the entry '" + std::string(placed[i]->name) + "' follows '" +
                       std::string(placed[i]->slot.after) + "', which its list lacks; put last");
    out.emplace_back(placed[i]->name);
  }
  return out;
}

// The pointers lead into the registered kinds themselves, not to copies. An anchor nobody follows
// gives an empty list, without an error.
std::vector<const EventFeature*> EventFeaturesAfter(std::string_view after) {
  std::vector<const EventFeature*> features;
  for (const EventKind* kind : Registered())
    for (const EventFeature& feature : kind->features)
      if (feature.slot.after == after) features.push_back(&feature);
  SortBySlot(features);
  return features;
}

std::vector<const EventAnalyticsRow*> HomeAnalyticsRowsAfter(std::string_view after) {
  std::vector<const EventAnalyticsRow*> rows;
  for (const EventKind* kind : Registered())
    for (const EventAnalyticsRow& row : kind->homeAnalyticsRows)
      if (row.slot.after == after) rows.push_back(&row);
  SortBySlot(rows);
  return rows;
}

}  // namespace app
