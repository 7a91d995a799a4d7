/*
 * Checks the three storages behind remote levels: level hashes, variant choices and downloaded
 * archive names. Each test writes through a storage's methods, then reads back the values and the
 * number of change notifications, because whether a write raises one is part of its contract and
 * differs from method to method. Record reading and writing are covered too, including shapes that
 * must be refused. A counter is attached after any writes meant as setup, so those are not
 * counted.
 */
#include "board/loading/remote_level_storages.h"

#include <gtest/gtest.h>

namespace {

using board::ArchiveKeysData;
using board::ArchiveKeysStorage;
using board::RemoteABXLevelsData;
using board::RemoteABXLevelsStorage;
using board::RemoteLevelHashesData;
using board::RemoteLevelsHashStorage;

// The callback captures this, so a counter must stay where it was built for as long as it is
// subscribed. count is declared before subscription, so it is zero before any callback can run.
struct ChangeCounter {
  explicit ChangeCounter(storage::IDataStorage& storage)
      : subscription(storage.OnDataChanged.Subscribe([this] { ++count; })) {}
  int count = 0;
  engine::Subscription subscription;
};

TEST(RemoteLevelsHashStorage, WritesUpdateOrAppendAndRaiseEveryTime) {
  RemoteLevelsHashStorage storage;
  ChangeCounter changes(storage);
  EXPECT_EQ(storage.ReadHash("QZ_1"), std::nullopt);

  // The second write repeats the same value and still raises, so four writes give four changes but
  // only two entries.
  storage.WriteHash("QZ_1", "aa");
  storage.WriteHash("QZ_1", "aa");
  storage.WriteHash("QZ_2", "bb");
  storage.WriteHash("QZ_1", "cc");

  EXPECT_EQ(changes.count, 4);
  EXPECT_EQ(storage.ReadHash("QZ_1"), "cc");
  EXPECT_EQ(storage.Data().Hashes.size(), 2u);
  EXPECT_EQ(storage.AllLevelName(), (std::set<std::string>{"QZ_1", "QZ_2"}));
}

TEST(RemoteLevelsHashStorage, RemoveLevelsRaisesOnceEvenWhenNothingIsRemoved) {
  RemoteLevelsHashStorage storage;
  storage.WriteHash("QZ_1", "aa");
  storage.WriteHash("QZ_2", "bb");
  ChangeCounter changes(storage);

  storage.RemoveLevels({});
  EXPECT_EQ(changes.count, 1);
  // QZ_9 was never written. Unknown names are skipped without stopping the removal of the known
  // ones, and the whole call raises one change.
  storage.RemoveLevels({"QZ_1", "QZ_9"});
  EXPECT_EQ(changes.count, 2);
  EXPECT_EQ(storage.ReadHash("QZ_1"), std::nullopt);
  EXPECT_EQ(storage.ReadHash("QZ_2"), "bb");
  // The index follows the shifted list.
  storage.WriteHash("QZ_2", "dd");
  EXPECT_EQ(storage.Data().Hashes.size(), 1u);
  EXPECT_EQ(storage.Data().Hashes[0].Hash, "dd");
}

TEST(RemoteLevelsHashStorage, LoadedRecordReplacesTheIndexAndKeepsTheLastOfDuplicates) {
  RemoteLevelsHashStorage storage;
  storage.WriteHash("QZ_7", "old");
  RemoteLevelHashesData loaded;
  // Both entries share the key QZ_1. The later hash wins on loading, and the record written back
  // holds a single entry, so the duplicate does not return on the next save.
  ASSERT_TRUE(board::ReadRecord(R"({"Hashes":[{"Key":"QZ_1","Hash":"aa"},{"Key":"QZ_1","Hash":"bb"}]})", loaded));
  storage.SetData(std::any(loaded));

  EXPECT_EQ(storage.ReadHash("QZ_1"), "bb");
  EXPECT_EQ(storage.ReadHash("QZ_7"), std::nullopt);
  EXPECT_EQ(storage.WriteRecord(), R"({"Hashes":[{"Hash":"bb","Key":"QZ_1"}]})");
  storage.SetData(std::any(std::string("not a record")));  // ignored
  EXPECT_EQ(storage.ReadHash("QZ_1"), "bb");
}

TEST(RemoteLevelRecords, RoundTripAndRefuseWrongShapes) {
  RemoteABXLevelsData abx;
  abx.CountLineLevel = 2;
  abx.LineLevel = 1;
  abx.Levels.push_back({"QZ_5", "", {"QZ_5_A", "QZ_5_B"}, "pack"});
  abx.Levels.push_back({"QZ_6", "QZ_6_B", {"QZ_6_A", "QZ_6_B"}, "pack"});
  RemoteABXLevelsData abxBack;
  ASSERT_TRUE(board::ReadRecord(board::WriteRecord(abx), abxBack));
  EXPECT_EQ(abxBack, abx);
  EXPECT_NE(board::WriteRecord(abx).find(R"("ActiveLevel":null)"), std::string::npos);

  ArchiveKeysData keys{{"a.zip", "b.zip"}};
  ArchiveKeysData keysBack;
  ASSERT_TRUE(board::ReadRecord(board::WriteRecord(keys), keysBack));
  EXPECT_EQ(keysBack, keys);

  RemoteLevelHashesData hashes;
  // The refused shapes are an object where a list belongs, a bare null and a text where a number
  // belongs. A null list inside a valid object is accepted.
  EXPECT_FALSE(board::ReadRecord(R"({"Hashes":{"Key":"QZ_1"}})", hashes));
  EXPECT_FALSE(board::ReadRecord("null", hashes));
  EXPECT_FALSE(board::ReadRecord(R"({"LineLevel":"one"})", abxBack));
  EXPECT_TRUE(board::ReadRecord(R"({"Levels":null})", abxBack));
  // abxBack took LineLevel 1 from the round trip above, so -1 shows that the old value does not
  // survive reading a record that leaves the field out.
  EXPECT_EQ(abxBack.LineLevel, -1);
}

TEST(RemoteABXLevelsStorage, UpdateKeepsTheChoiceAndRaisesNothing) {
  RemoteABXLevelsStorage storage;
  ChangeCounter changes(storage);
  storage.UpdateABXLevel("QZ_5", {"QZ_5_A", "QZ_5_B"}, "pack1");
  EXPECT_EQ(changes.count, 0);
  EXPECT_EQ(storage.GetABXActiveLevel("QZ_5"), std::nullopt);

  storage.SetABXActiveLevel("QZ_5", "QZ_5_B");
  storage.UpdateABXLevel("QZ_5", {"QZ_5_B", "QZ_5_C"}, "pack2");
  // The one change comes from SetABXActiveLevel. Both updates are silent, though the second
  // replaces the variants and the archive key.
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(storage.GetABXActiveLevel("QZ_5"), "QZ_5_B");
  EXPECT_EQ(storage.GetABXLevels("QZ_5"), (std::vector<std::string>{"QZ_5_B", "QZ_5_C"}));
  EXPECT_EQ(storage.GetABXArchiveKey("QZ_5_B"), "pack2");
  // The archive key answers chosen variant names only.
  EXPECT_EQ(storage.GetABXArchiveKey("QZ_5"), "");
  EXPECT_EQ(storage.AllActiveLevel(), std::set<std::string>{"QZ_5_B"});

  // An empty variant list reads back as nullopt, the same answer as for the unknown QZ_9, so
  // callers cannot tell the two apart.
  storage.UpdateABXLevel("QZ_6", {}, "pack2");
  EXPECT_EQ(storage.GetABXLevels("QZ_6"), std::nullopt);
  EXPECT_EQ(storage.GetABXLevels("QZ_9"), std::nullopt);
}

TEST(RemoteABXLevelsStorage, LineCountersSaveAsTheirRulesSay) {
  RemoteABXLevelsStorage storage;
  ChangeCounter changes(storage);
  EXPECT_EQ(storage.OneLineLevel(), -1);
  // The two setters differ. SetCountLineLevel is silent for 0 on a fresh storage and for a
  // repeated 3, which leaves one change; SetOneLineLevel raises on both calls with 2, which makes
  // three.
  storage.SetCountLineLevel(0);
  EXPECT_EQ(changes.count, 0);
  storage.SetCountLineLevel(3);
  storage.SetCountLineLevel(3);
  EXPECT_EQ(changes.count, 1);
  storage.SetOneLineLevel(2);
  storage.SetOneLineLevel(2);
  EXPECT_EQ(changes.count, 3);
}

TEST(ArchiveKeysStorage, AddsANameOnce) {
  ArchiveKeysStorage storage;
  ChangeCounter changes(storage);
  storage.AddArchiveName("pack.zip");
  storage.AddArchiveName("pack.zip");
  EXPECT_EQ(changes.count, 1);
  EXPECT_TRUE(storage.IsDownloadedArchive("pack.zip"));
  EXPECT_FALSE(storage.IsDownloadedArchive("pack"));
  // A name added after Dispose reaches no listener, so the count stays at 1.
  storage.Dispose();
  storage.AddArchiveName("other.zip");
  EXPECT_EQ(changes.count, 1);
}

}  // namespace
