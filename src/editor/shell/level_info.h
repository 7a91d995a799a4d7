#pragma once
// How a typed number of the level information panel reads.

#include <cstdint>
#include <string>

namespace editor {

// A typed decimal 32-bit integer limited to [lo, hi]; text that is not one (letters, a
// number too large for 32 bits) counts as 0 before the limit.
std::int32_t ReadNumberField(const std::string& text, std::int32_t lo, std::int32_t hi);

}  // namespace editor
