#pragma once
// The home scene's audio's entry. Until the audio feature plays the interface sounds, a
// silent player answers every feature that makes one.

#include "app/feature_installer.h"
#include "contracts/audio/common_audio.h"

namespace meta {

class SilentCommonAudioController : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio) override {}
};

class AudioFeatureInstaller : public app::FeatureInstaller {
 public:
  // SilentCommonAudioController as ICommonAudioController.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
};

}  // namespace meta
