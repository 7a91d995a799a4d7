#pragma once
// The entry of the money box: its saved record, configuration, filling rules and analytics
// helper for the whole game; its launch step, windows and panel in the home scene and in
// the room; its filling step in the level scenes.

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

// Every scene scope: a new bar filler (ProgressController) for each request, on the
// scene's routines.
void BindProgressController(engine::di::Scope& scope);
// Project scope, at its place in the storage list: EventMoneyBoxStorage ("MoneyBoxStorageData").
void BindEventMoneyBoxStorage(engine::di::Scope& scope);
// Project scope: the data provider, the filling, the coins multiplier and the analytics helper.
void GlobalEventMoneyBoxInstaller(engine::di::Scope& scope, const std::string& iconsFile);
// Home scene: the launch step, the window with its bar, the tutorial, the panel and its
// rules, the purchase, the rules' reporter and the analytics tracker.
void MetaEventMoneyBoxInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The box's "MoneyBoxEvent" report, a row of the home scene's analytics.
void BindMetaMoneyBoxEventTracker(engine::di::Scope& scope);
// Room scene: the same with the room's step and panel, no tracker.
void EventRoomMoneyBoxInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Level scenes: the end sequence's filling step and its window.
void MoneyBoxLauncherInstaller(engine::di::Scope& scope, engine::GameObject& root);

class EventMoneyBoxFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaEventMoneyBoxInstaller", "EventRoomMoneyBoxInstaller", "MoneyBoxLauncherInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
