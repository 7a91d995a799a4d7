/*
 * Wires downloadable content into the game: it reads the pack settings, chooses where packs are
 * fetched from, and binds the services built on that choice. InstallProject puts the content
 * service and the source of the sprite loaders into the project scope; the scene installers
 * resolve them to make each scene's own loaders and factories. The project bindings therefore have
 * to exist before a scene scope resolves its objects. Component names are registered in a separate
 * step, so that templates can create the views and object loaders that use these services.
 */
#include "startup/content/library/content_library_installer.h"

#include <memory>

#include "app/fibers.h"
#include "app/global_settings.h"
#include "contracts/fetchables/blueprint_factory.h"
#include "engine/app/application.h"
#include "engine/app/main_thread_queue.h"
#include "engine/content/content_service.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/file_store/file_store.h"
#include "engine/scene/template_library.h"
#include "engine/web/web_requests.h"
#include "meta/camera/meta_camera.h"
#include "startup/content/library/asset_reference_loader.h"
#include "startup/content/library/atlased_sprites.h"
#include "startup/content/library/atlased_sprites_views.h"
#include "startup/content/library/blueprint_factory.h"
#include "startup/content/library/fetchables_preloader.h"
#include "startup/content_pack_cache.h"

namespace startup {

using engine::di::Scope;

namespace {

// The packs' store and the service over it, owned together.
class ContentLibrary {
 public:
  ContentLibrary(std::unique_ptr<engine::IFileStore> store, engine::MainThreadQueue& mainThread,
                 const std::string& cacheFolder, engine::ContentServiceSettings settings)
      : _store(std::move(store)), _service(*_store, mainThread, cacheFolder, std::move(settings)) {}
  engine::ContentService& Service() { return _service; }

 private:
  // Must stay declared before the service. Members are built in this order and destroyed in
  // reverse, so the service, which is given a reference to the store, is gone before the store is.
  std::unique_ptr<engine::IFileStore> _store;
  engine::ContentService _service;
};

// Where the settings name no address and the game was started without the build's
// folder: every fetch fails, so only packs already in the cache are served.
class NoContentStore : public engine::IFileStore {
 public:
  explicit NoContentStore(engine::MainThreadQueue& mainThread) : _mainThread(mainThread) {}
  std::shared_ptr<engine::IFileDownload> Download(const std::string& path,
                                                  engine::FileStoreCallback onComplete) override {
    auto download = std::make_shared<Pending>();
    // The failure goes through the main-thread queue instead of being reported inside Download, so
    // the caller can have its handle first and cancel it. A cancelled download ends without
    // calling back.
    _mainThread.Post([download, path, onComplete = std::move(onComplete)] {
      if (download->cancelled) return;
      // Set before the callback, so a handler that looks at the download sees it finished, and a
      // Cancel from inside the handler leaves it uncancelled.
      download->done = true;
      engine::FileStoreResult result;
      result.error = "no source of content packs is set (" + path + ")";
      if (onComplete) onComplete(result);
    });
    return download;
  }

 private:
  struct Pending : engine::IFileDownload {
    bool IsDone() const override { return done; }
    void Cancel() override { cancelled = !done; }
    bool IsCancelled() const override { return cancelled; }
    bool done = false;
    bool cancelled = false;
  };
  engine::MainThreadQueue& _mainThread;
};

// A scene-object template of a pack: its file in the cache.
struct FetchableTemplate {
  std::string File;
};

}  // namespace

// Stops at the first field that is wrong and returns that field's error, never partly filled
// settings. The last argument of the text and number readers is the value used when the field is
// absent, such as "packs" for the folder and 48 for the size.
engine::Result<ContentPacksSettings> ReadContentPacksSettings(const std::string& text) {
  return codec::fields::ParseWith<ContentPacksSettings>(
      text, "content_packs.json", [](const codec::json& root) -> engine::Result<ContentPacksSettings> {
        if (!root.is_object()) return engine::LoadError::At({}, "expected a JSON object");
        ContentPacksSettings settings;
        auto url = codec::fields::Text(root, "_url", std::string());
        if (!url) return std::move(url.Error());
        settings.Url = *url;
        auto folder = codec::fields::Text(root, "_localFolder", std::string("packs"));
        if (!folder) return std::move(folder.Error());
        settings.LocalFolder = *folder;
        auto cap = codec::fields::Whole(root, "_maxPackMegabytes", 48);
        if (!cap) return std::move(cap.Error());
        // Both ends are allowed: 1 and 64 pass, while 0 and 65 are refused with an error that
        // names the field.
        if (*cap < 1 || *cap > 64) return engine::LoadError::At("_maxPackMegabytes", "expected 1 to 64");
        settings.MaxPackMegabytes = *cap;
        auto atlases = codec::fields::List(root, "_packAtlases");
        if (!atlases) return std::move(atlases.Error());
        for (std::size_t i = 0; i < (*atlases)->size(); ++i) {
          // One entry that is not a string fails the whole file, with its index in the error. A
          // name listed twice is kept once, as the names go into a set.
          const auto& atlas = (**atlases)[i];
          if (!atlas.is_string())
            return engine::LoadError::At(codec::fields::Index("_packAtlases", i), "expected an atlas name");
          settings.PackAtlases.insert(atlas.get<std::string>());
        }
        return settings;
      });
}

void ContentLibraryFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterFetchableLoaderViews(templates);
  RegisterFetchableActorObjectLoader(templates);
}

