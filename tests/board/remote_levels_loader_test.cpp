/*
 * Runs the remote level loader from launch to its end against a temporary data folder:
 * configuration read, archives requested, unpacked, digests compared and recorded, stale files
 * removed. The fixture owns the storages, the fakes and the frame clock, and a test prepares them
 * before calling Launch. From there a load moves on when the test answers a request or advances
 * frames, and it ends through OnDone either with its work finished or on the time-out. Most tests
 * script the downloads; one uses a real HTTP transfer over loopback.
 */
#include "board/loading/remote_levels_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/global_settings.h"
#include "app/resource_provider.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/remote_file_database.h"
#include "board/loading/remote_level_storages.h"
#include "config/remote_config_fetch.h"
#include "engine/app/main_thread_queue.h"
#include "engine/digest/md5.h"
#include "engine/file_store/file_store.h"
#include "engine/web/web_requests.h"
#include "fakes/loopback_file_server.h"
#include "fakes/zip_builder.h"
#include "remote_levels_support.h"
#include "storage/player_records.h"

namespace {

using namespace remote_levels_test;
using board::ELevelDifficulty;

// Each text has its own difficulty and seed, so each has its own digest and a mix-up between files
// shows. They are built before main runs, and LevelText reads a content file and throws if it
// cannot parse it, which at that point would end the whole test program.
const std::string kLevel1 = LevelText(ELevelDifficulty::HARD, 11);
const std::string kVariantA = LevelText(ELevelDifficulty::NORMAL, 51);
const std::string kVariantB = LevelText(ELevelDifficulty::EXPERT, 52);
const std::string kLevel8 = LevelText(ELevelDifficulty::HARD, 81);

std::string Md5(const std::string& text) { return engine::Md5::HexDigest(text); }

// One archive "pack1": QZ_1 replaced, QZ_5 with two variants.
std::string Pack1Config(const std::string& level1Digest = Md5(kLevel1)) {
  // QZ_5_B stands before QZ_5_A on purpose: a container that sorts its keys would swap them, and
  // the download test checks that the order survives. Passing another level1Digest makes QZ_1
  // alone fail its check.
  return R"({"_archives":[{"_zipName":"pack1","_zipHash":"x","_abxLevel":{"QZ_5":{"QZ_5_B":")" + Md5(kVariantB) +
         R"(","QZ_5_A":")" + Md5(kVariantA) + R"("}},"_remoteLevel":{"QZ_1":")" + level1Digest +
         R"("}}],"_countLineLevel":2})";
}

// The entries are mixed on purpose: a bare folder entry, two levels inside that folder and one at
// the archive's root. All of them have to end up directly in the level folder.
std::string Pack1Bytes() {
  return fakes::ZipBuilder()
      .Add("levels/")
      .Add("levels/QZ_1.json", kLevel1)
      .Add("levels/QZ_5_A.json", kVariantA)
      .Add("QZ_5_B.json", kVariantB)
      .Bytes();
}

// The loader is not built in the constructor, so that a test can first choose the file database
// and configuration. One of the Make methods has to run before loader is used, since it is null
// until then.
class RemoteLevelsLoaderTest : public ::testing::Test {
 protected:
  RemoteLevelsLoaderTest() : time(fibers) { settingsData.SetIsDebug(true); }

  // Builds the loader over `files` with the configuration text given (none: no record).
  void Make(board::IRemoteFileDatabase& files, std::optional<std::string> configText) {
    // Without a text the map stays empty and TryGetConfig returns false, which is how a missing
    // configuration record is played.
    if (configText) configDatabase.texts[config::EConfigType::RemoteLevels] = *configText;
    loader = std::make_unique<board::RemoteLevelsLoader>(settings, hashes, abx, archiveKeys, files, configDatabase,
                                                         analytics, sync, settingsData, fibers, progress, parser, time,
                                                         folders.data.string());
    // Subscribed before Initialize, so an OnDone raised from there on is counted.
    onDone = loader->OnDone.Subscribe([this] { ++doneCount; });
    loader->Initialize();
  }
  void MakeScripted(std::optional<std::string> configText) { Make(scripted, std::move(configText)); }

