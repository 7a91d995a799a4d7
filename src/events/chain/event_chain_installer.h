#pragma once
// The entry of the chain event: its saved run and configuration for the whole game, its
// start in the story home scene, its own home scene (MetaChain) and its level scene
// (CoreChain).

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

// Project scope, at its place in the storage list: EventChainStorage ("EventChainStorageData").
void BindEventChainStorage(engine::di::Scope& scope);
// Project scope: the configuration, the level naming and the analytics parameters.
void CommonEventChainInstaller(engine::di::Scope& scope);
// The chain's reports of coin spends and real-money purchases, in the scenes that list it.
void CommonEventChainCurrencyAnalyticsInstaller(engine::di::Scope& scope);
// The story home scene: the launch step, the panel, the window, the condition reporter
// and the "ChainAvailable" report.
void MetaEventChainInstaller(engine::di::Scope& scope, engine::GameObject& root);

// The chain's home scene (MetaChain), each installer of its template:
// "EventChainEventInstaller": the scene's clock, the milestone collect step and the
// first visit's tutorial step.
void EventChainEventInstaller(engine::di::Scope& scope);
// "EventChainGoHomeInstaller": the go-home panel and its view.
void EventChainGoHomeInstaller(engine::di::Scope& scope, engine::GameObject& root);
// "EventChainInfoPanelInstaller": the information panel and its view.
void EventChainInfoPanelInstaller(engine::di::Scope& scope, engine::GameObject& root);
// "EventChainTimerInstaller": the countdown panel and its view.
void EventChainTimerInstaller(engine::di::Scope& scope, engine::GameObject& root);
// "EventChainSceneLevelInstaller": the path: the box templates of `rewardBoxesFile`, the
// path's points of `pointsFile`, the buttons' maker and storage, the path's controller,
// the boxes' maker and storage, the tap registrator and the button views' maker. Needs
// the canvas (its Background attach point).
void EventChainSceneLevelInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& pointsFile,
                                   const std::string& rewardBoxesFile);
// "EventChainCollectRewardInstaller": the milestone collect. Needs IRewardsController;
// takes the reward memory and the transactions where bound.
void EventChainCollectRewardInstaller(engine::di::Scope& scope);
// "EventChainCameraInstaller": the scene's camera template ("events/chain/world_camera")
// under `root`, its EventChainCamera component as the interface's camera and the zoomable
// camera; listed before the interface's blueprint and the characters, which take its world
// camera.
void EventChainCameraInstaller(engine::di::Scope& scope, engine::GameObject& root);
// "EventChainCoinInstaller": the coins panel and its view.
void EventChainCoinInstaller(engine::di::Scope& scope, engine::GameObject& root);
// "EventChainPlayCoreInstaller": meta::MetaPlayLevelWindowInstaller with the chain
// level's context and title, and the play panel. Needs what that needs and the chain's
// lives (EventChainHealthInstaller).
void EventChainPlayCoreInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& goalsContent);
// "CommonEventChainRewardProgressBarInstaller": the chain's progress with its milestone
// boxes on the pre-level window (PlayCoreProgressController), the box templates of
// `progressBoxesFile`, the boxes' maker and the box views' maker. Needs the pre-level
// window's view, the reward bubble and the common sounds.
void CommonEventChainRewardProgressBarInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                                const std::string& progressBoxesFile);
// "EventChainHealthInstaller": the chain's lives with their panel, window and launch step.
void EventChainHealthInstaller(engine::di::Scope& scope, engine::GameObject& root);

// The chain's level scene (CoreChain):
// "CoreEventChainLevelLoadingInstaller": the retry window with the chain's title, the
// chain's level context and the finish controller.
void CoreEventChainLevelLoadingInstaller(engine::di::Scope& scope, engine::GameObject& root);
// "CoreEventChainQuitInstaller": the quit window in the chain's look, going back to the
// chain's home.
void CoreEventChainQuitInstaller(engine::di::Scope& scope, engine::GameObject& root);
// "CoreChainProgressLauncherInstaller": the end step that advances the run.
void CoreChainProgressLauncherInstaller(engine::di::Scope& scope);
// "CoreEventChainLevelRewardProviderInstaller": what a won chain level pays, coins and no
// stars (EventLevelRewardProvider).
void CoreEventChainLevelRewardProviderInstaller(engine::di::Scope& scope);
// "CoreEventChainHealthInstaller": the ordinary lives and, as the level's lives, the
// chain's.
void CoreEventChainHealthInstaller(engine::di::Scope& scope);
// "CoreEventChainAnalyticsInstaller": the level's statistics counted as chain levels and
// the chain level's reports (start, continue, finish, spent resources, booster offer).
void CoreEventChainAnalyticsInstaller(engine::di::Scope& scope);
// "EventChainAnalitycsInstaller" of the chain's home scene: the milestone reports and the
// minimize report.
void EventChainAnalitycsInstaller(engine::di::Scope& scope);

class EventChainFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
