/*
 * Checks where a level's text comes from and which name a level is opened under. LevelDataProvider
 * chooses between a built-in file in the content folder and a downloaded one in the data folder,
 * and the hash storage decides: the download counts only while a recorded digest matches its
 * bytes. The name tests follow a number to a level name, then through the variant chooser, with
 * the last run level in the progress storage telling a first open from a repeat.
 */
#include "board/loading/level_data_sources.h"

#include <gtest/gtest.h>

#include "app/resource_provider.h"
#include "board/loading/level_abx.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/remote_level_storages.h"
#include "engine/digest/md5.h"
#include "remote_levels_support.h"

namespace {

using namespace remote_levels_test;
using board::ELevelDifficulty;

class LevelDataProviderTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration: settings is ready when provider takes it,
  // and builtIn, though declared after provider, is ready when the body writes it.
  LevelDataProviderTest()
      : resources(folders.content, fibers),
        serializer(checked),
        provider(serializer, hashes, resources, settings, folders.data.string()) {
    WriteAll(folders.content / "levels" / "QZ_1.json", builtIn);
  }

  // Puts a downloaded copy in place and records `hash` for it.
  void Download(const std::string& name, const std::string& text, const std::string& hash) {
    WriteAll(folders.data / "levels" / (name + ".json"), text);
    hashes.WriteHash(name, hash);
  }

  TempFolders folders;
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources;
  board::CheckedLevelDataSerializer checked;
  board::LevelDataSerializer serializer;
  board::RemoteLevelsHashStorage hashes;
  board::LevelDataConfigProviderSettings settings{"levels", "LevelArchives", "", "levels"};
  board::LevelDataProvider provider;
  // The two texts differ in difficulty, so a NORMAL or EXPERT answer tells which copy was read.
  const std::string builtIn = LevelText(ELevelDifficulty::NORMAL);
  const std::string downloaded = LevelText(ELevelDifficulty::EXPERT);
};

TEST_F(LevelDataProviderTest, DownloadedCopyWinsOnlyWithARecordedMatchingDigestAndAFile) {
  struct Case {
    const char* what;
    bool writeFile;
    bool recordHash;
    bool digestMatches;
    ELevelDifficulty expected;
  };
  const Case cases[] = {
      {"no hash: built-in", true, false, true, ELevelDifficulty::NORMAL},
      {"hash, file, digest matches: downloaded", true, true, true, ELevelDifficulty::EXPERT},
      {"hash, no file: built-in", false, true, true, ELevelDifficulty::NORMAL},
      {"hash, file, digest differs: built-in", true, true, false, ELevelDifficulty::NORMAL},
  };
  for (const auto& c : cases) {
    std::error_code ec;
    // File and hash are both cleared, since a leftover from the row before would decide this one.
    fs::remove_all(folders.data / "levels", ec);
    hashes.RemoveLevels({"QZ_1"});
    if (c.writeFile) WriteAll(folders.data / "levels" / "QZ_1.json", downloaded);
    if (c.recordHash)
      hashes.WriteHash("QZ_1", c.digestMatches ? engine::Md5::HexDigest(downloaded) : engine::Md5::HexDigest("other"));

    EXPECT_EQ(provider.GetDifficulty("QZ_1"), c.expected) << c.what;
    const auto level = provider.LoadData("QZ_1");
    ASSERT_NE(level, nullptr) << c.what;
    EXPECT_EQ(level->Difficulty, c.expected) << c.what;
  }
}

TEST_F(LevelDataProviderTest, MismatchIsLoggedAndRemovingTheHashGoesBackToTheBuiltInText) {
  LogLines log;
  // The digest recorded is that of the built-in text, so it cannot match the downloaded bytes.
  Download("QZ_1", downloaded, engine::Md5::HexDigest(builtIn));
  EXPECT_EQ(provider.LoadText("QZ_1"), builtIn);
  EXPECT_TRUE(log.Contains("does not match its digest"));

  hashes.WriteHash("QZ_1", engine::Md5::HexDigest(downloaded));
  EXPECT_EQ(provider.LoadText("QZ_1"), downloaded);
  hashes.RemoveLevels({"QZ_1"});
  EXPECT_EQ(provider.LoadText("QZ_1"), builtIn);  // the file is still there
}

