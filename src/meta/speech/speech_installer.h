#pragma once
// The speech timing's entry: in the home scene, how long bubbles stay and the dialog's
// typewriter.

#include <string>

#include "app/feature_installer.h"
#include "meta/speech/bubble_timing.h"
#include "meta/speech/dialog_text_animator.h"

namespace meta {

// Reads {"CharactersPerSecond": n}; a missing or negative speed fails the read.
engine::Result<CharacterDialogTextAnimatorConfig> ReadCharacterDialogTextAnimatorConfig(const std::string& text);

// Home scene: BubbleTimingProvider (needs ILocalization) and CharacterDialogTextAnimator
// (also as app::IUpdatable).
void MetaSpeechInstaller(engine::di::Scope& scope, BubbleTimingDatabaseAsset timing,
                         CharacterDialogTextAnimatorConfig animator);

class SpeechFeatureInstaller : public app::FeatureInstaller {
 public:
  // "MetaSpeechInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
