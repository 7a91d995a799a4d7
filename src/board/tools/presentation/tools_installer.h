#pragma once
// The in-level tools' entry: the tool panel and its controller, the three behaviours,
// the hammer's explosion shape and the tools' figures, each one instance under all its
// interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/tools/tool_behaviour.h"

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace board {

// Needs from the scene: the TemplateLibrary, IGameCamera and engine::IInput (for the
// tool input), the currencies (ICurrencyStorage, ICurrencyUnlockMediator,
// ICurrencyExchangerWindowProxy), ILocalization, IPanelAttachSettingsProvider, the
// board (ILevelModel, ILevelViewController, IInteractionContext, IBlockDamageController,
// IBlockMatchController, IRocketExplosionPatternController, IVisualEffectsFactory,
// BoardAnnouncements), IAmbitEventFixedUpdate and IFibersController; follows
// IVictoryController and ILevelGoalModel when bound.
void CoreToolsInstaller(engine::di::Scope& scope, engine::GameObject& root, const ToolsDatabaseAsset& data);

class ToolsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreToolsInstaller", for the level scene (reads content/board/tools.json).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
