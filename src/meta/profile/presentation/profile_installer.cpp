#include "meta/profile/presentation/profile_installer.h"

#include "engine/di/container.h"
#include "meta/profile/feedback_conditions.h"
#include "meta/profile/feedback_state_storage.h"
#include "meta/profile/presentation/rename_window.h"

namespace meta {

void ProfileFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(FeedbackStateStorage::StorageKey, [](engine::di::Scope& scope) {
    scope.Bind<FeedbackStateStorage>().As<IFeedbackStateStorage, storage::IDataStorage>();
  });
}

void ProfileFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // The rate-the-game rules read the feedback state of the project scope.
  registry.Register("MetaConditionInstaller",
                    [](engine::di::Scope& s, engine::GameObject&) { FeedbackConditionsInstaller(s); });
  registry.Register("MetaRenameInstaller",
                    [](engine::di::Scope& s, engine::GameObject& root) { MetaRenameInstaller(s, root); });
}

}  // namespace meta
