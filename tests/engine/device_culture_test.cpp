// Numbers and dates in a culture: shown with its separators and short date form, and
// typed numbers turned into the invariant text the game's readers take.
#include "engine/core/device_culture.h"

#include <gtest/gtest.h>

namespace {

using engine::DeviceCulture;

TEST(DeviceCulture, NumbersAndDatesFollowTheCulturesSeparatorsAndShortDateForm) {
  const DeviceCulture invariant;
  const DeviceCulture german{',', '.', "dd.MM.yyyy"};
  const DeviceCulture noGroups{',', '\0', "yy/MM/dd"};
  const engine::DateTime day(2027, 1, 5, 23, 59, 0);
  struct Case {
    const char* name;
    const DeviceCulture& culture;
    const char* shown;      // 2.5
    const char* typed;      // a thousand and a quarter, as the culture writes it
    const char* invariant;  // what the game reads of it
    const char* date;
  };
  for (const Case& c : {Case{"invariant", invariant, "2.5", "1,000.25", "1000.25", "01/05/2027"},
                        Case{"German", german, "2,5", "1.000,25", "1000.25", "05.01.2027"},
                        Case{"no groups", noGroups, "2,5", "1000,25", "1000.25", "27/01/05"}}) {
    EXPECT_EQ(engine::FormatCultureNumber(2.5f, c.culture), c.shown) << c.name;
    EXPECT_EQ(engine::ToInvariantNumber(c.typed, c.culture), c.invariant) << c.name;
    EXPECT_EQ(engine::FormatShortDate(day, c.culture), c.date) << c.name;
  }
  EXPECT_EQ(engine::FormatCultureNumber(0.1f, invariant), "0.1") << "a float is shown as a float";
}

TEST(DeviceCulture, ThePlainAndUnknownLocalesAreTheInvariantCulture) {
  for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    const DeviceCulture culture = engine::CultureOfLocales(name, name);
    EXPECT_EQ(culture.decimalSeparator, '.') << name;
    EXPECT_EQ(culture.groupSeparator, ',') << name;
    EXPECT_EQ(culture.shortDatePattern, "MM/dd/yyyy") << name;
  }
}

}  // namespace
