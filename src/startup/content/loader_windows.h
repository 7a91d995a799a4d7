#pragma once
// The content loader windows: the loader window (opened by the loader panel's tap and by
// the re-check after a cloud save; also in the start-up scene) and the loader dialog
// (opened by the journal's quest gate). Both show the running download from the
// controller's model through one builder, send the player to the no-internet window when
// the download has failed, and open again when it has closed.

#include <string>
#include <string_view>

#include "app/fibers.h"
#include "contracts/fetchables/common_fetchables.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class Slider;
class UiText;
}  // namespace engine
namespace app {
class GlobalSettingsData;
}
namespace contracts {
class IConnectionLostAnalyticsTracker;
class ILocalization;
}  // namespace contracts

namespace startup {

// Children: the texts "CurrentPercent", "CurrentSize", "TotalSize", "CurrentCount",
// "TotalCount"; "Slider"; the button "CloseButton"; "DownloadPanel" (shown while labels
// remain) and "DonePanel". Hidden until its window opens.
class AbstractLoaderView : public ui::ButtonsWindowView, public engine::IDisposable {
 public:
  engine::Event<> OnClose;

  void BindView(std::string_view templateName);
  void Dispose() override { OnClose.Clear(); }

  void SetCurrentPercent(const std::string& text);
  void SetCurrentSize(const std::string& text);
  void SetTotalSize(const std::string& text);
  void SetCurrentCount(const std::string& text);
  void SetTotalCount(const std::string& text);
  // 0 to 1.
  void ShowProgress(float value);
  void SetDownloadState(bool isDownloading);
  void SetCloseAvailable(bool value);

  const std::string& CurrentPercent() const;
  const std::string& CurrentSize() const;
  const std::string& TotalSize() const;
  const std::string& CurrentCount() const;
  const std::string& TotalCount() const;
  float Progress() const;
  bool IsDownloadPanelShown() const;
  bool IsDonePanelShown() const;
  bool IsCloseAvailable() const;

 private:
  engine::UiText* _currentPercent = nullptr;
  engine::UiText* _currentSize = nullptr;
  engine::UiText* _totalSize = nullptr;
  engine::UiText* _currentCount = nullptr;
  engine::UiText* _totalCount = nullptr;
  engine::Slider* _slider = nullptr;
  engine::GameObject* _closeButton = nullptr;
  engine::GameObject* _downloadPanel = nullptr;
  engine::GameObject* _donePanel = nullptr;
};

class FetchableLoaderWindowView : public AbstractLoaderView {};
class FetchableLoaderDialogWindowView : public AbstractLoaderView {};

class IFetchableLoaderViewBuilder {
 public:
  virtual ~IFetchableLoaderViewBuilder() = default;
  virtual void Build(AbstractLoaderView& view, const contracts::IDownloadStateModel& model) = 0;
};

// Percent, sizes in megabytes with one decimal, the two counts and the slider from the
// byte ratio; a download stopped halfway shows a full slider over its last texts.
class FetchableLoaderViewBuilder : public IFetchableLoaderViewBuilder {
 public:
  static constexpr const char* MegabyteKey = "UI/BUNDLE_MEGABYTE";
  explicit FetchableLoaderViewBuilder(contracts::ILocalization& localization) : _localization(localization) {}
  void Build(AbstractLoaderView& view, const contracts::IDownloadStateModel& model) override;

