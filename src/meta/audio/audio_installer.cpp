/*
 * Loads the audio settings from JSON and registers the objects that play from them. The
 * project-wide part reads audio.json twice, once for the controllers and once for the window
 * sounds, binds both databases as instances and hands small configs to the factories. Those
 * factories fetch their collaborators from the scope by interface when they run. The scene part
 * binds the home scene's database and controller; it is registered under a name and works on
 * whichever scope it is called with, so the project-wide bindings have to be reachable from there.
 */
#include "meta/audio/audio_installer.h"

#include "economy/currencies/currency.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "meta/audio/audio_controller.h"
#include "meta/audio/meta_audio.h"
#include "meta/audio/window_audio.h"
#include "storage/player_records.h"

namespace meta {

using engine::di::Scope;

void GlobalAudioInstaller(Scope& scope, const std::string& contentDir) {
  const std::string file = contentDir + "/audio/audio.json";
  const GlobalAudioData data = engine::LoadOrDefault("GlobalAudioInstaller", file, ReadGlobalAudioData);
  const WindowAudioData windowData = engine::LoadOrDefault("GlobalAudioInstaller", file, ReadWindowAudioData);
  // The two designer databases as themselves: the sounds by kind, the windows' sounds.
  scope.BindInstance(std::make_unique<CommonAudioDatabaseAsset>(data.CommonAudioDatabase));
  scope.BindInstance(std::make_unique<CommonWindowAudioSettingsDatabase>(windowData.SettingsDatabase));
  // The factories can run after this function has returned and `data` is gone, so each config is
  // copied and captured by value.
  const AudioControllerConfig audioConfig = data.AudioController;
  scope.Bind<AudioController>().As<contracts::IAudioController, app::ICommonInitializable>().FromFactory(
      [audioConfig](Scope& s) {
        return std::make_unique<AudioController>(s.Resolve<storage::IGameSettingsStorage>(), audioConfig,
                                                 s.Resolve<engine::IAudioDevice>(), s.Resolve<engine::ITimeSource>());
      });
  scope.Bind<CommonAudioController>().As<contracts::ICommonAudioController>().FromFactory([](Scope& s) {
    // The controller plays the clips; the database keeps the designer's names.
    CommonAudioDatabaseAsset loaded = s.Resolve<CommonAudioDatabaseAsset>();
    // Works on the local copy, so the bound database, from which the music factory takes its
    // BackgroundAudioData, stays as it was parsed.
    LoadCommonAudioClips(loaded, s.Resolve<engine::IAudioDevice>());
    return std::make_unique<CommonAudioController>(s.Resolve<contracts::IAudioController>(), loaded);
  });
  scope.Bind<WindowAudioSettingsProvider>().As<IWindowAudioSettingsProvider>().FromFactory([](Scope& s) {
    return std::make_unique<WindowAudioSettingsProvider>(s.Resolve<CommonWindowAudioSettingsDatabase>());
  });
  // The clip loader this factory resolves is bound at the end of the function, so the music must
  // not be resolved before the installer has finished.
  const BackgroundMusicConfig musicConfig = data.BackgroundMusic;
  scope.Bind<BackgroundMusicController>()
      .As<contracts::IBackgroundMusicController, app::IUpdatable, app::ICommonInitializable>()
      .FromFactory([musicConfig](Scope& s) {
        return std::make_unique<BackgroundMusicController>(
            s.Resolve<storage::IGameSettingsStorage>(), musicConfig,
            s.Resolve<CommonAudioDatabaseAsset>().BackgroundAudioData, s.Resolve<engine::IAudioDevice>(),
            s.Resolve<contracts::IAssetReferenceLoadController<engine::AudioClip>>());
      });
  // The handler subscribes to coin spending in its constructor, so a spend made before this
  // factory runs does not mark a window switch.
  const WindowAudioHandlerConfig handlerConfig = windowData.HandlerConfig;
  scope.Bind<WindowAudioHandler>().As<ui::IBeforeWindowSwitchListener>().FromFactory([handlerConfig](Scope& s) {
    return std::make_unique<WindowAudioHandler>(
        s.Resolve<contracts::ICommonAudioController>(), handlerConfig, s.Resolve<IWindowAudioSettingsProvider>(),
        s.Resolve<economy::ICurrencyStorage>(), s.Resolve<engine::ITimeSource>());
  });
  // Through it the music and the home scene's sounds load their clips.
  scope.Bind<AudioClipLoadController>().As<contracts::IAssetReferenceLoadController<engine::AudioClip>>();
}

void MetaAudioInstaller(Scope& scope, const std::string& contentDir) {
  auto database = std::make_unique<MetaAudioDatabaseAsset>(
      engine::LoadOrDefault("MetaAudioInstaller", contentDir + "/audio/meta_audio.json", ReadMetaAudioDatabaseAsset));
  // The scope takes ownership here and `database` is empty afterwards. MetaAudioController copies
  // what it needs in its constructor.
  scope.BindInstance(std::move(database));
  scope.Bind<MetaAudioController>().As<IMetaAudioController, app::ICommonInitializable>();
}

void AudioFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  GlobalAudioInstaller(scope, context.contentDir);
}

void AudioFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                    const app::FeatureContext& context) {
  // The registered lambda owns this copy, because `context` is only a reference and need not exist
  // any more when a scene is installed.
  const std::string contentDir = context.contentDir;
  registry.Register("MetaAudioInstaller",
                    [contentDir](Scope& s, engine::GameObject&) { MetaAudioInstaller(s, contentDir); });
}

}  // namespace meta
