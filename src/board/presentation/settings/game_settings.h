#pragma once
// The level scene's settings: a button panel that opens a small window with a sound
// toggle, a music toggle and a quit button. The panel hides on the first story level
// and ignores taps while boosters are placed, a tool is selected or used, the curtains
// are awaited, or any blocker of the scene asks it to.

#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "board/model/level_loading.h"
#include "board/ports/settings_panel_interaction_blocker.h"
#include "board/ports/settings_window.h"
#include "contracts/audio/common_audio.h"
#include "engine/core/event.h"
#include "engine/ui/event_system.h"
#include "ui/background/background_touch.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine
namespace storage {
class IGameSettingsStorage;
}

namespace board {

class IAddBoostsOnFieldController;
class IToolController;
class IWaitCurtainsLauncher;
class IStateMechanicController;
class IInteractionContext;
class IVictoryController;
class ILevelFinishController;

class ISettingsPanel {
 public:
  virtual ~ISettingsPanel() = default;
  virtual void SetInteractable(bool isInteractable) = 0;
  virtual bool IsInteractable() const = 0;
};

class ISettingsPanelVisibilityController {
 public:
  virtual ~ISettingsPanelVisibilityController() = default;
  virtual bool CheckCanShowSettingsPanel() = 0;
};

// The button raises its click as soon as the pointer goes down on it.
class SettingsPanelView : public ui::AbstractClickablePanelView, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { OnButtonClick(); }
};

class SettingsPanel : public ui::AbstractPanel, public ISettingsPanel, public ui::IClickablePanel {
 public:
  SettingsPanel(SettingsPanelView& view, ISettingsPanelVisibilityController& visibilityController,
                ui::IUiController& uiController, ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  ui::EPanelType Type() const override { return ui::EPanelType::Settings; }
  bool CanShow() const override { return _visibilityController.CheckCanShowSettingsPanel(); }
  void SetInteractable(bool isInteractable) override { _isInteractable = isInteractable; }
  bool IsInteractable() const override { return _isInteractable; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void OnBeforeDisposable() override { _viewClick.Reset(); }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _viewClick.Reset(); }

 private:
  void Click();

  engine::Event<ui::IClickablePanel&> _onClick;
  SettingsPanelView& _view;
  ISettingsPanelVisibilityController& _visibilityController;
  ui::IUiController& _uiController;
  bool _isInteractable = false;
  engine::Subscription _viewClick;
};

class SettingsPanelVisibilityController : public ISettingsPanelVisibilityController, public ILevelLoadingEnd {
 public:
  explicit SettingsPanelVisibilityController(ILevelContextProvider& levelContext) : _levelContext(levelContext) {}
  bool CheckCanShowSettingsPanel() override { return !_firstLevel; }
  void OnLevelLoadingEnd() override;

 private:
  ILevelContextProvider& _levelContext;
  bool _firstLevel = false;
};

class SettingsPanelInteractionController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  // The booster placer and the tools may be absent while their features are not in the
  // scene.
  SettingsPanelInteractionController(ISettingsPanel& settingsPanel,
                                     IAddBoostsOnFieldController* addBoostsOnFieldController,
                                     std::vector<ISettingsPanelInteractionBlocker*> customBlockers,
                                     IToolController* toolController, IWaitCurtainsLauncher& waitCurtains);
  void Initialize() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void UpdateBlocking();

  ISettingsPanel& _settingsPanel;
  std::vector<ISettingsPanelInteractionBlocker*> _customBlockers;
  bool _preboostBlock = false;
  bool _toolUsageBlock = false;
  bool _toolSelectionBlock = false;
  bool _waitingCurtains = false;
  engine::SubscriptionBag _subscriptions;
};

// Children "ButtonQuit", "ButtonMusic", "ButtonSound", every "ButtonClose..." (the close
// buttons), and under the toggles "MusicOn", "MusicOff", "SoundOn", "SoundOff" (images).
class SettingsWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnBack;
  engine::Event<> OnQuit;
  engine::Event<> OnMusic;
  engine::Event<> OnSound;

  void BindView(std::string_view templateName);
  void SetSoundState(bool isOn);
  void SetMusicState(bool isOn);
  bool SoundShownOn() const;
  bool MusicShownOn() const;

 private:
  static void SetState(engine::Button* button, engine::UiImage* on, engine::UiImage* off, bool isOn);

  engine::Button* _buttonMusic = nullptr;
  engine::Button* _buttonSound = nullptr;
  engine::UiImage* _soundOnImage = nullptr;
  engine::UiImage* _soundOffImage = nullptr;
  engine::UiImage* _musicOnImage = nullptr;
  engine::UiImage* _musicOffImage = nullptr;
};

class SettingsWindow : public ui::LazyViewWindow<SettingsWindowView>,
                       public ISettingsWindow,
                       public engine::IDisposable {
 public:
  SettingsWindow(ui::LazyView<SettingsWindowView>& view, storage::IGameSettingsStorage& gameSettingsStorage,
                 contracts::ICommonAudioController& audioController);

  ui::EWindowType Type() const override { return ui::EWindowType::Settings; }
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  void Listen(SettingsWindowView& view, engine::SubscriptionBag& bag) override;
  void OnBeforeClose() override;

 private:
  void Quit();
  void ToggleSounds();
  void ToggleMusic();

  storage::IGameSettingsStorage& _gameSettingsStorage;
  contracts::ICommonAudioController& _audioController;
  engine::Subscription _quit;
};

}  // namespace board