 private:
  contracts::ILocalization& _localization;
};

class IFetchableLoaderWindow {
 public:
  virtual ~IFetchableLoaderWindow() = default;
  // Shows or hides the window's close button.
  virtual void SetCloseAvailable(bool value) = 0;
};

// What the loader window and the dialog share: each opening checks the due labels
// (refused without harm while a download runs) and starts a 3-second timer after which a
// failed download sends the player to the no-internet window, unless the close button
// was used; when that window closes, the loader opens again.
//
// The no-internet window may open in front of the stack, and a front window's closing
// raises no after-switch: its closing is caught before the switch, and the loader opens
// again once the switch has ended.
template <typename TView>
class AbstractLoaderWindow : public ui::AbstractWindow,
                             public ui::IBeforeWindowSwitchListener,
                             public ui::IAfterWindowSwitchListener,
                             public contracts::IWindowLoadBundleAnalyticReporter,
                             public engine::IDisposable {
 public:
  static constexpr const char* BUNDLE_LOAD_TRIGGER_NAME = "BundleDownload";
  static constexpr float _lostConnectionTimeout = 3.0f;

  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 protected:
  AbstractLoaderWindow(ui::LazyView<TView>& view, contracts::ICommonFetchablesController& commonFetchablesController,
                       IFetchableLoaderViewBuilder& viewBuilder, app::IFiberManager& fiberManager,
                       ui::IUiController& uiController,
                       contracts::IConnectionLostAnalyticsTracker* connectionLostAnalyticsTracker);

  void OnBeforeOpen() override;
  void OnAfterOpen() override { _isClosed = false; }
  void OnBeforeClose() override { _listening.Clear(); }

  // The close button was used.
  virtual void OnViewClose() = 0;
  virtual void OnStateChanged() = 0;
  // Before the window opens again after the no-internet window.
  virtual void BeforeReopen() {}
  // Opens the no-internet window when the download has failed.
  void CheckError();
  void BuildView();
  void SetTrigger();
  void Reopen();
  // Shows the model, checks the due labels and starts the timer of the no-internet window.
  void StartChecking();
  engine::Routine ReopenAfterSwitch();

  ui::LazyView<TView>& _view;
  contracts::ICommonFetchablesController& _commonFetchablesController;
  IFetchableLoaderViewBuilder& _viewBuilder;
  app::IFiberManager& _fiberManager;
  ui::IUiController& _uiController;
  contracts::IConnectionLostAnalyticsTracker* _connectionLostAnalyticsTracker;
  bool _isClosed = false;
  bool _isWaitWindow = false;

 private:
  engine::SubscriptionBag _listening;
  app::RoutineHandle _timer;
  app::RoutineHandle _reopen;
};

class FetchableLoaderWindow : public AbstractLoaderWindow<FetchableLoaderWindowView>, public IFetchableLoaderWindow {
 public:
  FetchableLoaderWindow(ui::LazyView<FetchableLoaderWindowView>& view,
                        contracts::ICommonFetchablesController& commonFetchablesController,
                        IFetchableLoaderViewBuilder& viewBuilder, app::IFiberManager& fiberManager,
                        ui::IUiController& uiController, const app::GlobalSettingsData& globalSettingsData,
                        contracts::IConnectionLostAnalyticsTracker* connectionLostAnalyticsTracker);
  ui::EWindowType Type() const override { return ui::EWindowType::FetchableLoader; }
  void SetCloseAvailable(bool value) override { _view.Get().SetCloseAvailable(value); }

 protected:
  void OnViewClose() override;
  void OnStateChanged() override;
  void BeforeReopen() override;

 private:
  const app::GlobalSettingsData& _globalSettingsData;
};

// Its close button leads back to the journal, from which the quest gate opened it; a
// failure reaches the no-internet window only at the timer.
class FetchableLoaderDialogWindow : public AbstractLoaderWindow<FetchableLoaderDialogWindowView> {
 public:
  FetchableLoaderDialogWindow(ui::LazyView<FetchableLoaderDialogWindowView>& view,
                              contracts::ICommonFetchablesController& commonFetchablesController,
                              IFetchableLoaderViewBuilder& viewBuilder, ui::IUiController& uiController,
                              app::IFiberManager& fiberManager,
                              contracts::IConnectionLostAnalyticsTracker* connectionLostAnalyticsTracker);
  ui::EWindowType Type() const override { return ui::EWindowType::FetchableLoaderDialog; }

 protected:
  void OnViewClose() override;
  void OnStateChanged() override { BuildView(); }
  void BeforeReopen() override { SetTrigger(); }
};

}  // namespace startup
