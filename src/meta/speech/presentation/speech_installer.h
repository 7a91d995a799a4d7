#pragma once
// The speech timing's entry: in the home scene, how long bubbles stay and the dialog's
// typewriter.

#include <string>

#include "app/feature_installer.h"
#include "meta/speech/bubble_timing.h"
#include "meta/speech/dialog_text_animator.h"
#include "meta/speech/presentation/character_portraits.h"

namespace meta {

// Reads {"CharactersPerSecond": n}; a missing or negative speed fails the read.
engine::Result<CharacterDialogTextAnimatorConfig> ReadCharacterDialogTextAnimatorConfig(const std::string& text);

// Home scene, after the camera and the characters: BubbleTimingProvider over `timing`
// (needs ILocalization), the bubble canvas (template "meta/speech/bubble_canvas", made
// under `root` now), BubbleCanvasProvider, BubblePositionProvider, BubbleDialogStorage,
// the bubble factory (template "meta/speech/bubble_dialog") and BubbleDialogController
// (also as app::IUpdatable). Needs IMetaCameraController, ICharacterBlueprintDatabase,
// ICharacterDatabase and the interface's camera, canvas settings and match; takes
// IMetaAudioController when bound.
void BubbleDialogBlueprintInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                    BubbleTimingDatabaseAsset timing);

// Home scene, after the bubbles, the trigger system and the object touch:
// CharacterInteractionRegistrator (made with the scope, when ICharacterFactory is bound),
// RedorevTalkInteractionExecutor (as IObjectInteractionExecutor and app::IUpdatable) and
// the tap-animation and particles executors.
void MetaCharacterInteractionInstaller(engine::di::Scope& scope);

// Home scene, after the interface, in this order: the dialog window's view (template
// "meta/speech/character_dialog", made on first use), the portrait and name-plate tables
// as instances, CharacterPortraitProvider (ICharacterPortraitProvider), CharacterDialogWindow
// (window CharacterDialog, also as ICharacterDialogsController) and
// CharacterDialogTextAnimator over `animator` (also as app::IUpdatable). Needs
// ILocalization and IPlayerInfoStorage; takes IBackgroundTouch and IMetaAudioController
// when bound.
void MetaCharacterDialogsInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                   CharacterPortraitContent portraits, CharacterDialogTextAnimatorConfig animator);

class SpeechFeatureInstaller : public app::FeatureInstaller {
 public:
  // "BubbleDialogView", "RedorevTalkInteractionModel", "CharacterDialogWindowView",
  // "DialogCharacterSlotView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "BubbleDialogBlueprintInstaller", "MetaCharacterInteractionInstaller",
  // "MetaCharacterDialogsInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
