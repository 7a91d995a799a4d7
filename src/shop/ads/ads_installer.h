#pragma once
// The rewarded video's entry: the ads service (the local one, whose house clip and
// unattended outcome come from content/shop/ads.json) and its wrapper, the
// configuration and the service's initialisation (project scope), the saved view
// counter at its place in the save layer, and the controller, the payout and the
// clip's window in each scene whose list names "CommonRewardedVideoInstaller".

#include <string>

#include "app/feature_installer.h"
#include "engine/ads/ads_service.h"

namespace engine {
class IVideoDevice;
}

namespace shop {

// content/shop/ads.json: {"Clip": "video/ad.mp4", "Unattended": "watched"}; the
// defaults when it is missing or does not read (logged).
engine::LocalAdsSettings LoadLocalAdsSettings(const std::string& path);

// Project scope: RewardedVideoStorage ("RewardedVideoStorageData").
void BindRewardedVideoStorage(engine::di::Scope& scope);
// Project scope (a step of the plugin installer): AmbitAdController as IAdController, over
// the ads service below.
void BindAdController(engine::di::Scope& scope);
// Project scope: LocalAdsService (engine::IAdsService), RewardedViedeoDataProvider and
// RewardedVideoInitializer.
void GlobalRewardedVideoInstaller(engine::di::Scope& scope, const std::string& contentDir);
// A scene: RewardedVideoController, RewardedVideoAwardController and the clip's window.
void CommonRewardedVideoInstaller(engine::di::Scope& scope, engine::GameObject& root, engine::IVideoDevice* device,
                                  const std::string& windowView = "ui/shop/ad_video_window");

class RewardedVideoFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace shop
