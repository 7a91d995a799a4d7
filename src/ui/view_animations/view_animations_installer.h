#pragma once
// The view animations' entry: their template components.

#include "app/feature_installer.h"

namespace ui {

class ViewAnimationsFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterViewAnimationComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
};

}  // namespace ui
