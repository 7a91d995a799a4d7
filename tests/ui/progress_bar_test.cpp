/*
 * Checks a reward progress bar on a headless application, from the ratio it shows to the callback
 * that ends an animated fill. A factory wraps the view in a bar object; the tests give values to
 * the bar and read the results from the slider and the percent text the view writes to. Time moves
 * only through app.Step, so a fill started by SetAnimateValue makes no progress until frames are
 * stepped. The last test builds the same kind of view from the content templates instead of wiring
 * it by hand.
 */
#include "ui/progress_bar/progress_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"

namespace {
using namespace ui;

// Frames of 0.125 s add up exactly, so the fill's timer lands on its duration.
constexpr float kBarFrame = 0.125f;

struct ProgressBarFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::GameObject* root = nullptr;
  RewardProgressBarView* view = nullptr;
  engine::Slider* slider = nullptr;
  engine::UiText* percent = nullptr;
  engine::UiText* title = nullptr;
  RewardProgressBarFactory factory;

  // The markers differ only in x, so a position at half the maximum is x 0, y 10. With the linear
  // curve and a duration of 1 s, a fill covers one eighth of its distance per 0.125 s frame.
  void SetUp() override {
    root = &app.GetScene().CreateObject("Bar");
    slider = &root->CreateChild("Slider").AddComponent<engine::Slider>();
    percent = &root->CreateChild("Percent").AddComponent<engine::UiText>();
    title = &root->CreateChild("Title").AddComponent<engine::UiText>();
    auto& left = root->CreateChild("Left");
    left.GetTransform().localPosition = {-300, 10, 0};
    auto& right = root->CreateChild("Right");
    right.GetTransform().localPosition = {300, 10, 0};
    view = &root->AddComponent<RewardProgressBarView>();
    view->SetProgressSlider(slider);
    view->SetPercentText(percent);
    view->SetTitleText(title);
    view->SetMarkers(&left, &right, &root->CreateChild("Rewards"));
    view->SetProgressCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    view->SetDuration(1.0f);
  }
};

