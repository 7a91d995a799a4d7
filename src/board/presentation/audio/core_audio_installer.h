#pragma once
// The level scene's sounds' entry.

#include <string>

#include "app/feature_installer.h"
#include "board/presentation/audio/core_audio_controller.h"

namespace engine::di {
class Scope;
}

namespace board {

// The catalogue; CoreAudioController as ICoreAudioController and ICommonInitializable;
// CoreAudioHandler (made with the scene). Needs contracts::IAudioController,
// contracts::IBackgroundMusicController and the audio clips'
// contracts::IAssetReferenceLoadController (project scope), and from the level scene
// BoardAnnouncements, IBlockDamageController, IBlockMatchController, IBlockInputController and
// IInteractionContext.
void CoreAudioInstaller(engine::di::Scope& scope, CoreAudioContent content);
// The same from content/board/audio.json under `contentDir`; a level without it plays
// silently (logged).
void CoreAudioInstaller(engine::di::Scope& scope, const std::string& contentDir);

class CoreAudioFeatureInstaller : public app::FeatureInstaller {
 public:
  // "CoreAudioInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
