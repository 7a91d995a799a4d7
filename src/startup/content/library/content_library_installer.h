#pragma once
// The content library: the content service over the packs' store, the pack preloader
// (project scope, for the whole run), and per scene the shared sprite loader, the
// loader of templates from packs, the position-ordered sprite start and the factory of
// scene objects from pack templates.

#include <cstdint>
#include <set>
#include <string>

#include "app/feature_installer.h"
#include "engine/core/load_result.h"

namespace startup {

// content/startup/content_packs.json.
struct ContentPacksSettings {
  std::string Url;
  std::string LocalFolder = "packs";
  std::int32_t MaxPackMegabytes = 48;
  std::set<std::string> PackAtlases;
};
engine::Result<ContentPacksSettings> ReadContentPacksSettings(const std::string& text);

// A step of the project installer: FetchablesPreloader as IFetchablesPreloader, its log
// lines on in a debug run (needs the content service the feature binds).
void GlobalFetchablesPreloaderInstaller(engine::di::Scope& scope, const app::FeatureContext& context);

// Parts of every scene's SharedInstaller: the scene's FetchablesAtlasedController (the
// current Instance(), made from the project's FetchablesAtlasedSource), disposed with the
// scene, as IFetchablesAtlasedController ...
void SharedFetchablesAtlasedInstaller(engine::di::Scope& scope);
// ... and the loader of pack templates by reference.
void SharedAssetReferenceLoadInstaller(engine::di::Scope& scope);

class ContentLibraryFeatureInstaller : public app::FeatureInstaller {
 public:
  // FetchableImageLoaderView, FetchableImageWithOutAtlasLoaderView, FetchableSpriteLoaderView,
  // FetchableSpriteMaskLoaderView, FetchableActorObjectLoader.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The content service (engine::IContentService) over the HTTP store of the settings'
  // address, or the build's local folder when it is empty, caching under
  // "<persistentDataPath>/ContentCache/current", and the FetchablesAtlasedSource (the
  // service and the atlas settings) each scene's sprite loader is made from.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "PreloadFetchablesInstaller": position-ordered sprite loading;
  // "CommonFetchableInstaller": FetchableBlueprintFactory as IFetchableBlueprintFactory.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace startup
