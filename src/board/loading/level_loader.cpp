/*
 * Drives one level load from name to ready board, and answers which story level is current and
 * which comes next. The loader keeps the record and the hook lists, and runs the hooks on the
 * caller's stack in a fixed order, so each phase can rely on the earlier one having finished. The
 * story context holds no state of its own and asks its two providers each time.
 */
#include "board/loading/level_loader.h"

#include <algorithm>

#include "app/seed_random.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/next_core_level.h"
#include "board/model/level_data.h"

namespace board {

LevelLoaderMediator::LevelLoaderMediator(ILevelDataProvider& levelDataProvider, app::ISeedRandom& seedRandom,
                                         std::vector<ILevelLoadingStart*> startLoad,
                                         std::vector<ILevelLoaderClearData*> levelLoaderClearData,
                                         std::vector<ILevelLoaderInitializationOrder*> orderItems,
                                         std::vector<ILevelLoadingEnd*> endLoad)
    : _levelDataProvider(levelDataProvider),
      _seedRandom(seedRandom),
      _startLoad(std::move(startLoad)),
      _levelLoaderClearData(std::move(levelLoaderClearData)),
      _orderItems(std::move(orderItems)),
      _endLoad(std::move(endLoad)) {}

void LevelLoaderMediator::LoadLevel(const std::string& levelName) {
  // Stored before the null check, so a failed load also drops the previous level's record.
  _levelData = _levelDataProvider.LoadData(levelName);
  if (!_levelData) return;

  // A fixed seed makes every play of the level draw the same numbers.
  if (_levelData->LevelSeed < 1)
    _seedRandom.RandomSeed();
  else
    _seedRandom.SetSeed(_levelData->LevelSeed);

  // The record is held for the whole call, even if a hook loads another level.
  const std::shared_ptr<LevelData> levelData = _levelData;
  // The seed is already set here, so numbers drawn by any hook belong to the level's sequence.
  for (auto* hook : _startLoad) hook->OnLevelLoadingStart();
  for (auto* hook : _levelLoaderClearData) hook->Clear();
  // Sorting a copy keeps the binding order in the member. The stable sort lets steps of equal rank
  // run in that order: A(20), B(10), C(10) run as B, C, A.
  auto steps = _orderItems;
  std::stable_sort(steps.begin(), steps.end(), [](const auto* a, const auto* b) {
    return static_cast<std::int32_t>(a->LevelLoaderInitializationOrder()) <
           static_cast<std::int32_t>(b->LevelLoaderInitializationOrder());
  });
  for (auto* step : steps) step->InitializeLevel(*levelData);
  for (auto* hook : _endLoad) hook->OnLevelLoadingEnd();
  OnLevelReady.Raise();
}

StoryLevelContextProvider::StoryLevelContextProvider(IMainStoryLevelNameProvider& levelNameProvider,
                                                     INextCoreLevelDataProvider& nextCoreLevelDataProvider)
    : _levelNameProvider(levelNameProvider), _nextCoreLevelDataProvider(nextCoreLevelDataProvider) {}

std::int32_t StoryLevelContextProvider::GetLevelNumber() { return _levelNameProvider.GetLevelNumber(); }

std::string StoryLevelContextProvider::GetLevelName() { return _levelNameProvider.GetLevelName(); }

// Not a plain query: naming the next level records it as the last run and may draw its variant.
// The existence check comes first, so a level that does not exist is never recorded.
std::optional<std::string> StoryLevelContextProvider::GetNextCoreLevel() {
  const std::int32_t next = GetLevelNumber() + 1;
  if (!_nextCoreLevelDataProvider.IsNextLevel(next)) return std::nullopt;
  return _levelNameProvider.GetLevelNameByLevel(next);
}

// Answers the same question as GetNextCoreLevel without naming the level, so the last-run mark
// stays as it is.
bool StoryLevelContextProvider::IsNextCoreLevel() {
  return _nextCoreLevelDataProvider.IsNextLevel(GetLevelNumber() + 1);
}

}  // namespace board
