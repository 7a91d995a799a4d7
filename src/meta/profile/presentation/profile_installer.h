#pragma once
// The player profile's entry: the avatar, the names and the rename window, the rate-the-game
// request (its saved state, configuration, rules, launch step and window).

#include "app/feature_installer.h"

namespace meta {

// Project scope: AvatarLoginChangeController, made at once (the account's received
// picture is the cloud sync's, bound with it).
void GlobalAvatarInstaller(engine::di::Scope& scope);

class ProfileFeatureInstaller : public app::FeatureInstaller {
 public:
  // "RenameWindowView", "TextInputWithHintWindowView", "FeedbackRequestWindowView",
  // "AvatarSelectionView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "FeedbackStateData", the rate-the-game request's saved state; "AvatarStorageData";
  // the request's configuration ("Feedback") at its place ("FeedbackConfigProvider").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // GlobalAvatarInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // The rate-the-game rules in "MetaConditionInstaller"; "MetaRenameInstaller";
  // "MetaAvatarInstaller"; "FeedbackInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
