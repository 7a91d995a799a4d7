#include "ui/curtains.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"

namespace {
using namespace ui;

struct CurtainsFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::GameObject* root = nullptr;
  CurtainsView* view = nullptr;
  std::unique_ptr<CurtainsController> controller;
  std::vector<std::string> events;
  engine::SubscriptionBag subs;

  void SetUp() override {
    root = &app.GetScene().CreateObject("Curtains");
    root->CreateChild("Left").GetTransform().localPosition.x = -540;
    root->CreateChild("Right").GetTransform().localPosition.x = 540;
    view = &root->AddComponent<CurtainsView>();
    controller = std::make_unique<CurtainsController>(*view);
    subs += controller->OnAnimationStart.Subscribe([this] { events.push_back("start"); });
    subs += controller->OnAnimationAlmostFinish.Subscribe([this] { events.push_back("almost"); });
    subs += controller->OnAnimationFinish.Subscribe([this] { events.push_back("finish"); });
  }
  void Close(ECurtainStatePriority p = ECurtainStatePriority::SceneSwitcher) {
    controller->SwitchState(ECurtainState::Close, p, app::ESceneType::Preloader, app::ESceneType::MetaStory);
  }
  int RunUntilFinished(int maxFrames = 200) {
    const auto before = std::count(events.begin(), events.end(), "finish");
    for (int f = 1; f <= maxFrames; ++f) {
      app.Step(1, 0.02f);
      if (std::count(events.begin(), events.end(), "finish") > before) return f;
    }
    return -1;
  }
};

TEST_F(CurtainsFixture, CloseStartsInsideTheRequestAndFinishesClosed) {
  EXPECT_FALSE(root->Find("Left")->ActiveSelf()) << "hidden until the first animation";
  Close();
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  EXPECT_EQ(view->CurtainState(), ECurtainState::Close);
  EXPECT_TRUE(controller->IsPlaying());
  EXPECT_TRUE(controller->IsBlockCamera());
  EXPECT_EQ(controller->CurtainNextState(), ECurtainState::Open);
  EXPECT_GT(RunUntilFinished(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "almost", "finish"}));
  EXPECT_FALSE(controller->IsPlaying());
  EXPECT_FLOAT_EQ(view->Closure(), 1.0f);
  EXPECT_FLOAT_EQ(root->Find("Left")->GetTransform().localPosition.x, -540.0f + CurtainsView::kTravel);
  EXPECT_FLOAT_EQ(root->Find("Right")->GetTransform().localPosition.x, 540.0f - CurtainsView::kTravel);
}

TEST_F(CurtainsFixture, HideMotionStartsLateSoAlmostFinishComesAboutPointFourSecondsAfterTheRequest) {
  Close();
  RunUntilFinished();
  events.clear();
  controller->SwitchState(ECurtainState::Open, ECurtainStatePriority::SceneSwitcher, app::ESceneType::None,
                          app::ESceneType::None);
  int frames = 0;
  while (std::find(events.begin(), events.end(), "almost") == events.end() && frames < 100) {
    app.Step(1, 0.02f);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.02f, 0.4f, 0.041f);
}

TEST_F(CurtainsFixture, WindowRequestIsDroppedWhileASceneSwitchAnimationPlays) {
  Close();
  controller->SwitchState(ECurtainState::ClosePartial, ECurtainStatePriority::Window, app::ESceneType::None,
                          app::ESceneType::None);
  EXPECT_EQ(view->CurtainState(), ECurtainState::Close);
  RunUntilFinished();
  app.Step(30);
  EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1);
}

TEST_F(CurtainsFixture, SceneSwitchRequestDuringAWindowAnimationQueuesBehindIt) {
  controller->SwitchState(ECurtainState::ClosePartial, ECurtainStatePriority::Window, app::ESceneType::None,
                          app::ESceneType::None);
  app.Step(2);
  Close();  // accepted: Show from ClosePartial, after the running Pre_Show ends
  EXPECT_EQ(view->CurtainState(), ECurtainState::Close);
  RunUntilFinished();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[events.size() - 2], "finish") << "the running one finishes first";
  EXPECT_EQ(events.back(), "start");
  EXPECT_TRUE(controller->IsPlaying()) << "the queued close starts as the first one finishes";
  RunUntilFinished();
  EXPECT_EQ(std::count(events.begin(), events.end(), "finish"), 2);
  EXPECT_FLOAT_EQ(view->Closure(), 1.0f);
}

TEST_F(CurtainsFixture, RequestForTheCurrentStatePlaysNothing) {
  controller->SwitchState(ECurtainState::Open, ECurtainStatePriority::SceneSwitcher, app::ESceneType::None,
                          app::ESceneType::None);
  app.Step(30);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(controller->IsPlaying());
}

TEST(CurtainsAnimationTable, EachStatePairPlaysItsAnimation) {
  struct Row {
    ECurtainState from, to;
    float closureAfter;
  };
  const Row rows[] = {
      {ECurtainState::Open, ECurtainState::Close, 1.0f},
      {ECurtainState::Open, ECurtainState::ClosePartial, 0.38f},
      {ECurtainState::Close, ECurtainState::Open, 0.0f},
      {ECurtainState::Close, ECurtainState::ClosePartial, 0.38f},
      {ECurtainState::ClosePartial, ECurtainState::Open, 0.0f},
      {ECurtainState::ClosePartial, ECurtainState::Close, 1.0f},
  };
  for (const auto& r : rows) {
    engine::Application app(std::make_unique<engine::HeadlessPlatform>());
    auto& root = app.GetScene().CreateObject("Curtains");
    root.CreateChild("Left");
    root.CreateChild("Right");
    auto& view = root.AddComponent<CurtainsView>();
    if (r.from != ECurtainState::Open) {
      view.SwitchState(r.from, ECurtainStatePriority::SceneSwitcher);
      app.Step(60);
    }
    view.SwitchState(r.to, ECurtainStatePriority::SceneSwitcher);
    app.Step(60);
    EXPECT_NEAR(view.Closure(), r.closureAfter, 1e-4) << static_cast<int>(r.from) << " -> " << static_cast<int>(r.to);
    EXPECT_FALSE(view.IsPlaying());
  }
}

}  // namespace
