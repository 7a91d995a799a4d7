/*
 * Works out the exit level of a chained run from an event's progress and writes it into the scene
 * data. When the event gives no answer, the value already in the data stands.
 */
#include "meta/flow/core_data_controllers.h"

#include "board/loading/level_data_sources.h"
#include "storage/player_records.h"

namespace meta {

StoryCoreDataController::StoryCoreDataController(IEventStoryProgressController* storyProgressController,
                                                 board::IMainStoryLevelNameProvider& mainStoryLevelNameProvider)
    : _storyProgressController(storyProgressController), _mainStoryLevelNameProvider(mainStoryLevelNameProvider) {}

void StoryCoreDataController::SetingData(storage::CoreSceneData& data) {
  if (!_storyProgressController || _storyProgressController->GetTimeLeft().Ticks() <= 0) return;
  data.ExitLevel = _mainStoryLevelNameProvider.GetLevelNumber() + _storyProgressController->CountLevelFinishProgress();
}

ChestCoreDataController::ChestCoreDataController(IEventChestStorage& storage, IEventChestConfigProvider& configProvider)
    : _storage(storage), _configProvider(configProvider) {}

void ChestCoreDataController::SetingData(storage::CoreSceneData& data) {
  const std::string chain = _storage.ChainName();
  if (!_configProvider.CheckChainExists(chain)) return;
  // With 4 wins next is 5: of the reward steps 3, 5, 8 the 3 is passed over and 5 matches, so the
  // exit level becomes 6. The first match ends the search, so a list ordered 8, 5 gives 9.
  const std::int32_t next = _storage.Progress() + 1;
  for (const std::int32_t step : _configProvider.GetChainRewardSteps(chain))
    if (step >= next) {
      data.ExitLevel = step + 1;
      return;
    }
}

}  // namespace meta
