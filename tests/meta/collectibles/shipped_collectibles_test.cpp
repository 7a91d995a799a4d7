// The shipped decor pieces and pets hold together: each piece reveals a clutter object
// that the diner draws hidden, each pet is a pet character with a rig, every cutscene a
// catalogue names is a graph on disk, every name is written in every shipped language,
// and every reward, offer and track line that pays one names a catalogued id.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "contracts/characters/character_id.h"
#include "meta/collectibles/unique_content.h"

namespace shipped_collectibles_test {

namespace fs = std::filesystem;
using nlohmann::json;

// Every path these tests open or check is joined onto this root, so the macro must be defined as
// something a path can be built from.
const fs::path kContent = DINER_CONTENT_DIR;

// The stream is not checked: a file that cannot be opened gives an empty string, and it is the
// parser or catalogue reader given that text that has to notice.
std::string Text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Empty or malformed text makes parse throw, which ends the test as a failure. A check such as
// contains("nodes") on the result therefore also proves that the file exists.
json Json(const fs::path& file) { return json::parse(Text(file)); }

struct Catalogues {
  std::vector<meta::UniqueDecorData> decors;
  std::vector<meta::PetData> pets;
  // GoogleTest's ASSERT macros cannot be used in a constructor, hence EXPECT followed by a test of
  // each result before it is opened. A refused catalogue leaves its list empty with the failure
  // already recorded.
  Catalogues() {
    auto readDecors = meta::ReadUniqueDecors(Text(kContent / "meta/collectibles/decors.json"));
    auto readPets = meta::ReadPets(Text(kContent / "meta/collectibles/pets.json"));
    EXPECT_TRUE(readDecors) << readDecors.Error().Text();
    EXPECT_TRUE(readPets) << readPets.Error().Text();
    if (readDecors) decors = *readDecors;
    if (readPets) pets = *readPets;
  }
  // Any currency other than 101 is looked up among the pets, so callers must pass only 101 or 102,
  // as ContentLines collects them.
  bool Knows(int currency, const std::string& id) const {
    if (currency == 101)
      return std::any_of(decors.begin(), decors.end(), [&](const auto& d) { return d.DecorId == id; });
    return std::any_of(pets.begin(), pets.end(), [&](const auto& p) { return p.Id == id; });
  }
};

// Every object of the tree under `node`, by name.
void Walk(const json& node, const std::function<void(const json&)>& visit) {
  // The parent is visited before its children, and a node without "children" ends the branch.
  visit(node);
  if (node.contains("children"))
    for (const auto& child : node["children"]) Walk(child, visit);
}

// Every currency line of 101 or 102 anywhere in `node`, as (currency, id).
void ContentLines(const json& node, std::vector<std::pair<int, std::string>>& out) {
  if (node.is_object()) {
    // The integer check comes first because converting a string "_type" to int would throw.
    if (node.contains("_type") && node["_type"].is_number_integer()) {
      const int type = node["_type"];
      // A line with no "_stringField" is kept with an empty id, so {"_type": 101} becomes (101,
      // "") and is then looked up like the others instead of being dropped.
      if (type == 101 || type == 102) out.emplace_back(type, node.value("_stringField", std::string()));
    }
    // The descent goes on below a matching object too, so lines nested inside another line are
    // found.
    for (const auto& [key, value] : node.items()) ContentLines(value, out);
  } else if (node.is_array()) {
    for (const auto& value : node) ContentLines(value, out);
  }
}

TEST(ShippedCollectibles, SixDecorPiecesEachRevealAClutterObjectTheDinerDrawsHidden) {
  const Catalogues c;
  ASSERT_GE(c.decors.size(), 6u);
  std::map<std::string, bool> clutter;  // id -> drawn visible
  Walk(Json(kContent / "templates/meta/home_world.json"), [&](const json& object) {
    if (!object.contains("components")) return;
    // The id belongs to the component but the visibility to the object that carries it. An object
    // without "active" counts as visible, and if two components share an id the one visited last
    // decides.
    for (const auto& component : object["components"])
      if (component.value("type", "") == "BuildingGarbageView")
        clutter[component.value("id", "")] = object.value("active", true);
  });
  for (const auto& decor : c.decors) {
    SCOPED_TRACE(decor.DecorId);
    // This has to stop the test before the next line, where operator[] would insert false for a
    // missing id and so pass as hidden.
    ASSERT_TRUE(clutter.contains(decor.GarbageNameID)) << "no clutter object " << decor.GarbageNameID;
    EXPECT_FALSE(clutter[decor.GarbageNameID]) << "an unowned piece must not show";
    // Catalogues name cutscenes relative to the content root and without the extension, which is
    // added here.
    for (const auto& cutscene : {decor.PreviewCutsceneAsset, decor.BuyCutsceneAsset})
      EXPECT_TRUE(Json(kContent / (cutscene + ".json")).contains("nodes")) << cutscene;
  }
}

TEST(ShippedCollectibles, ThreePetsArePetCharactersWithARigAndTheirCutscenes) {
  const Catalogues c;
  // Without a minimum, an empty catalogue would pass the loop below unchecked.
  ASSERT_GE(c.pets.size(), 3u);
  std::set<std::string> pets;
  const json blueprints = Json(kContent / "meta/characters/character_blueprints.json");
  // An entry without "_id" puts an empty string in the set, which an empty character name would
  // match; the loop below refuses empty names before its lookup.
  for (const auto& entry : blueprints["_petsCharacters"]) pets.insert(entry.value("_id", ""));
  for (const auto& pet : c.pets) {
    SCOPED_TRACE(pet.Id);
    const std::string name(contracts::CharacterIdName(pet.PetId));
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(pets.contains(name)) << name;
    EXPECT_TRUE(fs::exists(kContent / "templates/meta/characters" / (name + ".json")));
    for (const auto& cutscene : {pet.PreviewCutsceneAsset, pet.BuyCutsceneAsset})
      EXPECT_TRUE(Json(kContent / (cutscene + ".json")).contains("nodes")) << cutscene;
  }
}

TEST(ShippedCollectibles, EveryNameIsWrittenInEveryShippedLanguage) {
  const Catalogues c;
  const json languages = Json(kContent / "localization/languages.json");
  for (const auto& language : languages["Languages"]) {
    // The table name forms the file name: a Table of "en" would be read from en_collectibles.json.
    // Only the presence of each key is checked, not its text.
    const std::string table = language["Table"];
    const json texts = Json(kContent / "localization" / (table + "_collectibles.json"));
    for (const auto& decor : c.decors)
      EXPECT_TRUE(texts.contains(decor.LocalisationUI)) << table << " " << decor.DecorId;
    for (const auto& pet : c.pets) EXPECT_TRUE(texts.contains(pet.LocalizationUI)) << table << " " << pet.Id;
  }
}

TEST(ShippedCollectibles, TheTrackTheOffersAndTheDailyRewardsPayOnlyCataloguedItems) {
  const Catalogues c;
  // The minimums count lines, not distinct ids, so one piece paid twice adds two. They also catch
  // a file in which no line was recognised, since the loop over the lines would then check
  // nothing. Zero sets no minimum.
  struct Source {
    const char* file;
    int decors;  // at least
    int pets;
  };
  for (const Source& source :
       {Source{"battle_pass/season_rewards.json", 6, 3}, Source{"config/defaults/SpecialOffers.json", 0, 1},
        Source{"config/defaults/DailyRewards.json", 1, 0}}) {
    std::vector<std::pair<int, std::string>> lines;
    ContentLines(Json(kContent / source.file), lines);
    int decors = 0, pets = 0;
    for (const auto& [currency, id] : lines) {
      EXPECT_TRUE(c.Knows(currency, id)) << source.file << ": " << currency << " '" << id << "'";
      (currency == 101 ? decors : pets) += 1;
    }
    EXPECT_GE(decors, source.decors) << source.file;
    EXPECT_GE(pets, source.pets) << source.file;
  }
}

// A piece or pet with an empty or absent id, or no character, is read as written; only a
// field of the wrong kind or an unknown character name refuses the list.
TEST(CollectibleCatalogues, IdsAndCharactersAreReadAsWritten) {
  // One text leaves the id out and the other writes it empty; both must give one entry whose id is
  // "".
  for (const char* text : {R"({"_decors": [{"GarbageNameID": "lamp"}]})", R"({"_decors": [{"DecorId": ""}]})"}) {
    auto read = meta::ReadUniqueDecors(text);
    ASSERT_TRUE(read) << text << " " << read.Error().Text();
    ASSERT_EQ(read->size(), 1u) << text;
    EXPECT_EQ(read->front().DecorId, "") << text;
  }
  for (const char* text : {R"({"_petDatas": [{"PetId": "Alex"}]})", R"({"_petDatas": [{"Id": ""}]})"}) {
    auto read = meta::ReadPets(text);
    ASSERT_TRUE(read) << text << " " << read.Error().Text();
    ASSERT_EQ(read->size(), 1u) << text;
    EXPECT_EQ(read->front().Id, "") << text;
  }
  auto absent = meta::ReadPets(R"({"_petDatas": [{"Id": "pet_1"}]})");
  ASSERT_TRUE(absent) << absent.Error().Text();
  // Compared with a default-built PetData, so the test holds whatever character that default is.
  EXPECT_EQ(absent->front().PetId, meta::PetData{}.PetId);
  // The id here is valid, so the refusal can only come from the character name.
  EXPECT_FALSE(meta::ReadPets(R"({"_petDatas": [{"Id": "pet_1", "PetId": "Dragon"}]})"));
  EXPECT_FALSE(meta::ReadUniqueDecors(R"({"_decors": [{"DecorId": 4}]})"));
}

}  // namespace shipped_collectibles_test
