#include "meta/audio/audio_installer.h"

#include "engine/app/application.h"
#include "engine/di/container.h"
#include "meta/audio/audio_controller.h"
#include "storage/player_records.h"

namespace meta {

using engine::di::Scope;

void AudioFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  const GlobalAudioData data =
      engine::LoadOrDefault("AudioFeatureInstaller", context.contentDir + "/audio/audio.json", ReadGlobalAudioData);
  scope.Bind<AudioClipLoadController>()
      .As<contracts::IAssetReferenceLoadController<engine::AudioClip>>()
      .With<engine::IAudioDevice>();
  const AudioControllerConfig audioConfig = data.AudioController;
  scope.Bind<AudioController>().As<contracts::IAudioController, app::ICommonInitializable>().FromFactory(
      [audioConfig](Scope& s) {
        return std::make_unique<AudioController>(s.Resolve<storage::IGameSettingsStorage>(), audioConfig,
                                                 s.Resolve<engine::IAudioDevice>(), s.Resolve<engine::ITimeSource>());
      });
  scope.Bind<SilentCommonAudioController>().As<contracts::ICommonAudioController>();
  const BackgroundMusicConfig musicConfig = data.BackgroundMusic;
  const std::vector<BackgroundAudioData> tracks = data.BackgroundAudio;
  scope.Bind<BackgroundMusicController>()
      .As<contracts::IBackgroundMusicController, app::IUpdatable, app::ICommonInitializable>()
      .FromFactory([musicConfig, tracks](Scope& s) {
        return std::make_unique<BackgroundMusicController>(
            s.Resolve<storage::IGameSettingsStorage>(), musicConfig, tracks, s.Resolve<engine::IAudioDevice>(),
            s.Resolve<contracts::IAssetReferenceLoadController<engine::AudioClip>>());
      });
}

}  // namespace meta
