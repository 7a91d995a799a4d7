/*
 * Runs the content service from manifest to served asset: it reads the manifest from a store,
 * checks and unpacks the packs it lists into a cache, and hands out files by key. Stores are a
 * local folder or a loopback HTTP server. Operations finish through a main-thread queue, so a test
 * has to drain that queue before it reads a result that is still pending. A second service built
 * on the same cache folder plays the part of the next start, which shows what survives a lost
 * store, a damaged manifest or a failed update.
 */
#include "engine/content/content_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/main_thread_queue.h"
#include "engine/content/content_pack_fixture.h"
#include "engine/digest/md5.h"
#include "engine/file_store/file_store.h"
#include "engine/files/files.h"
#include "engine/web/web_requests.h"
#include "engine/zip/zip_archive.h"
#include "fakes/log_capture.h"
#include "fakes/loopback_file_server.h"
#include "fakes/main_thread_drain.h"
#include "fakes/zip_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using content_fixture::BuiltPack;
using content_fixture::MakePack;

using fakes::DrainUntil;

// The pack most tests share. It carries two labels, so it can be reached by either, and its porch
// file holds the text "porch", which later tells a cached copy from an updated one.
BuiltPack Backgrounds() {
  return MakePack("backgrounds.zip", {"story", "backgrounds"},
                  {{"sprites/story/garden.png", std::string(3000, 'g')}, {"sprites/story/porch.png", "porch"}});
}

// ---- the manifest ----

TEST(ContentManifest, ReadsWhatItWritesAndRefusesDamagedRecordsNamingTheField) {
  engine::ContentManifest manifest;
  manifest.packs.push_back(Backgrounds().info);
  const auto read = engine::ReadContentManifest(engine::WriteContentManifest(manifest));
  ASSERT_TRUE(read) << read.Error().Text();
  ASSERT_EQ(read->packs.size(), 1u);
  EXPECT_EQ(read->packs[0].labels, (std::vector<std::string>{"story", "backgrounds"}));
  EXPECT_EQ(read->packs[0].entries[1].name, "sprites/story/porch.png");
  EXPECT_EQ(read->packs[0].size, manifest.packs[0].size);

  // Sound values for the fields a row does not test, so that a row built on them fails at the
  // field it names. The size and digest match no real archive, which does not matter because
  // reading a manifest opens none.
  const std::string pack = R"("labels": ["a"], "size": 4, "md5": "0123456789abcdef0123456789abcdef")";
  struct Case {
    std::string text;
    std::string field;
  };
  // Text that does not parse has no field to name, hence the empty one. For duplicates the error
  // points at the second occurrence: x.png in both packs is reported at packs[1].entries[0].name,
  // since one key could not tell which pack to serve. The doubled backslashes are JSON escapes, so
  // that row covers climbing out of the folder with backslash separators.
  const Case cases[] = {
      {"{", ""},
      {R"({"packs": {}})", "packs"},
      {R"({"packs": [{"name": "../a.zip", )" + pack + R"(, "entries": []}]})", "packs[0].name"},
      {R"({"packs": [{"name": "a.tar", )" + pack + R"(, "entries": []}]})", "packs[0].name"},
      {R"({"packs": [{"name": "a.zip", "labels": [], "size": 4, "md5": "0123456789abcdef0123456789abcdef", "entries": []}]})",
       "packs[0].labels"},
      {R"({"packs": [{"name": "a.zip", "labels": ["a"], "size": -4, "md5": "0123456789abcdef0123456789abcdef", "entries": []}]})",
       "packs[0].size"},
      {R"({"packs": [{"name": "a.zip", "labels": ["a"], "size": 4, "md5": "XYZ", "entries": []}]})", "packs[0].md5"},
      {R"({"packs": [{"name": "a.zip", )" + pack + R"(, "entries": [{"name": "../up.png", "size": 1}]}]})",
       "packs[0].entries[0].name"},
      {R"({"packs": [{"name": "a.zip", )" + pack + R"(, "entries": [{"name": "/etc/up.png", "size": 1}]}]})",
       "packs[0].entries[0].name"},
      {R"({"packs": [{"name": "a.zip", )" + pack +
           R"(, "entries": [{"name": "ok.png", "size": 1}, {"name": "a\\..\\..\\up.png", "size": 1}]}]})",
       "packs[0].entries[1].name"},
      {R"({"packs": [{"name": "a.zip", )" + pack + R"(, "entries": [{"name": "x.png", "size": 1}]},)" +
           R"({"name": "b.zip", )" + pack + R"(, "entries": [{"name": "x.png", "size": 1}]}]})",
       "packs[1].entries[0].name"},
      {R"({"packs": [{"name": "a.zip", )" + pack + R"(, "entries": []}, {"name": "a.zip", )" + pack +
           R"(, "entries": []}]})",
       "packs[1].name"},
  };
  for (const auto& c : cases) {
    const auto bad = engine::ReadContentManifest(c.text);
    ASSERT_FALSE(bad) << c.text;
    EXPECT_EQ(bad.Error().field, c.field) << c.text << " -> " << bad.Error().Text();
  }
}

