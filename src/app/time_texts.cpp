/*
 * Turns time spans and seconds into countdown strings, and dates written in configuration into
 * date-times. Seconds become a TimeSpan first, then the colon and HMS forms meet in
 * GetFormattedTime, which picks the end text, a day text or the hour, minute and second groups.
 * Unit words come from cached localization texts, loaded in the constructor and again on each
 * language change. The formatting methods share one _builder, which they clear before filling,
 * while parsing keeps no state between calls.
 */
#include "app/time_texts.h"

#include <charconv>
#include <cmath>

#include "contracts/localization/localization.h"

namespace app {
namespace {

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the floating-point
// rounding mode of the thread.
double RoundHalfToEven(double value) {
  // Since floor goes down for negative values too, the fraction is never negative: -2.5 gives
  // floor -3 and fraction 0.5.
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1.0;
  // Tests against 0 rather than 1 because fmod keeps the sign: for -2.5 the floor is -3 and fmod
  // gives -1, which is odd, so the result is -2.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// Pads with zeros up to minDigits without ever cutting: with 2, the number 7 gives "07" and 123
// stays "123". Negative numbers get no padding, as zeros would land before the sign. The buffer
// holds any 64-bit value, which needs at most 20 characters.
void AppendNumber(std::string& builder, std::int64_t number, int minDigits) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  const auto length = static_cast<int>(result.ptr - digits);
  if (number >= 0 && length < minDigits) builder.append(static_cast<std::size_t>(minDigits - length), '0');
  builder.append(digits, result.ptr);
}

// The format text with every "{0}" replaced by the number.
void AppendFormat(std::string& builder, std::string_view format, std::int64_t number) {
  constexpr std::string_view kPlaceholder = "{0}";
  std::size_t start = 0;
  while (true) {
    const std::size_t at = format.find(kPlaceholder, start);
    if (at == std::string_view::npos) break;
    builder.append(format.substr(start, at - start));
    AppendNumber(builder, number, 1);
    // Searching resumes behind the placeholder in the format, so inserted digits are never
    // scanned. A format without a placeholder is copied unchanged and the number does not appear.
    start = at + kPlaceholder.size();
  }
  builder.append(format.substr(start));
}

}  // namespace

TimeFormatter::TimeFormatter(contracts::ILocalization& localization) : _localization(localization) {
  // Texts are loaded before subscribing, so formatting works even if the language never changes.
  // The callback holds this object's address, so the formatter must stay in place while the
  // subscription lives.
  RefreshTexts();
  _languageChange = _localization.OnLanguageChange.Subscribe([this] { RefreshTexts(); });
}

void TimeFormatter::RefreshTexts() {
  _endTimeText = _localization.Get(EndTimeText);
  _more5DText = _localization.Get(More5DText);
  _timeDaysText = _localization.Get(TimeDaysText);
  _timeHoursText = _localization.Get(TimeHoursText);
  _timeMinutesText = _localization.Get(TimeMinutesText);
  _timeSecondsText = _localization.Get(TimeSecondsText);
  _timeSingleDaysText = _localization.Get(TimeSingleDaysText);
}

std::string TimeFormatter::GetColonFormattedTime(double seconds, ETimeFormat timeFormat, bool zeroIsDigit) {
  return GetFormattedTime(engine::TimeSpan::FromSeconds(seconds), ESeparatorType::Colon, zeroIsDigit, timeFormat);
}

std::string TimeFormatter::GetColonFormattedTime(engine::TimeSpan time, ETimeFormat timeFormat, bool zeroIsDigit) {
  return GetFormattedTime(time, ESeparatorType::Colon, zeroIsDigit, timeFormat);
}

std::string TimeFormatter::GetHMSFormattedTime(double seconds, bool zeroIsDigit) {
  return GetFormattedTime(engine::TimeSpan::FromSeconds(seconds), ESeparatorType::HMSWithSpace, zeroIsDigit,
                          ETimeFormat::HMS);
}

std::string TimeFormatter::GetHMSFormattedTime(engine::TimeSpan time, bool zeroIsDigit) {
  return GetFormattedTime(time, ESeparatorType::HMSWithSpace, zeroIsDigit, ETimeFormat::HMS);
}

std::string TimeFormatter::GetFormattedTime(engine::TimeSpan time, ESeparatorType separatorType, bool zeroIsDigit,
                                            ETimeFormat timeFormat) {
  _builder.clear();
  // Negative spans end here as well, so an expired timer shows the end text or "0".
  if (time.TotalSeconds() < 1.0) return zeroIsDigit ? std::string("0") : _endTimeText;

  // Rounding chooses the branch: 4.6 days rounds to 5 and takes the more-than text with floor 4,
  // while 4.5 rounds to 4 and goes on as 4 days.
  const auto days = static_cast<std::int64_t>(RoundHalfToEven(time.TotalDays()));
  if (days > 4) {
    // "Nd+" reads as more than N days: the whole days left, never the next one rounded up.
    AppendFormat(_builder, _more5DText, static_cast<std::int64_t>(std::floor(time.TotalDays())));
    return _builder;
  }
  // Exactly 36 hours still shows as hours. Anything above it is over 1.5 days and rounds to at
  // least 2, so the plural day text never gets 1.
  if (time.TotalHours() > 36.0) {
    AppendFormat(_builder, _timeDaysText, days);
    return _builder;
  }

  const bool colon = separatorType == ESeparatorType::Colon;
  // Whole days are folded into the hours, as this form has no day group: 1 day 6 hours gives 30.
  const std::int64_t hours = static_cast<std::int64_t>(time.Days()) * 24 + time.Hours();
  if (colon) _builder.append(BEFORE_TEXT_TAG);
  if (!(timeFormat == ETimeFormat::MS && hours == 0)) {
    AppendNumber(_builder, hours, 2);
    if (colon) {
      _builder.append(COLON_TEXT_TAG);
    } else {
      _builder.append(_timeHoursText).append(SPACE_TEXT_TAG);
    }
  }
  AppendNumber(_builder, time.Minutes(), 2);
  if (colon) {
    _builder.append(COLON_TEXT_TAG);
  } else {
    _builder.append(_timeMinutesText).append(SPACE_TEXT_TAG);
  }
  AppendNumber(_builder, time.Seconds(), 2);
  if (!colon) _builder.append(_timeSecondsText).append(SPACE_TEXT_TAG);
  return _builder;
}

// Components are cut, not rounded: 1 day 23 hours shows 1 day. A span under one second shows 0
// with the seconds text.
std::string TimeFormatter::GetDHMFormattedTime(engine::TimeSpan time) {
  _builder.clear();
  if (time.Days() >= 1) {
    AppendNumber(_builder, time.Days(), 1);
    _builder.append(_timeSingleDaysText);
  } else if (time.Hours() >= 1) {
    AppendNumber(_builder, time.Hours(), 1);
    _builder.append(_timeHoursText);
  } else if (time.Minutes() >= 1) {
    AppendNumber(_builder, time.Minutes(), 1);
    _builder.append(_timeMinutesText);
  } else {
    AppendNumber(_builder, time.Seconds(), 1);
    _builder.append(_timeSecondsText);
  }
  return _builder;
}

namespace {

// Exactly `count` ASCII digits from `at`; no sign, no blanks, no locale.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  // The caller must make sure that at + count lies inside the text. The result is written only on
  // success, and the four digits used at most cannot overflow an int.
  int number = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  out = number;
  return true;
}

}  // namespace

bool TimeParser::TryParse(std::string_view value, engine::DateTime& dateTime) const {
  dateTime = engine::DateTime::MinValue;
  // MM/dd/yyyy HH:mm
  // 0123456789012345
  if (value.size() != DateFormatString.size()) return false;
  // The length check above makes these fixed indexes valid. Digits are checked next, and whether
  // the numbers form a real date is left to TryCreate.
  if (value[2] != '/' || value[5] != '/' || value[10] != ' ' || value[13] != ':') return false;
  int month, day, year, hour, minute;
  if (!ReadDigits(value, 0, 2, month) || !ReadDigits(value, 3, 2, day) || !ReadDigits(value, 6, 4, year) ||
      !ReadDigits(value, 11, 2, hour) || !ReadDigits(value, 14, 2, minute))
    return false;
  const auto parsed = engine::DateTime::TryCreate(year, month, day, hour, minute);
  if (!parsed) return false;
  dateTime = *parsed;
  return true;
}

}  // namespace app
