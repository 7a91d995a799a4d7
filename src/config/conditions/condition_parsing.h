#pragma once
// Reading the String of a rule line: whole numbers, enumeration members by name or
// number, and prices. The kinds of rule of every feature read their texts this way, so a
// text means the same to each of them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "config/conditions/condition_data.h"

namespace config {

std::string_view Trim(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// A whole 32-bit number with an optional sign, spaces around it allowed.
std::optional<std::int32_t> ParseInt32(std::string_view text);

template <typename TEnum>
struct EnumName {
  TEnum Value;
  std::string_view Name;
};

// A member named in any letter case, or a member's number.
template <typename TEnum>
std::optional<TEnum> ParseMember(std::string_view text, std::span<const EnumName<TEnum>> members) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '+' || first == '-') {
    const auto number = ParseInt32(text);
    if (!number) return std::nullopt;
    for (const auto& member : members)
      if (static_cast<std::int32_t>(member.Value) == *number) return member.Value;
    return std::nullopt;
  }
  for (const auto& member : members)
    if (EqualsIgnoreCase(member.Name, text)) return member.Value;
  return std::nullopt;
}

template <typename TEnum, std::size_t N>
std::optional<TEnum> ParseMember(std::string_view text, const std::array<EnumName<TEnum>, N>& members) {
  return ParseMember(text, std::span<const EnumName<TEnum>>(members));
}

// A decimal number with a point, as prices are written in configuration: spaces around
// it, a leading or trailing sign or parentheses for a negative number, comma group
// separators in the whole part, a fraction, an exponent; "Infinity" and "NaN" too.
// Rounded once, straight to single precision.
std::optional<float> ParsePrice(std::string_view text);
// The price against the rule's String with its Comparer; a String that is no price
// does not hold.
bool ComparePrice(float price, const ConditionData& data);

}  // namespace config
