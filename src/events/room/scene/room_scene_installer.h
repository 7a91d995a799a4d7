#pragma once
// The room scene's rules, in one entry: the rooms' settings, the room's cutscenes, its
// quests and their payment, the reward boxes' payment, the room's completion, its views
// (quest bubbles, progress bar, panels and windows) and its launch queue. The room shown
// as the building state the shared building code reads comes with the room's building
// (room_building_installer.h).

#include <string>

#include "app/feature_installer.h"
#include "meta/buildings/building_data_provider.h"

namespace events {

struct EventRoomSettingsDatabaseAssets;

// Room scene ("MetaEventRoomInstaller"), in this order: the name lists, the
// all-levels-complete window, the rooms' settings database and start cutscenes, the
// panels' and windows' views, MetaEventRoomController, the launch queue with its curtains
// and event steps, EventRoomCamera (meta::IMetaCameraController over the scene's camera
// view), the home, preview, progress-bar, value and countdown panels, the scene's own clock
// of the event and tutorial settings, the cutscene player with the room's runner and
// EventRoomCutSceneController, the tutor, preview and alert windows, the rooms' settings
// provider, NameProvider, the room's and the shared cutscene steps, EventRoomSceneController
// (which builds the room's template under the scene view at initialisation, and goes back
// home when it cannot), the room's completion and start, the days with the graph loader and
// the quests, the room's quests with their confirm window, the quest bubbles, the reward
// boxes' payment and the touch input rules. Needs the scene's UI (panels, attach settings,
// canvas), IContextSwitcherController, ICurrencyStorage, ILocalization,
// ICharacterDialogsController and IPlayerInfoStorage, the event's saved record
// (IEventRoomStorage and its views) and what MetaEventRoomSceneInstaller,
// EventRoomBuildingInstaller and MetaEventRoomRewardInstaller bind. Takes
// storage::IStorageTransactions, the reward memory and the panels storage where bound.
void MetaEventRoomInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

// Room scene ("MetaEventRoomSceneInstaller"): the scene template's EventRoomSceneView on
// `root` (a template without it stops the build, named) and the room's camera view
// (EventRoomCameraView as meta::IMetaCameraView).
void MetaEventRoomSceneInstaller(engine::di::Scope& scope, engine::GameObject& root);

// The room's own designs: content/events/room/buildings/<room>/, <room> being the room
// that `roomId` repeats, or itself (empty, logged, for an id that is not a plain name).
meta::BuildingDatabaseAsset LoadRoomBuildingDatabase(app::IAmbitResourceProvider& resources,
                                                     const EventRoomSettingsDatabaseAssets& rooms,
                                                     const std::string& roomId);

// The room scene's template components: the room's location, the home button's view
// and the balance panel's view.
void RegisterEventRoomSceneComponents(engine::TemplateLibrary& templates);

// The room scene's entry: "MetaEventRoomInstaller", "MetaEventRoomSceneInstaller" and
// "EventRoomPlayCoreInstaller" (goal icons from "<contentDir>/board/goals.json") for the
// scene templates, and the room templates' component types.
class EventRoomSceneFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
