/*
 * Clears the running flag of a season whose saved finish is strictly behind the clock; other saves
 * stay unchanged.
 */
#include "events/battle_pass/model/battle_pass_patches.h"

#include "app/game_time.h"

namespace events {

void Patch20361::ApplyPatch(const std::optional<std::string>&, std::function<void()>) {
  if (!_battlePass.IsRunning()) return;
  if ((_clock.GetCurrentTime() - _battlePass.FinishDate()).Ticks() > 0) _battlePass.SetIsRunning(false);
}

}  // namespace events
