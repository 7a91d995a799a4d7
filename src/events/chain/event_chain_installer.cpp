#include "events/chain/event_chain_installer.h"

#include <memory>
#include <typeinfo>

#include "app/curtains.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "board/loading/level_abx.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/chain/home/event_chain_home.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"
#include "storage/data_storage.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

void BindEventChainStorage(Scope& scope) {
  scope.Bind<EventChainStorage>().As<IEventChainStorage, storage::IDataStorage, config::IFirstStartEvent>();
  config::BindGameDataFieldType(scope, EventChainStorage::GameDataField, typeid(EventChaintStorageData));
}

void CommonEventChainInstaller(Scope& scope) {
  scope.Bind<EventChainConfigProvider>().As<IEventChainConfigProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<EventChainLevelNameProvider>().As<IEventChainLevelNameProvider>();
}

void MetaEventChainInstaller(Scope& scope, engine::GameObject& root) {
  RegisterEventChainHomeComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventChainPanelView>(scope, root, "ui/event_chain/panel");
  ui::BindSingleElement<EventChainWindowView>(scope, root, "ui/event_chain/window");
  scope.Bind<EventChainPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChainPanel>(
            s.Resolve<ui::LazyView<EventChainPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<IEventChainController>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<ui::IUiController>(),
            s.Resolve<app::ICurtainsController>(), s.Resolve<app::IContextSwitcherController>());
      });
  scope.Bind<EventChainLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<EventChainController>().As<IEventChainController, engine::IDisposable>();
  scope.Bind<EventChainWindow>().As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable>();
  scope.Bind<EventChainConditionReporter>().As<config::IEventConditionReporter>();
}

void EventChainFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEventChainHomeComponents(templates);
}

void EventChainFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(EventChainStorage::StorageKey, BindEventChainStorage);
}

void EventChainFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  CommonEventChainInstaller(scope);
}

void EventChainFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("MetaEventChainInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventChainInstaller(s, root); });
}

}  // namespace events
