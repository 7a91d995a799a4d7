#pragma once
// The single triggers' entry.

#include "contracts/cutscenes/cutscenes.h"

namespace engine::di {
class Scope;
}

namespace meta {

// Home scene: SingleTriggerCutsceneDatabase over `cutsceneTOCDatabase`,
// MetaSingleTriggersLauncher (the launch queue's SingleTriggers step),
// SingleTriggersDataProvider, TriggersStorage, BuildingChangeDesignListener (made with
// the scene), WinStreakTrigger, LoseStreakTrigger, DesignChangeTrigger and
// SingleTriggersCameraController (made with the scene). Needs IConfigDatabase,
// IConditionsChecker and the conditions storage's counters; takes IBuildingWindow,
// IRandomCutSceneShower, ICharactersManager, ICharacterDatabase and
// IMetaCameraController when bound.
void MetaSingleTriggersInstaller(engine::di::Scope& scope, contracts::CutsceneGraphDatabaseAsset cutsceneTOCDatabase);

}  // namespace meta
