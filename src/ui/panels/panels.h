#pragma once
// The HUD panels of a scene: which are shown follows the window on top (its open
// setting lists them), features may show or hide one between switches, a full-screen
// overlay may hold them all hidden; where each panel hangs on the canvas (per scene,
// with overrides); their one-time appear when a scene's curtains open; and the relay
// of their fade starts to whoever draws around them.

#include <map>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/scene_type.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_open_settings.h"

namespace app {
class IContextSwitcherController;
class ICurtainsController;
}  // namespace app

namespace ui {

class IPanelsStorage {
 public:
  virtual ~IPanelsStorage() = default;
  // Every panel of the scene, in binding order.
  virtual const std::vector<IPanel*>& All() const = 0;
  virtual const std::vector<IClickablePanel*>& ClickablePanels() const = 0;
  // Under its type in the panel map only (not among the clickable ones).
  virtual void Add(IPanel& panel) = 0;
  // nullptr when the scene has no panel of that type.
  virtual IPanel* Get(EPanelType panelType) const = 0;
};

class PanelsStorage : public IPanelsStorage, public engine::IDisposable {
 public:
  // Throws std::invalid_argument when two panels share a type.
  explicit PanelsStorage(std::vector<IPanel*> panels);
  const std::vector<IPanel*>& All() const override { return _all; }
  const std::vector<IClickablePanel*>& ClickablePanels() const override { return _clickable; }
  void Add(IPanel& panel) override;
  IPanel* Get(EPanelType panelType) const override;
  void Dispose() override;

 private:
  std::map<EPanelType, IPanel*> _dictionary;
  std::map<EPanelType, IClickablePanel*> _clickableDictionary;
  std::vector<IPanel*> _all;
  std::vector<IClickablePanel*> _clickable;
};

class PanelsController : public IPanelsController,
                         public engine::IDisposable,
                         public IBeforeWindowSwitchListener,
                         public app::IOrderedInitializable {
 public:
  PanelsController(IPanelsStorage& panelsStorage, IWindowsOpenSettingsDatabase& windowsSettingsDatabase,
                   IUiController& uiController);

  engine::Event<IPanel&>& OnPanelClick() override { return _onPanelClick; }
  engine::Event<EWindowType>& OnAfterSetActualState() override { return _onAfterSetActualState; }
  // True hides every panel and keeps them hidden through window switches; false
  // applies the latest window's panels.
  void SetAllHidedPermanently(bool value) override;
  // Acts at once, also while the panels are held hidden. A type the scene has no panel
  // for is logged and ignored.
  void SetState(EPanelType panelType, bool state) override;

  void OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) override;
  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::PanelsController; }
  // Forwards every clickable panel's click and registers with the facade.
  void Initialize() override;
  void Dispose() override;

  EWindowType LastWindowType() const { return _lastWindowType; }
  bool IsHidedPermanently() const { return _isHidedPermanently; }

 private:
  // The panels listed for the latest window that can show are shown, every other one
  // hidden, in ascending panel type; then OnAfterSetActualState. A window without an
  // open setting shows no panel.
  void SetActualState();

  engine::Event<IPanel&> _onPanelClick;
  engine::Event<EWindowType> _onAfterSetActualState;
  IPanelsStorage& _panelsStorage;
  IWindowsOpenSettingsDatabase& _windowsSettingsDatabase;
  IUiController& _uiController;
  EWindowType _lastWindowType = EWindowType::None;
  bool _isHidedPermanently = false;
  engine::SubscriptionBag _clicks;
};

struct PanelsAttachSettingsData {
  EPanelType _panelType = EPanelType::Coins;
  EAttachableUiElementType _attachElement = EAttachableUiElementType::Panel;
};

struct PanelsAttachOverrideSettingsData {
  app::ESceneType _sceneType = app::ESceneType::None;
  EPanelType _panelType = EPanelType::Coins;
  EAttachableUiElementType _attachElement = EAttachableUiElementType::Panel;
};

class PanelsAttachSettingsDatabase {
 public:
  PanelsAttachSettingsDatabase() = default;
  PanelsAttachSettingsDatabase(std::vector<PanelsAttachSettingsData> panelSettingsData,
                               std::vector<ui::PanelsAttachOverrideSettingsData> overrides)
      : _panelSettingsData(std::move(panelSettingsData)), _panelsSceneOverrideSettings(std::move(overrides)) {}
  const std::vector<PanelsAttachSettingsData>& PanelSettingsData() const { return _panelSettingsData; }
  const std::vector<ui::PanelsAttachOverrideSettingsData>& PanelsAttachOverrideSettingsData() const {
    return _panelsSceneOverrideSettings;
  }

 private:
  std::vector<PanelsAttachSettingsData> _panelSettingsData;
  std::vector<ui::PanelsAttachOverrideSettingsData> _panelsSceneOverrideSettings;
};

// {"_panelSettingsData": [{"_panelType": 1, "_attachElement": 3}],
//  "_panelsSceneOverrideSettings": [{"_sceneType": 2, "_panelType": 1, "_attachElement": 9}]}
// A bad text answers an error naming the entry.
engine::Result<PanelsAttachSettingsDatabase> ReadPanelsAttachSettingsDatabase(const std::string& text);

class PanelAttachSettingsProvider : public IPanelAttachSettingsProvider {
 public:
  PanelAttachSettingsProvider(const PanelsAttachSettingsDatabase& panelsAttachSettingsDatabase,
                              app::IContextSwitcherController& contextSwitcherController);
  // The first override for the scene being entered, else the base entry, else Panel.
  EAttachableUiElementType GetAttachElement(EPanelType panelType) override;

 private:
  const PanelsAttachSettingsDatabase& _panelsAttachSettingsDatabase;
  app::IContextSwitcherController& _contextSwitcherController;
  std::map<EPanelType, PanelsAttachSettingsData> _panelSettings;
};

// Lets the scene's panels play their appear once, as the curtains finish revealing it.
class PanelAppearController : public engine::IDisposable {
 public:
  PanelAppearController(app::ICurtainsController& curtainsView, std::vector<IAppearablePanel*> panelsToAppear);
  void Dispose() override { _almostFinish.Reset(); }

 private:
  void OnAlmostFinish();

  app::ICurtainsController& _curtainsView;
  std::vector<IAppearablePanel*> _panelsToAppear;
  bool _firstLaunch = true;
  engine::Subscription _almostFinish;
};

class IPanelContainerController {
 public:
  virtual ~IPanelContainerController() = default;
  // A panel began a fade (raised before OnChangePanelState).
  virtual engine::Event<>& OnPanelAnimationDone() = 0;
  // (panel, fading in).
  virtual engine::Event<IPanel&, bool>& OnChangePanelState() = 0;
};

class PanelContainerController : public app::ICommonInitializable,
                                 public engine::IDisposable,
                                 public IPanelContainerController {
 public:
  explicit PanelContainerController(std::vector<IPanel*> panels);
  engine::Event<>& OnPanelAnimationDone() override { return _onPanelAnimationDone; }
  engine::Event<IPanel&, bool>& OnChangePanelState() override { return _onChangePanelState; }
  void Initialize() override;
  void Dispose() override;

 private:
  engine::Event<> _onPanelAnimationDone;
  engine::Event<IPanel&, bool> _onChangePanelState;
  std::vector<IPanel*> _panels;
  engine::SubscriptionBag _fades;
};

}  // namespace ui
