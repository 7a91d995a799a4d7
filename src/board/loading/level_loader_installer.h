#pragma once
// The level scene's loader, bound over every hook of the scene.

namespace engine::di {
class Scope;
}

namespace board {

// Level scene: the level loader over every hook of the scene.
void CoreLevelLoaderInstaller(engine::di::Scope& scope);

}  // namespace board
