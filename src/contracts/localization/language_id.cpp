/*
 * Turns a language's text into its enum value, trying the exact names first and then a whole
 * decimal number within the table.
 */
#include "contracts/localization/language_id.h"

#include <array>
#include <charconv>

namespace contracts {

namespace {

// The position is the enum value, so the order must follow ELanguageId: "Russian" at index 2 gives
// Russian = 2.
constexpr std::array<std::string_view, 7> kLanguageIdNames = {"None",   "English", "Russian", "Portuguese",
                                                              "French", "Spanish", "German"};

}  // namespace

std::optional<ELanguageId> ParseLanguageId(std::string_view text) {
  for (std::size_t i = 0; i < kLanguageIdNames.size(); ++i)
    if (kLanguageIdNames[i] == text) return static_cast<ELanguageId>(i);
  std::int32_t number = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, number);
  // The number must use up the whole text: "6" gives German, while "6x", "7" and "-1" give
  // nothing.
  if (text.empty() || error != std::errc() || ptr != end || number < 0 ||
      number >= static_cast<std::int32_t>(kLanguageIdNames.size()))
    return std::nullopt;
  return static_cast<ELanguageId>(number);
}

}  // namespace contracts
