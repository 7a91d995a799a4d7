/*
 * Checks how remaining time is turned into text, how configured dates are read, and how a facade
 * passes calls to both and to a clock. The formatter takes its words from a localization, caches
 * them and refreshes them when the language changes, so the fake localization counts its reads and
 * raises that event. The parser is run over one table twice, the second time under another process
 * locale.
 */
#include "app/time_texts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "contracts/localization/localization.h"

namespace {
using app::ETimeFormat;
using app::TimeFormatter;
using app::TimeParser;
using engine::DateTime;
using engine::TimeSpan;

// Texts of two languages; marks make the structure of a result easy to read.
class FakeLocalization : public contracts::ILocalization {
 public:
  std::map<std::string, std::map<std::string, std::string>> tables = {
      {"en",
       {{"UI/TIMER_END_TIME", "END"},
        {"UI/TIMER_MORE_5D", "{0}d+"},
        {"UI/TIMER_D", "{0} days"},
        {"UI/TIMER_H", "h"},
        {"UI/TIMER_M", "m"},
        {"UI/TIMER_S", "s"},
        {"UI/TIMER_SINGLE_D", "d"}}},
      {"de",
       {{"UI/TIMER_END_TIME", "ENDE"},
        {"UI/TIMER_MORE_5D", "{0}T+"},
        {"UI/TIMER_D", "{0} Tage"},
        {"UI/TIMER_H", "Std"},
        {"UI/TIMER_M", "Min"},
        {"UI/TIMER_S", "Sek"},
        {"UI/TIMER_SINGLE_D", "T"}}},
  };
  std::string language = "en";
  // Counts lookups so a test can prove that formatting reads from the cache. It is mutable because
  // Get is const.
  mutable int gets = 0;

  std::string Get(std::string_view key) const override {
    ++gets;
    const auto& table = tables.at(language);
    const auto it = table.find(std::string(key));
    // A missing key and an empty text give the same marked key. An unknown language throws
    // instead, through at() above.
    return it == table.end() || it->second.empty() ? "#" + std::string(key) + "#" : it->second;
  }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string& lang) override {
    // The language is changed before the event is raised, so a subscriber that reads texts from
    // its handler gets the new ones.
    language = lang;
    OnLanguageChange.Raise();
  }
};

// Held as std::string so that the expected texts can be joined with +.
const std::string B(TimeFormatter::BEFORE_TEXT_TAG);
const std::string C(TimeFormatter::COLON_TEXT_TAG);

// The parts are simply added, so they may exceed their usual range: 90 minutes is one hour and a
// half.
TimeSpan Span(int days, int hours, int minutes, int seconds) {
  return TimeSpan::FromDays(days) + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) +
         TimeSpan::FromSeconds(seconds);
}

struct TimeTexts : ::testing::Test {
  FakeLocalization localization;
  // Declared after the localization it subscribes to, so it is destroyed first.
  TimeFormatter formatter{localization};
};