// ---- the archive check ----

TEST(ContentPackCheck, RefusesABadDigestATruncatedPackAnEscapingNameAndAPackOverTheCap) {
  const BuiltPack good = Backgrounds();
  // The undamaged pack passes under the same cap as most rows below, so their refusals come from
  // the damage and not from the setup.
  EXPECT_TRUE(engine::CheckContentPack(good.info, good.bytes, 1u << 20));

  // The record lists one file, while the archive built next holds a second one whose name climbs
  // out of the folder. Size and digest are taken again from the new archive; otherwise the check
  // would stop at those and not reach the entry names.
  BuiltPack escaping = MakePack("evil.zip", {"evil"}, {{"sprites/ok.png", "ok"}});
  {
    fakes::ZipBuilder zip;
    zip.Add("sprites/ok.png", "ok").Add("../../outside.png", "x");
    escaping.bytes = zip.Bytes();
    escaping.info.size = escaping.bytes.size();
    escaping.info.md5 = engine::Md5::HexDigest(escaping.bytes);
  }
  // Built in the same way, but the extra entry has a harmless name, so the one thing wrong is that
  // the manifest does not list it.
  BuiltPack unlisted = MakePack("more.zip", {"more"}, {{"a.png", "a"}});
  {
    fakes::ZipBuilder zip;
    zip.Add("a.png", "a").Add("b.png", "b");
    unlisted.bytes = zip.Bytes();
    unlisted.info.size = unlisted.bytes.size();
    unlisted.info.md5 = engine::Md5::HexDigest(unlisted.bytes);
  }
  BuiltPack wrongDigest = good;
  wrongDigest.info.md5 = std::string(32, '0');
  // Has the recorded length and a matching digest, which leaves opening the archive as the step
  // that can fail.
  BuiltPack notZip = good;
  notZip.bytes = std::string(good.bytes.size(), 'z');
  notZip.info.md5 = engine::Md5::HexDigest(notZip.bytes);

  struct Case {
    const char* what;
    const BuiltPack* pack;
    // Kept apart from the pack so that a row can pair a sound record with damaged bytes.
    std::string bytes;
    std::uint64_t cap;
    std::string reason;
  };
  // Each row breaks one condition. The truncated and longer rows keep the good record and change
  // the length, and the cap row sets the limit one byte below the pack's size.
  const Case cases[] = {
      {"bad digest", &wrongDigest, wrongDigest.bytes, 1u << 20, "does not match the manifest"},
      {"truncated", &good, good.bytes.substr(0, good.bytes.size() / 2), 1u << 20, "truncated"},
      {"longer", &good, good.bytes + "tail", 1u << 20, "the manifest gives"},
      {"over the cap", &good, good.bytes, good.info.size - 1, "over the cap"},
      {"escaping name", &escaping, escaping.bytes, 1u << 20, "unsafe entry name"},
      {"entry not listed", &unlisted, unlisted.bytes, 1u << 20, "not in the manifest"},
      {"not a zip", &notZip, notZip.bytes, 1u << 20, "not a zip archive"},
  };
  for (const auto& c : cases) {
    const auto checked = engine::CheckContentPack(c.pack->info, c.bytes, c.cap);
    ASSERT_FALSE(checked) << c.what;
    EXPECT_NE(checked.Error().Text().find(c.reason), std::string::npos) << c.what << ": " << checked.Error().Text();
    // Whatever the reason, the message must also name the pack, as a manifest can list several.
    EXPECT_NE(checked.Error().Text().find(c.pack->info.name), std::string::npos) << c.what;
  }
}

// ---- the service over a local folder ----

