#include "meta/profile/profile_installer.h"

#include "meta/profile/feedback_conditions.h"

namespace meta {

// The rate-the-game rules (FeedbackConditionsInstaller) join "MetaConditionInstaller"
// once the profile binds the feedback state they read.
void ProfileFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry&, const app::FeatureContext&) {}

}  // namespace meta
