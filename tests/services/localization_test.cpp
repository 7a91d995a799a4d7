#include "services/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {
namespace fs = std::filesystem;
using services::TextTableLocalization;

struct Localization : ::testing::Test {
  fs::path folder;
  std::vector<std::string> errors;
  engine::Subscription logSub;

  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("diner_localization_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    logSub = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  }
  void TearDown() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    fs::remove_all(folder);
  }
  void Write(const std::string& language, const std::string& text) {
    std::ofstream(folder / (language + ".json")) << text;
  }
};

TEST_F(Localization, GetsTextsAndMarksMissingOrEmptyOnes) {
  Write("en", R"({"UI/A": "Alpha", "UI/EMPTY": ""})");
  TextTableLocalization localization(folder.string(), "en");
  EXPECT_EQ(localization.CurrentLanguage(), "en");
  EXPECT_EQ(localization.Get("UI/A"), "Alpha");
  EXPECT_EQ(localization.Get("UI/EMPTY"), "#UI/EMPTY#");
  EXPECT_EQ(localization.Get("UI/NONE"), "#UI/NONE#");
  EXPECT_TRUE(errors.empty());
}

TEST_F(Localization, AreaTablesOfTheLanguageAreMergedAndTheFirstTextOfAKeyStays) {
  Write("en", R"({"UI/A": "Alpha"})");
  Write("en_windows", R"({"UI/B": "Beta", "UI/A": "Other"})");
  Write("en_zoo", R"({"UI/C": "Gamma"})");
  Write("english", R"({"UI/D": "not a table of en"})");
  Write("de_windows", R"({"UI/E": "Anderer"})");
  TextTableLocalization localization(folder.string(), "en");
  EXPECT_EQ(localization.Get("UI/A"), "Alpha");
  EXPECT_EQ(localization.Get("UI/B"), "Beta");
  EXPECT_EQ(localization.Get("UI/C"), "Gamma");
  EXPECT_EQ(localization.Get("UI/D"), "#UI/D#");
  EXPECT_EQ(localization.Get("UI/E"), "#UI/E#");
  EXPECT_TRUE(errors.empty());
}

TEST_F(Localization, LanguageChangeLoadsTheNewTableAndRaisesOnce) {
  Write("en", R"({"UI/A": "Alpha"})");
  Write("de", R"({"UI/A": "Alfa"})");
  TextTableLocalization localization(folder.string(), "en");
  std::vector<std::string> seen;
  auto sub = localization.OnLanguageChange.Subscribe([&] { seen.push_back(localization.Get("UI/A")); });
  localization.SetLanguage("de");
  localization.SetLanguage("de");
  EXPECT_EQ(seen, std::vector<std::string>{"Alfa"}) << "raised after the change, and not for the same language";
  EXPECT_EQ(localization.CurrentLanguage(), "de");
}

TEST_F(Localization, BadOrMissingTablesAreLoggedAndLeaveNoTexts) {
  struct Case {
    const char* language;
    const char* text;  // nullptr: no file
  };
  const Case cases[] = {{"missing", nullptr}, {"broken", "{\"UI/A\": "}, {"array", "[\"UI/A\"]"}, {"null", "null"}};
  for (const auto& c : cases) {
    if (c.text) Write(c.language, c.text);
    errors.clear();
    TextTableLocalization localization(folder.string(), c.language);
    EXPECT_EQ(localization.Get("UI/A"), "#UI/A#") << c.language;
    ASSERT_EQ(errors.size(), 1u) << c.language;
    EXPECT_NE(errors[0].find(c.language + std::string(".json")), std::string::npos) << errors[0];
  }
}

TEST_F(Localization, EntriesThatAreNotTextsAreSkipped) {
  Write("en", R"({"UI/A": "Alpha", "UI/N": 5, "UI/O": {"x": "y"}})");
  TextTableLocalization localization(folder.string(), "en");
  EXPECT_EQ(localization.Get("UI/A"), "Alpha");
  EXPECT_EQ(localization.Get("UI/N"), "#UI/N#");
  EXPECT_EQ(errors.size(), 2u);
}

TEST(LocalizationContent, EnglishTableHasTheTimerTexts) {
  TextTableLocalization localization(DINER_CONTENT_DIR "/localization", "en");
  for (const char* key :
       {"UI/TIMER_END_TIME", "UI/TIMER_H", "UI/TIMER_M", "UI/TIMER_S", "UI/TIMER_SINGLE_D", "UI/LOADING"}) {
    EXPECT_NE(localization.Get(key), "#" + std::string(key) + "#") << key;
  }
  // The day texts are format texts.
  EXPECT_NE(localization.Get("UI/TIMER_D").find("{0}"), std::string::npos);
  EXPECT_NE(localization.Get("UI/TIMER_MORE_5D").find("{0}"), std::string::npos);
}

}  // namespace
