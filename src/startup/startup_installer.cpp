#include "startup/startup_installer.h"

#include <typeinfo>

#include "config/patches/patch.h"
#include "engine/di/container.h"
#include "startup/builtin_atlased_sprites.h"
#include "startup/content_patches.h"

namespace startup {

using engine::di::Scope;

void BuiltinAtlasedSpritesInstaller(Scope& scope) {
  scope.Bind<BuiltinAtlasedSpritesController>().As<contracts::IFetchablesAtlasedController>();
}

void PreloaderContentPatchesInstaller(Scope& scope) {
  scope.Bind<Patch2040>().As<config::IPatch>().With<IContentPackCache>();
}

}  // namespace startup
