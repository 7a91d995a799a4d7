/*
 * Checks how archives are opened, listed, read and unpacked, using archives that a builder makes
 * in memory. The name rules are tested through two free functions; the other tests run in a
 * fixture that makes a fresh temporary root and removes it afterwards. A typical unpack test
 * builds an archive, opens it, unpacks into the target, then compares both the returned result and
 * the folder on disk, because a correct list alone would not prove what was written. Refused
 * entries show up in the result by their full archive name.
 */
#include "engine/zip/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fakes/zip_builder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode and a whole-buffer copy keep zero bytes and line endings as they are. A file that
// cannot be opened gives an empty string, not an error, so a comparison with non-empty text also
// proves that the file exists.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of a string.
  // The root is taken from that buffer only after the call; before it, the path still holds the
  // pattern. The target is only named here: tests that need it beforehand create it themselves.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "diner-zip-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    target = root / "data" / "levels";
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
  // Two levels below the root, so a name that climbs one level out, such as ../escape.json, would
  // land in root/data and can be looked for there.
  fs::path target;
};

struct NameCase {
  const char* name;
  bool safe;
};

// The rule works on whole components: dots inside a name pass (a.b.json), a component that is just
// . or .. does not, wherever it stands. One trailing slash is a directory name and passes, while
// an empty component in the middle (a//b.json) fails. Backslashes and drive prefixes are refused
// on every platform, even C:evil.json, which has no slash at all.
TEST(ZipEntryNames, OnlyRelativeForwardSlashNamesWithoutDotComponentsAreSafe) {
  const NameCase cases[] = {
      {"QZ_1.json", true},
      {"levels/QZ_1.json", true},
      {"levels/", true},
      {"a.b.json", true},
      {"", false},
      {"/etc/passwd", false},
      {"../evil.json", false},
      {"levels/../../evil.json", false},
      {"levels/..", false},
      {"./QZ_1.json", false},
      {"a//b.json", false},
      {"levels\\evil.json", false},
      {"..\\evil.json", false},
      {"C:/evil.json", false},
      {"C:evil.json", false},
      {"/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsSafeZipEntryName(c.name), c.safe) << c.name;
}

TEST(ZipEntryNames, FileNameIsTheLastComponent) {
  EXPECT_EQ(engine::ZipEntryFileName("levels/sub/QZ_3.json"), "QZ_3.json");
  EXPECT_EQ(engine::ZipEntryFileName("QZ_3.json"), "QZ_3.json");
  // Nothing follows the last slash, so a directory entry yields an empty file name.
  EXPECT_EQ(engine::ZipEntryFileName("levels/"), "");
}

TEST_F(ZipArchiveTest, ListsAndReadsEntriesFromFileAndMemory) {
  fakes::ZipBuilder builder;
  // The explicit length 3 matters: built from the literal alone, the string would end at the zero
  // byte and hold just "a".
  builder.Add("levels/").Add("levels/QZ_1.json", R"({"Difficulty":1})").Add("QZ_2.json", std::string("a\0b", 3));
  const fs::path file = root / "pack.zip";
  builder.WriteTo(file.string());

  auto fromFile = engine::ZipArchive::OpenFile(file.string());
  auto fromMemory = engine::ZipArchive::OpenMemory(ReadAll(file));
  ASSERT_TRUE(fromFile) << fromFile.Error().Text();
  ASSERT_TRUE(fromMemory) << fromMemory.Error().Text();
  // Both ways of opening must give the same answers, so one set of checks runs over the two
  // archives.
  for (auto* archive : {fromFile->get(), fromMemory->get()}) {
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(archive->Entries().size(), 3u);
    // Entries keep the order in which they were added, directories included, which is why indexes
    // can be used here.
    EXPECT_EQ(archive->Entries()[0].name, "levels/");
    EXPECT_TRUE(archive->Entries()[0].isDirectory);
    EXPECT_EQ(archive->Entries()[2].size, 3u);
    EXPECT_EQ(archive->ReadText("levels/QZ_1.json"), R"({"Difficulty":1})");
    EXPECT_EQ(archive->ReadText("QZ_2.json"), std::string("a\0b", 3));
    // An unknown name gives no value, which callers can tell apart from an entry with empty text.
    EXPECT_EQ(archive->ReadText("missing.json"), std::nullopt);
  }
}

TEST_F(ZipArchiveTest, BrokenOrMissingArchivesDoNotOpen) {
  const auto noZip = engine::ZipArchive::OpenMemory("this is no zip archive");
  ASSERT_FALSE(noZip);
  EXPECT_FALSE(noZip.Error().reason.empty());
  const auto missing = engine::ZipArchive::OpenFile((root / "none.zip").string());
  ASSERT_FALSE(missing);
  // The error names the path it was asked to open, so a caller can report it without adding the
  // path.
  EXPECT_EQ(missing.Error().file, (root / "none.zip").string());
  EXPECT_FALSE(missing.Error().reason.empty());
  // A cut archive: the central directory is gone.
  const std::string whole = fakes::ZipBuilder().Add("QZ_1.json", "{}").Bytes();
  EXPECT_FALSE(engine::ZipArchive::OpenMemory(whole.substr(0, whole.size() / 2)));
}

TEST_F(ZipArchiveTest, UnpackFlatRefusesEscapingAndAbsoluteNamesAndFlattensTheRest) {
  // At 1024 bytes a chunk, 3000 bytes make two full chunks and a last one of 952, so a short final
  // chunk is covered too.
  const std::string big(3000, 'x');
  const auto opened = engine::ZipArchive::OpenMemory(fakes::ZipBuilder()
                                                         .Add("levels/")
                                                         .Add("levels/sub/QZ_1.json", "one")
                                                         .Add("../escape.json", "bad")
                                                         .Add("levels/../../escape2.json", "bad")
                                                         .Add("/tmp/absolute.json", "bad")
                                                         .Add("..\\windows.json", "bad")
                                                         .Add("C:/drive.json", "bad")
                                                         .Add("QZ_2.json", big)
                                                         .Bytes());
  ASSERT_TRUE(opened) << opened.Error().Text();
  const auto& archive = *opened;

  // The target does not exist yet, so unpacking has to create it along with its parent.
  const auto result = archive->UnpackFlat(target.string());

  // Refused names do not make the unpack fail: ok stays true, the good entries are written and the
  // refused ones are only listed. The directory entry levels/ appears in neither list.
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.files, (std::vector<std::string>{"QZ_1.json", "QZ_2.json"}));
  EXPECT_EQ(result.refused, (std::vector<std::string>{"../escape.json", "levels/../../escape2.json",
                                                      "/tmp/absolute.json", "..\\windows.json", "C:/drive.json"}));
  EXPECT_EQ(ReadAll(target / "QZ_1.json"), "one");
  EXPECT_EQ(ReadAll(target / "QZ_2.json"), big);  // copied through several 1024-byte chunks
  EXPECT_FALSE(fs::exists(root / "data" / "escape.json"));
  EXPECT_FALSE(fs::exists(root / "escape2.json"));
  EXPECT_FALSE(fs::exists("/tmp/absolute.json"));
  std::size_t filesInTarget = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(target)) ++filesInTarget;
  // Exactly the two files listed in the result, with no levels or sub folder beside them.
  EXPECT_EQ(filesInTarget, 2u);  // no leftovers of the copies
}