  fs::path LevelFile(const std::string& name) const { return folders.data / "levels" / (name + ".json"); }
  fs::path ArchiveFolder() const { return folders.data / "LevelArchives"; }
  // Counts regular files directly in the folder, not in sub-folders. The error code overload makes
  // a missing folder count as 0 instead of throwing, so a result of 0 does not prove that the
  // folder exists.
  std::size_t FilesIn(const fs::path& folder) const {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) n += entry.is_regular_file() ? 1 : 0;
    return n;
  }
  // Searches from the newest event backwards, so after several launches it gives the last reported
  // count. It returns nullopt if no such event was sent, and throws if the event lacks CountLvl or
  // holds another type.
  std::optional<std::int64_t> LastCountLvl() const {
    for (auto it = analytics.events.rbegin(); it != analytics.events.rend(); ++it)
      if (it->first == "UpdateConfigLvl") return std::get<std::int64_t>(it->second.at("CountLvl"));
    return std::nullopt;
  }

  TempFolders folders;
  app::testing::FiberTestDouble fibers;
  // Reads the clock of fibers, so one fibers.Frame call moves the frames and the time the loader
  // sees together.
  DoubleTime time;
  board::LevelDataConfigProviderSettings settings{"levels", "LevelArchives", "", "levels"};
  board::RemoteLevelsHashStorage hashes;
  board::RemoteABXLevelsStorage abx;
  board::ArchiveKeysStorage archiveKeys;
  ScriptedFileDatabase scripted;
  FakeConfigDatabase configDatabase;
  FakeAnalytics analytics;
  contracts::IDataStorageSyncController sync;
  app::GlobalSettingsData settingsData;
  storage::PlayerProgressStorage progress;
  storage::PlayerLevelParser parser;
  // Declared after the storages and fakes it is built over, so it is destroyed before them. onDone
  // follows it and is released first.
  std::unique_ptr<board::RemoteLevelsLoader> loader;
  engine::Subscription onDone;
  int doneCount = 0;
};

TEST_F(RemoteLevelsLoaderTest, DownloadUnpacksRecordsTheMatchingDigestsAndCleansUp) {
  MakeScripted(Pack1Config());
  WriteAll(LevelFile("QZ_77"), "stale file of a level no longer configured");

  loader->Launch();
  EXPECT_FALSE(loader->IsReady());
  EXPECT_EQ(scripted.AskedFiles(), std::vector<std::string>{"pack1.zip"});
  EXPECT_EQ(scripted.requests[0].directory, "levels");
  // Answer calls the loader's callback in place, so unpacking, recording and clean-up have all run
  // when it returns and no frame needs to pass.
  ASSERT_TRUE(scripted.Answer("pack1.zip", Pack1Bytes()));

  EXPECT_TRUE(loader->IsReady());
  EXPECT_EQ(doneCount, 1);
  EXPECT_EQ(hashes.ReadHash("QZ_1"), Md5(kLevel1));
  EXPECT_EQ(hashes.ReadHash("QZ_5_A"), Md5(kVariantA));
  EXPECT_EQ(hashes.ReadHash("QZ_5_B"), Md5(kVariantB));
  // QZ_1 and the two variants of QZ_5 each count as one level.
  EXPECT_EQ(loader->TotalLevelsToLoad(), 3);
  EXPECT_EQ(LastCountLvl(), 3);
  EXPECT_TRUE(archiveKeys.IsDownloadedArchive("pack1.zip"));
  // Variants keep the configuration's order, not the alphabet's.
  EXPECT_EQ(abx.GetABXLevels("QZ_5"), (std::vector<std::string>{"QZ_5_B", "QZ_5_A"}));
  EXPECT_EQ(abx.CountLineLevel(), 2);
  EXPECT_EQ(ReadAll(LevelFile("QZ_5_A")), kVariantA);  // from a sub-folder of the archive
  EXPECT_FALSE(fs::exists(LevelFile("QZ_77")));
  // Checked separately because FilesIn would also give 0 for a missing folder. The folder itself
  // has to stay: a later launch with its archives already recorded ends at once only if it exists.
  EXPECT_TRUE(fs::is_directory(ArchiveFolder()));
  EXPECT_EQ(FilesIn(ArchiveFolder()), 0u);
}

