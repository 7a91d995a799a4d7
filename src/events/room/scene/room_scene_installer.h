#pragma once
// The room scene's rules, in one entry: the rooms' settings, the room shown as the
// building state the shared building code reads (with the room's cutscene overlay, the
// diner's proxy and switcher over it), the switch that settles each cutscene's payment with its
// redecoration, the room's quests and their payment, the reward boxes' payment and the
// room's completion. The scene's views (the room's template, quest bubbles, progress
// bar) and its launch queue sit on top of these.

#include <string>

#include "app/feature_installer.h"
#include "meta/buildings/building_data_provider.h"

namespace events {

struct EventRoomSettingsDatabaseAssets;

// Room scene ("MetaEventRoomInstaller", first of the room's installers): the scene's own
// event clock and tutorial settings, the building factory over the shown room's designs
// (content/events/room/buildings/<room>), the home button and the token balance panels,
// the name lists with NameProvider, and the all-levels-complete window. Needs the scene's
// UI (panels, attach settings), IContextSwitcherController, IFetchablesAtlasedController
// and ICurrencyStorage.
void MetaEventRoomInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

// Room scene ("MetaEventRoomQuestsInstaller"). Needs, from the project: the event's
// saved record (IEventRoomStorage and its views), ICurrencyStorage, IDateTimeProvider;
// from the scene: app::IFiberManager, ui::IUiController, contracts::ICutscenesController,
// engine::TemplateLibrary, app::IAmbitResourceProvider, IEventRoomTimerController. Takes
// storage::IStorageTransactions, the reward memory and IMetaStoryEventRoomController
// where bound.
void MetaEventRoomQuestsInstaller(engine::di::Scope& scope);

// Room scene ("MetaEventRoomCutsceneInstaller"): the shared cutscene controller and its
// window with the room's runner and steps: the room's dialog lines, items shown and
// clutter steps (its clutter animated on the room's own views), the diner's hide and
// design steps over the room's overlay, waits. Needs ILocalization, ICharacterDialogsController and
// IPlayerInfoStorage for the dialogs, and what MetaEventRoomQuestsInstaller binds.
void MetaEventRoomCutsceneInstaller(engine::di::Scope& scope);

// Room scene ("MetaEventRoomSceneInstaller"): the scene template's EventRoomSceneView on
// `root` (a template without it stops the build, named), the room's camera view
// (EventRoomCameraView as meta::IMetaCameraView) and EventRoomSceneController, which builds
// the room's template under the scene view at initialisation, and goes back home when it
// cannot.
// Needs meta::IBuildingFactory and what MetaEventRoomQuestsInstaller binds.
void MetaEventRoomSceneInstaller(engine::di::Scope& scope, engine::GameObject& root);

// The room's own designs: content/events/room/buildings/<room>/, <room> being the room
// that `roomId` repeats, or itself (empty, logged, for an id that is not a plain name).
meta::BuildingDatabaseAsset LoadRoomBuildingDatabase(app::IAmbitResourceProvider& resources,
                                                     const EventRoomSettingsDatabaseAssets& rooms,
                                                     const std::string& roomId);

// The room scene's template components: the room's location, the home button's view
// and the balance panel's view.
void RegisterEventRoomSceneComponents(engine::TemplateLibrary& templates);

// The room scene's entry: "MetaEventRoomInstaller", "MetaEventRoomQuestsInstaller", "MetaEventRoomCutsceneInstaller",
// "MetaEventRoomSceneInstaller" and "EventRoomPlayCoreInstaller" (goal icons from
// "<contentDir>/board/goals.json") for the scene templates, and the room templates'
// component types.
class EventRoomSceneFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
