/*
 * Tests how a curtain tip is chosen and shown, from parsing the tip and preset databases over the
 * lookup by scene pair to the views that fade a card in. The readers leave bad entries out instead
 * of failing, so the parser tests check what remains and, for tips, what was logged. TipsFixture
 * builds tip cards in code, asks CurtainsTipsView to show or hide them and steps the application
 * to let a fade end. Further tests make sure that the shipped tips, presets and texts load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/render/text_renderer.h"
#include "services/localization.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/curtains/curtains_presets.h"
#include "ui/curtains/curtains_tips.h"

namespace {
using namespace ui;
using app::ESceneType;

std::shared_ptr<CurtainsTransitionsDatabase> Group(std::vector<CurtainsTipData> tips) {
  return std::make_shared<CurtainsTransitionsDatabase>(std::move(tips));
}

TEST(CurtainsTipProvider, FirstEntryOfTheScenePairGivesItsGroup) {
  CurtainsTipsDatabase data(std::vector<CurtainsTipTransitionData>{
      {ESceneType::CoreStory, ESceneType::MetaStory, Group({{ECurtainsTipId::Petard, 1, 0}})},
      {ESceneType::MetaStory, ESceneType::CoreStory, Group({{ECurtainsTipId::BaseMatch, 1, 0}})},
      {ESceneType::MetaStory, ESceneType::CoreStory, Group({{ECurtainsTipId::BombBombCombo, 1, 0}})},
  });
  CurtainsTipProvider provider(data);
  const auto group = provider.GetTipGroup(ESceneType::MetaStory, ESceneType::CoreStory);
  ASSERT_EQ(group.size(), 1u);
  EXPECT_EQ(group[0].TipId, ECurtainsTipId::BaseMatch) << "only the first entry of a pair counts";
  // A pair has a direction, and an unlisted one gives an empty group, not an error: neither
  // MetaStory to CoreChest nor CoreStory to itself is in the data.
  EXPECT_TRUE(provider.GetTipGroup(ESceneType::MetaStory, ESceneType::CoreChest).empty());
  EXPECT_TRUE(provider.GetTipGroup(ESceneType::CoreStory, ESceneType::CoreStory).empty());
}

// Collects log lines of every level while it lives. The callback holds this, so the object must
// stay where it was made and not be copied or moved. sub is declared after lines and is therefore
// destroyed first, before the vector its callback writes to.
struct LogCapture {
  std::vector<std::string> lines;
  engine::Subscription sub;
  LogCapture() {
    sub = engine::Log::OnMessage().Subscribe(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
};

TEST(CurtainsTipsDatabase, ParsesNamesAndNumbersAndLeavesBadEntriesOut) {
  // Two tips survive, ComboRainbow by name and 9 by number. NoSuchTip is no known name, "x" is no
  // number, and 4294967298 is 2^32 + 2, which would wrap to 2 in 32 bits. Of the transitions just
  // the first is kept, with one scene given by name and the other as 2; the second names an
  // unknown scene and the third a group that does not exist.
  const std::string text = R"({
    "groups": {
      "g": { "_curtainsTipDatas": [
        { "TipId": "ComboRainbow", "levelForShow": 4, "questForShow": 2 },
        { "TipId": 9, "levelForShow": 7 },
        { "TipId": "NoSuchTip", "levelForShow": 1 },
        { "TipId": "Petard", "levelForShow": "x" },
        { "TipId": "Petard", "questForShow": 4294967298 } ] }
    },
    "_curtainsTipTransitionDatas": [
      { "_previousScene": "MetaStory", "_nextScene": 2, "_curtainsTransitionsDatabase": "g" },
      { "_previousScene": "Nowhere", "_nextScene": "CoreStory", "_curtainsTransitionsDatabase": "g" },
      { "_previousScene": "MetaStory", "_nextScene": "CoreStory", "_curtainsTransitionsDatabase": "missing" }
    ] })";
  LogCapture log;
  const CurtainsTipsDatabase data = ParseCurtainsTipsDatabase(text, "tips.json");
  EXPECT_EQ(log.lines.size(), 5u) << "three bad tips, two bad transitions";
  for (const auto& line : log.lines) EXPECT_NE(line.find("tips.json"), std::string::npos) << line;
  ASSERT_EQ(data.CurtainsTipTransitionDatas().size(), 1u);
  const auto& t = data.CurtainsTipTransitionDatas()[0];
  EXPECT_EQ(t.PreviousScene(), ESceneType::MetaStory);
  EXPECT_EQ(t.NextScene(), ESceneType::CoreStory);
  const auto& tips = t.CurtainsTransitionsDatabase().CurtainsTipDatas();
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0].TipId, ECurtainsTipId::ComboRainbow);
  EXPECT_EQ(tips[0].levelForShow, 4);
  EXPECT_EQ(tips[0].questForShow, 2);
  EXPECT_EQ(tips[1].TipId, ECurtainsTipId::BombRocketCombo);
  // questForShow is absent from this tip and reads as 0.
  EXPECT_EQ(tips[1].questForShow, 0);
}

TEST(CurtainsTipsDatabase, ShippedDataLoadsWithoutErrors) {
  LogCapture log;
  const auto tips = LoadCurtainsTipsDatabase(std::string(DINER_CONTENT_DIR) + "/ui/curtains_tips.json");
  CurtainsTipProvider provider(tips);
  EXPECT_FALSE(provider.GetTipGroup(ESceneType::MetaStory, ESceneType::CoreStory).empty());
  const auto presets = LoadCurtainsPresetDatabase(std::string(DINER_CONTENT_DIR) + "/ui/curtains_presets.json");
  ASSERT_EQ(presets.Presets().size(), 3u);
  EXPECT_EQ(presets.Presets()[0].mode, app::EDifficultType::Normal);
  // front() is evaluated just when the check fails, and then lines is not empty.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  // A file that cannot be read gives an empty database. This comes after the log check, so
  // whatever the failed load logs does not count.
  EXPECT_TRUE(LoadCurtainsTipsDatabase("/nonexistent/tips.json").CurtainsTipTransitionDatas().empty());
}

TEST(CurtainsPresetDatabase, BadEntriesAreLeftOut) {
  const auto presets = ParseCurtainsPresetDatabase(
      R"({ "presets": [ { "mode": "Hard", "skinName": "h" }, { "mode": 2, "skinName": "e" }, { "mode": "Easy" },
                        { "mode": 0, "skinName": 5 }, { "skinName": "n" } ] })",
      "presets.json");
  // Hard by name and 2, which is Expert, are kept. The other three lack a usable field: one has no
  // skinName, one a numeric skinName and one no mode.
  ASSERT_EQ(presets.Presets().size(), 2u);
  EXPECT_EQ(presets.Presets()[1].mode, app::EDifficultType::Expert);
  EXPECT_EQ(presets.Presets()[1].skinName, "e");
  EXPECT_TRUE(ParseCurtainsPresetDatabase("[1, 2]", "x").Presets().empty());
}

// Tip views as the template makes them: a fade over a clip of the card's alpha.
struct TipsFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::GameObject* root = nullptr;
  CurtainsTipsView* tipsView = nullptr;

  // Builds one card under root: a child named Text for the localized text, the view with its id
  // and, if asked, a fade. The clip is 1 s long, but the fade durations of 0.2 s set how long a
  // fade takes. The card ends up inactive, so a test that finds it active knows ShowTip did it.
  CurtainTipView& AddTip(ECurtainsTipId id, bool withFade = true) {
    auto& o = root->CreateChild(std::string("Tip_") + CurtainsTipIdName(id));
    o.CreateChild("Text").AddComponent<engine::TextRenderer>();
    auto& tip = o.AddComponent<CurtainTipView>();
    tip.SetTipId(id);
    tip.SetTextKey("curtain_tip_test");
    if (withFade) {
      engine::AnimationClip clip;
      clip.name = "Fade";
      clip.length = 1.0f;
      auto& player = o.AddComponent<engine::ClipPlayer>();
      player.AddClip(clip);
      auto& fade = o.AddComponent<FadingStateAnimation>();
      fade.SetFadeInDuration(0.2f);
      fade.SetFadeOutDuration(0.2f);
    }
    o.SetActive(false);
    return tip;
  }
  void SetUp() override {
    root = &app.GetScene().CreateObject("Tips");
    // The view is added while root has no cards yet; AddTip makes them later, so the view must
    // look its children up after its own creation.
    tipsView = &root->AddComponent<CurtainsTipsView>();
  }
};

TEST_F(TipsFixture, ShowTipFadesInTheFirstViewOfTheIdAndHideResetsEveryOne) {
  auto& first = AddTip(ECurtainsTipId::CollectingBomb);
  auto& second = AddTip(ECurtainsTipId::CollectingBomb);
  auto& other = AddTip(ECurtainsTipId::Petard);
  EXPECT_TRUE(tipsView->FinishedAnimation());
  tipsView->ShowTip(ECurtainsTipId::CollectingBomb);
  EXPECT_TRUE(tipsView->IsPlaying());
  EXPECT_EQ(tipsView->PlayingTip(), &first);
  EXPECT_TRUE(first.Owner().ActiveSelf());
  EXPECT_FALSE(second.Owner().ActiveSelf());
  EXPECT_FALSE(first.IsFinished());
  EXPECT_FALSE(tipsView->FinishedAnimation());
  // 12 frames of 0.02 s are 0.24 s, just past the 0.2 s fade.
  app.Step(12, 0.02f);
  EXPECT_TRUE(first.IsFinished()) << "0.2 s fade";
  EXPECT_TRUE(tipsView->FinishedAnimation());

  tipsView->HideTips();
  EXPECT_FALSE(tipsView->IsPlaying());
  EXPECT_FALSE(first.Owner().ActiveSelf());
  EXPECT_EQ(tipsView->PlayingTip(), &first) << "kept, and finished, so it holds nothing back";
  EXPECT_TRUE(tipsView->FinishedAnimation());
  // Hiding also rewinds the fade, so the next show does not start from a finished one.
  EXPECT_FLOAT_EQ(first.Owner().GetComponent<FadingStateAnimation>()->NormalizedTime(), 0.0f);

  // Shown again, it fades from the start once more.
  tipsView->ShowTip(ECurtainsTipId::Petard);
  EXPECT_EQ(tipsView->PlayingTip(), &other);
  EXPECT_FALSE(tipsView->FinishedAnimation());
}

TEST_F(TipsFixture, AnIdWithoutAViewRecordsNothingAndWaitsForNothing) {
  AddTip(ECurtainsTipId::Petard);
  tipsView->ShowTip(ECurtainsTipId::BombBombCombo);
  // IsPlaying follows the request and PlayingTip the view that was found, so here the first is
  // true while the second stays null and there is no fade to wait for.
  EXPECT_EQ(tipsView->PlayingTip(), nullptr);
  EXPECT_TRUE(tipsView->FinishedAnimation());
  EXPECT_TRUE(tipsView->IsPlaying());
}

TEST_F(TipsFixture, ATipThatCannotFadeCountsAsShownAtOnce) {
  auto& bare = AddTip(ECurtainsTipId::Petard, /*withFade=*/false);
  tipsView->ShowTip(ECurtainsTipId::Petard);
  EXPECT_TRUE(bare.Owner().ActiveSelf());
  EXPECT_TRUE(tipsView->FinishedAnimation()) << "never holds the curtains";
}

