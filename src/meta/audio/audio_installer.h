#pragma once
// The game's audio's entry. Project scope (GlobalAudioInstaller): the clip loader, the
// sound player, the interface sounds, the one music track and the window-switch sound,
// from content/audio/audio.json. Scene installer "MetaAudioInstaller": the home scene's
// own sounds (content/audio/meta_audio.json), which also start its music.

#include <string>

#include "app/feature_installer.h"

namespace meta {

// AudioClipLoadController as IAssetReferenceLoadController<engine::AudioClip>;
// AudioController as IAudioController; CommonAudioController as ICommonAudioController;
// WindowAudioSettingsProvider as IWindowAudioSettingsProvider; BackgroundMusicController
// as IBackgroundMusicController and IUpdatable; WindowAudioHandler as
// IBeforeWindowSwitchListener (heard by the windows of every scene). Needs
// engine::IAudioDevice, engine::ITimeSource, storage::IGameSettingsStorage and
// economy::ICurrencyStorage.
void GlobalAudioInstaller(engine::di::Scope& scope, const std::string& contentDir);

// MetaAudioController as IMetaAudioController and ICommonInitializable.
void MetaAudioInstaller(engine::di::Scope& scope, const std::string& contentDir);

class AudioFeatureInstaller : public app::FeatureInstaller {
 public:
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
