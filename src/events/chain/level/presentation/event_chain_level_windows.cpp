/*
 * Fills the level windows for a chain: the title joins the given level number with the level count
 * of the stored event, and the quit window gets its variant, remaining goals, heart and
 * description in one pass.
 */
#include "events/chain/level/presentation/event_chain_level_windows.h"

#include "contracts/localization/format_indexed.h"
#include "contracts/localization/localization.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"

namespace events {

std::string ChainEventPlayLevelWindowTitleFormatter::FormatTitle(std::int32_t levelNumber) {
  // Level 3 of a chain of 10 gives {0} as 3 and {1} as 10; an event id the config does not know
  // gives 0 for {1}.
  return contracts::FormatIndexed(
      _localization.Get(HeaderKey),
      {std::to_string(levelNumber), std::to_string(_config.GetLevelCount(_storage.EventDateId()))});
}

void CoreEventChainQuitWindowViewBuilder::Build() {
  board::CoreQuitWindowView& view = _view.Get();
  view.SetVariant(ChainVariant);
  board::BuildRemainingGoals(_remainingGoals, view.Goals());
  view.SetHeartIconVisible(true);
  view.SetDescription(_localization.Get(DescriptionKey));
}

}  // namespace events
