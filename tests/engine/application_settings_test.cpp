/*
 * Parses settings JSON held in memory and checks the values that come out, or the field and reason
 * that a refused document reports. The failing case of loading by path also checks that the error
 * carries the file's path.
 */
#include "engine/app/application_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kComplete = R"({ "organization": "Studio", "application": "Game", "windowSize": [400, 700],
  "referenceResolution": [800, 1400], "background": "#102030" })";

TEST(ApplicationSettings, ReadsEveryFieldAndTitlesTheWindowByTheApplication) {
  const auto s = engine::ApplicationSettings::FromJson(kComplete);
  ASSERT_TRUE(s) << s.Error().Text();
  EXPECT_EQ(s->organization, "Studio");
  EXPECT_EQ(s->application, "Game");
  // The JSON has no title key, so the title has to be filled from the application name.
  EXPECT_EQ(s->windowTitle, "Game");
  EXPECT_EQ(s->windowWidth, 400);
  EXPECT_EQ(s->windowHeight, 700);
  ASSERT_TRUE(s->view.referenceResolution);
  EXPECT_EQ(*s->view.referenceResolution, (engine::Vec2{800, 1400}));
  // Six hex digits carry no alpha, so "#102030" must come out opaque, with 0xFF as the fourth
  // component.
  EXPECT_EQ(s->view.background, (engine::Color{0x10, 0x20, 0x30, 0xFF}));
}

TEST(ApplicationSettings, AProblemNamesTheFieldAndTheReasonAndLoadingNamesTheFile) {
  struct Case {
    std::string text;
    std::string field;
    std::string reason;
  };
  // Each row is sound up to the field it names, which makes that field the first problem met. The
  // row with the empty application also lacks windowSize, yet application is what must be
  // reported.
  const std::vector<Case> cases = {
      {"[1, 2]", "", "not a JSON object"},
      {"{ ", "", "not a JSON object"},
      {R"({ "application": "Game" })", "organization", "is missing"},
      {R"({ "organization": "Studio", "application": "" })", "application", "expected a non-empty string"},
      {R"({ "organization": "Studio", "application": "Game", "windowSize": [400] })", "windowSize",
       "expected [width, height]"},
      {R"({ "organization": "Studio", "application": "Game", "windowSize": [400, 700],
            "referenceResolution": [0, 1400] })",
       "referenceResolution", "both sides must be above 0"},
      {R"({ "organization": "Studio", "application": "Game", "windowSize": [400, 700],
            "referenceResolution": [800, 1400], "background": "cream" })",
       "background", "expected \"#RRGGBB\" or \"#RRGGBBAA\""},
  };
  for (const Case& c : cases) {
    const auto s = engine::ApplicationSettings::FromJson(c.text);
    ASSERT_FALSE(s) << c.text;
    EXPECT_EQ(s.Error().field, c.field) << c.text;
    EXPECT_EQ(s.Error().reason, c.reason) << c.text;
  }
  const auto missing = engine::ApplicationSettings::Load("/nonexistent/app.json");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().file, "/nonexistent/app.json");
}

}  // namespace
