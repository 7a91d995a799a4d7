#pragma once
// The "Application" tab: the device's time and the game time, the game time moved by
// steps or to a typed moment, the game speed, the version (overridden, and the start-up
// run again with it), the build number, the forced-update gate, the scene restarted,
// the save wiped, the data folder's files cleared and every debug element hidden.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/console/tab_page.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace app {
class GlobalSettingsData;
class IContextSwitcherController;
class IDateTimeProvider;
class ITimeFormatter;
}  // namespace app
namespace config {
class IApplicationVersionProvider;
}
namespace engine {
class Application;
class IKeyValueStore;
}  // namespace engine
namespace storage {
class IDebugConsoleStorage;
class IStorageTransactions;
}  // namespace storage

namespace debug {

class IDebugConsoleHidableUiElementsController {
 public:
  virtual ~IDebugConsoleHidableUiElementsController() = default;
  engine::Event<> OnTryHideElements;
};

// Hands the hide request of the controllers to every hidable element of the scene.
class DebugConsoleHidableUiElementsMediator : public engine::IDisposable {
 public:
  DebugConsoleHidableUiElementsMediator(std::vector<IDebugConsoleHidableUiElement*> hidableElements,
                                        std::vector<IDebugConsoleHidableUiElementsController*> controllers);
  void TryHideElements();
  void Dispose() override { _subscriptions.Clear(); }

 private:
  std::vector<IDebugConsoleHidableUiElement*> _hidableElements;
  engine::SubscriptionBag _subscriptions;
};

class DebugConsoleApplicationControlTabView : public DebugTabPageView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleTextBoxView& LocalTimeTextBox() { return *_localTimeTextBox; }
  IDebugConsoleTextBoxView& GameTimeTextBox() { return *_gameTimeTextBox; }
  IDebugConsoleTextBoxView& GameSpeedTextBox() { return *_gameSpeedTextBox; }
  IDebugConsoleButtonView& GameTimeResetButton() { return *_gameTimeResetButton; }
  IDebugConsoleTextBoxViewWithButton& VersionTextBox() { return *_versionTextBox; }
  IDebugConsoleTextBoxView& BuildVersionTextBox() { return *_buildVersionTextBox; }
  IDebugConsoleButtonView& DataResetButton() { return *_dataResetButton; }
  IDebugConsoleButtonView& ConsoleHideButton() { return *_consoleHideButton; }
  IDebugConsoleButtonView& RestartSceneButton() { return *_restartSceneButton; }
  IDebugConsoleButtonView& SwitchGameUpdateButton() { return *_switchGameUpdateButton; }
  // One per game-time step, in the tab's order of steps.
  const std::vector<IDebugConsoleTextBoxViewWithTwoButtons*>& GameTimeOffsetButtons() const {
    return _gameTimeOffsetButtons;
  }
  IDebugConsoleReadOnlyTextView& GameUpdateTextView() { return *_gameUpdateTextView; }
  IDebugConsoleButtonView& ClearAllButton() { return *_clearAllButton; }

 private:
  DebugConsoleTextBoxView* _localTimeTextBox = nullptr;
  DebugConsoleTextBoxView* _gameTimeTextBox = nullptr;
  DebugConsoleTextBoxView* _gameSpeedTextBox = nullptr;
  DebugConsoleButtonView* _gameTimeResetButton = nullptr;
  DebugConsoleTextBoxViewWithButton* _versionTextBox = nullptr;
  DebugConsoleTextBoxView* _buildVersionTextBox = nullptr;
  DebugConsoleButtonView* _dataResetButton = nullptr;
  DebugConsoleButtonView* _consoleHideButton = nullptr;
  DebugConsoleButtonView* _restartSceneButton = nullptr;
  DebugConsoleButtonView* _switchGameUpdateButton = nullptr;
  std::vector<IDebugConsoleTextBoxViewWithTwoButtons*> _gameTimeOffsetButtons;
  DebugConsoleReadOnlyTextView* _gameUpdateTextView = nullptr;
  DebugConsoleButtonView* _clearAllButton = nullptr;
};

// What the tab reaches of the running application besides the game's services.
struct ApplicationControlPlatform {
  engine::Application* application = nullptr;
  engine::IKeyValueStore* prefs = nullptr;
  // The data folder, and the files in it the running game holds open.
  std::string persistentDataPath;
  std::vector<std::string> heldDataFiles;
};

class DebugConsoleApplicationControlTab : public AbstractDebugConsoleTab,
                                          public app::ICommonInitializable,
                                          public app::IUpdatable,
                                          public engine::IDisposable,
                                          public IDebugConsoleHidableUiElementsController {
 public:
  static constexpr float ResetActivationDelay = 2.0f;
  static constexpr std::size_t ResetActionClickCount = 3;
  static inline const std::array<engine::TimeSpan, 4> _gameTimeOffsets{
      engine::TimeSpan::FromMinutes(10), engine::TimeSpan::FromHours(1), engine::TimeSpan::FromHours(12),
      engine::TimeSpan::FromDays(1)};

  // Notes a press of the data reset at `now` (seconds of real time) among the earlier
  // ones; true when it is the third within ResetActivationDelay.
  static bool AddResetPress(std::vector<float>& resetTiming, float now);

  DebugConsoleApplicationControlTab(DebugConsoleApplicationControlTabView& view,
                                    const app::GlobalSettingsData& globalSettings,
                                    app::IDateTimeProvider& dateTimeProvider, app::ITimeFormatter& timeFormatter,
                                    storage::IDebugConsoleStorage& debugConsoleStorage,
                                    config::IApplicationVersionProvider& applicationVersionProvider,
                                    app::IContextSwitcherController& contextSwitcherController,
                                    storage::IStorageTransactions& transactions, ApplicationControlPlatform platform);
  std::string Name() const override { return "Application"; }
  void Initialize() override;
  // Once a second of real time, also while the page is hidden.
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnStep(IDebugConsoleTextBoxViewWithTwoButtons& widget, bool forward);
  void OnGameTimeTextBoxModified();
  void OnGameTimeResetButtonClick();
  void OnGameSpeedTextBoxModified();
  void OnVersionTextBoxModified();
  void OnVersionTextBoxButtonClicked();
  void OnSwitchGameUpdateButton();
  void OnRestartSceneButtonOnClick();
  void OnDataResetButtonClick();
  void ClearAllButtonOnClick();
  void OnConsoleHideButtonClick() { OnTryHideElements.Raise(); }
  // The game time at `target`, or the tab says why not and nothing changes.
  void MoveGameTimeTo(engine::DateTime target);
  void ShowGameTime();
  void ShowGameUpdate();

  DebugConsoleApplicationControlTabView& _view;
  const app::GlobalSettingsData& _globalSettings;
  app::IDateTimeProvider& _dateTimeProvider;
  app::ITimeFormatter& _timeFormatter;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  config::IApplicationVersionProvider& _applicationVersionProvider;
  app::IContextSwitcherController& _contextSwitcherController;
  storage::IStorageTransactions& _transactions;
  ApplicationControlPlatform _platform;
  std::vector<float> _resetTiming;
  std::int32_t _lastUpdateTime = -1;
  std::map<IDebugConsoleTextBoxViewWithTwoButtons*, engine::TimeSpan> _gameTimeOffsetBoxes;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace debug
