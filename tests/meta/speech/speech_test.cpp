// How long bubbles stay per language, and the dialog's typewriter.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/localization/localization.h"
#include "engine/core/load_result.h"
#include "meta/speech/bubble_timing.h"
#include "meta/speech/dialog_text_animator.h"
#include "meta/speech/presentation/speech_installer.h"

namespace {

// Stands in for the game's localization with a language the tests can switch at will. A provider
// built on it sees the switch through CurrentLanguage, which returns a reference to the same
// member that SetLanguage writes.
struct SpeechLocalization : contracts::ILocalization {
  std::string Get(std::string_view key) const override { return std::string(key); }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string& value) override { language = value; }
  std::string language = "en";
};

// Keeps every text it is handed, in order and with repeats, so a test can check how many times the
// animator wrote as well as what it wrote last.
struct SpeechText : meta::ICharacterDialogText {
  void SetMessageText(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

TEST(BubbleTiming, TextLengthTimesTheLanguagesSymbolTimeNeverBelowTheShortest) {
  auto asset = meta::ReadBubbleTimingDatabaseAsset(R"({"minBubbleDuration": 2, "bubbleTapFocusDuration": 0.75,
    "languageSymbols": [{"Language": "en", "SymbolTime": 0.05}, {"Language": "ja", "SymbolTime": 0.2},
                        {"Language": "", "SymbolTime": 9}]})");
  ASSERT_TRUE(asset) << asset.Error().Text();
  SpeechLocalization localization;
  // The provider is built once, ahead of the loop, so the cases below also prove that it follows
  // later language switches.
  meta::BubbleTimingProvider timing(localization, *asset);
  const struct {
    const char* language;
    int length;
    float seconds;
  } cases[] = {
      {"en", 30, 2.0f}, {"en", 100, 5.0f}, {"en", 0, 2.0f},
      {"ja", 30, 6.0f}, {"de", 100, 2.0f},  // no row: the shortest time
      {"", 100, 2.0f},                      // an empty language row is no row
  };
  for (const auto& c : cases) {
    // The language is read per bubble, so a switch applies to the next one.
    localization.SetLanguage(c.language);
    // For "en", 100 letters at 0.05 give 5 seconds, while 30 give 1.5 and are raised to the
    // minimum of 2. For "ja", 30 at 0.2 give 6. If the empty-language row counted, 100 letters at
    // 9 would give 900 seconds instead of 2.
    EXPECT_FLOAT_EQ(timing.GetBubbleTime(c.length), c.seconds) << c.language << " " << c.length;
  }
  EXPECT_FLOAT_EQ(timing.GetBubbleTapFocusDuration(), 0.75f);
}

TEST(BubbleTiming, ShippedTimingLoadsAndAMissingFieldIsRefused) {
  auto shipped = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/characters/bubble_timing.json",
                                  meta::ReadBubbleTimingDatabaseAsset);
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  // The rows are named as the game reports its languages, so no language falls back to
  // the shortest time for every bubble.
  std::ifstream languages(std::string(DINER_CONTENT_DIR) + "/localization/languages.json");
  const auto list = nlohmann::json::parse(languages);
  SpeechLocalization localization;
  meta::BubbleTimingProvider timing(localization, *shipped);
  // Without this check an empty list would skip the loop and the test would pass having compared
  // nothing.
  ASSERT_FALSE(list.at("Languages").empty());
  for (const auto& language : list.at("Languages")) {
    localization.SetLanguage(language.at("Name").get<std::string>());
    // The comparison is strict because a language without a row gets exactly the minimum. A row
    // passes only if 200 times its symbol time exceeds that minimum; with a minimum of 2 it would
    // have to be above 0.01.
    EXPECT_GT(timing.GetBubbleTime(200), shipped->MinBubbleDuration()) << localization.language;
  }
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"bubbleTapFocusDuration": 1, "languageSymbols": []})", "minBubbleDuration: missing"},
  };
  for (const auto& c : cases) {
    auto read = meta::ReadBubbleTimingDatabaseAsset(c.text);
    // An ASSERT rather than an EXPECT, since the next line reads the error, which is there only
    // when reading failed.
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().Text(), c.error);
  }
  auto animator = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/characters/dialog_text_animator.json",
                                   meta::ReadCharacterDialogTextAnimatorConfig);
  ASSERT_TRUE(animator) << animator.Error().Text();
  EXPECT_GT(animator->CharactersPerSecond, 0.0f);
}

TEST(BubbleTiming, OddRowsAreReadAsWrittenAndATwiceGivenLanguageKeepsItsFirstRow) {
  auto asset = meta::ReadBubbleTimingDatabaseAsset(R"({"minBubbleDuration": 2, "bubbleTapFocusDuration": -1,
    "languageSymbols": [{"Language": "en", "SymbolTime": 0.1}, {"Language": "en", "SymbolTime": 0.2},
                        {"Language": "ja", "SymbolTime": -1}]})");
  ASSERT_TRUE(asset) << asset.Error().Text();
  // All three rows survive reading, the repeated "en" included; which one counts is settled at
  // lookup.
  ASSERT_EQ(asset->LanguageSymbols().size(), 3u);
  SpeechLocalization localization;
  meta::BubbleTimingProvider timing(localization, *asset);
  localization.SetLanguage("en");
  // The first "en" row gives 100 * 0.1 = 10 seconds; the second would give 20.
  EXPECT_FLOAT_EQ(timing.GetBubbleTime(100), 10.0f);
  localization.SetLanguage("ja");
  // A symbol time of -1 makes -100 seconds, which the minimum lifts to 2. The tap focus time below
  // has no such floor and comes back as -1.
  EXPECT_FLOAT_EQ(timing.GetBubbleTime(100), 2.0f);
  EXPECT_FLOAT_EQ(timing.GetBubbleTapFocusDuration(), -1.0f);
}