TEST_F(RemoteLevelsLoaderTest, TextWhoseDigestDoesNotMatchIsNotRecordedAndTheBuiltInTextIsRead) {
  MakeScripted(Pack1Config(Md5("the text the configuration meant")));
  loader->Launch();
  ASSERT_TRUE(scripted.Answer("pack1.zip", Pack1Bytes()));

  EXPECT_TRUE(loader->IsReady());
  EXPECT_EQ(hashes.ReadHash("QZ_1"), std::nullopt);
  // Three levels were configured and QZ_1 failed its digest, which leaves the two variants.
  EXPECT_EQ(loader->TotalLevelsToLoad(), 2);
  EXPECT_TRUE(fs::exists(LevelFile("QZ_1")));  // a configured name: the file stays, unused

  // Seed 1 differs from the downloaded text's seed 11, so the comparison below tells which of the
  // two was read.
  const std::string builtIn = LevelText(ELevelDifficulty::NORMAL, 1);
  WriteAll(folders.content / "levels" / "QZ_1.json", builtIn);
  app::AmbitResourceProvider resources(folders.content, fibers);
  board::CheckedLevelDataSerializer checked;
  board::LevelDataSerializer serializer(checked);
  // The provider shares hashes with the loader. QZ_1 has a downloaded file but no recorded hash,
  // so the content folder's text is used; QZ_5_B has both, so the download is used.
  board::LevelDataProvider provider(serializer, hashes, resources, settings, folders.data.string());
  EXPECT_EQ(provider.LoadText("QZ_1"), builtIn);
  EXPECT_EQ(provider.LoadText("QZ_5_B"), kVariantB);
}

TEST_F(RemoteLevelsLoaderTest, OfflineGivesUpAfterTenSecondsOfCountedWaiting) {
  // No remote configuration fetch has succeeded: the file store wrapper refuses at once.
  engine::MainThreadQueue queue;
  engine::FolderFileStore store(queue, (folders.root / "store").string());
  // Never raises a fetch result, so the wrapper stays in its refusing state for the whole test.
  struct NoFetch : config::IRemoteConfigs {
    void StartFetchConfigs(config::RemoteConfigTable, config::RemoteConfigsCallback) override {}
  } remoteConfigs;
  board::CloudRemoteFileDatabase files(store, remoteConfigs);
  hashes.WriteHash("QZ_9", "earlier");
  Make(files, Pack1Config());

  loader->Launch();
  // 20 frames of 0.5 s add up to exactly 10.0, as 0.5 has no rounding error in binary. The next
  // frame makes it 10.5, the first value above the limit.
  fibers.Frame(20, 0.5f);  // exactly 10 s: not yet more than the time-out
  EXPECT_FALSE(loader->IsReady());
  fibers.Frame(1, 0.5f);
  EXPECT_TRUE(loader->IsReady());
  EXPECT_EQ(doneCount, 1);
  // QZ_9 is not in the configuration, yet it keeps its hash: a load that ends on the time-out
  // without its archives does not clean up records.
  EXPECT_EQ(hashes.ReadHash("QZ_9"), "earlier");
  EXPECT_FALSE(archiveKeys.IsDownloadedArchive("pack1.zip"));

  // The budget is shared by the run: the next launch ends at its first frame.
  loader->Launch();
  EXPECT_FALSE(loader->IsReady());
  // The counter already stands past 10 s, so even a frame of 0.02 s is enough.
  fibers.Frame(1, 0.02f);
  EXPECT_TRUE(loader->IsReady());
  EXPECT_EQ(doneCount, 2);
}

