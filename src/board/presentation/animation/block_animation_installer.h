#pragma once
// The block animators' entry: the merge, pair-merge, bulge, curve and Bezier animators, the
// block animation builder and the blast-direction clips, with their designer data, each as
// one instance under all its interfaces in a level scene.

#include <string>

#include "app/feature_installer.h"
#include "board/presentation/animation/animation_content.h"

namespace engine::di {
class Scope;
}

namespace board {

// Binds the shared clip list, the merge setting and the speed list (the airplanes' flight
// curves of animation.json come with CoreBlockActivationInstaller), then
// BlockBulgeAnimator, BlockMergeAnimator, BlockTwoMergeAnimator, BlockAnimationBuilder,
// BlockAnimationClipProvider, BlockAnimatorMediator (over the scene's IBlockAnimator list),
// BlockMovementCurveAnimator, BlockMovementBezieAnimator and BlockAnimationDirectionProvider.
// Needs from the scene: ILevelViewController, ILevelModel, engine::ITimeSource,
// ICoreAudioController, IBlockInputController, IBlockDamageController,
// IBlockWaiteAnimationAnimator, ISwapMovementController, IInteractionContext and the block
// settings; the goal services (IGoalDataController, IGoalViewDataController) when bound.
void CoreBlockAnimationInstaller(engine::di::Scope& scope, AnimationDatabases databases);

class BlockAnimationFeatureInstaller : public app::FeatureInstaller {
 public:
  // "CoreBlockAnimationInstaller", reading content/board/animation.json and the clip list
  // of content/board/views.json (a bad file stops the scene with the file, field and reason).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