TEST(DialogTextAnimator, TypesOutATagWholeWithTheCharacterAfterIt) {
  meta::CharacterDialogTextAnimator animator({1.0f});
  SpeechText text;
  animator.AnimateText(text, "<b>Hi</b>!");
  // AnimateText itself clears the text, before any update has run.
  EXPECT_EQ(text.shown, std::vector<std::string>{""});
  for (int frame = 0; frame < 4; ++frame) animator.CustomUpdate(0.02f);
  // Tags cost no step of their own: "<b>" arrives with "H" and "</b>" with "!". Three updates
  // reach the full line, and the fourth writes it once more and ends the animation.
  EXPECT_EQ(text.shown, (std::vector<std::string>{"", "<b>H", "<b>Hi", "<b>Hi</b>!", "<b>Hi</b>!"}));
  EXPECT_FALSE(animator.IsAnimating(text));

  // An unclosed tag shows to the end at once; an empty line ends on its first step.
  SpeechText unclosed, empty;
  animator.AnimateText(unclosed, "a<b");
  animator.AnimateText(empty, "");
  animator.CustomUpdate(0.02f);
  EXPECT_FALSE(animator.IsAnimating(empty));
  // One empty text comes from AnimateText and the other from the single update that ends the line.
  EXPECT_EQ(empty.shown, (std::vector<std::string>{"", ""}));
  animator.CustomUpdate(0.02f);
  EXPECT_EQ(unclosed.shown, (std::vector<std::string>{"", "a", "a<b"}));
}

TEST(DialogTextAnimator, StepsOneWholeLetterAtATimeInEveryLanguage) {
  meta::CharacterDialogTextAnimator animator({1.0f});
  SpeechText text;
  // Two-byte letters of French, German and Spanish, and a four-byte character.
  animator.AnimateText(text, "é<b>ü</b>ñ\xF0\x9F\x8D\xB0!");
  // Five visible characters take five updates, whatever their byte length, and the sixth is the
  // closing repeat.
  for (int frame = 0; frame < 6; ++frame) animator.CustomUpdate(0.02f);
  EXPECT_EQ(text.shown, (std::vector<std::string>{"", "é", "é<b>ü", "é<b>ü</b>ñ", "é<b>ü</b>ñ\xF0\x9F\x8D\xB0",
                                                  "é<b>ü</b>ñ\xF0\x9F\x8D\xB0!", "é<b>ü</b>ñ\xF0\x9F\x8D\xB0!"}));
  EXPECT_FALSE(animator.IsAnimating(text));

  // A letter cut short at the end of a line is shown as it stands, not read past.
  SpeechText cut;
  // 0xC3 opens a two-byte UTF-8 letter whose second byte is absent here.
  animator.AnimateText(cut, "a\xC3");
  for (int frame = 0; frame < 3; ++frame) animator.CustomUpdate(0.02f);
  EXPECT_EQ(cut.shown, (std::vector<std::string>{"", "a", "a\xC3", "a\xC3"}));
}

TEST(DialogTextAnimator, SpeedIsOneToTenCharactersAFrame) {
  const std::string line = "The coffee is on the house today, friend.";
  const struct {
    float charactersPerSecond;
    float deltaTime;
    std::size_t shownAfterOneFrame;
  } cases[] = {{10.0f, 0.02f, 1}, {250.0f, 0.02f, 5}, {100000.0f, 0.02f, 10}, {0.0f, 1.0f, 1}};
  // Speed times frame time gives 0.2, 5, 2000 and 0 characters, which become 1, 5, 10 and 1. Even
  // a speed of zero therefore finishes its line.
  for (const auto& c : cases) {
    meta::CharacterDialogTextAnimator animator({c.charactersPerSecond});
    SpeechText text;
    animator.AnimateText(text, line);
    animator.CustomUpdate(c.deltaTime);
    // The line is plain ASCII without tags, so substr's count of bytes equals the count of
    // characters shown.
    EXPECT_EQ(text.shown.back(), line.substr(0, c.shownAfterOneFrame)) << c.charactersPerSecond;
  }
}

TEST(DialogTextAnimator, ATapCompletesTheLineAndANewLineFinishesTheOldOne) {
  meta::CharacterDialogTextAnimator animator({1.0f});
  SpeechText text, other;
  animator.StopAnimation(text);  // nothing running: nothing shown
  EXPECT_TRUE(text.shown.empty());
  animator.AnimateText(text, "Hello");
  animator.AnimateText(other, "Quack");
  animator.CustomUpdate(0.02f);
  animator.StopAnimation(text);
  // Stopping writes the whole line at once, without waiting for an update, and leaves the other
  // text's animation running.
  EXPECT_EQ(text.shown, (std::vector<std::string>{"", "H", "Hello"}));
  EXPECT_FALSE(animator.IsAnimating(text));
  EXPECT_TRUE(animator.IsAnimating(other));

  animator.AnimateText(other, "Second");
  // Starting a line on a busy text first writes the old one in full, then clears for the new one,
  // so "Quack" comes before the last empty text.
  EXPECT_EQ(other.shown, (std::vector<std::string>{"", "Q", "Quack", ""}));
  animator.CustomUpdate(0.02f);
  EXPECT_EQ(other.shown.back(), "S");
  EXPECT_EQ(text.shown.size(), 3u);  // a finished line is left alone
}

}  // namespace
