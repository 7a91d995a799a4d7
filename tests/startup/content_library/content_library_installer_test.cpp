// The content library's installers by their registered names: the project scope's
// service and preloader, and a scene's sprite loader, position ordering and template
// factory; each scene has a loader of its own, ending with it.

#include "startup/content/library/content_library_installer.h"

#include <gtest/gtest.h>

#include "app/fibers.h"
#include "contracts/fetchables/blueprint_factory.h"
#include "contracts/fetchables/fetchables_preloader.h"
#include "engine/app/application.h"
#include "engine/content/content_pack_fixture.h"
#include "engine/content/content_service.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/camera/meta_camera.h"
#include "startup/content/library/atlased_sprites.h"

namespace {

// The home scene's camera, standing still where the test puts it.
struct StillCamera : meta::IMetaCameraController {
  engine::Vec3 at;
  engine::Vec3 Position() const override { return at; }
  void SetPosition(engine::Vec3 position) override { at = position; }
  engine::Vec3 TargetPosition() const override { return at; }
  float Zoom() const override { return 1; }
  void SetEnabled(bool) override {}
  void FocusCamera(float, engine::Vec3) override {}
  void SetDefaultPosition(engine::Vec3) override {}
  void SetZoom(float) override {}
  engine::Vec3 WorldToScreenPoint(engine::Vec3 p) const override { return p; }
  void PlayMoveAnimation(engine::Vec3, float, float, std::function<float(float)>) override {}
};

TEST(ContentLibraryInstaller, BindsTheServiceThePreloaderAndASpriteLoaderForEachScene) {
  content_fixture::TempFolder temp;
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  startup::ContentLibraryFeatureInstaller feature;
  app::FeatureContext context;
  context.contentDir = DINER_CONTENT_DIR;
  context.generatedContentDir = temp.Path().string();
  context.persistentDataPath = temp.Path().string();
  context.application = &app;
  app::InstallerRegistry registry;
  registry.Register("SharedInstaller", [](engine::di::Scope& s, engine::GameObject&) {
    s.Bind<app::FiberManager>().As<app::IFiberManager>().With<engine::Scene>();
    startup::SharedFetchablesAtlasedInstaller(s);
    startup::SharedAssetReferenceLoadInstaller(s);
  });
  feature.RegisterSceneInstallers(registry, context);

  engine::di::Scope project("Project");
  project.BindInstance(app.GetScene());
  project.BindInstance(templates);
  project.Bind<app::FiberProjectManager>().As<app::IFiberProjectManager>().With<engine::Scene>();
  feature.InstallProject(project, context);
  startup::GlobalFetchablesPreloaderInstaller(project, context);
  project.Build();
  EXPECT_NE(project.TryResolve<contracts::IFetchablesPreloader>(), nullptr);
  EXPECT_NE(project.TryResolve<engine::IContentService>(), nullptr);

  auto& root = app.GetScene().CreateObject("SceneRoot");
  auto scene = std::make_unique<engine::di::Scope>("Scene", &project);
  StillCamera camera;
  camera.at = {4, 1, -7};
  scene->BindInstance(camera).As<meta::IMetaCameraController>();
  for (const char* name : {"SharedInstaller", "PreloadFetchablesInstaller", "CommonFetchableInstaller"}) {
    const auto* install = registry.Find(name);
    ASSERT_NE(install, nullptr) << name;
    (*install)(*scene, root);
  }
  scene->Build();
  auto* loader = startup::FetchablesAtlasedController::Instance();
  ASSERT_NE(loader, nullptr);  // the scene's own, made while it was built
  EXPECT_EQ(&scene->Resolve<contracts::IFetchablesAtlasedController>(),
            static_cast<contracts::IFetchablesAtlasedController*>(loader));
  EXPECT_NE(scene->TryResolve<contracts::IFetchableBlueprintFactory>(), nullptr);
  // Sprites nearest the camera load first, wherever it has moved by then.
  camera.at = {-2, 0, 5};
  ASSERT_TRUE(loader->RankingPosition());
  EXPECT_EQ(loader->RankingPosition()->x, -2);
  EXPECT_EQ(loader->RankingPosition()->z, 5);
  // Position ordering is open: a built-in sprite is answered at once.
  std::string shown;
  loader->LoadForPosition({"hud", "heart"}, {},
                          [&shown](const startup::AssetReferenceSpriteModel& m) { shown = m.Sprite; });
  EXPECT_EQ(shown, "sprites/hud/heart");
  scene->Dispose();
  scene.reset();

  // The next scene: a loader of its own, its caches empty, its ranking window open again.
  auto next = std::make_unique<engine::di::Scope>("Next", &project);
  next->BindInstance(camera).As<meta::IMetaCameraController>();
  for (const char* name : {"SharedInstaller", "PreloadFetchablesInstaller"}) (*registry.Find(name))(*next, root);
  next->Build();
  auto* fresh = startup::FetchablesAtlasedController::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(&next->Resolve<contracts::IFetchablesAtlasedController>(),
            static_cast<contracts::IFetchablesAtlasedController*>(fresh));
  EXPECT_FALSE(fresh->IsLoaded({"hud", "heart"})) << "a cache of its own";
  camera.at = {1, 2, 3};
  ASSERT_TRUE(fresh->RankingPosition());
  EXPECT_EQ(fresh->RankingPosition()->z, 3);
  next->Dispose();
  project.Dispose();
  EXPECT_EQ(startup::FetchablesAtlasedController::Instance(), nullptr);
}

}  // namespace
