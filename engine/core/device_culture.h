#pragma once
// The device's culture for the numbers and dates that testers read and type: its decimal
// and group separators and its short date form. Read once from the process's locale
// settings (LC_ALL, then LC_NUMERIC or LC_TIME, then LANG); a locale that is not set, not
// installed or plain C/POSIX gives the invariant culture: '.' and ',' and "MM/dd/yyyy".

#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace engine {

struct DeviceCulture {
  char decimalSeparator = '.';
  // 0 where the culture groups no digits.
  char groupSeparator = ',';
  // "dd", "MM", "yyyy" or "yy" and the culture's separators: "dd.MM.yyyy", "MM/dd/yyyy".
  std::string shortDatePattern = "MM/dd/yyyy";
};

const DeviceCulture& GetDeviceCulture();
// The culture of the named locales ("de_DE.UTF-8"); empty names give the invariant parts.
DeviceCulture CultureOfLocales(const std::string& numeric, const std::string& time);

// The general number format: the shortest text that reads back as the same value, with
// the culture's decimal separator and no grouping.
std::string FormatCultureNumber(double value, const DeviceCulture& culture);
std::string FormatCultureNumber(float value, const DeviceCulture& culture);
// A number typed in the culture, as the invariant text the game's readers take: the
// culture's group separators dropped and its decimal separator made a point.
std::string ToInvariantNumber(std::string_view text, const DeviceCulture& culture);
// The date (not its time) in the culture's short form.
std::string FormatShortDate(DateTime date, const DeviceCulture& culture);

}  // namespace engine
