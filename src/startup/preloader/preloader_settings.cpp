/*
 * Starts the start screen's music and runs its settings panel, where one button opens or closes
 * the panel and two others toggle sound and music. The view turns clicks into its own events and
 * shows the states it is given; the controller answers those events, writes the new volume to the
 * settings storage and redraws the buttons from that storage. BindView has to run before the view
 * is used, because the other methods go through the child pointers it fills, and so before the
 * controller's Initialize.
 */
#include "startup/preloader/preloader_settings.h"

#include <optional>

#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "storage/player_records.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/ui_camera.h"

namespace startup {

using contracts::ECommonAudio;

void PreloaderAudioController::Initialize() {
  _backgroundMusic.PlayOrContinue(ECommonAudio::META_BACKGROUND);
}

void PreloaderAudioController::PlayIntroMusic() {
  _backgroundMusic.PlayFadingMusic(ECommonAudio::INTRO_CLIP, std::nullopt);
}

void PreloaderSettingsView::BindView(std::string_view templateName) {
  engine::GameObject& root = Owner();
  // Children are found by these fixed names under the owner, so renaming one in the template needs
  // the same change here.
  _mainButton = &engine::BindChildComponent<engine::Button>(root, "ButtonMain", templateName);
  _buttonSound = &engine::BindChildComponent<engine::Button>(root, "ButtonSound", templateName);
  _buttonMusic = &engine::BindChildComponent<engine::Button>(root, "ButtonMusic", templateName);
  _animation = &engine::BindChildComponent<ui::FadingStateAnimation>(root, "Panel", templateName);
  _soundOnImage = &engine::BindChildComponent<engine::UiImage>(root, "SoundOn", templateName);
  _soundOffImage = &engine::BindChildComponent<engine::UiImage>(root, "SoundOff", templateName);
  _musicOnImage = &engine::BindChildComponent<engine::UiImage>(root, "MusicOn", templateName);
  _musicOffImage = &engine::BindChildComponent<engine::UiImage>(root, "MusicOff", templateName);
  _buttons += _mainButton->OnClick.Subscribe([this] { OnMainButton.Raise(); });
  _buttons += _buttonSound->OnClick.Subscribe([this] { OnSound.Raise(); });
  _buttons += _buttonMusic->OnClick.Subscribe([this] { OnMusic.Raise(); });
  // Comes last because it works through _animation, which is bound above; the panel starts closed.
  SetStateOpened(false);
}

void PreloaderSettingsView::SetStateOpened(bool opened) { _animation->SetState(opened, 1.0f); }

namespace {
void ShowState(engine::Button& button, engine::UiImage& on, engine::UiImage& off, bool isOn) {
  // Exactly one of the two images is left active, which is why SoundShownOn and MusicShownOn can
  // read the state from the "on" image alone.
  on.Owner().SetActive(isOn);
  off.Owner().SetActive(!isOn);
  // The shown image takes the press tints.
  button.SetTargetGraphic(isOn ? &on : &off);
}
}  // namespace

void PreloaderSettingsView::SetSoundState(bool isOn) {
  ShowState(*_buttonSound, *_soundOnImage, *_soundOffImage, isOn);
}
void PreloaderSettingsView::SetMusicState(bool isOn) {
  ShowState(*_buttonMusic, *_musicOnImage, *_musicOffImage, isOn);
}
bool PreloaderSettingsView::SoundShownOn() const { return _soundOnImage->Owner().ActiveSelf(); }
bool PreloaderSettingsView::MusicShownOn() const { return _musicOnImage->Owner().ActiveSelf(); }

PreloaderSettingsController::PreloaderSettingsController(PreloaderSettingsView& settingsView,
                                                         contracts::ICommonAudioController& audioController,
                                                         storage::IGameSettingsStorage& gameSettingsStorage,
                                                         ui::IUICamera* uiCamera)
    : _settingsView(settingsView),
      _audioController(audioController),
      _gameSettingsStorage(gameSettingsStorage),
      _uiCamera(uiCamera) {}

void PreloaderSettingsController::Initialize() {
  engine::Camera* camera = _uiCamera ? _uiCamera->Source() : nullptr;
  // Climbs from the view towards the scene root and gives the camera to the nearest canvas only;
  // canvases further up are left alone. Without a camera the loop does not run and the canvas
  // keeps its settings.
  for (engine::GameObject* o = &_settingsView.Owner(); o && camera; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<engine::Canvas>()) {
      ui::RenderSettingsOf(*canvas).SetWorldCamera(camera);
      break;
    }
  }
  // Shows the stored volumes at once; otherwise the images would stay as the template left them
  // until the first tap.
  UpdateButtons();
  _viewEvents += _settingsView.OnMusic.Subscribe([this] { MusicButton(); });
  _viewEvents += _settingsView.OnSound.Subscribe([this] { SoundButton(); });
  _viewEvents += _settingsView.OnMainButton.Subscribe([this] { MainButton(); });
}

// Only a full volume shows as on; anything else a tap turns into a clean 0 or 1.
void PreloaderSettingsController::UpdateButtons() {
  _settingsView.SetSoundState(_gameSettingsStorage.SoundValue() == 1.0f);
  _settingsView.SetMusicState(_gameSettingsStorage.MusicValue() == 1.0f);
}

void PreloaderSettingsController::MainButton() {
  _audioController.PlaySound(ECommonAudio::TAP);
  // The controller keeps the open state and flips it before passing it on; the view is only told
  // the result.
  _state = !_state;
  _settingsView.SetStateOpened(_state);
}

void PreloaderSettingsController::SoundButton() {
  // The tap is heard at the volume before the switch.
  _audioController.PlaySound(ECommonAudio::TAP);
  // Any volume above 0 goes to 0, and 0 goes to 1. A stored 0.5 is shown as off; the first tap
  // makes it 0, still off, and the second makes it 1, shown as on.
  _gameSettingsStorage.SetSoundValue(_gameSettingsStorage.SoundValue() > 0.0f ? 0.0f : 1.0f);
  UpdateButtons();
}

void PreloaderSettingsController::MusicButton() {
  _audioController.PlaySound(ECommonAudio::TAP);
  // Stored before UpdateButtons runs, since that reads the storage again; in the other order the
  // image would lag one tap behind.
  _gameSettingsStorage.SetMusicValue(_gameSettingsStorage.MusicValue() > 0.0f ? 0.0f : 1.0f);
  UpdateButtons();
}

void RegisterPreloaderSettingsComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("PreloaderSettingsView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                // The template's properties are not read, and the child lookups
                                // are left to BindView.
                                return o.AddComponent<PreloaderSettingsView>();
                              });
}

}  // namespace startup
