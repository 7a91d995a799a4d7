/*
 * Connects the page's boxes and buttons to the clock, the time scale, the version provider, the
 * debug storage and the scene switcher. An edit is parsed first; a refused one puts the current
 * value back in its box, and an accepted one goes to the service that owns the value. The time
 * offset and the tutorial flag are written inside a storage change scope, which closes before the
 * page is redrawn. The view must be bound before Initialize, and Initialize fills the map of step
 * boxes that the step handlers look up.
 */
#include "debug/tabs/application_tab.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/game_time.h"
#include "app/global_settings.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "config/application_version.h"
#include "debug/console/tab_input.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "storage/change_scope.h"
#include "storage/debug_console_storage.h"

namespace debug {

// Elements and controllers are borrowed raw pointers used without a null check. The elements must
// stay alive as long as a hide request can arrive, and each subscription captures this until
// Dispose clears it.
DebugConsoleHidableUiElementsMediator::DebugConsoleHidableUiElementsMediator(
    std::vector<IDebugConsoleHidableUiElement*> hidableElements,
    std::vector<IDebugConsoleHidableUiElementsController*> controllers)
    : _hidableElements(std::move(hidableElements)) {
  for (auto* controller : controllers)
    _subscriptions += controller->OnTryHideElements.Subscribe([this] { TryHideElements(); });
}

void DebugConsoleHidableUiElementsMediator::TryHideElements() {
  for (auto* element : _hidableElements) element->Hide();
}

void DebugConsoleApplicationControlTabView::BindView(std::string_view templateName) {
  _localTimeTextBox = &Row<DebugConsoleTextBoxView>("LocalTimeTextBox", templateName);
  _gameTimeTextBox = &Row<DebugConsoleTextBoxView>("GameTimeTextBox", templateName);
  _gameSpeedTextBox = &Row<DebugConsoleTextBoxView>("GameSpeedTextBox", templateName);
  _gameTimeResetButton = &Row<DebugConsoleButtonView>("GameTimeResetButton", templateName);
  _versionTextBox = &Row<DebugConsoleTextBoxViewWithButton>("VersionTextBox", templateName);
  _buildVersionTextBox = &Row<DebugConsoleTextBoxView>("BuildVersionTextBox", templateName);
  _dataResetButton = &Row<DebugConsoleButtonView>("DataResetButton", templateName);
  _consoleHideButton = &Row<DebugConsoleButtonView>("ConsoleHideButton", templateName);
  _restartSceneButton = &Row<DebugConsoleButtonView>("RestartSceneButton", templateName);
  _switchGameUpdateButton = &Row<DebugConsoleButtonView>("SwitchGameUpdateButton", templateName);
  // Row names count from 1 while the offsets are indexed from 0: GameTimeOffset1 is the 10-minute
  // step and GameTimeOffset4 the one-day step. Initialize pairs rows and offsets by position, so
  // both orders must agree.
  for (std::size_t i = 1; i <= DebugConsoleApplicationControlTab::_gameTimeOffsets.size(); ++i)
    _gameTimeOffsetButtons.push_back(
        &Row<DebugConsoleTextBoxWithTwoButtons>("GameTimeOffset" + std::to_string(i), templateName));
  _gameUpdateTextView = &Row<DebugConsoleReadOnlyTextView>("GameUpdateTextView", templateName);
  _clearAllButton = &Row<DebugConsoleButtonView>("ClearAllButton", templateName);
  BindMessage(templateName);
}

// Only stores its collaborators; the view is first touched in Initialize or CustomUpdate.
DebugConsoleApplicationControlTab::DebugConsoleApplicationControlTab(
    DebugConsoleApplicationControlTabView& view, const app::GlobalSettingsData& globalSettings,
    app::IDateTimeProvider& dateTimeProvider, app::ITimeFormatter& timeFormatter,
    storage::IDebugConsoleStorage& debugConsoleStorage, config::IApplicationVersionProvider& applicationVersionProvider,
    app::IContextSwitcherController& contextSwitcherController, storage::IStorageTransactions& transactions,
    ApplicationControlPlatform platform)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _globalSettings(globalSettings),
      _dateTimeProvider(dateTimeProvider),
      _timeFormatter(timeFormatter),
      _debugConsoleStorage(debugConsoleStorage),
      _applicationVersionProvider(applicationVersionProvider),
      _contextSwitcherController(contextSwitcherController),
      _transactions(transactions),
      _platform(std::move(platform)) {}

void DebugConsoleApplicationControlTab::Initialize() {
  // Adapts a member function without parameters to the click event, dropping the button argument.
  auto button = [this](IDebugConsoleButtonView& b, void (DebugConsoleApplicationControlTab::*handler)()) {
    _subscriptions += b.OnClick.Subscribe([this, handler](IDebugConsoleButtonView&) { (this->*handler)(); });
  };
  _subscriptions += _view.GameSpeedTextBox().OnTextModified.Subscribe(
      [this](IDebugConsoleTextBoxView&) { OnGameSpeedTextBoxModified(); });
  button(_view.GameTimeResetButton(), &DebugConsoleApplicationControlTab::OnGameTimeResetButtonClick);
  _subscriptions += _view.GameTimeTextBox().OnTextModified.Subscribe(
      [this](IDebugConsoleTextBoxView&) { OnGameTimeTextBoxModified(); });
  _subscriptions += _view.VersionTextBox().OnTextModified.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton&) { OnVersionTextBoxModified(); });
  _subscriptions += _view.VersionTextBox().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton&) { OnVersionTextBoxButtonClicked(); });
  button(_view.DataResetButton(), &DebugConsoleApplicationControlTab::OnDataResetButtonClick);
  button(_view.ConsoleHideButton(), &DebugConsoleApplicationControlTab::OnConsoleHideButtonClick);
  button(_view.RestartSceneButton(), &DebugConsoleApplicationControlTab::OnRestartSceneButtonOnClick);
  button(_view.SwitchGameUpdateButton(), &DebugConsoleApplicationControlTab::OnSwitchGameUpdateButton);

  const auto& steps = _view.GameTimeOffsetButtons();
  // Stops at the shorter of the two sequences, so a view with fewer rows than offsets is not read
  // past its end.
  for (std::size_t i = 0; i < steps.size() && i < _gameTimeOffsets.size(); ++i) {
    IDebugConsoleTextBoxViewWithTwoButtons& widget = *steps[i];
    widget.SetText(_timeFormatter.GetDHMFormattedTime(_gameTimeOffsets[i]));
    _subscriptions +=
        widget.OnPlusButtonClick.Subscribe([this](IDebugConsoleTextBoxViewWithTwoButtons& w) { OnStep(w, true); });
    _subscriptions +=
        widget.OnMinusButtonClick.Subscribe([this](IDebugConsoleTextBoxViewWithTwoButtons& w) { OnStep(w, false); });
    // Its text only names the step: an edit is put back.
    _subscriptions += widget.OnTextModified.Subscribe([this](IDebugConsoleTextBoxViewWithTwoButtons& w) {
      w.SetText(_timeFormatter.GetDHMFormattedTime(_gameTimeOffsetBoxes.at(&w)));
    });
    // The widget's address is the key by which OnStep and the edit handler find their step. Both
    // use at(), which throws for a widget that was not entered here.
    _gameTimeOffsetBoxes[&widget] = _gameTimeOffsets[i];
  }

  _view.GameSpeedTextBox().SetText(WriteDecimal(_platform.application->TimeScale()));
  _view.VersionTextBox().SetText(_applicationVersionProvider.Version());
  _view.BuildVersionTextBox().SetText(std::to_string(_globalSettings.BundleVersionCode()));
  // The build number is shown, never taken: an edit is put back.
  _subscriptions += _view.BuildVersionTextBox().OnTextModified.Subscribe(
      [this](IDebugConsoleTextBoxView& box) { box.SetText(std::to_string(_globalSettings.BundleVersionCode())); });
  ShowGameUpdate();
  button(_view.ClearAllButton(), &DebugConsoleApplicationControlTab::ClearAllButtonOnClick);
  _view.SetMessage("");
}

