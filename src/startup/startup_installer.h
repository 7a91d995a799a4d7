#pragma once
// Bindings of the start-up: the built-in atlased sprites and the save patch of the
// content packs.

namespace engine::di {
class Scope;
}

namespace startup {

// Project scope, until the content download serves atlases:
// BuiltinAtlasedSpritesController as IFetchablesAtlasedController.
void BuiltinAtlasedSpritesInstaller(engine::di::Scope& scope);

// Preloader scene: Patch2040. Needs IContentPackCache.
void PreloaderContentPatchesInstaller(engine::di::Scope& scope);

}  // namespace startup
