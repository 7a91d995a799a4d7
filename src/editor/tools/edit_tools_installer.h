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

#include <functional>
#include <string>

namespace engine::di {
class Scope;
}

namespace editor {

// The block pictures are the drawing's tiles, which this library does not read: the
// editor's composition hands over how to bind their asset and their provider, and the
// installer binds them at their places in its order.
struct BlockIconBindings {
  std::function<void(engine::di::Scope&)> asset;
  std::function<void(engine::di::Scope&)> provider;
};

void LevelEditorEditToolsInstaller(engine::di::Scope& scope, const std::string& contentDir,
                                   const BlockIconBindings& blockIcons = {});

}  // namespace editor
