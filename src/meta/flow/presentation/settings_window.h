#pragma once
// The home scene's settings: a button on the HUD that opens the settings window, where
// the player switches music, sounds and notifications and reaches the profile, the
// information and the language windows. The switches are saved in the player's settings record.

#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "contracts/audio/common_audio.h"
#include "contracts/cloud_sync/settings_connect.h"
#include "engine/core/event.h"
#include "ui/background/background_touch.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"

namespace engine {
class Application;
class GameObject;
class UiImage;
}  // namespace engine
namespace storage {
class IGameSettingsStorage;
}

namespace meta {

class IAvatarAccount;
class IAvatarController;
class IHardTutorialUIController;

class IToggleView {
 public:
  virtual ~IToggleView() = default;
  engine::Event<> OnClick;
  virtual void SetState(bool isOn) = 0;
};

// A button that shows its state: the children named "On..." while on, "Off..." while
// off. It never changes its state by itself.
class ToggleView : public IToggleView {
 public:
  // `object` carries the Button.
  void Bind(engine::GameObject& object, std::string_view templateName);
  void SetState(bool isOn) override;
  bool IsShownOn() const;

 private:
  std::vector<engine::GameObject*> _enabledStateObjects;
  std::vector<engine::GameObject*> _disabledStateObjects;
  engine::Subscription _button;
};

// The HUD button; its Button sits on the root.
class SettingsPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);

 private:
  engine::Subscription _buttonClick;
};

class SettingsPanel : public ui::AbstractPanel, public ui::IClickablePanel {
 public:
  SettingsPanel(SettingsPanelView& view, ui::IUiController& uiController,
                ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider);
  ui::EPanelType Type() const override { return ui::EPanelType::Settings; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void OnBeforeDisposable() override { _viewClick.Reset(); }

 protected:
  void OnBeforeShow() override;

 private:
  void Click();

  engine::Event<ui::IClickablePanel&> _onClick;
  SettingsPanelView& _view;
  ui::IUiController& _uiController;
  engine::Subscription _viewClick;
};

// What the settings analytics listen to; each carries the new state (on = true).
class ISettingsWindow {
 public:
  virtual ~ISettingsWindow() = default;
  engine::Event<bool> OnToggleNotification;
  engine::Event<bool> OnToggleMusic;
  engine::Event<bool> OnToggleSounds;
};

// Children "ButtonClose", "ButtonProfile", "ButtonInfo", "ButtonLanguage" and "ButtonSign"
// (buttons; the sign button holds "SignInState" and "SignOutState"), the toggles
// "NotificationToggle", "SoundToggle" and "MusicToggle", the image "ProfileImage" and the
// text object "SocialDescription", which explains the sign-in.
class SettingsWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnInfo;
  engine::Event<> OnBack;
  engine::Event<> OnLanguage;
  engine::Event<> OnProfile;
  engine::Event<> OnSign;
  void BindView(std::string_view templateName);
  ToggleView& SoundToggle() { return _soundToggle; }
  ToggleView& MusicToggle() { return _musicToggle; }
  ToggleView& NotificationToggle() { return _notificationToggle; }
  // On a device set to Russian the sign button and its description never show.
  void SetSystemLanguage(std::string_view language);
  // True: the button offers signing in.
  void SetSignInState(bool isSignIn);
  void SetProfileImage(const std::string& sprite);
  void SetActiveSignIn(bool isActive);

  bool IsSignInShown() const;
  bool IsSignOutShown() const;
  bool IsSignShown() const;
  bool IsSocialDescriptionShown() const;
  const std::string& ProfileImage() const;

 protected:
  void OnDestroy() override;

 private:
  ToggleView _notificationToggle;
  ToggleView _soundToggle;
  ToggleView _musicToggle;
  engine::GameObject* _buttonSign = nullptr;
  engine::GameObject* _signInState = nullptr;
  engine::GameObject* _signOutState = nullptr;
  engine::UiImage* _profileImage = nullptr;
  engine::GameObject* _socialDescription = nullptr;
  bool _russian = false;
};

class SettingsWindow : public ui::LazyViewWindow<SettingsWindowView>,
                       public ISettingsWindow,
                       public engine::IDisposable {
 public:
  // `systemLanguage`: the device's, as the view shows by it. The avatar and the account
  // give the profile image; without them it keeps the template's picture.
  SettingsWindow(ui::LazyView<SettingsWindowView>& view, storage::IGameSettingsStorage& gameSettingsStorage,
                 ui::IUiController& uiController, contracts::ICommonAudioController& audioController,
                 contracts::ISettingsConnectController* connect = nullptr,
                 IAvatarController* avatarController = nullptr, IAvatarAccount* account = nullptr,
                 std::string systemLanguage = {});
  ui::EWindowType Type() const override { return ui::EWindowType::Settings; }
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  // Attached after each opening, once however often it opens; dropped before closing.
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  void UpdateToggles();
  void UpdateSign();
  void UpdateProfileImage();
  void ToggleMusic();
  void ToggleSounds();
  void ToggleNotification();
  void OpenInfo();
  void SignIn();

  storage::IGameSettingsStorage& _gameSettingsStorage;
  ui::IUiController& _uiController;
  contracts::ICommonAudioController& _audioController;
  contracts::ISettingsConnectController* _connect;
  IAvatarController* _avatarController;
  IAvatarAccount* _account;
  std::string _systemLanguage;
  engine::SubscriptionBag _handlers;
};

}  // namespace meta
