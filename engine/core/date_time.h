#pragma once
// Points in time and durations as saved records and configuration dates hold them:
// signed 64-bit counts of 100-nanosecond ticks. A DateTime counts from 1 January of
// the year 1 (proleptic Gregorian calendar) and is a local wall-clock value: no time
// zone is stored and none is converted.
//
// Arithmetic never overflows: results beyond the range of the type are pinned to its
// MinValue or MaxValue, so a far-off clock offset cannot wrap a date around.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
  static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

  static const TimeSpan Zero;
  static const TimeSpan MinValue;
  static const TimeSpan MaxValue;

  constexpr TimeSpan() = default;

  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  // The double factories round to the nearest whole millisecond, halves away from
  // zero; values beyond the range give MinValue or MaxValue, NaN gives Zero.
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  constexpr std::int64_t Ticks() const { return ticks_; }

  double TotalDays() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerDay); }
  double TotalHours() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerHour); }
  double TotalMinutes() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerMinute); }
  double TotalSeconds() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerSecond); }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerMillisecond); }

  // Components carry the sign of the span: -90 minutes has Hours() -1, Minutes() -30.
  constexpr std::int32_t Days() const { return static_cast<std::int32_t>(ticks_ / TicksPerDay); }
  constexpr std::int32_t Hours() const { return static_cast<std::int32_t>((ticks_ / TicksPerHour) % 24); }
  constexpr std::int32_t Minutes() const { return static_cast<std::int32_t>((ticks_ / TicksPerMinute) % 60); }
  constexpr std::int32_t Seconds() const { return static_cast<std::int32_t>((ticks_ / TicksPerSecond) % 60); }
  constexpr std::int32_t Milliseconds() const {
    return static_cast<std::int32_t>((ticks_ / TicksPerMillisecond) % 1000);
  }

  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr bool operator==(const TimeSpan&) const = default;

  // "[-]d.hh:mm:ss.fffffff", for logs and test messages.
  std::string ToString() const;

 private:
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero = TimeSpan::FromTicks(0);
inline constexpr TimeSpan TimeSpan::MinValue = TimeSpan::FromTicks(INT64_MIN);
inline constexpr TimeSpan TimeSpan::MaxValue = TimeSpan::FromTicks(INT64_MAX);

enum class DayOfWeek : std::int32_t {
  Sunday = 0,
  Monday = 1,
  Tuesday = 2,
  Wednesday = 3,
  Thursday = 4,
  Friday = 5,
  Saturday = 6
};

class DateTime {
 public:
  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

  static const DateTime MinValue;
  static const DateTime MaxValue;

  constexpr DateTime() = default;
  // For values known to be valid (literals in code and tests). An invalid value is a
  // programming error and throws std::invalid_argument; use TryCreate for input.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  // Nothing when a field is out of its range (month 1-12, day within the month, hour
  // 0-23, minute and second 0-59, millisecond 0-999, year 1-9999).
  static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           int millisecond = 0);
  // Ticks outside 0..MaxTicks are pinned to the nearer end.
  static constexpr DateTime FromTicks(std::int64_t ticks) {
    return DateTime(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks), 0);
  }

  // The device's local wall-clock time, to the clock's resolution.
  static DateTime Now();
  static DateTime UtcNow();

  static bool IsLeapYear(int year);
  // 0 for a month outside 1-12.
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return ticks_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  engine::DayOfWeek DayOfWeek() const {
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
  }
  // 1 for 1 January.
  int DayOfYear() const;
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, 0); }
  TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks_ % TimeSpan::TicksPerDay); }

  DateTime AddTicks(std::int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  // Rounded to the nearest millisecond, as TimeSpan's factories.
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
  DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
  DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
  DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
  // The day is cut to the last day of the target month (31 January + 1 month is
  // 28 or 29 February); the time of day is kept.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks_ - other.ticks_); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const;
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

  constexpr auto operator<=>(const DateTime&) const = default;
  constexpr bool operator==(const DateTime&) const = default;

  // "yyyy-MM-dd HH:mm:ss.fffffff", for logs and test messages.
  std::string ToString() const;
  // "yyyy-MM-ddTHH:mm:ss", with a fraction of seven digits when there is one.
  std::string ToIso() const;
  // "yyyy-MM-ddTHH:mm:ss" with an optional fraction of up to seven digits and an
  // optional zone ("Z" or "+hh:mm"), which is ignored: the wall-clock time is kept.
  static std::optional<DateTime> FromIso(std::string_view text);

 private:
  constexpr DateTime(std::int64_t ticks, int) : ticks_(ticks) {}
  void GetDate(int& year, int& month, int& day) const;
  std::int64_t ticks_ = 0;
};

inline constexpr DateTime DateTime::MinValue = DateTime::FromTicks(0);
inline constexpr DateTime DateTime::MaxValue = DateTime::FromTicks(DateTime::MaxTicks);

}  // namespace engine
