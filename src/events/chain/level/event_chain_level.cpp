/*
 * Turns the run's stored progress into the level a chain plays, and moves that progress on after a
 * win. Progress counts from zero, so it is also the index of the current level, while the number
 * shown is one more: progress 4 plays index 4 as level 5. The builder, the launcher and the reward
 * counter work on the stored progress, so a write by one is what the others read next.
 */
#include "events/chain/level/event_chain_level.h"

#include <memory>

#include "app/scene_switching.h"
#include "board/loading/level_data_sources.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"
#include "storage/player_records.h"

namespace events {

meta::PlayLevelWindowContextPtr PlayLevelChainContextBuilder::CreateWindowContext() {
  // No pre-level window for a level that cannot start: the player stays at the chain's
  // home with nothing spent.
  const std::string name = _config.GetLevelName(_storage.EventDateId(), _storage.Progress());
  // The name is empty once progress has reached the chain's length.
  if (name.empty() || !_levels.LoadData(name)) return nullptr;
  auto context = std::make_shared<board::PlayLevelWindowContext>();
  context->CoreScene = app::ESceneType::CoreChain;
  context->LevelNumber = _storage.Progress() + 1;
  context->LevelDifficulty = _levels.GetDifficulty(name);
  context->Goals = _levels.GetGoals(name);
  return context;
}

std::int32_t EventChainLevelContextProvider::GetLevelNumber() { return _names.GetLevelNumber(); }
std::string EventChainLevelContextProvider::GetLevelName() { return _names.GetLevelName(); }

void CoreChainProgressLauncher::Launch() {
  // Stored before OnDone is raised, so a listener already reads the new progress.
  _storage.SetProgress(_storage.Progress() + 1);
  OnDone.Raise();
}

std::int32_t CoreChainProgressLauncher::GetProgress() const { return _storage.Progress(); }

void CoreChainProgressLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void CoreEventChainQuitController::Quit() {
  // The flag is set before the switch, so it is in place when the home scene is activated.
  _quit.SetQuittedCore(true);
  _switcher.Activate(app::ESceneType::MetaChain);
}

std::int32_t EventChainSaveRewardProgressCounter::Progress() const { return _storage.Progress(); }
void EventChainSaveRewardProgressCounter::SetProgress(std::int32_t value) { _storage.SetProgress(value); }

}  // namespace events
