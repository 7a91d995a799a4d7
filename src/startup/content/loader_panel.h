#pragma once
// The loader panel of the home scene's main window: shown from the start of a download
// to its successful end; a tap opens the loader window.

#include <string_view>

#include "contracts/fetchables/common_fetchables.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "startup/content/loader_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace startup {

// The panel's Button on its root.
class FetchableLoaderPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);

 private:
  engine::Subscription _buttonClick;
};

class IFetchableLoaderPanel {
 public:
  virtual ~IFetchableLoaderPanel() = default;
  virtual bool IsShow() const = 0;
  virtual void SetIsShow(bool value) = 0;
};

class FetchableLoaderPanel : public ui::AbstractPanel,
                             public IFetchableLoaderPanel,
                             public ui::IClickablePanel,
                             public contracts::IWindowLoadBundleAnalyticReporter {
 public:
  FetchableLoaderPanel(FetchableLoaderPanelView& view, ui::IUiController& uiController,
                       contracts::ICommonFetchablesController& commonFetchablesController,
                       ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  ui::EPanelType Type() const override { return ui::EPanelType::FetchableLoaderPanel; }
  bool CanShow() const override { return _isShow; }
  bool IsShow() const override { return _isShow; }
  void SetIsShow(bool value) override { _isShow = value; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _viewClick.Reset(); }

 private:
  void OnViewClick();

  FetchableLoaderPanelView& _view;
  ui::IUiController& _uiController;
  contracts::ICommonFetchablesController& _commonFetchablesController;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _viewClick;
  bool _isShow = false;
};

// Shows the panel on the main window when a download starts (also one that began before
// this scene subscribed) and hides it at the download's successful end; a failure leaves
// it shown.
class FetchableLoaderPanelStateController : public engine::IDisposable {
 public:
  FetchableLoaderPanelStateController(contracts::ICommonFetchablesController& commonFetchablesController,
                                      IFetchableLoaderPanel& fetchableLoaderPanel, ui::IUiController& uiController);
  void Dispose() override { _controllerEvents.Clear(); }

 private:
  void OnLoadingStart();
  void OnLoadingDone();
  void OnChangedState();

  contracts::ICommonFetchablesController& _commonFetchablesController;
  IFetchableLoaderPanel& _fetchableLoaderPanel;
  ui::IUiController& _uiController;
  engine::SubscriptionBag _controllerEvents;
};

}  // namespace startup
