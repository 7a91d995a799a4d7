/*
 * Forwards the feature's two installer hooks to the free functions that register the bar templates
 * and bind the factories.
 */
#include "ui/progress_bar/progress_bar_installer.h"

#include "ui/progress_bar/progress_bar.h"

namespace ui {

void ProgressBarFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterProgressBarComponents(templates);
}

void ProgressBarFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext&) {
  ProgressBarInstaller(scope);
}

}  // namespace ui
