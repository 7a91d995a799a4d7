#pragma once
// The board presentation's entry: its level-scene installers, each binding its classes as
// one instance under all their interfaces, and its template component types.

#include <memory>
#include <string>
#include <vector>

#include "app/feature_installer.h"
#include "app/pools.h"
#include "board/model/block_type.h"
#include "engine/core/load_result.h"

namespace engine {
class GameObject;
class TemplateLibrary;
}  // namespace engine

namespace board {

struct RainbowVisualEffectsContent;

class BlockViewBlueprintData;
class VisualEffectData;

// The view catalogue (content/board/views.json), the block-view pools under a new object
// "PoolableBlockView" below `sceneRoot`, and BlockViewFactoryWithPool. Needs the clip
// provider, IVisualEffectsFactory and engine::TemplateLibrary.
void CoreBlockViewInstaller(engine::di::Scope& scope, engine::GameObject& sceneRoot, const std::string& contentDir);
// LevelFieldSettingsAsset (content/board/field_settings.json).
void CoreLevelFieldSettingsInstaller(engine::di::Scope& scope, const std::string& contentDir);
// LevelViewController with the field and frame controllers. Needs ILevelModel,
// IBlockViewFactory, the field settings, the tiles (CoreTilemappingInstaller) and engine::Scene.
void CoreLevelViewInstaller(engine::di::Scope& scope);
// The tile sets and layer templates (content/board/tiles.json), the tile provider and the
// layer factory (with the scene's IAnimatedLayerController when there is one).
void CoreTilemappingInstaller(engine::di::Scope& scope, const std::string& contentDir);
// AnimatedLayerController, FieldAnimationController, PanelAnimationController (the
// curtains, the goals panel and the tool panel when the scene has them).
void CoreFieldAnimationInstaller(engine::di::Scope& scope);
// The effect and chip-burst catalogues (content/board/effects.json), the effect pools under
// a new object "PoolEffect" below `sceneRoot`, VisualEffectFactory, ChipVisualEffectFactory,
// ChipVisualEffectController, VisualEffectAttacher and VisualEffectsController. They need
// ILevelViewController; the chip bursts also use, when bound, IBlockDamageController,
// IBlockMatchController, IGoalDataController, IGoalViewDataController and
// IBlockAnimationDirectionProvider (without it every blow plays ON_DESTROY).
void CoreVisualEffectsInstaller(engine::di::Scope& scope, engine::GameObject& sceneRoot, const std::string& contentDir);

// Shows the effects the rules announce (AnnouncedEffectsHandler, made with the scene). Needs
// BoardAnnouncements, IVisualEffectsFactory, ILevelViewController and IVisualEffectsAttacher.
void AnnouncedEffectsInstaller(engine::di::Scope& scope);
// The rainbow's effect catalogue (RainbowVisualEffectDatabaseAsset), its orb colours
// (RainbowBallColorDatabaseAsset), RainbowVisualEffectFactory over the effect pools and
// controller, and RainbowBallColorProvider, in this order. The factory needs
// engine::TemplateLibrary.
void CoreRainbowVisualEffectsInstaller(engine::di::Scope& scope, RainbowVisualEffectsContent content);

void RegisterBoardPresentationComponents(engine::TemplateLibrary& templates);

// The base of mechanic installers that bring effect kinds and block-view templates of their
// own: InstallPoolsBindings binds every effect entry, then every view entry, as an instance
// of the scene (the effect and view factories pick them up) and returns them all, in that
// order, as pool sizes for the mechanic's level builder.
class WichPoolsAssetObjectInstaller {
 public:
  std::vector<std::shared_ptr<VisualEffectData>> _visualEffectData;
  std::vector<std::shared_ptr<BlockViewBlueprintData>> _blockViewBlueprintData;

  std::vector<app::IPoolConfig*> InstallPoolsBindings(engine::di::Scope& scope);
};

// The block views an installer brings in its designer file: {"<installer>": {"_blockViews":
// [{"_blockType", "_blockView", "_count"}]}}, each of one of `kinds`; none when the file has
// no such list. The error names the file, the entry and the reason.
engine::Result<WichPoolsAssetObjectInstaller> ParseInstallerPools(const std::string& text, const std::string& source,
                                                                  const std::string& installer,
                                                                  const std::vector<EBlockType>& kinds,
                                                                  engine::TemplateLibrary& templates);

class BoardPresentationFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override {
    RegisterBoardPresentationComponents(templates);
  }
  // Each installer above under its own name, but the views are the presentation's part of
  // "CoreBlockCommonInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
