/*
 * Drives the asset loader, the template factory and the sprite-loading views against a scripted
 * content service whose operations finish only when a test completes or fails them. Requests land
 * in service.assets in the order they were made, so a test picks an operation by its index, and
 * the callbacks it has gathered show who was answered and when. The loader tests run without a
 * scene and count file reads. The scene tests add a headless application, a temporary folder for
 * template files and a sprite controller, which has to exist before a view starts and asks for its
 * sprite.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/fiber_test_double.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"
#include "fakes/log_capture.h"
#include "startup/content/library/asset_reference_loader.h"
#include "startup/content/library/atlased_sprites_views.h"
#include "startup/content/library/blueprint_factory.h"
#include "startup/content_library/library_content_fakes.h"

namespace {

using startup::AssetReferenceLoadController;

struct Clip {
  std::string file;
};

struct AssetLoaderTest : ::testing::Test {
  // Declared before the loader, which is constructed with it; members are built in this order and
  // destroyed in reverse, so the service outlives the loader.
  library_fakes::ScriptedContentService service;
  int reads = 0;
  AssetReferenceLoadController<Clip> loader{
      service, [this](const engine::ContentAssetOperation& asset) {
        // Counting here tells a shared load from a repeated one. A path containing "broken" yields
        // null, which plays the part of a downloaded file that cannot be read.
        ++reads;
        return asset.Path().find("broken") == std::string::npos ? std::make_shared<Clip>(Clip{asset.Path()}) : nullptr;
      }};
};

TEST_F(AssetLoaderTest, ManyCallersOfOneAssetShareOneLoadInTheOrderTheyAsked) {
  std::vector<std::string> got;
  loader.Load("music/theme.ogg", [&got](const std::shared_ptr<Clip>& c) { got.push_back("first " + c->file); });
  loader.Load("music/theme.ogg", nullptr);
  loader.Load("music/theme.ogg", [&got](const std::shared_ptr<Clip>& c) { got.push_back("second " + c->file); });
  // Three calls made one operation: the second and third joined the pending one, and nobody is
  // answered before it completes.
  ASSERT_EQ(service.assets.size(), 1u);
  EXPECT_TRUE(got.empty());
  // The service turns the name into a cache path ending in .png, hence the file names expected
  // below. The null callback is passed over without disturbing the order of the other two.
  service.CompleteAsset(0, "music/theme");
  EXPECT_EQ(got,
            (std::vector<std::string>{"first /cache/packs/music/theme.png", "second /cache/packs/music/theme.png"}));
  // Loaded: answered during the call, from the one read.
  loader.Load("music/theme.ogg", [&got](const std::shared_ptr<Clip>&) { got.push_back("third"); });
  EXPECT_EQ(got.back(), "third");
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(service.assets.size(), 1u);
  // A load without a caller still loads and keeps the asset.
  loader.Load("music/other.ogg", nullptr);
  // Index 1, because the cached "third" request added no operation.
  service.CompleteAsset(1, "music/other");
  EXPECT_TRUE(loader.IsLoaded("music/other.ogg"));
}

TEST_F(AssetLoaderTest, AFailedLoadCallsBackNoOneAndALaterLoadTriesAgain) {
  int called = 0;
  loader.Load("music/gone.ogg", [&called](const std::shared_ptr<Clip>&) { ++called; });
  // Fails operation 0, so the next Load opens operation 1.
  service.Fail(*service.assets[0].second, "not downloaded");
  loader.Load("music/broken.ogg", [&called](const std::shared_ptr<Clip>&) { ++called; });
  service.CompleteAsset(1, "music/broken");  // the file does not read
  // Neither kind of failure reaches the callback, not even with a null clip, so a caller cannot
  // learn of a failure this way.
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(loader.IsLoaded("music/gone.ogg"));
  loader.Load("music/gone.ogg", [&called](const std::shared_ptr<Clip>&) { ++called; });
  // The failure was not remembered: asking for gone.ogg again opened operation 2, after 0 (gone)
  // and 1 (broken).
  EXPECT_EQ(service.assets.size(), 3u);
  // After the scene ends nobody is called.
  loader.Dispose();
  // An operation may finish after Dispose. Its callback must stay silent, since what it captured
  // may have ended with the scene.
  service.CompleteAsset(2, "music/gone");
  EXPECT_EQ(called, 0);
}

struct LibrarySceneTest : ::testing::Test {
  LibrarySceneTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "diner-library-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer and the
    // pattern has to end with them.
    folder = ::mkdtemp(pattern.data());
    startup::RegisterFetchableLoaderViews(templates);
    startup::AtlasedSpritesSettings settings;
    settings.PackAtlases = {"story"};
    // The key is built from atlas and sprite name: "story" and "garden" give
    // sprites/story/garden.png. The 0 says that nothing is left to download, which lets the load
    // go ahead.
    service.keys = {{"sprites/story/garden.png", {0}}};
    sprites = startup::FetchablesAtlasedController::Create(service, settings);
  }
  ~LibrarySceneTest() override {
    // Disposed while the service and the scene still exist. The scene goes later with app, which
    // is declared earlier and so destroyed after the controller.
    sprites->Dispose();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  engine::Application app{std::make_unique<engine::HeadlessPlatform>(320, 480)};
  engine::TemplateLibrary templates{DINER_CONTENT_DIR "/templates"};
  library_fakes::ScriptedContentService service;
  std::unique_ptr<startup::FetchablesAtlasedController> sprites;
};

TEST_F(LibrarySceneTest, TemplatesOfPacksBecomeSceneObjectsAndAFailedOneCallsBackWithNone) {
  // Each temporary stream closes at the end of its statement, so the file is complete on disk
  // before the factory reads it. The second one breaks off after its key and cannot be parsed.
  std::ofstream(folder / "burst.json") << R"({"name": "Burst", "position": [1, 2]})";
  std::ofstream(folder / "broken.json") << R"({"name": )";
  startup::FetchableBlueprintFactory factory(service, templates, app.GetScene());
  std::vector<engine::GameObject*> made;
  auto& parent = app.GetScene().CreateObject("Parent");
  // The position passed here wins over the template's own [1, 2]: the object's x is checked as 5
  // below.
  factory.Create("templates/burst.json", {5, 6, 0}, 0, &parent, [&made](engine::GameObject* o) { made.push_back(o); });
  factory.Create("templates/broken.json", [&made](engine::GameObject* o) { made.push_back(o); });
  factory.Create("templates/missing.json", [&made](engine::GameObject* o) { made.push_back(o); });
  // The path is set before Succeed, because the factory reads the file once it is told of success.
  service.assets[0].second->SetAsset((folder / "burst.json").string(), "p/templates/burst");
  service.assets[0].second->Succeed();
  service.assets[1].second->SetAsset((folder / "broken.json").string(), "p/templates/broken");
  service.assets[1].second->Succeed();
  service.Fail(*service.assets[2].second, "no pack holds it");
  // Each request is answered exactly once, with an object or with null. The operations end in the
  // order they were asked, so made[i] belongs to request i.
  ASSERT_EQ(made.size(), 3u);
  ASSERT_NE(made[0], nullptr);
  EXPECT_EQ(made[0]->Name(), "Burst");
  EXPECT_EQ(made[0]->WorldPosition().x, 5.0f);
  EXPECT_EQ(made[1], nullptr);
  EXPECT_EQ(made[2], nullptr);
  EXPECT_EQ(factory.HandleCount(), 3u);  // the failed ones are kept too, until the scene ends
  factory.Dispose();
  EXPECT_EQ(factory.HandleCount(), 0u);
}

TEST_F(LibrarySceneTest, AFailedLoadOrAParentGoneCallsBackWithNoneAndLogsNothing) {
  std::ofstream(folder / "burst.json") << R"({"name": "Burst"})";
  startup::FetchableBlueprintFactory factory(service, templates, app.GetScene());
  std::vector<engine::GameObject*> made;
  auto& parent = app.GetScene().CreateObject("Parent");
  factory.Create("templates/missing.json", [&made](engine::GameObject* o) { made.push_back(o); });
  factory.Create("templates/burst.json", {0, 0, 0}, 0, &parent, [&made](engine::GameObject* o) { made.push_back(o); });
  // Capturing starts after the setup, so only what the failure and the lost parent cause is
  // counted.
  fakes::LogCapture log(engine::LogLevel::Info);
  service.Fail(*service.assets[0].second, "no pack holds it");
  parent.Destroy();
  // Destroy takes effect during a step. Without it the parent would still be there when the
  // template arrives.
  app.Step(1);
  service.assets[1].second->SetAsset((folder / "burst.json").string(), "p/templates/burst");
  service.assets[1].second->Succeed();
  EXPECT_EQ(made, (std::vector<engine::GameObject*>{nullptr, nullptr}));
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  factory.Dispose();
}

TEST_F(LibrarySceneTest, AnObjectLoaderMakesItsTemplatesUnderItselfWhenItStartsAndAgainOnShowObjects) {
  std::ofstream(folder / "lamp.json") << R"({"name": "Lamp"})";
  startup::FetchableBlueprintFactory factory(service, templates, app.GetScene());
  auto& holder = app.GetScene().CreateObject("Holder");
  // Kept inactive until the addresses are set, as the component makes its objects when it starts.
  holder.SetActive(false);
  auto& loader = holder.AddComponent<startup::FetchableActorObjectLoader>();
  loader.SetObjects({"templates/lamp.json"});
  holder.SetActive(true);
  loader.ShowObjects();
  // One request from starting and one from ShowObjects. Unlike assets in the loader tests, equal
  // addresses are not merged here, as each request makes its own object.
  ASSERT_EQ(service.assets.size(), 2u);
  for (auto& [address, op] : service.assets) {
    EXPECT_EQ(address, "templates/lamp.json");
    op->SetAsset((folder / "lamp.json").string(), "p/templates/lamp");
    op->Succeed();
  }
  ASSERT_EQ(holder.Children().size(), 2u);
  EXPECT_EQ(holder.Children()[0]->Name(), "Lamp");
  factory.Dispose();
  EXPECT_EQ(startup::FetchableBlueprintFactory::Instance(), nullptr);
}

TEST_F(LibrarySceneTest, AnImageViewShowsTheDefaultThenTheRealSpriteAndAViewGoneEarlyIsNotTouched) {
  // As a template builds them: the components are set before the objects start.
  auto& shown = app.GetScene().CreateObject("Shown");
  shown.SetActive(false);
  auto& image = shown.AddComponent<engine::UiImage>();
  auto& view = shown.AddComponent<startup::FetchableImageLoaderView>();
  view.SetAtlasedSprite({"story", "garden"});
  auto& gone = app.GetScene().CreateObject("Gone");
  gone.SetActive(false);
  auto& goneImage = gone.AddComponent<engine::UiImage>();
  auto& goneView = gone.AddComponent<startup::FetchableImageLoaderView>();
  goneView.SetAtlasedSprite({"story", "garden"});
  shown.SetActive(true);
  gone.SetActive(true);
  app.Step(1);
  EXPECT_EQ(image.Sprite(), startup::FetchablesAtlasedController::DefaultSprite);
  EXPECT_EQ(goneImage.Sprite(), "");  // an atlased request joining a load waits silently
  gone.Destroy();
  app.Step(1);
  // Both views share this one operation, so completing it has to serve the remaining view and skip
  // the destroyed one.
  ASSERT_EQ(service.assets.size(), 1u);
  service.CompleteAsset(0, "p/sprites/story/garden");
  // The other view's going did not take the sprite from this one.
  EXPECT_EQ(image.Sprite(), "p/sprites/story/garden");
  EXPECT_TRUE(view.IsSpriteLoaded());
  // Its last holder gone, the sprite is let go.
  shown.Destroy();
  app.Step(1);
  EXPECT_FALSE(sprites->IsLoaded({"story", "garden"}));
}

}  // namespace
