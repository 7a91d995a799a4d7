/*
 * These tests pin down the calendar and duration types: rounding, clamping, field splitting, month
 * arithmetic and ISO text. A TimeSpan and a DateTime both reduce to a count of ticks, ten million
 * to the second, and most checks compare either that count or a value rebuilt from it. Tables of
 * cases drive the wider tests, and each loop streams or traces its input so that a failure names
 * the row. The expected values also fix how bad input ends: durations and dates clamp to their
 * limits, while impossible calendar fields give an empty optional or an exception.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

namespace engine {
// Readable failure messages.
void PrintTo(const DateTime& value, std::ostream* os) { *os << value.ToString(); }
// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must sit in the
// namespace of the types they print; in the unnamed namespace below they would not be found.
void PrintTo(const TimeSpan& value, std::ostream* os) { *os << value.ToString(); }
}  // namespace engine

namespace {
using engine::DateTime;
using engine::DayOfWeek;
using engine::TimeSpan;

TEST(TimeSpan, FromSecondsRoundsToNearestMillisecondHalvesAwayFromZero) {
  struct Case {
    double seconds;
    std::int64_t milliseconds;
  };
  // The rounding happens in milliseconds: 0.9996 s is 999.6 ms and becomes 1000, and 0.0005 s is
  // half a millisecond and becomes 1. The negative half goes to -1, so a plain "add a half and
  // floor" would fail here.
  const Case cases[] = {{0.9996, 1000}, {0.9994, 999}, {0.0005, 1},    {-0.0005, -1},
                        {0.00049, 0},   {1.5, 1500},   {-2.25, -2250}, {0.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).Ticks(), c.milliseconds * TimeSpan::TicksPerMillisecond) << c.seconds;
  }
  EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
  EXPECT_EQ(TimeSpan::FromHours(36), TimeSpan::FromDays(1.5));
  // Even the millisecond factory keeps no fraction: 2.5 becomes 3. Rounding halves to the even
  // neighbour would give 2.
  EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 3 * TimeSpan::TicksPerMillisecond);
}

TEST(TimeSpan, OutOfRangeFactoriesSaturateAndNaNIsZero) {
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::FromSeconds(-1e300), TimeSpan::MinValue);
  // NaN fails every ordered comparison, so range checks alone don't catch it, and converting it to
  // an integer is undefined in C++.
  EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero);
  EXPECT_EQ(TimeSpan::MaxValue + TimeSpan::FromTicks(1), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::MinValue - TimeSpan::FromTicks(1), TimeSpan::MinValue);
  // In two's complement the lowest integer has no positive counterpart, so negation has to clamp
  // as addition and subtraction do.
  EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
}

TEST(TimeSpan, ComponentsOfPositiveAndNegativeSpans) {
  // Every unit gets a different amount, so a component read from the wrong unit can't pass by
  // chance.
  const TimeSpan span = TimeSpan::FromDays(2) + TimeSpan::FromHours(5) + TimeSpan::FromMinutes(7) +
                        TimeSpan::FromSeconds(9) + TimeSpan::FromMilliseconds(11);
  EXPECT_EQ(span.Days(), 2);
  EXPECT_EQ(span.Hours(), 5);
  EXPECT_EQ(span.Minutes(), 7);
  EXPECT_EQ(span.Seconds(), 9);
  EXPECT_EQ(span.Milliseconds(), 11);

  // All components carry the sign, which means division truncates toward zero. Flooring would
  // report -3 days here and positive remainders.
  const TimeSpan negative = -span;
  EXPECT_EQ(negative.Days(), -2);
  EXPECT_EQ(negative.Hours(), -5);
  EXPECT_EQ(negative.Minutes(), -7);
  EXPECT_EQ(negative.Seconds(), -9);
  EXPECT_EQ(negative.Milliseconds(), -11);
  EXPECT_LT(negative, TimeSpan::Zero);

  // -90 minutes splits into -1 hour and -30 minutes, while the text puts a single sign in front,
  // shows the zero day count and writes seven fraction digits.
  const TimeSpan minus90Minutes = TimeSpan::FromMinutes(-90);
  EXPECT_EQ(minus90Minutes.Hours(), -1);
  EXPECT_EQ(minus90Minutes.Minutes(), -30);
  EXPECT_DOUBLE_EQ(minus90Minutes.TotalHours(), -1.5);
  EXPECT_EQ(minus90Minutes.ToString(), "-0.01:30:00.0000000");
}

TEST(TimeSpan, TotalsAreExactOnWholeUnits) {
  // Exact comparison of doubles is sound here because results such as 36.0, 4.5 and 1.5 have exact
  // binary forms.
  EXPECT_EQ(TimeSpan::FromHours(36).TotalHours(), 36.0);
  EXPECT_EQ(TimeSpan::FromHours(108).TotalDays(), 4.5);
  // One tick short of a second must stay below 1.0; a total rounded to milliseconds would reach
  // it.
  EXPECT_EQ(TimeSpan::FromTicks(TimeSpan::TicksPerSecond - 1).TotalSeconds() < 1.0, true);
  EXPECT_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
  EXPECT_EQ(TimeSpan::FromSeconds(2).TotalMilliseconds(), 2000.0);
}

TEST(DateTime, ComponentsRoundTripAcrossCalendarEdges) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    DayOfWeek weekday;
    int dayOfYear;
  };
  // The rows sit where leap rules change the count: 29 February 2000 is day 31 + 29 = 60, 1 March
  // 2024 is day 61, and 2100 has no leap day.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
      {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
      {2000, 2, 29, 12, 0, 0, 0, DayOfWeek::Tuesday, 60},       // leap: divisible by 400
      {2000, 12, 31, 23, 59, 59, 999, DayOfWeek::Sunday, 366},  // last day of a 400-year cycle
      {2023, 12, 31, 23, 59, 0, 0, DayOfWeek::Sunday, 365},
      {2024, 2, 29, 6, 30, 15, 250, DayOfWeek::Thursday, 60},
      {2024, 3, 1, 0, 0, 0, 0, DayOfWeek::Friday, 61},
      {2100, 2, 28, 0, 0, 0, 0, DayOfWeek::Sunday, 59},
      {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
  };
  for (const auto& c : cases) {
    // TryCreate is used instead of the constructor so that a refused row fails with its date, and
    // ASSERT stops before the empty optional is read.
    const auto date = DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    ASSERT_TRUE(date.has_value()) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(date->Year(), c.y);
    EXPECT_EQ(date->Month(), c.mo);
    EXPECT_EQ(date->Day(), c.d);
    EXPECT_EQ(date->Hour(), c.h);
    EXPECT_EQ(date->Minute(), c.mi);
    EXPECT_EQ(date->Second(), c.s);
    EXPECT_EQ(date->Millisecond(), c.ms);
    EXPECT_EQ(date->DayOfWeek(), c.weekday) << date->ToString();
    EXPECT_EQ(date->DayOfYear(), c.dayOfYear) << date->ToString();
    EXPECT_EQ(DateTime::FromTicks(date->Ticks()), *date);
  }
  // Known tick counts of the saved format.
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
  // A millisecond holds 10,000 ticks, so the constructor's finest field leaves 9,999 to add before
  // the last tick of the year 9999.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue);
  EXPECT_EQ(DateTime::MaxValue.Ticks(), 3155378975999999999);
}

TEST(DateTime, TryCreateRejectsOutOfRangeFields) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
  };
  // Each row has exactly one field out of range, so no check can hide behind another. Hour 24 and
  // second 60 are refused, not carried into the next day or minute.
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 0, 1, 0, 0, 0, 0},  {2023, 13, 1, 0, 0, 0, 0},
      {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2023, 4, 31, 0, 0, 0, 0}, {2023, 1, 0, 0, 0, 0, 0},
      {2023, 1, 1, 24, 0, 0, 0}, {2023, 1, 1, 0, 60, 0, 0}, {2023, 1, 1, 0, 0, 60, 0}, {2023, 1, 1, 0, 0, 0, 1000},
      {2023, 1, 1, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms).has_value())
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
  }
  // The constructor has no empty result to return, so it throws for the fields that TryCreate
  // refuses.
  EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  // 1900 divides by 100 but not by 400, so it is a common year, unlike 2000.
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
  // A month outside 1 to 12 has zero days and raises no error, so a day check against this length
  // refuses every day.
  EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTime, AdditionsCrossDaysMonthsAndYears) {
  const DateTime lastMinute(2023, 12, 31, 23, 59);
  EXPECT_EQ(lastMinute.AddMinutes(1), DateTime(2024, 1, 1));
  EXPECT_EQ(lastMinute.AddSeconds(-86400), DateTime(2023, 12, 30, 23, 59));
  EXPECT_EQ(DateTime(2024, 2, 28, 12).AddHours(24), DateTime(2024, 2, 29, 12));
  EXPECT_EQ(DateTime(2023, 2, 28, 12).AddDays(1), DateTime(2023, 3, 1, 12));
  // When the target month is shorter, the day is cut to its last one and the time of day stays: 31
  // January becomes 29 February at 08:15.
  EXPECT_EQ(DateTime(2024, 1, 31, 8, 15).AddMonths(1), DateTime(2024, 2, 29, 8, 15));
  EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2023, 3, 31).AddMonths(-1), DateTime(2023, 2, 28));
  // November plus 14 is month 25, which is January two years on.
  EXPECT_EQ(DateTime(2023, 11, 15).AddMonths(14), DateTime(2025, 1, 15));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
  EXPECT_EQ(DateTime(2024, 5, 6, 7, 8, 9).Date(), DateTime(2024, 5, 6));
  EXPECT_EQ(DateTime(2024, 5, 6, 7, 8, 9).TimeOfDay(), TimeSpan::FromSeconds(7 * 3600 + 8 * 60 + 9));
}

TEST(DateTime, DifferencesAndSpanArithmetic) {
  const DateTime a(2024, 3, 1);
  // From noon on 28 February to midnight on 1 March is 12 + 24 = 36 hours only because 2024 has a
  // 29 February.
  const DateTime b(2024, 2, 28, 12);
  EXPECT_EQ(a - b, TimeSpan::FromHours(36));
  EXPECT_EQ(b - a, -TimeSpan::FromHours(36));
  EXPECT_EQ(b + (a - b), a);
  EXPECT_EQ(a - TimeSpan::FromHours(36), b);
  EXPECT_LT(b, a);
  DateTime c = b;
  c += TimeSpan::FromDays(1);
  EXPECT_EQ(c, DateTime(2024, 2, 29, 12));
}

TEST(DateTime, ArithmeticIsPinnedToTheRange) {
  EXPECT_EQ(DateTime::MaxValue.AddTicks(1), DateTime::MaxValue);
  EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
  EXPECT_EQ(DateTime::MinValue + TimeSpan::MaxValue, DateTime::MaxValue);
  // Subtracting the most negative span has to move forward in time, so this fails if the negation
  // inside wraps.
  EXPECT_EQ(DateTime::MaxValue - TimeSpan::MinValue, DateTime::MaxValue);
  // Month steps past the last year end at MaxValue itself, not at the last valid month with the
  // same day.
  EXPECT_EQ(DateTime(9999, 12, 15).AddMonths(1), DateTime::MaxValue);
  EXPECT_EQ(DateTime(1, 1, 15).AddMonths(-1), DateTime::MinValue);
  EXPECT_EQ(DateTime(2024, 1, 1).AddYears(1'000'000), DateTime::MaxValue);
  EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue);
}

TEST(DateTime, NowIsLocalWallClockNearUtc) {
  // The two clocks are read one after the other, so the difference isn't a whole offset; the half
  // hour added to each bound absorbs that.
  const DateTime utc = DateTime::UtcNow();
  const DateTime local = DateTime::Now();
  // Time zones lie within -12 and +14 hours of universal time.
  const TimeSpan difference = local - utc;
  EXPECT_GE(difference, TimeSpan::FromHours(-12.5));
  EXPECT_LE(difference, TimeSpan::FromHours(14.5));
  EXPECT_GE(utc.Year(), 2023);
}

TEST(DateTime, IsoTextsReadAndWriteTheWallClockTime) {
  struct Case {
    const char* text;
    std::optional<DateTime> read;
  };
  // Eight fraction digits are refused because a tick resolves seven. The time part needs its
  // seconds and the T separator, and text left over after the zone or fraction fails the whole
  // read.
  const Case cases[] = {
      {"2027-01-10T12:00:00", DateTime(2027, 1, 10, 12)},
      {"2027-01-10T12:00:00Z", DateTime(2027, 1, 10, 12)},
      {"2027-01-10T12:00:00+02:00", DateTime(2027, 1, 10, 12)},  // the zone is not converted
      {"2027-01-10T12:00:00.5", DateTime(2027, 1, 10, 12, 0, 0, 500)},
      {"2027-02-30T12:00:00", std::nullopt},
      {"2027-01-10 12:00:00", std::nullopt},
      {"2027-01-10T12:00", std::nullopt},
      {"2027-01-10T12:00:00.12345678", std::nullopt},
      {"2027-01-10T12:00:00 tomorrow", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Comparing optionals covers both outcomes at once: an empty expectation matches only an empty
    // result.
    EXPECT_EQ(DateTime::FromIso(c.text), c.read);
  }
  // A zero fraction is left out; otherwise seven digits are written, so 5 ticks survive the round
  // trip.
  EXPECT_EQ(DateTime(2027, 1, 10, 12).ToIso(), "2027-01-10T12:00:00");
  const DateTime fraction = DateTime(2027, 1, 10, 12).AddTicks(5);
  EXPECT_EQ(fraction.ToIso(), "2027-01-10T12:00:00.0000005");
  EXPECT_EQ(DateTime::FromIso(fraction.ToIso()), fraction);
}

}  // namespace
