#pragma once
// The progress bars' entry: their template components and their reward boxes' shared
// services.

#include "app/feature_installer.h"

namespace ui {

class ProgressBarFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterProgressBarComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // ProgressBarInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
};

}  // namespace ui
