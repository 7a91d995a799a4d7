/*
 * Checks how version texts become comparable numbers and how the patch controller uses them. A
 * check applies the patches above the stored version and up to the running one, in list order, and
 * then stores the running version. A failing patch leaves the stored version alone, so the next
 * check starts from the same point. The fixture holds the storage and the running version that the
 * controllers share, while recording patches write their versions to a log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/patches/patch.h"
#include "config/patches/patch_fakes.h"
#include "engine/core/log.h"
#include "fakes/storage_transactions.h"

namespace config {
namespace {

using testing::FakeInstalledVersion;
using testing::RecordingPatch;

struct VersionCase {
  const char* text;
  std::uint32_t number;
};

class ParseStringVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ParseStringVersionTest, GivesTheSchemeNumber) {
  EXPECT_EQ(ParseStringVersion(GetParam().text), GetParam().number) << '"' << GetParam().text << '"';
}

// An unreadable fourth part counts as 0 and a fifth is ignored, so 2.0.45.x gives 2000045000 and
// 2.0.45.1.7 gives 2000045001. Bad text in the first three parts makes the whole version unusable.
// Blanks around a part and a sign are accepted, but not a negative value: -0 reads, -1 does not.
INSTANTIATE_TEST_SUITE_P(
    Versions, ParseStringVersionTest,
    ::testing::Values(VersionCase{"2.0.9", 2'000'009'000u}, VersionCase{"2.0.23", 2'000'023'000u},
                      VersionCase{"2.0.35", 2'000'035'000u}, VersionCase{"2.0.35.1", 2'000'035'001u},
                      VersionCase{"2.0.45.x", 2'000'045'000u}, VersionCase{"2.0.45.1.7", 2'000'045'001u},
                      VersionCase{" 2 . +0 .45", 2'000'045'000u}, VersionCase{"2.-0.45", 2'000'045'000u},
                      // Two parts read as a missing third part of 0.
                      VersionCase{"2.1", 2'001'000'000u},
                      // Unusable: 0.
                      VersionCase{"", 0u}, VersionCase{"2", 0u}, VersionCase{"abc", 0u}, VersionCase{"2.0.x", 0u},
                      VersionCase{"2..45", 0u}, VersionCase{"2.0.-1", 0u}, VersionCase{"2.0.4294967296", 0u},
                      VersionCase{"2.0.", 0u}, VersionCase{"2.0.4 5", 0u}));

TEST(ParseStringVersion, OrdersVersionsAsNumbersNotAsTexts) {
  // As texts 2.0.9 would sort after 2.0.23; as numbers 2000009000 is below 2000023000.
  EXPECT_LT(ParseStringVersion("2.0.9"), ParseStringVersion("2.0.23"));
  EXPECT_LT(ParseStringVersion("2.0.35"), ParseStringVersion("2.0.35.1"));
  EXPECT_LT(ParseStringVersion("2.0.35.1"), ParseStringVersion("2.0.36"));
  EXPECT_LT(ParseStringVersion("2.0.36.1"), ParseStringVersion("2.0.37"));
  EXPECT_LT(ParseStringVersion("2.0.99"), ParseStringVersion("2.1.0"));
}

TEST(ParseStringVersion, NumbersPastThirtyTwoBitsAreUnusableRatherThanWrapped) {
  // The four parts add up to exactly the largest unsigned 32-bit value, and one more gives 0. In
  // the last case 5000 in the second place alone adds 5 * 10^9, which is already too much.
  EXPECT_EQ(ParseStringVersion("4.294.967.295"), 4'294'967'295u);
  EXPECT_EQ(ParseStringVersion("4.294.967.296"), 0u);
  EXPECT_EQ(ParseStringVersion("5.0.0"), 0u);
  EXPECT_EQ(ParseStringVersion("2.5000.0"), 0u);
}

// The two patch lists as the scenes bind them, with recording stand-ins.
const std::vector<std::string> kPreloaderVersions = {"2.0.40", "2.0.41", "2.0.43", "2.0.44", "2.0.45"};
// The two lists have just 2.0.45 in common, so a log shows which list ran.
const std::vector<std::string> kHomeVersions = {"2.0.9",  "2.0.23",   "2.0.24", "2.0.26", "2.0.35", "2.0.35.1",
                                                "2.0.36", "2.0.36.1", "2.0.37", "2.0.38", "2.0.45"};

// Owns the recording patches and hands out raw pointers, so a list must outlive the controllers
// built from it.
class PatchList {
 public:
  PatchList(const std::vector<std::string>& versions, std::vector<std::string>& log) {
    for (const auto& version : versions) patches.push_back(std::make_unique<RecordingPatch>(version, log));
  }
  std::vector<IPatch*> Pointers() {
    std::vector<IPatch*> out;
    for (auto& patch : patches) out.push_back(patch.get());
    return out;
  }
  RecordingPatch& At(const std::string& version) {
    for (auto& patch : patches)
      if (patch->Version() == version) return *patch;
    // An unknown version throws, so a mistyped one in a test fails at once.
    throw std::out_of_range(version);
  }
  std::vector<std::unique_ptr<RecordingPatch>> patches;
};

class PatchControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Held in the last member, so the subscription ends before the storage and the counter it uses
    // are gone.
    writes = std::make_unique<engine::Subscription>(storage.OnDataChanged.Subscribe([this] { ++writeCount; }));
  }
  // Seeds the version of an earlier run. SetData itself announces a change, so the counter is
  // reset and then counts what the controller writes.
  void Store(std::optional<std::string> version) {
    storage.SetData(std::any(PatchStorageData{std::move(version)}));
    writeCount = 0;
  }

  PatchStorage storage;
  FakeInstalledVersion running;
  std::vector<std::string> log;
  int writeCount = 0;
  std::unique_ptr<engine::Subscription> writes;
};

TEST_F(PatchControllerTest, NewPlayerAppliesNothingAndStoresTheRunningVersion) {
  PatchList list(kPreloaderVersions, log);
  PatchController controller(list.Pointers(), storage, running);
  controller.Check();
  EXPECT_TRUE(log.empty());
  // With no stored version there is no range to apply, and the running version is written
  // directly.
  EXPECT_EQ(storage.Version(), std::optional<std::string>("2.0.45"));
  EXPECT_EQ(writeCount, 1);
}

TEST_F(PatchControllerTest, UpgradeAppliesThePatchesAboveStoredAndNotAboveRunningInListOrder) {
  Store("2.0.43");
  PatchList list(kPreloaderVersions, log);
  PatchController controller(list.Pointers(), storage, running);
  controller.Check();
  // The lower bound is excluded and the upper one included: from 2.0.43 to 2.0.45 leaves 2.0.44
  // and 2.0.45 of the five patches.
  EXPECT_EQ(log, (std::vector<std::string>{"2.0.44", "2.0.45"}));
  // Each patch sees the version stored before the check, and no completion callback.
  EXPECT_EQ(list.At("2.0.45").lastPrevVersion, std::optional<std::string>("2.0.43"));
  EXPECT_FALSE(list.At("2.0.45").gotOnDone);
  EXPECT_EQ(storage.Version(), std::optional<std::string>("2.0.45"));
}

TEST_F(PatchControllerTest, FourPartVersionsSortBetweenTheirNeighbours) {
  Store("2.0.35");
  running.version = "2.0.36";
  PatchList list(kHomeVersions, log);
  PatchController controller(list.Pointers(), storage, running);
  controller.Check();
  EXPECT_EQ(log, (std::vector<std::string>{"2.0.35.1", "2.0.36"}));
}

// What a patch writes and the new version are one change: the version is never saved
// before the patch's records.
TEST_F(PatchControllerTest, ThePatchesAndTheNewVersionAreSavedInOneChange) {
  Store("2.0.43");
  fakes::CountingTransactions transactions;
  std::vector<bool> inScope;
  // Subscribed after Store, so the seeding write is not recorded. It notes whether a transaction
  // was open at the moment the storage announced its change.
  auto seen = storage.OnDataChanged.Subscribe([&] { inScope.push_back(transactions.InScope()); });
  PatchList list(kPreloaderVersions, log);
  PatchController controller(list.Pointers(), storage, running, &transactions);
  controller.Check();
  EXPECT_EQ(log, (std::vector<std::string>{"2.0.44", "2.0.45"}));
  // One entry means a single write, and its value shows that the write happened inside the
  // transaction.
  EXPECT_EQ(inScope, (std::vector<bool>{true}));
  EXPECT_EQ(transactions.opened, 1);
  // The transaction was closed again by the time Check returned.
  EXPECT_EQ(transactions.depth, 0);
}

TEST_F(PatchControllerTest, EqualVersionsReturnWithoutWriting) {
  Store("2.0.45");
  PatchList list(kPreloaderVersions, log);
  PatchController controller(list.Pointers(), storage, running);
  controller.Check();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(writeCount, 0);
}

TEST_F(PatchControllerTest, DowngradeAppliesNothingAndALaterUpgradeAppliesAgain) {
  Store("2.0.45");
  running.version = "2.0.43";
  PatchList list(kPreloaderVersions, log);
  PatchController controller(list.Pointers(), storage, running);
  controller.Check();
  EXPECT_TRUE(log.empty());
  // The lower version is stored although no patch ran. The later upgrade therefore applies 2.0.44
  // and 2.0.45 to data that had already been at 2.0.45, so a patch can meet its own earlier
  // changes.
  EXPECT_EQ(storage.Version(), std::optional<std::string>("2.0.43"));

  running.version = "2.0.45";
  // The same controller sees the new running version because it is read at the check, not kept
  // from construction.
  controller.Check();
  EXPECT_EQ(log, (std::vector<std::string>{"2.0.44", "2.0.45"}));
}

TEST_F(PatchControllerTest, UnusableStoredOrRunningVersionAppliesNothingButStoresRunning) {
  PatchList list(kPreloaderVersions, log);
  PatchController controller(list.Pointers(), storage, running);
  Store("abc");
  controller.Check();
  EXPECT_TRUE(log.empty());
  // The unusable text is replaced by the running version, so the next check has a proper starting
  // point.
  EXPECT_EQ(storage.Version(), std::optional<std::string>("2.0.45"));

  Store("2.0.40");
  running.version = "";
  controller.Check();
  EXPECT_TRUE(log.empty());
  // The running text is stored as it stands, even when empty, and takes the place of 2.0.40.
  EXPECT_EQ(storage.Version(), std::optional<std::string>(""));
}

TEST_F(PatchControllerTest, AFailingPatchStopsTheCheckAndKeepsTheStoredVersion) {
  Store("2.0.40");
  PatchList list(kPreloaderVersions, log);
  list.At("2.0.43").fail = true;
  PatchController controller(list.Pointers(), storage, running);
  EXPECT_THROW(controller.Check(), std::runtime_error);
  // 2.0.41 ran before the failure, 2.0.43 threw without being logged, and the later patches were
  // not reached.
  EXPECT_EQ(log, (std::vector<std::string>{"2.0.41"}));
  EXPECT_EQ(storage.Version(), std::optional<std::string>("2.0.40"));
  EXPECT_EQ(writeCount, 0);

  // The next start retries from the same version.
  list.At("2.0.43").fail = false;
  controller.Check();
  // The log still holds the first attempt, so 2.0.41 appears twice: a patch that succeeded before
  // the failure is applied again on the retry.
  EXPECT_EQ(log, (std::vector<std::string>{"2.0.41", "2.0.41", "2.0.43", "2.0.44", "2.0.45"}));
}

TEST_F(PatchControllerTest, InitializeLogsAFailureSoTheScopeGoesOn) {
  Store("2.0.40");
  PatchList list(kPreloaderVersions, log);
  list.At("2.0.41").fail = true;
  PatchController controller(list.Pointers(), storage, running);
  std::vector<std::string> lines;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Exception) lines.push_back(line);
  });
  // The level is shared by the whole program, so it is put back right after the call under test.
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  // Check passes a patch's exception on to its caller, while Initialize catches it and logs it.
  EXPECT_NO_THROW(controller.Initialize());
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("PatchController"), std::string::npos);
  EXPECT_EQ(storage.Version(), std::optional<std::string>("2.0.40"));
  EXPECT_EQ(controller.InitializationOrder(), app::EInitializationOrder::PatchController);
}

TEST_F(PatchControllerTest, TheHomeListRunsOnlyWhenThePreloaderCheckDidNotComplete) {
  // 2.0.37 lies below the whole preloader list, so a completed check applies all five of its
  // patches.
  Store("2.0.37");
  std::vector<std::string> preloaderLog;
  std::vector<std::string> homeLog;
  PatchList preloader(kPreloaderVersions, preloaderLog);
  PatchList home(kHomeVersions, homeLog);
  // The two controllers are linked by the storage alone: once the first has stored the running
  // version, the second finds equal versions and does nothing.
  PatchController preloaderController(preloader.Pointers(), storage, running);
  PatchController homeController(home.Pointers(), storage, running);

  preloaderController.Initialize();
  preloaderController.Check();  // the start-up step repeats it
  homeController.Initialize();
  EXPECT_EQ(preloaderLog, kPreloaderVersions);
  EXPECT_TRUE(homeLog.empty());

  // Reached without a completed preloader check, the home list applies its own patches.
  Store("2.0.37");
  homeController.Initialize();
  // From 2.0.37 the home list has two versions left, 2.0.38 and 2.0.45.
  EXPECT_EQ(homeLog, (std::vector<std::string>{"2.0.38", "2.0.45"}));
  EXPECT_EQ(storage.Version(), std::optional<std::string>("2.0.45"));
}

TEST(PatchStorage, CodecKeepsNullAndRejectsOtherShapes) {
  PatchStorageData record;
  ASSERT_TRUE(ReadRecord(R"({"Version":null})", record));
  EXPECT_FALSE(record.Version);
  ASSERT_TRUE(ReadRecord(R"({"Version":"2.0.45"})", record));
  EXPECT_EQ(record.Version, std::optional<std::string>("2.0.45"));
  EXPECT_FALSE(ReadRecord(R"({"Version":45})", record));
  // A null member means no version, but a null in place of the whole record is refused.
  EXPECT_FALSE(ReadRecord("null", record));
  EXPECT_EQ(WriteRecord(PatchStorageData{}), R"({"Version":null})");
  EXPECT_EQ(WriteRecord(PatchStorageData{"2.0.9"}), R"({"Version":"2.0.9"})");
}

TEST(PatchStorage, SetVersionWritesOnlyChangesAndSetDataAnnouncesTheRecord) {
  PatchStorage storage;
  int writes = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++writes; });
  // A new storage has no version, so setting none changes nothing and announces nothing.
  storage.SetVersion(std::nullopt);
  EXPECT_EQ(writes, 0);
  storage.SetVersion("2.0.45");
  storage.SetVersion("2.0.45");
  EXPECT_EQ(writes, 1);
  const std::any notARecord = std::string("2.0.9");
  storage::IDataStorage& asStorage = storage;
  // A value of another type is ignored: no announcement follows, even though the text inside would
  // be a usable version.
  asStorage.SetData(notARecord);
  EXPECT_EQ(writes, 1);
  asStorage.SetData(std::any(PatchStorageData{"2.0.9"}));
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(storage.Version(), std::optional<std::string>("2.0.9"));
  EXPECT_EQ(storage.Key(), "PatchStorageData");
}

}  // namespace
}  // namespace config