struct FixedTexts : contracts::ILocalization {
  std::string language = "en";
  // Returns the key inside the text, so a check shows both that the localization was asked and
  // with which key.
  std::string Get(std::string_view key) const override { return "text of " + std::string(key); }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
};

TEST_F(TipsFixture, ShownTipTakesItsLocalizedText) {
  auto& tip = AddTip(ECurtainsTipId::Petard);
  FixedTexts texts;
  tipsView->SetLocalization(&texts);
  tipsView->ShowTip(ECurtainsTipId::Petard);
  EXPECT_EQ(tip.Owner().Find("Text")->GetComponent<engine::TextRenderer>()->Text(), "text of curtain_tip_test");
}

TEST(CurtainTipTexts, EveryShippedTipHasItsText) {
  services::GlossaLocalization texts(std::string(DINER_CONTENT_DIR) + "/localization", "en");
  const char* keys[] = {"curtain_tip_title",
                        "curtain_tip_base_match",
                        "curtain_tip_petard",
                        "curtain_tip_collecting_rocket",
                        "curtain_tip_collecting_bomb",
                        "curtain_tip_collecting_rainbow",
                        "curtain_tip_collecting_super_bomb",
                        "curtain_tip_collecting_super_rocket",
                        "curtain_tip_combo_rainbow",
                        "curtain_tip_plane_plane_combo",
                        "curtain_tip_bomb_rocket_combo",
                        "curtain_tip_rocket_rocket_combo",
                        "curtain_tip_bomb_bomb_combo"};
  // A key without a text comes back between # signs, as #curtain_tip_petard#, so a different
  // result means that a text was found.
  for (const char* key : keys) EXPECT_NE(texts.Get(key), std::string("#") + key + "#") << key;
}

}  // namespace
