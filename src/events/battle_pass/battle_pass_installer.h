#pragma once
// The entry of the battle pass: its save, its configuration and reward tables for the
// whole game, the season's home-scene presentation and its level-scene points.

#include <functional>
#include <string>

#include "app/feature_installer.h"

namespace ui {
class IUiController;
}

namespace events {

// Project scope, at its place in the storage list: BattlePassStorage
// ("BattlePassStorageData") as IBattlePassStorage, IDataStorage, IFirstStartEvent and
// the level's points modifier, and its field of the saved-state view.
void BindBattlePassStorage(engine::di::Scope& scope);

// What the content rewards call after a tapped reward's last design piece: the design's
// cutscene keeps its window open for a next piece, so it is left, back to where the reward
// was tapped.
std::function<void()> LeaveDesignCutscene(ui::IUiController& windows);
// Project scope: the season, premium and reward-table providers (the in-run record is bound
// with the other in-memory records, storage::GlobalVirtualStoragesInstaller).
// `rewardsFile`: the seasons' reward tables.
void GlobalBattlePassInstaller(engine::di::Scope& scope, const std::string& rewardsFile);
// Home scene: Patch20361. Needs IBattlePassStorage and IDateTimeProvider.
void BattlePassPatchesInstaller(engine::di::Scope& scope);
// Home scene: the season controller and clock, progress and steps, reward claiming,
// the state machine with its listeners and the launcher, the windows and the panel.
// `folder`: the battle pass's designer data (the seasons' own cutscenes and views, the
// rewards' pictures and item templates, the particles).
void MetaBattlePassInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& folder);
// Home and level scenes: the golden pass's offer, purchase, lives and celebration with
// their analytics, the general info page and the pass's shop tile.
void CommonBattlePassInstaller(engine::di::Scope& scope, engine::GameObject& root);
// A scene besides the story home and the levels that lists the shared installer: the
// preview the buy-premium window asks for, as the one that offers none, and the seasons'
// cutscene player.
void CommonBattlePassEventMetaStaffInstaller(engine::di::Scope& scope);
// The golden-pass tutorials of the home scene.
void TutorialBattlePassInstaller(engine::di::Scope& scope);
// Level scenes: the points of a won level and the window that shows them, the seasons'
// content (`folder` as for the home scene).
void CoreBattlePassInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& folder);
// Level scenes: the end sequence's battle-pass step.
void BattlePassEndLevelLauncherInstaller(engine::di::Scope& scope);

class BattlePassFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The season at its place ("BattlePassStorageData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void AddVirtualStorages(app::StorageList& virtualStorages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "PatchInstaller", "CommonBattlePassInstaller", "MetaBattlePassInstaller", "TutorialBattlePassInstaller",
  // "CoreBattlePassInstaller", "CommonBattlePassEventMetaStaffInstaller",
  // "BattlePassEndLevelLauncherInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