class ContentServiceTest : public ::testing::Test {
 protected:
  // Store and cache sit side by side in one temporary folder, so a test can delete or rewrite the
  // store while the cache stays as it was.
  fs::path Store() const { return temp.Path() / "store"; }
  std::string Cache() const { return (temp.Path() / "cache").string(); }

  // Results arrive through the queue, so it is drained until the operation is done. A failed
  // ASSERT in here leaves this helper but not the calling test, which goes on with its next line.
  template <typename Op>
  void Wait(const std::shared_ptr<Op>& operation) {
    DrainUntil(queue, [&] { return operation->IsDone(); });
    ASSERT_TRUE(operation->IsDone());
  }

  content_fixture::TempFolder temp;
  // Stores and services take this queue by reference. They are locals of the test bodies, so they
  // are gone before this member is destroyed.
  engine::MainThreadQueue queue;
};

TEST_F(ContentServiceTest, SizesDownloadsAndServesALabelThenServesItFromTheCacheOnTheNextStartOffline) {
  const BuiltPack pack = Backgrounds();
  // A second pack that is not downloaded here. It shows that the size and load results below
  // depend on the pack asked for and not on the whole store.
  const BuiltPack other = MakePack("music.zip", {"music"}, {{"music/theme.ogg", "la la"}});
  content_fixture::WriteStore(Store(), {pack, other});
  {
    engine::FolderFileStore store(queue, Store().string());
    engine::ContentService service(store, queue, Cache());
    auto size = service.GetDownloadSizeAsync("story");
    Wait(size);
    ASSERT_TRUE(size->Succeeded()) << size->Error();
    // The size reported is that of the archive to fetch, not of the files unpacked from it.
    EXPECT_EQ(size->Bytes(), pack.info.size);
    // Keys are known as soon as the manifest is; the pack itself has not been downloaded yet.
    EXPECT_TRUE(service.IsValidKey("sprites/story/garden.png"));
    EXPECT_FALSE(service.IsValidKey("sprites/story/none.png"));

    auto download = service.DownloadDependenciesAsync("story");
    EXPECT_LT(download->PercentComplete(), 1.0f);
    Wait(download);
    ASSERT_TRUE(download->Succeeded()) << download->Error();
    EXPECT_FLOAT_EQ(download->PercentComplete(), 1.0f);
    EXPECT_FLOAT_EQ(download->DownloadedFraction(), 1.0f);
    // A pack unpacks into a folder named after its archive without the ".zip".
    const fs::path unpacked = fs::path(engine::ContentService::AssetRootOf(Cache())) / "backgrounds";
    EXPECT_EQ(engine::Files::ReadText((unpacked / "sprites/story/garden.png").string()), std::string(3000, 'g'));

    auto again = service.GetDownloadSizeAsync("backgrounds");
    ASSERT_TRUE(again->Succeeded());  // the manifest is known: within the call
    // "backgrounds" is the other label of the pack just fetched as "story". What counts is whether
    // the pack is cached, not which label brought it in.
    EXPECT_EQ(again->Bytes(), 0u);
    auto music = service.GetDownloadSizeAsync("music");
    EXPECT_EQ(music->Bytes(), other.info.size);
  }
  // The next start, with the store gone: the cached manifest and pack serve.
  fs::remove_all(Store());
  // Starts capturing before the service exists, so the failed manifest fetch of this start is
  // among the lines searched below.
  fakes::ErrorLog errors;
  engine::FolderFileStore store(queue, Store().string());
  engine::ContentService service(store, queue, Cache());
  auto size = service.GetDownloadSizeAsync("story");
  Wait(size);
  ASSERT_TRUE(size->Succeeded()) << size->Error();
  EXPECT_EQ(size->Bytes(), 0u);
  EXPECT_TRUE(errors.OneLineWith({"ContentService", "manifest.json", "cached manifest stays in use"})) << errors.All();
  auto asset = service.LoadAssetAsync("sprites/story/porch.png");
  EXPECT_FALSE(asset->IsDone());  // never within the call
  Wait(asset);
  ASSERT_TRUE(asset->Succeeded()) << asset->Error();
  // The asset name is the pack's folder followed by the stored name without its extension.
  EXPECT_EQ(asset->AssetName(), "backgrounds/sprites/story/porch");
  EXPECT_EQ(engine::Files::ReadText(asset->Path()), "porch");
  // The cached manifest lists this key, but its pack was not downloaded. Loading must then fail.
  auto notDownloaded = service.LoadAssetAsync("music/theme.ogg");
  Wait(notDownloaded);
  EXPECT_TRUE(notDownloaded->IsFailed());
}

