#pragma once
// The editor's drawing in its scene: the drawing asset (content/editor/level_drawing.json:
// the editor's tiles, the group icons, the drawing order and the drawer groups), the
// providers of tiles and icons, the drawer storage, the drawing controller (as
// ILevelDrawingController and ILevelDrawingRoot), the drawer groups' visibility and the 25
// drawers, each one instance under all its interfaces.
//
// Needs from the editor scene: ILevelEditorModel, engine::Scene, the board's view factory,
// tile provider, layer factory, effects factory and portal view factory (the animated-layer
// controller when there is one), the tools' IBlockSpawnerColorProvider, and the editor
// widgets' ILevelEditorUIElementsFactory and IDrawerGroupButtonsPanel.

#include <string>

#include "editor/tools/edit_tools_installer.h"

namespace engine::di {
class Scope;
}

namespace editor {

// The tools installer's block pictures: their asset made from the drawing's tiles (so it
// needs this installer in the same scene), and the provider over it.
BlockIconBindings DrawingBlockIcons();

// Throws std::runtime_error naming the file, the field and the reason when the drawing
// asset does not read.
void LevelEditorLevelDrawingInstaller(engine::di::Scope& scope, const std::string& contentDir);

}  // namespace editor