TEST_F(RemoteLevelsLoaderTest, RecordedArchivesNeedNoDownloadAndDigestsAreWrittenAtOnce) {
  // Both the recorded name and the existing folder are needed for a launch that ends at once. The
  // next test leaves out the folder and has to wait.
  archiveKeys.AddArchiveName("pack1.zip");
  fs::create_directories(ArchiveFolder());
  MakeScripted(Pack1Config());

  loader->Launch();
  EXPECT_TRUE(scripted.requests.empty());
  EXPECT_TRUE(loader->IsReady());
  EXPECT_EQ(hashes.ReadHash("QZ_1"), Md5(kLevel1));
  EXPECT_EQ(hashes.ReadHash("QZ_5_A"), Md5(kVariantA));
  // The count covers levels taken from downloads in this run. The digests were written from the
  // configuration alone, so it stays 0.
  EXPECT_EQ(loader->TotalLevelsToLoad(), 0);
}

TEST_F(RemoteLevelsLoaderTest, MissingArchiveFolderWithEverythingRecordedWaitsForTheTimeOut) {
  archiveKeys.AddArchiveName("pack1.zip");
  MakeScripted(Pack1Config());
  loader->Launch();
  EXPECT_TRUE(scripted.requests.empty());
  EXPECT_FALSE(loader->IsReady());
  // 11 frames of 1 s pass the 10 s limit.
  fibers.Frame(11, 1.0f);
  EXPECT_TRUE(loader->IsReady());
}

TEST_F(RemoteLevelsLoaderTest, OneFailedArchiveOfTwoUnpacksNeitherAndTheNextLaunchAsksForBoth) {
  const std::string config = R"({"_archives":[{"_zipName":"pack1","_remoteLevel":{"QZ_1":")" + Md5(kLevel1) +
                             R"("}},{"_zipName":"pack2","_remoteLevel":{"QZ_8":")" + Md5(kLevel8) + R"("}}]})";
  MakeScripted(config);
  loader->Launch();
  // pack1 arrives whole, but nothing is unpacked until every requested archive has been answered,
  // and then only if none failed.
  ASSERT_TRUE(scripted.Answer("pack1.zip", fakes::ZipBuilder().Add("QZ_1.json", kLevel1).Bytes()));
  ASSERT_TRUE(scripted.Answer("pack2.zip", std::nullopt));
  EXPECT_FALSE(loader->IsReady());
  EXPECT_FALSE(fs::exists(LevelFile("QZ_1")));

  fibers.Frame(11, 1.0f);
  EXPECT_TRUE(loader->IsReady());
  EXPECT_EQ(hashes.ReadHash("QZ_1"), std::nullopt);

  loader->Launch();
  // pack1 is requested again although its bytes had arrived, because an archive that was never
  // unpacked is not recorded as downloaded.
  EXPECT_EQ(scripted.AskedFiles(), (std::vector<std::string>{"pack1.zip", "pack2.zip"}));
  // Answers in any order; this download completes after the shared budget ran out.
  ASSERT_TRUE(scripted.Answer("pack2.zip", fakes::ZipBuilder().Add("QZ_8.json", kLevel8).Bytes()));
  ASSERT_TRUE(scripted.Answer("pack1.zip", fakes::ZipBuilder().Add("QZ_1.json", kLevel1).Bytes()));
  EXPECT_EQ(hashes.ReadHash("QZ_1"), Md5(kLevel1));
  EXPECT_EQ(hashes.ReadHash("QZ_8"), Md5(kLevel8));
}

