#pragma once
// The game's audio's entry: the sound player, the music track and the clip loader in the
// project scope. Until the interface sounds have clips, a silent player answers every
// feature that plays one.

#include "app/feature_installer.h"
#include "contracts/audio/common_audio.h"

namespace meta {

class SilentCommonAudioController : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio) override {}
};

class AudioFeatureInstaller : public app::FeatureInstaller {
 public:
  // From content/audio/audio.json: AudioClipLoadController as
  // IAssetReferenceLoadController<engine::AudioClip>; AudioController as IAudioController;
  // BackgroundMusicController as IBackgroundMusicController and IUpdatable;
  // SilentCommonAudioController as ICommonAudioController. Needs engine::IAudioDevice,
  // engine::ITimeSource, storage::IGameSettingsStorage.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
};

}  // namespace meta
