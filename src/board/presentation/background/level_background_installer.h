#pragma once
// The level background's bindings in a level scene: the picture database, the view made
// from its template, the controller that picks and shows the picture, and the progress
// it picks by.

#include <string>

#include "app/feature_installer.h"
#include "board/presentation/background/level_background.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace board {

// The template of the view, under content/templates/.
inline constexpr const char* kLevelBackgroundView = "board/level_background";

// Template component "LevelBackgroundView" (see level_background.h).
void RegisterLevelBackgroundComponents(engine::TemplateLibrary& templates);

// Binds `database` as an instance, the view as a new object from `viewTemplate` under
// `root`, LevelBackgroundController of `backgroundType` (ICommonInitializable,
// IDisposable). The progress provider is the caller's to bind.
// Needs: engine::TemplateLibrary, ui::ICanvasMatch, contracts::IFetchablesAtlasedController,
// engine::IRandomSource, IBackgroundProgressProvider; IGameCamera when the scene has one.
void LevelBackgroundInstaller(engine::di::Scope& scope, engine::GameObject& root, CoreBackgroundDatabase database,
                              const std::string& viewTemplate, EBackgroundType backgroundType);

// The story level scene's: the kind Core, with content/board/backgrounds.json under
// `contentDir` (missing or bad: an error line and no picture, the template's plain
// backdrop), and BackgroundStoryProgressProvider, which needs storage::IPlayerProgressStorage.
void CoreLevelBackgroundInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

class BoardBackgroundFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreLevelBackgroundInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
