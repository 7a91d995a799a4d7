#pragma once
// The start screen's settings panel, where the player switches sounds and music before
// playing, and the preloader's music: the home track while the start screen shows, the
// intro track once the intro video starts.

#include <string_view>

#include "app/initialization.h"
#include "contracts/audio/audio.h"
#include "contracts/audio/common_audio.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "startup/preloader/intro_video.h"

namespace engine {
class Button;
class TemplateLibrary;
class UiImage;
}  // namespace engine
namespace storage {
class IGameSettingsStorage;
}
namespace ui {
class FadingStateAnimation;
class IUICamera;
}  // namespace ui

namespace startup {

class PreloaderAudioController : public IPreloaderAudioController, public app::ICommonInitializable {
 public:
  explicit PreloaderAudioController(contracts::IBackgroundMusicController& backgroundMusic)
      : _backgroundMusic(backgroundMusic) {}
  // Starts the home track (or keeps it on, coming back from the home scene).
  void Initialize() override;
  void PlayIntroMusic() override;

 private:
  contracts::IBackgroundMusicController& _backgroundMusic;
};

// Children "ButtonMain" (opens and closes the panel), "ButtonSound" and "ButtonMusic"
// with the images "SoundOn", "SoundOff", "MusicOn", "MusicOff", and "Panel", whose
// FadingStateAnimation shows the panel open (forward) or closed (backward).
class PreloaderSettingsView : public engine::Behaviour {
 public:
  engine::Event<> OnMusic;
  engine::Event<> OnSound;
  engine::Event<> OnMainButton;

  void BindView(std::string_view templateName);
  void SetStateOpened(bool opened);
  void SetSoundState(bool isOn);
  void SetMusicState(bool isOn);

  bool SoundShownOn() const;
  bool MusicShownOn() const;
  engine::Button& MainButton() const { return *_mainButton; }
  engine::Button& SoundButton() const { return *_buttonSound; }
  engine::Button& MusicButton() const { return *_buttonMusic; }
  ui::FadingStateAnimation& Animation() const { return *_animation; }

 private:
  engine::Button* _buttonMusic = nullptr;
  engine::Button* _buttonSound = nullptr;
  engine::Button* _mainButton = nullptr;
  ui::FadingStateAnimation* _animation = nullptr;
  engine::UiImage* _soundOnImage = nullptr;
  engine::UiImage* _soundOffImage = nullptr;
  engine::UiImage* _musicOnImage = nullptr;
  engine::UiImage* _musicOffImage = nullptr;
  engine::SubscriptionBag _buttons;
};

class PreloaderSettingsController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  // The camera may be absent while the scene has none: the canvas keeps its template set-up.
  PreloaderSettingsController(PreloaderSettingsView& settingsView, contracts::ICommonAudioController& audioController,
                              storage::IGameSettingsStorage& gameSettingsStorage, ui::IUICamera* uiCamera);
  void Initialize() override;
  void Dispose() override { _viewEvents.Clear(); }

  bool IsOpened() const { return _state; }

 private:
  void UpdateButtons();
  void MainButton();
  void SoundButton();
  void MusicButton();

  PreloaderSettingsView& _settingsView;
  contracts::ICommonAudioController& _audioController;
  storage::IGameSettingsStorage& _gameSettingsStorage;
  ui::IUICamera* _uiCamera;
  bool _state = false;
  engine::SubscriptionBag _viewEvents;
};

// "PreloaderSettingsView".
void RegisterPreloaderSettingsComponents(engine::TemplateLibrary& templates);

}  // namespace startup
