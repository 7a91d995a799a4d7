#pragma once
// The save patches by build version. Each repairs or migrates saved records once, when
// a player's save was last checked by a build older than the patch and the running
// build has it. A patch lives with the feature whose records it repairs (the highest
// one when it touches several) and that feature's installer binds it; only the patch
// that touches no feature's records is here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/patches/patch.h"

namespace config {

// A patch of a fixed version.
class VersionedPatch : public IPatch {
 public:
  explicit VersionedPatch(const char* version) : _version(version) {}
  const std::string& Version() const override { return _version; }

 protected:
  // Calls the completion callback when there is one.
  static void Call(const std::function<void()>& onDone) {
    if (onDone) onDone();
  }

 private:
  std::string _version;
};

class Patch209 : public VersionedPatch, public IPatchWindowShow {
 public:
  Patch209() : VersionedPatch("2.0.9") {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;
  std::int32_t StarsCount() const override { return _starsCount; }

 private:
  std::int32_t _starsCount = 0;
  std::function<void()> _onDone;
};

}  // namespace config
