#pragma once
// Everything the editor's tools are: the cell-sharing rules, the tool storage and the
// controller, and every tool, bound into the editor scene's scope. The palette finds a
// tool in the storage by its type; the tools' order here is the tool types' order, and a
// later tool of one type would replace an earlier one.
//
// Needs from the scope: the editor model (ILevelEditorModel) and, for the tools that show a
// panel below the palette, IEditToolPanelFactory, which the editor's UI binds before this
// installer runs (without it those tools are left out). Reads the spawn
// catalogue from contentDir/editor/block_spawn_info.json and throws std::runtime_error
// naming the file, the field and the reason when it does not read.

#include <string>

namespace engine::di {
class Scope;
}

namespace editor {

void LevelEditorEditToolsInstaller(engine::di::Scope& scope, const std::string& contentDir);

}  // namespace editor
