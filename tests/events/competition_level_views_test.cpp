// The competition's points in a level's windows: a failing level warns in the host's
// bubble when more points than the configured minimum are at stake, and a won level's
// reward window ends with a line of the points it banked.
#include "events/competition/level/presentation/competition_level_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/fakes/reward_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/sequences/presentation/reward_installer.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "events/competition/level/competition_level.h"
#include "events/competition_test_support.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace competition_level_views_test {

using namespace competition_testing;

// Lets a test set the points at stake directly, without playing a level.
class Collected : public IEventCompetitionBoostScoreController {
 public:
  std::int32_t CollectedScores() const override { return scores; }
  std::int32_t scores = 0;
};

class NoFlights : public economy::IRewardItemAnimator {
 public:
  void Animate(const economy::RewardItemAnimationData&) override {}
};

// Gives every currency the same fixed place and size, and null for the target object and the
// panel, so the window runs without a real currency panel.
class FixedTargets : public economy::IRewardItemTargetController {
 public:
  void MakeTargetVisible(economy::ECurrencyType) override {}
  engine::Vec2 GetTargetSize(economy::ECurrencyType) const override { return {64, 64}; }
  engine::Vec3 GetTargetPosition(economy::ECurrencyType) const override { return {400, 900, 0}; }
  engine::GameObject* GetTargetTransform(economy::ECurrencyType) const override { return nullptr; }
  economy::IRewardItemTargetPanel* GetPanelFromType(ui::EPanelType) const override { return nullptr; }
};

class Coins : public board::ICoinsRewardProvider {
 public:
  std::int32_t GetRainbowMultiplier() const override { return 5; }
  std::int32_t GetCoins() const override { return 20; }
};

// Remembers the last content shown by address, without owning it. Hide does not clear it, so it
// tells what was shown and not what is visible now.
class ContentBubble : public board::IRedorevBubbleController {
 public:
  void Show(board::ECharacterEmote) override {}
  void Show(board::ECharacterEmote emote, board::IRedorevBubbleContent& content) override {
    shown = &content;
    emotion = emote;
  }
  void Hide() override {}
  void HideSpeed(float) override {}
  board::IRedorevBubbleContent* shown = nullptr;
  board::ECharacterEmote emotion = board::ECharacterEmote::HAPPY;
};

// A level scene's interface with the shipped templates and a competition scoring in it.
struct LevelScene {
  // Cuts the record at its last closing brace and adds the minimum before a new one: for 10 the
  // text ends in "_minCoinsWarningCount": 10}. The position comes from a second call of Record, so
  // both calls have to return the same text.
  explicit LevelScene(std::int32_t minimum)
      : home(saved, Record(kOpenWeek).substr(0, Record(kOpenWeek).rfind('}')) +
                        ", \"_minCoinsWarningCount\": " + std::to_string(minimum) + "}") {
    // Registration happens in the body, after all members are built, so no member may create a
    // view from a template in its own constructor. The window's view is lazy for that reason to
    // hold.
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    board::RegisterLevelRewardComponents(templates);
    templates.RegisterComponent("EventCompetitionBubbleContentView",
                                [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                  return o.AddComponent<EventCompetitionBubbleContentView>();
                                });
  }
  // The reward is set before the window opens. The steps let the work started by the opening run
  // before a test looks at the lines.
  void OpenRewardWindow() {
    window.SetReward({20, 1});
    window.WindowStartOpening(listener, ui::EWindowType::TapToContinue);
    app.Step(30);
  }

  Saved saved;
  Home home;
  // The order of these members matters: the root belongs to this application's scene, and later
  // members take references to the templates, the root and the fibers.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  Collected collected;
  EventCompetitionBubbleContentFactory bubbles{templates, root, "ui/competition/bubble_content"};
  EventCompetitionLevelFailWarning warning{collected, home.config, bubbles};