// Needs context.application, whose main-thread queue is used whichever store is chosen;
// context.web may be null.
void ContentLibraryFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  const ContentPacksSettings settings = engine::LoadOrDefault(
      "ContentLibraryFeatureInstaller", context.contentDir + "/startup/content_packs.json", ReadContentPacksSettings);
  engine::Application* application = context.application;
  engine::IWebRequests* web = context.web;
  const std::string cacheFolder = CurrentContentPackCache(ContentPackCacheRoot(context.persistentDataPath));
  // Stays empty when there is no generated content folder, which is what makes the choice below
  // pass over the folder store. With "gen" and the setting "packs" it is "gen/packs".
  const std::string localFolder =
      context.generatedContentDir.empty() ? std::string() : context.generatedContentDir + "/" + settings.LocalFolder;
  std::unique_ptr<engine::IFileStore> store;
  // An address wins over a folder, but only where web requests exist. With an address and no web
  // object the choice falls to the folder, and without a folder to the store that fails each
  // fetch.
  if (!settings.Url.empty() && web)
    store = std::make_unique<engine::HttpFileStore>(*web, application->MainThread(), settings.Url);
  else if (!localFolder.empty())
    store = std::make_unique<engine::FolderFileStore>(application->MainThread(), localFolder);
  else
    store = std::make_unique<NoContentStore>(application->MainThread());
  engine::ContentServiceSettings serviceSettings;
  // The shift by 20 turns megabytes into bytes: 48 becomes 50331648. The cast comes first, so the
  // shift is done in 64 bits.
  serviceSettings.maxPackBytes = static_cast<std::uint64_t>(settings.MaxPackMegabytes) << 20;
  auto library =
      std::make_unique<ContentLibrary>(std::move(store), application->MainThread(), cacheFolder, serviceSettings);
  // Taken before the library is handed to the scope. Moving the unique_ptr does not move the
  // library itself, so the reference stays valid for as long as the scope keeps the library.
  engine::ContentService& service = library->Service();
  scope.BindInstance(std::move(library));
  // Bound by reference, because the library bound above owns the service. This binding only lets
  // others resolve it through its interface.
  scope.BindInstance(service).As<engine::IContentService>();
  AtlasedSpritesSettings atlased;
  atlased.PackAtlases = settings.PackAtlases;
  // Each scene makes its own sprite loader from these.
  scope.BindInstance(std::make_unique<FetchablesAtlasedSource>(service, std::move(atlased)))
      .As<FetchablesAtlasedSource, engine::IDisposable>();
}

void GlobalFetchablesPreloaderInstaller(Scope& scope, const app::FeatureContext& context) {
  // The download controller codes against the contract, which has no debug switch: the
  // global debug flag switches the preloader's log lines on here.
  const bool debug = context.settings && context.settings->IsDebug();
  // The flag is captured by value when the installer runs, so the factory does not reach back into
  // the context later, and a change of the setting after that has no effect here. Without settings
  // the log lines stay off.
  scope.Bind<FetchablesPreloader>().As<contracts::IFetchablesPreloader>().FromFactory([debug](Scope& s) {
    auto preloader = std::make_unique<FetchablesPreloader>(s.Resolve<app::IFiberProjectManager>(),
                                                           s.Resolve<engine::IContentService>());
    preloader->EnableDebug(debug);
    return preloader;
  });
}

// The loader from TakeInstance is bound under all its types, so views that go through Instance and
// code that has it injected share the same caches and holder counts. NonLazy makes it along with
// the scope instead of at the first request.
void SharedFetchablesAtlasedInstaller(Scope& scope) {
  // The scene's own loader, disposed with the scene: the next scene starts with empty
  // caches and its own ranking by distance.
  scope.Bind<FetchablesAtlasedController>()
      .As<FetchablesAtlasedController, contracts::IFetchablesAtlasedController, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        s.Resolve<FetchablesAtlasedSource>();  // a clear error without the project's content library
        return FetchablesAtlasedController::TakeInstance();
      })
      .NonLazy();
}

void SharedAssetReferenceLoadInstaller(Scope& scope) {
  scope.Bind<AssetReferenceLoadController<FetchableTemplate>>()
      .As<contracts::IAssetReferenceLoadController<FetchableTemplate>>()
      .FromFactory([](Scope& s) {
        // The converter keeps only the asset's path; the template's file is not opened here.
        return std::make_unique<AssetReferenceLoadController<FetchableTemplate>>(
            s.Resolve<engine::IContentService>(), [](const engine::ContentAssetOperation& asset) {
              return std::make_shared<FetchableTemplate>(FetchableTemplate{asset.Path()});
            });
      });
}

void ContentLibraryFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                             const app::FeatureContext&) {
  // Sprites are ordered by their distance to the meta camera, asked for when the first
  // loads are ranked: the camera need not exist while the scope is built.
  registry.Register("PreloadFetchablesInstaller", [](Scope& s, engine::GameObject&) {
    // Made eagerly, because constructing it is what opens position-ordered loading and a scene may
    // have no code that asks for it. It resolves the scene's sprite loader and routine runner, so
    // both must be bound where this scope can find them.
    s.Bind<AtlasedControllerInitializator>()
        .FromFactory([](Scope& scope) {
          // The position lambda keeps its own copy of this, since the local is gone by the time a
          // position is asked for.
          engine::di::Lazy<meta::IMetaCameraController> camera(scope);
          return std::make_unique<AtlasedControllerInitializator>(scope.Resolve<FetchablesAtlasedController>(),
                                                                  scope.Resolve<app::IFiberManager>(),
                                                                  [camera] { return camera->Position(); });
        })
        .NonLazy();
  });
  // No factory function is given, so the container itself has to supply the content service, the
  // template library and the scene that the constructor takes.
  registry.Register("CommonFetchableInstaller", [](Scope& s, engine::GameObject&) {
    s.Bind<FetchableBlueprintFactory>().As<contracts::IFetchableBlueprintFactory>();
  });
}

}  // namespace startup