TEST_F(ProgressBarFixture, ViewTakesItsFirstValueAndZeroButIgnoresLaterValues) {
  view->SetValue(0.4f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
  EXPECT_EQ(percent->Text(), "40%");
  // A second non-zero value leaves both the slider and the text alone, while the zero below still
  // gets through.
  view->SetValue(0.7f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
  EXPECT_EQ(percent->Text(), "40%");
  view->SetValue(0.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  EXPECT_EQ(percent->Text(), "0%");
}

TEST(ProgressBarText, PercentIsTheNearestWholeNumber) {
  EXPECT_EQ(PercentText(25.6f), "26%");
  EXPECT_EQ(PercentText(100.0f), "100%");
  EXPECT_EQ(PercentText(33.333f), "33%");
  // 1e-7 rounds to one float step above 1 (about 1.19e-7), so the two operands really differ; 1e-5
  // is some 84 steps away and must count as different.
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.00001f));
}

TEST_F(ProgressBarFixture, InitializeShowsTheRatioAndPlacesRewardsAlongTheBar) {
  auto bar = factory.Create(*view);
  bar->Initialize(10, 30);
  EXPECT_NEAR(slider->Value(), 1.0f / 3.0f, 1e-6f);
  EXPECT_EQ(percent->Text(), "33%");
  // 15 of 30 is half way between x -300 and 300. The ratios 45/30 and -5/30 lie outside 0 to 1 and
  // end on the markers.
  const engine::Vec3 mid = bar->GetPosition(15);
  EXPECT_FLOAT_EQ(mid.x, 0.0f);
  EXPECT_FLOAT_EQ(mid.y, 10.0f);
  EXPECT_FLOAT_EQ(bar->GetPosition(45).x, 300.0f) << "clamped to the right marker";
  EXPECT_FLOAT_EQ(bar->GetPosition(-5).x, -300.0f);
  EXPECT_EQ(bar->RewardParent(), root->Find("Rewards"));
  // 10 is the value the bar already holds, so there is nothing to fill.
  EXPECT_FALSE(bar->ReadyToFill(10));
  EXPECT_TRUE(bar->ReadyToFill(11));
  bar->SetTitle("Day 3");
  EXPECT_EQ(title->Text(), "Day 3");
  EXPECT_TRUE(bar->IsBarActive());
}

// The fill runs from 15/30 = 0.5 to 1. Frame n shows the curve at (n - 1) * 0.125 s: frame 5 is at
// 0.5 s, so 0.5 + 0.5 * 0.5 = 0.75, and frame 9 is at 1 s.
TEST_F(ProgressBarFixture, AnimatedFillFollowsTheCurveAndCallsBackOneFrameAfterArriving) {
  auto bar = factory.Create(*view);
  bar->Initialize(15, 30);
  int done = 0;
  bar->SetAnimateValue(30, [&] { ++done; });
  int reachedAt = -1, calledAt = -1;
  for (int frame = 1; frame <= 20 && calledAt < 0; ++frame) {
    app.Step(1, kBarFrame);
    if (frame == 1) {
      EXPECT_FLOAT_EQ(slider->Value(), 0.5f) << "the first frame evaluates the curve at 0";
      EXPECT_EQ(percent->Text(), "50%");
    }
    if (frame == 5) {
      EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
      EXPECT_EQ(percent->Text(), "75%") << "counts from the settled percent";
    }
    if (reachedAt < 0 && slider->Value() == 1.0f) reachedAt = frame;
    if (done > 0) calledAt = frame;
  }
  EXPECT_EQ(reachedAt, 9) << "1 s of curve";
  EXPECT_EQ(calledAt, reachedAt + 1);
  EXPECT_EQ(percent->Text(), "100%");
  // Further frames show that the callback is not repeated.
  app.Step(5, kBarFrame);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(view->IsFilling());
}

TEST_F(ProgressBarFixture, ASecondFillContinuesFromTheSliderAndDropsTheFirstCallback) {
  auto bar = factory.Create(*view);
  bar->Initialize(0, 10);
  int first = 0, second = 0;
  bar->SetAnimateValue(10, [&] { ++first; });
  // Five frames reach 0.5 s of the first fill, which is half of its way from 0 to 1.
  app.Step(5, kBarFrame);
  ASSERT_FLOAT_EQ(slider->Value(), 0.5f);
  bar->SetAnimateValue(8, [&] { ++second; });
  app.Step(1, kBarFrame);
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f) << "starts where the first left the slider";
  app.Step(20, kBarFrame);
  EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// With the object inactive the callback runs inside SetAnimateValue itself, so callers waiting for
// it are not held up.
TEST_F(ProgressBarFixture, HiddenBarCallsBackAtOnceAndKeepsItsValue) {
  auto bar = factory.Create(*view);
  bar->Initialize(3, 10);
  root->SetActive(false);
  EXPECT_FALSE(bar->IsBarActive());
  int done = 0;
  bar->SetAnimateValue(9, [&] { ++done; });
  EXPECT_EQ(done, 1);
  root->SetActive(true);
  // Enough frames for a whole fill: none was left pending for the moment the bar is shown again.
  app.Step(20, kBarFrame);
  EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
  EXPECT_EQ(done, 1);
}

// Unlike on a hidden bar, the callback is not made inside the call even though there is no
// distance to cover.
TEST_F(ProgressBarFixture, FillToTheCurrentValueCallsBackOnTheNextFrame) {
  ProgressBarFactory plain;
  auto bar = plain.Create(*view);
  bar->Initialize(5, 10);
  int done = 0;
  bar->SetAnimateValue(5, [&] { ++done; });
  EXPECT_EQ(done, 0);
  app.Step(1, kBarFrame);
  EXPECT_EQ(done, 1);
}

TEST_F(ProgressBarFixture, BarWithoutAMaximumShowsNoInvalidRatio) {
  auto bar = factory.Create(*view);
  // 0/0 would be NaN in floating point, which must reach neither the slider nor the text.
  bar->Initialize(0, 0);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  EXPECT_EQ(percent->Text(), "0%");
}

TEST(ProgressBarTemplates, TheRewardBarTemplateBindsItsChildren) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  // Both registrations come before Instantiate, since the template's components are looked up by
  // what has been registered.
  engine::RegisterUiComponents(templates);
  RegisterProgressBarComponents(templates);
  auto& object = templates.Instantiate("ui/progress_bar_reward", app.GetScene());
  auto* view = object.GetComponentInChildren<RewardProgressBarView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->ProgressSlider(), nullptr);
  ASSERT_NE(view->TextPercent(), nullptr);
  ASSERT_NE(view->RewardParent(), nullptr);
  ASSERT_NE(view->PositionLeft(), nullptr);
  ASSERT_NE(view->PositionRight(), nullptr);
  RewardProgressBarFactory factory;
  auto bar = factory.Create(*view);
  bar->Initialize(1, 4);
  EXPECT_EQ(view->TextPercent()->Text(), "25%");
  // Only the order is compared, because the marker positions belong to the template's layout.
  EXPECT_LT(bar->GetPosition(0).x, bar->GetPosition(4).x);
  // A box for a reward can be made from its own template under the reward parent.
  auto& box = templates.Instantiate("ui/progress_bar_reward_box", *bar->RewardParent());
  EXPECT_EQ(box.Parent(), bar->RewardParent());
  auto& plain = templates.Instantiate("ui/progress_bar", app.GetScene());
  ASSERT_NE(plain.GetComponentInChildren<ProgressBarView>(), nullptr);
  EXPECT_NE(plain.GetComponentInChildren<ProgressBarView>()->ProgressSlider(), nullptr);
}

}  // namespace
