#pragma once
// What testers type into the console's boxes, read strictly: a box either holds a value
// the game can take, or the tab says why not and changes nothing. The game has one
// culture for these texts: '.' separates decimals, no digit grouping.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace debug {

// An optional sign and decimal digits in the 32-bit range, blanks around allowed.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);
// A finite decimal number ("0.5", "-2", "1e3"), blanks around allowed.
std::optional<double> ReadDecimal(std::string_view text);
// The shortest text that reads back as the same float.
std::string WriteDecimal(float value);

// Every time the console shows or reads: "MM/dd/yyyy HH:mm:ss".
inline constexpr std::string_view DebugTimeFormat = "MM/dd/yyyy HH:mm:ss";
std::string WriteDebugTime(engine::DateTime time);
// Exactly DebugTimeFormat: two-digit month, day, hour, minute and second, a four-digit
// year, nothing around it; a date that does not exist reads as nothing.
std::optional<engine::DateTime> ReadDebugTime(std::string_view text);

// The game-clock offset, in whole seconds rounded up, that makes the game time `target`
// when the device's clock shows `localNow`; nothing when `target` lies outside the
// calendar (before the year 1 or past the year 9999), which the clock would pin to its
// end instead.
std::optional<std::int64_t> OffsetToReach(engine::DateTime localNow, engine::DateTime target);

}  // namespace debug
