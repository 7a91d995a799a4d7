#pragma once
// Analytics events: a name and a table of parameters, fanned out to every analytics
// service by one mediator.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"

namespace contracts {

// A list of texts, in order ("Taps" of a home-scene view).
using AnalyticsList = std::vector<std::string>;
// std::monostate is a null value (a text that is absent).
using AnalyticsValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, AnalyticsList>;
// An event's parameters, in the order their keys were first added: each event's Part
// lists its keys in order, and every back end writes them so. Setting a key again keeps
// its place. Events carry a few dozen keys at most, so a lookup walks the list.
class AnalyticsParameters {
 public:
  using value_type = std::pair<std::string, AnalyticsValue>;
  using Entries = std::vector<value_type>;
  using iterator = Entries::iterator;
  using const_iterator = Entries::const_iterator;

  AnalyticsParameters() = default;
  AnalyticsParameters(std::initializer_list<value_type> entries) {
    for (const auto& entry : entries) (*this)[entry.first] = entry.second;
  }

  AnalyticsValue& operator[](const std::string& key) {
    if (auto found = find(key); found != end()) return found->second;
    return _entries.emplace_back(key, AnalyticsValue{}).second;
  }
  // A key already present keeps its value, as a map's emplace does.
  template <typename V>
  std::pair<iterator, bool> emplace(const std::string& key, V&& value) {
    if (auto found = find(key); found != end()) return {found, false};
    _entries.emplace_back(key, AnalyticsValue(std::forward<V>(value)));
    return {std::prev(_entries.end()), true};
  }
  template <typename V>
  std::pair<iterator, bool> insert_or_assign(const std::string& key, V&& value) {
    if (auto found = find(key); found != end()) {
      found->second = std::forward<V>(value);
      return {found, false};
    }
    return emplace(key, std::forward<V>(value));
  }
  iterator find(const std::string& key) {
    return std::find_if(_entries.begin(), _entries.end(), [&key](const value_type& e) { return e.first == key; });
  }
  const_iterator find(const std::string& key) const {
    return std::find_if(_entries.begin(), _entries.end(), [&key](const value_type& e) { return e.first == key; });
  }
  bool contains(const std::string& key) const { return find(key) != end(); }
  std::size_t count(const std::string& key) const { return contains(key) ? 1 : 0; }
  AnalyticsValue& at(const std::string& key) {
    if (auto found = find(key); found != end()) return found->second;
    throw std::out_of_range("AnalyticsParameters: no key " + key);
  }
  const AnalyticsValue& at(const std::string& key) const {
    if (auto found = find(key); found != end()) return found->second;
    throw std::out_of_range("AnalyticsParameters: no key " + key);
  }
  std::size_t erase(const std::string& key) {
    if (auto found = find(key); found != end()) {
      _entries.erase(found);
      return 1;
    }
    return 0;
  }
  iterator erase(const_iterator where) { return _entries.erase(where); }
  void clear() { _entries.clear(); }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  // The keys, in order.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries) keys.push_back(entry.first);
    return keys;
  }

  // Same keys in the same order with the same values.
  friend bool operator==(const AnalyticsParameters& a, const AnalyticsParameters& b) {
    return a._entries == b._entries;
  }

 private:
  Entries _entries;
};

// One analytics back end. Reporters only ever send events; the session and error calls
// come from the session reporting alone, so a back end that keeps nothing of them need
// not override them.
class IAnalyticsWrapper {
 public:
  virtual ~IAnalyticsWrapper() = default;
  // Raised when a back end that was not ready becomes ready.
  engine::Event<> OnInited;
  virtual bool IsInitialized() const { return true; }
  virtual void TrackSessionResume() {}
  virtual void TrackSessionPause() {}
  virtual void ReportError(const std::string& /*condition*/, const std::string& /*stackTrace*/) {}
  virtual void ReportEvent(const std::string& message) { ReportEvent(message, AnalyticsParameters{}); }
  virtual void ReportEvent(const std::string& message, const AnalyticsParameters& parameters) = 0;
};

// The one entry every reporter uses: hands each call on to every back end.
class IAnalyticsMediator : public IAnalyticsWrapper {};

// The parameters many events share.
class ICommonAnalyticsHelper {
 public:
  virtual ~ICommonAnalyticsHelper() = default;
  // "Level_id": the player's story level number.
  virtual void WriteCurrentStoryLevel(AnalyticsParameters& data) = 0;
  // "LevelName": the name of the player's current level.
  virtual void WriteCurrentStoryLevelName(AnalyticsParameters& data) = 0;
  // "Cohort": the stored payer cohort, or the text "Null" when none is stored.
  virtual void WritePlayerCohort(AnalyticsParameters& data) = 0;
  // "Attempt": the attempt on the current story level, at least 1; no key when the
  // player has no attempt record of story levels.
  virtual void WriteStoryLevelFailAttempt(AnalyticsParameters& /*data*/) {}
  // One key per balance currency of the settings (its member name): the balance.
  virtual void WriteCurrencyBalance(AnalyticsParameters& /*data*/) {}
  // "ShowtimesOffer": how often the offer with this id was shown.
  virtual void WriteShowTimesOffer(const std::string& /*offerId*/, AnalyticsParameters& /*data*/) {}
  // "InfiniteLifes": whole seconds of infinite lives left, 0 when none.
  virtual void WriteInifiniteLifesTime(AnalyticsParameters& /*data*/) {}
};

