// The characters' designer data as shipped and as a designer may get it wrong, and the
// template database read from it.
#include "meta/characters/character_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "meta/characters/character_point_proxy.h"

namespace {

using contracts::ECharacterId;
using contracts::ECharacterType;

const std::string kCharactersFolder = std::string(DINER_CONTENT_DIR) + "/meta/characters";

// Takes the ids by value, so sorting works on a copy and the database's own list keeps its order.
// Both sides of a comparison go through it, which makes the check ignore order but still catch a
// missing, extra or doubled id.
std::vector<ECharacterId> CharacterDataSorted(std::vector<ECharacterId> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Reads the real content folder and compares each list whole, so adding or removing a shipped
// character fails here until the matching expectation is changed too.
TEST(CharacterData, ShippedCharactersLoadIntoTheirLists) {
  auto content = meta::LoadCharacterContent(kCharactersFolder);
  // Stops the test on a failed load, because the lines below dereference the result.
  ASSERT_TRUE(content) << content.Error().Text();
  engine::SharedRandom random(7);
  meta::CharacterBlueprintDatabase database(content->blueprints, random);
  const auto& byType = database.CharactersByType();
  EXPECT_EQ(
      CharacterDataSorted(byType.at(ECharacterType::StoryCharacter).Characters),
      CharacterDataSorted({ECharacterId::Redorev, ECharacterId::Alex, ECharacterId::Amelia, ECharacterId::Sophie}));
  EXPECT_EQ(CharacterDataSorted(byType.at(ECharacterType::Citizen).Characters),
            CharacterDataSorted({ECharacterId::CitizenGirl1, ECharacterId::CitizenMan1, ECharacterId::CitizenWoman1}));
  EXPECT_EQ(CharacterDataSorted(byType.at(ECharacterType::Pets).Characters),
            CharacterDataSorted({ECharacterId::Duck, ECharacterId::Dachshund, ECharacterId::Cat, ECharacterId::Bunny}));
  // A character with at least one template gets an answer for whatever quest is asked, since the
  // first template stands in when no range holds. Asking with -1 therefore checks that each
  // shipped character has a template at all, not that a certain range is right.
  for (const auto id : {ECharacterId::Redorev, ECharacterId::Alex, ECharacterId::Amelia, ECharacterId::Sophie,
                        ECharacterId::CitizenGirl1, ECharacterId::CitizenMan1, ECharacterId::CitizenWoman1,
                        ECharacterId::Duck, ECharacterId::Dachshund, ECharacterId::Cat, ECharacterId::Bunny})
    EXPECT_TRUE(database.Get(id, -1)) << contracts::CharacterIdName(id);
  // Every spawn group names a group that lists someone.
  ASSERT_FALSE(content->spawnPoints._spawnPoints.empty());
  // The group is already resolved to an object here, not kept as a name, so it can be followed
  // directly.
  for (const auto& spawn : content->spawnPoints._spawnPoints)
    EXPECT_FALSE(spawn._characterGroup->CharacterIds().empty());
  // Equal counts are allowed; the reader refuses only a minimum above the maximum, as the spawn
  // cases further down show.
  EXPECT_LE(content->spawnPoints._minNPC, content->spawnPoints._maxNPC);
}

// Alex's ranges are up to 4, 8 to 9, and 10 onwards, which leaves quests 5 to 7 uncovered on
// purpose. A range may leave out either end, and Sophie is listed with no templates to show that
// this is accepted by the reader.
TEST(CharacterData, TemplateFollowsTheQuestRangeAndTheLookId) {
  const auto asset = meta::ReadCharacterBlueprintDatabaseAsset(R"({
    "_storyCharacters": [{"_id": "Alex", "_characterBlueprints": [
      {"BlueprintReference": "alex_early", "QuestTo": 4, "BlueprintId": "Alex"},
      {"BlueprintReference": "alex_clown", "QuestFrom": 8, "QuestTo": 9, "BlueprintId": "AlexClown"},
      {"BlueprintReference": "alex_late", "QuestFrom": 10, "BlueprintId": "Alex"}]},
      {"_id": "Sophie", "_characterBlueprints": []}],
    "_cityzensCharacters": [], "_petsCharacters": []})");
  ASSERT_TRUE(asset) << asset.Error().Text();
  engine::SharedRandom random(1);
  meta::CharacterBlueprintDatabase database(*asset, random);
  // Quest 4 shows that the upper end belongs to the range, and quest 8 the same for the lower end.
  // Quest 6 lies in the gap between 4 and 8. Sophie has an entry without templates and Duck has no
  // entry, and both give nullopt instead of an error.
  const struct {
    ECharacterId id;
    int quest;
    std::optional<std::string> reference;
  } cases[] = {
      {ECharacterId::Alex, 2, "alex_early"},   {ECharacterId::Alex, 4, "alex_early"},
      {ECharacterId::Alex, 8, "alex_clown"},   {ECharacterId::Alex, 12, "alex_late"},
      {ECharacterId::Alex, 6, "alex_early"},  // no range holds: the first template
      {ECharacterId::Sophie, 1, std::nullopt}, {ECharacterId::Duck, 1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(database.Get(c.id, c.quest), c.reference) << c.quest;
  // Looking up by look id matches the BlueprintId field and takes no quest. Unlike Get it has no
  // fallback: Alex has templates, but none carries AlexPromo, so the answer is nullopt and not the
  // first template.
  EXPECT_EQ(database.GetFromBlueprintId(ECharacterId::Alex, ECharacterId::AlexClown), "alex_clown");
  EXPECT_EQ(database.GetFromBlueprintId(ECharacterId::Alex, ECharacterId::AlexPromo), std::nullopt);

  // An id on two lists (only made in code; the reader refuses it): the later list answers,
  // and both lists keep the id.
  meta::CharacterBlueprintDatabaseAsset twice;
  // Each entry holds a single template, so the reference that comes back tells which list was
  // consulted: duck_story for the story list, duck_pet for the pets.
  twice._storyCharacters.push_back({ECharacterId::Duck, "Duck", {{"duck_story", -1, -1, ECharacterId::None}}});
  twice._petsCharacters.push_back({ECharacterId::Duck, "Duck", {{"duck_pet", -1, -1, ECharacterId::None}}});
  meta::CharacterBlueprintDatabase both(twice, random);
  EXPECT_EQ(both.Get(ECharacterId::Duck, 3), "duck_pet");
  for (auto type : {contracts::ECharacterType::StoryCharacter, contracts::ECharacterType::Pets})
    EXPECT_EQ(both.CharactersByType().at(type).Characters, std::vector<ECharacterId>{ECharacterId::Duck});
}

// Compares the whole error text, so both the path and the wording are fixed by this table. List
// positions in a path count from zero: the second id of the first group is
// _groups[0]._characterIds[1].
TEST(CharacterData, BadDataNamesTheFieldAndTheReason) {
  const std::string groups = R"({"_groups": [{"_name": "Host", "_characterIds": ["Redorev"]}]})";
  // The spawn reader needs a finished group table to resolve names against. Host is the only group
  // in it, which is why the spawn case naming Guests is refused while those naming Host get past
  // that check.
  auto groupTable = meta::ReadCharacterGroups(groups);
  ASSERT_TRUE(groupTable);
  // The first member picks the reader, the second is its input and the third is the exact error
  // expected.
  const struct {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"blueprints", "[1]", "not a JSON object"},
      {"blueprints", R"({"_storyCharacters": [{"_id": "Redorov", "_characterBlueprints": []}],
        "_cityzensCharacters": [], "_petsCharacters": []})",
       "_storyCharacters[0]._id: unknown character \"Redorov\""},
      {"blueprints", R"({"_storyCharacters": [{"_id": "Alex", "_characterBlueprints": [{"QuestFrom": 1}]}],
        "_cityzensCharacters": [], "_petsCharacters": []})",
       "_storyCharacters[0]._characterBlueprints[0].BlueprintReference: missing"},
      {"blueprints", R"({"_storyCharacters": [{"_id": "Alex", "_characterBlueprints": []}],
        "_cityzensCharacters": [{"_id": "Alex", "_characterBlueprints": []}], "_petsCharacters": []})",
       "_cityzensCharacters[0]._id: character Alex listed twice"},
      {"blueprints", R"({"_storyCharacters": [], "_cityzensCharacters": []})", "_petsCharacters: must be a list"},
      {"groups", R"({"_groups": [{"_name": "A", "_characterIds": ["Alex", 77]}]})",
       "_groups[0]._characterIds[1]: unknown character 77"},
      {"groups", R"({"_groups": [{"_name": "A"}, {"_name": "A"}]})", "_groups[1]._name: group \"A\" given twice"},
      {"spawn", R"({"_spawnPoints": [{"_characterGroup": "Guests", "_pointGroups": []}]})",
       "_spawnPoints[0]._characterGroup: no character group \"Guests\""},
      {"spawn", R"({"_spawnPoints": [{"_characterGroup": "Host", "_pointGroups": [{"pointIds": ["A", ""]}]}]})",
       "_spawnPoints[0]._pointGroups[0].pointIds[1]: expected a point id, found \"\""},
      {"spawn", R"({"_spawnPoints": [], "_minNPC": 4, "_maxNPC": 2})", "_minNPC: greater than _maxNPC"},
      {"settings", R"({"_minCount": 1})", "_maxCount: missing"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Copied into a string so that the comparisons below look at the characters and not at
    // pointers.
    const std::string what = c.what;
    if (what == "blueprints") {
      auto read = meta::ReadCharacterBlueprintDatabaseAsset(c.text);
      // A text that is wrongly accepted leaves the error empty. No case expects an empty error, so
      // the comparison fails and prints the text, without asking a successful result for its
      // error.
      error = read ? "" : read.Error().Text();
    } else if (what == "groups") {
      auto read = meta::ReadCharacterGroups(c.text);
      error = read ? "" : read.Error().Text();
    } else if (what == "spawn") {
      auto read = meta::ReadCharacterPointDatabaseAsset(c.text, *groupTable);
      error = read ? "" : read.Error().Text();
    } else {
      // Whatever is not one of the three names above lands here, so a mistyped name in the table
      // would be read as settings.
      auto read = meta::ReadCharacterOnSceneSettings(c.text);
      error = read ? "" : read.Error().Text();
    }
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Contrast with the spawn counts, where 4 over 2 is refused: here 5 over 3 is read and handed on
// unchanged. Code using MinCount and MaxCount cannot assume that they are in order.
TEST(CharacterData, OnSceneSettingsAreCarriedAsWrittenEvenWithTheMinimumAboveTheMaximum) {
  auto read = meta::ReadCharacterOnSceneSettings(R"({"_minCount": 5, "_maxCount": 3})");
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_EQ(read->MinCount(), 5);
  EXPECT_EQ(read->MaxCount(), 3);
}

TEST(CharacterData, AMissingFileIsNamed) {
  auto content = meta::LoadCharacterContent(std::string(DINER_TESTS_DIR) + "/no/such/folder");
  ASSERT_FALSE(content);
  // Only the file name is searched for, so the rest of the message may change freely.
  EXPECT_NE(content.Error().Text().find("character_groups.json"), std::string::npos) << content.Error().Text();
}

// Databases are compared by address, so the two can both be empty, and the test also proves that
// the proxy hands out the very objects it was given and not copies. The scene and event databases
// therefore have to stay alive while the proxy is used.
TEST(CharacterSpawnPoints, OverrideAndResetPerCharacter) {
  meta::CharacterBlueprintDatabaseAsset blueprints;
  blueprints._storyCharacters.push_back({ECharacterId::Redorev, "Redorev", {{"host", -1, -1, ECharacterId::Redorev}}});
  engine::SharedRandom random(3);
  meta::CharacterBlueprintDatabase database(blueprints, random);
  meta::CharacterPointDatabaseAsset scene;
  meta::CharacterPointDatabaseAsset event;
  meta::ProxyCharacterPointDatabase proxy(scene, database);
  proxy.Initialize();
  EXPECT_EQ(&proxy.GetCharacterDatabase(ECharacterId::Redorev), &scene);
  // Only Redorev is in the blueprints; a character missing from them still gets the scene's
  // points.
  EXPECT_EQ(&proxy.GetCharacterDatabase(ECharacterId::CitizenMan1), &scene);
  proxy.SetCharacterPointDatabase(ECharacterId::Redorev, event);
  // An override is also accepted for a character without a blueprint.
  proxy.SetCharacterPointDatabase(ECharacterId::Duck, event);
  EXPECT_EQ(&proxy.GetCharacterDatabase(ECharacterId::Redorev), &event);
  EXPECT_EQ(&proxy.GetCharacterDatabase(ECharacterId::Duck), &event);
  // Overrides belong to one character each: Alex, for whom none was set, still gets the scene's
  // points.
  EXPECT_EQ(&proxy.GetCharacterDatabase(ECharacterId::Alex), &scene);
  proxy.ResetCharacterPointDatabase(ECharacterId::Redorev);
  EXPECT_EQ(&proxy.GetCharacterDatabase(ECharacterId::Redorev), &scene);
}

}  // namespace
