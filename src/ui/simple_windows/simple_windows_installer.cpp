/*
 * Puts the simple windows and their views into the dependency container. A view is bound as a
 * LazyView that holds a template name, so its object is built under the scene root at first use,
 * while the window class is bound separately under the interfaces it serves. Before binding, each
 * installer makes sure the template library knows the view component types, since building a view
 * from its template relies on them. The feature installer at the end offers the same functions to
 * the application under string names.
 */
#include "ui/simple_windows/simple_windows_installer.h"

#include <memory>
#include <utility>

#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

namespace ui {

using engine::di::Scope;

namespace {

// For views that take nothing from the template: the properties argument is left unnamed, and
// adding the component is the whole job. The type string is the key the library looks up, so it is
// passed beside the class.
template <typename View>
void RegisterPlain(engine::TemplateLibrary& library, const char* type) {
  library.RegisterComponent(type, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

// One type name stands for the whole set, because RegisterSimpleWindowComponents adds them
// together. If the library has already been filled, the check finds ConnectionLostWindowView and
// nothing is registered twice; a library without it gets the full set here. Registering that one
// type alone elsewhere would make this skip the other twelve.
void EnsureRegistered(Scope& scope) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  if (!templates.HasComponentType("ConnectionLostWindowView")) RegisterSimpleWindowComponents(templates);
}

// Returns the builder so that a caller can go on configuring the binding, as NewToolWindow does
// with FromFactory; the other callers drop it.
template <typename Window>
engine::di::BindingBuilder<Window> BindWindow(Scope& scope) {
  engine::di::BindingBuilder<Window> builder = scope.Bind<Window>();
  // The template keyword is required because the builder's type depends on Window; without it the
  // angle bracket would be parsed as a less-than sign.
  builder.template As<IWindow, IAttachableUiElement>();
  return builder;
}

}  // namespace

void RegisterSimpleWindowComponents(engine::TemplateLibrary& library) {
  RegisterPlain<ConnectionLostWindowView>(library, "ConnectionLostWindowView");
  RegisterPlain<MetaQuitWindowView>(library, "MetaQuitWindowView");
  // Not a RegisterPlain case, because this view takes a property from its template. The icon
  // string is handed over before the component is returned, so the library receives it already set
  // up.
  library.RegisterComponent("NewToolWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = o.AddComponent<NewToolWindowView>();
                              view.SetTestToolIcon(p.GetString("testToolIcon"));
                              return view;
                            });
  RegisterPlain<NotEnoughStarsWindowView>(library, "NotEnoughStarsWindowView");
  RegisterPlain<NotificationRequestWindowView>(library, "NotificationRequestWindowView");
  RegisterPlain<PurchaseCanceledWindowView>(library, "PurchaseCanceledWindowView");
  RegisterPlain<InfoWindowView>(library, "InfoWindowView");
  RegisterPlain<FeedbackRatingWindowView>(library, "FeedbackRatingWindowView");
  RegisterPlain<FeedbackTextWindowView>(library, "FeedbackTextWindowView");
  RegisterPlain<TransparentWindowView>(library, "TransparentWindowView");
  RegisterPlain<AllLevelsCompleteWindowView>(library, "AllLevelsCompleteWindowView");
  RegisterPlain<LevelLoadErrorWindowView>(library, "LevelLoadErrorWindowView");
  // Set up by hand like NewToolWindowView: the template's pagesHost string has to reach the view
  // before the component is returned.
  library.RegisterComponent("SettingsInfoWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = o.AddComponent<SettingsInfoWindowView>();
                              view.SetPagesHost(p.GetString("pagesHost"));
                              return view;
                            });
}

void CommonWindowBlueprintInstaller(Scope& scope, engine::GameObject& root, std::string connectionLostWindowView,
                                    std::string purchaseCanceledWindowView) {
  EnsureRegistered(scope);
  // The template name is moved into the lazy factory, which also keeps the addresses of root and
  // the library. Both must therefore still exist when the view is first asked for, not just during
  // this call.
  BindSingleElement<ConnectionLostWindowView>(scope, root, std::move(connectionLostWindowView));
  BindSingleElement<PurchaseCanceledWindowView>(scope, root, std::move(purchaseCanceledWindowView));
  // Spelled out instead of going through BindWindow, because this window is also reached through
  // IConnectionLostWindow.
  scope.Bind<ConnectionLostWindow>().As<IWindow, IAttachableUiElement, IConnectionLostWindow>();
  BindWindow<PurchaseCanceledWindow>(scope);
}

