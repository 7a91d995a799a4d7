// The player's and the duck's names: defaults while none was given, and what a typed
// name may hold.
#include "meta/profile/names.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "fakes/counting_save_layer.h"
#include "fakes/texts.h"
#include "storage/player_records.h"
#include "storage/save_layer.h"

namespace {

using meta::ESelectNameType;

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
  // The fresh player's record names placeholders that count as never given.
  storage::StorageDefaultValueDatabase defaults;
  defaults.Add(storage::PlayerInfoData{"Player", "Duck", 0, 0});
  info.SetDuckName("Duck");
  meta::NameProvider names(info, texts, random, lists, &defaults);
  bool isDefault = false;
  const std::string first = names.GetName(ESelectNameType::DuckName, isDefault);
  EXPECT_TRUE(isDefault);
  EXPECT_TRUE(first == "<N/D1>" || first == "<N/D2>" || first == "<N/D3>") << first;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(names.GetName(ESelectNameType::DuckName, isDefault), first);
  // Unsaved (empty) counts as never given too; a saved name comes back unfiltered.
  EXPECT_NE(names.GetName(ESelectNameType::PlayerName, isDefault).find("<N/P"), std::string::npos);
  EXPECT_TRUE(isDefault);
  info.SetDuckName("Sir Quäck!");
  EXPECT_EQ(names.GetName(ESelectNameType::DuckName, isDefault), "Sir Quäck!");
  EXPECT_FALSE(isDefault);
  info.SetPlayerName(" ");
  EXPECT_EQ(names.GetName(ESelectNameType::PlayerName, isDefault), " ");
  EXPECT_FALSE(isDefault) << "a name of spaces was given";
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
