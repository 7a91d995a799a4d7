#include "meta/profile/presentation/profile_installer.h"

#include "meta/profile/feedback_conditions.h"
#include "meta/profile/presentation/rename_window.h"

namespace meta {

// The rate-the-game rules (FeedbackConditionsInstaller) join "MetaConditionInstaller"
// once the profile binds the feedback state they read.
void ProfileFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("MetaRenameInstaller",
                    [](engine::di::Scope& s, engine::GameObject& root) { MetaRenameInstaller(s, root); });
}

}  // namespace meta
