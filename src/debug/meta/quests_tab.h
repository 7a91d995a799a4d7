#pragma once
// What the home scene's "Quests" tab does: move the story to any point (story level,
// quest number, all quests done or none), open the masked zones, grant a test reward
// and play cutscenes. Every move goes through the quest-progress rewinder the save
// patches use, so it is saved as those are.

#include <optional>
#include <string>

#include "contracts/cutscenes/cutscenes.h"

namespace config {
class IForceBuildingPatch;
}
namespace economy {
class IRewardsController;
}
namespace meta {
class IBuildingsStateStorage;
class IQuestChangeController;
}  // namespace meta
namespace storage {
class IPlayerProgressStorage;
}

namespace debug {

class IDevelopConsoleCutsceneStartHandler;

// Designer data: the graph reference of the cutscene the tab's own button plays
// (empty: none).
struct QuestDebugConsoleTabDatabase {
  std::string CutsceneReference;
};

class QuestDebugActions {
 public:
  QuestDebugActions(IDevelopConsoleCutsceneStartHandler& cutsceneStartHandler,
                    storage::IPlayerProgressStorage& playerProgressStorage,
                    meta::IQuestChangeController& questChangeController, economy::IRewardsController& rewardsController,
                    QuestDebugConsoleTabDatabase database, meta::IBuildingsStateStorage& buildingsStateStorage,
                    config::IForceBuildingPatch& forceBuildingPatch);

  // Each answers whether the text was a whole number; any other text changes nothing
  // and the page says nothing about it.
  bool SetLevel(const std::string& text);
  bool ChangeQuest(const std::string& text);
  void CompleteAll();
  // Quest 0 is held by no day, so only the rewind runs.
  void ClearAll();
  void DisableMasks();
  // 100 coins through the universal reward window, which grants them.
  void GiveTestReward();
  void StartCutscene(const std::string& name);
  void StartTestCutscene();

 private:
  // After a move: the buildings take the look the quests now give them.
  void AfterQuestChange();

  IDevelopConsoleCutsceneStartHandler& _cutsceneStartHandler;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  meta::IQuestChangeController& _questChangeController;
  economy::IRewardsController& _rewardsController;
  QuestDebugConsoleTabDatabase _database;
  meta::IBuildingsStateStorage& _buildingsStateStorage;
  config::IForceBuildingPatch& _forceBuildingPatch;
};

}  // namespace debug
