#pragma once
// Countdown texts in one look for every timer, the fixed pattern of dates written in
// configuration, and one facade over both and the game clock.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/game_time.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace contracts {
class ILocalization;
}

namespace app {

// Which groups a colon text shows; DHMS shows the same as HMS.
enum class ETimeFormat : std::int32_t { MS = 1, HMS = 2, DHMS = 3 };

enum class ESeparatorType : std::int32_t { Colon = 1, HMSWithSpace = 2 };

class ITimeFormatter {
 public:
  virtual ~ITimeFormatter() = default;
  // Seconds are rounded to the nearest millisecond first, halves away from zero.
  virtual std::string GetColonFormattedTime(double seconds, ETimeFormat timeFormat, bool zeroIsDigit) = 0;
  virtual std::string GetColonFormattedTime(engine::TimeSpan time, ETimeFormat timeFormat, bool zeroIsDigit) = 0;
  virtual std::string GetHMSFormattedTime(double seconds, bool zeroIsDigit) = 0;
  virtual std::string GetHMSFormattedTime(engine::TimeSpan time, bool zeroIsDigit) = 0;
  // Only the largest non-zero component with its unit: "2d", "1h".
  virtual std::string GetDHMFormattedTime(engine::TimeSpan time) = 0;
};

class ITimeParser {
 public:
  virtual ~ITimeParser() = default;
  // Exactly "MM/dd/yyyy HH:mm", whatever the device's language and region; a wall-clock
  // value. On failure `dateTime` is DateTime::MinValue.
  virtual bool TryParse(std::string_view value, engine::DateTime& dateTime) const = 0;
};

class ITimeFacade : public IDateTimeProvider, public ITimeFormatter, public ITimeParser {};

class TimeFormatter : public ITimeFormatter {
 public:
  static constexpr std::string_view EndTimeText = "UI/TIMER_END_TIME";
  static constexpr std::string_view More5DText = "UI/TIMER_MORE_5D";
  static constexpr std::string_view TimeDaysText = "UI/TIMER_D";
  static constexpr std::string_view TimeHoursText = "UI/TIMER_H";
  static constexpr std::string_view TimeMinutesText = "UI/TIMER_M";
  static constexpr std::string_view TimeSecondsText = "UI/TIMER_S";
  static constexpr std::string_view TimeSingleDaysText = "UI/TIMER_SINGLE_D";

  // Rich-text tags giving every following character a fixed width, so a running
  // countdown does not jitter.
  static constexpr std::string_view BEFORE_TEXT_TAG = "<mspace=0.64em>";
  static constexpr std::string_view COLON_TEXT_TAG = "<mspace=0.38em>:<mspace=0.64em>";
  static constexpr std::string_view SPACE_TEXT_TAG = "";

  explicit TimeFormatter(contracts::ILocalization& localization);

  std::string GetColonFormattedTime(double seconds, ETimeFormat timeFormat, bool zeroIsDigit) override;
  std::string GetColonFormattedTime(engine::TimeSpan time, ETimeFormat timeFormat, bool zeroIsDigit) override;
  std::string GetHMSFormattedTime(double seconds, bool zeroIsDigit) override;
  std::string GetHMSFormattedTime(engine::TimeSpan time, bool zeroIsDigit) override;
  std::string GetDHMFormattedTime(engine::TimeSpan time) override;

 private:
  std::string GetFormattedTime(engine::TimeSpan time, ESeparatorType separatorType, bool zeroIsDigit,
                               ETimeFormat timeFormat);
  void RefreshTexts();

  contracts::ILocalization& _localization;
  engine::Subscription _languageChange;
  std::string _endTimeText;
  std::string _more5DText;
  std::string _timeDaysText;
  std::string _timeHoursText;
  std::string _timeMinutesText;
  std::string _timeSecondsText;
  std::string _timeSingleDaysText;
  // Reused by every call, so formatting is not re-entrant.
  std::string _builder;
};

class TimeParser : public ITimeParser {
 public:
  static constexpr std::string_view DateFormatString = "MM/dd/yyyy HH:mm";

  bool TryParse(std::string_view value, engine::DateTime& dateTime) const override;
};

class TimeFacade : public ITimeFacade {
 public:
  TimeFacade(IDateTimeProvider& dateTimeProvider, ITimeFormatter& timeFormatter, ITimeParser& timeParser)
      : _dateTimeProvider(dateTimeProvider), _timeFormatter(timeFormatter), _timeParser(timeParser) {}

  engine::DateTime GetCurrentTime() const override { return _dateTimeProvider.GetCurrentTime(); }
  void SetTimeOffset(std::int64_t seconds) override { _dateTimeProvider.SetTimeOffset(seconds); }

  std::string GetColonFormattedTime(double seconds, ETimeFormat timeFormat, bool zeroIsDigit) override {
    return _timeFormatter.GetColonFormattedTime(seconds, timeFormat, zeroIsDigit);
  }
  std::string GetColonFormattedTime(engine::TimeSpan time, ETimeFormat timeFormat, bool zeroIsDigit) override {
    return _timeFormatter.GetColonFormattedTime(time, timeFormat, zeroIsDigit);
  }
  std::string GetHMSFormattedTime(double seconds, bool zeroIsDigit) override {
    return _timeFormatter.GetHMSFormattedTime(seconds, zeroIsDigit);
  }
  std::string GetHMSFormattedTime(engine::TimeSpan time, bool zeroIsDigit) override {
    return _timeFormatter.GetHMSFormattedTime(time, zeroIsDigit);
  }
  std::string GetDHMFormattedTime(engine::TimeSpan time) override { return _timeFormatter.GetDHMFormattedTime(time); }

  bool TryParse(std::string_view value, engine::DateTime& dateTime) const override {
    return _timeParser.TryParse(value, dateTime);
  }

 private:
  IDateTimeProvider& _dateTimeProvider;
  ITimeFormatter& _timeFormatter;
  ITimeParser& _timeParser;
};

}  // namespace app