TEST_F(TimeTexts, ColonFormEdges) {
  struct Case {
    TimeSpan time;
    ETimeFormat format;
    bool zeroIsDigit;
    std::string expected;
  };
  // Less than one whole second, negatives included, gives the end text, or "0" on request. Up to
  // and including 36 hours the colon form is used, and MS gains an hours group once there is an
  // hour to show. Beyond that, days are rounded half to even: 36 h 1 s is just over 1.5 days and
  // shows 2. Once the rounded count exceeds 4, the whole days are shown with a plus, so 4 days 13
  // hours rounds to 5 but reads "4d+".
  const Case cases[] = {
      {TimeSpan::FromMilliseconds(400), ETimeFormat::HMS, false, "END"},
      {TimeSpan::FromMilliseconds(400), ETimeFormat::HMS, true, "0"},
      {TimeSpan::Zero, ETimeFormat::MS, false, "END"},
      {-Span(0, 5, 0, 0), ETimeFormat::MS, true, "0"},
      {Span(0, 0, 0, 1), ETimeFormat::MS, false, B + "00" + C + "01"},
      {Span(0, 0, 0, 59), ETimeFormat::MS, false, B + "00" + C + "59"},
      {Span(0, 1, 30, 0), ETimeFormat::HMS, false, B + "01" + C + "30" + C + "00"},
      {Span(0, 0, 59, 59), ETimeFormat::MS, false, B + "59" + C + "59"},
      {Span(0, 0, 59, 59), ETimeFormat::HMS, false, B + "00" + C + "59" + C + "59"},
      {Span(0, 0, 59, 59), ETimeFormat::DHMS, false, B + "00" + C + "59" + C + "59"},
      {Span(0, 2, 0, 5), ETimeFormat::MS, false, B + "02" + C + "00" + C + "05"},
      {Span(1, 3, 4, 5), ETimeFormat::HMS, false, B + "27" + C + "04" + C + "05"},
      {Span(0, 36, 0, 0), ETimeFormat::HMS, false, B + "36" + C + "00" + C + "00"},
      {Span(0, 36, 0, 1), ETimeFormat::HMS, false, "2 days"},
      {Span(0, 40, 0, 0), ETimeFormat::MS, false, "2 days"},
      {Span(2, 11, 59, 59), ETimeFormat::HMS, false, "2 days"},
      {Span(2, 12, 0, 0), ETimeFormat::HMS, false, "2 days"},  // 2.5 rounds to even
      {Span(3, 12, 0, 0), ETimeFormat::HMS, false, "4 days"},  // 3.5 rounds to even
      {Span(4, 12, 0, 0), ETimeFormat::HMS, false, "4 days"},  // 4.5 rounds to even: not more than 4
      {Span(4, 13, 0, 0), ETimeFormat::HMS, false, "4d+"},     // more than four whole days, not five
      {Span(30, 23, 45, 0), ETimeFormat::HMS, false, "30d+"},
      {Span(400, 0, 0, 0), ETimeFormat::HMS, true, "400d+"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatter.GetColonFormattedTime(c.time, c.format, c.zeroIsDigit), c.expected) << c.time.ToString();
  }
}

TEST_F(TimeTexts, SecondsAreRoundedToTheMillisecondFirst) {
  // 0.9996 becomes 1.000 and counts as a second; 0.9994 becomes 0.999 and is still less than one,
  // so the time has ended.
  EXPECT_EQ(formatter.GetColonFormattedTime(0.9996, ETimeFormat::MS, false), B + "00" + C + "01");
  EXPECT_EQ(formatter.GetColonFormattedTime(0.9994, ETimeFormat::MS, false), "END");
  EXPECT_EQ(formatter.GetColonFormattedTime(0.4, ETimeFormat::MS, true), "0");
  EXPECT_EQ(formatter.GetColonFormattedTime(5400.0, ETimeFormat::HMS, false), B + "01" + C + "30" + C + "00");
  EXPECT_EQ(formatter.GetHMSFormattedTime(0.9996, false), "00h00m01s");
}

TEST_F(TimeTexts, UnitFormAlwaysHasTheHoursGroup) {
  EXPECT_EQ(formatter.GetHMSFormattedTime(Span(0, 0, 0, 59), false), "00h00m59s");
  // Hours are a total and not a clock reading: one day and two hours give 26.
  EXPECT_EQ(formatter.GetHMSFormattedTime(Span(1, 2, 3, 4), false), "26h03m04s");
  EXPECT_EQ(formatter.GetHMSFormattedTime(5400.0, false), "01h30m00s");
  EXPECT_EQ(formatter.GetHMSFormattedTime(0.2, false), "END");
  EXPECT_EQ(formatter.GetHMSFormattedTime(0.2, true), "0");
  // The limit for switching to days applies to this form as well.
  EXPECT_EQ(formatter.GetHMSFormattedTime(Span(0, 48, 0, 0), false), "2 days");
}