void DebugConsoleApplicationControlTab::CustomUpdate(float /*deltaTime*/) {
  // Rounds down to whole seconds so the texts are rewritten at most once per second: 12.3 and 12.9
  // both give 12 and the second call returns early, while 13.0 writes again. The stored value
  // starts at -1, so a first call at second 0 is not skipped.
  const auto second = static_cast<std::int32_t>(std::floor(_platform.application->RealTimeSinceStart()));
  if (second == _lastUpdateTime) return;
  _lastUpdateTime = second;
  _view.LocalTimeTextBox().SetText(WriteDebugTime(_platform.application->WallClockNow()));
  // A focused box is left alone, otherwise the tick would overwrite a time being typed.
  if (!_view.GameTimeTextBox().IsFocused()) ShowGameTime();
}

void DebugConsoleApplicationControlTab::ShowGameTime() {
  _view.GameTimeTextBox().SetText(WriteDebugTime(_dateTimeProvider.GetCurrentTime()));
}

void DebugConsoleApplicationControlTab::ShowGameUpdate() {
  // The text is the inverse of the stored flag: a set flag shows False.
  _view.GameUpdateTextView().SetContent(_debugConsoleStorage.IsHardTutorialDisable() ? "False" : "True");
}

void DebugConsoleApplicationControlTab::MoveGameTimeTo(engine::DateTime target) {
  // The offset is worked out from the device clock and the target, not from the present game time,
  // so it replaces the previous offset instead of adding to it. With the device at 10:00 and the
  // game at 11:00, a one-hour step aims at 12:00, two hours from the device clock.
  const auto offset = OffsetToReach(_platform.application->WallClockNow(), target);
  if (!offset) {
    ShowGameTime();
    return;
  }
  _view.SetMessage("");
  {
    // The inner braces end the change scope before the time is shown again.
    const storage::ChangeScope change = _transactions.Begin();
    _dateTimeProvider.SetTimeOffset(*offset);
  }
  ShowGameTime();
}

