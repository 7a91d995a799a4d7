#pragma once
// The missed-day reward's entry.

#include "contracts/cutscenes/cutscenes.h"

namespace engine::di {
class Scope;
}

namespace meta {

// Project scope, beside the other notification collectors: a MissDayRewardsDataProvider
// (read once configuration is ready) and MissDayRewardNotificationCollector (also as
// itself). Needs IConfigDatabase, IDateTimeProvider, ICohortStorage.
void GlobalMissDayRewardInstaller(engine::di::Scope& scope);

// Home scene: MissDayRewardsDataProvider (read at each start), MissDayRewardController
// (the day-start intro's IMissedDayRewardController), MissDayCutsceneController,
// GameInfoController (also as itself) and MissDayCutsceneDatabase over
// `cutsceneMissDayDatabase`. Needs IConfigDatabase, IGameInfoStorage,
// IDateTimeProvider, ICohortController, IConditionsChecker, IRewardMemoryStorage,
// IEventsLaunchDataProvider; takes ICutscenesController, ICharactersManager and the
// loader of cutscene graphs when bound.
void MetaMissDayRewardInstaller(engine::di::Scope& scope,
                                contracts::CutsceneGraphDatabaseAsset cutsceneMissDayDatabase);

}  // namespace meta
