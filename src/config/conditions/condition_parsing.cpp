/*
 * Turns the text operands of rules into numbers without consulting the locale, so a text reads the
 * same on every device. Both number parsers trim, take the sign off by hand, let std::from_chars
 * convert the rest, and accept only if the whole text was used. Failure is an empty optional, and
 * ComparePrice turns that into a rule that does not hold.
 */
#include "config/conditions/condition_parsing.h"

#include <charconv>
#include <cmath>
#include <string>

namespace config {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Only A to Z are folded; other bytes, such as those of accented UTF-8 letters, must match
// exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The result is a view into the caller's characters, so it must not outlive them. Text of spaces
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A digit must follow the sign, because from_chars accepts a minus of its own and "--5" would
  // otherwise read as 5.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  // 64 bits leave room for 2147483648, the magnitude of the smallest 32-bit value, before the sign
  // is applied and the range checked.
  std::int64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<float> ParsePrice(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = Trim(text.substr(1, text.size() - 2));
  }
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    // A sign inside parentheses flips the result again: "(5)" is -5 and "(-5)" is 5.
    negative = negative != (text.front() == '-');
    text = Trim(text.substr(1));
  } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
    negative = negative != (text.back() == '-');
    text = Trim(text.substr(0, text.size() - 1));
  }
  if (EqualsIgnoreCase(text, "Infinity")) return negative ? -INFINITY : INFINITY;
  if (EqualsIgnoreCase(text, "NaN")) return NAN;

  std::string digits;
  std::size_t i = 0;
  bool anyDigit = false;
  // Whole part: digits, and group separators after the first digit.
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && anyDigit))) {
    // Separators are dropped without checking group sizes: "1,234.5" becomes "1234.5", and "1,2"
    // becomes "12".
    if (text[i] != ',') {
      digits += text[i];
      anyDigit = true;
    }
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    digits += '.';
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      digits += text[i++];
      anyDigit = true;
    }
  }
  // Lets ".5" and "5." through but stops a lone ".".
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    digits += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
    const std::size_t exponentStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++];
    if (i == exponentStart) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  float value = 0.0f;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number outside the float range, such as "1e39", ends here as no price, not as infinity.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return negative ? -value : value;
}

bool ComparePrice(float price, const ConditionData& data) {
  const auto operand = ParsePrice(data.String);
  if (!operand) return false;
  // A "NaN" operand parses, yet no comparison with it is true, so such a rule never holds.
  switch (data.Comparer) {
    case ECompareType::LessThan: return price < *operand;
    case ECompareType::MoreThan: return price > *operand;
    case ECompareType::Equal: return price == *operand;
  }
  return false;
}

}  // namespace config
