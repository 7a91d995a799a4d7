// The diner's characters that the competition's set-up lists stand and play elsewhere
// exactly while a run is in progress.

#include "events/competition/home/competition_characters.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/load_result.h"
#include "events/competition_test_support.h"
#include "meta/characters/character_point_proxy.h"
#include "meta/triggers/trigger_sets.h"

namespace competition_characters_test {

using namespace competition_testing;
using contracts::ECharacterId;

// Which characters have an override in force; a reset takes it away.
class Points : public meta::IProxyCharacterPointDatabase {
 public:
  // Only the address is kept, so the asset passed in has to outlive the override; otherwise
  // GetCharacterDatabase would hand out a reference to a dead object.
  void SetCharacterPointDatabase(ECharacterId character, const meta::CharacterPointDatabaseAsset& database) override {
    overridden[character] = &database;
  }
  void ResetCharacterPointDatabase(ECharacterId character) override { overridden.erase(character); }
  // Looks up with find, since operator[] would add an entry and make an untouched character count
  // as overridden. Without an override the caller gets defaults, so the reference is valid either
  // way.
  const meta::CharacterPointDatabaseAsset& GetCharacterDatabase(ECharacterId character) const override {
    const auto it = overridden.find(character);
    return it == overridden.end() ? defaults : *it->second;
  }
  meta::CharacterPointDatabaseAsset defaults;
  std::map<ECharacterId, const meta::CharacterPointDatabaseAsset*> overridden;
};

// Trigger counterpart of Points: presence in the map is what the tests read as "switched". Here
// the map holds the shared pointer itself, so a stored set stays alive until it is reset or
// replaced.
class Triggers : public meta::IProxyCharacterTriggerDatabase {
 public:
  float TriggerMaxDistance() const override { return 3.0f; }
  void SetTriggerDatabase(ECharacterId character, meta::TriggerSetPtr database) override {
    overridden[character] = database;
  }
  void ResetTriggerDatabase(ECharacterId character) override { overridden.erase(character); }
  // Returns null when no override is in force, where Points returns a default asset; a caller has
  // to check the result.
  const meta::CharactersDatabaseAsset* GetCharacterDatabase(ECharacterId character) const override {
    const auto it = overridden.find(character);
    return it == overridden.end() ? nullptr : it->second.get();
  }
  std::vector<const meta::TriggerGroupData*> GetTriggerGroupsForCharacter(const contracts::ICharacter&) const override {
    return {};
  }
  std::map<ECharacterId, meta::TriggerSetPtr> overridden;
};

// The 7 is a marker: the first test reads it back through Points to show that the database in
// force is the one from this asset.
EventCompetitionCharacterPointDatabaseAsset PointSetUp(std::vector<ECharacterId> characters) {
  EventCompetitionCharacterPointDatabaseAsset asset;
  asset._characters = std::move(characters);
  asset._pointDatabase._minNPC = 7;
  return asset;
}

// The trigger database is allocated but left as constructed, because the tests that use it look
// only at who is overridden and not at the triggers inside.
EventCompetitionCharacterTriggerDatabaseAsset TriggerSetUp(std::vector<ECharacterId> characters) {
  EventCompetitionCharacterTriggerDatabaseAsset asset;
  asset._characters = std::move(characters);
  asset._charactersDatabaseAsset = std::make_shared<meta::CharactersDatabaseAsset>();
  return asset;
}

// Both switchers over one home visit, initialised as the scene does after the state machine.
struct Switchers {
  // Both switchers get the same list, the same storage and the same controller, so one change of
  // the run has to reach both of them.
  Switchers(Home& home, std::vector<ECharacterId> characters)
      : point(points, home.saved.storage, PointSetUp(characters), home.controller),
        trigger(triggers, TriggerSetUp(characters), home.saved.storage, home.controller) {
    // A run already going on has to be picked up here: the second visit expects the characters
    // moved straight after construction, with no launch.
    trigger.Initialize();
    point.Initialize();
  }
  // Disposes in the reverse order of initialising. The body runs before members are destroyed, so
  // both proxies still exist when the switchers let go of them.
  ~Switchers() {
    point.Dispose();
    trigger.Dispose();
  }
  // Moved and AtDefaults are not opposites: a character overridden in just one of the two
  // databases fails both, so a half-done switch cannot pass either check.
  bool Moved(ECharacterId id) const { return points.overridden.count(id) && triggers.overridden.count(id); }
  bool AtDefaults(ECharacterId id) const { return !points.overridden.count(id) && !triggers.overridden.count(id); }

