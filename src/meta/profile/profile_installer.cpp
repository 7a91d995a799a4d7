#include "meta/profile/profile_installer.h"

#include "meta/profile/feedback_conditions.h"

namespace meta {

void ProfileFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("MetaConditionInstaller",
                    [](engine::di::Scope& s, engine::GameObject&) { FeedbackConditionsInstaller(s); });
}

}  // namespace meta
