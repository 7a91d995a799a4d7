/*
 * Builds a culture from locale names and applies it to numbers and dates. CultureOfLocales starts
 * from the invariant defaults and replaces what the loaded locales supply in a usable form, so a
 * failed lookup needs no separate fallback. GetDeviceCulture does this once with names from the
 * environment, while the formatting functions work on whichever culture they are handed.
 */
#include "engine/core/device_culture.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

std::string LocaleSetting(const char* category) {
  // The first non-empty variable wins; one that is set but empty counts as unset.
  for (const char* name : {"LC_ALL", category, "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

bool IsInvariant(const std::string& name) {
  return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// The locale's own short date of a day whose parts cannot be mistaken for each other,
// turned into a pattern.
std::string ShortDatePatternOf(locale_t locale) {
  // 22 November 2033 gives 22, 11 and 33, so a text such as "22.11.2033" maps back to
  // "dd.MM.yyyy".
  std::tm day{};
  day.tm_year = 2033 - 1900;
  day.tm_mon = 10;
  day.tm_mday = 22;
  char text[64];
  const std::size_t length = strftime_l(text, sizeof text, "%x", &day, locale);
  std::string pattern(text, length);
  auto swap = [&pattern](std::string_view from, std::string_view to) {
    const auto at = pattern.find(from);
    if (at == std::string::npos) return false;
    pattern.replace(at, from.size(), to);
    return true;
  };
  // The four-digit year goes first, or the "33" inside "2033" would match and leave "20yy". An
  // empty result, as for a month written by name, makes the caller keep its default pattern.
  if (!swap("2033", "yyyy") && !swap("33", "yy")) return {};
  if (!swap("11", "MM") || !swap("22", "dd")) return {};
  return pattern;
}

std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

}  // namespace

DeviceCulture CultureOfLocales(const std::string& numeric, const std::string& time) {
  DeviceCulture culture;
  if (!IsInvariant(numeric))
    if (locale_t locale = newlocale(LC_NUMERIC_MASK, numeric.c_str(), static_cast<locale_t>(0))) {
      const char* radix = nl_langinfo_l(RADIXCHAR, locale);
      const char* group = nl_langinfo_l(THOUSEP, locale);
      // A separator of more than one byte (a narrow no-break space) is left to the invariant.
      if (radix && radix[0] && !radix[1]) culture.decimalSeparator = radix[0];
      // Overwritten either way: an empty or multi-byte separator becomes 0, so the default ','
      // does not linger beside a decimal ','.
      culture.groupSeparator = group && group[0] && !group[1] ? group[0] : '\0';
      // ToInvariantNumber tests the group separator first, so with both equal "1,5" would turn
      // into "15".
      if (culture.groupSeparator == culture.decimalSeparator) culture.groupSeparator = '\0';
      freelocale(locale);
    }
  if (!IsInvariant(time))
    if (locale_t locale = newlocale(LC_TIME_MASK, time.c_str(), static_cast<locale_t>(0))) {
      if (std::string pattern = ShortDatePatternOf(locale); !pattern.empty()) culture.shortDatePattern = pattern;
      freelocale(locale);
    }
  return culture;
}

const DeviceCulture& GetDeviceCulture() {
  // Initialised on the first call, so later changes to the environment have no effect.
  static const DeviceCulture culture = CultureOfLocales(LocaleSetting("LC_NUMERIC"), LocaleSetting("LC_TIME"));
  return culture;
}

namespace {

template <typename TNumber>
std::string FormatNumber(TNumber value, const DeviceCulture& culture) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return {};
  std::string shown(text, end);
  // to_chars ignores the locale and writes '.', which is exchanged here.
  for (char& c : shown)
    if (c == '.') c = culture.decimalSeparator;
  return shown;
}

}  // namespace

std::string FormatCultureNumber(double value, const DeviceCulture& culture) { return FormatNumber(value, culture); }
// Kept apart from the double version because widening changes the shortest text: 0.1f gives "0.1"
// here but 0.10000000149011612 as a double.
std::string FormatCultureNumber(float value, const DeviceCulture& culture) { return FormatNumber(value, culture); }

// With '.' for groups and ',' for decimals, "1.234,5" becomes "1234.5". Other characters pass
// through unchecked, leaving their handling to whoever parses the result.
std::string ToInvariantNumber(std::string_view text, const DeviceCulture& culture) {
  std::string invariant;
  invariant.reserve(text.size());
  for (const char c : text) {
    if (culture.groupSeparator && c == culture.groupSeparator) continue;
    invariant += c == culture.decimalSeparator ? '.' : c;
  }
  return invariant;
}

std::string FormatShortDate(DateTime date, const DeviceCulture& culture) {
  std::string shown = culture.shortDatePattern;
  auto put = [&shown](std::string_view field, const std::string& value) {
    if (const auto at = shown.find(field); at != std::string::npos) shown.replace(at, field.size(), value);
  };
  // "yyyy" must be filled before "yy", which would otherwise match its first half. A field missing
  // from the pattern is skipped.
  put("yyyy", std::to_string(date.Year()));
  put("yy", TwoDigits(date.Year() % 100));
  put("MM", TwoDigits(date.Month()));
  put("dd", TwoDigits(date.Day()));
  return shown;
}

}  // namespace engine
