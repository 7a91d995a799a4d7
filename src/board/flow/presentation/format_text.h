#pragma once
// Localized texts are composite format strings with one argument, "{0}".

#include <cstdint>
#include <string>

namespace board {

// The text with its "{0}" filled with `value`; a text that is not a valid format string
// is answered as it stands.
std::string FormatOrAsIs(const std::string& format, std::int32_t value);

}  // namespace board
