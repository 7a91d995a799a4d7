#pragma once
// The small interface animations' entry: their template components.

#include "app/feature_installer.h"

namespace ui {

class AnimationsFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterUiAnimationComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
};

}  // namespace ui
