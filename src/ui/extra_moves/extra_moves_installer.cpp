/*
 * Declares the bindings behind the extra moves token in three separate steps: its storage, a
 * tutorial tracker, and the panel, tutorial window and controller with their views. Each binding
 * lists the interfaces it is reached by under As and the dependencies it is built from under With.
 * The tracker and the controller both depend on IExtraMovesTokenStorage, so the storage binding
 * has to be reachable from their scope when they are made.
 */
#include "ui/extra_moves/extra_moves_installer.h"

#include <memory>
#include <utility>

#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/extra_moves/extra_moves_token.h"
#include "ui/windows/template_view.h"

namespace ui {

using engine::di::Scope;

// These names are what templates write as the component type. CoreExtraMovesTokenInstaller looks
// for the first one only and takes the other two as present with it, so the three have to stay
// registered together.
void RegisterExtraMovesComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("ExtraMovesTokenPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ExtraMovesTokenPanelView>();
                            });
  library.RegisterComponent("ExtraMovesTokenTutorialWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ExtraMovesTokenTutorialWindowView>();
                            });
  library.RegisterComponent("ExtraMovesTokenTutorialView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ExtraMovesTokenTutorialView>();
                            });
}

void BindExtraMovesTokenStorage(Scope& scope) {
  // One binding carries both interfaces, so the token storage is also reachable as a general
  // IDataStorage.
  scope.Bind<ExtraMovesTokenStorage>().As<IExtraMovesTokenStorage, storage::IDataStorage>();
}

void CommonExtraMovesTokenInstaller(Scope& scope) {
  // The controller in CoreExtraMovesTokenInstaller is bound as IAfterWindowSwitchListener too, so
  // this interface can have more than one implementation.
  scope.Bind<ExtraMovesTokenTutorialTracker>()
      .As<IAfterWindowSwitchListener>()
      .With<economy::ICurrencyStorage, IExtraMovesTokenStorage>();
}

void CoreExtraMovesTokenInstaller(Scope& scope, engine::GameObject& root, std::string tokenPanelView,
                                  std::string tokenTutorialView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The library may already know these types from an earlier installation, in which case nothing
  // is registered again.
  if (!templates.HasComponentType("ExtraMovesTokenPanelView")) RegisterExtraMovesComponents(templates);
  // Both template names are moved from in these two calls and must not be read further down.
  BindSingleElement<ExtraMovesTokenPanelView>(scope, root, std::move(tokenPanelView));
  BindSingleElement<ExtraMovesTokenTutorialWindowView>(scope, root, std::move(tokenTutorialView));
  // The panel takes its view as a LazyView of the same type that is bound above, not as the view
  // itself.
  scope.Bind<ExtraMovesTokenPanel>()
      .As<IPanel, IAttachableUiElement, IAppearablePanel, IExtraMovesTokenPanel>()
      .With<LazyView<ExtraMovesTokenPanelView>, economy::ICurrencyStorage, economy::ICurrencyAmountFormatter,
            board::IBuyMovesController, IPanelAttachSettingsProvider>();
  scope.Bind<ExtraMovesTokenTutorialWindow>()
      .As<IExtraMovesTokenTutorialWindow, IAttachableUiElement>()
      .With<LazyView<ExtraMovesTokenTutorialWindowView>, IScreenTouchBlocker, economy::ICurrencyStorage,
            app::IFiberManager>();
  // Works with the tutorial through the window's interface bound just above and depends on no view
  // type.
  scope.Bind<ExtraMovesTokenController>()
      .As<IExtraMovesTokenController, IAfterWindowSwitchListener>()
      .With<IExtraMovesTokenStorage, IExtraMovesTokenTutorialWindow, economy::ICurrencyStorage,
            board::IBuyMovesController>();
}

}  // namespace ui
