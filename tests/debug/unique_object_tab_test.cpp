// The "Unique object" tab's lists and buttons over the real pets storage, building
// state and decor catalogue.

#include "debug/meta/unique_object_tab.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contracts/characters/characters.h"
#include "fakes/counting_save_layer.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/characters/character_data.h"
#include "meta/collectibles/unique_content.h"

namespace unique_object_tab_test {

using contracts::ECharacterId;
using Table = debug::UniqueObjectDebugActions::Table;

class PetList : public meta::ICharacterBlueprintDatabase {
 public:
  // Bunny is left out on purpose: a test owns it to get a pet the database does not know. The
  // order matters too, as the expected lists name Dachshund before Cat.
  PetList() { byType[contracts::ECharacterType::Pets].Characters = {ECharacterId::Dachshund, ECharacterId::Cat}; }
  const std::map<contracts::ECharacterType, meta::CharacterNextData>& CharactersByType() const override {
    return byType;
  }
  std::map<contracts::ECharacterType, meta::CharacterNextData>& CharactersByType() override { return byType; }
  std::optional<std::string> Get(ECharacterId, std::int32_t) const override { return std::nullopt; }
  std::optional<std::string> GetFromBlueprintId(ECharacterId, ECharacterId) const override { return std::nullopt; }
  std::map<contracts::ECharacterType, meta::CharacterNextData> byType;
};

class SceneCharacters : public contracts::ICharactersManager {
 public:
  // The callback is dropped without being run, so giving a pet must not depend on a character
  // being delivered.
  void GetOrCreateCharacter(ECharacterId id, std::function<void(contracts::ICharacter&)>, bool isCheckPet) override {
    EXPECT_FALSE(isCheckPet) << "a given pet walks in at once, bought or not";
    log.push_back("create " + std::string(contracts::CharacterIdName(id)));
  }
  void RemoveCharacter(contracts::ICharacter&) override {}
  std::vector<std::string> log;
};

std::vector<meta::UniqueDecorData> Decors() {
  std::vector<meta::UniqueDecorData> list;
  for (const char* id : {"lamp", "clock"}) {
    meta::UniqueDecorData d;
    d.DecorId = id;
    // The id and the garbage name differ, so a mix-up shows: the lists and buttons use "lamp", the
    // building state uses "Clutter_lamp".
    d.GarbageNameID = std::string("Clutter_") + id;
    list.push_back(d);
  }
  return list;
}

struct UniqueObjects : ::testing::Test {
  // The constructor body runs after all members are built, so both storages exist by the time they
  // are loaded.
  UniqueObjects() { layer.Load({&pets, &buildings}); }
  // Puts pets before decor, the order the actions are expected to list them in.
  Table Entries(std::vector<std::string> pets, std::vector<std::string> decors) {
    Table table;
    for (auto& p : pets) table.emplace_back(p, economy::ECurrencyType::Pet);
    for (auto& d : decors) table.emplace_back(d, economy::ECurrencyType::Decor);
    return table;
  }

  fakes::SaveLayer layer;
  meta::PetsStorage pets;
  meta::BuildingsStateStorage buildings;
  meta::ProxyBuildingStateStorage proxy{buildings};
  PetList petList;
  SceneCharacters characters;
  meta::UniqueDecorDatabase decors{Decors()};
  // Declared last because it is built from the members above. Removal is logged to the same list
  // as creation, so a test can check the order of the two.
  debug::UniqueObjectDebugActions actions{
      pets, buildings, petList, characters, proxy, decors, [this](ECharacterId id) {
        characters.log.push_back("remove " + std::string(contracts::CharacterIdName(id)));
      }};
};

TEST_F(UniqueObjects, OwnedAndMissingListPetsFirstAndAnOwnedPetOutsideTheDatabaseIsOnlyOwned) {
  pets.AddPet(ECharacterId::Bunny);
  buildings.SetGarbageVisible("Clutter_clock", true);
  // No catalogue decor has this garbage name, so it must appear in neither list.
  buildings.SetGarbageVisible("Clutter_other", true);
  actions.Refresh();
  EXPECT_EQ(actions.Available(), Entries({"Bunny"}, {"clock"}));
  EXPECT_EQ(actions.Unavailable(), Entries({"Dachshund", "Cat"}, {"lamp"}));
}

TEST_F(UniqueObjects, GivingAndTakingAwayMoveOneEntryAndGivingEverythingEmptiesTheMissingList) {
  actions.Refresh();
  actions.Give("Cat");
  EXPECT_TRUE(pets.IsPetOwned(ECharacterId::Cat));
  actions.Give("lamp");
  // Here and in the check after removal, the second argument is the opposite of the expected
  // answer, so a call that merely echoed it would fail.
  EXPECT_TRUE(buildings.GetGarbageVisible("Clutter_lamp", false));
  actions.Give("nothing such");
  actions.Remove("Dachshund");  // not owned: nothing
  // There has been no Refresh since the gifts, so Give must have brought the lists up to date
  // itself.
  EXPECT_EQ(actions.Available(), Entries({"Cat"}, {"lamp"}));
  EXPECT_EQ(actions.Unavailable(), Entries({"Dachshund"}, {"clock"}));

  actions.Remove("Cat");
  actions.Remove("lamp");
  EXPECT_FALSE(pets.IsPetOwned(ECharacterId::Cat));
  EXPECT_FALSE(buildings.GetGarbageVisible("Clutter_lamp", true));
  // Exactly two entries: the refused removal of Dachshund and the decor changes must not touch the
  // characters.
  EXPECT_EQ(characters.log, (std::vector<std::string>{"create Cat", "remove Cat"}));

  actions.GiveAll();
  EXPECT_TRUE(actions.Unavailable().empty());
  EXPECT_EQ(actions.Available(), Entries({"Dachshund", "Cat"}, {"lamp", "clock"}));
}

TEST_F(UniqueObjects, DecorGivenWhileACutsceneHoldsAnOverlayStaysMissingAndGivingEverythingEnds) {
  meta::BuildingsStateStorage overlay;
  proxy.SetCurrentBuildingStorage(overlay);
  actions.Refresh();
  // Both decors are still missing after being given, so a loop that waited for the missing list to
  // empty would never return. Pets do not go through the proxy and leave the list as usual.
  actions.GiveAll();
  EXPECT_EQ(actions.Unavailable(), Entries({}, {"lamp", "clock"})) << "the overlay changed, not the saved state";
  EXPECT_TRUE(overlay.GetGarbageVisible("Clutter_lamp", false));
}

}  // namespace unique_object_tab_test
