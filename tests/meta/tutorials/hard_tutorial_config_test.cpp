/*
 * Feeds JSON text to the tutorial config provider and to the text placement reader, and a sequence
 * of calls to the analytics controller, then checks what comes out. Config cases put their record
 * into a fake database before the provider initialises, so the same getters can be asked about a
 * missing, malformed or complete record. Placement cases parse into a result that holds either a
 * lookup table or an error naming the faulty field. Some tests read the content files from disk
 * instead of inline text, so an edit to that data can fail them without any code change.
 */
#include "meta/tutorials/hard_tutorial_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "meta/tutorials/meta_tutorial_fakes.h"

namespace meta {
namespace {

using contracts::EHardTutorialType;

// A path that cannot be opened gives an empty string, not an error, because streaming from an
// unopened file adds no characters. Callers have to notice the empty text themselves.
std::string ReadContent(const std::string& path) {
  std::ifstream file(std::string(DINER_CONTENT_DIR) + "/" + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Passing nullopt leaves the database without an entry for the type, which is a different case
// from an entry with bad text. The text is stored before Initialize runs, so the provider can find
// it there.
struct ConfigProviderFixture {
  explicit ConfigProviderFixture(std::optional<std::string> text) {
    if (text) database.texts[config::EConfigType::MetaHardTutorial] = *text;
    provider.Initialize();
  }
  // The database is declared before the provider because the provider is constructed from it.
  // Members are built in declaration order and destroyed in reverse, so the database also outlives
  // the provider.
  testing::MetaTutorialConfigTexts database;
  HardTutorialConfigProvider provider{database};
};

TEST(MetaHardTutorialConfig, WithoutARecordEveryTutorialIsOffAndTheNumbersAreZero) {
  ConfigProviderFixture f(std::nullopt);
  // The types are written out by hand, so a tutorial type added later is covered here once it is
  // named in this list.
  for (auto type : {EHardTutorialType::Journal, EHardTutorialType::BuildingWindow, EHardTutorialType::PlayLevelPreboost,
                    EHardTutorialType::AutoOpenJournal, EHardTutorialType::PlayLevelInfinitePreboost,
                    EHardTutorialType::SoftJournal, EHardTutorialType::SoftPlayLevel})
    EXPECT_FALSE(f.provider.CheckTutorialEnabled(type)) << static_cast<int>(type);
  EXPECT_EQ(f.provider.GetAutoJournalMaxLevel(), 0);
  EXPECT_EQ(f.provider.StartCutsceneId(), "");
  EXPECT_FALSE(f.provider.IsStarsWindowEnabled());
  EXPECT_EQ(f.provider.StartHardTutorJournalAfterCompleteLevels(), 0);
  EXPECT_EQ(f.provider.SoftTutorialStartDelaySec(), 0);
}

TEST(MetaHardTutorialConfig, StepsSwitchTutorialsByExactMemberNameTheLastEntryOfANameWinning) {
  struct Case {
    const char* steps;
    bool journalOn;
  };
  // Rows two and three hold the same two Journal entries in opposite order: true then false reads
  // as off, false then true as on, so position decides and not the presence of a true. The
  // lower-case row shows that case matters, and the SoftJournal row that a name merely containing
  // "Journal" does not count.
  const Case cases[] = {
      {R"([{"Name": "Journal", "Enabled": true}])", true},
      {R"([{"Name": "Journal", "Enabled": true}, {"Name": "Journal", "Enabled": false}])", false},
      {R"([{"Name": "Journal", "Enabled": false}, {"Name": "Journal", "Enabled": true}])", true},
      {R"([{"Name": "journal", "Enabled": true}])", false},
      {R"([{"Name": "", "Enabled": true}, {"Name": "Nope", "Enabled": true}])", false},
      {R"([{"Name": "SoftJournal", "Enabled": true}])", false},
      {R"([])", false},
  };
  for (const Case& c : cases) {
    // The step list is wrapped into a whole record, so the last row becomes {"_steps": []}: a
    // valid record that switches nothing on.
    ConfigProviderFixture f(std::string(R"({"_steps": )") + c.steps + "}");
    EXPECT_EQ(f.provider.CheckTutorialEnabled(EHardTutorialType::Journal), c.journalOn) << c.steps;
  }
}

TEST(MetaHardTutorialConfig, TheShippedDefaultSwitchesTheTutorialsOnWithItsBoundsAndDelay) {
  const std::string text = ReadContent("config/defaults/MetaHardTutorial.json");
  // Stops here when the file is missing, since the empty text would otherwise show up below as a
  // row of misleading config failures.
  ASSERT_FALSE(text.empty());
  ConfigProviderFixture f(text);
  EXPECT_TRUE(f.provider.CheckTutorialEnabled(EHardTutorialType::Journal));
  EXPECT_TRUE(f.provider.CheckTutorialEnabled(EHardTutorialType::PlayLevelPreboost));
  EXPECT_TRUE(f.provider.CheckTutorialEnabled(EHardTutorialType::SoftPlayLevel));
  // The numbers are checked against lower bounds, not exact values, so the defaults can be tuned
  // within them without touching this test.
  EXPECT_GT(f.provider.SoftTutorialStartDelaySec(), 0);
  EXPECT_GE(f.provider.GetAutoJournalMaxLevel(), 3) << "the automatic opening starts at level 3";
  EXPECT_FALSE(f.provider.StartCutsceneId().empty());
  // The record is registered as the built-in default of its type.
  EXPECT_NE(ReadContent("config/config_database.json").find("defaults/MetaHardTutorial.json"), std::string::npos);
}

TEST(MetaHardTutorialConfig, ARecordOfTheWrongShapeReadsAsNoRecord) {
  // The fault is the text "yes" where a boolean belongs, while the level bound of 5 beside it is
  // well formed. Reading 0 instead of 5 proves that one bad field drops the whole record, not just
  // its own entry.
  ConfigProviderFixture f(
      std::string(R"({"_steps": [{"Name": "Journal", "Enabled": "yes"}], "_autoOpenJournalMaxLevel": 5})"));
  EXPECT_FALSE(f.provider.CheckTutorialEnabled(EHardTutorialType::Journal));
  EXPECT_EQ(f.provider.GetAutoJournalMaxLevel(), 0);
}

TEST(MetaHardTutorialConfig, ANullCutsceneNameReadsAsNone) {
  // A null name is tolerated, unlike a value of the wrong type: the flag in the same record still
  // reads true, so the record was not dropped.
  ConfigProviderFixture f(std::string(R"({"_startCutsceneID": null, "_getStarsWindowEnabled": true})"));
  EXPECT_EQ(f.provider.StartCutsceneId(), "");
  EXPECT_TRUE(f.provider.IsStarsWindowEnabled());
}

// ---- text placements ----

TEST(MetaHardTutorialSettings, ALookupTakesTheFirstEntryOfTutorialAndStepAndNoLevelText) {
  // Type 4 is what a PlayLevelPreboost lookup matches. Two entries share type 4 and step 0, and
  // "A" wins because it comes first; this is the opposite of the config's step list, where the
  // last entry wins.
  auto read = ReadMetaHardTutorialSettingsDatabase(R"({"_tutorialSettings": [
      {"HardTutorialType": 4, "Step": 0, "_anchor": [0.5, 0.7], "_localizationId": "A"},
      {"HardTutorialType": 4, "Step": 0, "_localizationId": "B"},
      {"HardTutorialType": 4, "Step": 1, "_offset": [10, -20], "_localizationId": "C", "_isFlipX": true}]})");
  ASSERT_TRUE(read) << read.Error().Text();
  const auto* first = read->GetOffsetForLevel(EHardTutorialType::PlayLevelPreboost, 0);
  // The lookup returns a pointer into the parsed data and null on a miss, so the test has to stop
  // here before it reads through it.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->LocalizationId(), "A");
  EXPECT_FLOAT_EQ(first->Anchor().y, 0.7f);
  const auto* second = read->GetOffsetForLevel(EHardTutorialType::PlayLevelPreboost, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsFlipX());
  EXPECT_FLOAT_EQ(second->Offset().y, -20.0f);
  EXPECT_EQ(read->GetOffsetForLevel(EHardTutorialType::Journal, 0), nullptr);
  // The overload taking a level name also answers null, since the data above holds no entries for
  // a level.
  EXPECT_EQ(read->GetOffsetForLevel("QZ_1", 0), nullptr);
}

TEST(MetaHardTutorialSettings, ABadEntryIsRefusedNamingItsField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Each row has one fault: a name where the type number belongs, a number where the key text
  // belongs, and an anchor with one coordinate instead of two. The expected field is a path with
  // the entry's index, so someone editing a long list can find the entry.
  const Case cases[] = {
      {R"({"_tutorialSettings": [{"HardTutorialType": "Journal", "_localizationId": "A"}]})",
       "_tutorialSettings[0].HardTutorialType"},
      {R"({"_tutorialSettings": [{"HardTutorialType": 1, "_localizationId": 7}]})",
       "_tutorialSettings[0]._localizationId"},
      {R"({"_tutorialSettings": [{"HardTutorialType": 1, "_localizationId": "A", "_anchor": [1]}]})",
       "_tutorialSettings[0]._anchor"},
  };
  for (const Case& c : cases) {
    auto read = ReadMetaHardTutorialSettingsDatabase(c.text);
    // The error is read on the next line, which makes sense only for a result that has failed.
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.Error().Text().find(c.field), std::string::npos) << read.Error().Text();
  }
}

// One odd entry never costs every tutorial its text: a type that names no tutorial is never
// looked up, and a placement without a key shows what the localization has for it.
TEST(MetaHardTutorialSettings, OddEntriesAreReadAsWritten) {
  // None of these entries has a Step, yet they are found at step 0, so a missing step reads as 0.
  // A missing key and an empty key both end up as an empty string.
  auto read = ReadMetaHardTutorialSettingsDatabase(R"({"_tutorialSettings": [
      {"HardTutorialType": 3, "_localizationId": "A"},
      {"HardTutorialType": 1},
      {"HardTutorialType": 4, "_localizationId": ""},
      {"HardTutorialType": 2, "_localizationId": "D"}]})");
  ASSERT_TRUE(read) << read.Error().Text();
  const auto* journal = read->GetOffsetForLevel(EHardTutorialType::Journal, 0);
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->LocalizationId(), "");
  const auto* preboost = read->GetOffsetForLevel(EHardTutorialType::PlayLevelPreboost, 0);
  ASSERT_NE(preboost, nullptr);
  EXPECT_EQ(preboost->LocalizationId(), "");
  const auto* building = read->GetOffsetForLevel(EHardTutorialType::BuildingWindow, 0);
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->LocalizationId(), "D");
}

