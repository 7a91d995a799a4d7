/*
 * Wires the rewarded video together: its settings file, saved view counter, ads service,
 * controllers and clip window. RewardedVideoFeatureInstaller is the entry and passes each stage to
 * a free function. Project-wide parts are bound once, while the controllers and the window are
 * bound for each scene that asks for them. The window finds the project's LocalAdsService by its
 * concrete type and becomes its presenter, which joins the two halves.
 */
#include "shop/ads/ads_installer.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "app/fibers.h"
#include "app/game_time.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/rewards.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "shop/ads/ad_controller.h"
#include "shop/ads/ad_video_window.h"
#include "shop/ads/rewarded_video_controller.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"

namespace shop {

using engine::di::Scope;

namespace {

// "watched", "skipped" or "failed", as the service names its outcomes.
const codec::Custom<engine::EAdsPresentation>& AdsPresentationKind() {
  // Allocated once and never deleted, so the reference stays valid until the program ends,
  // whatever the order of static destruction.
  static const auto& kind = *new codec::Custom<engine::EAdsPresentation>{
      [](const codec::json& value, engine::EAdsPresentation& out, const codec::Context&) -> engine::Result<void> {
        // The type is tested first, so the string is only taken from a value that is one. A number
        // such as 5 gives the error below.
        if (!value.is_string() || !engine::ParseAdsPresentation(value.get_ref<const std::string&>(), out))
          return codec::Fail("none of watched, skipped, failed");
        return {};
      },
      [](engine::EAdsPresentation value) {
        // Watched is the fallback of this chain, so a value added to the enum would be written as
        // "watched" until it gets its own branch.
        return codec::ordered_json(value == engine::EAdsPresentation::Skipped  ? "skipped"
                                   : value == engine::EAdsPresentation::Failed ? "failed"
                                                                               : "watched");
      }};
  return kind;
}

const codec::Record<engine::LocalAdsSettings>& LocalAdsSettingsCodec() {
  static const auto& codec =
      *new auto(codec::Record<engine::LocalAdsSettings>(codec::Rules::Config)
                    .Field("Clip", &engine::LocalAdsSettings::Clip)
                    .Field("Unattended", &engine::LocalAdsSettings::Unattended, AdsPresentationKind()));
  return codec;
}

}  // namespace

// Always returns usable settings: a missing file, or text that is not a JSON object, gives the
// defaults with a warning. With {"Clip": "video/ad.mp4", "Unattended": 5} the clip is taken and
// only Unattended keeps its default.
engine::LocalAdsSettings LoadLocalAdsSettings(const std::string& path) {
  engine::LocalAdsSettings settings;
  std::ifstream file(path);
  if (!file) {
    engine::Log::Warning("LocalAdsService: no settings file '" + path + "'; the defaults hold");
    return settings;
  }
  std::stringstream text;
  text << file.rdbuf();
  const auto root = codec::ParseObject(text.str());
  if (!root) {
    engine::Log::Warning("LocalAdsService: '" + path + "' is no JSON object; the defaults hold");
    return settings;
  }
  // A bad member keeps its default alone, so a typo in one leaves the other setting as written.
  LocalAdsSettingsCodec().ReadEachMember(*root, settings, [&path](const engine::LoadError& error) {
    engine::Log::Warning("LocalAdsService: '" + path + "': " + codec::ConfigText(error) + "; the default holds");
  });
  return settings;
}

// Bound under two interfaces: the game reads the counter through the first, and the save layer
// finds the record through IDataStorage.
void BindRewardedVideoStorage(Scope& scope) {
  scope.Bind<economy::RewardedVideoStorage>().As<economy::IRewardedVideoStorage, storage::IDataStorage>();
}

// The constructor takes an IAdsService, which GlobalRewardedVideoInstaller binds, so both must
// have run before IAdController is resolved.
void BindAdController(Scope& scope) { scope.Bind<AmbitAdController>().As<IAdController>(); }

// The path is built now and captured by value, while the file is read when the factory runs. A
// contentDir of "content" gives "content/shop/ads.json".
void GlobalRewardedVideoInstaller(Scope& scope, const std::string& contentDir) {
  const std::string settings = contentDir + "/shop/ads.json";
  scope.Bind<engine::LocalAdsService>().As<engine::IAdsService>().FromFactory(
      [settings](Scope&) { return std::make_unique<engine::LocalAdsService>(LoadLocalAdsSettings(settings)); });
  // The provider and the initializer both start after the configuration database, because the
  // record with the game id and the rewards comes from there.
  scope.Bind<RewardedViedeoDataProvider>()
      .As<economy::IRewardedViedeoDataProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<RewardedVideoInitializer>().As<IRewardedVideoInitializer, config::IAfterConfigDatabaseInitializable>();
}

void CommonRewardedVideoInstaller(Scope& scope, engine::GameObject& root, engine::IVideoDevice* device,
                                  const std::string& windowView) {
  // The window's template needs these component types, so they are registered before the view is
  // bound. Repeating it per scene is harmless, as known types are skipped.
  RegisterAdVideoComponents(scope.Resolve<engine::TemplateLibrary>());
  scope.Bind<RewardedVideoAwardController>().As<IRewardedVideoAwardController>();
  scope.Bind<RewardedVideoController>().As<economy::IRewardedVideoController, app::ICommonInitializable>();
  ui::BindSingleElement<AdVideoWindowView>(scope, root, windowView);
  // A factory is used because the device comes in as an argument and not from the scope.
  // TryResolve lets the window exist without the local service; it then registers no presenter.
  scope.Bind<AdVideoWindow>().As<ui::IWindow, ui::IAttachableUiElement>().FromFactory([device](Scope& s) {
    return std::make_unique<AdVideoWindow>(s.Resolve<ui::LazyView<AdVideoWindowView>>(), s.Resolve<ui::IUiController>(),
                                           s.TryResolve<engine::LocalAdsService>(), device);
  });
}

void RewardedVideoFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterAdVideoComponents(templates);
}

void RewardedVideoFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(economy::RewardedVideoStorage::StorageKey, BindRewardedVideoStorage);
}

void RewardedVideoFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  GlobalRewardedVideoInstaller(scope, context.contentDir);
}

// The lambda keeps the application pointer and asks for the video device at each scene
// installation, so the application must outlive the registry. Without an application the device is
// null and the window answers each request as failed. The view name is left to its default
// argument.
void RewardedVideoFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext& context) {
  engine::Application* application = context.application;
  registry.Register("CommonRewardedVideoInstaller", [application](Scope& s, engine::GameObject& root) {
    CommonRewardedVideoInstaller(s, root, application ? application->Platform().Video() : nullptr);
  });
}

}  // namespace shop
