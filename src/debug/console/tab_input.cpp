/*
 * Turns text typed into console boxes into numbers and times, and back into text. The number
 * readers trim blanks, drop one leading plus and then demand that the parser uses up what is left.
 * The time reader works by fixed positions, checking length and separators before it picks out the
 * digit groups. Bad input comes back as an empty optional, so callers must test the result before
 * using it.
 */
#include "debug/console/tab_input.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace debug {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// `count` digits at `at`, or nothing.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Callers may ask past the end; that gives nothing instead of a read outside the text.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
  text = Trimmed(text);
  // std::from_chars accepts a leading minus but no plus, so "+5" has to lose its sign first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parser stops at the first character it can't use, so "12a" parses as 12 with `end` on the
  // 'a'; comparing `end` with the end of the text refuses it. 2147483648 is refused through the
  // error code, as it does not fit in 32 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ReadDecimal(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars also reads "inf" and "nan" as valid doubles, so the finite check is what keeps
  // them out.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string WriteDecimal(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string WriteDebugTime(engine::DateTime time) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", time.Month(), time.Day(), time.Year(),
                time.Hour(), time.Minute(), time.Second());
  return buffer;
}

std::optional<engine::DateTime> ReadDebugTime(std::string_view text) {
  // The equal length is what lets the loop index the text and the pattern with the same `i`.
  if (text.size() != DebugTimeFormat.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char pattern = DebugTimeFormat[i];
    const bool isDigit =
        pattern == 'M' || pattern == 'd' || pattern == 'y' || pattern == 'H' || pattern == 'm' || pattern == 's';
    // Only the separators are compared here; positions under a pattern letter are left to Digits
    // below.
    if (!isDigit && text[i] != pattern) return std::nullopt;
  }
  const auto month = Digits(text, 0, 2), day = Digits(text, 3, 2), year = Digits(text, 6, 4);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
  return engine::DateTime::TryCreate(*year, *month, *day, *hour, *minute, *second);
}

std::optional<std::int64_t> OffsetToReach(engine::DateTime localNow, engine::DateTime target) {
  // The calendar's ends are where the clock pins a date that ran over: a target there
  // is one no step can be trusted to have reached.
  if (target <= engine::DateTime::MinValue || target >= engine::DateTime::MaxValue) return std::nullopt;
  const std::int64_t ticks = (target - localNow).Ticks();
  const std::int64_t perSecond = engine::TimeSpan::TicksPerSecond;
  // Integer division cuts toward zero, so only a positive remainder needs the extra second. A gap
  // of 1.5 s gives 1 and then 2; a gap of -1.5 s gives -1, which is already rounded up.
  std::int64_t seconds = ticks / perSecond;
  if (ticks % perSecond > 0) ++seconds;
  return seconds;
}

}  // namespace debug
