#pragma once
// Bindings of the start-up: the save patch of the content packs.

namespace engine::di {
class Scope;
}

namespace startup {

// Preloader scene: Patch2040. Needs IContentPackCache.
void PreloaderContentPatchesInstaller(engine::di::Scope& scope);

}  // namespace startup
