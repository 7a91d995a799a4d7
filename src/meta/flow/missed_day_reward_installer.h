#pragma once
// The missed-day reward's entry.

#include "contracts/cutscenes/cutscenes.h"

namespace engine::di {
class Scope;
}

namespace meta {

// Home scene: MissDayRewardsDataProvider, MissDayRewardController (the day-start
// intro's IMissedDayRewardController), MissDayCutsceneController, GameInfoController
// (also as itself), MissDayCutsceneDatabase over `cutsceneMissDayDatabase` and
// MissDayRewardNotificationCollector (also as itself). Needs IConfigDatabase,
// IGameInfoStorage, IDateTimeProvider, ICohortController, IConditionsChecker,
// IRewardMemoryStorage, IEventsLaunchDataProvider; takes ICutscenesController,
// ICharactersManager and the loader of cutscene graphs when bound.
void MetaMissDayRewardInstaller(engine::di::Scope& scope,
                                contracts::CutsceneGraphDatabaseAsset cutsceneMissDayDatabase);

}  // namespace meta