void DebugConsoleApplicationControlTab::OnStep(IDebugConsoleTextBoxViewWithTwoButtons& widget, bool forward) {
  const engine::TimeSpan step = _gameTimeOffsetBoxes.at(&widget);
  // Steps start from the game time, so repeated presses add up: 23:55 plus ten minutes gives 00:05
  // on the next day.
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  MoveGameTimeTo(forward ? now + step : now - step);
}

void DebugConsoleApplicationControlTab::OnGameTimeTextBoxModified() {
  const std::string text = _view.GameTimeTextBox().Text();
  // Text that cannot be read as a time is replaced by the current game time and the offset stays
  // as it was.
  const auto typed = ReadDebugTime(text);
  if (!typed) {
    ShowGameTime();
    return;
  }
  MoveGameTimeTo(*typed);
}

void DebugConsoleApplicationControlTab::OnGameTimeResetButtonClick() {
  _view.SetMessage("");
  {
    const storage::ChangeScope change = _transactions.Begin();
    // A zero offset is set directly, without the reachability check that MoveGameTimeTo makes.
    _dateTimeProvider.SetTimeOffset(0);
  }
  ShowGameTime();
}

void DebugConsoleApplicationControlTab::OnGameSpeedTextBoxModified() {
  auto& box = _view.GameSpeedTextBox();
  const auto speed = ReadDecimal(box.Text());
  // Zero and negative speeds are refused. The upper bound protects the cast below, since
  // converting a value beyond the float range, such as 1e39, is undefined behaviour.
  if (!speed || *speed <= 0.0 || *speed > std::numeric_limits<float>::max()) {
    box.SetText(WriteDecimal(_platform.application->TimeScale()));
    return;
  }
  _view.SetMessage("");
  _platform.application->SetTimeScale(static_cast<float>(*speed));
}

