/*
 * Checks two ways to fetch a file by its relative path, from a local folder and over HTTP, against
 * one contract: Download returns before its callback runs, and a FileStoreResult then tells
 * success or failure. Results come through a MainThreadQueue that the tests drain themselves, so
 * the thread running the test stands for the main thread. The folder tests share a fixture with
 * real files in a temporary folder. The HTTP tests use a fake that records requests, or the curl
 * client against a loopback server. Refused paths and cancelled downloads are covered for both
 * stores.
 */
#include "engine/file_store/file_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/app/main_thread_queue.h"
#include "engine/web/web_requests.h"
#include "fakes/fake_web_requests.h"
#include "fakes/loopback_file_server.h"
#include "fakes/main_thread_drain.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using fakes::DrainUntil;

class FolderFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "diner-store-XXXXXX").string();
    // mkdtemp writes the final name over the XXXXXX in place, so the pattern is a mutable string
    // and root is set only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "store" / "levels");
    // The explicit length 3 keeps the NUL in the middle; a plain literal would end after the P.
    std::ofstream(root / "store" / "levels" / "pack.zip", std::ios::binary) << std::string("P\0K", 3);
    // Lies beside the store folder, not in it, so "../secret.txt" names a file that exists: its
    // failure shows a refusal, not a missing file.
    std::ofstream(root / "secret.txt") << "secret";
  }
  void TearDown() override { fs::remove_all(root); }

  // Drains until the callback has filled the result. An empty optional means that no callback
  // came, which callers must tell apart from a result with ok false.
  std::optional<engine::FileStoreResult> Fetch(engine::IFileStore& store, const std::string& path) {
    std::optional<engine::FileStoreResult> result;
    store.Download(path, [&result](const engine::FileStoreResult& r) { result = r; });
    DrainUntil(queue, [&result] { return result.has_value(); });
    return result;
  }

  fs::path root;
  engine::MainThreadQueue queue;
};

TEST_F(FolderFileStoreTest, DeliversTheFileOnTheMainThreadDrain) {
  engine::FolderFileStore store(queue, (root / "store").string());
  bool called = false;
  engine::FileStoreResult got;
  auto download = store.Download("levels/pack.zip", [&](const engine::FileStoreResult& r) {
    called = true;
    got = r;
  });
  EXPECT_FALSE(called);  // never inside the call
  DrainUntil(queue, [&called] { return called; });
  ASSERT_TRUE(called);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.bytes, std::string("P\0K", 3));
  EXPECT_TRUE(download->IsDone());
}

TEST_F(FolderFileStoreTest, MissingFilesAndPathsLeavingTheFolderFail) {
  engine::FolderFileStore store(queue, (root / "store").string());
  // "levels/../../secret.txt" goes down one folder and up two, so it ends outside the store though
  // it starts inside. "levels" exists but is a folder, and the backslash form fails although the
  // same file opens with a forward slash.
  for (const char* path : {"levels/none.zip", "../secret.txt", "levels/../../secret.txt", "/etc/hostname", "levels",
                           "levels\\pack.zip", ""}) {
    const auto result = Fetch(store, path);
    ASSERT_TRUE(result.has_value()) << path;
    EXPECT_FALSE(result->ok) << path;
    EXPECT_TRUE(result->bytes.empty()) << path;
  }
}

TEST_F(FolderFileStoreTest, CancelledDownloadDeliversNothing) {
  engine::FolderFileStore store(queue, (root / "store").string());
  bool called = false;
  auto download = store.Download("levels/pack.zip", [&called](const engine::FileStoreResult&) { called = true; });
  // The reader may already have finished here, so a cancel has to hold back a result that is
  // waiting in the queue as well as one still being read.
  download->Cancel();
  // Let the reader finish and drain whatever it posted.
  std::this_thread::sleep_for(50ms);
  queue.Drain();
  EXPECT_FALSE(called);
  EXPECT_TRUE(download->IsCancelled());
}

TEST(HttpFileStore, AddressesJoinTheBaseAndEncodeComponents) {
  fakes::FakeWebRequests web;
  engine::MainThreadQueue queue;
  engine::HttpFileStore store(web, queue, "https://files.example.com/root/");
  // The base already ends in a slash and none is doubled. The space becomes %20, while the slash
  // between components stays.
  EXPECT_EQ(store.AddressOf("levels/pack 1.zip"), "https://files.example.com/root/levels/pack%201.zip");
  // A full address bypasses the base; a path that climbs out of it gives an empty address.
  EXPECT_EQ(store.AddressOf("http://other.example.com/a.zip"), "http://other.example.com/a.zip");
  EXPECT_EQ(store.AddressOf("../a.zip"), "");
}

TEST(HttpFileStore, CancelAbortsTheRequestAndDeliversNothing) {
  fakes::FakeWebRequests web;
  engine::MainThreadQueue queue;
  engine::HttpFileStore store(web, queue, "https://files.example.com");
  bool called = false;
  auto download = store.Download("levels/pack.zip", [&called](const engine::FileStoreResult&) { called = true; });
  // The request goes out inside Download itself, before any drain.
  ASSERT_EQ(web.Count(), 1u);
  EXPECT_EQ(web.sent[0].options.url, "https://files.example.com/levels/pack.zip");
  download->Cancel();
  EXPECT_TRUE(web.Last().IsAborted());
  // An answer that arrives after the abort must not wake the callback.
  web.RespondLast(fakes::FakeWebRequests::Status(200, "late"));
  EXPECT_FALSE(called);
}

TEST(HttpFileStore, RefusedPathFailsOnTheNextDrainWithoutARequest) {
  fakes::FakeWebRequests web;
  engine::MainThreadQueue queue;
  engine::HttpFileStore store(web, queue, "https://files.example.com");
  std::optional<engine::FileStoreResult> result;
  store.Download("../etc/passwd", [&result](const engine::FileStoreResult& r) { result = r; });
  // Even a refusal that needs no request waits for the drain, so a caller never gets its callback
  // inside Download.
  EXPECT_FALSE(result.has_value());
  queue.Drain();
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(web.Count(), 0u);
}

TEST(HttpFileStore, DownloadsOverLoopback) {
  fakes::LoopbackFileServer server;
  ASSERT_TRUE(server.Running());
  const std::string bytes("zip\0bytes", 9);
  server.Serve("/levels/pack.zip", bytes);
  // Declared before the client and the store, so it is destroyed after both of them.
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  engine::HttpFileStore store(web, queue, server.BaseUrl());

  std::optional<engine::FileStoreResult> found;
  std::optional<engine::FileStoreResult> missing;
  store.Download("levels/pack.zip", [&found](const engine::FileStoreResult& r) { found = r; });
  store.Download("levels/none.zip", [&missing](const engine::FileStoreResult& r) { missing = r; });
  // Both downloads are under way together and may end in either order, so the wait is for both.
  DrainUntil(queue, [&] { return found.has_value() && missing.has_value(); });

  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(found->ok) << found->error;
  EXPECT_EQ(found->bytes, bytes);
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->ok);
  EXPECT_NE(missing->error.find("404"), std::string::npos);
}

}  // namespace