// The keys of the live events' common block, one bit per writer, so a report names the
// part of the block it carries.
enum class ELiveEventKeys : std::uint32_t {
  None = 0,
  // The common helper's.
  Attempt = 1u << 0,     // "Attempt"
  StoryLevel = 1u << 1,  // "Level_id"
  LevelName = 1u << 2,   // "LevelName"
  Cohort = 1u << 3,      // "Cohort"
  // The running events'.
  StoryProgress = 1u << 4,     // "ProgressStage", "ProgressLevel"
  WinStreak = 1u << 5,         // "WinStreak"
  Competition = 1u << 6,       // "BoostStage", "BoostPoints", "BoostPosition"
  SandboxChainName = 1u << 7,  // "SandboxChainName"
  DuckChainName = 1u << 8,     // "DuckChainName"
  BattlePass = 1u << 9,        // "BattlePassPoints", "BattlePassStage"
  Milestone = 1u << 10,        // "Milestone" (the money box)
  CompetitionTime = 1u << 11,  // "TimerBoost"
  Common = Attempt | StoryLevel | LevelName | Cohort,
  // Every running event's keys but the money box's, which only purchases carry.
  Events = StoryProgress | WinStreak | Competition | SandboxChainName | DuckChainName | BattlePass,
  All = Common | Events,
};
constexpr ELiveEventKeys operator|(ELiveEventKeys a, ELiveEventKeys b) {
  return static_cast<ELiveEventKeys>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ELiveEventKeys operator&(ELiveEventKeys a, ELiveEventKeys b) {
  return static_cast<ELiveEventKeys>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr ELiveEventKeys operator-(ELiveEventKeys a, ELiveEventKeys b) {
  return static_cast<ELiveEventKeys>(static_cast<std::uint32_t>(a) & ~static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(ELiveEventKeys keys, ELiveEventKeys of) { return (keys & of) != ELiveEventKeys::None; }

// The progress keys of one running live-ops event ("BattlePassPoints", ...) that other
// features' reports carry; the helper writes nothing while its event does not run.
class IEventProgressAnalyticsHelper {
 public:
  virtual ~IEventProgressAnalyticsHelper() = default;
  // Which part of the live events' block this helper writes.
  virtual ELiveEventKeys Keys() const = 0;
  virtual void WriteEventProgress(AnalyticsParameters& data) = 0;
  // A level's first move: an event whose level finish reports what the level began with
  // remembers it now.
  virtual void RememberLevelStart() {}
  // The keys of a level's finish reports: what the level began with where the event
  // remembers it, else the current ones.
  virtual void WriteLevelStartProgress(AnalyticsParameters& data) { WriteEventProgress(data); }
  // Of this helper's keys, those of `keys` (never empty): a helper with more than one
  // part of the block tells them apart.
  virtual void WriteSelected(AnalyticsParameters& data, ELiveEventKeys /*keys*/, bool asLevelStarted) {
    if (asLevelStarted)
      WriteLevelStartProgress(data);
    else
      WriteEventProgress(data);
  }
};

using EventProgressHelpers = std::vector<IEventProgressAnalyticsHelper*>;

// The one writer of the live events' common block: of the parts `order` names, the common
// helper's and those of every event helper that runs, each part whole and in `order`'s
// order. No order is shared: each report's keys come in its own order, so each caller
// names its parts one by one. A level's finish reports take the events' keys as the level
// began (`asLevelStarted`).
inline void WriteLiveEventKeys(ICommonAnalyticsHelper* common, const EventProgressHelpers& events,
                               AnalyticsParameters& data, std::initializer_list<ELiveEventKeys> order,
                               bool asLevelStarted = false) {
  for (const auto part : order) {
    if (common) {
      if (HasAny(part, ELiveEventKeys::Attempt)) common->WriteStoryLevelFailAttempt(data);
      if (HasAny(part, ELiveEventKeys::StoryLevel)) common->WriteCurrentStoryLevel(data);
      if (HasAny(part, ELiveEventKeys::LevelName)) common->WriteCurrentStoryLevelName(data);
      if (HasAny(part, ELiveEventKeys::Cohort)) common->WritePlayerCohort(data);
    }
    for (auto* event : events) {
      if (event && HasAny(part, event->Keys())) event->WriteSelected(data, part & event->Keys(), asLevelStarted);
    }
  }
}

// Of the parts `order` names, those `only` holds (a report whose set of parts another
// feature decides), in `order`'s order.
inline void WriteLiveEventKeys(ICommonAnalyticsHelper* common, const EventProgressHelpers& events,
                               AnalyticsParameters& data, std::initializer_list<ELiveEventKeys> order,
                               ELiveEventKeys only, bool asLevelStarted = false) {
  for (const auto part : order)
    if (HasAny(only, part)) WriteLiveEventKeys(common, events, data, {part & only}, asLevelStarted);
}

// A number a report writes as text: the shortest that reads back as the same double
// ("172800", "86130.483339"), not a fixed count of digits.
inline std::string AnalyticsNumberText(double value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

inline void WriteLiveEventKeys(ICommonAnalyticsHelper& common, const EventProgressHelpers& events,
                               AnalyticsParameters& data, std::initializer_list<ELiveEventKeys> order,
                               bool asLevelStarted = false) {
  WriteLiveEventKeys(&common, events, data, order, asLevelStarted);
}

}  // namespace contracts