TEST(MetaHardTutorialSettings, TheShippedPlacementsReadAndEveryTextHasItsEnglishLine) {
  auto read = ReadMetaHardTutorialSettingsDatabase(ReadContent("meta/tutorials/hard_tutorial_settings.json"));
  ASSERT_TRUE(read) << read.Error().Text();
  const std::string english = ReadContent("localization/en_meta_tutorials.json");
  for (auto type : {EHardTutorialType::Journal, EHardTutorialType::PlayLevelPreboost,
                    EHardTutorialType::PlayLevelInfinitePreboost, EHardTutorialType::BuildingWindow}) {
    const auto* settings = read->GetOffsetForLevel(type, 0);
    ASSERT_NE(settings, nullptr) << static_cast<int>(type);
    // The key is searched together with its quotes, so a key that is merely the beginning of a
    // longer one does not count as found.
    EXPECT_NE(english.find("\"" + settings->LocalizationId() + "\""), std::string::npos) << settings->LocalizationId();
  }
}

// ---- analytics ----

TEST(MetaHardTutorialAnalytics, OneStepCountPerSceneThatAStartSetsBackToZero) {
  testing::MetaTutorialAnalytics analytics;
  // One fake serves as both constructor arguments, so a single object collects the reports that
  // are examined below.
  HardTutorialAnalyticsController controller(analytics, analytics);
  controller.ReportAction(EHardTutorialType::AutoOpenJournal, "JournalShowAfterCore");
  controller.ReportStart(EHardTutorialType::Journal);
  controller.ReportAction(EHardTutorialType::Journal, "JournalOpen");
  controller.ReportAction(EHardTutorialType::Journal, "QuestStart");
  controller.ReportFinish(EHardTutorialType::Journal);
  controller.ReportStart(EHardTutorialType::BuildingWindow);

  ASSERT_EQ(analytics.reports.size(), 6u);
  std::vector<std::int64_t> steps;
  std::vector<std::string> names;
  for (const auto& report : analytics.reports) {
    EXPECT_EQ(report.name, "MetaHardTutorial");
    // The lookup throws when the parameter is missing and std::get throws when it holds another
    // type, so this line also checks that the step is sent as a 64-bit integer and not as text.
    steps.push_back(std::get<std::int64_t>(report.parameters.at("Step")));
    names.push_back(std::get<std::string>(report.parameters.at("Name")));
    EXPECT_EQ(std::get<std::int64_t>(report.parameters.at("Level_id")), 7);
    EXPECT_EQ(std::get<std::string>(report.parameters.at("LevelName")), "QZ_7");
  }
  // The automatic opening reports an action without a start and gets step 0. The Journal start is
  // 0 again, its two actions are 1 and 2, and the finish takes a number too, 3. The BuildingWindow
  // start then goes back to 0.
  EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 0, 1, 2, 3, 0}));
  EXPECT_EQ(names, (std::vector<std::string>{"AutoOpenJournal", "Journal", "Journal", "Journal", "Journal",
                                             "BuildingWindow"}));
  EXPECT_EQ(analytics.Actions(), (std::vector<std::string>{"JournalShowAfterCore", "TutorialStart", "JournalOpen",
                                                           "QuestStart", "TutorialFinish", "TutorialStart"}));
}

}  // namespace
}  // namespace meta