TEST_F(TimeTexts, SingleUnitShowsTheLargestComponent) {
  struct Case {
    TimeSpan time;
    std::string expected;
  };
  // Nothing is rounded: 90 minutes show as 1h, and 59:59 shows as 59m. Larger units are used only
  // when positive, so a negative time falls through to its seconds part. That gives -5s for five
  // seconds, but 0s for minus one and a half hours, whose seconds part is zero.
  const Case cases[] = {
      {Span(2, 5, 0, 0), "2d"}, {Span(0, 0, 90, 0), "1h"},  {Span(0, 0, 59, 59), "59m"}, {Span(0, 0, 0, 7), "7s"},
      {TimeSpan::Zero, "0s"},   {Span(12, 0, 0, 0), "12d"}, {-Span(0, 0, 0, 5), "-5s"},  {-Span(0, 1, 30, 0), "0s"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatter.GetDHMFormattedTime(c.time), c.expected) << c.time.ToString();
}

TEST_F(TimeTexts, LanguageChangeRefreshesTheCachedTexts) {
  EXPECT_EQ(formatter.GetHMSFormattedTime(Span(0, 1, 2, 3), false), "01h02m03s");
  localization.SetLanguage("de");
  // The same formatter is used as before the change, so the new words must have come through the
  // event.
  EXPECT_EQ(formatter.GetHMSFormattedTime(Span(0, 1, 2, 3), false), "01Std02Min03Sek");
  EXPECT_EQ(formatter.GetColonFormattedTime(Span(0, 40, 0, 0), ETimeFormat::HMS, false), "2 Tage");
  EXPECT_EQ(formatter.GetColonFormattedTime(0.1, ETimeFormat::HMS, false), "ENDE");
  EXPECT_EQ(formatter.GetDHMFormattedTime(Span(3, 0, 0, 0)), "3T");
  // The texts are cached: formatting reads nothing from the localization.
  const int gets = localization.gets;
  formatter.GetHMSFormattedTime(Span(0, 1, 2, 3), false);
  EXPECT_EQ(localization.gets, gets);
}

TEST_F(TimeTexts, MissingTextsShowTheMissingKeyMark) {
  // The empty table has to exist before the language is set, because the formatter reads its texts
  // during the change and an unknown language would throw.
  localization.tables["xx"] = {};
  localization.SetLanguage("xx");
  EXPECT_EQ(formatter.GetColonFormattedTime(0.0, ETimeFormat::MS, false), "#UI/TIMER_END_TIME#");
  // The marked key has no {0} placeholder, so the number of days does not appear.
  EXPECT_EQ(formatter.GetColonFormattedTime(Span(9, 0, 0, 0), ETimeFormat::MS, false), "#UI/TIMER_MORE_5D#");
  EXPECT_EQ(formatter.GetHMSFormattedTime(Span(0, 0, 0, 1), false), "00#UI/TIMER_H#00#UI/TIMER_M#01#UI/TIMER_S#");
}

TEST_F(TimeTexts, DestroyedFormatterUnsubscribesFromTheLanguageChange) {
  auto local = std::make_unique<FakeLocalization>();
  auto shortLived = std::make_unique<TimeFormatter>(*local);
  // Destroyed while its localization lives on, the order in which a leftover subscription would
  // call a dead object.
  shortLived.reset();
  local->SetLanguage("de");  // the dead formatter is no longer subscribed
  EXPECT_FALSE(local->OnLanguageChange.HasSubscribers());
}

// Shared by two tests so that the same table holds under any locale. It uses only non-fatal
// checks, so it returns to the caller even when a row fails, and the locale test can restore its
// settings.
void ExpectParserTable() {
  TimeParser parser;
  struct Accepted {
    const char* text;
    DateTime expected;
  };
  // 2024 and 2000 are leap years, the latter because it divides by 400. The last row shows that
  // year 1 is accepted, while year 0 is refused below.
  const Accepted accepted[] = {
      {"12/31/2023 23:59", DateTime(2023, 12, 31, 23, 59)},
      {"01/01/2024 00:00", DateTime(2024, 1, 1)},
      {"02/29/2024 12:30", DateTime(2024, 2, 29, 12, 30)},
      {"02/29/2000 08:05", DateTime(2000, 2, 29, 8, 5)},
      {"06/30/0001 00:00", DateTime(1, 6, 30)},
  };
  for (const auto& c : accepted) {
    DateTime out;
    EXPECT_TRUE(parser.TryParse(c.text, out)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text;
  }
  // The pattern is strict about width, separators and spaces, and the date has to exist: 1900
  // divides by 100 but not by 400, so it has no 29 February. Signs and digits outside ASCII are
  // refused too.
  const char* rejected[] = {
      "31/12/2023 23:59",     // day first
      "12/31/2023",           // no time
      "12/31/2023 23:59:00",  // seconds
      " 12/31/2023 23:59",   "12/31/2023 23:59 ",
      "12/31/2023  23:59",   "12/31/2023T23:59",
      "1/31/2023 23:59",     "12/1/2023 23:59",
      "12/31/23 23:59",      "12/31/2023 9:59",
      "12-31-2023 23:59",    "12/31/2023 23.59",
      "13/01/2023 00:00",    "00/10/2023 00:00",
      "02/29/2023 00:00",    "02/29/1900 00:00",
      "04/31/2023 00:00",    "12/00/2023 00:00",
      "12/31/2023 24:00",    "12/31/2023 23:60",
      "12/31/0000 00:00",    "+1/31/2023 23:59",
      "12/31/2023 -1:59",    "",
      "١٢/31/2023 23:59",
  };
  for (const char* text : rejected) {
    // Starts from an unrelated date, so the check below proves that a failed parse overwrites the
    // output instead of leaving it alone.
    DateTime out(2020, 5, 5);
    EXPECT_FALSE(parser.TryParse(text, out)) << text;
    EXPECT_EQ(out, DateTime::MinValue) << text;
  }
  // The length of 17 takes in the zero byte after the 16 visible characters. Built without a
  // length, the string would stop there and be a valid date.
  const std::string withNul("12/31/2023 23:59\0", 17);
  DateTime out;
  EXPECT_FALSE(parser.TryParse(withNul, out));
}

TEST(TimeParser, AcceptsExactlyTheConfigurationPattern) { ExpectParserTable(); }

TEST(TimeParser, IgnoresTheProcessLocale) {
  const char* candidates[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "ar_SA.UTF-8", "C.UTF-8", "C.utf8"};
  // A null name only asks for the current locale. The answer is copied because later setlocale
  // calls may overwrite the returned buffer.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const std::locale previousGlobal;
  const char* used = nullptr;
  for (const char* name : candidates) {
    // A name counts only if both the C library and the C++ library accept it, since a parser could
    // depend on either.
    if (std::setlocale(LC_ALL, name) != nullptr) {
      try {
        std::locale::global(std::locale(name));
      } catch (const std::runtime_error&) {
        continue;
      }
      used = name;
      break;
    }
  }
  if (used == nullptr) GTEST_SKIP() << "no other locale on this machine";
  ExpectParserTable();
  std::locale::global(previousGlobal);
  // Restored after the C++ locale, because setting a named global locale also sets the C one; this
  // call has the last word.
  std::setlocale(LC_ALL, previous.c_str());
}

TEST(TimeFacade, ForwardsToItsThreeCollaborators) {
  // Returns a fixed time and remembers the offset, so a forwarded call can be told from one that
  // was dropped.
  struct Provider : app::IDateTimeProvider {
    std::int64_t offset = 0;
    DateTime GetCurrentTime() const override { return DateTime(2024, 1, 2, 3, 4, 5); }
    void SetTimeOffset(std::int64_t seconds) override { offset = seconds; }
  } provider;
  FakeLocalization localization;
  TimeFormatter formatter(localization);
  TimeParser parser;
  app::TimeFacade facade(provider, formatter, parser);
  // The calls go through the interface, as a user of the facade would make them.
  app::ITimeFacade& time = facade;

  EXPECT_EQ(time.GetCurrentTime(), DateTime(2024, 1, 2, 3, 4, 5));
  time.SetTimeOffset(-30);
  EXPECT_EQ(provider.offset, -30);
  EXPECT_EQ(time.GetColonFormattedTime(59.0, ETimeFormat::MS, false), B + "00" + C + "59");
  // The same 59 seconds gain an hours group under HMS, which shows that the format argument is
  // passed on.
  EXPECT_EQ(time.GetColonFormattedTime(Span(0, 0, 0, 59), ETimeFormat::HMS, false), B + "00" + C + "00" + C + "59");
  EXPECT_EQ(time.GetHMSFormattedTime(61.0, false), "00h01m01s");
  EXPECT_EQ(time.GetHMSFormattedTime(Span(0, 0, 1, 2), false), "00h01m02s");
  EXPECT_EQ(time.GetDHMFormattedTime(Span(0, 3, 0, 0)), "3h");
  DateTime parsed;
  EXPECT_TRUE(time.TryParse("03/04/2025 05:06", parsed));
  EXPECT_EQ(parsed, DateTime(2025, 3, 4, 5, 6));
}

}  // namespace
