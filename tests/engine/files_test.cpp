#include "engine/files/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "diner-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(FilesTest, WriteTextReplacesTheFileAndLeavesNoTemporaryBehind) {
  const std::string file = Path("save.json");
  ASSERT_TRUE(engine::Files::WriteText(file, "old"));
  ASSERT_TRUE(engine::Files::WriteText(file, std::string("new\0text", 8)));
  EXPECT_EQ(engine::Files::ReadText(file), std::string("new\0text", 8));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
  const std::string file = Path("save.json");
  ASSERT_TRUE(engine::Files::WriteText(file, "old"));
  // The target is replaced by rename; a folder in its place cannot be replaced.
  const std::string folder = Path("taken");
  ASSERT_TRUE(engine::Files::CreateDirectories(folder + "/inner"));
  EXPECT_FALSE(engine::Files::WriteText(folder, "text"));
  EXPECT_FALSE(engine::Files::WriteText(Path("missing/dir/file.txt"), "text"));
  EXPECT_EQ(engine::Files::ReadText(file), "old");
  EXPECT_TRUE(fs::is_directory(folder + "/inner"));
}

TEST_F(FilesTest, ExistsAndReadTextOfFilesAndFolders) {
  const std::string file = Path("a.txt");
  EXPECT_FALSE(engine::Files::Exists(file));
  EXPECT_FALSE(engine::Files::ReadText(file).has_value());
  ASSERT_TRUE(engine::Files::WriteText(file, ""));
  EXPECT_TRUE(engine::Files::Exists(file));
  EXPECT_EQ(engine::Files::ReadText(file), "");
  EXPECT_TRUE(engine::Files::Exists(dir.string()));
  EXPECT_FALSE(engine::Files::ReadText(dir.string()).has_value());
}

// The folder is resolved once per process, so this comes before any test that asks for
// it (ctest runs every test in its own process anyway).
TEST_F(FilesTest, DataFolderIsNamedByTheGamesNames) {
  ASSERT_EQ(::setenv("XDG_DATA_HOME", dir.c_str(), 1), 0);
  engine::Files::SetDataFolderNames("Test Studio", "Test Game");
  EXPECT_EQ(fs::path(engine::Files::PersistentDataPath()), dir / "Test Studio" / "Test Game");
  EXPECT_TRUE(fs::is_directory(dir / "Test Studio" / "Test Game"));
}

TEST_F(FilesTest, DataPathOverrideIsCreatedAndUsed) {
  const std::string before = engine::Files::PersistentDataPath();
  const std::string data = Path("nested/data/");
  ASSERT_TRUE(engine::Files::SetPersistentDataPath(data));
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_EQ(fs::path(engine::Files::PersistentDataPath()), fs::path(Path("nested/data")));
  // A folder that cannot be created leaves the override in force.
  ASSERT_TRUE(engine::Files::WriteText(Path("plain"), "x"));
  EXPECT_FALSE(engine::Files::SetPersistentDataPath(Path("plain/sub")));
  EXPECT_EQ(fs::path(engine::Files::PersistentDataPath()), fs::path(Path("nested/data")));
  ASSERT_TRUE(engine::Files::SetPersistentDataPath(before));
}

}  // namespace
