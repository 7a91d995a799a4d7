// A change must be on disk when its setter returns: a process killed right after it
// loses nothing; a change of several records is on disk whole or not at all.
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
#include "storage/player_records.h"
#include "storage/save_layer.h"

namespace {

// The process id in the name keeps test processes that run side by side apart. Removing the
// directory first drops whatever an earlier run with the same id left behind, so a test starts
// with no store file.
std::filesystem::path TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Three children in turn open the same file, check the offset left by the one before, set a new
// one and kill themselves. They expect 0, 100 and 200, and the parent finds 300 at the end.
TEST(SaveLayerDurability, AChangeSurvivesSigkillRightAfterItsSetter) {
  const auto dir = TempDir("diner_sigkill");
  const std::string path = (dir / "prefs.db").string();
  for (int round = 1; round <= 3; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto opened = engine::SqliteKeyValueStore::Open(path);
      // _exit leaves at once, so the child never runs the rest of the test program it was forked
      // from. The codes 3, 4 and 5 tell the parent which step went wrong.
      if (!opened) _exit(3);
      storage::PrefsStorageBehaviour behaviour(*opened.store);
      storage::StorageDefaultValueDatabase defaults;
      storage::DateTimeProviderStorage clock;
      storage::StorageTransactions transactions(behaviour);
      storage::DataStorageMediator mediator(behaviour, defaults, {&clock}, transactions);
      if (clock.TimeOffset() != (round - 1) * 100) _exit(4);  // the previous round's change is there
      clock.SetTimeOffset(round * 100);
      // SIGKILL cannot be caught, so no destructor or exit handler runs. What the next round finds
      // was written before the setter returned.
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

// The process dies between the two rows of one change: after the restart neither is
// there, the store is sound, and the change can be made again.
TEST(SaveLayerDurability, AChangeKilledBetweenItsRowsLeavesNoneOfThem) {
  const auto dir = TempDir("diner_sigkill_scope");
  const std::string path = (dir / "prefs.db").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    if (!opened) _exit(3);
    storage::PrefsStorageBehaviour behaviour(*opened.store);
    storage::StorageDefaultValueDatabase defaults;
    storage::StorageTransactions transactions(behaviour);
    storage::DateTimeProviderStorage clock;
    storage::PlayerProgressStorage progress;
    storage::DataStorageMediator mediator(behaviour, defaults, {&clock, &progress}, transactions);
    // Both changes are complete before the observer is set. They are the state to fall back on,
    // and their rows are not counted.
    clock.SetTimeOffset(100);
    progress.SetLevel(2);
    int rows = 0;
    opened.store->SetWriteObserver([&rows](const std::string&, const std::string&) {
      if (++rows == 2) raise(SIGKILL);
    });
    {
      // The inner braces end the scope before _exit, which runs no destructors of locals. Reaching
      // _exit(5) means that no second row was written.
      const storage::ChangeScope change = transactions.Begin();
      clock.SetTimeOffset(200);
      progress.SetLevel(3);
    }
    _exit(5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  auto opened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_FALSE(opened.salvage.has_value());
  EXPECT_EQ(opened.store->GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":100}");
  storage::PlayerProgressData progress;
  // The record is parsed because only the level matters here, not the whole text.
  ASSERT_TRUE(storage::ReadRecord(opened.store->GetString("PlayerProgressData"), progress));
  EXPECT_EQ(progress.Level, 2);
  EXPECT_TRUE(opened.store->SetStrings({{"DateTimeProviderStorageData", "{\"TimeOffset\":200}"}, {"Other", "1"}}));
  opened.store.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