  ui::LazyView<board::LevelRewardWindowView> view{[this]() -> board::LevelRewardWindowView& {
    return ui::InstantiateTemplateView<board::LevelRewardWindowView>(templates, "ui/windows/level_reward", root);
  }};
  // Kept as a member because the icon provider below is built on it; the two must stay in this
  // order.
  board::RewardIconDatabaseAsset icons =
      board::LoadRewardIconDatabase(std::string(DINER_CONTENT_DIR) + "/board/level_reward.json").Value();
  board::RewardIconDataProvider iconData{icons};
  board::RewardIconFactory iconFactory{iconData, templates};
  board::RewardViewFactory rows{templates, "ui/level_reward/reward_row", iconFactory};
  board::testing::RecordingAudio audio;
  Coins coins;
  NoFlights flights;
  FixedTargets targets;
  app::FiberManager fibers{app.GetScene()};
  board::testing::FakeLauncherData data;
  ui::test::CountingWindowListener listener;
  board::LevelRewardWindow window{view, audio, nullptr, coins, nullptr, flights, rows, targets, fibers, data};
  // Shares the window, the row factory and the fibers with the code above, and is built before the
  // window opens, so it is in place when the opening starts.
  EventCompetitionLevelRewardingController rewarding{window, rows, saved.storage, fibers};
};

TEST(CompetitionLevelFailWarning, WarnsOnlyAboveTheMinimumWithThePointsAtStake) {
  struct Case {
    std::int32_t collected, minimum;
    bool shows;
  };
  // The comparison is strict: 30 points warn over a minimum of 29 but not of 30, and 0 points do
  // not warn even when the minimum is 0.
  const Case cases[] = {{30, 29, true}, {30, 30, false}, {0, 0, false}, {1, 0, true}};
  for (const auto& c : cases) {
    // The minimum is part of the record that the scene is built from, so each case needs its own
    // scene.
    LevelScene scene(c.minimum);
    scene.collected.scores = c.collected;
    EXPECT_EQ(scene.warning.CanShow(), c.shows) << c.collected << " of minimum " << c.minimum;
  }

  // Through the level's warning mediator: shown in the sad bubble, the fail held once.
  LevelScene scene(10);
  scene.collected.scores = 30;
  ContentBubble bubble;
  board::LevelFinishFailWarningMediator mediator({&scene.warning}, bubble);
  ASSERT_TRUE(mediator.TryDisplayWarning());
  EXPECT_EQ(mediator.ActiveBubbleType(), board::ELevelWarningType::EventCompetition);
  // Compares addresses: the bubble must have received the warning's own content object, whose view
  // is read next.
  ASSERT_EQ(bubble.shown, scene.warning.Warning());
  ASSERT_NE(scene.warning.Warning()->View(), nullptr);
  EXPECT_EQ(scene.warning.Warning()->View()->ScoreText(), "30");
  // The 30 points are still above the minimum of 10, so the refusal comes from the mediator having
  // warned already.
  EXPECT_FALSE(mediator.TryDisplayWarning()) << "once per fail";
  // Only a warning: a lost level banks nothing.
  EXPECT_EQ(scene.saved.storage.ReceivedScores(), 0);
  scene.warning.Warning()->Dispose();
  // The view is read after a step, so the test does not require it to be gone the moment Dispose
  // returns.
  scene.app.Step(1);
  EXPECT_EQ(scene.warning.Warning()->View(), nullptr) << "the bubble's next content destroys it";
}

TEST(CompetitionLevelReward, TheBankedPointsAreTheWindowsLastLineAndNoLineWithoutPoints) {
  {
    LevelScene scene(0);
    // The line takes its number from the storage: the collected double is left at 0 here, yet the
    // text has to be 26.
    scene.saved.storage.SetScoresReceivedInCurrentLevel(26);
    scene.OpenRewardWindow();
    board::RewardView* line = scene.rewarding.ScoreLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Text(), "26");
    auto& parent = scene.view.Get().RewardParent();
    // With a single child, being last would prove nothing about the order, so the parent must hold
    // at least one other line.
    EXPECT_GE(parent.ChildCount(), 2u);
    EXPECT_EQ(parent.Child(parent.ChildCount() - 1), &line->Owner()) << "after the window's own lines";
    ASSERT_NE(line->IconTransform(), nullptr) << "the points' icon";
    scene.rewarding.Dispose();
  }
  // A fresh save with no points set: the window opens in the same way, but no line may be made.
  LevelScene scene(0);
  scene.OpenRewardWindow();
  EXPECT_EQ(scene.rewarding.ScoreLine(), nullptr);
  scene.rewarding.Dispose();
}

}  // namespace competition_level_views_test
