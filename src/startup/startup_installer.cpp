#include "startup/startup_installer.h"

#include <typeinfo>

#include "config/patches/patch.h"
#include "engine/di/container.h"
#include "startup/content_patches.h"

namespace startup {

using engine::di::Scope;

void PreloaderContentPatchesInstaller(Scope& scope) {
  scope.Bind<Patch2040>().As<config::IPatch>().With<IContentPackCache>();
}

}  // namespace startup
