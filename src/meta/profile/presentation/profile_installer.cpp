/*
 * Connects the profile feature's storages, view components and installers to the application. What
 * outlasts a single scene, such as the feedback state, the avatar storage and the sign-in handler,
 * goes to the project side, while the windows and the avatar row are registered by name for scenes
 * to install. The scene installers resolve what the project side has bound, so those bindings must
 * be in place first.
 */
#include "meta/profile/presentation/profile_installer.h"

#include "config/config_database.h"
#include "engine/di/container.h"
#include "meta/profile/avatar.h"
#include "meta/profile/feedback_conditions.h"
#include "meta/profile/feedback_request.h"
#include "meta/profile/feedback_state_storage.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "meta/profile/presentation/feedback_request_window.h"
#include "meta/profile/presentation/rename_window.h"

namespace meta {

void ProfileFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(FeedbackStateStorage::StorageKey, [](engine::di::Scope& scope) {
    scope.Bind<FeedbackStateStorage>().As<IFeedbackStateStorage, storage::IDataStorage>();
  });
  storages.Add(AvatarStorage::StorageKey, [](engine::di::Scope& scope) {
    scope.Bind<AvatarStorage>().As<IAvatarStorage, storage::IDataStorage>();
  });
  // Not a data storage like the two above: it is bound for the step that follows the loading of
  // the config database.
  storages.Add("FeedbackConfigProvider", [](engine::di::Scope& scope) {
    scope.Bind<FeedbackConfigProvider>().As<IFeedbackConfigProvider, config::IAfterConfigDatabaseInitializable>();
  });
}

void ProfileFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterRenameComponents(templates);
  RegisterFeedbackComponents(templates);
  RegisterAvatarComponents(templates);
}

void GlobalAvatarInstaller(engine::di::Scope& scope) {
  // At once: a sign-in the player asked for in any scene picks the account's picture.
  scope.Bind<AvatarLoginChangeController>().AsSelf().NonLazy();
}

void ProfileFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext&) {
  GlobalAvatarInstaller(scope);
}

// Nothing is installed here; the lambdas run later, when an installer is asked for by its name.
// That is why contentDir is copied into them instead of keeping a reference to the context, which
// may be gone by then.
void ProfileFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                      const app::FeatureContext& context) {
  // The rate-the-game rules read the feedback state of the project scope.
  registry.Register("MetaConditionInstaller",
                    [](engine::di::Scope& s, engine::GameObject&) { FeedbackConditionsInstaller(s); });
  registry.Register("MetaRenameInstaller",
                    [contentDir = context.contentDir](engine::di::Scope& s, engine::GameObject& root) {
                      MetaRenameInstaller(s, root, contentDir);
                    });
  registry.Register("MetaAvatarInstaller",
                    [contentDir = context.contentDir](engine::di::Scope& s, engine::GameObject&) {
                      MetaAvatarInstaller(s, contentDir);
                    });
  registry.Register("FeedbackInstaller",
                    [](engine::di::Scope& s, engine::GameObject& root) { FeedbackInstaller(s, root); });
}

}  // namespace meta
