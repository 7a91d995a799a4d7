#pragma once
// Analytics events: a name and a table of parameters, fanned out to every analytics
// service by one mediator.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/event.h"

namespace contracts {

// A list of texts, in order ("Taps" of a home-scene view).
using AnalyticsList = std::vector<std::string>;
// std::monostate is a null value (a text that is absent).
using AnalyticsValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, AnalyticsList>;
// Ordered, so an event's parameters are written the same way every time.
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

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

// The progress keys of one running live-ops event ("BattlePassPoints", ...) that other
// features' reports carry; the helper writes nothing while its event does not run.
class IEventProgressAnalyticsHelper {
 public:
  virtual ~IEventProgressAnalyticsHelper() = default;
  virtual void WriteEventProgress(AnalyticsParameters& data) = 0;
  // A level's first move: an event whose level finish reports what the level began with
  // remembers it now.
  virtual void RememberLevelStart() {}
  // The keys of a level's finish reports: what the level began with where the event
  // remembers it, else the current ones.
  virtual void WriteLevelStartProgress(AnalyticsParameters& data) { WriteEventProgress(data); }
};

}  // namespace contracts
