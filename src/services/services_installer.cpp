/*
 * Fills the scopes with the application links, the localization, the analytics and the
 * notifications. ServicesFeatureInstaller is the entry: InstallProject binds the project-wide
 * services, AddStorages lists the saved records, and RegisterSceneInstallers stores functions
 * under names for scenes to ask for later. Most bindings only describe how to build an object, so
 * a factory captures what it needs by value and does the work when it is run. Settings and
 * application may both be null, and each use here has a fallback for that.
 */
#include "services/services_installer.h"

#include <memory>

#include "app/global_settings.h"
#include "app/initialization.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/web/web_requests.h"
#include "services/analytics/analytics_installer.h"
#include "services/application_links.h"
#include "services/localization.h"
#include "services/localization/language_select.h"
#include "services/notifications/notifications_installer.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"

namespace services {

using engine::di::Scope;

// The factory keeps the two raw pointers, not the context, so the platform and the settings must
// still exist when the links are first resolved. Without an application the platform is passed on
// as null.
void DesktopApplicationLinksInstaller(Scope& scope, const app::FeatureContext& context) {
  engine::IPlatform* platform = context.application ? &context.application->Platform() : nullptr;
  const app::GlobalSettingsData* settings = context.settings;
  scope.Bind<PlatformApplicationLinks>().As<contracts::IApplicationLinks>().FromFactory([platform, settings](Scope&) {
    // Declared outside the conditional because `s` may refer to it until the links are built.
    const app::GlobalSettingsData defaults;
    const app::GlobalSettingsData& s = settings ? *settings : defaults;
    return std::make_unique<PlatformApplicationLinks>(platform, s.StoreUrl(), s.ApplicationId());
  });
}

void MetaLanguageInstaller(Scope& scope, engine::GameObject& root) {
  ui::BindSingleElement<LanguageSelectWindowView>(scope, root, "ui/windows/language_select_window");
  // Bound by factory because the template name is a plain string that the container has no binding
  // for.
  scope.Bind<LanguageButtonView::LanguageButtonViewFactory>().FromFactory([](Scope& s) {
    return std::make_unique<LanguageButtonView::LanguageButtonViewFactory>(s.Resolve<engine::TemplateLibrary>(),
                                                                           "ui/widgets/language_button");
  });
  scope.Bind<LanguageSelectWindow>().As<ui::IWindow, ui::IAttachableUiElement, ILanguageSelectWindow>();
  scope.Bind<LocalizationButtonViewFactory>().As<ILocalizationButtonViewFactory>();
}

void ServicesFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterLanguageComponents(templates);
}

// Folder and address are copied into strings, so the factory does not depend on the context living
// on. A contentDir of "content" gives "content/localization".
void BindLocalization(Scope& scope, const app::FeatureContext& context) {
  const std::string folder = context.contentDir + "/localization";
  const std::string onlineTexts = context.settings ? context.settings->LocalizationUrl() : std::string();
  scope.Bind<GlossaLocalization>().As<contracts::ILocalization>().FromFactory([folder, onlineTexts](Scope& s) {
    auto localization = GlossaLocalization::FromFolder(folder);
    // An empty address, also the result of null settings, leaves the folder's texts as the only
    // source set here.
    if (!onlineTexts.empty()) localization->SetOnlineSource(s.TryResolve<engine::IWebRequests>(), onlineTexts);
    return localization;
  });
}

void ServicesFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  DesktopApplicationLinksInstaller(scope, context);
  // The null test comes first in the last argument, so missing settings count as not debug.
  CommonAnalyticsInstaller(scope, context.contentDir, context.persistentDataPath,
                           context.settings && context.settings->IsDebug());
  NotificationsInstaller(scope, context);
}

void ServicesFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext& context) {
  AddShowOfferStorage(storages);
  AddNotificationsStorage(storages, context);
}

void SharedLocalizationInstaller(Scope& scope) {
  scope.Bind<LocalizationController>().As<app::IOrderedInitializable>();
}

// The strings are lookup keys and need not match the function names:
// "MetaWindowBlueprintInstaller" runs NotificationRequestWindowInstaller. Renaming a key here cuts
// off the scenes that list it.
void ServicesFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("MetaLanguageInstaller", MetaLanguageInstaller);
  registry.Register("CoreStoryAnalyticsInstaller", CoreStoryAnalyticsInstaller);
  registry.Register("MetaAnalyticsInstaller", MetaAnalyticsInstaller);
  registry.Register("PreloaderAnalyticsInstaller", PreloaderAnalyticsInstaller);
  registry.Register("MetaWindowBlueprintInstaller", NotificationRequestWindowInstaller);
}

}  // namespace services