void MetaWindowBlueprintInstaller(Scope& scope, engine::GameObject& root, const MetaWindowTemplates& templates) {
  EnsureRegistered(scope);
  // The names come from a const struct, so each is copied into its view's factory; the caller's
  // MetaWindowTemplates may go away once this function returns.
  BindSingleElement<AllLevelsCompleteWindowView>(scope, root, templates._allLevelsCompleteWindowView);
  BindSingleElement<MetaQuitWindowView>(scope, root, templates._metaQuitWindowView);
  BindSingleElement<FeedbackTextWindowView>(scope, root, templates._feedbackTextWindowView);
  BindSingleElement<FeedbackRatingWindowView>(scope, root, templates._feedbackRatingWindowView);
  BindSingleElement<NewToolWindowView>(scope, root, templates._newToolWindowView);
  BindSingleElement<NotificationRequestWindowView>(scope, root, templates._notificationRequestWindowView);
  BindSingleElement<NotEnoughStarsWindowView>(scope, root, templates._notEnoughStarsWindowView);
  BindSingleElement<LevelLoadErrorWindowView>(scope, root, templates._levelLoadErrorWindowView);
  BindWindow<AllLevelsCompleteWindow>(scope);
  scope.Bind<MetaQuitWindow>().As<IWindow, IAttachableUiElement>();
  BindWindow<FeedbackTextWindow>(scope);
  BindWindow<FeedbackRatingWindow>(scope);
  // The factory passes the window the LazyView rather than the view, so resolving the window does
  // not yet build anything from the template.
  BindWindow<NewToolWindow>(scope).FromFactory(
      [](Scope& s) { return std::make_unique<NewToolWindow>(s.Resolve<LazyView<NewToolWindowView>>()); });
  BindWindow<NotEnoughStarsWindow>(scope);
  BindWindow<LevelLoadErrorWindow>(scope);
}

void CommonTransparentWindowInstaller(Scope& scope, engine::GameObject& root, std::string view) {
  EnsureRegistered(scope);
  BindSingleElement<TransparentWindowView>(scope, root, std::move(view));
  BindWindow<TransparentWindow>(scope);
}

void CommonInfoWindowInstaller(Scope& scope, engine::GameObject& root, std::string infoWindowView) {
  EnsureRegistered(scope);
  BindSingleElement<InfoWindowView>(scope, root, std::move(infoWindowView));
  BindWindow<InfoWindow>(scope);
}

void SettingsInfoWindowInstaller(Scope& scope, engine::GameObject& root, std::string view) {
  EnsureRegistered(scope);
  BindSingleElement<SettingsInfoWindowView>(scope, root, std::move(view));
  BindWindow<SettingsInfoWindow>(scope);
}

// Once this has filled the library, EnsureRegistered in the installers comes down to a lookup,
// provided their scope resolves the same library.
void SimpleWindowsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterSimpleWindowComponents(templates);
}

void SimpleWindowsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext&) {
  // The lambdas here reduce each installer to the two arguments the registry passes. The template
  // names are then filled in from the default arguments, which a plain function pointer would not
  // carry.
  registry.Register("CommonWindowBlueprintInstaller",
                    [](Scope& s, engine::GameObject& root) { CommonWindowBlueprintInstaller(s, root); });
  registry.Register("MetaWindowBlueprintInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaWindowBlueprintInstaller(s, root); });
  registry.Register("CommonTransparentWindowInstaller",
                    [](Scope& s, engine::GameObject& root) { CommonTransparentWindowInstaller(s, root); });
  registry.Register("CommonInfoWindowInstaller",
                    [](Scope& s, engine::GameObject& root) { CommonInfoWindowInstaller(s, root); });
  registry.Register("SettingsInfoWindowInstaller",
                    [](Scope& s, engine::GameObject& root) { SettingsInfoWindowInstaller(s, root); });
}

}  // namespace ui
