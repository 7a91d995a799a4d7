/*
 * Sets up the player modifiers by handing the given scope to ModifierInstaller.
 */
#include "ui/modifiers/modifiers_installer.h"

#include "ui/modifiers/modifiers.h"

namespace ui {

void ModifiersFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext&) {
  ModifierInstaller(scope);
}

}  // namespace ui
