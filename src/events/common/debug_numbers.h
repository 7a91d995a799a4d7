#pragma once
// The whole numbers the events' debug tabs read from their typed fields.

#include <cstdint>
#include <optional>
#include <string_view>

namespace events {

// The number the whole text spells, or nothing (an empty text, a sign alone, trailing
// characters, or a value outside 32 bits).
std::optional<std::int32_t> ReadDebugWholeNumber(std::string_view text);

}  // namespace events
