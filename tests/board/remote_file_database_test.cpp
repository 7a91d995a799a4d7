// The remote file download over loopback HTTP: nothing is asked of the file store until
// the remote configuration has been fetched; a file comes back whole, and a failed,
// refused, oversized or stalled download answers nothing; a forced stop answers the
// running downloads with nothing and the next one runs normally.
#include "board/loading/remote_file_database.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/remote_config_fetch.h"
#include "engine/app/main_thread_queue.h"
#include "engine/file_store/file_store.h"
#include "engine/web/web_requests.h"
#include "fakes/loopback_file_server.h"
#include "fakes/main_thread_drain.h"

namespace {

struct FetchResultOnly : config::IRemoteConfigs {
  void StartFetchConfigs(config::RemoteConfigTable, config::RemoteConfigsCallback) override {}
};

struct RemoteFileDownload : ::testing::Test {
  RemoteFileDownload() {
    server.Serve("/store/levels/pack.zip", "PK-pack");
    server.Serve("/store/levels/big.zip", std::string(4096, 'x'));
    server.Stall("/store/levels/slow.zip", std::chrono::milliseconds(1500));
    server.Serve("/store/levels/slow.zip", "late");
    files.Initialize(server.BaseUrl() + "/store/");
  }
  // The answer of one download: the bytes, or "nothing".
  std::string Download(const std::string& name) {
    bool done = false;
    std::string answer;
    files.StartDownload("levels", name, [&](const std::optional<std::string>& bytes) {
      answer = bytes ? *bytes : "nothing";
      done = true;
    });
    fakes::DrainUntil(queue, [&] { return done; });
    return done ? answer : "no answer";
  }

  fakes::LoopbackFileServer server;
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web{queue};
  engine::HttpFileStore store{web, queue, "", /*timeoutSeconds=*/0.5f, /*maxFileBytes=*/1024};
  FetchResultOnly remoteConfigs;
  board::CloudRemoteFileDatabase files{store, remoteConfigs};
};

TEST_F(RemoteFileDownload, NothingIsAskedBeforeASuccessfulFetchAndAFailedOneStopsItAgain) {
  ASSERT_TRUE(server.Running());
  EXPECT_EQ(Download("pack.zip"), "nothing");
  remoteConfigs.OnResultFinishFetch.Raise(true);
  EXPECT_EQ(Download("pack.zip"), "PK-pack");
  remoteConfigs.OnResultFinishFetch.Raise(false);
  EXPECT_EQ(Download("pack.zip"), "nothing");
  EXPECT_EQ(server.Asked(), std::vector<std::string>{"/store/levels/pack.zip"});
}

TEST_F(RemoteFileDownload, FailedRefusedOversizedAndStalledDownloadsAnswerNothing) {
  remoteConfigs.OnResultFinishFetch.Raise(true);
  const struct {
    const char* file;
    const char* answer;
  } cases[] = {
      {"pack.zip", "PK-pack"},      {"missing.zip", "nothing"},  // 404
      {"big.zip", "nothing"},                                    // over the store's 1024 bytes
      {"slow.zip", "nothing"},                                   // past the time-out
      {"../secret.zip", "nothing"},                              // leaves the store: never asked for
  };
  for (const auto& c : cases) EXPECT_EQ(Download(c.file), c.answer) << c.file;
  for (const auto& asked : server.Asked()) EXPECT_EQ(asked.find(".."), std::string::npos) << asked;
}

TEST_F(RemoteFileDownload, AForcedStopAnswersTheRunningDownloadWithNothingAndTheNextOneRuns) {
  remoteConfigs.OnResultFinishFetch.Raise(true);
  std::vector<std::string> answers;
  files.StartDownload("levels", "slow.zip",
                      [&](const std::optional<std::string>& bytes) { answers.push_back(bytes ? *bytes : "nothing"); });
  files.ForceStopDownload();
  EXPECT_EQ(answers, std::vector<std::string>{"nothing"});
  EXPECT_EQ(Download("pack.zip"), "PK-pack");
  EXPECT_EQ(answers.size(), 1u) << "the stopped download answers once";
}

}  // namespace
