/*
 * Builds the download texts from rounded integers and std::to_string, so no stream or locale
 * formatting is involved.
 */
#include "startup/content/content_texts.h"

#include <cmath>
#include <cstdlib>

namespace startup {

std::string WholeOrBlank(float value) {
  const long long whole = std::llround(value);
  return whole == 0 ? std::string{} : std::to_string(whole);
}

std::string OneDecimal(float value) {
  const long long tenths = std::llround(static_cast<double>(value) * 10.0);
  // The sign is written separately: -0.5 gives -5 tenths, and -5 / 10 is 0, which would lose the
  // minus.
  const long long magnitude = std::llabs(tenths);
  return std::string(tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

std::string WholePercent(float ratio) { return std::to_string(std::llround(static_cast<double>(ratio) * 100.0)) + "%"; }

}  // namespace startup