TEST_F(ContentServiceTest, AChangedPackIsDownloadedAgainAndReplacesTheOldFilesWhole) {
  content_fixture::WriteStore(Store(), {Backgrounds()});
  const fs::path unpacked = fs::path(engine::ContentService::AssetRootOf(Cache())) / "backgrounds";
  {
    engine::FolderFileStore store(queue, Store().string());
    engine::ContentService service(store, queue, Cache());
    auto download = service.DownloadDependenciesAsync("story");
    Wait(download);
    ASSERT_TRUE(download->Succeeded()) << download->Error();
  }
  // The next version of the pack drops the porch and changes the garden.
  content_fixture::WriteStore(Store(),
                              {MakePack("backgrounds.zip", {"story"}, {{"sprites/story/garden.png", "new garden"}})});
  engine::FolderFileStore store(queue, Store().string());
  engine::ContentService service(store, queue, Cache());
  auto size = service.GetDownloadSizeAsync("story");
  Wait(size);
  // The pack keeps its name and label but its record has changed, so the copy in the cache no
  // longer counts as current and the download is offered again.
  EXPECT_GT(size->Bytes(), 0u);
  auto download = service.DownloadDependenciesAsync("story");
  Wait(download);
  ASSERT_TRUE(download->Succeeded()) << download->Error();
  EXPECT_EQ(engine::Files::ReadText((unpacked / "sprites/story/garden.png").string()), "new garden");
  // The new version does not list the porch. If its files were merely written over the old ones,
  // this file would still be there.
  EXPECT_FALSE(fs::exists(unpacked / "sprites/story/porch.png"));
  EXPECT_EQ(service.GetDownloadSizeAsync("story")->Bytes(), 0u);
}

// Started offline without a cache, a retry once the network is back finds the packs.
TEST_F(ContentServiceTest, AfterAFailedManifestFetchARetryFetchesAgain) {
  // The store folder has not been created at this point, so the first manifest fetch has nothing
  // to read.
  engine::FolderFileStore store(queue, Store().string());
  engine::ContentService service(store, queue, Cache());
  service.SetExceptionHandler([](const std::string&) {});
  fakes::ErrorLog errors;
  auto offline = service.DownloadDependenciesAsync("story");
  Wait(offline);
  EXPECT_TRUE(offline->IsFailed());
  // The same service goes on while the store appears under it. The retry succeeds only if the
  // earlier failure was not kept as the final answer.
  content_fixture::WriteStore(Store(), {Backgrounds()});
  auto retry = service.DownloadDependenciesAsync("story");
  Wait(retry);
  EXPECT_TRUE(retry->Succeeded()) << retry->Error();
  EXPECT_EQ(errors.lines.size(), 1u) << errors.All();  // the failed fetch, once
}

TEST_F(ContentServiceTest, ADamagedManifestOrATruncatedPackIsLoggedAndRefusedAndTheOtherPacksGoOn) {
  const BuiltPack pack = Backgrounds();
  const BuiltPack other = MakePack("music.zip", {"music"}, {{"music/theme.ogg", "la la"}});
  // Writes the full archives first. The file is cut afterwards while the manifest keeps the full
  // size and digest, and the difference is what gets the pack refused.
  content_fixture::WriteStore(Store(), {pack, other});
  // The archive on the store is cut short.
  content_fixture::WriteFile(Store() / pack.info.name, pack.bytes.substr(0, pack.bytes.size() - 40));
  std::vector<std::string> handled;
  fakes::ErrorLog errors;
  {
    engine::FolderFileStore store(queue, Store().string());
    engine::ContentService service(store, queue, Cache());
    service.SetExceptionHandler([&handled](const std::string& message) { handled.push_back(message); });
    auto download = service.DownloadDependenciesAsync("story");
    Wait(download);
    EXPECT_TRUE(download->IsFailed());
    EXPECT_NE(download->Error().find("truncated"), std::string::npos) << download->Error();
    EXPECT_TRUE(errors.OneLineWith({"ContentService", "backgrounds.zip", "truncated", "refused"})) << errors.All();
    // One failed operation reaches the handler once.
    EXPECT_EQ(handled.size(), 1u);
    auto size = service.GetDownloadSizeAsync("story");
    // A refused pack leaves nothing behind that counts as cached, so its full size is still to be
    // fetched.
    EXPECT_EQ(size->Bytes(), pack.info.size);  // not in the cache
    auto music = service.DownloadDependenciesAsync("music");
    Wait(music);
    EXPECT_TRUE(music->Succeeded()) << music->Error();
  }
  // A damaged manifest and no cache: no key can be served, each failure reported once.
  errors.lines.clear();
  handled.clear();
  content_fixture::WriteFile(Store() / "manifest.json", R"({"packs": [{"name": 5}]})");
  // The test's usual cache already holds a good manifest from the first half, which would be
  // served in place of the damaged one. A fresh folder leaves the service nothing to fall back on.
  content_fixture::TempFolder freshCache;
  engine::FolderFileStore store(queue, Store().string());
  engine::ContentService service(store, queue, freshCache.Path().string());
  service.SetExceptionHandler([&handled](const std::string& message) { handled.push_back(message); });
  auto size = service.GetDownloadSizeAsync("music");
  Wait(size);
  EXPECT_TRUE(size->IsFailed());
  EXPECT_TRUE(errors.OneLineWith({"ContentService", "manifest.json", "packs[0].name", "no content pack"}))
      << errors.All();
  EXPECT_EQ(handled.size(), 1u);
}

