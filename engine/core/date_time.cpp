/*
 * Turns calendar fields into tick counts and back, and does the pinned arithmetic on both time
 * types. Fields enter through TryCreate, which checks their ranges before DateToTicks indexes the
 * month tables; GetDate goes the other way, and the date getters, AddMonths and the text forms
 * build on it. Durations given as doubles pass through FromScaled. Sums and differences of ticks
 * first saturate at the 64-bit limits, and DateTime::FromTicks then narrows them to the calendar's
 * range. The one mutable state is a per-thread cache in Now.
 */
#include "engine/core/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

// Days of the year that precede each month, so 1 March is day 59 counted from 0, or 60 in a leap
// year. The thirteenth entry is the length of the year: DaysInMonth needs it for December (365 -
// 334 = 31) and it ends the month search in GetDate.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Leap days are included: 400 * 365 + 97, then 100 * 365 + 24, then 4 * 365 + 1.
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;
// 1 January 1970 counted from 1 January of the year 1.
constexpr std::int64_t kUnixEpochTicks = 719162 * TimeSpan::TicksPerDay;

TimeSpan FromScaled(double value, double millisecondsPerUnit) {
  // NaN would fail both limit tests below and reach the integer cast, where its result is
  // undefined.
  if (std::isnan(value)) return TimeSpan::Zero;
  const double milliseconds = std::round(value * millisecondsPerUnit);
  // The largest whole millisecond count whose ticks fit in 64 bits. Testing against it before the
  // cast keeps both the cast and the multiplication in range.
  constexpr double kLimit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
  if (milliseconds >= kLimit) return TimeSpan::MaxValue;
  if (milliseconds <= -kLimit) return TimeSpan::MinValue;
  return TimeSpan::FromTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t result;
  // A sum overflows only when both operands have the same sign, so the sign of b alone tells which
  // end was passed.
  if (__builtin_add_overflow(a, b, &result)) return b > 0 ? INT64_MAX : INT64_MIN;
  return result;
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t result;
  // A difference overflows only when the signs differ: subtracting a negative b passes the upper
  // end, a positive b the lower.
  if (__builtin_sub_overflow(a, b, &result)) return b < 0 ? INT64_MAX : INT64_MIN;
  return result;
}

// Month must already be 1 to 12, as it indexes the table unchecked. Whole years before this one
// give 365 days each plus their leap days: for 1 January 1970, y is 1969 and 718685 + 492 - 19 + 4
// = 719162 days, the same count as in kUnixEpochTicks.
std::int64_t DateToTicks(int year, int month, int day) {
  const int* daysToMonth = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  const std::int64_t y = year - 1;
  const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + daysToMonth[month - 1] + day - 1;
  return days * TimeSpan::TicksPerDay;
}

DateTime FromCalendar(const std::tm& tm, std::int64_t subSecondTicks) {
  // A leap second (60) is shown as the last second of its minute.
  const int second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  auto date = DateTime::TryCreate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, second);
  // A year beyond 9999 ends here too, as TryCreate refuses it.
  if (!date) return DateTime::MinValue;
  return date->AddTicks(subSecondTicks);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromScaled(milliseconds, 1.0); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromScaled(seconds, 1000.0); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromScaled(minutes, 60'000.0); }
TimeSpan TimeSpan::FromHours(double hours) { return FromScaled(hours, 3'600'000.0); }
TimeSpan TimeSpan::FromDays(double days) { return FromScaled(days, 86'400'000.0); }

TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(SaturatingAdd(ticks_, other.ticks_)); }
TimeSpan TimeSpan::operator-(TimeSpan other) const { return TimeSpan(SaturatingSub(ticks_, other.ticks_)); }
// INT64_MIN has no positive counterpart in 64 bits, so it is pinned to the maximum.
TimeSpan TimeSpan::operator-() const { return TimeSpan(ticks_ == INT64_MIN ? INT64_MAX : -ticks_); }

std::string TimeSpan::ToString() const {
  // The magnitude of INT64_MIN does not fit in int64, so work unsigned.
  const bool negative = ticks_ < 0;
  const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(ticks_)
                                           : static_cast<std::uint64_t>(ticks_);
  const auto perDay = static_cast<std::uint64_t>(TicksPerDay);
  const std::uint64_t days = magnitude / perDay;
  const std::uint64_t rest = magnitude % perDay;
  char buffer[64];
  // Hours need no modulo because rest is already less than a day. A span of -90 minutes prints as
  // "-0.01:30:00.0000000".
  std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu:%02llu:%02llu.%07llu", negative ? "-" : "",
                static_cast<unsigned long long>(days),
                static_cast<unsigned long long>(rest / static_cast<std::uint64_t>(TicksPerHour)),
                static_cast<unsigned long long>(rest / static_cast<std::uint64_t>(TicksPerMinute) % 60),
                static_cast<unsigned long long>(rest / static_cast<std::uint64_t>(TicksPerSecond) % 60),
                static_cast<unsigned long long>(rest % static_cast<std::uint64_t>(TicksPerSecond)));
  return buffer;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  auto value = TryCreate(year, month, day, hour, minute, second, millisecond);
  if (!value) throw std::invalid_argument("DateTime: invalid date or time of day");
  ticks_ = value->ticks_;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  const std::int64_t ticks = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                             millisecond * TimeSpan::TicksPerMillisecond;
  // The second argument is ignored and only selects the private tick constructor. No pinning is
  // needed, since the checked fields cannot give ticks outside the range.
  return DateTime(ticks, 0);
}

