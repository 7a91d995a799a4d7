#pragma once
// The level editor's entry: its template components, the installer of the widget
// factory and its templates ("LevelEditorUiInstaller"), the editor scene's installer
// ("LevelEditorInstaller": the model, files, tools, panels, mouse, keys and the bootstrap)
// and the rebinding installer ("LevelEditorCoreRebindingInstaller", listed after the
// board's installers: the board beside the editor plays the edited level, never wins
// or loses, has every currency unlocked and shows no settings panel).

#include <memory>
#include <optional>
#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace editor {

struct EditorStart;

// The templates of the editor screen and of the camera that looks at the drawing.
inline constexpr const char* kEditorScreenTemplate = "editor/editor_screen";
inline constexpr const char* kEditorCameraTemplate = "editor/editor_camera";

void LevelEditorUiInstaller(engine::di::Scope& scope, engine::GameObject& root);
void LevelEditorInstaller(engine::di::Scope& scope, engine::GameObject& root, const EditorStart& start);
void LevelEditorCoreRebindingInstaller(engine::di::Scope& scope);

class LevelEditorFeatureInstaller : public app::FeatureInstaller {
 public:
  // `startFile`: the file the editor opens at start (`diner --edit-level FILE`).
  explicit LevelEditorFeatureInstaller(std::optional<std::string> startFile = std::nullopt);
  ~LevelEditorFeatureInstaller() override;
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;

 private:
  std::unique_ptr<EditorStart> _start;
};

}  // namespace editor
