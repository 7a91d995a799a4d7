// A character's tap lines follow the diner: a line with rules is said only while they
// hold, checked at each tap, and the shipped lines read with a bad line named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/condition_fakes.h"
#include "config/conditions/conditions_checker.h"
#include "engine/core/load_result.h"
#include "meta/characters/presentation/character_tap_targets.h"
#include "meta/meta_condition_fakes.h"

namespace {

using World = condition_fakes::WorldWith<condition_fakes::QuestFacts, condition_fakes::FeedbackFacts>;
using MetaConditionRules = condition_fakes::Rules<World>;

const std::string kTapLines = std::string(DINER_CONTENT_DIR) + "/meta/characters/tap_lines.json";

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. After a
// failed read it carries on with empty text or empty lines, and the caller's at("Amelia") then
// throws.
meta::CharacterTapLines ShippedLines() {
  auto text = engine::ReadTextFile(kTapLines);
  EXPECT_TRUE(text) << kTapLines;
  auto lines = meta::ReadCharacterTapLines(text ? *text : std::string());
  EXPECT_TRUE(lines) << (lines ? "" : lines.Error().Text());
  return lines ? *lines : meta::CharacterTapLines{};
}

TEST(CharacterTapLines, AmeliaPraisesTheBoothsOnlyOnceTheirQuestIsDone) {
  // ShippedLines returns a temporary, so the list is copied out of it; a reference would dangle
  // after this statement.
  const auto lines = ShippedLines().Lines.at("Amelia");
  // Quest 21 fixes the booths.
  const struct {
    int passedUpTo;
    std::vector<std::string> sayable;
  } cases[] = {
      {0, {"Characters/AMELIA_TAP_2"}},
      {20, {"Characters/AMELIA_TAP_2"}},
      {21, {"Characters/AMELIA_TAP_1", "Characters/AMELIA_TAP_2"}},
      {60, {"Characters/AMELIA_TAP_1", "Characters/AMELIA_TAP_2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("quests passed up to " + std::to_string(c.passedUpTo));
    // Fresh rules for each case, so no quest progress carries over from the one before.
    MetaConditionRules rules;
    rules.w.quests.PassedUpTo = c.passedUpTo;
    auto& checker = rules.scene.Resolve<config::IConditionsChecker>();
    EXPECT_EQ(meta::SayableTapLines(lines, &checker), c.sayable);
    // The talk model asks again at every tap: the same lines.
    meta::CharacterTapTalkModel model(lines, contracts::ECharacterId::Amelia, &checker);
    EXPECT_EQ(model.Text(), c.sayable);
  }
  EXPECT_EQ(meta::SayableTapLines(lines, nullptr), std::vector<std::string>{"Characters/AMELIA_TAP_2"})
      << "without rules to ask, a line with rules stays unsaid";
}

TEST(CharacterTapLines, TheModelFollowsTheStateBetweenTaps) {
  MetaConditionRules rules;
  auto& checker = rules.scene.Resolve<config::IConditionsChecker>();
  // The model is built once, before the quest state changes. It goes from one line to two without
  // being rebuilt, so Text() must ask the checker on each call and not keep an earlier answer.
  meta::CharacterTapTalkModel model(ShippedLines().Lines.at("Amelia"), contracts::ECharacterId::Amelia, &checker);
  EXPECT_EQ(model.Text().size(), 1u);
  rules.w.quests.PassedUpTo = 21;
  EXPECT_EQ(model.Text().size(), 2u) << "the booths were fixed while the scene ran";
}

TEST(CharacterTapLines, ABadLineIsNamed) {
  const struct {
    const char* text;
    const char* named;
  } cases[] = {
      {R"({"Amelia": [{"Key": "K", "Conditions": [{"Condition": "twelve"}]}]})", "Condition"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = meta::ReadCharacterTapLines(c.text);
    ASSERT_FALSE(read);
    // Only the field's name has to appear somewhere in the message; the rest of the wording is
    // free to change.
    EXPECT_NE(read.Error().Text().find(c.named), std::string::npos) << read.Error().Text();
  }
  auto plain = meta::ReadCharacterTapLines(R"({"Amelia": ["Characters/AMELIA_TAP_2"]})");
  ASSERT_TRUE(plain);
  // A bare string is the short form of a line: it becomes the key, with an empty list of
  // conditions.
  EXPECT_EQ(plain->Lines.at("Amelia"), (std::vector<meta::CharacterTapLine>{{"Characters/AMELIA_TAP_2", {}}}));
}

TEST(CharacterTapLines, ALineIsReadAsWrittenAndOneWithoutRulesAlwaysFits) {
  const struct {
    const char* text;
    const char* key;
  } cases[] = {
      {R"({"Amelia": [{"Key": "Characters/AMELIA_TAP_1"}]})", "Characters/AMELIA_TAP_1"},
      {R"({"Amelia": [{"Conditions": []}]})", ""},
      {R"({"Amelia": [""]})", ""},
      {R"({"Nobody": ["Characters/AMELIA_TAP_1"], "Amelia": ["Characters/AMELIA_TAP_2"]})", "Characters/AMELIA_TAP_2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = meta::ReadCharacterTapLines(c.text);
    ASSERT_TRUE(read) << read.Error().Text();
    ASSERT_EQ(read->Lines.count("Amelia"), 1u);
    const auto& lines = read->Lines.at("Amelia");
    EXPECT_EQ(lines, (std::vector<meta::CharacterTapLine>{{c.key, {}}}));
    // A null checker is enough here because no condition has to be asked. Even a line with an
    // empty key is returned, as an empty string.
    EXPECT_EQ(meta::SayableTapLines(lines, nullptr), std::vector<std::string>{c.key});
  }
}

}  // namespace