DateTime DateTime::Now() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Rounding down rather than toward zero keeps the sub-second part non-negative for clocks set
  // before 1970.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  const auto subSecond = std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds).count() / 100;
  const std::time_t time = static_cast<std::time_t>(seconds.count());
  // Frame code asks for the time every frame: the zone's conversion of a second is made
  // once (the zone is read once per process anyway).
  thread_local std::time_t lastTime = 0;
  thread_local std::tm lastLocal{};
  // Tells an empty cache from a real conversion of second 0, which equals the initial lastTime.
  thread_local bool converted = false;
  if (!converted || time != lastTime) {
    std::tm local{};
    // On failure the cache is left as it was, so the next call tries the conversion again.
    if (localtime_r(&time, &local) == nullptr) return UtcNow();
    lastTime = time;
    lastLocal = local;
    converted = true;
  }
  return FromCalendar(lastLocal, subSecond);
}

DateTime DateTime::UtcNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return FromTicks(SaturatingAdd(kUnixEpochTicks, ticks));
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int* daysToMonth = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return daysToMonth[month] - daysToMonth[month - 1];
}

// Peels off whole 400, 100, 4 and 1 year blocks, leaving n as the day within the year. For 31
// December 2000, n is 146096 after four 400-year cycles; the 100-year quotient is 4 and is cut to
// 3, then 24 four-year blocks leave 1460, whose year quotient 4 is again cut to 3. That gives the
// year 2000 and n = 365. Without the two cuts the date would fall into the following year.
void DateTime::GetDate(int& year, int& month, int& day) const {
  std::int64_t n = ticks_ / TimeSpan::TicksPerDay;
  const std::int64_t y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  std::int64_t y100 = n / kDaysPer100Years;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  const std::int64_t y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  std::int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * 365;
  year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  const int* daysToMonth = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  int m = 1;
  while (n >= daysToMonth[m]) ++m;
  month = m;
  day = static_cast<int>(n - daysToMonth[m - 1] + 1);
}

int DateTime::Year() const {
  int y, m, d;
  GetDate(y, m, d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  GetDate(y, m, d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  GetDate(y, m, d);
  return d;
}

int DateTime::DayOfYear() const {
  int y, m, d;
  GetDate(y, m, d);
  return (IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365)[m - 1] + d;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const { return FromTicks(SaturatingAdd(ticks_, ticks)); }

// Subtracts directly instead of adding the negated span, because the negation of
// TimeSpan::MinValue is itself pinned and would be one tick off.
DateTime DateTime::operator-(TimeSpan span) const { return FromTicks(SaturatingSub(ticks_, span.Ticks())); }

DateTime DateTime::AddMonths(int months) const {
  int y, m, d;
  GetDate(y, m, d);
  // Months counted from year 0, so January of year 1 is 12. The sum is 64-bit, so no int argument
  // can overflow it. 31 January 2024 plus one month gives 24289, which is year 2024, remainder 1,
  // hence February, with the day cut to 29.
  const std::int64_t index = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
  if (index < 12) return MinValue;
  if (index >= 10000LL * 12) return MaxValue;
  const int year = static_cast<int>(index / 12);
  const int month = static_cast<int>(index % 12) + 1;
  const int day = d > DaysInMonth(year, month) ? DaysInMonth(year, month) : d;
  return DateTime(DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay, 0);
}

DateTime DateTime::AddYears(int years) const {
  // Twelve months a year, clamped; the year count cannot overflow the month count.
  if (years > 10000) return MaxValue;
  if (years < -10000) return MinValue;
  return AddMonths(years * 12);
}

std::string DateTime::ToString() const {
  int y, m, d;
  GetDate(y, m, d);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%07lld", y, m, d, Hour(), Minute(), Second(),
                static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
  return buffer;
}

std::string DateTime::ToIso() const {
  char text[40];
  const auto fraction = static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond);
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  std::string out = text;
  if (fraction != 0) {
    std::snprintf(text, sizeof text, ".%07lld", fraction);
    out += text;
  }
  return out;
}

std::optional<DateTime> DateTime::FromIso(std::string_view view) {
  // sscanf needs a terminated string, which a view does not promise.
  const std::string text(view);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  // The six conversions alone would also accept short fields such as "2024-1-5"; requiring 19
  // consumed characters rejects those and fixes where the tail starts.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
          6 ||
      used != 19)
    return std::nullopt;
  auto date = TryCreate(year, month, day, hour, minute, second);
  if (!date) return std::nullopt;
  std::size_t at = 19;
  if (at < text.size() && text[at] == '.') {
    std::int64_t fraction = 0;
    int digits = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      // An eighth digit would be finer than a tick, so the text is refused rather than rounded.
      if (digits == 7) return std::nullopt;
      fraction = fraction * 10 + (text[at] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    while (digits++ < 7) fraction *= 10;
    // The fraction has been scaled to seven digits, which makes it a tick count: ".25" is read as
    // 25 and becomes 2,500,000 ticks, or 250 ms.
    date = date->AddTicks(fraction);
  }
  const std::string zone = text.substr(at);
  if (!zone.empty() && zone != "Z" && !(zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':'))
    return std::nullopt;
  return date;
}

}  // namespace engine