TEST_F(ContentServiceTest, AnUnknownKeyFailsAndTwoDownloadsOfOnePackShareOneFetch) {
  const BuiltPack pack = Backgrounds();
  content_fixture::WriteStore(Store(), {pack});
  fakes::LoopbackFileServer server;
  server.Serve("/packs/manifest.json", *engine::Files::ReadText((Store() / "manifest.json").string()));
  server.Serve("/packs/backgrounds.zip", pack.bytes);
  // The store is built on this client and the service on the store. Declaring them in this order
  // means they are destroyed in reverse, each before what it uses.
  engine::CurlWebRequests web(queue);
  engine::HttpFileStore store(web, queue, server.BaseUrl() + "/packs");
  engine::ContentService service(store, queue, Cache());
  service.SetExceptionHandler([](const std::string&) {});
  // All three operations start before the queue is drained, so none can profit from a finished
  // result. They have to share the manifest fetch, and the two downloads the pack fetch.
  auto unknown = service.GetDownloadSizeAsync("nothing");
  auto first = service.DownloadDependenciesAsync("story");
  // Asks by the name of a file instead of a label; both lead to the same pack.
  auto second = service.DownloadDependenciesAsync("sprites/story/porch.png");
  Wait(unknown);
  EXPECT_TRUE(unknown->IsFailed());
  EXPECT_NE(unknown->Error().find("nothing"), std::string::npos);
  Wait(first);
  Wait(second);
  EXPECT_TRUE(first->Succeeded()) << first->Error();
  EXPECT_TRUE(second->Succeeded()) << second->Error();
  const auto asked = server.Asked();
  // Counts the requests the server received. A second fetch of the pack would still let both
  // downloads succeed, so their results alone would not show it.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "/packs/backgrounds.zip"), 1);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "/packs/manifest.json"), 1);
}

// The loopback HTTP path: progress is reported while the body arrives.
TEST_F(ContentServiceTest, DownloadsOverHttpWithProgressUpToOne) {
  // Bytes that do not compress, so the archive is as large as its file.
  std::string blob(6u << 20, '\0');
  // A fixed seed gives the same bytes in each run. The 32-bit state wraps on overflow, which is
  // defined for unsigned values, and its top byte is the output: the first step gives 1025555898,
  // whose top byte is 61.
  std::uint32_t state = 7;
  for (char& c : blob) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  const BuiltPack pack = MakePack("big.zip", {"big"}, {{"data/blob.bin", blob}});
  fakes::LoopbackFileServer server;
  engine::ContentManifest manifest;
  manifest.packs.push_back(pack.info);
  server.Serve("/manifest.json", engine::WriteContentManifest(manifest));
  server.Serve("/big.zip", pack.bytes);
  engine::CurlWebRequests web(queue);
  engine::HttpFileStore store(web, queue, server.BaseUrl());
  engine::ContentService service(store, queue, Cache());
  auto download = service.DownloadDependenciesAsync("big");
  std::vector<float> seen;
  DrainUntil(queue, [&] {
    // Sampled before the test for completion on each pass, so at least one value is recorded. The
    // values may repeat but must not fall.
    seen.push_back(download->DownloadedFraction());
    return download->IsDone();
  });
  ASSERT_TRUE(download->Succeeded()) << download->Error();
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_FLOAT_EQ(download->DownloadedFraction(), 1.0f);
  auto asset = service.LoadAssetAsync("data/blob.bin");
  Wait(asset);
  EXPECT_TRUE(asset->Succeeded()) << asset->Error();
}

