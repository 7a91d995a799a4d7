#pragma once
// The languages as values, for what picks a view per language: a language name of the
// text tables read as a member name of ELanguageId.

#include <cstdint>
#include <optional>
#include <string_view>

namespace contracts {

enum class ELanguageId : std::int32_t {
  None = 0,
  English = 1,
  Russian = 2,
  Portuguese = 3,
  French = 4,
  Spanish = 5,
  German = 6,
};

// A member's exact name ("German") or its number ("6"); nothing for any other text.
std::optional<ELanguageId> ParseLanguageId(std::string_view text);

}  // namespace contracts
