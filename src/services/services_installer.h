#pragma once
// The outside services' entry: the text tables of the localization, and the desktop's
// stand-ins of the application links, cloud sync and analytics.

#include <string>

#include "app/feature_installer.h"

namespace services {

// Project scope, desktop: PlatformApplicationLinks as IApplicationLinks, over the
// application's platform and the global settings' store page.
void DesktopApplicationLinksInstaller(engine::di::Scope& scope, const app::FeatureContext& context);
// Project scope (a step of the plugin installer): GlossaLocalization over
// "<contentDir>/localization" (its languages.json, and the settings' online texts when
// they name an address) as ILocalization.
void BindLocalization(engine::di::Scope& scope, const app::FeatureContext& context);
// Home scene: the language window ("ui/windows/language_select_window") with its
// buttons ("ui/widgets/language_button"): LanguageSelectWindow as IWindow,
// IAttachableUiElement and ILanguageSelectWindow, LocalizationButtonViewFactory as
// ILocalizationButtonViewFactory over the buttons' template factory. Needs TemplateLibrary, IGameSettingsStorage,
// ILocalization and ICommonAudioController.
void MetaLanguageInstaller(engine::di::Scope& scope, engine::GameObject& root);

// A part of every scene's SharedInstaller: the scene's LocalizationController, which
// gives its texts their language.
void SharedLocalizationInstaller(engine::di::Scope& scope);

class ServicesFeatureInstaller : public app::FeatureInstaller {
 public:
  // The language window's views.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // NotificationsStorage.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // Project scope: the application links, the analytics (CommonAnalyticsInstaller) and the
  // notifications (NotificationsInstaller).
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaLanguageInstaller" and the notification request window in
  // "MetaWindowBlueprintInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace services
