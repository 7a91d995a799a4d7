// The whole path of a content pack: the preloader downloads a label through the real
// service from a local folder, and the scene's sprite loader then shows the pack's
// sprite; the next start serves it from the cache.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/fiber_test_double.h"
#include "engine/app/main_thread_queue.h"
#include "engine/content/content_pack_fixture.h"
#include "engine/content/content_service.h"
#include "engine/file_store/file_store.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/renderer.h"
#include "startup/content/library/atlased_sprites.h"
#include "startup/content/library/fetchables_preloader.h"
#include "startup/content_pack_cache.h"

namespace {

using namespace std::chrono_literals;

TEST(ContentPackPath, APreloadedLabelsSpritesShowThroughTheSceneLoaderAndComeFromTheCacheNextTime) {
  content_fixture::TempFolder temp;
  const auto pack = content_fixture::MakePack(
      "story.zip", {"story"}, {{"sprites/story/garden.png", "png bytes"}, {"sprites/story/porch.png", "more"}});
  // Store and cache are separate folders, so the second half can lose the store and keep the
  // cache.
  content_fixture::WriteStore(temp.Path() / "store", {pack});
  const std::string cache = (temp.Path() / "cache").string();
  startup::AtlasedSpritesSettings settings;
  settings.PackAtlases = {"story"};

  // Frames as the game runs them: completions first, then the routines.
  engine::MainThreadQueue queue;
  app::testing::FiberTestDouble fibers;
  // The sleep gives work off this thread time to finish. The loops below run at most 5000 of these
  // frames, so a load that never ends fails a check after some seconds instead of hanging the
  // test.
  const auto frame = [&] {
    queue.Drain();
    fibers.Frame();
    std::this_thread::sleep_for(1ms);
  };
  {
    engine::FolderFileStore store(queue, (temp.Path() / "store").string());
    engine::ContentService service(store, queue, cache);
    startup::FetchablesPreloader preloader(fibers, service);
    bool done = false;
    float total = 0;
    // Subscribed before StartPreload, so no event can be raised unheard.
    auto doneSub = preloader.OnPreloadDone.Subscribe([&done] { done = true; });
    auto sizeSub = preloader.OnSizeCalculated.Subscribe([&total](float size) { total = size; });
    preloader.StartPreload({"story"}, 1.0f);
    for (int i = 0; i < 5000 && !done; ++i) frame();
    ASSERT_TRUE(done);
    // The preloader reports the size as a float, so the pack's byte count is cast to match it.
    EXPECT_EQ(total, static_cast<float>(pack.info.size));
    EXPECT_EQ(preloader.LoadedLabels(), (std::vector<std::string>{"story"}));

    // Made after the preload, when the pack is already cached; a sprite whose pack is not
    // downloaded would stay at the default.
    auto sprites = startup::FetchablesAtlasedController::Create(service, settings);
    std::vector<std::string> shown;
    sprites->Load(contracts::AssetReferenceAtlasedSprite{"story", "garden"},
                  [&shown](const std::string& sprite) { shown.push_back(sprite); });
    // Two answers are due: the default during the call, then the real sprite in a later frame. The
    // real name is the pack's, followed by the file's path without .png, hence
    // story/sprites/story/garden.
    for (int i = 0; i < 5000 && shown.size() < 2; ++i) frame();
    EXPECT_EQ(shown, (std::vector<std::string>{startup::FetchablesAtlasedController::DefaultSprite,
                                               "story/sprites/story/garden"}));
    // Disposed before the service it loads from goes out of scope, and before the second half
    // creates its own controller.
    sprites->Dispose();
  }
  // The next start, offline: the label needs nothing and the sprite loads from the cache.
  engine::FolderFileStore store(queue, (temp.Path() / "nowhere").string());
  engine::ContentService service(store, queue, cache);
  // Errors from the absent store are expected in this half, so they are taken and dropped.
  service.SetExceptionHandler([](const std::string&) {});
  auto size = service.GetDownloadSizeAsync("story");
  for (int i = 0; i < 5000 && !size->IsDone(); ++i) frame();
  ASSERT_TRUE(size->Succeeded()) << size->Error();
  // Zero bytes left means that the whole label was found in the cache.
  EXPECT_EQ(size->Bytes(), 0u);
  auto sprites = startup::FetchablesAtlasedController::Create(service, settings);
  std::vector<std::string> shown;
  // Porch was not asked for in the first half, so its arrival shows that the cache keeps the whole
  // pack and not just the sprites already shown.
  sprites->Load(contracts::AssetReferenceAtlasedSprite{"story", "porch"},
                [&shown](const std::string& sprite) { shown.push_back(sprite); });
  for (int i = 0; i < 5000 && shown.size() < 2; ++i) frame();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "story/sprites/story/porch");
  sprites->Dispose();
}

