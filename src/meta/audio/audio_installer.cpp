#include "meta/audio/audio_installer.h"

#include "engine/di/container.h"

namespace meta {

void AudioFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext&) {
  scope.Bind<SilentCommonAudioController>().As<contracts::ICommonAudioController>();
}

}  // namespace meta