TEST_F(RemoteLevelsLoaderTest, DownloadCompletingAfterTheTimeOutStillRecordsAndCleans) {
  MakeScripted(Pack1Config());
  WriteAll(LevelFile("QZ_77"), "stale");
  loader->Launch();
  fibers.Frame(11, 1.0f);
  ASSERT_TRUE(loader->IsReady());
  EXPECT_EQ(doneCount, 1);

  // The time-out ends the waiting, not the download. The late answer still goes through the full
  // path of unpacking, recording and cleaning.
  ASSERT_TRUE(scripted.Answer("pack1.zip", Pack1Bytes()));
  EXPECT_EQ(hashes.ReadHash("QZ_1"), Md5(kLevel1));
  EXPECT_EQ(FilesIn(ArchiveFolder()), 0u);
  EXPECT_FALSE(fs::exists(LevelFile("QZ_77")));
  EXPECT_EQ(doneCount, 2);  // the load ends once more
}

TEST_F(RemoteLevelsLoaderTest, PassedLevelsAreNotWrittenAndLoseTheirHashUnlessAnActiveVariant) {
  progress.SetIsPlayedCore(true);
  progress.SetLevel(6);  // QZ_1 and QZ_5 are passed
  hashes.WriteHash("QZ_1", "old");
  hashes.WriteHash("QZ_5_A", Md5(kVariantA));
  abx.UpdateABXLevel("QZ_5", {"QZ_5_A"}, "pack0");
  abx.SetABXActiveLevel("QZ_5", "QZ_5_A");
  archiveKeys.AddArchiveName("pack1.zip");
  fs::create_directories(ArchiveFolder());
  MakeScripted(Pack1Config());

  loader->Launch();
  // The configuration still lists QZ_1, but the player has passed it, so the old hash is removed
  // and the new one is not written.
  EXPECT_EQ(hashes.ReadHash("QZ_1"), std::nullopt);
  // QZ_5 is passed as well, but QZ_5_A is its chosen variant, so its hash stays. QZ_5_B was not
  // chosen and gets none, although its archive is recorded.
  EXPECT_EQ(hashes.ReadHash("QZ_5_A"), Md5(kVariantA));
  EXPECT_EQ(hashes.ReadHash("QZ_5_B"), std::nullopt);
  EXPECT_EQ(LastCountLvl(), 0);
}

TEST_F(RemoteLevelsLoaderTest, ArchiveThatCannotBeUnpackedIsAskedForAgain) {
  MakeScripted(Pack1Config());
  // Has to exist before the answer, since the line it looks for is logged while the answer is
  // handled.
  LogLines log;
  loader->Launch();
  ASSERT_TRUE(scripted.Answer("pack1.zip", std::string("not a zip archive")));
  EXPECT_FALSE(archiveKeys.IsDownloadedArchive("pack1.zip"));
  EXPECT_TRUE(log.Contains("cannot unpack pack1.zip"));
  fibers.Frame(11, 1.0f);
  EXPECT_TRUE(loader->IsReady());

  loader->Launch();
  // The first request left the list when it was answered, so this single entry comes from the
  // second launch.
  EXPECT_EQ(scripted.AskedFiles(), std::vector<std::string>{"pack1.zip"});
}

// From the level folder, ../../escaped.json would land in folders.root, two levels up;
// folders.data is checked as well in case only one step were taken. The third entry is an absolute
// path, which would ignore the target folder when joined to it. The valid entry beside them has to
// be unpacked all the same.
TEST_F(RemoteLevelsLoaderTest, ArchiveEntriesLeavingTheLevelFolderAreRefused) {
  MakeScripted(Pack1Config());
  loader->Launch();
  ASSERT_TRUE(scripted.Answer("pack1.zip", fakes::ZipBuilder()
                                               .Add("QZ_1.json", kLevel1)
                                               .Add("../../escaped.json", kLevel1)
                                               .Add("/tmp/diner-absolute-entry.json", kLevel1)
                                               .Bytes()));
  EXPECT_TRUE(loader->IsReady());
  EXPECT_EQ(hashes.ReadHash("QZ_1"), Md5(kLevel1));
  EXPECT_FALSE(fs::exists(folders.root / "escaped.json"));
  EXPECT_FALSE(fs::exists(folders.data / "escaped.json"));
  EXPECT_FALSE(fs::exists("/tmp/diner-absolute-entry.json"));
}

