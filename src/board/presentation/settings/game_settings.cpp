/*
 * Runs the in-level settings button and the window it opens. A tap on the panel's view reaches
 * SettingsPanel, which opens the window only while its interactable flag is set.
 * SettingsPanelInteractionController keeps that flag current from its own block flags and the
 * custom blockers, while SettingsPanelVisibilityController judges by level name whether the panel
 * may show. Inside the window, button events go from the view to SettingsWindow, which writes
 * sound and music values to storage and redraws the toggles from them.
 */
#include "board/presentation/settings/game_settings.h"

#include "board/boosters/tool_controller.h"
#include "board/goals/victory_controller.h"
#include "board/loading/wait_curtains_launcher.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/sequences/level_finish.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "storage/player_records.h"

namespace board {

SettingsPanel::SettingsPanel(SettingsPanelView& view, ISettingsPanelVisibilityController& visibilityController,
                             ui::IUiController& uiController,
                             ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : AbstractPanel(&view, panelAttachSettingsProvider),
      _view(view),
      _visibilityController(visibilityController),
      _uiController(uiController) {}

// The subscription lasts while the panel is shown: the hide and dispose hooks reset it, so a
// hidden panel hears no taps.
void SettingsPanel::OnBeforeShow() {
  _viewClick = _view.OnClick.Subscribe([this] { Click(); });
}

// Listeners of the panel's own event hear a blocked tap too; the flag guards just the window. It
// starts false, so no tap opens the window until UpdateBlocking has run with nothing blocking.
void SettingsPanel::Click() {
  _onClick.Raise(*this);
  if (_isInteractable) _uiController.OpenSingle(ui::EWindowType::Settings);
}

// Worked out afresh at each load end, so a later level lifts the flag. Names must match whole:
// "QZ_1mod2" sets it, "QZ_10" does not.
void SettingsPanelVisibilityController::OnLevelLoadingEnd() {
  // The first story level and its variants teach the board without distractions.
  static constexpr std::string_view kFirstLevels[] = {"QZ_1", "QZ_1mod1", "QZ_1mod2", "QZ_1mod3"};
  const std::string name = _levelContext.GetLevelName();
  _firstLevel = false;
  for (std::string_view first : kFirstLevels) _firstLevel = _firstLevel || name == first;
}

SettingsPanelInteractionController::SettingsPanelInteractionController(
    ISettingsPanel& settingsPanel, IAddBoostsOnFieldController* addBoostsOnFieldController,
    std::vector<ISettingsPanelInteractionBlocker*> customBlockers, IToolController* toolController,
    IWaitCurtainsLauncher& waitCurtains)
    : _settingsPanel(settingsPanel), _customBlockers(std::move(customBlockers)) {
  // The handlers below hold copies of this helper, which captures just `this`, so they stay valid
  // after the constructor returns.
  auto set = [this](bool& flag, bool value) {
    flag = value;
    UpdateBlocking();
  };
  if (addBoostsOnFieldController) {
    _subscriptions +=
        addBoostsOnFieldController->OnPreboostSpawnStart.Subscribe([=, this] { set(_preboostBlock, true); });
    _subscriptions +=
        addBoostsOnFieldController->OnPreboostSpawnFinish.Subscribe([=, this] { set(_preboostBlock, false); });
  }
  if (toolController) {
    // Selection and use have separate flags because they can overlap: a finished use clears its
    // own flag, and the panel stays blocked until a selection of NONE arrives.
    _subscriptions += toolController->OnToolSelected.Subscribe(
        [=, this](EToolType tool) { set(_toolSelectionBlock, tool != EToolType::NONE); });
    _subscriptions += toolController->OnToolUseStarted.Subscribe([=, this](EToolType) { set(_toolUsageBlock, true); });
    _subscriptions +=
        toolController->OnToolUseFinished.Subscribe([=, this](EToolType) { set(_toolUsageBlock, false); });
  }
  _subscriptions += waitCurtains.OnStart.Subscribe([=, this] { set(_waitingCurtains, true); });
  _subscriptions += waitCurtains.OnDoneEvent().Subscribe([=, this] { set(_waitingCurtains, false); });
  // Loops over the member, since the parameter was moved from in the initializer list. The
  // blockers are kept as raw pointers and must outlive their use here.
  for (auto* blocker : _customBlockers)
    _subscriptions += blocker->OnBlockChange.Subscribe([this] { UpdateBlocking(); });
}

// The constructor only subscribes; this first push gives the panel its starting state without
// waiting for an event.
void SettingsPanelInteractionController::Initialize() { UpdateBlocking(); }

// Rebuilds the answer from all sources, so one letting go can't unblock the panel while another
// still holds it.
void SettingsPanelInteractionController::UpdateBlocking() {
  bool blocked = _preboostBlock || _toolUsageBlock || _toolSelectionBlock || _waitingCurtains;
  for (const auto* blocker : _customBlockers) blocked = blocked || blocker->IsBlocking();
  _settingsPanel.SetInteractable(!blocked);
}

void SettingsWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnBack);
  // A tap beside the panel closes the window too, where the template has such a button.
  if (auto* outside = Owner().FindDeep("ButtonCloseOutside"))
    if (outside->GetComponent<engine::Button>()) Connect("ButtonCloseOutside", templateName, OnBack);
  Connect("ButtonQuit", templateName, OnQuit);
  Connect("ButtonMusic", templateName, OnMusic);
  Connect("ButtonSound", templateName, OnSound);
  // SetState dereferences these pointers unchecked, so BindView has to run before the state
  // setters and getters.
  _buttonMusic = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonMusic", templateName);
  _buttonSound = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonSound", templateName);
  _musicOnImage = &engine::BindChildComponent<engine::UiImage>(Owner(), "MusicOn", templateName);
  _musicOffImage = &engine::BindChildComponent<engine::UiImage>(Owner(), "MusicOff", templateName);
  _soundOnImage = &engine::BindChildComponent<engine::UiImage>(Owner(), "SoundOn", templateName);
  _soundOffImage = &engine::BindChildComponent<engine::UiImage>(Owner(), "SoundOff", templateName);
  HideWhenCreated();
}

