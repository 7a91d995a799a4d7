#pragma once
// Numbers of the download texts, the same in every language: halves round away from
// zero, the decimal separator is a point.

#include <string>

namespace startup {

// The nearest whole number, and nothing at all when that is 0: 12.6 -> "13", 0.4 -> "".
std::string WholeOrBlank(float value);
// One decimal: 0 -> "0.0", 12.46 -> "12.5".
std::string OneDecimal(float value);
// A ratio as a whole percent of at least one digit: 0.256 -> "26%".
std::string WholePercent(float ratio);

}  // namespace startup
