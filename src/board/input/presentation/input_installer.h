#pragma once
// The board input's entry: the level scene's camera, pointer, touch input, selection
// highlight and input rules; the tool input; the swipes, double taps and swap chains.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
}  // namespace engine

namespace board {

inline constexpr const char* kGameCameraTemplate = "board/game_camera";

// In this order: the frame's pointer and keys (engine::IInput), the game camera (made
// from kGameCameraTemplate under `root`), BlockInputController, CoreInputRules and
// ToolControllerActivityRules (made at once), MouseIndexProvider, FrameInputController
// and the selection highlight.
// Needs engine::Application and TemplateLibrary (project), ILevelModel,
// ILevelViewTransform, IVisualEffectsFactory, IFiberManager and ILevelGoalModel; takes
// IToolInputController, IToolController, IAddBoostsOnFieldController and
// IWaitCurtainsLauncher when the scene binds them. The game camera is also the scene's
// IUICamera.
void CoreInputInstaller(engine::di::Scope& scope, engine::GameObject& root);

// The input's part of "CoreBlockCommonInstaller": BlockSelectionController. Needs
// IBlockInputController, ILevelModel, IBlockSelectionHighlight, IFiberManager and
// BlockViewDatabaseAsset.
void BlockSelectionInstaller(engine::di::Scope& scope);

// DoubleTouchMechanic, SwipeMechanic, RainbowAndChipChecker, ActivationAndCombinationChain,
// RainbowAndChipChain, ReverseSwapChain, SwapCompleteHandler, SwapMovementHandler,
// SwapInteractionChain and SwapMovementChain, in this order (the double tap runs before
// the swipes in the loop's step). Needs ILevelGoalModel, ILevelModel,
// IBlockInputController, IInteractionContext, ISwapMovementController,
// IBlockMatchController, IBlockSingleActivationController,
// IBlockDoubleActivationController and BoardAnnouncements.
void CoreSwapChainsInstaller(engine::di::Scope& scope);

class BoardInputFeatureInstaller : public app::FeatureInstaller {
 public:
  // The level scenes' "CoreInputInstaller", the selection's part of "CoreBlockCommonInstaller"
  // and "CoreSwapChainsInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