void SettingsWindowView::SetState(engine::Button* button, engine::UiImage* on, engine::UiImage* off, bool isOn) {
  on->Owner().SetActive(isOn);
  off->Owner().SetActive(!isOn);
  // The shown image takes the press tints.
  button->SetTargetGraphic(isOn ? on : off);
}

void SettingsWindowView::SetSoundState(bool isOn) { SetState(_buttonSound, _soundOnImage, _soundOffImage, isOn); }
void SettingsWindowView::SetMusicState(bool isOn) { SetState(_buttonMusic, _musicOnImage, _musicOffImage, isOn); }
bool SettingsWindowView::SoundShownOn() const { return _soundOnImage->Owner().ActiveSelf(); }
bool SettingsWindowView::MusicShownOn() const { return _musicOnImage->Owner().ActiveSelf(); }

SettingsWindow::SettingsWindow(ui::LazyView<SettingsWindowView>& view,
                               storage::IGameSettingsStorage& gameSettingsStorage,
                               contracts::ICommonAudioController& audioController)
    : LazyViewWindow(view), _gameSettingsStorage(gameSettingsStorage), _audioController(audioController) {}

void SettingsWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  view.SetSoundState(_gameSettingsStorage.SoundValue() == 1.0f);
  view.SetMusicState(_gameSettingsStorage.MusicValue() == 1.0f);
}

void SettingsWindow::Listen(SettingsWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnBack.Subscribe([this] { Back(); });
  bag += view.OnMusic.Subscribe([this] { ToggleMusic(); });
  bag += view.OnSound.Subscribe([this] { ToggleSounds(); });
  // Held apart so a quit lets go of it at once: a second tap while the window stays
  // open does nothing. The bag's other subscriptions end with the closing.
  _quit = view.OnQuit.Subscribe([this] { Quit(); });
}

// The quit subscription sits outside the bag and needs its own release when the window closes
// without a quit.
void SettingsWindow::OnBeforeClose() {
  _quit.Reset();
  LazyViewWindow::OnBeforeClose();
}

void SettingsWindow::Quit() {
  _quit.Reset();
  OnQuitClick.Raise();
}

// Any value above 0 counts as on: 1.0 becomes 0.0, and the next tap writes 1.0. The new state is
// read back from storage, so listeners and image get the same answer.
void SettingsWindow::ToggleSounds() {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  _gameSettingsStorage.SetSoundValue(_gameSettingsStorage.SoundValue() > 0 ? 0.0f : 1.0f);
  const bool isOn = _gameSettingsStorage.SoundValue() > 0;
  OnToggleSounds.Raise(isOn);
  _lazyView.Get().SetSoundState(isOn);
}

void SettingsWindow::ToggleMusic() {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  _gameSettingsStorage.SetMusicValue(_gameSettingsStorage.MusicValue() > 0 ? 0.0f : 1.0f);
  const bool isOn = _gameSettingsStorage.MusicValue() > 0;
  OnToggleMusic.Raise(isOn);
  _lazyView.Get().SetMusicState(isOn);
}

void SettingsWindow::Dispose() {
  _quit.Reset();
  OnQuitClick.Clear();
  OnToggleMusic.Clear();
  OnToggleSounds.Clear();
}

}  // namespace board
