// The whole path of a content pack: the preloader downloads a label through the real
// service from a local folder, and the scene's sprite loader then shows the pack's
// sprite; the next start serves it from the cache.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/fiber_test_double.h"
#include "engine/app/main_thread_queue.h"
#include "engine/content/content_pack_fixture.h"
#include "engine/content/content_service.h"
#include "engine/file_store/file_store.h"
#include "startup/content/library/atlased_sprites.h"
#include "startup/content/library/fetchables_preloader.h"

namespace {

using namespace std::chrono_literals;

TEST(ContentPackPath, APreloadedLabelsSpritesShowThroughTheSceneLoaderAndComeFromTheCacheNextTime) {
  content_fixture::TempFolder temp;
  const auto pack = content_fixture::MakePack(
      "story.zip", {"story"}, {{"sprites/story/garden.png", "png bytes"}, {"sprites/story/porch.png", "more"}});
  content_fixture::WriteStore(temp.Path() / "store", {pack});
  const std::string cache = (temp.Path() / "cache").string();
  startup::AtlasedSpritesSettings settings;
  settings.PackAtlases = {"story"};

  // Frames as the game runs them: completions first, then the routines.
  engine::MainThreadQueue queue;
  app::testing::FiberTestDouble fibers;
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
    auto doneSub = preloader.OnPreloadDone.Subscribe([&done] { done = true; });
    auto sizeSub = preloader.OnSizeCalculated.Subscribe([&total](float size) { total = size; });
    preloader.StartPreload({"story"}, [](long long bytes) { return static_cast<float>(bytes); });
    for (int i = 0; i < 5000 && !done; ++i) frame();
    ASSERT_TRUE(done);
    EXPECT_EQ(total, static_cast<float>(pack.info.size));
    EXPECT_EQ(preloader.LoadedLabels(), (std::vector<std::string>{"story"}));

    auto sprites = startup::FetchablesAtlasedController::Create(service, settings);
    std::vector<std::string> shown;
    sprites->Load(contracts::AssetReferenceAtlasedSprite{"story", "garden"},
                  [&shown](const std::string& sprite) { shown.push_back(sprite); });
    for (int i = 0; i < 5000 && shown.size() < 2; ++i) frame();
    EXPECT_EQ(shown, (std::vector<std::string>{startup::FetchablesAtlasedController::DefaultSprite,
                                               "story/sprites/story/garden"}));
    sprites->Dispose();
  }
  // The next start, offline: the label needs nothing and the sprite loads from the cache.
  engine::FolderFileStore store(queue, (temp.Path() / "nowhere").string());
  engine::ContentService service(store, queue, cache);
  service.SetExceptionHandler([](const std::string&) {});
  auto size = service.GetDownloadSizeAsync("story");
  for (int i = 0; i < 5000 && !size->IsDone(); ++i) frame();
  ASSERT_TRUE(size->Succeeded()) << size->Error();
  EXPECT_EQ(size->Bytes(), 0u);
  auto sprites = startup::FetchablesAtlasedController::Create(service, settings);
  std::vector<std::string> shown;
  sprites->Load(contracts::AssetReferenceAtlasedSprite{"story", "porch"},
                [&shown](const std::string& sprite) { shown.push_back(sprite); });
  for (int i = 0; i < 5000 && shown.size() < 2; ++i) frame();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "story/sprites/story/porch");
  sprites->Dispose();
}

}  // namespace