// Content packs keep their folders; the names are checked as for the flat unpack, and a
// sub-folder linked out of the target is not followed.
TEST_F(ZipArchiveTest, UnpackKeepsSubFoldersAndRefusesNamesThatLeaveTheFolder) {
  fs::create_directories(target);
  fs::create_directories(root / "elsewhere");
  // The link must be in place before unpacking. The name linked/planted.png breaks no rule for
  // names; only resolving it on disk shows that it leads to root/elsewhere.
  fs::create_directory_symlink(root / "elsewhere", target / "linked");
  const auto opened = engine::ZipArchive::OpenMemory(fakes::ZipBuilder()
                                                         .Add("sprites/")
                                                         .Add("sprites/story/garden.png", "garden")
                                                         .Add("sprites/porch.png", "porch")
                                                         .Add("sprites/../../escape.png", "bad")
                                                         .Add("linked/planted.png", "bad")
                                                         .Add("/tmp/absolute.png", "bad")
                                                         .Bytes());
  ASSERT_TRUE(opened) << opened.Error().Text();

  const auto result = (*opened)->Unpack(target.string());

  EXPECT_TRUE(result.ok) << result.error;
  // Here the files are reported by their path below the target, not by the last component as in
  // the flat unpack.
  EXPECT_EQ(result.files, (std::vector<std::string>{"sprites/story/garden.png", "sprites/porch.png"}));
  EXPECT_EQ(result.refused,
            (std::vector<std::string>{"sprites/../../escape.png", "linked/planted.png", "/tmp/absolute.png"}));
  EXPECT_EQ(ReadAll(target / "sprites" / "story" / "garden.png"), "garden");
  EXPECT_EQ(ReadAll(target / "sprites" / "porch.png"), "porch");
  EXPECT_FALSE(fs::exists(root / "data" / "escape.png"));
  EXPECT_FALSE(fs::exists(root / "elsewhere" / "planted.png"));
}