// The pack-update case over loopback. A new manifest offers a changed pack whose update
// cannot be had: the verified copy in the cache keeps being served, the failure is an
// error of the log even with the quiet handler the game runs without --debug, and the
// next start offline still serves the copy without asking for the pack.
TEST_F(ContentServiceTest, AFailedUpdateKeepsServingTheVerifiedCachedPackAndLogsIt) {
  const BuiltPack v1 = Backgrounds();
  // Wraps a single record as a whole manifest, so a case can change the record without touching
  // the archive the server sends.
  const auto manifestOf = [](const engine::ContentPackInfo& record) {
    engine::ContentManifest manifest;
    manifest.packs.push_back(record);
    return engine::WriteContentManifest(manifest);
  };
  // Same name, labels and file names as v1, but other contents. The manifest therefore sees an
  // update of the same pack, and the text of the porch shows which version is served.
  const BuiltPack v2 = MakePack("backgrounds.zip", {"story", "backgrounds"},
                                {{"sprites/story/garden.png", "new garden"}, {"sprites/story/porch.png", "new porch"}});
  // The archive is a sound v2 while the digest is that of other text, so the download arrives
  // whole and fails on the comparison.
  BuiltPack wrongDigest = v2;
  wrongDigest.info.md5 = engine::Md5::HexDigest("another archive");
  // The record still lists the two ordinary files. Size and digest are recomputed below so that
  // the archive gets as far as the check of its entry names.
  BuiltPack escaping = v2;
  {
    fakes::ZipBuilder zip;
    zip.Add("sprites/story/garden.png", "new garden").Add("sprites/story/porch.png", "new porch");
    zip.Add("../../outside.png", "x");
    escaping.bytes = zip.Bytes();
    escaping.info.size = escaping.bytes.size();
    escaping.info.md5 = engine::Md5::HexDigest(escaping.bytes);
  }
  BuiltPack overCap = v2;
  // Claims 2 MiB against a cap of 1 MiB, although the archive served is far smaller. The refusal
  // therefore has to come from the recorded size.
  overCap.info.size = 2u << 20;
  std::string escapingManifest = manifestOf(v2.info);
  // 23 is the length of "sprites/story/porch.png", so exactly that name is replaced and the JSON
  // around it stays valid.
  escapingManifest.replace(escapingManifest.find("sprites/story/porch.png"), 23, "../story/porch.png");

  struct Case {
    const char* what;
    std::string manifest;
    const std::string* archive;  // null: the store answers 404
    bool stalls;
    // Parts that must all appear in the single line logged for the case.
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"a wrong digest", manifestOf(wrongDigest.info), &v2.bytes, false, {"backgrounds.zip", "does not match"}},
      {"an escaping archive entry",
       manifestOf(escaping.info),
       &escaping.bytes,
       false,
       {"backgrounds.zip", "../../outside.png", "unsafe entry name"}},
      {"an HTTP error", manifestOf(v2.info), nullptr, false, {"backgrounds.zip", "download failed", "HTTP 404"}},
      {"a timeout", manifestOf(v2.info), &v2.bytes, true, {"backgrounds.zip", "download failed"}},
      {"over the cap", manifestOf(overCap.info), &v2.bytes, false, {"backgrounds.zip", "over the cap"}},
      {"an escaping manifest entry",
       escapingManifest,
       &v2.bytes,
       false,
       {"manifest.json", "../story/porch.png", "cached manifest stays in use"}},
  };
  // Shared by all the cases, so its list of requests keeps growing; later checks compare counts
  // and do not expect an empty list.
  fakes::LoopbackFileServer server;
  engine::CurlWebRequests web(queue);
  engine::ContentServiceSettings settings;
  settings.maxPackBytes = 1u << 20;
  // The download has to report success although the update failed, because the copy in the cache
  // still satisfies the key. Reading "porch" and not "new porch" proves that v1 is what was
  // served.
  const auto servesTheCachedCopy = [&](engine::ContentService& service, const char* what) {
    auto download = service.DownloadDependenciesAsync("story");
    Wait(download);
    EXPECT_TRUE(download->Succeeded()) << what << ": " << download->Error();
    auto asset = service.LoadAssetAsync("sprites/story/porch.png");
    Wait(asset);
    ASSERT_TRUE(asset->Succeeded()) << what << ": " << asset->Error();
    EXPECT_EQ(engine::Files::ReadText(asset->Path()), "porch") << what;
  };
  for (const auto& c : cases) {
    // A new cache for each case, so that no case starts from what another left behind.
    content_fixture::TempFolder cache;
    // Undoes the previous case: the delay of the timeout row here, and the archive forgotten by
    // the HTTP error row with the Serve calls below.
    server.Stall("/backgrounds.zip", 0ms);
    server.Serve("/manifest.json", manifestOf(v1.info));
    server.Serve("/backgrounds.zip", v1.bytes);
    {
      engine::HttpFileStore store(web, queue, server.BaseUrl());
      engine::ContentService service(store, queue, cache.Path().string(), settings);
      auto download = service.DownloadDependenciesAsync("story");
      Wait(download);
      ASSERT_TRUE(download->Succeeded()) << c.what << ": " << download->Error();
    }
    server.Serve("/manifest.json", c.manifest);
    if (c.archive)
      server.Serve("/backgrounds.zip", *c.archive);
    else
      server.Forget("/backgrounds.zip");
    // The answer takes 1.5 seconds while the store built next gives up after 0.3, so the request
    // runs into its timeout.
    if (c.stalls) server.Stall("/backgrounds.zip", 1500ms);
    {
      fakes::ErrorLog errors;
      engine::HttpFileStore store(web, queue, server.BaseUrl(), /*timeoutSeconds=*/0.3f);
      engine::ContentService service(store, queue, cache.Path().string(), settings);
      service.SetExceptionHandler([](const std::string&) {});
      servesTheCachedCopy(service, c.what);
      // The download and the asset load together may log one line. A second would mean that the
      // failed update was tried or reported again.
      ASSERT_EQ(errors.lines.size(), 1u) << c.what << ": " << errors.All();
      for (const auto& part : c.logged)
        EXPECT_NE(errors.lines[0].find(part), std::string::npos) << c.what << ": " << part;
      // Tried once in a run: the key needs nothing more now.
      auto size = service.GetDownloadSizeAsync("story");
      Wait(size);
      EXPECT_EQ(size->Bytes(), 0u) << c.what;
    }
    // Taken before the offline start and compared after it. The store below points at a folder
    // that is not created, so the manifest and the pack must both come from the cache.
    const auto asked = server.Asked().size();
    engine::FolderFileStore offline(queue, (cache.Path() / "no-store").string());
    engine::ContentService service(offline, queue, cache.Path().string(), settings);
    service.SetExceptionHandler([](const std::string&) {});
    servesTheCachedCopy(service, c.what);
    EXPECT_EQ(server.Asked().size(), asked) << c.what;
  }

  // An update that checks out replaces the copy, and the next start offline serves it.
  content_fixture::TempFolder cache;
  // Sets the delay to zero again, so that this part does not depend on which case comes last in
  // the table.
  server.Stall("/backgrounds.zip", 0ms);
  // The first pass fills the cache with v1 and the second updates it to v2. Each pass builds its
  // own service and so counts as a separate start.
  for (const BuiltPack* version : {&v1, &v2}) {
    server.Serve("/manifest.json", manifestOf(version->info));
    server.Serve("/backgrounds.zip", version->bytes);
    engine::HttpFileStore store(web, queue, server.BaseUrl());
    engine::ContentService service(store, queue, cache.Path().string(), settings);
    auto download = service.DownloadDependenciesAsync("story");
    Wait(download);
    ASSERT_TRUE(download->Succeeded()) << download->Error();
  }
  engine::FolderFileStore offline(queue, (cache.Path() / "no-store").string());
  engine::ContentService service(offline, queue, cache.Path().string(), settings);
  service.SetExceptionHandler([](const std::string&) {});
  auto asset = service.LoadAssetAsync("sprites/story/porch.png");
  Wait(asset);
  ASSERT_TRUE(asset->Succeeded()) << asset->Error();
  // The text of v2, read with no store to ask, shows that the update was kept in the cache and did
  // not last just for the run that fetched it.
  EXPECT_EQ(engine::Files::ReadText(asset->Path()), "new porch");
}

}  // namespace