  // The proxies are declared before the switchers because members are built in this order and
  // destroyed in reverse; the switchers' references to them stay valid throughout.
  Points points;
  Triggers triggers;
  EventCompetitionCharacterPointSwitcher point;
  EventCompetitionCharacterTriggerSwitcher trigger;
};

// Three visits share one Saved, so the run carries over between them while each Home and its
// Switchers are built afresh.
TEST(CompetitionCharacters, TheListedCharactersMoveWhileARunIsInProgressAndComeBackAtItsEnd) {
  Saved saved;
  {
    Home home(saved, Record(kOpenWeek));
    Switchers switchers(home, {ECharacterId::Alex, ECharacterId::Sophie});
    EXPECT_TRUE(switchers.AtDefaults(ECharacterId::Alex));
    // The launcher starts a run in the middle of the visit: the characters move at once.
    home.Launch();
    ASSERT_TRUE(saved.storage.EventRunning());
    EXPECT_TRUE(switchers.Moved(ECharacterId::Alex));
    EXPECT_TRUE(switchers.Moved(ECharacterId::Sophie));
    EXPECT_EQ(switchers.points.GetCharacterDatabase(ECharacterId::Alex)._minNPC, 7);
    // Amelia is not on the list, so the run must leave her alone in both databases.
    EXPECT_TRUE(switchers.AtDefaults(ECharacterId::Amelia));
  }
  {
    // The next visit finds the run going on.
    Home home(saved, Record(kOpenWeek));
    Switchers switchers(home, {ECharacterId::Alex, ECharacterId::Sophie});
    EXPECT_TRUE(switchers.Moved(ECharacterId::Alex));
  }
  // Puts the clock an hour past the stored finish. Time alone does not bring the characters back:
  // they are still moved after construction, and return once the launch ends the run.
  saved.clock.now = saved.storage.EventFinishTime().AddHours(1);
  Home home(saved, Record(kOpenWeek));
  Switchers switchers(home, {ECharacterId::Alex, ECharacterId::Sophie});
  EXPECT_TRUE(switchers.Moved(ECharacterId::Alex));
  // The run ends during this visit (its first stage timed out): back at once.
  home.Launch();
  // Checked first, since the characters being at their defaults says something about the end of a
  // run only if the run did end.
  ASSERT_FALSE(saved.storage.EventRunning());
  EXPECT_TRUE(switchers.AtDefaults(ECharacterId::Alex));
  EXPECT_TRUE(switchers.AtDefaults(ECharacterId::Sophie));
}

TEST(CompetitionCharacters, AnEmptyListChangesNothing) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  Switchers switchers(home, {});
  home.Launch();
  // Without a run in progress the empty maps below would prove nothing about the empty list.
  ASSERT_TRUE(saved.storage.EventRunning());
  EXPECT_TRUE(switchers.points.overridden.empty());
  EXPECT_TRUE(switchers.triggers.overridden.empty());
}

TEST(CompetitionCharacters, TheShippedSetUpReadsAndABadOneNamesItsField) {
  const std::string content = DINER_CONTENT_DIR;
  // The load order follows the references: trigger groups are read against the character groups,
  // and the competition's triggers against the trigger groups. Each result is asserted before it
  // is dereferenced.
  auto groups = engine::LoadFile(content + "/meta/characters/character_groups.json", meta::ReadCharacterGroups);
  ASSERT_TRUE(groups) << groups.Error().Text();
  auto triggerGroups = engine::LoadFile(content + "/meta/triggers/trigger_groups.json", [&](const std::string& text) {
    return meta::ReadTriggerGroups(text, *groups);
  });
  ASSERT_TRUE(triggerGroups) << triggerGroups.Error().Text();

  auto points = engine::LoadFile(content + "/events/competition/character_points.json", [&](const std::string& text) {
    return ReadCompetitionCharacterPoints(text, *groups);
  });
  ASSERT_TRUE(points) << points.Error().Text();
  EXPECT_FALSE(points->_characters.empty());
  EXPECT_FALSE(points->_pointDatabase._spawnPoints.empty());
  auto triggers =
      engine::LoadFile(content + "/events/competition/character_triggers.json",
                       [&](const std::string& text) { return ReadCompetitionCharacterTriggers(text, *triggerGroups); });
  ASSERT_TRUE(triggers) << triggers.Error().Text();
  // Compares the vectors element by element, so the two shipped files have to list the same
  // characters in the same order.
  EXPECT_EQ(triggers->_characters, points->_characters);

  // Each text is broken in one place, and field is the path expected for it. An unknown group in
  // the first spawn point, for example, gives _pointDatabase._spawnPoints[0]._characterGroup, with
  // the list index included.
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {"[]", ""},
      {R"({"_characters": ["Nobody"], "_pointDatabase": {"_spawnPoints": []}})", "_characters[0]"},
      {R"({"_characters": ["Alex"]})", "_pointDatabase"},
      {R"({"_characters": ["Alex"], "_pointDatabase": {"_spawnPoints": [{"_characterGroup": "Band", "_pointGroups": []}]}})",
       "_pointDatabase._spawnPoints[0]._characterGroup"},
  };
  for (const auto& c : cases) {
    auto read = ReadCompetitionCharacterPoints(c.text, *groups);
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << c.text;
  }
  // The unknown name sits deep inside the nested database. The check asks only that the message
  // contains the outer field's name and its dot, which shows that the path does not start at the
  // nested object.
  auto unknownGroup = ReadCompetitionCharacterTriggers(
      R"({"_characters": ["Alex"], "_charactersDatabaseAsset": {"_triggerMaxDistance": 3, "_characterTriggerGroupDatas":
          [{"_characterId": "Alex", "_triggersData": [{"_triggerType": "Group", "_triggersDatabase": "Nowhere"}]}]}})",
      *triggerGroups);
  ASSERT_FALSE(unknownGroup);
  EXPECT_NE(unknownGroup.Error().Text().find("_charactersDatabaseAsset."), std::string::npos)
      << unknownGroup.Error().Text();
}

}  // namespace competition_characters_test
