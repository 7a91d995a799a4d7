/*
 * Turns the tab's text fields and buttons into calls on the controllers and storages it is given.
 * Changing the quest and completing all quests hand AfterQuestChange over as a callback, so the
 * buildings are refreshed when the controller calls back. Clearing the quests passes no callback,
 * and setting the level goes straight to the progress storage, so neither asks for that refresh
 * here.
 */
#include "debug/meta/quests_tab.h"

#include <memory>
#include <vector>

#include "config/conditions/condition_parsing.h"
#include "config/patches/patch.h"
#include "debug/meta/develop_console_cutscenes.h"
#include "economy/currencies/currency.h"
#include "economy/rewards/rewards.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/presentation/quest_change_controller.h"
#include "storage/player_records.h"

namespace debug {

namespace {
constexpr std::int32_t kTestRewardCoins = 100;
}  // namespace

// Only the database is moved in and owned. The other arguments are kept as references, so they
// must outlive this object.
QuestDebugActions::QuestDebugActions(IDevelopConsoleCutsceneStartHandler& cutsceneStartHandler,
                                     storage::IPlayerProgressStorage& playerProgressStorage,
                                     meta::IQuestChangeController& questChangeController,
                                     economy::IRewardsController& rewardsController,
                                     QuestDebugConsoleTabDatabase database,
                                     meta::IBuildingsStateStorage& buildingsStateStorage,
                                     config::IForceBuildingPatch& forceBuildingPatch)
    : _cutsceneStartHandler(cutsceneStartHandler),
      _playerProgressStorage(playerProgressStorage),
      _questChangeController(questChangeController),
      _rewardsController(rewardsController),
      _database(std::move(database)),
      _buildingsStateStorage(buildingsStateStorage),
      _forceBuildingPatch(forceBuildingPatch) {}

bool QuestDebugActions::SetLevel(const std::string& text) {
  const auto level = config::ParseInt32(text);
  // Tests whether the text parsed, not the number itself: "0" goes on to SetLevel, "abc" stops
  // here.
  if (!level) return false;
  _playerProgressStorage.SetLevel(*level);
  return true;
}

bool QuestDebugActions::ChangeQuest(const std::string& text) {
  const auto quest = config::ParseInt32(text);
  if (!quest) return false;
  // The callback captures this, so the object must still exist when the controller calls it. The
  // true below tells only that the text parsed, not what the controller did with the number.
  _questChangeController.ChangeCurrentQuest(*quest, [this] { AfterQuestChange(); });
  return true;
}

void QuestDebugActions::CompleteAll() {
  _questChangeController.CompleteAllQuests([this] { AfterQuestChange(); });
}

void QuestDebugActions::ClearAll() { _questChangeController.ClearAllQuests(nullptr); }

void QuestDebugActions::DisableMasks() { _questChangeController.DisableMasks(); }

void QuestDebugActions::GiveTestReward() {
  std::vector<economy::CurrencyItemData> items{
      economy::CurrencyItemData(economy::ECurrencyType::Coin, kTestRewardCoins)};
  _rewardsController.ShowRewardSingle(
      std::make_shared<const economy::RewardInfo>(std::string("Debug"), economy::EVisualDataTypeId::Debug, items));
}

void QuestDebugActions::StartCutscene(const std::string& name) { _cutsceneStartHandler.TryStartCutscene(name); }

void QuestDebugActions::StartTestCutscene() {
  if (!_database.CutsceneReference.empty())
    _cutsceneStartHandler.TryStartCutsceneFromReference(_database.CutsceneReference);
}

void QuestDebugActions::AfterQuestChange() {
  // The clearing comes first: in the other order it would drop any variants the patch had just
  // set.
  _buildingsStateStorage.ClearBuildingVariants();
  _forceBuildingPatch.ForcePatch();
}

}  // namespace debug
