#pragma once
// Colours as designers write them in data files; readers of any record share this, so a
// rule's data never needs the scene's templates to read a colour.

#include <optional>
#include <string_view>

#include "engine/scene/math.h"

namespace engine {

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