// A player whose pack was cached in an earlier run: the level's first sprite request comes
// before this run has read the manifest, and the cached background still arrives.
TEST(ContentPackPath, ACachedPackServesItsSpriteBeforeTheManifestIsRead) {
  const std::string packs = std::string(DINER_GENERATED_CONTENT_DIR) + "/packs";
  // Skipping returns from the test at once, so nothing below runs without the built packs.
  if (!std::filesystem::exists(packs + "/manifest.json"))
    GTEST_SKIP() << "packs not generated (build the generated_content target)";
  content_fixture::TempFolder temp;
  const std::string cacheRoot = startup::ContentPackCacheRoot(temp.Path().string());
  engine::MainThreadQueue queue;
  engine::FolderFileStore store(queue, packs);
  // Gives up quietly after 5000 rounds, so each caller has to check the outcome itself.
  const auto drainUntil = [&queue](const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      queue.Drain();
      std::this_thread::sleep_for(1ms);
    }
  };
  {
    // This service ends with the block, so only the files in the cache folder carry over to the
    // next one.
    engine::ContentService earlier(store, queue, startup::CurrentContentPackCache(cacheRoot));
    auto download = earlier.DownloadDependenciesAsync("story_backgrounds");
    drainUntil([&download] { return download->IsDone(); });
    ASSERT_TRUE(download->Succeeded()) << download->Error();
  }
  // The queue is not drained between here and the Load below, so nothing the new service has
  // queued for this thread has been delivered when the sprite is asked for.
  engine::ContentService service(store, queue, startup::CurrentContentPackCache(cacheRoot));
  auto sprites =
      startup::FetchablesAtlasedController::Create(service, startup::AtlasedSpritesSettings{{"story_backgrounds"}});
  std::vector<std::string> answers;
  sprites->Load(contracts::AssetReferenceAtlasedSprite{"story_backgrounds", "diner_3"},
                [&answers](const std::string& s) { answers.push_back(s); });
  drainUntil([&answers] { return answers.size() >= 2; });
  // Disposed before the checks, because a failed ASSERT leaves the test at once and would skip it.
  sprites->Dispose();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], startup::FetchablesAtlasedController::DefaultSprite);
  // The count alone would not do, as a failed load also gives a second answer, the default again.
  EXPECT_NE(answers[1], startup::FetchablesAtlasedController::DefaultSprite);
}

// The pack the build makes: downloaded from the build's folder into a cache, its
// background reaches the renderer through the scene's sprite loader and the cache's
// asset root, at the size it was drawn.
TEST(ContentPackPath, TheBuiltBackgroundsPackDrawsThroughTheSpriteLoader) {
  const std::string packs = std::string(DINER_GENERATED_CONTENT_DIR) + "/packs";
  if (!std::filesystem::exists(packs + "/manifest.json"))
    GTEST_SKIP() << "packs not generated (build the generated_content target)";
  content_fixture::TempFolder temp;
  const std::string cacheRoot = startup::ContentPackCacheRoot(temp.Path().string());
  engine::MainThreadQueue queue;
  app::testing::FiberTestDouble fibers;
  engine::FolderFileStore store(queue, packs);
  engine::ContentService service(store, queue, startup::CurrentContentPackCache(cacheRoot));
  // No sprite is asked for until this has finished, so the pack is in the cache by then.
  auto download = service.DownloadDependenciesAsync("story_backgrounds");
  for (int i = 0; i < 5000 && !download->IsDone(); ++i) {
    queue.Drain();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(download->Succeeded()) << download->Error();

  auto sprites =
      startup::FetchablesAtlasedController::Create(service, startup::AtlasedSpritesSettings{{"story_backgrounds"}});
  std::string sprite;
  sprites->Load(contracts::AssetReferenceAtlasedSprite{"story_backgrounds", "diner_2"},
                [&sprite](const std::string& s) { sprite = s; });
  // The callback overwrites the text, first with the default during Load and then with the real
  // name. After a failed load it would stay at the default until the rounds run out, and the check
  // below would report it.
  for (int i = 0; i < 5000 && sprite == startup::FetchablesAtlasedController::DefaultSprite; ++i) {
    queue.Drain();
    std::this_thread::sleep_for(1ms);
  }
  sprites->Dispose();
  ASSERT_NE(sprite, startup::FetchablesAtlasedController::DefaultSprite);

  engine::SdlPlatformOptions options;
  options.width = 64;
  options.height = 64;
  options.forceSoftware = true;
  // The sprite's name is a relative path looked up under these roots. The cache's root has to be
  // among them, since this picture exists only in the pack.
  options.assetRoots = {DINER_GENERATED_CONTENT_DIR, DINER_CONTENT_DIR, startup::ContentPackAssetRoot(cacheRoot)};
  std::string error;
  auto platform = engine::SdlPlatform::Create(options, &error);
  ASSERT_TRUE(platform) << error;
  // A null texture means that the name was not found or could not be loaded, so the size is read
  // only after the check.
  const engine::RenderTexture* texture = platform->Renderer().GetTexture(sprite);
  ASSERT_NE(texture, nullptr) << sprite;
  // The window is 64 by 64, so 1080 by 1920 can only be the picture's own size, kept unscaled on
  // its way through the pack.
  EXPECT_EQ(texture->width, 1080);
  EXPECT_EQ(texture->height, 1920);
  // Only in its pack: the built-in content no longer holds it.
  EXPECT_FALSE(
      std::filesystem::exists(std::string(DINER_GENERATED_CONTENT_DIR) + "/sprites/story_backgrounds/diner_2.png"));
}

}  // namespace
