#include "engine/app/application_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kComplete = R"({ "organization": "Studio", "application": "Game", "windowSize": [400, 700],
  "referenceResolution": [800, 1400], "background": "#102030" })";

TEST(ApplicationSettings, ReadsEveryFieldAndTitlesTheWindowByTheApplication) {
  std::string error;
  const auto s = engine::ApplicationSettings::FromJson(kComplete, "app.json", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->organization, "Studio");
  EXPECT_EQ(s->application, "Game");
  EXPECT_EQ(s->windowTitle, "Game");
  EXPECT_EQ(s->windowWidth, 400);
  EXPECT_EQ(s->windowHeight, 700);
  ASSERT_TRUE(s->view.referenceResolution);
  EXPECT_EQ(*s->view.referenceResolution, (engine::Vec2{800, 1400}));
  EXPECT_EQ(s->view.background, (engine::Color{0x10, 0x20, 0x30, 0xFF}));
}

TEST(ApplicationSettings, AProblemNamesTheFileTheFieldAndTheReason) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"[1, 2]", "'app.json': not a JSON object"},
      {"{ ", "'app.json': not a JSON object"},
      {R"({ "application": "Game" })", "field 'organization' is missing"},
      {R"({ "organization": "Studio", "application": "" })", "field 'application' expected a non-empty string"},
      {R"({ "organization": "Studio", "application": "Game", "windowSize": [400] })",
       "field 'windowSize' expected [width, height]"},
      {R"({ "organization": "Studio", "application": "Game", "windowSize": [400, 700],
            "referenceResolution": [0, 1400] })",
       "field 'referenceResolution' both sides must be above 0"},
      {R"({ "organization": "Studio", "application": "Game", "windowSize": [400, 700],
            "referenceResolution": [800, 1400], "background": "cream" })",
       "field 'background' expected \"#RRGGBB\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ApplicationSettings::FromJson(c.text, "app.json", error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find("app.json"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(engine::ApplicationSettings::Load("/nonexistent/app.json", error));
  EXPECT_NE(error.find("'/nonexistent/app.json' cannot be read"), std::string::npos) << error;
}

}  // namespace
