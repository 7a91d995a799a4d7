/*
 * Checks how view template names are read from a JSON record into strings supplied by the caller.
 * One test loads the shipped files with LoadBlueprints and looks for each named template on disk;
 * the other gives ReadBlueprints short texts and checks the error or the values that come back.
 */
#include "board/presentation/views/view_blueprints.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using board::BlueprintField;

// Each kind's view templates are designer data: its file names them under the Part's
// record and fields, and the library has every one.
TEST(ViewBlueprints, EachKindsShippedRecordNamesTemplatesTheLibraryHas) {
  const std::filesystem::path templates = std::filesystem::path(DINER_CONTENT_DIR) / "templates";
  struct Case {
    const char* file;
    const char* record;
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {"portals.json", "CoreBlockPortalInstaller", {"_portalInView", "_portalOutView"}},
      {"despawners.json", "CoreBlockDespawnInstaller", {"_blockDespawnerView"}},
      {"collectors.json", "HoleView", {"_finishBlueprint", "_collectorBlueprint", "_spotBlueprint"}},
      {"conveyors.json", "ConveyorView", {"_arrowBlueprint", "_portalBlueprint"}},
  };
  for (const auto& c : cases) {
    // Three strings fit the longest key list in the table; a case with more keys needs a larger
    // array. Each field holds a pointer into it, so the array must outlive the read.
    std::string names[3];
    std::vector<BlueprintField> fields;
    for (std::size_t i = 0; i < c.keys.size(); ++i) fields.push_back({c.keys[i], &names[i]});
    const std::string path = std::string(DINER_CONTENT_DIR) + "/board/" + c.file;
    ASSERT_NO_THROW(board::LoadBlueprints("test", path, c.record, fields)) << c.file;
    for (std::size_t i = 0; i < c.keys.size(); ++i)
      EXPECT_TRUE(std::filesystem::exists(templates / (names[i] + ".json"))) << c.file << " " << c.keys[i];
  }
}

TEST(ViewBlueprints, AMissingOrEmptyFieldFailsTheReadNamingIt) {
  struct Case {
    const char* text;
    const char* field;
    const char* reason;
  };
  const Case cases[] = {
      {R"({})", "HoleView", "missing"},
      {R"({"HoleView": {"_spotBlueprint": "a"}})", "HoleView._finishBlueprint", "missing"},
      {R"({"HoleView": {"_finishBlueprint": "", "_spotBlueprint": "a"}})", "HoleView._finishBlueprint",
       "must name a template"},
      {R"({"HoleView": {"_finishBlueprint": 3, "_spotBlueprint": "a"}})", "HoleView._finishBlueprint", ""},
  };
  for (const auto& c : cases) {
    // The preset value shows whether a failed read touches its outputs: even where the spot field
    // is valid, `finish` must still be "kept" afterwards.
    std::string finish = "kept", spot;
    auto read = board::ReadBlueprints(c.text, "HoleView", {{"_finishBlueprint", &finish}, {"_spotBlueprint", &spot}});
    ASSERT_FALSE(read) << c.text;
    // The error names the record and field joined by a dot, or the record alone when the record
    // itself is missing.
    EXPECT_EQ(read.Error().field, c.field) << c.text;
    // An empty reason in the table means that only the field is checked, as for the number 3 given
    // where a string belongs.
    if (*c.reason) {
      EXPECT_EQ(read.Error().reason, c.reason) << c.text;
    }
    EXPECT_EQ(finish, "kept") << c.text;
  }
  std::string finish, spot;
  ASSERT_TRUE(board::ReadBlueprints(R"({"HoleView": {"_finishBlueprint": "f", "_spotBlueprint": "s"}})", "HoleView",
                                    {{"_finishBlueprint", &finish}, {"_spotBlueprint", &spot}}));
  EXPECT_EQ(finish, "f");
  EXPECT_EQ(spot, "s");
}

}  // namespace