TEST_F(ZipArchiveTest, UnpackReplacesAFileAndNeverWritesThroughALinkPlantedAtTheTarget) {
  fs::create_directories(target);
  const fs::path outside = root / "outside.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // archive is unpacked.
  std::ofstream(outside) << "keep";
  fs::create_symlink(outside, target / "QZ_1.json");
  std::ofstream(target / "QZ_2.json") << "old";

  const auto opened =
      engine::ZipArchive::OpenMemory(fakes::ZipBuilder().Add("QZ_1.json", "one").Add("QZ_2.json", "new").Bytes());
  ASSERT_TRUE(opened) << opened.Error().Text();
  const auto& archive = *opened;
  const auto result = archive->UnpackFlat(target.string());

  EXPECT_EQ(ReadAll(outside), "keep");
  // The planted link resolves outside the folder and is refused.
  EXPECT_EQ(result.refused, std::vector<std::string>{"QZ_1.json"});
  // An ordinary file of the same name is replaced, and the refusal of the entry before it does not
  // stop this one.
  EXPECT_EQ(ReadAll(target / "QZ_2.json"), "new");
}

}  // namespace

namespace {

// Archives built here stand in for hostile ones: zeros compress a thousandfold, so a
// few kilobytes unpack to megabytes. Each is refused whole: the file already in the
// folder stays and nothing else is written.
TEST_F(ZipArchiveTest, OversizedCollidingOrCrowdedArchivesAreRefusedWholeAndTheFolderStaysAsItWas) {
  fs::create_directories(target);
  std::ofstream(target / "QZ_1.json") << "old";
  const std::string overEntry(engine::ZipArchive::kMaxEntryBytes + 1, '\0');
  const std::string fullEntry(engine::ZipArchive::kMaxEntryBytes, '\0');
  fakes::ZipBuilder overTotal;
  // The loop adds one entry more than fits: 67108864 / 8388608 = 8, so n runs from 0 to 8 and nine
  // full entries are made. None is over the limit for one entry, so only the sum can cause the
  // refusal.
  for (std::uint64_t n = 0; n * engine::ZipArchive::kMaxEntryBytes <= engine::ZipArchive::kMaxUnpackedBytes; ++n)
    overTotal.Add("QZ_" + std::to_string(n + 10) + ".json", fullEntry);
  // The error is a part of the expected message, searched for within the whole text.
  struct Case {
    const char* name;
    fakes::ZipBuilder archive;
    const char* error;
  } const cases[] = {
      {"one entry over its limit", fakes::ZipBuilder().Add("QZ_1.json", "new").Add("bomb.json", overEntry),
       "bomb.json: entry: declares 8388609 bytes, over the limit of 8388608 bytes; nothing was unpacked"},
      {"all entries over the limit", overTotal, "over the limit of 67108864 bytes; nothing was unpacked"},
      {"two entries on one file name",
       fakes::ZipBuilder().Add("a/QZ_1.json", "new").Add("b/QZ_2.json", "2").Add("b/QZ_1.json", "other"),
       "b/QZ_1.json: entry: would unpack to the same file QZ_1.json as a/QZ_1.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto archive = engine::ZipArchive::OpenMemory(c.archive.Bytes());
    ASSERT_TRUE(archive) << archive.Error().Text();
    // Opening succeeds in these cases; it is the unpack that refuses. In the first and last case a
    // good QZ_1.json comes before the offending entry, so the check has to cover the whole archive
    // before the first write, or "old" would already be lost.
    const auto result = (*archive)->UnpackFlat(target.string());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_TRUE(result.files.empty());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(target)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"QZ_1.json"});
    EXPECT_EQ(ReadAll(target / "QZ_1.json"), "old");
  }
  // Reading one entry has the same limit.
  const auto bomb = engine::ZipArchive::OpenMemory(fakes::ZipBuilder().Add("bomb.json", overEntry).Bytes());
  ASSERT_TRUE(bomb) << bomb.Error().Text();
  // Too large an entry reads as no value, the same answer as for a missing name.
  EXPECT_FALSE((*bomb)->ReadText("bomb.json").has_value());
}

TEST_F(ZipArchiveTest, AnArchiveOfMoreEntriesThanTheLimitDoesNotOpen) {
  fakes::ZipBuilder crowded;
  // The <= makes names e0 to e10000, which is 10001 entries, one over the limit.
  for (std::size_t i = 0; i <= engine::ZipArchive::kMaxEntries; ++i) crowded.Add("e" + std::to_string(i));
  const std::string file = (root / "crowded.zip").string();
  crowded.WriteTo(file);
  const auto fromFile = engine::ZipArchive::OpenFile(file);
  ASSERT_FALSE(fromFile);
  EXPECT_EQ(fromFile.Error().Text(), file + ": archive: 10001 entries, over the limit of 10000");
  const auto fromMemory = engine::ZipArchive::OpenMemory(ReadAll(file));
  ASSERT_FALSE(fromMemory);
  // Only the part about the count is compared, since there is no file path here to expect in front
  // of it.
  EXPECT_NE(fromMemory.Error().Text().find("archive: 10001 entries, over the limit of 10000"), std::string::npos)
      << fromMemory.Error().Text();
}

}  // namespace
