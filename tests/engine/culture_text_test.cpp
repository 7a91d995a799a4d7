// Names listed as a Latin-script language lists them: by base letter, then accent, then
// case; equal only when equal.
#include "engine/core/culture_text.h"

#include <gtest/gtest.h>

namespace culture_text_test {

TEST(CultureText, LettersCompareByBaseLetterThenAccentThenCase) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"\xC3\x81lvaro", "Zoe", -1},          // Álvaro before Zoe, though its first byte is larger
      {"\xC3\x81lvaro", "Alvaro", 1},        // the accented after the plain
      {"\xC3\x81lvaro", "Alvarez", 1},       // the base letters decide before the accent
      {"alvaro", "Alvaro", -1},              // lower case first
      {"\xC3\xA9mile", "\xC3\x89mile", -1},  // émile before Émile: one accent, lower case first
      {"Stra\xC3\x9F"
       "e",
       "Strasse", 1},  // ß weighs as ss, then its own mark
      {"Stra\xC3\x9F"
       "e",
       "Strast", -1},
      {"\xC5\x81ukasz", "Lukasz", 1},  // Łukasz beside Lukasz
      {"\xC5\x81ukasz", "Mia", -1},
      {"Bot100", "Bot99", -1},  // digits as text
      {"Zoe", "Zoe", 0},
      {"", "a", -1},
      {"\xE6\x9D\x8E", "Zoe", 1},  // a letter of another script after the Latin ones
      {"\xFF", "a", 1},            // a broken byte compares, as a replacement character
  };
  for (const auto& c : cases) {
    const int got = engine::CompareCultureText(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    const int back = engine::CompareCultureText(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

}  // namespace culture_text_test