TEST_F(RemoteLevelsLoaderTest, ConfigurationWithoutArchivesKeepsOnlyActiveVariants) {
  hashes.WriteHash("QZ_1", "aa");
  hashes.WriteHash("QZ_5_A", "bb");
  abx.UpdateABXLevel("QZ_5", {"QZ_5_A"}, "pack0");
  abx.SetABXActiveLevel("QZ_5", "QZ_5_A");
  WriteAll(LevelFile("QZ_1"), "x");
  WriteAll(LevelFile("QZ_5_A"), "y");
  MakeScripted(std::nullopt);  // no record at all

  loader->Launch();
  EXPECT_TRUE(loader->IsReady());
  EXPECT_EQ(hashes.AllLevelName(), std::set<std::string>{"QZ_5_A"});
  // Only the hash of the active variant is kept; the level folder ends up with no files.
  EXPECT_EQ(FilesIn(folders.data / "levels"), 0u);
}

TEST_F(RemoteLevelsLoaderTest, CloudCopyStartsALaunchAndResetStopsDownloads) {
  MakeScripted(Pack1Config());
  // Saving local data to the cloud changes nothing here, so no launch follows. A copy from the
  // cloud may bring other records and starts one.
  sync.OnDataSaved.Raise(contracts::ESaveType::LocalToRemote);
  EXPECT_TRUE(scripted.requests.empty());
  sync.OnDataSaved.Raise(contracts::ESaveType::RemoteToLocal);
  EXPECT_EQ(scripted.AskedFiles(), std::vector<std::string>{"pack1.zip"});

  // The scripted database answers each open request with nullopt when stopped. The loader must
  // take those answers without reporting the load as finished.
  loader->Reset();
  EXPECT_EQ(scripted.stops, 1);
  EXPECT_TRUE(scripted.requests.empty());
  EXPECT_FALSE(loader->IsReady());
}

TEST_F(RemoteLevelsLoaderTest, DownloadsOverLoopbackThroughTheHttpFileStore) {
  fakes::LoopbackFileServer server;
  ASSERT_TRUE(server.Running());
  server.Serve("/storage/levels/pack1.zip", Pack1Bytes());
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  engine::HttpFileStore store(web, queue, server.BaseUrl() + "/storage");
  struct FetchedRemote : config::IRemoteConfigs {
    void StartFetchConfigs(config::RemoteConfigTable, config::RemoteConfigsCallback) override {}
  } remoteConfigs;
  board::CloudRemoteFileDatabase files(store, remoteConfigs);
  // Raised once the wrapper exists and before Launch. Without a successful fetch the wrapper would
  // refuse the download, as in the offline test.
  remoteConfigs.OnResultFinishFetch.Raise(true);
  Make(files, Pack1Config());

  loader->Launch();
  // A wall-clock guard against hanging. The fiber clock is never advanced here, so the loader's
  // own time-out cannot end the load, and becoming ready means that the download was handled.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!loader->IsReady() && std::chrono::steady_clock::now() < deadline) {
    // The transfer runs outside this loop and its result waits in the queue. Without draining it
    // on this thread the loader would never hear of it.
    queue.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(loader->IsReady());
  EXPECT_EQ(server.Asked(), std::vector<std::string>{"/storage/levels/pack1.zip"});
  EXPECT_EQ(hashes.ReadHash("QZ_5_B"), Md5(kVariantB));
  EXPECT_EQ(ReadAll(LevelFile("QZ_1")), kLevel1);
}

}  // namespace