TEST_F(LevelDataProviderTest, VariantWithoutBuiltInTextReadsOnlyItsDownload) {
  Download("QZ_5_B", downloaded, engine::Md5::HexDigest(downloaded));
  // The content folder holds only QZ_1 here, so any text for this name must be the download.
  ASSERT_NE(provider.LoadData("QZ_5_B"), nullptr);
  EXPECT_EQ(provider.GetGoals("QZ_5_B"), board::ScanLevelGoals(downloaded));
  EXPECT_FALSE(provider.GetGoals("QZ_5_B").empty());
}

TEST_F(LevelDataProviderTest, LevelWithoutTextOrWithBrokenText) {
  EXPECT_EQ(provider.LoadData("QZ_404"), nullptr);
  EXPECT_EQ(provider.GetDifficulty("QZ_404"), ELevelDifficulty::NORMAL);
  EXPECT_TRUE(provider.GetGoals("QZ_404").empty());

  // Not a level, but the scans still answer from the raw text.
  WriteAll(folders.content / "levels" / "QZ_2.json", R"(xx"LevelDifficulty":2,"Difficulty":1 {"Type":3,"Amount":4})");
  // The leading xx spoils the JSON for the full parse, while a search of the raw text still finds
  // its patterns.
  EXPECT_EQ(provider.LoadData("QZ_2"), nullptr);
  EXPECT_EQ(provider.GetDifficulty("QZ_2"), ELevelDifficulty::EXPERT);  // the first match wins
  ASSERT_EQ(provider.GetGoals("QZ_2").size(), 1u);
  EXPECT_EQ(provider.GetGoals("QZ_2")[0].Amount, 4);
}

TEST(StoryLevelNameProvider, NamesAndNumbers) {
  const board::StoryLevelNameProvider names("QZ_");
  EXPECT_EQ(names.GetLevelName(12), "QZ_12");
  // A number counts only when nothing but digits follows the prefix, repeated or not, and when it
  // fits 32 bits: QZ_QZ_7 gives 7, while QZ_12_B and QZ_99999999999 give -1.
  const std::pair<const char*, std::int32_t> numbers[] = {
      {"QZ_12", 12}, {"QZ_QZ_7", 7}, {"QZ_abc", -1}, {"", -1}, {"QZ_", -1}, {"QZ_12_B", -1}, {"QZ_99999999999", -1},
  };
  for (const auto& [name, number] : numbers) EXPECT_EQ(names.GetLevelNumber(name), number) << name;
}

class CountingChooser : public board::ILevelABXController {
 public:
  // A first open picks the _B variant and keeps it; later calls repeat what was kept, or nothing
  // if no first open came before.
  std::optional<std::string> GetABXLevelName(const std::string& level, bool fistOpen) override {
    calls.emplace_back(level, fistOpen);
    if (fistOpen) kept = level + "_B";
    return kept;
  }
  std::vector<std::pair<std::string, bool>> calls;
  std::optional<std::string> kept;
};

TEST(MainStoryLevelNameProvider, DrawsAVariantOnlyOnTheFirstOpenAndRecordsTheLastRun) {
  board::StoryLevelNameProvider names("QZ_");
  storage::PlayerProgressStorage progress;
  CountingChooser chooser;
  board::MainStoryLevelNameProvider provider(names, progress, chooser);
  progress.SetLevel(10);
  // The last run 9 differs from level 10, so the first call counts as a first open and records 10;
  // the second call then finds them equal.
  progress.SetLastRunLevel(9);

  EXPECT_EQ(provider.GetLevelName(), "QZ_10_B");
  EXPECT_EQ(provider.GetLevelName(), "QZ_10_B");
  EXPECT_EQ(chooser.calls, (std::vector<std::pair<std::string, bool>>{{"QZ_10", true}, {"QZ_10", false}}));
  EXPECT_EQ(progress.LastRunLevel(), 10);

  // A peek at the next level neither draws its variant nor records it as run.
  progress.SetLevel(11);
  chooser.calls.clear();
  chooser.kept.reset();
  EXPECT_EQ(provider.PeekLevelName(), "QZ_11");
  EXPECT_EQ(chooser.calls, (std::vector<std::pair<std::string, bool>>{{"QZ_11", false}}));
  EXPECT_EQ(progress.LastRunLevel(), 10);

  // Level 3 is recorded as run but draws nothing; a draw would have given QZ_3_B.
  EXPECT_EQ(provider.GetLevelNameByLevel(3), "QZ_3");
  EXPECT_EQ(progress.LastRunLevel(), 3);
  EXPECT_EQ(provider.GetName(), "Story");
  EXPECT_EQ(provider.CoreType(), storage::ECoreType::Story);
}

}  // namespace
