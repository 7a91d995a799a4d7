/*
 * Follows building data from slot files to the names, icons and badges shown for a building.
 * LoadBuildingDatabase turns a folder of JSON files into a database, and BuildingDataProvider
 * answers from it using the stage that the saved store holds for each variant. The provider tests
 * use a small database built by hand, while the file tests read a temporary folder or the shipped
 * content. Sprite requests go to a fake that counts holders, so a test can check that Dispose
 * gives back what was loaded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/resource_provider.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "fakes/log_capture.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/buildings_installer.h"

namespace {

using meta::BuildingStateVariantProgressData;
using meta::EBuildingId;

// Answers every load at once with the sprite's own name and counts the holders.
class CountingSprites : public contracts::IFetchablesAtlasedController {
 public:
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    // Counted by sprite name alone, without the atlas. Load adds one and Unload takes one away, so
    // a sprite released too often shows as a negative count.
    ++holders[reference.SpriteName];
    onLoaded(reference.AtlasName + "/" + reference.SpriteName);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite& reference) override { --holders[reference.SpriteName]; }
  std::map<std::string, int> holders;
};

// The name goes into the JSON unescaped, so it must not contain quotes or backslashes. It serves
// as icon suffix, blueprint and name key at once.
std::string StageJson(const std::string& name, bool open) {
  return R"({"AtlasedSprite":{"AtlasName":"meta","SpriteName":"icon_)" + name + R"("},)" + R"("BlueprintReference":")" +
         name + R"(","LocalizationKey":")" + name + R"(","IsDefaultAccess":)" + (open ? "true" : "false") + "}";
}

// A folder of slot files made by the test.
class SlotFolder {
 public:
  // The process id keeps test programs running at the same time out of each other's folder, and
  // remove_all clears what an aborted run with the same id left behind.
  SlotFolder() : root(std::filesystem::temp_directory_path() / ("building_data_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "slots");
  }
  // Runs also when an ASSERT leaves the test early, so the folder does not stay behind.
  ~SlotFolder() { std::filesystem::remove_all(root); }
  void Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the loader looks for it.
    std::ofstream(root / "slots" / (name + ".json")) << text;
  }
  std::filesystem::path root;
};

// `openStages[v][s]` says whether stage s of variant v is open by default. Names carry both
// indices, so an answer such as "v2_s1" tells exactly which stage was chosen.
meta::BuildingDataAsset BuildingDataSlot(EBuildingId id, std::vector<std::vector<bool>> openStages) {
  meta::BuildingDataAsset asset;
  asset.BuildingId = id;
  for (std::size_t v = 0; v < openStages.size(); ++v) {
    meta::BuildingVariantsProgressData variant;
    for (std::size_t s = 0; s < openStages[v].size(); ++s) {
      meta::BuildingVariantDataEXP stage;
      const std::string name = "v" + std::to_string(v) + "_s" + std::to_string(s);
      stage.AtlasedSprite = {"meta", "icon_" + name};
      stage.BlueprintReference = name;
      stage.LocalizationKey = name;
      stage.IsDefaultAccess = openStages[v][s];
      // Stage 1 of every variant carries the New Year badge and the other stages none, so a badge
      // shows which stage was looked up.
      stage.SeasonIcon = s == 1 ? meta::EBuildingSeasonIconType::NewYear2022 : meta::EBuildingSeasonIconType::None;
      variant.BuildingProgressVariants.push_back(stage);
    }
    asset.BuildingVariants.push_back(variant);
  }
  return asset;
}

class BuildingDataProviderTest : public ::testing::Test {
 protected:
  // Entry has variant 0 open at its first stage, variant 1 closed and variant 2 open only at its
  // second stage. DuckHome has a single variant with two open stages. The provider is given
  // `sprites` and `saved`, so both are declared above it.
  BuildingDataProviderTest()
      : provider(meta::BuildingDatabaseAsset{{BuildingDataSlot(EBuildingId::Entry,
                                                               {{true, false}, {false, false}, {false, true}}),
                                              BuildingDataSlot(EBuildingId::DuckHome, {{false, true, true}})}},
                 meta::BuildingSeasonsIconsDatabase{{{meta::EBuildingSeasonIconType::NewYear2022, {"meta", "ny"}}}},
                 sprites, saved) {}

  std::optional<std::string> Icon(EBuildingId id, int variant) {
    // The starting text tells a callback that never ran from one that ran with no sprite. The
    // callback writes to this local variable, so the helper only suits a loader that answers
    // during the call, as CountingSprites does.
    std::optional<std::string> got = "not called";
    provider.GetBuildingIcon(id, variant, [&](const std::optional<std::string>& sprite) { got = sprite; });
    return got;
  }

  CountingSprites sprites;
  meta::BuildingsStateStorage saved;
  meta::BuildingDataProvider provider;
};

TEST_F(BuildingDataProviderTest, AFirstCountUnlocksTheDefaultVariantsAtTheirFirstStageOnce) {
  int saves = 0;
  auto sub = saved.OnDataChanged.Subscribe([&] { ++saves; });
  // Variants 0 and 2 have an open stage somewhere, so both are unlocked and counted. Both are
  // saved at stage 0, even variant 2, whose open stage is 1.
  EXPECT_EQ(provider.GetBuildingVariantCount(EBuildingId::Entry), 2);
  EXPECT_EQ(*saved.GetBuildingVariants(EBuildingId::Entry),
            (std::vector<BuildingStateVariantProgressData>{{0, 0}, {2, 0}}));
  // How many notices the first count causes is left open; what matters is that the second count
  // adds none.
  const int afterFirst = saves;
  EXPECT_EQ(provider.GetBuildingVariantCount(EBuildingId::Entry), 2);
  EXPECT_EQ(saves, afterFirst);

  // The default list names the open stages themselves, each one.
  EXPECT_EQ(provider.GetDefaultBuildingVariants(EBuildingId::Entry),
            (std::vector<BuildingStateVariantProgressData>{{0, 0}, {2, 1}}));
  // One variant with two open stages gives two entries here but counts as one variant below.
  EXPECT_EQ(provider.GetDefaultBuildingVariants(EBuildingId::DuckHome),
            (std::vector<BuildingStateVariantProgressData>{{0, 1}, {0, 2}}));
  EXPECT_EQ(provider.GetBuildingVariantCount(EBuildingId::DuckHome), 1);
  // A slot the database does not describe counts as zero and has no defaults.
  EXPECT_EQ(provider.GetBuildingVariantCount(EBuildingId::KitchenHood), 0);
  EXPECT_TRUE(provider.GetDefaultBuildingVariants(EBuildingId::KitchenHood).empty());
}

TEST_F(BuildingDataProviderTest, IconsNamesAndBadgesFollowTheSavedStage) {
  saved.SetBuildingVariantProgress(EBuildingId::Entry, 2, 1);
  saved.SetBuildingVariantProgress(EBuildingId::Entry, 1, 7);  // beyond the designer's stages
  EXPECT_EQ(Icon(EBuildingId::Entry, 2), "meta/icon_v2_s1");
  EXPECT_EQ(provider.GetBuildingName(EBuildingId::Entry, 2), "v2_s1");
  // No progress was set for variant 0, and it is answered from its first stage.
  EXPECT_EQ(provider.GetBuildingName(EBuildingId::Entry, 0), "v0_s0");
  // Saved stage 7 is past the two stages of the variant. The callback still runs, with no sprite,
  // and the name is empty in the same way.
  EXPECT_EQ(Icon(EBuildingId::Entry, 1), std::nullopt);
  EXPECT_EQ(provider.GetBuildingName(EBuildingId::Entry, 1), std::nullopt);
  // Entry's variants are 0 to 2, so 3 is the first index outside.
  EXPECT_EQ(Icon(EBuildingId::Entry, 3), std::nullopt);
  EXPECT_EQ(Icon(EBuildingId::KitchenHood, 0), std::nullopt);

  // Each request adds one entry, so the comparison also proves that a missing badge is still
  // answered.
  std::vector<std::optional<std::string>> badges;
  const auto note = [&](const std::optional<std::string>& sprite) { badges.push_back(sprite); };
  provider.GetBuildingSeasonIcon(EBuildingId::Entry, 2, note);  // stage 1: New Year
  provider.GetBuildingSeasonIcon(EBuildingId::Entry, 0, note);  // stage 0: none
  provider.GetBuildingSeasonIcon(EBuildingId::Entry, 1, note);  // no such stage
  EXPECT_EQ(badges, (std::vector<std::optional<std::string>>{"meta/ny", std::nullopt, std::nullopt}));
}

// The sprite loader counts its holders, so each request is let go at the end, or the
// sprite would outlive the scene.
TEST_F(BuildingDataProviderTest, DisposeLetsGoOfEveryRequest) {
  Icon(EBuildingId::Entry, 0);
  // The same icon again is a second request with a holder of its own, hence the count of 2 below.
  Icon(EBuildingId::Entry, 0);
  // DuckHome's variant is still at stage 0, which has no badge, so nothing is loaded. Only the
  // request after the move to stage 1 takes "ny", which leaves its count at 1.
  provider.GetBuildingSeasonIcon(EBuildingId::DuckHome, 0, [](const auto&) {});
  saved.SetBuildingVariantProgress(EBuildingId::DuckHome, 0, 1);
  provider.GetBuildingSeasonIcon(EBuildingId::DuckHome, 0, [](const auto&) {});
  EXPECT_EQ(sprites.holders["icon_v0_s0"], 2);
  EXPECT_EQ(sprites.holders["ny"], 1);
  provider.Dispose();
  // Zero has to be exact: above it a request was kept, below it one was released twice.
  for (const auto& [name, count] : sprites.holders) EXPECT_EQ(count, 0) << name;
}

TEST(BuildingDataFiles, ABadVariantKeepsItsPlaceAndABadFileIsLeftOut) {
  SlotFolder folder;
  const std::string good = StageJson("a", true);
  // Variant 1 is no record at all: variants 0 and 2 keep their indices.
  folder.Write("Entry", R"({"BuildingId":"Entry","BuildingVariants":[{"BuildingProgressVariants":[)" + good +
                            R"(]},5,{"BuildingProgressVariants":[)" + good + "]}]}");
  // Cut off in the middle, so it is no JSON at all.
  folder.Write("Broken", "{\"BuildingId\":");
  // Valid JSON, but its slot name is not a known one.
  folder.Write("Stranger", R"({"BuildingId":"Jukebox","BuildingVariants":[]})");
  // Describes a slot that Entry.json already has. The Z puts its name after Entry, and it is the
  // later file that gets refused.
  folder.Write("ZEntryAgain", R"({"BuildingId":"Entry","BuildingVariants":[]})");

  // Created before the load, so that it is there to catch what the loader reports.
  fakes::ErrorLog errors;
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(folder.root, fibers);
  const auto database = meta::LoadBuildingDatabase(resources, "slots");

  ASSERT_EQ(database.Buildings.size(), 1u);
  const auto& entry = database.Buildings[0];
  EXPECT_EQ(entry.BuildingId, EBuildingId::Entry);
  ASSERT_EQ(entry.BuildingVariants.size(), 3u);
  // The bad variant stays as an empty one. Saved progress refers to variants by index, so dropping
  // it would turn variant 2 into variant 1.
  EXPECT_TRUE(entry.BuildingVariants[1].BuildingProgressVariants.empty());
  EXPECT_EQ(entry.BuildingVariants[2].BuildingProgressVariants.size(), 1u);

  // Each row lists pieces that must all appear in one and the same error line, which leaves the
  // rest of the wording free.
  const std::vector<std::vector<std::string>> expected{
      {"slots/Broken.json", "not valid JSON"},
      {"slots/Entry.json", "BuildingVariants[1]", "must be an object"},
      {"slots/Stranger.json", "BuildingId", "unknown building slot \"Jukebox\""},
      {"slots/ZEntryAgain.json", "Entry", "earlier file"},
  };
  // The equal count rules out extra errors, for instance a second one for the same file.
  ASSERT_EQ(errors.lines.size(), expected.size()) << errors.All();
  for (const auto& parts : expected) {
    bool found = false;
    for (const auto& line : errors.lines) {
      bool all = true;
      for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
      // Any line may match, so the order in which the files are reported does not matter.
      found = found || all;
    }
    EXPECT_TRUE(found) << parts[0] << "\n" << errors.All();
  }
}

// A stage is taken as the designer wrote it: no single value of it refuses the stage,
// its variant or the slot.
TEST(BuildingDataFiles, AStageReadsAsWrittenWhateverOneOfItsValues) {
  // `variant` is the JSON of a single variant and `stages` the number of stages expected from it.
  // `name` is the expected name key, or null where there is no stage to look at.
  struct Case {
    const char* what;
    std::string variant;
    std::size_t stages;
    const char* name;
  };
  // Only the field, without braces around it, so that a case can put further fields behind it.
  const std::string sprites = R"("AtlasedSprite":{"AtlasName":"meta","SpriteName":"i"})";
  for (const Case& c : {
           Case{"an empty name key", R"({"BuildingProgressVariants":[{)" + sprites + R"(,"LocalizationKey":""}]})", 1,
                ""},
           Case{"no name key", R"({"BuildingProgressVariants":[{)" + sprites + "}]}", 1, ""},
           Case{"a field the game does not know",
                R"({"BuildingProgressVariants":[{)" + sprites + R"(,"LocalizationKey":"k","IsDefaultAcess":true}]})", 1,
                "k"},
           Case{"a variant without stages", R"({"BuildingProgressVariants":[]})", 0, nullptr},
           Case{"no icon", R"({"BuildingProgressVariants":[{"LocalizationKey":"k"}]})", 1, "k"},
       }) {
    // Problems are gathered apart from the result, so a slot can be read and still have
    // complaints. Here it must be read without one.
    std::vector<engine::LoadError> problems;
    const auto slot = meta::ReadBuildingDataAsset(R"({"BuildingId":"Entry","BuildingVariants":[)" + c.variant + "]}",
                                                  "slots/Entry.json", problems);
    ASSERT_TRUE(slot) << c.what << ": " << slot.Error().Text();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front().Text();
    ASSERT_EQ(slot->BuildingVariants.size(), 1u) << c.what;
    const auto& stages = slot->BuildingVariants[0].BuildingProgressVariants;
    ASSERT_EQ(stages.size(), c.stages) << c.what;
    // For the variant without stages, stages[0] would not exist.
    if (c.name) {
      EXPECT_EQ(stages[0].LocalizationKey, c.name) << c.what;
    }
  }
}

// Every slot of the diner has three variants of two stages, each with a shipped name and
// the sprites the art tools draw.
TEST(BuildingDataFiles, TheShippedDinerLoadsWholeWithNamesAndSprites) {
  fakes::ErrorLog errors;
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(DINER_CONTENT_DIR, fibers);
  const auto database = meta::LoadBuildingDatabase(resources);
  const auto seasons = meta::LoadBuildingSeasonsIcons(resources);
  // Bad files are left out of the database and only logged, so the log has to be checked along
  // with the count.
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  EXPECT_EQ(database.Buildings.size(), 22u);

  auto texts = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/localization/en_buildings.json");
  ASSERT_TRUE(texts);
  const auto names = nlohmann::json::parse(*texts);
  for (const auto& building : database.Buildings) {
    const std::string slot = meta::EBuildingIdName(building.BuildingId);
    // An ASSERT, because the loops below index three variants and two stages without looking
    // further.
    ASSERT_EQ(building.BuildingVariants.size(), 3u) << slot;
    for (std::size_t v = 0; v < 3; ++v) {
      const auto& stages = building.BuildingVariants[v].BuildingProgressVariants;
      ASSERT_EQ(stages.size(), 2u) << slot;
      for (std::size_t s = 0; s < 2; ++s) {
        const std::string where = slot + " v" + std::to_string(v) + " s" + std::to_string(s);
        // Blueprints differ by stage, but both stages of a variant share one icon. For variant 1
        // of Entry, stage 0 has "meta/buildings/Entry/v1_s0" and the icon is
        // "meta/buildings/Entry/icon_v1".
        EXPECT_EQ(stages[s].BlueprintReference,
                  "meta/buildings/" + slot + "/v" + std::to_string(v) + "_s" + std::to_string(s))
            << where;
        EXPECT_EQ(stages[s].AtlasedSprite.AtlasName + "/" + stages[s].AtlasedSprite.SpriteName,
                  "meta/buildings/" + slot + "/icon_v" + std::to_string(v))
            << where;
        // The text file stores building names under this prefix, while a stage holds only the part
        // behind it.
        const auto name = names.find("Quest_items/" + stages[s].LocalizationKey);
        ASSERT_NE(name, names.end()) << where;
        EXPECT_FALSE(name->get<std::string>().empty()) << where;
      }
      // With the first stage of every variant open, a new player has all three variants of each
      // slot.
      EXPECT_TRUE(stages[0].IsDefaultAccess) << slot;
    }
  }

  // A new player's record names only slots the diner describes.
  auto defaults = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/defaults/BuildingsStateStorageData.json");
  ASSERT_TRUE(defaults);
  meta::BuildingsStateStorageData record;
  ASSERT_TRUE(meta::ReadRecord(*defaults, record));
  // Equal sizes together with the search below tie the two lists to each other; the search alone
  // would accept a record that lacks some slots.
  EXPECT_EQ(record.Buildings.size(), database.Buildings.size());
  for (const auto& entry : record.Buildings) {
    bool described = false;
    for (const auto& building : database.Buildings) described = described || building.BuildingId == entry.Type;
    EXPECT_TRUE(described) << static_cast<int>(entry.Type);
  }
  EXPECT_FALSE(record.Garbage.empty());
}

}  // namespace

namespace {

// The shipped slots load and seed the saved store.
TEST(BuildingDataFiles, TheShippedSlotsServeTheDataProvider) {
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(DINER_CONTENT_DIR, fibers);
  CountingSprites sprites;
  engine::di::Scope project("project");
  meta::BindBuildingsStateStorage(project);
  project.BindInstance(resources).As<app::IAmbitResourceProvider>();
  // The provider works on the scope's own store, so what it unlocks can be seen through the scope.
  meta::BuildingDataProvider data(meta::LoadBuildingDatabase(resources), meta::LoadBuildingSeasonsIcons(resources),
                                  sprites, project.Resolve<meta::IBuildingsStateStorage>());
  // This call comes first because counting is what writes the default variants into the store,
  // where the next line finds them.
  EXPECT_EQ(data.GetBuildingVariantCount(EBuildingId::SmallHallJukeBox), 3);
  EXPECT_EQ(project.Resolve<meta::IBuildingsStateStorage>().GetBuildingVariantCount(EBuildingId::SmallHallJukeBox), 3);
  EXPECT_EQ(data.GetBuildingName(EBuildingId::SmallHallJukeBox, 1), "SmallHallJukeBox_v1");
  std::optional<std::string> icon;
  data.GetBuildingIcon(EBuildingId::StreetSignboard, 2, [&](const auto& sprite) { icon = sprite; });
  EXPECT_EQ(icon, "meta/buildings/StreetSignboard/icon_v2");
  // Disposed while the scope that supplied its store is still there; the scope goes last.
  data.Dispose();
  // The key leaves out the atlas name "meta". The icon did arrive above, so zero here means it was
  // released, not that it was never loaded.
  EXPECT_EQ(sprites.holders["buildings/StreetSignboard/icon_v2"], 0);
  project.Dispose();
}

}  // namespace
