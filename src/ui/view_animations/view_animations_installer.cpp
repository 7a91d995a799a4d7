/*
 * Passes the template library straight on to RegisterViewAnimationComponents and keeps no state of
 * its own.
 */
#include "ui/view_animations/view_animations_installer.h"

#include "ui/view_animations/view_animations.h"

namespace ui {

void ViewAnimationsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterViewAnimationComponents(templates);
}

}  // namespace ui
