/*
 * Turns a tap in the train scene into either the briefing of the current level or the window that
 * offers lives, and supplies the briefing's data and title. The play panel raises its own click
 * and then asks the controller, which decides by the lives in the storage. The context builder
 * turns the level's name into what the briefing shows, or into nothing if the level does not load.
 * A Timeout or Finish state changes the panel for good: later taps switch the scene and no longer
 * reach the controller.
 */
#include "events/train/scene/train_play_level.h"

#include <memory>

#include "app/scene_switching.h"
#include "board/loading/level_data_sources.h"
#include "contracts/localization/format_indexed.h"
#include "contracts/localization/localization.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"
#include "ui/windows/ui_controller.h"

namespace events {

// Execute lands here too, so the lives are counted afresh after a purchase and the Health window
// opens again if there are still none.
void EventTrainPlayLevelController::PlayCore() {
  if (_eventTrainStorage.Lives() > 0) {
    meta::OpenPlayLevelWindow(_uiController, _playLevelWindowContextFactory, _playLevelWindow,
                              app::ESceneType::CoreTrain);
    return;
  }
  // Once lives are bought there, the briefing follows without another tap.
  _eventTrainAfterPurchaseController.SetBehaviour(this);
  _uiController.OpenSingle(ui::EWindowType::Health);
}

meta::PlayLevelWindowContextPtr PlayLevelTrainContextBuilder::CreateWindowContext() {
  // A run is started and loaded as its records say; a level it cannot play is caught
  // here, before the pre-level window: the player stays in the train's home with nothing
  // spent.
  const std::string name = _eventTrainLevelNameProvider.GetLevelName();
  // The empty test stands first, so LoadData is not asked for a level without a name; difficulty
  // and goals are read only after it succeeds.
  if (name.empty() || !_levelDataProvider.LoadData(name)) return nullptr;
  auto context = std::make_shared<board::PlayLevelWindowContext>();
  context->CoreScene = app::ESceneType::CoreTrain;
  context->LevelNumber = _eventTrainLevelNameProvider.GetLevelNumber();
  context->LevelDifficulty = _levelDataProvider.GetDifficulty(name);
  context->Goals = _levelDataProvider.GetGoals(name);
  return context;
}

// Level 4 of a run of 20 gives "4/20", passed as argument 0 of the localized header. Without a
// level list the total reads 0.
std::string EventTrainPlayLevelWindowTitleFormatter::FormatTitle(std::int32_t levelNumber) {
  const auto* levels = _eventTrainStorage.Levels();
  const std::string fraction =
      contracts::FormatIndexed("{0}/{1}", {std::to_string(levelNumber), std::to_string(levels ? levels->size() : 0)});
  return contracts::FormatIndexed(_localization.Get(HeaderLocalization), {fraction});
}

EventTrainPlayCorePanel::EventTrainPlayCorePanel(meta::PlayLevelPanelView& view, IEventTrainStorage& storage,
                                                 contracts::ILocalization& localization,
                                                 app::IContextSwitcherController& switcher,
                                                 IEventTrainPlayLevelController& playLevel,
                                                 IEventTrainStateMediator& stateMediator,
                                                 ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _eventTrainStorage(storage),
      _localization(localization),
      _contextSwitcherController(switcher),
      _eventTrainPlayLevelController(playLevel) {
  _stateChanged = stateMediator.OnEventStateChanged.Subscribe([this](ETrainEventState state) {
    if (state == ETrainEventState::Timeout || state == ETrainEventState::Finish) OnEventOver();
  });
  _viewClick = _view.OnClick.Subscribe([this] { OnViewClick(); });
}

void EventTrainPlayCorePanel::OnBeforeShow() {
  // Progress counts from zero, so 0 shows "1". The flag is tested first, as progress plus one
  // would name a level past a finished chain.
  _view.SetLevel(_isOver ? _localization.Get(LevelsEnd) : std::to_string(_eventTrainStorage.Progress() + 1));
}

void EventTrainPlayCorePanel::OnEventOver() {
  _isOver = true;
  _view.SetLevel(_localization.Get(LevelsEnd));
}

void EventTrainPlayCorePanel::OnViewClick() {
  // Listeners hear of the tap before the scene switch or the window, and in both cases.
  _onClick.Raise(*this);
  if (_isOver) {
    _contextSwitcherController.Activate(app::ESceneType::MetaStory);
    return;
  }
  _eventTrainPlayLevelController.PlayCore();
}

// Both subscriptions hold callbacks that capture this panel, so they must be dropped before it
// goes.
void EventTrainPlayCorePanel::Dispose() {
  _onClick.Clear();
  _viewClick.Reset();
  _stateChanged.Reset();
}

}  // namespace events
