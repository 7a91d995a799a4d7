/*
 * Wires the extra-moves token into the game: its template component types, its saved record and
 * two scene installers. ExtraMovesFeatureInstaller is the outer layer, handing the free functions
 * to the template library, the storage list and the installer registry. The scene installers then
 * bind the objects into the scope they are given. The level installer needs the component types
 * registered before its views are made from templates, so it checks for them itself.
 */
#include "economy/extra_moves/extra_moves_installer.h"

#include <memory>
#include <utility>

#include "economy/extra_moves/extra_moves_token.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/windows/template_view.h"

namespace economy {

using engine::di::Scope;

void RegisterExtraMovesComponents(engine::TemplateLibrary& library) {
  // The string is the type name looked up in the library, so it has to stay in step with the name
  // tested in CoreExtraMovesTokenInstaller. The factory attaches the component to the object it is
  // handed and returns a reference to it; the template properties are ignored.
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
  scope.Bind<ExtraMovesTokenStorage>().As<IExtraMovesTokenStorage, storage::IDataStorage>();
}

void CommonExtraMovesTokenInstaller(Scope& scope) {
  scope.Bind<ExtraMovesTokenTutorialTracker>().As<ui::IAfterWindowSwitchListener>();
}

void CoreExtraMovesTokenInstaller(Scope& scope, engine::GameObject& root, std::string tokenPanelView,
                                  std::string tokenTutorialView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // One name stands for all three, since a single function registers them together. The check
  // skips a second registration when RegisterComponents has already filled the same library.
  if (!templates.HasComponentType("ExtraMovesTokenPanelView")) RegisterExtraMovesComponents(templates);
  ui::BindSingleElement<ExtraMovesTokenPanelView>(scope, root, std::move(tokenPanelView));
  ui::BindSingleElement<ExtraMovesTokenTutorialWindowView>(scope, root, std::move(tokenTutorialView));
  scope.Bind<ExtraMovesTokenPanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, IExtraMovesTokenPanel>();
  scope.Bind<ExtraMovesTokenTutorialWindow>().As<IExtraMovesTokenTutorialWindow, ui::IAttachableUiElement>();
  scope.Bind<ExtraMovesTokenController>().As<IExtraMovesTokenController, ui::IAfterWindowSwitchListener>();
}

void ExtraMovesFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterExtraMovesComponents(templates);
}

void ExtraMovesFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The binder is passed as a function, not called here; the key is the same constant the storage
  // gives its base class.
  storages.Add(ExtraMovesTokenStorage::StorageKey, BindExtraMovesTokenStorage);
}

void ExtraMovesFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // The scene root is dropped because the tracker has no view to place under it.
  registry.Register("CommonExtraMovesTokenInstaller",
                    [](Scope& s, engine::GameObject&) { CommonExtraMovesTokenInstaller(s); });
  // Passing just the scope and root leaves both template paths at the defaults declared in the
  // header.
  registry.Register("CoreExtraMovesTokenInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreExtraMovesTokenInstaller(s, root); });
}

}  // namespace economy