void DebugConsoleApplicationControlTab::OnVersionTextBoxModified() {
  auto& box = _view.VersionTextBox();
  const auto version = config::VersionNumber::Parse(box.Text());
  if (!version) {
    box.SetText(_applicationVersionProvider.Version());
    return;
  }
  _view.SetMessage("");
  // Stores the parsed version written back as text, not the raw input. The scene switch is left to
  // the box's button.
  _applicationVersionProvider.SetVersion(version->ToString());
}

void DebugConsoleApplicationControlTab::OnVersionTextBoxButtonClicked() {
  // Does not read the box: the start-up scene runs with whatever version the provider holds from
  // the last accepted edit.
  _contextSwitcherController.Activate(app::ESceneType::Preloader);
}

void DebugConsoleApplicationControlTab::OnSwitchGameUpdateButton() {
  {
    const storage::ChangeScope change = _transactions.Begin();
    // Flips the stored flag; ShowGameUpdate then reads it back, so the text reflects the storage.
    _debugConsoleStorage.SetIsHardTutorialDisable(!_debugConsoleStorage.IsHardTutorialDisable());
  }
  ShowGameUpdate();
}

void DebugConsoleApplicationControlTab::OnRestartSceneButtonOnClick() {
  // Restarting means activating the scene that is already current.
  _contextSwitcherController.Activate(_contextSwitcherController.CurrentScene());
}

// Old presses are dropped before the new one is counted. Presses at 0.0, 1.0 and 2.0 succeed,
// because a gap of exactly two seconds is kept. Presses at 0.0, 1.5 and 2.5 do not, as the first
// has expired, but another at 3.0 completes a set of three. The list is not emptied on success.
bool DebugConsoleApplicationControlTab::AddResetPress(std::vector<float>& resetTiming, float now) {
  std::erase_if(resetTiming, [now](float pressed) { return now - pressed > ResetActivationDelay; });
  resetTiming.push_back(now);
  return resetTiming.size() >= ResetActionClickCount;
}

void DebugConsoleApplicationControlTab::OnDataResetButtonClick() {
  // The first two presses only add to the tally. From the third in time, the preferences are
  // deleted before the application is asked to quit.
  if (!AddResetPress(_resetTiming, static_cast<float>(_platform.application->RealTimeSinceStart()))) return;
  _platform.prefs->DeleteAll();
  _platform.application->Quit();
}

void DebugConsoleApplicationControlTab::ClearAllButtonOnClick() {
  // Counts as a press in the same tally as the data reset button. The folder clearing below does
  // not depend on that tally.
  OnDataResetButtonClick();
  namespace fs = std::filesystem;
  const fs::path folder = _platform.persistentDataPath;
  std::error_code error;
  // An empty path or one that is not a directory ends here; the error code overload reports a
  // failed lookup without throwing.
  if (folder.empty() || !fs::is_directory(folder, error)) return;
  // Matches by bare file name, which is enough because only the folder's top level is listed.
  auto held = [this](const fs::path& entry) {
    return std::ranges::find(_platform.heldDataFiles, entry.filename().string()) != _platform.heldDataFiles.end();
  };
  // Paths are collected before anything is deleted, so the directory is not changed while it is
  // being iterated.
  std::vector<fs::path> folders, files;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    // is_directory follows links, so the second test sends a link to a directory to the file list,
    // where the held names are checked too.
    if (entry.is_directory(error) && !entry.is_symlink(error))
      folders.push_back(entry.path());
    else if (!held(entry.path()))
      files.push_back(entry.path());
  }
  // Folders first, then the files, as far as the first that will not go.
  for (const auto* list : {&folders, &files}) {
    for (const fs::path& path : *list) {
      // Resets the error code on success, so an error left from the listing does not stop the
      // loop. A path that has already vanished is not an error.
      fs::remove_all(path, error);
      if (error) {
        // The failure goes where an exception of the click would: the engine's exception report.
        engine::Log::Exception(std::string("DebugConsoleApplicationControlTab: ") +
                               std::filesystem::filesystem_error("remove_all", path, error).what());
        return;
      }
    }
  }
}

}  // namespace debug
