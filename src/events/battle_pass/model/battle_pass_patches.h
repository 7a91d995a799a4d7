/*
 * Declares a versioned save patch that works on the season storage and a clock, both held by
 * reference, so they must outlive it.
 */
#pragma once
// The save patch that repairs the battle pass's season.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/patches/save_patches.h"
#include "events/battle_pass/model/battle_pass_storage.h"

namespace app {
class IDateTimeProvider;
}

namespace events {

class Patch20361 : public config::VersionedPatch {
 public:
  Patch20361(IBattlePassStorage& battlePass, app::IDateTimeProvider& clock)
      : VersionedPatch("2.0.36.1"), _battlePass(battlePass), _clock(clock) {}
  // prevVersion has no say in the outcome: the running flag, finish date and clock decide.
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  IBattlePassStorage& _battlePass;
  app::IDateTimeProvider& _clock;
};

}  // namespace events
