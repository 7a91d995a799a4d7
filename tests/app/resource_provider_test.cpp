/*
 * Checks that assets are found by type and by path without extension, at once or through a
 * callback in a later frame. The fixture writes a small folder tree to the temporary directory,
 * points the provider at it and registers a loader for an asset type of its own. Asynchronous
 * loads run on a fiber double, so nothing completes until a case calls Frame.
 */
#include "app/resource_provider.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/fiber_test_double.h"

namespace {

namespace fs = std::filesystem;

// An asset type of its own, read from ".png" files: only its size.
struct ImageAsset {
  std::string name;
  std::uintmax_t bytes = 0;
};

class ResourceProviderTest : public ::testing::Test {
 protected:
  // Process id and test name keep parallel runs apart, and leftovers are removed first. It is
  // static because it initialises root while the fixture is still being built; Write creates the
  // folders later.
  static fs::path MakeRoot() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() / ("diner_resources_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir);
    return dir;
  }
  // The members exist before this body runs, so the provider is built before its files: loads must
  // look at the disk when asked. The tree holds deliberate misfits: an unsupported extension, a
  // nested folder, and one name with two extensions.
  ResourceProviderTest() {
    Write("levels/level_1.json", R"({"level":1})");
    Write("levels/level_2.txt", "two");
    Write("levels/notes.md", "not an asset");
    Write("levels/deeper/level_9.json", "{}");
    Write("texts/both.json", "json");
    Write("texts/both.txt", "txt");
    Write("sprites/chip.png", "\x89PNG....");
    provider.AddLoader<ImageAsset>({".png"}, [](const fs::path& file, const std::string& name) {
      return std::make_shared<const ImageAsset>(ImageAsset{name, fs::file_size(file)});
    });
  }
  ~ResourceProviderTest() override { fs::remove_all(root); }

  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << text;
  }

  // Runs project frames until `done` holds, at most a few.
  template <typename F>
  void FramesUntil(F done) {
    // The limit of 10 frames turns a load that never finishes into a failed check instead of a
    // hang.
    for (int i = 0; i < 10 && !done(); ++i) fibers.Frame();
  }

  fs::path root = MakeRoot();
  app::testing::FiberTestDouble fibers;
  // Declared last because it takes root and fibers, so it is also destroyed before them.
  app::AmbitResourceProvider provider{root, fibers};
};

TEST_F(ResourceProviderTest, LoadsTextByPathWithoutExtension) {
  auto level = provider.LoadAsset<app::TextAsset>("levels/level_1");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->name, "level_1");
  EXPECT_EQ(level->text, R"({"level":1})");
  EXPECT_EQ(provider.LoadAsset<app::TextAsset>("levels/level_2")->text, "two");
  // Both texts/both.json and texts/both.txt exist; the .json file wins.
  EXPECT_EQ(provider.LoadAsset<app::TextAsset>("texts/both")->text, "json");
}

TEST_F(ResourceProviderTest, PathWithoutAssetOfTheTypeYieldsNothing) {
  EXPECT_EQ(provider.LoadAsset<app::TextAsset>("sprites/chip"), nullptr);  // an image, not a text
  EXPECT_NE(provider.LoadAsset<ImageAsset>("sprites/chip"), nullptr);
  EXPECT_EQ(provider.LoadAsset<ImageAsset>("levels/level_1"), nullptr);
  EXPECT_EQ(provider.LoadAsset<app::TextAsset>("levels/missing"), nullptr);
  EXPECT_EQ(provider.LoadAsset<app::TextAsset>("levels/notes"), nullptr);
  EXPECT_EQ(provider.LoadAsset<int>("levels/level_1"), nullptr);  // no loader for the type
}

// The result is sorted by name, leaves out notes.md and does not descend into deeper. A folder
// without matching assets and a missing folder both give an empty list.
TEST_F(ResourceProviderTest, LoadAssetsReadsOneFolderByName) {
  std::vector<std::string> names;
  for (const auto& asset : provider.LoadAssets<app::TextAsset>("levels")) names.push_back(asset->name);
  EXPECT_EQ(names, (std::vector<std::string>{"level_1", "level_2"}));
  EXPECT_TRUE(provider.LoadAssets<app::TextAsset>("sprites").empty());
  EXPECT_TRUE(provider.LoadAssets<app::TextAsset>("nowhere").empty());
}

TEST_F(ResourceProviderTest, AsyncLoadCallsBackOnceInALaterFrameOnTheProjectRunner) {
  // A second, separate runner stands for the scene's; stopping it must leave the load on the
  // project runner alone.
  app::testing::FiberTestDouble sceneFibers;
  int calls = 0;
  std::shared_ptr<const app::TextAsset> loaded;
  provider.LoadAssetAsync<app::TextAsset>("levels/level_2", [&](std::shared_ptr<const app::TextAsset> asset) {
    ++calls;
    loaded = std::move(asset);
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(fibers.runner.Count(), 1u);
  sceneFibers.StopAllFibers();  // a scene switch ends the scene's routines only

  FramesUntil([&] { return calls > 0; });
  ASSERT_EQ(calls, 1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->text, "two");
  // Further frames show that the callback is not repeated and the finished fiber has left the
  // runner.
  fibers.Frame(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fibers.runner.Count(), 0u);
}

TEST_F(ResourceProviderTest, AsyncLoadReadsTheFileOnTheMainThreadInTheNextFrame) {
  std::vector<std::thread::id> readers;
  // A second loader for the same type takes over from the fixture's, which is why readers gets
  // filled.
  provider.AddLoader<ImageAsset>({".png"}, [&](const fs::path& file, const std::string& name) {
    readers.push_back(std::this_thread::get_id());
    return std::make_shared<const ImageAsset>(ImageAsset{name, fs::file_size(file)});
  });
  std::shared_ptr<const ImageAsset> loaded;
  provider.LoadAssetAsync<ImageAsset>("sprites/chip",
                                      [&](std::shared_ptr<const ImageAsset> asset) { loaded = std::move(asset); });
  EXPECT_TRUE(readers.empty()) << "nothing is read inside the request";
  fibers.Frame();
  ASSERT_NE(loaded, nullptr);
  // The sample written by the fixture is one escaped byte, three letters and four dots: 1 + 3 + 4
  // = 8.
  EXPECT_EQ(loaded->bytes, 8u);
  EXPECT_EQ(readers, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(ResourceProviderTest, AsyncLoadOfOtherTypeCallsBackWithNothing) {
  struct Case {
    std::string path;
  };
  for (const Case& cs : {Case{"sprites/chip"}, Case{"levels/missing"}}) {
    SCOPED_TRACE(cs.path);
    int calls = 0;
    // Starts as true, so it turns false only if the callback really ran with a null asset.
    bool gotAsset = true;
    provider.LoadAssetAsync<app::TextAsset>(cs.path, [&](std::shared_ptr<const app::TextAsset> asset) {
      ++calls;
      gotAsset = asset != nullptr;
    });
    // The callback captures this iteration's locals by reference, so the frames must run before
    // the iteration ends.
    FramesUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gotAsset);
  }
  // Without a callback the load still runs to its end.
  provider.LoadAssetAsync<app::TextAsset>("levels/level_1", nullptr);
  FramesUntil([&] { return fibers.runner.Count() == 0; });
  EXPECT_EQ(fibers.runner.Count(), 0u);
}

}  // namespace
