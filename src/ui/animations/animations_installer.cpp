/*
 * Forwards the template library to the shared registration of path and fade components.
 */
#include "ui/animations/animations_installer.h"

#include "ui/animations/animation_components.h"

namespace ui {

void AnimationsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterUiAnimationComponents(templates);
}

}  // namespace ui
