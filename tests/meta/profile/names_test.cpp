// The player's and the duck's names: defaults while none was given, and what a typed
// name may hold.
#include "meta/profile/names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/random.h"
#include "fakes/counting_save_layer.h"
#include "fakes/texts.h"
#include "storage/player_records.h"
#include "storage/save_layer.h"

namespace {

using meta::ESelectNameType;

std::string ReadContent(const std::string& path) {
  std::ifstream in(std::string(DINER_CONTENT_DIR) + "/" + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Names : ::testing::Test {
  Names() {
    layer.Load({&info});
    lists.PlayerNames = {"N/P1", "N/P2", "N/P3"};
    lists.DuckNames = {"N/D1", "N/D2", "N/D3"};
  }
  fakes::SaveLayer layer;
  storage::PlayerInfoStorage info;
  fakes::Texts texts{fakes::EchoKeys{}, "<", ">"};
  engine::SharedRandom random{3};
  meta::NameDatabases lists;
};

TEST_F(Names, AnUnnamedDuckAnswersOneDefaultPerScopeAndASavedNameAsItIs) {
  meta::NameProvider names(info, texts, random, lists);
  bool isDefault = false;
  const std::string first = names.GetName(ESelectNameType::DuckName, isDefault);
  EXPECT_TRUE(isDefault);
  EXPECT_TRUE(first == "<N/D1>" || first == "<N/D2>" || first == "<N/D3>") << first;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(names.GetName(ESelectNameType::DuckName, isDefault), first);
  EXPECT_NE(names.GetName(ESelectNameType::PlayerName, isDefault).find("<N/P"), std::string::npos);
  EXPECT_TRUE(isDefault);
  // Only an empty name is never given: the stand-in's own text, or one of spaces, was chosen.
  for (const char* saved : {"Duck", "Sir Quäck!", " "}) {
    info.SetDuckName(saved);
    EXPECT_EQ(names.GetName(ESelectNameType::DuckName, isDefault), saved);
    EXPECT_FALSE(isDefault) << '"' << saved << '"';
  }
  info.SetPlayerName("Player");
  EXPECT_EQ(names.GetName(ESelectNameType::PlayerName, isDefault), "Player");
  EXPECT_FALSE(isDefault) << "a save that holds the old placeholder keeps it as the player's name";
}

// Texts, the profile and the leaderboard take the saved name; without a list there is no
// default to draw.
TEST_F(Names, TheSavedNameIsEmptyWhileNoneWasGivenAndAKindWithoutAListHasNoDefault) {
  EXPECT_EQ(meta::SavedName(info, ESelectNameType::PlayerName), "");
  EXPECT_EQ(meta::SavedName(info, ESelectNameType::DuckName), "");
  info.SetDuckName("Kim!");
  EXPECT_EQ(meta::SavedName(info, ESelectNameType::DuckName), "Kim!");
  meta::NameDatabases onlyDucks;
  onlyDucks.DuckNames = {"N/D1"};
  meta::NameProvider names(info, texts, random, onlyDucks);
  bool isDefault = false;
  EXPECT_EQ(names.GetName(ESelectNameType::PlayerName, isDefault), "");
  EXPECT_TRUE(isDefault);
}

TEST(NameDefaults, TheFreshPlayersRecordLeavesBothNamesUnsavedAndEveryLanguageNamesEveryDefault) {
  storage::PlayerInfoData fresh;
  ASSERT_TRUE(storage::ReadRecord(ReadContent("defaults/PlayerInfoData.json"), fresh));
  EXPECT_EQ(fresh.PlayerName, "");
  EXPECT_EQ(fresh.DuckName, "");
  const auto lists = meta::ReadNameDatabases(ReadContent("meta/profile/names.json"));
  ASSERT_TRUE(lists);
  for (const char* language : {"en", "fr", "de", "es"}) {
    const std::string table = ReadContent(std::string("localization/") + language + "_profile.json");
    for (const auto* list : {&lists->PlayerNames, &lists->DuckNames})
      for (const std::string& key : *list)
        EXPECT_NE(table.find("\"" + key + "\""), std::string::npos) << language << ": " << key;
  }
}

TEST(NameValidation, TypingKeepsOnlyLatinAndCyrillicLettersDigitsAndTheUnderscore) {
  const meta::NameValidationController validation;
  const struct {
    const char* typed;
    const char* kept;
  } typed[] = {
      {"", ""},
      {"Kim Jones", "KimJones"},  // spaces go, also between words
      {" \tAnn\n", "Ann"},
      {"Ёлка ёж!", "лкаж"},  // Ё and ё lie outside the kept ranges
      {"Zoë_9?", "Zo_9"},
      {"Наташа", "Наташа"},
      {"АЯаяAZaz09_", "АЯаяAZaz09_"},  // the ends of every kept range
      {"@[`{/:", ""},                  // the neighbours just outside them
      {"a\xC3", "a"},                  // a broken sequence
  };
  for (const auto& c : typed) EXPECT_EQ(validation.GetValid(c.typed), c.kept) << c.typed;
}

TEST(NameDatabases, BothListsAreRequired) {
  ASSERT_TRUE(meta::ReadNameDatabases(R"({"PlayerName":["a"],"DuckName":["b","c"]})"));
  EXPECT_EQ(meta::ReadNameDatabases(R"({"PlayerName":["a"],"DuckName":["b","c"]})")->DuckNames.size(), 2u);
  EXPECT_FALSE(meta::ReadNameDatabases(R"({"PlayerName":["a"]})"));
}

}  // namespace
