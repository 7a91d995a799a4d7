// A save that finds no room (a full disk, the process's file-size limit) is logged as the
// disk full with the store's path, the game goes on, and the change is written with the
// next one once there is room again. Each case runs in a child process, whose file-size
// limit (ulimit -f) is lowered for the write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/storage/key_value_store.h"
#include "storage/game_time_storage.h"
#include "storage/save_layer.h"

namespace {

struct RoomyRecord {
  std::string Text;
};
bool ReadRecord(const std::string& text, RoomyRecord& out) {
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("Text") || !j["Text"].is_string()) return false;
  out.Text = j["Text"].get<std::string>();
  return true;
}
std::string WriteRecord(const RoomyRecord& record) { return nlohmann::json{{"Text", record.Text}}.dump(); }

class RoomyStorage : public storage::DataStorage<RoomyRecord> {
 public:
  RoomyStorage() : DataStorage("RoomyRecord") {}
  void SetText(std::string text) {
    _data.Text = std::move(text);
    Changed();
  }
};

// What the child reports through its exit code.
enum Outcome : int {
  kWentOn = 0,
  kCannotOpen = 3,
  kWrittenPastTheLimit = 4,
  kNotLoggedAsFull = 5,
  kNotWrittenWithTheNextChange = 6,
};

// Opens the store at `path`, lowers the file-size limit, makes a change too large for it,
// lifts the limit and makes another change.
[[noreturn]] void WritePastTheLimit(const std::string& path, bool asTheGameStarts) {
  if (asTheGameStarts) engine::Files::FailWritesPastTheSizeLimit();
  auto opened = engine::SqliteKeyValueStore::Open(path);
  if (!opened) _exit(kCannotOpen);
  storage::PrefsStorageBehaviour behaviour(*opened.store);
  storage::StorageDefaultValueDatabase defaults;
  RoomyStorage roomy;
  storage::DateTimeProviderStorage clock;
  storage::StorageTransactions transactions(behaviour);
  storage::DataStorageMediator mediator(behaviour, defaults, {&roomy, &clock}, transactions);
  std::string errors;
  auto sub = engine::Log::OnMessage().Subscribe([&errors](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors += line + "\n";
  });
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t roomLeft = limit.rlim_max;
  limit.rlim_cur = 256 * 1024;
  setrlimit(RLIMIT_FSIZE, &limit);
  const std::string big(1024 * 1024, 'x');
  roomy.SetText(big);
  if (opened.store->GetString("RoomyRecord").find(big) != std::string::npos) _exit(kWrittenPastTheLimit);
  if (errors.find("the disk is full") == std::string::npos || errors.find(path) == std::string::npos)
    _exit(kNotLoggedAsFull);
  limit.rlim_cur = roomLeft;
  setrlimit(RLIMIT_FSIZE, &limit);
  clock.SetTimeOffset(5);
  if (opened.store->GetString("RoomyRecord").find(big) == std::string::npos ||
      opened.store->GetString("DateTimeProviderStorageData") != "{\"TimeOffset\":5}")
    _exit(kNotWrittenWithTheNextChange);
  _exit(kWentOn);
}

TEST(DiskFull, AWritePastTheFileSizeLimitIsLoggedAsTheDiskFullAndTheGameGoesOn) {
  struct Case {
    const char* name;
    bool asTheGameStarts;  // SIGXFSZ ignored, as the game's start does
    int signal;            // the signal that ends the child, or 0
    int exitCode;
  };
  const Case cases[] = {
      {"as the game starts", true, 0, kWentOn},
      {"with SIGXFSZ left as it is", false, SIGXFSZ, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = std::filesystem::temp_directory_path() / ("diner_disk_full_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_DFL);
      WritePastTheLimit(path, c.asTheGameStarts);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.signal != 0) {
      ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
      EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
