#include "events/chain/level/event_chain_level.h"

#include <memory>

#include "app/scene_switching.h"
#include "board/loading/level_data_sources.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/money_box/home/money_box_home.h"
#include "storage/player_records.h"

namespace events {

meta::PlayLevelWindowContextPtr PlayLevelChainContextBuilder::CreateWindowContext() {
  auto context = std::make_shared<board::PlayLevelWindowContext>();
  context->CoreScene = app::ESceneType::CoreChain;
  context->LevelNumber = _storage.Progress() + 1;
  const std::string name = _config.GetLevelName(_storage.EventDateId(), _storage.Progress());
  if (name.empty()) {
    engine::Log::Error("EventChain: run '" + _storage.EventDateId() + "' names no level at Progress " +
                       std::to_string(_storage.Progress()));
    return context;
  }
  context->LevelDifficulty = _levels.GetDifficulty(name);
  context->Goals = _levels.GetGoals(name);
  return context;
}

std::string ChainEventPlayLevelWindowTitleFormatter::FormatTitle(std::int32_t levelNumber) {
  return FormatComposite(_localization.Get(HeaderKey),
                         {std::to_string(levelNumber), std::to_string(_config.GetLevelCount(_storage.EventDateId()))});
}

std::int32_t EventChainLevelContextProvider::GetLevelNumber() { return _names.GetLevelNumber(); }
std::string EventChainLevelContextProvider::GetLevelName() { return _names.GetLevelName(); }

void CoreChainProgressLauncher::Launch() {
  _storage.SetProgress(_storage.Progress() + 1);
  OnDone.Raise();
}

std::int32_t CoreChainProgressLauncher::GetProgress() const { return _storage.Progress(); }

void CoreChainProgressLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void CoreEventChainQuitController::Quit() {
  _quit.SetQuittedCore(true);
  _switcher.Activate(app::ESceneType::MetaChain);
}

void CoreEventChainQuitWindowViewBuilder::Build() {
  board::CoreQuitWindowView& view = _view.Get();
  view.SetVariant(ChainVariant);
  board::BuildRemainingGoals(_remainingGoals, view.Goals());
  view.SetHeartIconVisible(true);
  view.SetDescription(_localization.Get(DescriptionKey));
}

std::int32_t EventChainSaveRewardProgressCounter::Progress() const { return _storage.Progress(); }
void EventChainSaveRewardProgressCounter::SetProgress(std::int32_t value) { _storage.SetProgress(value); }

}  // namespace events
