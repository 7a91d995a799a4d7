// A tap on a reward item of the main window: a ready reward is claimed, any other tells
// in a bubble why not, listing what a chest or a design holds.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "economy/reward_ui/reward_bubble.h"
#include "events/battle_pass/battle_pass_tutorials.h"
#include "events/battle_pass/presentation/battle_pass_windows.h"
#include "events/battle_pass_test_support.h"
#include "fakes/texts.h"

namespace {

using namespace bp_testing;
using State = events::EBattlePassStepState;
using Track = events::EBattlePassRewardConfigType;

class Bubbles : public economy::IRewardBubbleController {
 public:
  struct Shown {
    std::optional<std::size_t> items;  // none: the text alone
    engine::Vec3 position;
    std::string text;
    std::string reason;
  };
  void ShowBubble(const std::vector<economy::CurrencyItemData>&, engine::Vec3) override {}
  void ShowBubbleWithText(const std::vector<economy::CurrencyItemData>* rewards, engine::Vec3 position,
                          const std::string& text, const std::string& reason) override {
    shown.push_back({rewards ? std::optional<std::size_t>(rewards->size()) : std::nullopt, position, text, reason});
  }
  std::vector<Shown> shown;
};

class Claims : public events::IBattlePassCurrencyRewardController {
 public:
  void ObtainReward(const std::string& rewardId) override { claimed.push_back(rewardId); }
  void ObtainRewards(const std::vector<std::string>&) override {}
  void ObtainAllRewards() override {}
  std::vector<std::string> claimed;
};

TEST(BattlePassRewardClicks, AReadyRewardIsClaimedAndAnyOtherShowsItsBubble) {
  struct Case {
    const char* name;
    Track track;
    std::int32_t step;
    State state;
    bool claimed;
    std::string text;                  // as the texts answer the key
    std::optional<std::size_t> items;  // listed in the bubble
  };
  // The winter tables: free 0 coins, free 2 a chest of two, golden 1 coins, golden 2 a
  // design, final 0 coins.
  const std::vector<Case> cases = {
      {"ready coins", Track::Free, 0, State::Ready, true, "", std::nullopt},
      {"ready chest", Track::Free, 2, State::Ready, true, "", std::nullopt},
      {"opened coins", Track::Free, 0, State::Opened, false, "<UI/BATTLEPASS_REWARD_CLOSED_BUBBLE>", std::nullopt},
      {"opened chest", Track::Free, 2, State::Opened, false, "<UI/BATTLEPASS_REWARD_CLOSED_BUBBLE>", 2},
      {"locked golden coins", Track::Premium, 1, State::Locked, false, "<UI/BATTLEPASS_REWARD_CLOSED_TICKET_BUBBLE>",
       std::nullopt},
      {"locked golden design", Track::Premium, 2, State::Locked, false, "<UI/BATTLEPASS_REWARD_CLOSED_TICKET_BUBBLE>",
       1},
      {"locked final", Track::Final, 0, State::Locked, false, "<UI/BATTLEPASS_MAIN_WINDOW_FIN_REWARD_BUBBLE>",
       std::nullopt},
      {"opened final", Track::Final, 0, State::Opened, false, "<UI/BATTLEPASS_MAIN_WINDOW_FIN_REWARD_BUBBLE>",
       std::nullopt},
      {"taken chest", Track::Free, 2, State::Completed, false, "<UI/BATTLEPASS_REWARD_RECEIVED_BUBBLE>", std::nullopt},
      {"closed coins", Track::Free, 0, State::Closed, false, "", 1},
      {"empty chest", Track::Free, 2, State::Empty, false, "", 2},
  };
  for (const auto& c : cases) {
    Clock clock;
    BattlePassStorage storage;
    economy::CurrencyStorage currencies;
    economy::RewardMemoryStorage memory;
    fakes::CountingTransactions transactions;
    HomeRules rules(storage, currencies, memory, transactions, clock, kWinterSeason);
    ASSERT_TRUE(rules.controller.TryStartEvent());
    const auto* table = rules.rewardConfig.GetRewardsStepData("winter", c.track);
    ASSERT_TRUE(table && table->contains(c.step)) << c.name;
    Bubbles bubbles;
    fakes::Texts texts(fakes::EchoKeys{}, "<", ">");
    Claims claims;
    BattlePassRewardClickController clicks(claims, bubbles, texts);
    const auto& reward = *table->at(c.step);

    clicks.ObtainRewardClick({c.state, engine::Vec3{10, 20, 0}, &reward});

    EXPECT_EQ(claims.claimed, c.claimed ? std::vector<std::string>{reward.RewardId} : std::vector<std::string>{})
        << c.name;
    if (c.claimed) {
      EXPECT_TRUE(bubbles.shown.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(bubbles.shown.size(), 1u) << c.name;
    const auto& shown = bubbles.shown.front();
    EXPECT_EQ(shown.text, c.text) << c.name;
    EXPECT_EQ(shown.items, c.items) << c.name;
    EXPECT_EQ(shown.reason, "BattlePass") << c.name;
    EXPECT_EQ(shown.position.x, 10) << c.name;
    EXPECT_EQ(shown.position.y, 20) << c.name;
  }
}

using Tutorial = events::EBattlePassTutorialType;

class TutorialSwitches : public events::IBattlePassTutorialConfigProvider {
 public:
  bool CheckTutorialEnabled(Tutorial type) const override { return enabled.contains(type); }
  std::string GetTutorialLocale(Tutorial) const override { return {}; }
  std::set<Tutorial> enabled;
};

class Frame : public events::IBattlePassTutorialBehaviour {
 public:
  Frame(Tutorial type, bool available) : _type(type), _available(available) {}
  Tutorial BehaviourType() const override { return _type; }
  bool CheckAvailable() const override { return _available; }
  void Run() override { ++runs; }
  void Hide() override { ++hides; }
  void Tap() { OnComplete.Raise(_type); }
  int runs = 0;
  int hides = 0;

 private:
  Tutorial _type;
  bool _available;
};

// A tutorial runs when its window opens, it is switched on, not passed this season and
// available where the window opened; a tap on its frame passes it once.
TEST(BattlePassTutorials, ATutorialRunsOnlyWhenSwitchedOnNotPassedAndAvailable) {
  using W = ui::EWindowType;
  struct Case {
    const char* name;
    W window;
    std::set<Tutorial> enabled;
    std::vector<std::int32_t> passed;
    bool previewAvailable;
    int premiumRuns;
    int previewRuns;
  };
  const std::set<Tutorial> both = {Tutorial::ShowPremium, Tutorial::ShowPreview};
  const std::vector<Case> cases = {
      {"main window", W::BattlePassMainScreen, both, {}, true, 1, 0},
      {"main window, switched off", W::BattlePassMainScreen, {Tutorial::ShowPreview}, {}, true, 0, 0},
      {"main window, passed", W::BattlePassMainScreen, both, {1}, true, 0, 0},
      {"offer", W::BattlePassBuyPremium, both, {1}, true, 0, 1},
      {"offer outside the home scene", W::BattlePassBuyPremium, both, {}, false, 0, 0},
      {"offer, passed", W::BattlePassBuyPremium, both, {2}, true, 0, 0},
      {"another window", W::Shop, both, {}, true, 0, 0},
  };
  for (const auto& c : cases) {
    TutorialSwitches switches;
    switches.enabled = c.enabled;
    Frame premium(Tutorial::ShowPremium, true);
    Frame preview(Tutorial::ShowPreview, c.previewAvailable);
    BattlePassStorage storage;
    storage.PassedTutorials() = c.passed;
    BattlePassTutorialController controller(switches, {&premium, &preview}, storage);
    controller.OnAfterWindowSwitch(c.window, W::MainWindow);
    EXPECT_EQ(premium.runs, c.premiumRuns) << c.name;
    EXPECT_EQ(preview.runs, c.previewRuns) << c.name;
  }

  TutorialSwitches switches;
  switches.enabled = both;
  Frame premium(Tutorial::ShowPremium, true);
  Frame preview(Tutorial::ShowPreview, true);
  BattlePassStorage storage;
  BattlePassTutorialController controller(switches, {&premium, &preview}, storage);
  // The main window closed before its frame was tapped: the frame goes, nothing passes.
  controller.OnAfterWindowSwitch(W::BattlePassMainScreen, W::MainWindow);
  controller.OnAfterWindowSwitch(W::MainWindow, W::BattlePassMainScreen);
  EXPECT_EQ(premium.hides, 1);
  EXPECT_EQ(preview.hides, 0);
  EXPECT_TRUE(storage.PassedTutorials().empty());
  premium.runs = 0;
  premium.Tap();
  premium.Tap();
  EXPECT_EQ(storage.PassedTutorials(), std::vector<std::int32_t>{1});
  controller.OnAfterWindowSwitch(W::BattlePassMainScreen, W::MainWindow);
  EXPECT_EQ(premium.runs, 0);
  // A new season offers it again.
  storage.ResetProgress();
  controller.OnAfterWindowSwitch(W::BattlePassMainScreen, W::MainWindow);
  EXPECT_EQ(premium.runs, 1);
}

}  // namespace
