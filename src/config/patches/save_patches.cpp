/*
 * Completes the 2.0.9 patch at once, changing no record before it calls back.
 */
#include "config/patches/save_patches.h"

#include <utility>

namespace config {

void Patch209::ApplyPatch(const std::optional<std::string>&, std::function<void()> onDone) {
  _onDone = std::move(onDone);
  Call(_onDone);
}

}  // namespace config
