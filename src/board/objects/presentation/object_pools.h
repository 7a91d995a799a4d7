#pragma once
// The pooled block views and effects a board object brings along, read from the object's
// own designer file in the form of the shared catalogues: "BlockViewDatabaseAsset" (only
// its "_blockViews" are used) and "VisualEffectDatabaseAsset" ("_effects"); either may be
// absent. The scope keeps the records its pools borrow.

#include <string>
#include <vector>

#include "app/pools.h"
#include "board/presentation/board_presentation_installer.h"
#include "engine/core/load_result.h"

namespace engine {
class TemplateLibrary;
}
namespace engine::di {
class Scope;
}

namespace board {

engine::Result<WichPoolsAssetObjectInstaller> ParseObjectPools(const std::string& text, const std::string& source,
                                                               engine::TemplateLibrary& templates);

// Binds the pools' records in the scope, which keeps them, and returns their pool sizes.
std::vector<app::IPoolConfig*> InstallObjectPools(engine::di::Scope& scope, WichPoolsAssetObjectInstaller pools);

// The pools of `path`; a bad file stops the scene's build with the installer's name.
WichPoolsAssetObjectInstaller LoadObjectPools(const char* installer, const std::string& path,
                                              engine::TemplateLibrary& templates);

}  // namespace board
