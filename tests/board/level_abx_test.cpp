/*
 * Checks which variant of a level the controller names, and when it gives none so that the base
 * level is played. The stored choices, hashes, files and random numbers are all held in the
 * fixture's memory. Each test fills them, makes a controller over them with Make, asks for a name
 * and then reads back what was stored and drawn. Because the stores outlive the call, a second
 * question sees what the first one saved.
 */
#include "board/loading/level_abx.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/files/files.h"

namespace {

using board::LevelABXController;

// Holds the variant lists and the player's stored choices. `saves` counts writes of either kind,
// so a test can show that nothing was stored.
class FakeVariants : public board::IRemoteABXLevelsStorage {
 public:
  std::optional<std::vector<std::string>> GetABXLevels(const std::string& level) const override {
    const auto it = variants.find(level);
    // An empty list is answered like a missing one, so the controller never receives a list with
    // no names in it.
    if (it == variants.end() || it->second.empty()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> GetABXActiveLevel(const std::string& level) const override {
    const auto it = active.find(level);
    if (it == active.end()) return std::nullopt;
    return it->second;
  }
  void SetABXActiveLevel(const std::string& level, const std::string& variant) override {
    active[level] = variant;
    ++saves;
  }
  std::int32_t CountLineLevel() const override { return lines; }
  std::int32_t OneLineLevel() const override { return line; }
  void SetOneLineLevel(std::int32_t value) override {
    line = value;
    ++saves;
  }

  std::map<std::string, std::vector<std::string>> variants;
  std::map<std::string, std::string> active;
  // At zero no lines are in use, and each level draws its own variant.
  std::int32_t lines = 0;
  // -1 means that no line has been drawn for the player yet.
  std::int32_t line = -1;
  int saves = 0;
};

class FakeHashes : public board::IRemoteLevelsHashStorage {
 public:
  std::optional<std::string> ReadHash(const std::string& level) const override {
    if (!hashes.count(level)) return std::nullopt;
    return hashes.at(level);
  }
  std::map<std::string, std::string> hashes;
};

class LevelABX : public ::testing::Test {
 protected:
  // The two callbacks hold a pointer to the fixture, so `script`, `draws` and `files` can still be
  // changed after the controller is made.
  LevelABXController Make() {
    return LevelABXController(
        variants, hashes, settings,
        [this](std::int32_t maxExclusive) {
          // The range is noted even when the script has run out; the answer is then 0, the first
          // choice.
          draws.push_back(maxExclusive);
          const std::int32_t value = script.empty() ? 0 : script.front();
          if (!script.empty()) script.pop_front();
          return value;
        },
        [this](const std::string& path) { return files.count(path) != 0; });
  }
  // Downloaded: a hash is recorded and the file is in the download folder.
  void Download(const std::string& name) {
    hashes.hashes[name] = "0123456789abcdef0123456789abcdef";
    // Files are looked up by the exact string, so this path has to be spelled just as the
    // controller puts it together.
    files.insert(engine::Files::PersistentDataPath() + "/Levels/" + name + ".json");
  }

  FakeVariants variants;
  FakeHashes hashes;
  board::LevelDataConfigProviderSettings settings{"Levels", "Zips", "https://files.example", "levels"};
  std::set<std::string> files;
  std::deque<std::int32_t> script;  // the random numbers to hand out
  std::vector<std::int32_t> draws;  // the ranges asked for
};

TEST_F(LevelABX, ASingleVariantIsChosenOnTheFirstOpeningWhenDownloaded) {
  variants.variants["QZ_5"] = {"QZ_5_A"};
  Download("QZ_5_A");
  auto abx = Make();
  EXPECT_EQ(abx.GetABXLevelName("QZ_5", true), "QZ_5_A");
  EXPECT_EQ(variants.active["QZ_5"], "QZ_5_A");
  EXPECT_TRUE(draws.empty()) << "one variant needs no draw";
  // Asked again as a later opening, the name now comes from the stored choice.
  EXPECT_EQ(abx.GetABXLevelName("QZ_5", false), "QZ_5_A") << "the choice stays";
}

TEST_F(LevelABX, VariantLinesPutThePlayerInOneLineForEveryLevel) {
  variants.lines = 2;
  variants.variants["QZ_1"] = {"QZ_1_A", "QZ_1_B", "QZ_1_X"};
  variants.variants["QZ_2"] = {"QZ_2_A", "QZ_2_B", "QZ_2_X"};
  for (const auto* name : {"QZ_1_A", "QZ_1_B", "QZ_1_X", "QZ_2_A", "QZ_2_B", "QZ_2_X"}) Download(name);
  script = {2, 1, 0};  // variant draw, then the line draw (1), then the next level's variant draw
  auto abx = Make();
  EXPECT_EQ(abx.GetABXLevelName("QZ_1", true), "QZ_1_B");
  EXPECT_EQ(variants.line, 1);
  EXPECT_EQ(abx.GetABXLevelName("QZ_2", true), "QZ_2_B");
  EXPECT_EQ(draws, (std::vector<std::int32_t>{3, 2, 3}));
}

TEST_F(LevelABX, ALineBeyondTheVariantCountDrawsAgain) {
  variants.lines = 3;
  variants.line = 2;
  variants.variants["QZ_8"] = {"QZ_8_A", "QZ_8_B"};
  variants.variants["QZ_9"] = {"QZ_9_A"};
  for (const auto* name : {"QZ_8_A", "QZ_8_B", "QZ_9_A"}) Download(name);
  script = {0, 1};
  auto abx = Make();
  EXPECT_EQ(abx.GetABXLevelName("QZ_8", true), "QZ_8_B");
  EXPECT_EQ(draws, (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(abx.GetABXLevelName("QZ_9", true), "QZ_9_A");
}

TEST_F(LevelABX, AVariantNotYetDownloadedIsNotStoredAndTheNextOpeningDrawsAgain) {
  variants.variants["QZ_3"] = {"QZ_3_A", "QZ_3_B"};
  Download("QZ_3_B");
  // The first opening draws index 0, the variant that isn't there, and gives the base level. As
  // nothing was stored, the second opening is free to draw index 1.
  script = {0, 1};
  auto abx = Make();
  EXPECT_EQ(abx.GetABXLevelName("QZ_3", true), std::nullopt);
  EXPECT_TRUE(variants.active.empty());
  EXPECT_EQ(abx.GetABXLevelName("QZ_3", true), "QZ_3_B");
}

TEST_F(LevelABX, AStoredVariantWhoseFileIsGoneGivesTheBaseLevelAndStaysStored) {
  variants.variants["QZ_4"] = {"QZ_4_A"};
  variants.active["QZ_4"] = "QZ_4_A";
  // A hash without a file: the record alone doesn't make a variant playable.
  hashes.hashes["QZ_4_A"] = "ffffffffffffffffffffffffffffffff";
  auto abx = Make();
  EXPECT_EQ(abx.GetABXLevelName("QZ_4", true), std::nullopt);
  // The choice is kept, so the player's variant doesn't change because its file is absent for now.
  EXPECT_EQ(variants.active["QZ_4"], "QZ_4_A");
}

TEST_F(LevelABX, NothingStoredAndNotTheFirstOpeningGivesTheBaseLevel) {
  variants.variants["QZ_6"] = {"QZ_6_A"};
  Download("QZ_6_A");
  auto abx = Make();
  // The second argument tells whether this is the first opening. Without it no new choice is made,
  // even though the variant is downloaded.
  EXPECT_EQ(abx.GetABXLevelName("QZ_6", false), std::nullopt);
  EXPECT_EQ(abx.GetABXLevelName("QZ_7", true), std::nullopt) << "a level without variants";
  EXPECT_EQ(variants.saves, 0);
}

}  // namespace
