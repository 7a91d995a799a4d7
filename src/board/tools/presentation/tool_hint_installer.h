#pragma once
// The tool explanation in a level scene: its two views, the controller that fills them
// and the rules that decide when it shows, each as one instance under all its interfaces.

#include <string>
#include <vector>

#include "app/feature_installer.h"
#include "board/tools/presentation/tool_hints.h"
#include "engine/core/load_result.h"

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace board {

struct CoreToolHintInstallerData {
  std::vector<ToolLocalizationData> _toolDescriptions;
  std::string _toolHintWindowView = "board/tools/tool_hint_window";
  std::string _toolHintLevelOutlineView = "board/tools/tool_hint_outline";
};

// {"ToolHintData": {"_toolDescriptions": [{"_toolType": "SHOVEL" or 0, "_localizationKey"}]}};
// the error names the file and the field.
engine::Result<std::vector<ToolLocalizationData>> ParseToolDescriptions(const std::string& text,
                                                                        const std::string& source);

// Binds the two views (made under `root` on first use), ToolHintController
// (IToolHintController) and ToolHintShowingRules (ILevelLoadingEnd, made at once). Needs
// from the scene: engine::TemplateLibrary, ui::ICanvasUIProvider, ILevelViewController,
// ILevelModel, IGameCamera, IToolController, economy::ICurrencyIconProvider,
// economy::ICurrencyLocalizationDatabase, contracts::ILocalization; takes every
// IToolHintShowingBlocker bound.
void CoreToolHintInstaller(engine::di::Scope& scope, engine::GameObject& root, const CoreToolHintInstallerData& data);

class ToolHintFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The tool hints' part of the level scene's "CoreToolsInstaller" (before the tools', so
  // the showing rules' level-end hook runs before the tool controller's); reads
  // content/board/tool_hints.json.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
