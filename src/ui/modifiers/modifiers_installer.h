#pragma once
// The player modifiers' entry.

#include "app/feature_installer.h"

namespace ui {

class ModifiersFeatureInstaller : public app::FeatureInstaller {
 public:
  // ModifierInstaller: the registry over every modifier behaviour the features bind.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
};

}  // namespace ui
