/*
 * Builds the dependency bindings for the tutorials of the home scene and hooks them into the
 * feature system. The feature installer registers the overlay's view types, adds the saved
 * tutorial state to the storage list and registers a named scene installer. That scene installer
 * then fills the scene's scope: views are instantiated under the scene root, while controllers and
 * steps are bound by the interfaces through which others collect them. Binding order is part of
 * the behaviour, because window-switch listeners are called in the order they are bound here.
 */
#include "meta/tutorials/presentation/tutorials_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/tutorial/presentation/hard_tutorial_views.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/buildings/building_window.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_config.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "meta/tutorials/presentation/journal_tutorials.h"
#include "meta/tutorials/presentation/soft_tutorials.h"
#include "meta/tutorials/presentation/window_tutorials.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "ui/canvas/canvas.h"
#include "ui/windows/template_view.h"

namespace meta {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

namespace {

// The outline and the blocker are instantiated once per scene install, the arrow anew on each
// factory call.
constexpr const char* kOutlineTemplate = "meta/tutorials/outline";
constexpr const char* kInvisibleBlockerTemplate = "meta/tutorials/invisible_blocker";
constexpr const char* kArrowTemplate = "meta/tutorials/arrow";

}  // namespace

// The storage is bound under two interfaces, so the tutorials and the saving code reach it through
// the one binding. The field type is registered under the same key that AddStorages uses; the two
// must stay equal.
void BindMetaHardTutorialStateStorage(Scope& scope) {
  scope.Bind<MetaHardTutorialStateStorage>().As<IHardTutorialStateStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, MetaHardTutorialStateStorage::StorageKey, typeid(HardTutorialStateStorageData));
}

// Views and settings passed to BindInstance are created right here, so the template library must
// already be resolvable from the scope. The building window's controller is bound only as
// IDisposable, a type no tutorial code asks for by name, hence its NonLazy: it has to exist to
// subscribe to the window.
void MetaHardTutorialInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The arrow view's name stands for the whole group of overlay components. If RegisterComponents
  // has already run on this library, the group is not registered a second time.
  if (!templates.HasComponentType("HardTutorialArrowView")) RegisterHardTutorialUiComponents(templates);
  using board::IHardTutorialText;
  using board::IPlayLevelWindowPreboostController;
  using economy::ICurrencyStorage;

  // The text placements.
  scope
      .BindInstance(std::make_unique<MetaHardTutorialSettingsDatabase>(
          engine::LoadOrDefault("MetaHardTutorialInstaller", contentDir + "/meta/tutorials/hard_tutorial_settings.json",
                                ReadMetaHardTutorialSettingsDatabase)))
      .As<board::IHardTutorialSettings>();
  // The helping text (the level scene's text box over the home tutorials'
  // placements) and the overlay's views; the controller moves them onto its canvas.
  ui::BindSingleElement<board::HardTutorialTextView>(scope, root, board::kHardTutorialTextTemplate);
  // The view is bound by its interface only, so the overlay controller does not depend on the
  // concrete component.
  scope.BindInstance(ui::InstantiateTemplateView<HardTutorialUiOutlineView>(templates, kOutlineTemplate, root))
      .As<IHardTutorialUiOutlineView>();
  scope
      .BindInstance(
          ui::InstantiateTemplateView<HardTutorialInvisibleBlockerView>(templates, kInvisibleBlockerTemplate, root))
      .As<IHardTutorialInvisibleBlocker>();
  scope.Bind<board::HardTutorialText>().As<IHardTutorialText, engine::IDisposable>();
  // The journal tutorials' launcher.
  scope.Bind<QuestTutorialLauncher>()
      .As<app::IEventLauncher, IQuestTutorialLauncher, app::ICameraBlocker, engine::IDisposable>();
  // The overlay.
  scope.Bind<HardTutorialUiController>()
      .As<IHardTutorialUIController, app::IOrderedInitializable, app::IUnloaded, engine::IDisposable>();
  // The building window's tutorial, waiting for the window where the scene has none.
  scope.Bind<BuildingWindowTutorialController>().As<engine::IDisposable>().NonLazy();
  // The play-level window's tutorials, then their chooser.
  scope.Bind<PlayLevelPreboostTutorialController>().As<IPlayLevelWindowTutorial, engine::IDisposable>();
  // Both booster tutorials share one interface, which is how the chooser receives them as a list.
  // A further play-level tutorial needs a HardTutorialType of its own, since the chooser keeps
  // just the first of each type.
  scope.Bind<PlayLevelInfinitePreboostTutorialController>().As<IPlayLevelWindowTutorial, engine::IDisposable>();
  scope.Bind<PlayLevelWindowTutorialController>().As<ui::IAfterWindowSwitchListener>();
  // Configuration and analytics.
  scope.Bind<HardTutorialConfigProvider>().As<IHardTutorialConfigProvider, app::IDataInitializable>();
  scope.Bind<HardTutorialAnalyticsController>().As<IHardTutorialAnalyticsController>();
  // The soft tutorials: their launcher, then each tutorial with its steps.
  scope.Bind<SoftTutorialsLauncher>().As<app::IEventLauncher, ISoftTutorialsLauncher, engine::IDisposable>();
  scope.Bind<MetaOpenJournalSoftTutorialController>().As<ISoftTutorialController, engine::IDisposable>();
  // The step that leads into the journal is bound before the one that works inside it, so on the
  // switch to the journal window it is told first. Swapping the two would reverse that.
  scope.Bind<QuestSoftTutorialBehavior>()
      .As<ISoftTutorialOpenJournalStep, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<JournalSoftTutorialBehavior>()
      .As<ISoftTutorialOpenJournalStep, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  // This controller takes its steps as ISoftTutorialPlayLevelStep and the journal one as
  // ISoftTutorialOpenJournalStep, so a step's interface decides which tutorial runs it.
  scope.Bind<MetaPlayLevelSoftTutorialController>().As<ISoftTutorialController, engine::IDisposable>();
  scope.Bind<OpenBriefingSoftTutorialBehaviour>()
      .As<ISoftTutorialPlayLevelStep, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<PlayLevelSoftTutorialBehaviour>()
      .As<ISoftTutorialPlayLevelStep, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  // The journal tutorials.
  scope.Bind<JournalHardTutorialBehaviour>()
      .As<IHardTutorialJournalBehaviour, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<JournalOpenTutorialBehaviour>()
      .As<IHardTutorialJournalBehaviour, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  // A new arrow from its blueprint on every call.
  engine::TemplateLibrary* library = &templates;
  // Raw pointers are captured by value because the factory is called long after this function
  // returns. The library and the root must outlive the factory.
  engine::GameObject* parent = &root;
  scope.BindInstance(std::make_unique<HardTutorialArrowViewFactory>([library, parent]() -> IHardTutorialArrowView& {
    return ui::InstantiateTemplateView<HardTutorialArrowView>(*library, kArrowTemplate, *parent);
  }));
}

void TutorialsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterHardTutorialUiComponents(templates);
}

void TutorialsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(MetaHardTutorialStateStorage::StorageKey, BindMetaHardTutorialStateStorage);
}

void TutorialsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  // The content directory is copied into the callback, as the callback runs when a scene is
  // installed and the context reference may be gone by then.
  registry.Register("MetaHardTutorialInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject& root) {
    MetaHardTutorialInstaller(s, root, contentDir);
  });
}

}  // namespace meta
