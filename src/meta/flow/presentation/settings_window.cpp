/*
 * Runs the settings button of the home scene and the window it opens. A tap on a toggle only
 * raises an event: the window writes the new value to the settings storage, then reads the storage
 * back to redraw the toggles, so the storage is the one source of their state. The view's taps are
 * heard from OnAfterOpen until OnBeforeClose, while the window's own toggle events keep their
 * listeners until Dispose. The connect controller, the avatar controller and the account may each
 * be null, and their part is then skipped or shows a fixed state.
 */
#include "meta/flow/presentation/settings_window.h"

#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "meta/profile/avatar.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "storage/player_records.h"

namespace meta {
namespace {
constexpr std::string_view kRussianLanguage = "ru";
}  // namespace

using ui::EWindowType;

// The Button must sit on the toggle object itself, while the state pictures are its direct
// children, sorted by the start of their names. "OffIcon" goes to the disabled list, "OnIcon" to
// the enabled one, and "Label" to neither, so SetState leaves it alone. The match is
// case-sensitive.
void ToggleView::Bind(engine::GameObject& object, std::string_view templateName) {
  auto* button = object.GetComponent<engine::Button>();
  if (!button)
    throw engine::TemplateError(
        std::string(templateName), object.Name(),
        "template '" + std::string(templateName) + "': the toggle '" + object.Name() + "' lacks its Button");
  _button = button->OnClick.Subscribe([this] { OnClick.Raise(); });
  // The lists are emptied first so that binding again does not keep pointers to the children of an
  // earlier object.
  _enabledStateObjects.clear();
  _disabledStateObjects.clear();
  for (const auto& child : object.Children()) {
    const std::string_view name = child->Name();
    if (name.starts_with("Off"))
      _disabledStateObjects.push_back(child.get());
    else if (name.starts_with("On"))
      _enabledStateObjects.push_back(child.get());
  }
}

void ToggleView::SetState(bool isOn) {
  for (auto* object : _enabledStateObjects) object->SetActive(isOn);
  for (auto* object : _disabledStateObjects) object->SetActive(!isOn);
}

// True only when every object agrees with the on state, so a half-switched toggle reads as off. A
// toggle with no "On" or "Off" children reads as on, since nothing contradicts it.
bool ToggleView::IsShownOn() const {
  for (const auto* object : _enabledStateObjects)
    if (!object->ActiveSelf()) return false;
  for (const auto* object : _disabledStateObjects)
    if (object->ActiveSelf()) return false;
  return true;
}

void SettingsPanelView::BindView(std::string_view) {
  // Unlike a toggle, a panel without a Button is accepted; it just gives no clicks from here.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

SettingsPanel::SettingsPanel(SettingsPanelView& view, ui::IUiController& uiController,
                             ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : AbstractPanel(&view, panelAttachSettingsProvider), _view(view), _uiController(uiController) {}

void SettingsPanel::OnBeforeShow() {
  _viewClick = _view.OnClick.Subscribe([this] { Click(); });
}

void SettingsPanel::Click() {
  // Listeners learn which panel was tapped before the window is asked to open.
  _onClick.Raise(*this);
  _uiController.OpenSingle(EWindowType::Settings);
}

void SettingsWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnBack);
  Connect("ButtonProfile", templateName, OnProfile);
  Connect("ButtonInfo", templateName, OnInfo);
  Connect("ButtonLanguage", templateName, OnLanguage);
  Connect("ButtonSign", templateName, OnSign);
  _notificationToggle.Bind(engine::BindChild(Owner(), "NotificationToggle", templateName), templateName);
  _soundToggle.Bind(engine::BindChild(Owner(), "SoundToggle", templateName), templateName);
  _musicToggle.Bind(engine::BindChild(Owner(), "MusicToggle", templateName), templateName);
  _buttonSign = &engine::BindChild(Owner(), "ButtonSign", templateName);
  // Both states are looked up under the sign button, so _buttonSign has to be set first. Hiding
  // that button hides them too.
  _signInState = &engine::BindChild(*_buttonSign, "SignInState", templateName);
  _signOutState = &engine::BindChild(*_buttonSign, "SignOutState", templateName);
  _profileImage = &engine::BindChildComponent<engine::UiImage>(Owner(), "ProfileImage", templateName);
  _socialDescription = &engine::BindChild(Owner(), "SocialDescription", templateName);
  HideWhenCreated();
}

void SettingsWindowView::SetSystemLanguage(std::string_view language) {
  // The whole string is compared, so "ru" matches and "ru-RU" does not. The result is kept because
  // SetActiveSignIn needs it later.
  _russian = language == kRussianLanguage;
  // This call only ever hides. A later call with another language does not bring the two objects
  // back; SetActiveSignIn(true) does.
  if (!_russian) return;
  _buttonSign->SetActive(false);
  _socialDescription->SetActive(false);
}

void SettingsWindowView::SetSignInState(bool isSignIn) {
  _signInState->SetActive(isSignIn);
  _signOutState->SetActive(!isSignIn);
}

void SettingsWindowView::SetProfileImage(const std::string& sprite) { _profileImage->SetSprite(sprite); }

void SettingsWindowView::SetActiveSignIn(bool isActive) {
  // The language wins over the caller: under "ru" a request to show gives true && false, and both
  // objects stay hidden.
  const bool shown = isActive && !_russian;
  _buttonSign->SetActive(shown);
  _socialDescription->SetActive(shown);
}

bool SettingsWindowView::IsSignInShown() const { return _signInState->ActiveSelf(); }
bool SettingsWindowView::IsSignOutShown() const { return _signOutState->ActiveSelf(); }
bool SettingsWindowView::IsSignShown() const { return _buttonSign->ActiveSelf(); }
bool SettingsWindowView::IsSocialDescriptionShown() const { return _socialDescription->ActiveSelf(); }
const std::string& SettingsWindowView::ProfileImage() const { return _profileImage->Sprite(); }

void SettingsWindowView::OnDestroy() {
  OnInfo.Clear();
  OnBack.Clear();
  OnProfile.Clear();
  OnLanguage.Clear();
  OnSign.Clear();
}

SettingsWindow::SettingsWindow(ui::LazyView<SettingsWindowView>& view,
                               storage::IGameSettingsStorage& gameSettingsStorage, ui::IUiController& uiController,
                               contracts::ICommonAudioController& audioController,
                               contracts::ISettingsConnectController* connect, IAvatarController* avatarController,
                               IAvatarAccount* account, std::string systemLanguage)
    : LazyViewWindow(view),
      _gameSettingsStorage(gameSettingsStorage),
      _uiController(uiController),
      _audioController(audioController),
      _connect(connect),
      _avatarController(avatarController),
      _account(account),
      _systemLanguage(std::move(systemLanguage)) {}

void SettingsWindow::OnBeforeOpen() {
  // Asked before the base call, because the view may exist after it; the check would then always
  // find one and the language would never be passed on. A view gets its language once, at the
  // first opening.
  const bool made = _lazyView.TryGet() != nullptr;
  LazyViewWindow::OnBeforeOpen();
  if (!made) _lazyView.Get().SetSystemLanguage(_systemLanguage);
  UpdateToggles();
  UpdateSign();
  UpdateProfileImage();
}

void SettingsWindow::OnAfterOpen() {
  // Emptied first so that a second call cannot leave two handlers on one tap. With two, a music
  // tap would go from 1 to 0 and straight back to 1.
  _handlers.Clear();
  auto& view = _lazyView.Get();
  _handlers += view.OnBack.Subscribe([this] { Back(); });
  // The ways to the language and the profile windows are quiet: the window switch makes
  // its own sound.
  _handlers += view.OnLanguage.Subscribe([this] { _uiController.OpenEnqueue(EWindowType::LanguageSelect); });
  _handlers += view.OnProfile.Subscribe([this] { _uiController.OpenEnqueue(EWindowType::ProfileEdit); });
  _handlers += view.MusicToggle().OnClick.Subscribe([this] { ToggleMusic(); });
  _handlers += view.SoundToggle().OnClick.Subscribe([this] { ToggleSounds(); });
  _handlers += view.OnInfo.Subscribe([this] { OpenInfo(); });
  _handlers += view.NotificationToggle().OnClick.Subscribe([this] { ToggleNotification(); });
  _handlers += view.OnSign.Subscribe([this] { SignIn(); });
  // Signing out takes the account's picture away.
  if (_account) _handlers += _account->OnSignOut.Subscribe([this] { UpdateProfileImage(); });
}

// Taps that come while the window is closing find no handler, so they cannot change a setting or
// open another window.
void SettingsWindow::OnBeforeClose() { _handlers.Clear(); }

void SettingsWindow::UpdateToggles() {
  auto* view = _lazyView.TryGet();
  if (!view) return;
  // Any value above 0 counts as on, so a stored 0.3 shows the same picture as 1.
  view->MusicToggle().SetState(_gameSettingsStorage.MusicValue() > 0);
  view->SoundToggle().SetState(_gameSettingsStorage.SoundValue() > 0);
  view->NotificationToggle().SetState(_gameSettingsStorage.NotificationsEnabled());
}

// This build runs on no iPhone, so the sign-in part always shows its state.
void SettingsWindow::UpdateSign() {
  // Without a connect controller the condition is true before the pointer is used, so
  // "SignInState" is the object shown.
  if (auto* view = _lazyView.TryGet()) view->SetSignInState(!_connect || _connect->GetSignInState());
}

void SettingsWindow::UpdateProfileImage() {
  if (!_avatarController) return;
  // An empty delivery leaves the picture as it was.
  _avatarController->GetPlayerAvatarImage([this](const AssetReferenceSpriteModel* sprite) {
    // The view is looked up when the picture is delivered, not when it is requested, so a delivery
    // that finds no view is dropped.
    auto* view = _lazyView.TryGet();
    if (sprite && !sprite->Sprite.empty() && view) view->SetProfileImage(sprite->Sprite);
  });
}

void SettingsWindow::SignIn() {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  // The sign-in state is redrawn only when the controller calls back, not at the tap. Without a
  // controller the tap makes its sound and nothing else.
  if (_connect) _connect->OnSignIn([this] { UpdateSign(); });
}

void SettingsWindow::ToggleMusic() {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  // The switch knows only the two ends: a stored 0.4 becomes 0, and the next tap makes it 1, not
  // 0.4.
  _gameSettingsStorage.SetMusicValue(_gameSettingsStorage.MusicValue() > 0 ? 0.0f : 1.0f);
  // The value is read back after the write, so listeners hear what the storage holds. They are
  // told before the redraw, which therefore also shows any change they make to the setting.
  OnToggleMusic.Raise(_gameSettingsStorage.MusicValue() > 0);
  UpdateToggles();
}

void SettingsWindow::ToggleSounds() {
  // The tap is requested before the write, while the old sound setting still holds, in both
  // directions.
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  _gameSettingsStorage.SetSoundValue(_gameSettingsStorage.SoundValue() > 0 ? 0.0f : 1.0f);
  OnToggleSounds.Raise(_gameSettingsStorage.SoundValue() > 0);
  UpdateToggles();
}

void SettingsWindow::ToggleNotification() {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  _gameSettingsStorage.SetNotificationsEnabled(!_gameSettingsStorage.NotificationsEnabled());
  // Here the redraw comes before the event, the other way round from music and sounds, so
  // listeners are called with the toggle already in its new look.
  UpdateToggles();
  OnToggleNotification.Raise(_gameSettingsStorage.NotificationsEnabled());
}

void SettingsWindow::OpenInfo() {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  _uiController.OpenSingle(EWindowType::SettingsInfo);
}

// Also drops the listeners of the window's own events, which closing the window leaves in place.
void SettingsWindow::Dispose() {
  _handlers.Clear();
  OnToggleNotification.Clear();
  OnToggleMusic.Clear();
  OnToggleSounds.Clear();
}

}  // namespace meta
