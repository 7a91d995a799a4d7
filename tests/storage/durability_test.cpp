// A change must be on disk when its setter returns: a process killed right after it
// loses nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_time.h"
#include "engine/storage/key_value_store.h"
#include "storage/game_time_storage.h"
#include "storage/save_layer.h"

namespace {

std::filesystem::path TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(SaveLayerDurability, AChangeSurvivesSigkillRightAfterItsSetter) {
  const auto dir = TempDir("diner_sigkill");
  const std::string path = (dir / "prefs.db").string();
  for (int round = 1; round <= 3; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto opened = engine::SqliteKeyValueStore::Open(path);
      if (!opened) _exit(3);
      storage::PrefsStorageBehaviour behaviour(*opened.store);
      storage::StorageDefaultValueDatabase defaults;
      storage::DateTimeProviderStorage clock;
      storage::DataStorageMediator mediator(behaviour, defaults, {&clock});
      if (clock.TimeOffset() != (round - 1) * 100) _exit(4);  // the previous round's change is there
      clock.SetTimeOffset(round * 100);
      raise(SIGKILL);
      _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
  }
  auto opened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(opened.store->GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":300}");
  opened.store.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
