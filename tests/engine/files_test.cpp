#include "engine/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "engine/files/folder_lock.h"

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

// A rename would put a plain file where the device was (as root, /dev/null itself).
TEST_F(FilesTest, AWriteNamesTheFileAndReasonAndNeverReplacesADeviceOrAFolder) {
  const auto device = engine::Files::WriteFile("/dev/null", "bytes");
  ASSERT_FALSE(device);
  EXPECT_EQ(device.Error().Text(), "/dev/null: is not a regular file (a device, pipe or socket)");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  const auto folder = engine::Files::WriteFile(dir.string(), "bytes");
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.Error().reason, "is a folder, not a file");
  const auto missing = engine::Files::WriteFile(Path("missing/file.txt"), "bytes");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().file, Path("missing/file.txt"));
  EXPECT_NE(missing.Error().reason.find("No such file or directory"), std::string::npos) << missing.Error().Text();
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

namespace {

TEST_F(FilesTest, ReadingWithALimitRefusesFoldersDevicesPipesAndFilesOverTheLimitUnread) {
  const std::string small = Path("small.json");
  ASSERT_TRUE(engine::Files::WriteText(small, "12345"));
  // A sparse file stands in for a huge one: its size is there, its bytes are not.
  const std::string huge = Path("huge.json");
  ASSERT_TRUE(engine::Files::WriteText(huge, "{"));
  fs::resize_file(huge, 50u << 20);
  const std::string pipe = Path("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // no writer: a blocking open would hang
  struct Case {
    std::string path;
    std::uint64_t limit;
    const char* error;
  } const cases[] = {
      {small, 5, ""},
      {small, 4, "is 5 bytes, over the limit of 4 bytes"},
      {huge, 4u << 20, "is 52428800 bytes, over the limit of 4194304 bytes"},
      {dir.string(), 4u << 20, "is a folder, not a file"},
      {"/dev/zero", 4u << 20, "is not a regular file"},
      {pipe, 4u << 20, "is not a regular file"},
      {Path("missing"), 4u << 20, "cannot be opened: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto read = engine::Files::ReadTextLimited(c.path, c.limit);
    if (*c.error == '\0') {
      ASSERT_TRUE(read) << read.Error().Text();
      EXPECT_EQ(*read, "12345");
    } else {
      ASSERT_FALSE(read);
      EXPECT_EQ(read.Error().file, c.path);
      EXPECT_NE(read.Error().reason.find(c.error), std::string::npos) << read.Error().Text();
    }
  }
  // The plain reader has the limit for configuration and saved texts.
  fs::resize_file(huge, engine::Files::kMaxTextFileBytes + 1);
  EXPECT_FALSE(engine::Files::ReadText(huge).has_value());
  EXPECT_FALSE(engine::Files::ReadText("/dev/zero").has_value());
}

// A child process takes the lock and waits; the parent sees it held, kills the child
// with SIGKILL and takes the lock itself: the lock died with its process.
TEST_F(FilesTest, TheFolderLockIsExclusiveAndEndsWithTheProcessThatHeldIt) {
  const std::string lockFile = Path("prefs.lock");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto lock = engine::FolderLock::Acquire(lockFile);
    const char answer = lock ? 'y' : 'n';
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &answer, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(answer, 'y');

  auto second = engine::FolderLock::Acquire(lockFile);
  EXPECT_FALSE(second);
  EXPECT_TRUE(second.heldElsewhere);
  EXPECT_NE(second.error.find(lockFile + ": locked by another running process (process " + std::to_string(child) + ")"),
            std::string::npos)
      << second.error;

  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto after = engine::FolderLock::Acquire(lockFile);
  ASSERT_TRUE(after) << after.error;
  // Within one process a second holder is refused too (the game's own second start).
  EXPECT_TRUE(engine::FolderLock::Acquire(lockFile).heldElsewhere);
}

}  // namespace
