#include "debug/console/debug_console_gate.h"

#include "app/global_settings.h"

namespace debug {

bool IsDebugConsoleOn(const app::FeatureContext& context) { return context.settings && context.settings->IsDebug(); }

void RegisterDebugSceneInstaller(app::InstallerRegistry& registry, const app::FeatureContext& context,
                                 const std::string& name, app::SceneInstaller install) {
  // The settings do not change while the game runs: the answer holds for every scene.
  const bool on = IsDebugConsoleOn(context);
  registry.Register(name, [on, install = std::move(install)](engine::di::Scope& scope, engine::GameObject& root) {
    if (on) install(scope, root);
  });
}

}  // namespace debug
