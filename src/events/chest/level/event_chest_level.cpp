/*
 * Derives the level being played, the level that may follow it and the home window's context from
 * the chain's stored progress, and moves that progress on by one when a win is counted.
 */
#include "events/chest/level/event_chest_level.h"

#include "board/loading/level_data_sources.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "storage/player_records.h"

namespace events {

std::int32_t EventChestLevelContextProvider::GetLevelNumber() { return _nameProvider.GetLevelNumber(); }

std::string EventChestLevelContextProvider::GetLevelName() { return _nameProvider.GetLevelName(); }

std::optional<std::string> EventChestLevelContextProvider::GetNextCoreLevel() {
  const std::int32_t level = GetLevelNumber();
  // With ExitLevel 6, winning level 5 offers no next level, while level 4 still leads on to 5.
  if (_runCoreData.Data && _runCoreData.Data->ExitLevel == level + 1) return std::nullopt;
  return _nameProvider.GetLevelNameByLevel(level + 1);
}

void CoreChestProgressLauncher::Launch() {
  // Stored before OnDone is raised, so its listeners already read the new progress.
  _storage.SetProgress(_storage.Progress() + 1);
  OnDone.Raise();
}

std::int32_t CoreChestProgressLauncher::GetProgress() const { return _storage.Progress(); }

void CoreChestProgressLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

meta::PlayLevelWindowContextPtr PlayLevelChestContextBuilder::CreateWindowContext() {
  auto context = std::make_shared<board::PlayLevelWindowContext>();
  // Asked for once, so that difficulty and goals describe the same level, variant included.
  const std::string levelName = _nameProvider.GetLevelName();
  context->CoreScene = app::ESceneType::CoreChest;
  context->LevelNumber = _nameProvider.GetLevelNumber();
  context->LevelDifficulty = _levelDataProvider.GetDifficulty(levelName);
  context->Goals = _levelDataProvider.GetGoals(levelName);
  return context;
}

}  // namespace events
