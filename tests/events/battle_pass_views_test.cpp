// The main window: a tap on a reward item (a ready reward is claimed, any other tells in a
// bubble why not, listing what a chest or a design holds), what its opening replays, the
// strip it builds over the season from the shipped templates, how reward items dress,
// and when it opens by itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/time_texts.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "contracts/fetchables/blueprint_factory.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_window.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "events/battle_pass/home/battle_pass_cutscenes.h"
#include "events/battle_pass/home/battle_pass_tutorials.h"
#include "events/battle_pass/home/presentation/battle_pass_main_window.h"
#include "events/battle_pass/home/presentation/battle_pass_particles.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass/model/battle_pass_replay.h"
#include "events/battle_pass_test_support.h"
#include "fakes/log_capture.h"
#include "fakes/texts.h"
#include "meta/collectibles/unique_content.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "startup/builtin_atlased_sprites.h"
#include "ui/animations/animation_components.h"
#include "ui/windows/localized_text.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace battle_pass_views_test {

using namespace bp_testing;
using State = events::EBattlePassStepState;
using Track = events::EBattlePassRewardConfigType;

// Keeps one entry per ShowBubbleWithText call. ShowBubble is left empty, so a click answered
// through it would leave the list empty and fail the size check in the click test.
class Bubbles : public economy::IRewardBubbleController {
 public:
  struct Shown {
    // No value means a null reward list was passed, which is kept apart from a list of size 0.
    std::optional<std::size_t> items;  // none: the text alone
    engine::Vec3 position;
    std::string text;
    std::string reason;
  };
  void ShowBubble(const std::vector<economy::CurrencyItemData>&, engine::Vec3) override {}
  void ShowBubbleWithText(const std::vector<economy::CurrencyItemData>* rewards, engine::Vec3 position,
                          const std::string& text, const std::string& reason) override {
    // Stores the size and not the pointer, so an entry stays valid after the caller's reward list
    // is gone.
    shown.push_back({rewards ? std::optional<std::size_t>(rewards->size()) : std::nullopt, position, text, reason});
  }
  std::vector<Shown> shown;
};

// Records the rewards claimed one at a time. The list and claim-all calls leave no trace here, so
// a test that reads claimed sees single claims only.
class Claims : public events::IBattlePassCurrencyRewardController {
 public:
  void ObtainReward(const std::string& rewardId) override { claimed.push_back(rewardId); }
  void ObtainRewards(const std::vector<std::string>&) override {}
  void ObtainAllRewards() override {}
  std::vector<std::string> claimed;
};

// Keeps single claims and list claims in separate vectors, so a test can tell a tapped reward,
// which lands in claimed, from the ones a replay hands over together, which land in listed.
class ContentClaims : public events::IBattlePassContentRewardController {
 public:
  void ObtainReward(const std::string& rewardId) override { claimed.push_back(rewardId); }
  void ObtainRewards(const std::vector<std::string>& ids) override {
    listed.insert(listed.end(), ids.begin(), ids.end());
    // Runs inside the claim, after the ids are recorded, so a test can make the window close while
    // its caller is still in the middle of claiming.
    if (onClaim) onClaim();
  }
  void ObtainAllRewards() override {}
  std::vector<std::string> claimed;
  std::vector<std::string> listed;
  std::function<void()> onClaim;
};

// Records what was asked to open and opens nothing: current stays as the test set it, and no
// switch event is raised. Tests that need a switch call the listener themselves.
class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  // Queued and direct openings go into the same list in call order, so the tests do not tell which
  // of the two was used.
  void OpenEnqueue(ui::EWindowType type) override { OpenSingle(type); }
  void OpenSingle(ui::EWindowType type) override { opened.push_back(type); }
  void BackOnce() override {}
  void BackFull() override {}
  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<ui::EWindowType> opened;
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
      {"ready golden design", Track::Premium, 2, State::Ready, true, "", std::nullopt},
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
  // Storage, rules and recorders are built anew for each case, so a claim or a bubble from one row
  // cannot show up in the next.
  for (const auto& c : cases) {
    Clock clock;
    BattlePassStorage storage;
    economy::CurrencyStorage currencies;
    economy::RewardMemoryStorage memory;
    fakes::CountingTransactions transactions;
    HomeRules rules(storage, currencies, memory, transactions, clock, kWinterSeason);
    ASSERT_TRUE(rules.controller.TryStartEvent());
    const auto* table = rules.rewardConfig.GetRewardsStepData("winter", c.track);
    // The lookup is checked before the reward is dereferenced further down. An ASSERT ends the
    // whole test, so the rows after a missing step do not run.
    ASSERT_TRUE(table && table->contains(c.step)) << c.name;
    Bubbles bubbles;
    fakes::Texts texts(fakes::EchoKeys{}, "<", ">");
    Claims claims;
    ContentClaims content;
    events::EventBattlePassAnalyticsHelper analytics{storage, clock};
    Windows windows;
    BattlePassRewardClickController clicks(claims, content, bubbles, texts, analytics, windows);
    // A reference into the rules' own table, valid while this pass's rules object lives. The click
    // data below carries its address too.
    const auto& reward = *table->at(c.step);

    // The callback writes to this local and the count is read right after the call. A value of 0
    // would mean the answer came later, 2 that it came twice.
    int done = 0;
    clicks.ObtainRewardClick({c.state, engine::Vec3{10, 20, 0}, &reward}, [&done] { ++done; });
    EXPECT_EQ(done, 1) << c.name << ": before the call returns";

    // A design or a pet is claimed with its cutscene, anything else in the reward window.
    const std::vector<std::string> claimed =
        c.claimed ? std::vector<std::string>{reward.RewardId} : std::vector<std::string>{};
    // IsContent picks the recorder that must hold the id, and the next check wants the other one
    // empty. The ready golden design is thus expected in content.claimed, the ready coins in
    // claims.claimed. For an unclaimed row both must be empty.
    EXPECT_EQ(reward.IsContent ? content.claimed : claims.claimed, claimed) << c.name;
    EXPECT_TRUE((reward.IsContent ? claims.claimed : content.claimed).empty()) << c.name;
    // A claimed reward shows no bubble at all, so the bubble checks below apply only to the other
    // rows.
    if (c.claimed) {
      EXPECT_TRUE(bubbles.shown.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(bubbles.shown.size(), 1u) << c.name;
    const auto& shown = bubbles.shown.front();
    EXPECT_EQ(shown.text, c.text) << c.name;
    // Compares whether there is a list as well as its size: opened coins expect no list, an opened
    // chest two lines, and closed coins one line with no text beside it. A taken chest goes back
    // to text alone.
    EXPECT_EQ(shown.items, c.items) << c.name;
    EXPECT_EQ(shown.reason, "BattlePass") << c.name;
    EXPECT_EQ(shown.position.x, 10) << c.name;
    EXPECT_EQ(shown.position.y, 20) << c.name;
  }
}

using Tutorial = events::EBattlePassTutorialType;

// Membership in the set is the switch: a type that is not in it counts as switched off.
class TutorialSwitches : public events::IBattlePassTutorialConfigProvider {
 public:
  bool CheckTutorialEnabled(Tutorial type) const override { return enabled.contains(type); }
  std::string GetTutorialLocale(Tutorial) const override { return {}; }
  std::set<Tutorial> enabled;
};

// Stands in for one tutorial's frame. The controller under test decides when to call Run and Hide,
// which are only counted here, and Tap plays the player finishing it by raising OnComplete with
// its own type.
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
  // The passed list holds tutorial numbers: 1 stops the premium tutorial in the rows below and 2
  // the preview one. An offer row with 1 passed still runs the preview, so each is judged by its
  // own number.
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
    // Only the preview's availability changes between rows. The premium frame is available
    // throughout, so its zero runs come from the window, the switch or the passed list.
    Frame premium(Tutorial::ShowPremium, true);
    Frame preview(Tutorial::ShowPreview, c.previewAvailable);
    BattlePassStorage storage;
    // Set before the controller exists, as a saved season would be found on start.
    storage.PassedTutorials() = c.passed;
    BattlePassTutorialController controller(switches, {&premium, &preview}, storage);
    // The first argument is the window now open and the second the one left. The run counts are
    // read straight after, so the tutorial must start within this call.
    controller.OnAfterWindowSwitch(c.window, W::MainWindow);
    EXPECT_EQ(premium.runs, c.premiumRuns) << c.name;
    EXPECT_EQ(preview.runs, c.previewRuns) << c.name;
  }

  TutorialSwitches switches;
  // From here on one controller and one storage go through a whole sequence of switches, and each
  // step builds on the state the steps before it left.
  switches.enabled = both;
  Frame premium(Tutorial::ShowPremium, true);
  Frame preview(Tutorial::ShowPreview, true);
  BattlePassStorage storage;
  BattlePassTutorialController controller(switches, {&premium, &preview}, storage);
  // The main window closed before its frame was tapped: the frame goes as the switch
  // starts, nothing passes.
  controller.OnAfterWindowSwitch(W::BattlePassMainScreen, W::MainWindow);
  // A switch whose target is the tutorial's own window must not take its frame away.
  controller.OnBeforeWindowSwitch(W::BattlePassMainScreen, W::MainWindow);
  EXPECT_EQ(premium.hides, 0) << "its own window again";
  // Now the main screen is the window being left, so the frame has to go before the switch is over
  // and not after it.
  controller.OnBeforeWindowSwitch(W::MainWindow, W::BattlePassMainScreen);
  EXPECT_EQ(premium.hides, 1);
  controller.OnAfterWindowSwitch(W::MainWindow, W::BattlePassMainScreen);
  // At least one, since the end of the switch may hide the frame again. A second Hide is allowed,
  // a pass is not.
  EXPECT_GE(premium.hides, 1);
  EXPECT_TRUE(storage.PassedTutorials().empty());
  // The store's dialog opening over the offer takes the offer's frame at its start.
  const int previewHides = preview.hides;
  controller.OnAfterWindowSwitch(W::BattlePassBuyPremium, W::MainWindow);
  EXPECT_EQ(preview.runs, 1);
  // The frame must go in the before-switch call, with no after-switch call following it here, even
  // though the offer is not named as the window being left.
  controller.OnBeforeWindowSwitch(W::StorePurchase, W::None);
  // Compared with the count taken beforehand, as the switches above may already have hidden the
  // preview frame.
  EXPECT_EQ(preview.hides, previewHides + 1);
  EXPECT_TRUE(storage.PassedTutorials().empty());
  // Cleared so that the checks below count only the runs after the tutorial is passed.
  premium.runs = 0;
  premium.Tap();
  // The second tap raises OnComplete again. The list must still hold a single 1, so passing is
  // recorded once per tutorial.
  premium.Tap();
  EXPECT_EQ(storage.PassedTutorials(), std::vector<std::int32_t>{1});
  controller.OnAfterWindowSwitch(W::BattlePassMainScreen, W::MainWindow);
  EXPECT_EQ(premium.runs, 0);
  // A new season offers it again.
  storage.ResetProgress();
  // The progress reset has emptied the passed list, so the same switch that ran nothing a moment
  // ago runs the tutorial again.
  controller.OnAfterWindowSwitch(W::BattlePassMainScreen, W::MainWindow);
  EXPECT_EQ(premium.runs, 1);
}

}  // namespace battle_pass_views_test

// The strip's own stand-ins are named apart: the unity batch's neighbours have theirs.
namespace main_window {

using namespace bp_testing;
using battle_pass_views_test::Bubbles;
using battle_pass_views_test::Claims;
using battle_pass_views_test::ContentClaims;
using battle_pass_views_test::Windows;
using State = events::EBattlePassStepState;
using Track = events::EBattlePassRewardConfigType;

using Fills = std::vector<events::BattlePassBarFill>;

// Checks PlanReplay as a plain calculation, with no window or frames: two progress states and the
// table of step points go in, and the fills, the resting bar and the lock's two positions come
// out.
TEST(BattlePassReplay, TheBarFillsEachStepOnceAndTheLockMovesOnlyWhenAStepOpened) {
  // Points each step needs, by index from 0. Reaching the end takes 100 + 150 + 200 = 450.
  const std::vector<std::int32_t> steps = {100, 150, 200};
  struct Case {
    const char* name;
    // Each model reads as current step, next step, points within the step. {0, 1, 20} stands 20
    // points into step 0 with step 1 ahead.
    events::BattlePassProgressModel previous, current;
    bool complete;
    // Each fill reads as step, from, to, maximum. {0, 40, 100, 100} takes the bar of step 0 from
    // 40 to its full 100.
    Fills fills;
    // The rest pair is the bar after the last fill, and the locker pair the lock's place before
    // and after. Crossing two steps moves it from 1 to 3; a completed season has it at 4, one past
    // the last next step of 3, from the start.
    std::int32_t restPoints, restMax, lockerFrom, lockerTo;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"points inside one step", {0, 1, 20}, {0, 1, 70}, false, {{0, 20, 70, 100}}, 70, 100, 1, 1, false},
      {"two steps crossed: the rest of the old, the whole middle, the new from 0",
       {0, 1, 40},
       {2, 3, 30},
       false,
       {{0, 40, 100, 100}, {1, 0, 150, 150}, {2, 0, 30, 200}},
       30,
       200,
       1,
       3,
       true},
      {"nothing new: one fill from the points to themselves",
       {1, 2, 50},
       {1, 2, 50},
       false,
       {{1, 50, 50, 150}},
       50,
       150,
       2,
       2,
       false},
      {"the last step filled: a full bar, the lock after the last chunk",
       {2, 3, 150},
       {2, 3, 200},
       true,
       {{2, 150, 200, 200}},
       200,
       200,
       4,
       4,
       false},
  };
  for (const auto& c : cases) {
    // In the crossing row the old step contributes 40 to 100, the middle one 0 to 150 and the new
    // one 0 to 30. The last row gains 50 points but keeps its current step, so StepOpened stays
    // false there.
    const auto replay = events::PlanReplay(c.previous, c.current, steps, c.complete);
    EXPECT_EQ(replay.Fills, c.fills) << c.name;
    EXPECT_EQ(replay.RestPoints, c.restPoints) << c.name;
    EXPECT_EQ(replay.RestMax, c.restMax) << c.name;
    EXPECT_EQ(replay.LockerFrom, c.lockerFrom) << c.name;
    EXPECT_EQ(replay.LockerTo, c.lockerTo) << c.name;
    EXPECT_EQ(replay.StepOpened, c.opened) << c.name;
  }
  // A bar at rest on a full step reads against the next step's points, or itself at the end.
  EXPECT_EQ(events::RestingBarMaximum(steps, 100, 100, 1), 150);
  // Next step 3 is past the end of the three-entry table, so the full bar keeps its own maximum of
  // 200.
  EXPECT_EQ(events::RestingBarMaximum(steps, 200, 200, 3), 200);
  // A bar that is not full keeps its own maximum whatever the next step needs.
  EXPECT_EQ(events::RestingBarMaximum(steps, 40, 100, 1), 100);
  EXPECT_EQ(events::StepPointsAt(steps, 7), 0) << "a step the table lacks needs nothing";
}

// Builds a reward with the two flags worked out from its lines: one content line makes the whole
// reward content, and content or more than one line makes it a chest. {Coin 5} is neither, {Coin
// 5, Tool1 1} is a chest, and a single design is both.
events::BattlePassRewardData Reward(std::vector<economy::CurrencyItemData> lines) {
  events::BattlePassRewardData reward;
  reward.Data = std::move(lines);
  // Reads reward.Data and not the parameter, whose contents have just been moved out.
  for (const auto& line : reward.Data) reward.IsContent = reward.IsContent || economy::IsContentCurrency(line.Type());
  // Depends on the loop above having settled IsContent, so the order of these lines matters.
  reward.IsChest = reward.Data.size() > 1 || reward.IsContent;
  return reward;
}

TEST(BattlePassRewardItems, TheAmountReadsByTheRewardsTextFormat) {
  using F = events::EBattlePassRewardTextFormatType;
  using C = economy::ECurrencyType;
  struct Case {
    const char* name;
    events::BattlePassRewardData reward;
    F format;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"coins", Reward({{C::Coin, 5}}), F::Currency, "x5"},
      {"minutes of lives", Reward({{C::InfiniteLife, 30}}), F::InfiniteCurrency, "30m"},
      {"unique content", Reward({{C::Coin, 5}}), F::UniqueContent, ""},
      {"a chest", Reward({{C::Coin, 5}, {C::Tool1, 1}}), F::Currency, ""},
      {"a design", Reward({{C::Decor, 1, "lamp"}}), F::Currency, ""},
  };
  // The format alone does not decide: the chest and the design ask for Currency like the coins,
  // yet give no text because of what they hold.
  for (const auto& c : cases) EXPECT_EQ(events::RewardItemText(c.reward, c.format), c.text) << c.name;
}

// Answers at once and knows a picture for coins alone. Other currencies get an empty name although
// IsCurrencyHasIcon says yes to them, so the strip also meets a currency without a sprite.
class CurrencyIcons : public economy::ICurrencyIconProvider {
 public:
  void GetIcon(economy::ECurrencyType type, IconCallback onCallback) override {
    onCallback(type == economy::ECurrencyType::Coin ? "sprites/currency/coin" : "");
  }
  bool IsCurrencyHasIcon(economy::ECurrencyType) override { return true; }
};

class PremiumConfig : public events::IBattlePassPremiumConfigProvider {
 public:
  const events::BattlePassPremiumRewardData* GetData() const override { return &data; }
  // The id matters: the strip files the pass's own item under "golden_pass", and the tests look it
  // up by that name.
  events::BattlePassPremiumRewardData data{"golden_pass", 0, 0, {}};
};

// The winter tables with their pictures: a chest icon on free step 2, the design's own
// icon on golden step 2.
const char* kDressedRewards = R"({"_seasons": [{"seasonId": "winter", "rewardsList": [
  {"categoryType": 1, "rewardInfoList": [
    {"stepNumber": 0, "data": [{"_type": 5, "_intField": 50}], "visualData": {"iconType": 1, "backgroundType": 1}},
    {"stepNumber": 1, "data": [{"_type": 5, "_intField": 60}], "visualData": {"iconType": 1, "backgroundType": 1}},
    {"stepNumber": 2, "data": [{"_type": 10, "_intField": 1}, {"_type": 5, "_intField": 5}],
     "visualData": {"iconType": 4, "backgroundType": 3}},
    {"stepNumber": 3, "data": [{"_type": 13, "_intField": 30}],
     "visualData": {"iconType": 1, "backgroundType": 1, "textFormatType": 1}},
    {"stepNumber": 9, "data": [{"_type": 5, "_intField": 1}]}]},
  {"categoryType": 2, "rewardInfoList": [
    {"stepNumber": 0, "data": [{"_type": 0, "_intField": 10}]},
    {"stepNumber": 1, "data": [{"_type": 5, "_intField": 200}], "visualData": {"iconType": 1, "backgroundType": 2}},
    {"stepNumber": 2, "data": [{"_type": 101, "_intField": 1, "_stringField": "lamp"}],
     "visualData": {"iconType": 6, "backgroundType": 5, "textFormatType": 2}}]},
  {"categoryType": 3, "rewardInfoList": [{"stepNumber": 0, "data": [{"_type": 5, "_intField": 1000}]}]}]}]})";

// The strip's builder with the parts it needs, over the shipped templates and the winter rules.
// Members are built in the order written and several take references to earlier ones, so the
// scene, the storages, the rules and the factories must stay above what uses them.
struct Strip {
  Strip() {
    // The component types have to be known before a template is instantiated. They are registered
    // in this body, so whatever a derived fixture makes in its own members already finds them.
    engine::RegisterUiComponents(templates);
    ui::RegisterWindowComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
    engine::RegisterAnimComponents(templates);
    events::RegisterBattlePassComponents(templates);
    // An EXPECT because GoogleTest's ASSERT macros return from the function and cannot be used in
    // a constructor.
    EXPECT_TRUE(rules.controller.TryStartEvent());
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // The scene owns the object and this is only a reference, so app has to be declared first.
  engine::GameObject& container = app.GetScene().CreateObject("StripContent");
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  fakes::CountingTransactions transactions;
  // Takes the tables with pictures above as its last argument, so the strip's items have icons,
  // backgrounds and text formats to show.
  HomeRules rules{storage, currencies, memory, transactions, clock, kWinterSeason, kDressedRewards};
  startup::BuiltinAtlasedSpritesController sprites;
  events::BattlePassRewardVisualProvider visuals{
      events::LoadRewardVisualDatabase(std::string(DINER_CONTENT_DIR) + "/battle_pass/reward_visuals.json"), sprites};
  CurrencyIcons currencyIcons;
  events::BattlePassRewardItemFactory items{
      templates,
      events::LoadRewardBlueprintDatabase(std::string(DINER_CONTENT_DIR) + "/battle_pass/reward_blueprints.json"),
      visuals, currencyIcons};
  events::BattlePassMainWindowFactory pieces{templates};
  PremiumConfig premium;
  // Holds the season's strip between calls: the Build steps below add to one model, which
  // GetResult hands out.
  events::BattlePassEventWindowBuilder builder{rules.config, rules.rewardConfig, items, pieces, premium};

  // The whole strip in the order the main window builds it.
  void BuildStrip(const std::string& seasonId) {
    // The season comes first, as the steps after it take no season of their own and build from
    // this one.
    builder.SetSeasonVariant(seasonId);
    builder.BuildLocker(container);
    builder.BuildChunks(container);
    // Free rewards sit inside the chunks, as the parent of Free_2 shows in the tests, so the
    // chunks have to exist by now.
    builder.BuildFreeRewards();
    builder.BuildInitialRewards();
    // Starts the golden track at step 1, because place 0 belongs to the pass's own item.
    builder.BuildPremiumRewards(1);
    builder.BuildFinalRewards(container);
  }
};

// The lock marker's own object, which its interface keeps to itself.
engine::GameObject& LockerObject(const events::IBattlePassEventWindowModel& model) {
  // Needs a model whose lock is already built. The reference cast throws if the lock is some other
  // kind of view, so a wrong type fails here and not later on.
  return dynamic_cast<events::BattlePassMainWindowLockerView&>(*model.Locker()).Owner();
}

TEST(BattlePassSeasonWindows, EachSeasonsViewsAreMadeFromTheTemplatesItsContentNames) {
  Strip s;
  // Three kinds of season: winter names both views, plain names none, and broken names a template
  // that does not exist.
  std::vector<events::BattlePassSeasonContentAsset> assets(3);
  assets[0].seasonId = "winter";
  assets[0].beginWindowView = "ui/battle_pass/begin_window";
  assets[0].endWindowView = "ui/battle_pass/end_window";
  assets[1].seasonId = "plain";
  assets[2].seasonId = "broken";
  assets[2].beginWindowView = "ui/battle_pass/no_such_window";
  events::BattlePassContentDataProvider content(std::move(assets));
  engine::GameObject& root = s.app.GetScene().CreateObject("Windows");
  events::BattlePassContentWindowFactory factory(content, s.templates, root);

  // Filled by the callbacks below and read right after them, so for shipped templates the factory
  // must answer before the call returns.
  events::BattlePassBeginWindowView* begin = nullptr;
  events::BattlePassEndWindowView* end = nullptr;
  factory.CreateBeginViewAsync("winter", [&](events::BattlePassBeginWindowView* view) { begin = view; });
  factory.CreateEndViewAsync("winter", [&](events::BattlePassEndWindowView* view) { end = view; });
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(begin->Owner().Parent(), &root);
  EXPECT_EQ(root.Children().size(), 2u);
  // The close and the continue buttons of either view close its window alike.
  for (events::BattlePassSeasonWindowView* view : {static_cast<events::BattlePassSeasonWindowView*>(begin),
                                                   static_cast<events::BattlePassSeasonWindowView*>(end)}) {
    int closed = 0;
    // Subscribed anew for each view, with a counter of its own, so a press in one view cannot
    // count for the other.
    const auto listening = view->OnClosed.Subscribe([&closed] { ++closed; });
    for (const char* name : {"ButtonConfirm", "ButtonClose"}) {
      engine::GameObject* button = view->Owner().FindDeep(name);
      ASSERT_NE(button, nullptr) << name;
      ASSERT_NE(button->GetComponent<engine::Button>(), nullptr) << name;
      // Measured per button, so each must raise the event by itself exactly once. One button
      // raising twice would not cover for a silent one.
      const int before = closed;
      button->GetComponent<engine::Button>()->OnClick.Raise();
      EXPECT_EQ(closed, before + 1) << name;
    }
  }

  // Starts listening only after the good seasons are made, so what it holds comes from the failing
  // ones below.
  fakes::ErrorLog errors;
  // Each of these must still get its callback, with a null view. A season without a window would
  // otherwise leave the caller waiting.
  for (const char* season : {"plain", "broken", "no such season", ""}) {
    bool called = false;
    factory.CreateBeginViewAsync(season, [&](events::BattlePassBeginWindowView* view) {
      called = true;
      EXPECT_EQ(view, nullptr) << season;
    });
    EXPECT_TRUE(called) << season << ": the state goes on without a window";
  }
  // The error has to name both the season and the template in one line, so that a wrong content
  // entry can be found from the log.
  EXPECT_TRUE(errors.OneLineWith({"broken", "ui/battle_pass/no_such_window"}));
  EXPECT_EQ(root.Children().size(), 2u) << "nothing half made is left behind";

  factory.Dispose();
  // The children are counted after a frame has passed, once the disposal has taken effect in the
  // scene.
  s.app.Step(1);
  EXPECT_EQ(root.Children().size(), 0u) << "what the factory made goes with the scene";
}

// The stack as the end window sees it: a back closes the window at once.
struct SeasonWindowStack : ui::IWindowActionListener {
  void OnOpenned(ui::IWindow&) override {}
  void OnClosed(ui::IWindow&) override {}
  void OnBack(ui::IWindow& window) override {
    ++backs;
    // Starts the closing from inside the button's own event, so the window is asked to close while
    // OnClosed is still being raised.
    window.WindowStartClosing(*this, ui::EWindowType::MainWindow);
  }
  int backs = 0;
};

// Separates the view from the window around it: the view raises OnClosed for each press, while the
// window must answer the first one only.
TEST(BattlePassSeasonWindows, CloseThenContinueOnOneViewRaisesOnClosedTwiceAndTheClosedWindowGoesBackOnce) {
  Strip s;
  std::vector<events::BattlePassSeasonContentAsset> assets(1);
  assets[0].seasonId = "winter";
  assets[0].endWindowView = "ui/battle_pass/end_window";
  events::BattlePassContentDataProvider content(std::move(assets));
  engine::GameObject& root = s.app.GetScene().CreateObject("Windows");
  events::BattlePassContentWindowFactory factory(content, s.templates, root);
  events::BattlePassEndWindowView* view = nullptr;
  factory.CreateEndViewAsync("winter", [&](events::BattlePassEndWindowView* made) { view = made; });
  ASSERT_NE(view, nullptr);
  int closed = 0;
  const auto listening = view->OnClosed.Subscribe([&closed] { ++closed; });

  events::BattlePassEndWindow window;
  SeasonWindowStack stack;
  // The view is handed over before the opening starts, since the opening needs something to show.
  window.SetWindow(*view);
  window.WindowStartOpening(stack, ui::EWindowType::MainWindow);
  // Gives the opening 30 frames before the buttons are pressed.
  s.app.Step(30);
  for (const char* name : {"ButtonClose", "ButtonConfirm"})
    view->Owner().FindDeep(name)->GetComponent<engine::Button>()->OnClick.Raise();
  EXPECT_EQ(closed, 2) << "each button raises it";
  // The close button's press goes back once and the window starts closing. The confirm press that
  // follows still raises the view's event, but the window must no longer hear it.
  EXPECT_EQ(stack.backs, 1) << "the window stops listening before it closes";
  // The window goes before the factory, because it still refers to a view the factory made.
  window.Dispose();
  factory.Dispose();
}

// A season's begin and end windows are their views as designed: opened, they show no text
// the game writes, a countdown or its end text, beside the views' own.
TEST(BattlePassSeasonWindows, TheSeasonsWindowsShowOnlyTheirViewsOwnTexts) {
  Strip s;
  std::vector<events::BattlePassSeasonContentAsset> assets(1);
  assets[0].seasonId = "winter";
  assets[0].beginWindowView = "ui/battle_pass/begin_window";
  assets[0].endWindowView = "ui/battle_pass/end_window";
  events::BattlePassContentDataProvider content(std::move(assets));
  engine::GameObject& root = s.app.GetScene().CreateObject("Windows");
  events::BattlePassContentWindowFactory factory(content, s.templates, root);
  events::BattlePassBeginWindowView* begin = nullptr;
  events::BattlePassEndWindowView* end = nullptr;
  factory.CreateBeginViewAsync("winter", [&](events::BattlePassBeginWindowView* view) { begin = view; });
  factory.CreateEndViewAsync("winter", [&](events::BattlePassEndWindowView* view) { end = view; });
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(end, nullptr);
  events::BattlePassBeginWindow beginWindow;
  events::BattlePassEndWindow endWindow;
  SeasonWindowStack stack;
  // Both windows are opened over views from one factory, so a countdown written by either one
  // would be caught by the same loop below.
  beginWindow.SetWindow(*begin);
  endWindow.SetWindow(*end);
  beginWindow.WindowStartOpening(stack, ui::EWindowType::MainWindow);
  endWindow.WindowStartOpening(stack, ui::EWindowType::MainWindow);
  s.app.Step(30);
  for (const engine::GameObject* view : {&begin->Owner(), &end->Owner()}) {
    std::vector<engine::UiText*> texts;
    // The cast only drops the const that the loop's pointer type added. The objects themselves are
    // not const.
    const_cast<engine::GameObject*>(view)->GetComponentsInChildren(texts);
    for (const engine::UiText* text : texts) {
      // Texts with a LocalizedText component are the design's own wording. In the rest anything
      // but an empty string would have been put there by the game.
      if (text->Owner().GetComponent<ui::LocalizedText>()) continue;
      EXPECT_EQ(text->Text(), "") << view->Name() << "/" << text->Owner().Name();
    }
  }
  beginWindow.Dispose();
  endWindow.Dispose();
  factory.Dispose();
}

// Builds the whole strip and checks its shape, then builds it a second time to show that the steps
// can be repeated without adding anything.
TEST(BattlePassStrip, OneChunkPerStepAndOneMoreTheLockTheTracksAndTheFinalRewardAreMadeOnce) {
  Strip strip;
  strip.BuildStrip("winter");
  auto& model = strip.builder.GetResult();

  // Three steps of points: chunks 0 to 3, the lock placed among them from 1 to 4.
  ASSERT_EQ(model.Chunks().size(), 4u);
  EXPECT_EQ(model.Steps().size(), 4u);
  ASSERT_NE(model.Locker(), nullptr);
  EXPECT_FALSE(LockerObject(model).FindDeep("Animated")->ActiveSelf()) << "hidden until the replay shows it";
  // A place past the end is pulled back to 4, right behind the four chunks and in front of the
  // final reward. The 0 below is pulled up to 1, behind chunk 0.
  model.Locker()->ChangePositionIndex(9);
  EXPECT_EQ(LockerObject(model).SiblingIndex(), 4u);
  model.Locker()->ChangePositionIndex(0);
  EXPECT_EQ(LockerObject(model).SiblingIndex(), 1u);

  // Free 0-3 (step 9 lies beyond the strip), the pass's own item heads the golden track
  // (the golden reward of step 0 does not show), golden 1-2, one final reward.
  EXPECT_EQ(model.IndexedRewards()[Track::Free].size(), 4u);
  // Rewards are filed by track name and step number, so an item that was left out is checked by
  // its key being absent.
  EXPECT_FALSE(model.Rewards().contains("Free_9"));
  EXPECT_FALSE(model.Rewards().contains("Premium_0"));
  ASSERT_TRUE(model.Rewards().contains("golden_pass"));
  // The track list and the lookup by id must hold the same object, and not two items made for one
  // reward.
  EXPECT_EQ(model.IndexedRewards()[Track::Premium].at(0), model.Rewards().at("golden_pass"));
  // The pass's own item, then golden steps 1 and 2.
  EXPECT_EQ(model.IndexedRewards()[Track::Premium].size(), 3u);
  ASSERT_EQ(model.IndexedRewards()[Track::Final].size(), 1u);
  // The pointer cast gives null for another type, so this checks that the final reward gets its
  // own kind of view.
  EXPECT_NE(dynamic_cast<events::BattlePassFinalRewardItemView*>(model.IndexedRewards()[Track::Final].at(0)), nullptr);
  EXPECT_EQ(&model.Rewards().at("Free_2")->Owner().Parent()->GetTransform(),
            &model.Chunks().at(2)->Transform().GetTransform());
  // The lock, the chunks, then the final reward.
  EXPECT_EQ(strip.container.ChildCount(), 1u + 4u + 1u);

  // Remembers the object from the first build, to compare it by address once the second is done.
  const auto* freeTwo = model.Rewards().at("Free_2");
  strip.BuildStrip("winter");
  EXPECT_EQ(strip.container.ChildCount(), 6u) << "building again makes nothing new";
  // Four free items, three golden ones and the final reward: 8 in all, the same as after the first
  // build.
  EXPECT_EQ(model.Rewards().size(), 4u + 3u + 1u);
  EXPECT_EQ(model.Rewards().at("Free_2"), freeTwo);
}

TEST(BattlePassStrip, ItemsTakeTheirPicturesTextsAndTapeByTypeAndADesignsLookIsOneRegistration) {
  Strip strip;
  // The design's picture comes from the decor catalogue's sprites, pets' from theirs (none here).
  meta::UniqueDecorData lamp;
  // Must match the string field of golden step 2 in the tables above, as that is how the reward
  // finds its design.
  lamp.DecorId = "lamp";
  lamp.BattlePassIcon = {"decor", "lamp"};
  meta::UniqueDecorDatabase decors(std::vector<meta::UniqueDecorData>{lamp});
  meta::DecorIconProvider decorIcons(decors, strip.sprites);
  // Registered before the strip is built, because the items take their pictures while they are
  // being made. The null stands for the pets' icons, which this season does not use.
  events::RegisterCollectibleLooks(strip.items, &decorIcons, nullptr);
  strip.BuildStrip("winter");
  auto& model = strip.builder.GetResult().Rewards();
  // A copy limited to the ordinary item views, whose icon, text and tape can be read. Items of
  // another view type fail the cast and are left out.
  std::map<std::string, events::BattlePassRewardItemView*> rewards;
  for (const auto& [id, item] : model)
    if (auto* ordinary = dynamic_cast<events::BattlePassRewardItemView*>(item)) rewards[id] = ordinary;

  EXPECT_EQ(rewards.at("Free_0")->IconSprite(), "sprites/currency/coin");
  EXPECT_EQ(rewards.at("Free_0")->Text(), "x50");
  EXPECT_EQ(rewards.at("Free_2")->IconSprite(), "sprites/shop/bundle_chest") << "a large chest's picture";
  EXPECT_EQ(rewards.at("Free_2")->Text(), "") << "a chest lists its items in its bubble";
  // The 30 comes from the table's amount. Its text format makes it minutes, where the coins above
  // read x50.
  EXPECT_EQ(rewards.at("Free_3")->Text(), "30m");
  EXPECT_EQ(rewards.at("Premium_2")->IconSprite(), "sprites/decor/lamp");
  EXPECT_TRUE(rewards.at("Premium_2")->TapeShown());
  EXPECT_FALSE(rewards.at("Free_0")->TapeShown());
  // Every picture came through the sprite loader, and the scene's end releases each.
  EXPECT_EQ(strip.sprites.LoadCount({"shop", "bundle_chest"}), 1);
  EXPECT_EQ(strip.sprites.LoadCount({"decor", "lamp"}), 1);
  // The design's picture was loaded through this provider and the chest's through the visuals, so
  // both have to be disposed before the counts can reach 0.
  decorIcons.Dispose();
  strip.visuals.Dispose();
  EXPECT_EQ(strip.sprites.LoadCount({"shop", "bundle_chest"}), 0);
  EXPECT_EQ(strip.sprites.LoadCount({"decor", "lamp"}), 0);

  // Exactly the state view of the state set shows.
  auto* item = rewards.at("Free_0");
  for (const State state : {State::Ready, State::Completed, State::Locked, State::Empty}) {
    // The expression below is true for one name in three of the states and for none in Empty, so
    // after Ready, Completed and Locked the loop also proves that the last shown view is switched
    // off.
    item->SetState(state);
    for (const char* name : {"Opened", "Ready", "Completed", "Locked", "Closed"})
      EXPECT_EQ(item->Owner().FindDeep(name)->ActiveSelf(),
                (state == State::Ready && std::string(name) == "Ready") ||
                    (state == State::Completed && std::string(name) == "Completed") ||
                    (state == State::Locked && std::string(name) == "Locked"))
          << static_cast<int>(state) << " " << name;
  }
  // A state view with a show clip plays it each time its state is set.
  item->SetState(State::Ready);
  // The loop ended on Empty, so the Ready view has just been shown afresh, and its clip must be
  // running at once without a frame in between.
  auto* readyClips = item->Owner().FindDeep("Ready")->GetComponent<engine::ClipPlayer>();
  ASSERT_NE(readyClips, nullptr);
  EXPECT_TRUE(readyClips->IsPlaying("RewardStateShow"));
}

TEST(BattlePassAutoOpen, TheWindowOpensByItselfAfterEachNewStepAndOnceARunWhenTheSeasonIsComplete) {
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  fakes::CountingTransactions transactions;
  HomeRules rules(storage, currencies, memory, transactions, clock, kWinterSeason);
  ASSERT_TRUE(rules.controller.TryStartEvent());
  Windows windows;
  // Holds what lasts for one run only, while storage holds the notify flag that outlives a
  // restart. The test needs both, because the two rules for opening rest on different ones.
  events::BattlePassVirtualStorage session;
  events::BattlePassOpenAutoController auto_(storage, rules.progress, windows, session);
  // Plays one round of the game: ask the controller, and if it opens, report the switch. The
  // recording Windows raises no event itself, so without that report the notify flag would stay
  // set and the next ask would open again.
  const auto open = [&] {
    const bool opened = auto_.TryOpenWindow();
    // Any opening of the main window sees the progress.
    if (opened) auto_.OnBeforeWindowSwitch(ui::EWindowType::BattlePassMainScreen, ui::EWindowType::MainWindow);
    return opened;
  };

  EXPECT_FALSE(open()) << "no step reached since the window showed";
  rules.progress.OnProgressChanged.Raise();
  EXPECT_TRUE(storage.IsNotify()) << "saved, so a restart still opens it";
  EXPECT_TRUE(open());
  EXPECT_FALSE(storage.IsNotify());
  EXPECT_FALSE(open());
  rules.progress.OnProgressChanged.Raise();
  EXPECT_TRUE(open()) << "each new step opens it once";

  // From here the once-a-run rule replaces the once-a-step rule: the first change after it still
  // opens the window, the second does not.
  storage.SetIsComplete(true);
  rules.progress.OnProgressChanged.Raise();
  EXPECT_TRUE(open());
  rules.progress.OnProgressChanged.Raise();
  EXPECT_FALSE(open()) << "a complete season opens by itself once a run";
  // Clears only the session's mark. The window may then open again, although no further step has
  // been reached.
  session.SetIsInSessionShowed(false);  // as a golden pass bought does
  EXPECT_TRUE(open());
  // Two openings for new steps, one for the completed season and one after the session's mark was
  // cleared.
  EXPECT_EQ(windows.opened, std::vector<ui::EWindowType>(4, ui::EWindowType::BattlePassMainScreen));
  auto_.Dispose();
}

// Counts blocks minus releases, so 1 means input is held and 0 that it is free. A release too many
// gives -1 and not a hidden 0, which is what the reset tests look for.
class TouchBlocks : public ui::IScreenTouchBlocker {
 public:
  void BlockInput(bool block) override { count += block ? 1 : -1; }
  int count = 0;
};

// Makes each template as a bare object of the scene, at once, and keeps what it was asked.
class Blueprints : public contracts::IFetchableBlueprintFactory {
 public:
  explicit Blueprints(engine::Scene& scene) : _scene(scene) {}
  // The callback comes last, once the request and the object are both recorded, and before Create
  // returns.
  void Create(const std::string& reference, Callback callback) override {
    asked.push_back(reference);
    engine::GameObject& object = _scene.CreateObject(reference);
    // Made inactive, so a test that finds the object active knows that the code under test
    // switched it on.
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>();
    made.push_back(&object);
    callback(&object);
  }
  void Create(const std::string& reference, engine::Vec3, float, engine::GameObject*, Callback callback) override {
    // Drops the place and the parent. What the tests read about position and parent therefore
    // comes from the code that receives the object.
    Create(reference, std::move(callback));
  }
  std::vector<std::string> asked;
  // Plain pointers to objects the scene owns. They may be used only while those objects still
  // exist.
  std::vector<engine::GameObject*> made;

 private:
  engine::Scene& _scene;
};

// The window's view from its template over the winter rules, with 270 points won since
// it last showed: the first two steps and 20 of the third.
struct Replay : Strip {
  // Brings the window to the moment just before its opening ends. The base fixture is complete by
  // now, so the season runs and the component types are registered.
  Replay() {
    view.ShowQuick();
    // The steps are set up before the points arrive, so the 270 points are a change the window has
    // yet to show.
    rules.steps.TryInitData(true);
    // 100 fills step 0, 150 fills step 1, and the remaining 20 go into step 2, which needs 200.
    currencies.AddCurrency(economy::ECurrencyType::BattlePassScore, 270);
    // Takes the added points into the progress. The steps are updated only after that, as their
    // states follow from it.
    rules.progress.Check();
    rules.steps.TryUpdateStepsData();
    // The view is set before Build, since the strip has to go into it, and OnBeforeOpen comes last
    // to show the state seen last time.
    controller.SetView(view);
    controller.Build();
    controller.OnBeforeOpen();
  }
  // One frame of the scene and of the window's routines.
  void Frame() {
    // The scene moves first and the routines second, in step with each other: one frame and a
    // sixtieth of a second.
    app.Step(1);
    rules.fibers.Frame(1, 1.0f / 60.0f);
  }
  fakes::Texts texts{fakes::EchoKeys{}, "<", ">"};
  app::TimeFormatter formatter{texts};
  Bubbles bubbles;
  Claims claims;
  ContentClaims content;
  events::EventBattlePassAnalyticsHelper analytics{storage, clock};
  Windows windows;
  // Takes references to the recorders above, so a tap in the window ends up in bubbles, claims or
  // content, where the test can read it.
  events::BattlePassRewardClickController clicks{claims, content, bubbles, texts, analytics, windows};
  events::BattlePassMainWindowRewardController rewards{storage, rules.rewardConfig, clicks, rules.steps, content};
  TouchBlocks touches;
  Blueprints blueprints{app.GetScene()};
  events::BattlePassParticleFactory particles{
      events::LoadParticleDatabase(std::string(DINER_CONTENT_DIR) + "/battle_pass/particles.json"), blueprints};
  // Instantiated as a member, after the base constructor has registered the components. It also
  // stands above the controller, which the constructor body hands it to.
  events::BattlePassMainWindowView& view =
      ui::InstantiateTemplateView<events::BattlePassMainWindowView>(templates, "ui/battle_pass/main_window", container);
  events::BattlePassMainWindowViewController controller{
      rules.rewardConfig, rules.config,   items,        pieces,  premium,   storage, rules.time,
      formatter,          rules.progress, rules.fibers, touches, particles, rewards};
};

TEST(BattlePassReplay, TheOpeningReplaysThePointsStepByStepWithInputHeldAndThenSeesThem) {
  Replay r;
  // The 270 points are already won, yet the bar shows the last seen state: nothing out of the 100
  // of the first step.
  EXPECT_EQ(r.view.ProgressBar().PointsText(), "0/100") << "the window opens on what it showed last";
  auto& freeOne = *r.controller.Model().Rewards().at("Free_1");
  EXPECT_EQ(freeOne.State(), State::Opened) << "ready, but the replay has yet to reach it";

  r.controller.OnAfterOpen();
  EXPECT_EQ(r.touches.count, 1);
  std::vector<std::string> steps;
  // The limit of 1200 frames makes a replay that never ends fail the check below and not hang the
  // test run.
  for (int frame = 0; frame < 1200 && r.controller.IsReplaying(); ++frame) {
    r.Frame();
    const std::string step = r.view.ProgressBar().StepText();
    // Notes the step text only when it changes, so frames spent on one fill count once. A step
    // shown again later would appear as a further entry and fail the comparison.
    if (steps.empty() || steps.back() != step) steps.push_back(step);
  }
  ASSERT_FALSE(r.controller.IsReplaying()) << "the replay ends";
  EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3"})) << "one fill a step, in order";
  // 270 less the 250 of the first two steps leaves 20, read against the 200 of the third.
  EXPECT_EQ(r.view.ProgressBar().PointsText(), "20/200");
  // Exactly 0: a value of 1 would leave the player unable to tap, and -1 would mean a release
  // without its block.
  EXPECT_EQ(r.touches.count, 0) << "input is released once";
  EXPECT_EQ(r.rules.progress.Previous(), r.rules.progress.Current()) << "the points are seen";
  EXPECT_EQ(freeOne.State(), State::Ready);
  EXPECT_EQ(LockerObject(r.controller.Model()).SiblingIndex(), 3u) << "the lock sits before the step ahead";

  // The step opened sent one trail, with its blink where it set off, beside the trail.
  ASSERT_EQ(r.blueprints.asked, (std::vector<std::string>{"ui/battle_pass/blink"}));
  // Safe to index, as the ASSERT above has just checked that one template was asked for.
  engine::GameObject* blink = r.blueprints.made.at(0);
  engine::GameObject* trail = r.view.Owner().FindDeep("Trail");
  EXPECT_EQ(blink->Parent(), trail->Parent());
  // The factory hands it over inactive, so the replay must have switched it on.
  EXPECT_TRUE(blink->ActiveSelf());
  // The expected place is read from the bar's own step mark, so the check follows the template if
  // the design moves it.
  const engine::Vec2 start = r.view.ProgressBar().StepTransform()->WorldPosition();
  EXPECT_NEAR(blink->WorldPosition().x, start.x, 0.01f);
  EXPECT_NEAR(blink->WorldPosition().y, start.y, 0.01f);

  // Points within one step send no trail and so no blink.
  r.currencies.AddCurrency(economy::ECurrencyType::BattlePassScore, 10);
  // Now 30 of 200 in the same step. The steps are not updated, because no step opened.
  r.rules.progress.Check();
  r.controller.OnBeforeOpen();
  r.controller.OnAfterOpen();
  for (int frame = 0; frame < 600 && r.controller.IsReplaying(); ++frame) r.Frame();
  // Still the single request from the first replay.
  EXPECT_EQ(r.blueprints.asked.size(), 1u);
}

// Works out a column's width from the first scroll position, then checks with it that a finished
// season stops at the last column.
TEST(BattlePassReplay, TheStripOpensAtTheStepAheadButScrollsNoFurtherThanTheLastStepsColumn) {
  Replay r;
  EXPECT_EQ(r.view.ScrollOffset(), 0.0f) << "no step reached: the start";
  r.controller.OnAfterOpen();
  for (int frame = 0; frame < 1200 && r.controller.IsReplaying(); ++frame) r.Frame();
  ASSERT_FALSE(r.controller.IsReplaying());
  const auto steps = static_cast<std::int32_t>(r.rules.config.GetStepPointsData().size());
  const std::int32_t ahead = r.rules.progress.Previous().NextStep;
  // A step has been reached, so the offset below is not the resting zero at the strip's start.
  ASSERT_GT(r.storage.CurrentStep(), 0);
  r.controller.OnBeforeOpen();
  // The step ahead is 3 while the last column is 2, so the offset covers min(3, 2) = 2 columns.
  // Dividing by it gives one column's width, without writing the template's number here.
  const float column = r.view.ScrollOffset() / static_cast<float>(std::min(ahead, steps - 1));
  EXPECT_GT(column, 0.0f);
  // Far more than the 450 points the season needs, so every step is filled.
  r.currencies.AddCurrency(economy::ECurrencyType::BattlePassScore, 100000);
  r.rules.progress.Check();
  r.rules.steps.TryUpdateStepsData();
  r.controller.OnBeforeOpen();
  r.controller.OnAfterOpen();
  // A higher limit than above, leaving room for the replay of the remaining points. This opening's
  // result is read from the next OnBeforeOpen.
  for (int frame = 0; frame < 6000 && r.controller.IsReplaying(); ++frame) r.Frame();
  r.controller.OnBeforeOpen();
  EXPECT_GE(r.rules.progress.Previous().NextStep, steps - 1);
  EXPECT_FLOAT_EQ(r.view.ScrollOffset(), column * static_cast<float>(steps - 1)) << "the last step's column";
}

// The shipped window on a portrait screen a canvas wide: the strip runs sideways, a step's
// column wide, and shows its first five columns whole.
TEST(BattlePassReplay, TheStripRunsSidewaysAndAPortraitScreenShowsFiveWholeColumns) {
  Replay r;
  // The container already holds the window, so turning it into a canvas afterwards calls for an
  // explicit layout before anything is measured.
  r.container.AddComponent<engine::RectTransform>();
  auto& canvas = r.container.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  // The screen equals the reference resolution, so sizes read in the template's own units, and 200
  // below is a step's width as designed.
  canvas.SetScreenSize(1080, 1920);
  canvas.UpdateLayout();
  // Takes an object's rectangle to world space by two opposite corners. Minimum and absolute value
  // keep x, y, width and height proper even if an axis is flipped.
  const auto box = [](const engine::GameObject& object) {
    const engine::Rect rect = object.GetComponent<engine::RectTransform>()->GetRect();
    const engine::Vec2 a = object.WorldMatrix().Apply({rect.x, rect.y});
    const engine::Vec2 b = object.WorldMatrix().Apply({rect.x + rect.width, rect.y + rect.height});
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  };
  const engine::Rect strip = box(*r.view.Owner().FindDeep("Strip"));
  // Between 1000 and 1080: wide enough for five columns of 200 and still within the screen.
  EXPECT_GE(strip.width, 5 * 200.0f) << "five columns of a step's width";
  EXPECT_LE(strip.width, 1080.0f);
  auto& chunks = r.controller.Model().Chunks();
  ASSERT_EQ(chunks.size(), 4u) << "the winter season's three steps and the pass's own";
  for (std::int32_t k = 0; k < 4; ++k) {
    const engine::Rect column = box(chunks.at(k)->Transform());
    // Half a unit of slack is for rounding in the layout and is far too little to hide a wrongly
    // placed column.
    EXPECT_GE(column.x, strip.x - 0.5f) << "column " << k;
    EXPECT_LE(column.x + column.width, strip.x + strip.width + 0.5f) << "column " << k << " is whole";
    // The last column has no neighbour to measure against, and asking for chunk 4 would fail.
    if (k == 3) break;
    const engine::Rect next = box(chunks.at(k + 1)->Transform());
    EXPECT_NEAR(next.x - column.x, 200.0f, 0.5f) << "column " << k << ": the next stands a step to its right";
    EXPECT_NEAR(next.y, column.y, 0.5f) << "column " << k;
  }
}

// A step's marker looks the same reached or not: the lock between them shows how far the
// player is.
TEST(BattlePassReplay, AStepsMarkerWearsOneLookReachedOrNot) {
  Replay r;
  r.controller.OnAfterOpen();
  for (int frame = 0; frame < 1200 && r.controller.IsReplaying(); ++frame) r.Frame();
  ASSERT_FALSE(r.controller.IsReplaying());
  // Lists the names of a marker's direct children that are switched on. Comparing names is enough,
  // because a different look would mean a different child being active.
  const auto shown = [&r](std::int32_t step) {
    std::vector<std::string> names;
    for (const auto& child :
         dynamic_cast<events::BattlePassStepProgressView&>(*r.controller.Model().Steps().at(step)).Owner().Children())
      if (child->ActiveSelf()) names.push_back(child->Name());
    return names;
  };
  // Guards the comparison: if step 1 had not been reached, two unreached markers would match and
  // prove nothing.
  ASSERT_GE(r.rules.progress.Current().CurrentStep, 1);
  EXPECT_EQ(shown(1), shown(3)) << "step 1 reached, step 3 not";
}

// How long the "step opened" banner stays and how far the strip moves per step are the
// window template's, whatever they are set to.
TEST(BattlePassReplay, TheBannersTimeAndTheStripsStepAreTheTemplates) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bp_window_design_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "ui/battle_pass");
  {
    // Starts from the shipped template and changes two numbers, so the rest of the window stays as
    // the game has it.
    std::ifstream in(std::string(DINER_CONTENT_DIR) + "/templates/ui/battle_pass/main_window.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Has to match the shipped file to the letter, line break and indent included. Reformatting
    // the template or changing either number makes the ASSERT below fail.
    const std::string designed = R"("showDuration": 0.8,
   "stepWidth": 200)";
    ASSERT_NE(text.find(designed), std::string::npos);
    text.replace(text.find(designed), designed.size(), R"("showDuration": 2.5, "stepWidth": 150)");
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the library reads it.
    std::ofstream(folder / "ui/battle_pass/main_window.json") << text;
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{folder.string()};
  engine::RegisterUiComponents(templates);
  ui::RegisterWindowComponents(templates);
  ui::RegisterUiAnimationComponents(templates);
  engine::RegisterAnimComponents(templates);
  events::RegisterBattlePassComponents(templates);
  engine::GameObject& container = app.GetScene().CreateObject("Windows");
  auto& view =
      ui::InstantiateTemplateView<events::BattlePassMainWindowView>(templates, "ui/battle_pass/main_window", container);
  ASSERT_NE(view.OpenStepView(), nullptr);
  EXPECT_FLOAT_EQ(view.OpenStepView()->ShowDuration(), 2.5f);
  // Ten columns, numbered 0 to 9.
  view.ScrollerView().Init(10);
  view.ScrollerView().SetPosition(3);
  // Three steps of the changed width: 3 * 150. With a built-in 200 it would be 600.
  EXPECT_FLOAT_EQ(view.ScrollOffset(), 450.0f);
  view.ScrollerView().SetPosition(20);
  // Position 20 is held at the last column, 9, which gives 1350.
  EXPECT_FLOAT_EQ(view.ScrollOffset(), 150.0f * 9) << "no further than the last step's column";
  std::filesystem::remove_all(folder);
}

// The label is the countdown as the formatter words it: hours, minutes and seconds near
// the end, its end text once the time is out, and no wording of its own around it.
TEST(BattlePassReplay, TheTimeLabelIsTheFormattersCountdownUpToItsEndText) {
  Replay r;
  const engine::DateTime finish = r.storage.FinishDate();
  struct Case {
    engine::TimeSpan left;
    std::string label;
  };
  // The expected labels come from the same formatter the window uses, so this checks that the
  // window passes them on unchanged and not how they are worded. Two hours are 7200 seconds.
  for (const Case& c :
       {Case{engine::TimeSpan::FromHours(2), r.formatter.GetColonFormattedTime(7200.0, app::ETimeFormat::HMS, false)},
        Case{engine::TimeSpan::FromSeconds(0), r.texts.Get(app::TimeFormatter::EndTimeText)}}) {
    // The season's end stays fixed and the clock moves, which sets the time left exactly.
    r.clock.now = finish - c.left;
    // A zero frame time is enough, because the label follows the clock and not the time summed
    // over frames.
    r.controller.CustomUpdate(0.0f);
    EXPECT_EQ(r.view.TimeText(), c.label);
  }
  // The fake texts answer with the key itself, so wording wrapped around the countdown would show
  // up by its name.
  EXPECT_EQ(r.view.TimeText().find("BATTLEPASS_TIME_LEFT"), std::string::npos);
}

// Gives the same place for each panel type; the tests do not look at where the panel sits.
class PanelPlaces : public ui::IPanelAttachSettingsProvider {
 public:
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

// The home panel counts down to the formatter's end text in the season's last second and
// hides once no time is left.
TEST(BattlePassHomePanel, TheCountdownShowsTheEndTextInTheLastSecondAndHidesAtZero) {
  Replay r;
  PanelPlaces places;
  auto& view =
      ui::InstantiateTemplateView<events::BattlePassPanelView>(r.templates, "ui/battle_pass/panel", r.container);
  events::BattlePassPanel panel{view, r.windows, places, r.analytics, r.rules.time, r.formatter};
  panel.ShowPanel();
  const engine::DateTime finish = r.storage.FinishDate();
  // Less than a whole second is left. The label must already be the end text, while the panel may
  // not yet hide.
  r.clock.now = finish - engine::TimeSpan::FromSeconds(0.5);
  panel.CustomUpdate(0.0f);
  EXPECT_EQ(view.TimerText(), r.texts.Get(app::TimeFormatter::EndTimeText));
  EXPECT_TRUE(panel.CanShow()) << "half a second is still left";
  // Exactly the finish, with zero left: the edge itself counts as over.
  r.clock.now = finish;
  panel.CustomUpdate(0.0f);
  EXPECT_FALSE(panel.CanShow());
}

TEST(BattlePassHomePanel, TheMarkerShowsWithTheCountdownAndAHideOverAnotherWindowWaitsForItsSwitch) {
  Replay r;
  PanelPlaces places;
  auto& view =
      ui::InstantiateTemplateView<events::BattlePassPanelView>(r.templates, "ui/battle_pass/panel", r.container);
  events::BattlePassPanel panel{view, r.windows, places, r.analytics, r.rules.time, r.formatter};
  panel.ShowPanel();
  EXPECT_TRUE(panel.State());
  // Only notes the wish. The view changes in CustomUpdate, which is why the marker is still off at
  // the next check.
  panel.UpdateMarker(true);
  EXPECT_FALSE(view.MarkerShown()) << "set by the countdown's frame";
  panel.CustomUpdate(0.0f);
  EXPECT_TRUE(view.MarkerShown());

  // The recorder never changes this itself, so the test sets it to play a window lying over the
  // home screen.
  r.windows.current = ui::EWindowType::BattlePassMainScreen;
  panel.HidePanel();
  EXPECT_FALSE(panel.CanShow());
  // CanShow has already turned false while the panel's own state has not, because the hiding is
  // left to the window switch.
  EXPECT_TRUE(panel.State()) << "hidden by the next switch";
  panel.UpdateMarker(false);
  panel.CustomUpdate(0.0f);
  // The marker was asked to go but stays, since a panel that can no longer show skips the update
  // that would apply it.
  EXPECT_TRUE(view.MarkerShown()) << "no countdown while the season is not shown";

  r.windows.current = ui::EWindowType::MainWindow;
  panel.ShowPanel();
  // With the home window in front there is no switch to wait for, so the panel hides within the
  // call.
  panel.HidePanel();
  EXPECT_FALSE(panel.State());
}

TEST(BattlePassParticles, EachTypeIsMadeFromItsTemplateAndATypeWithoutOneGivesNothingAtOnce) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  Blueprints blueprints{app.GetScene()};
  events::BattlePassParticleFactory particles{
      events::LoadParticleDatabase(std::string(DINER_CONTENT_DIR) + "/battle_pass/particles.json"), blueprints};
  engine::GameObject* blink = nullptr;
  particles.CreateParticle(events::EBattlePassParticleType::Blink, [&](engine::GameObject* made) { blink = made; });
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blueprints.asked, (std::vector<std::string>{"ui/battle_pass/blink"}));
  // Neither type has a template in the shipped list. The caller must still be answered, with null
  // and before the call returns, or it would wait for an effect that never comes.
  for (auto type : {events::EBattlePassParticleType::None, events::EBattlePassParticleType::Trail}) {
    bool called = false;
    particles.CreateParticle(type, [&](engine::GameObject* made) {
      called = true;
      EXPECT_EQ(made, nullptr);
    });
    EXPECT_TRUE(called) << static_cast<int>(type);
  }
  // Still the blink alone, so the two types without a template never reached the blueprint
  // factory.
  EXPECT_EQ(blueprints.asked.size(), 1u);
  // A caller that wants no answer may pass a null callback, so this must simply return.
  particles.CreateParticle(events::EBattlePassParticleType::None, nullptr);

  // The game's blink template builds, and plays out on its own.
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Registration has to come before Instantiate, which needs the component types the template
  // names.
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  economy::RegisterRewardWindowComponents(templates);
  engine::GameObject& made = templates.Instantiate("ui/battle_pass/blink", app.GetScene());
  EXPECT_EQ(made.Name(), "BattlePassBlink");
  // The object is expected to remove itself, so the plain reference must not be used after the
  // frames below. The weak handle turns null when it goes.
  const auto weak = made.Weak();
  for (int frame = 0; frame < 60; ++frame) app.Step(1);
  EXPECT_EQ(weak.Get(), nullptr);

  // A type listed twice keeps its first template.
  const std::string path = ::testing::TempDir() + "battle_pass_particles_twice.json";
  // The temporary stream closes at the end of the statement, so the file is complete when it is
  // loaded.
  std::ofstream(path)
      << R"({"data": [{"particleType": 1, "assetReference": "a"}, {"particleType": 1, "assetReference": "b"}]})";
  // Created before the load, since the repeated type is reported while the file is being read.
  fakes::ErrorLog errors;
  const auto twice = events::LoadParticleDatabase(path);
  ASSERT_EQ(twice.Data().size(), 1u);
  EXPECT_EQ(twice.Data()[0].AssetReference(), "a");
  EXPECT_TRUE(errors.OneLineWith({"particle type 1", "twice"}));
}

// Hands back the sprite name later, as a downloadable atlas would.
class LaterAtlasedSprites : public contracts::IFetchablesAtlasedController {
 public:
  // Keeps the callback and does not call it, so a test can look at the time between the request
  // and the answer.
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    pending.push_back({reference.SpriteName, std::move(onLoaded)});
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite& reference) override {
    unloaded.push_back(reference.SpriteName);
  }
  // Answers the waiting requests in the order they were made, skipping null callbacks. The
  // callbacks must not call Load themselves, as that would grow the list while it is being walked.
  void Finish() {
    for (auto& [sprite, callback] : pending)
      if (callback) callback(sprite);
    pending.clear();
  }
  std::vector<std::pair<std::string, SpriteCallback>> pending;
  std::vector<std::string> unloaded;
};

TEST(BattlePassRewardVisuals, AMappedTypeLoadsThroughTheAtlasAndAnUnmappedOneAnswersNoneAtOnce) {
  using Icon = events::EBattlePassRewardIconConfigType;
  using Back = events::EBattlePassRewardBackgroundConfigType;
  events::BattlePassRewardVisualDatabaseAsset asset;
  // The same type twice on purpose: the first entry has to win, and the second is told apart by
  // its name.
  asset.iconVariants = {{Icon::Chest_Large, {"battle_pass", "chest_large"}},
                        {Icon::Chest_Large, {"battle_pass", "chest_large_again"}}};
  asset.backgroundVariants = {{Back::FreeBack, {"battle_pass", "free_back"}}};
  LaterAtlasedSprites sprites;
  // Must exist before the provider, which reports the repeated entry while it is constructed.
  fakes::ErrorLog errors;
  events::BattlePassRewardVisualProvider visuals{asset, sprites};
  EXPECT_TRUE(errors.OneLineWith({"icon type 4", "twice"})) << errors.All();

  std::vector<std::string> got;
  const auto keep = [&got](const std::string& sprite) { got.push_back(sprite); };
  visuals.GetIcon(Icon::Chest_Large, keep);
  visuals.GetBackground(Back::FreeBack, keep);
  EXPECT_TRUE(got.empty()) << "a mapped sprite waits for its atlas";
  sprites.Finish();
  EXPECT_EQ(got, (std::vector<std::string>{"chest_large", "free_back"}));

  got.clear();
  visuals.GetIcon(Icon::Chest_Small, keep);
  visuals.GetBackground(Back::Undefined, keep);
  // Two answers without a call to Finish: an unmapped type gives an empty name at once and never
  // reaches the loader.
  EXPECT_EQ(got, (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(sprites.pending.empty());
  // An unmapped type with no callback has nobody to tell and must pass quietly.
  visuals.GetIcon(Icon::Chest_Small, nullptr);

  visuals.Dispose();
  // Each sprite that was loaded is given back once. The unmapped types add nothing to the list, as
  // nothing was loaded for them.
  EXPECT_EQ(sprites.unloaded, (std::vector<std::string>{"chest_large", "free_back"}));
}

// The design a replay passes is claimed with its cutscene, whose window closes the main
// window at once: the replay, reset from within its own claim, releases input only once.
TEST(BattlePassReplay, AClaimThatClosesTheWindowWithinTheReplayReleasesInputOnce) {
  Replay r;
  // With the golden pass active the replay also passes golden rewards, among them the design of
  // step 2 that has to be claimed through the content controller.
  r.storage.SetIsPremiumActive(true);
  r.rules.steps.TryUpdateStepsData();
  // The fixture has already prepared an opening without the pass, so it is prepared again on the
  // updated steps.
  r.controller.OnBeforeOpen();
  const auto previous = r.rules.progress.Previous();
  // Resets the controller from inside ObtainRewards, so control returns into a replay that has
  // already been cancelled.
  r.content.onClaim = [&r] { r.controller.Reset(); };
  r.controller.OnAfterOpen();
  for (int frame = 0; frame < 1200 && r.controller.IsReplaying(); ++frame) r.Frame();
  ASSERT_FALSE(r.controller.IsReplaying());
  EXPECT_EQ(r.content.listed, (std::vector<std::string>{"Premium_2"}));
  // If the reset and the interrupted replay both released input, this would read -1.
  EXPECT_EQ(r.touches.count, 0) << "blocked once, released once";
  // The points count as seen only when a replay runs to its end, so a reset halfway leaves the
  // earlier state in place.
  EXPECT_EQ(r.rules.progress.Previous(), previous) << "reset: the next opening replays it";
}

TEST(BattlePassReplay, TheFinalRewardsGoldenPassButtonOpensTheOfferFromThatReward) {
  Replay r;
  engine::GameObject* button = r.view.Owner().FindDeep("ButtonShowPremium");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->GetComponent<engine::Button>(), nullptr);
  button->GetComponent<engine::Button>()->OnClick.Raise();
  EXPECT_EQ(r.windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::BattlePassBuyPremium});
  // The window name and the reward it was opened from are both noted for analytics, so an offer
  // opened here can be told from one opened elsewhere.
  EXPECT_EQ(r.analytics.CurrentWindow(), std::optional<std::string>("BuyGoldTicket"));
  EXPECT_EQ(r.analytics.PreviousWindow(), std::optional<std::string>("final_reward"));
}

TEST(BattlePassReplay, ClosingTheWindowMidReplayReleasesInputOnceAndReplaysTheSamePointsNextTime) {
  Replay r;
  const auto previous = r.rules.progress.Previous();
  r.controller.OnAfterOpen();
  // Half a second at 60 frames, too short for the three fills. The ASSERT below makes sure the
  // close really falls within the replay.
  for (int frame = 0; frame < 30; ++frame) r.Frame();
  ASSERT_TRUE(r.controller.IsReplaying());
  r.controller.Reset();
  EXPECT_EQ(r.touches.count, 0);
  EXPECT_EQ(r.rules.progress.Previous(), previous) << "not seen: the next opening replays it";
  // A second close must find nothing to release, otherwise the count would drop to -1.
  r.controller.Reset();
  EXPECT_EQ(r.touches.count, 0) << "a close with no replay running releases nothing";
}

// The tutorials' overlay and helping text as they were left.
class FrameOverlay : public meta::IHardTutorialUIController {
 public:
  // The calls change two plain values, the outline's size and the number of arrows. A frame that
  // is fully taken away leaves no size and 0 arrows.
  bool IsArrowActive() const override { return arrows > 0; }
  bool IsOutlineActivated() const override { return outline.has_value(); }
  void ShowOutline(engine::Vec3, engine::Vec2 size) override { outline = size; }
  void HideOutline() override { outline.reset(); }
  // Counts without replacing, so an arrow placed twice shows as 2.
  void PlaceArrow(engine::Vec3, meta::EArrowDirection, float) override { ++arrows; }
  void RemoveAllArrows() override { arrows = 0; }
  void SetInvisibleBlockerEnabled(bool) override {}
  void SetArrowVisible(bool) override {}
  std::optional<engine::Vec2> outline;
  int arrows = 0;
};

// Remembers whether the text is up and whether it was ever removed at once. atOnce is never
// cleared, so one call is enough to see it later.
class FrameText : public board::IHardTutorialText {
 public:
  void Show(const std::string&, engine::Vec2, bool) override { shown = true; }
  void Show(contracts::EHardTutorialType, int) override { shown = true; }
  void Hide() override { shown = false; }
  void HideAtOnce() override {
    shown = false;
    atOnce = true;
  }
  void ShowCoreTutorial(const std::string&, int) override {}
  bool shown = false;
  bool atOnce = false;
};

// Changing onSale raises nothing by itself. A test that ends the sale must also raise OnSaleEnded,
// as the game's controller would.
class GoldenPassSale : public events::IBattlePassBuyingController {
 public:
  bool CanBuy() const override { return onSale; }
  void TryBuyPremium() override {}
  std::string PriceText() const override { return "$4.99"; }
  bool onSale = true;
};

class TutorialTexts : public events::IBattlePassTutorialConfigProvider {
 public:
  bool CheckTutorialEnabled(events::EBattlePassTutorialType) const override { return true; }
  std::string GetTutorialLocale(events::EBattlePassTutorialType) const override { return "UI/TUTORIAL"; }
};

// The golden-pass button's tutorial frames its fixed mask; the season's time running out
// with it up takes frame, arrow and text away with the button, and the frame's tap is
// gone with them.
TEST(BattlePassTutorials, TheGoldenPassFrameIsItsMaskAndEndsWithTheSale) {
  Replay r;
  FrameOverlay overlay;
  FrameText text;
  // The tutorial takes the overlay and the text as lazy lookups by interface, so both are bound
  // here before the tutorial is made.
  engine::di::Scope scope{"home"};
  scope.BindInstance(overlay).As<meta::IHardTutorialUIController>();
  scope.BindInstance(text).As<board::IHardTutorialText>();
  // Hands out the view the fixture already made, so the tutorial frames the button of the window
  // under test.
  ui::LazyView<events::BattlePassMainWindowView> view([&r]() -> events::BattlePassMainWindowView& { return r.view; });
  GoldenPassSale sale;
  TutorialTexts config;
  events::BattlePassShowPremiumTutorialBehaviour frame(config, engine::di::Lazy<meta::IHardTutorialUIController>(scope),
                                                       view, engine::di::Lazy<board::IHardTutorialText>(scope), r.texts,
                                                       r.windows, sale, r.rules.fibers);
  int completed = 0;
  auto done = frame.OnComplete.Subscribe([&completed](events::EBattlePassTutorialType) { ++completed; });
  frame.Run();
  // Run only starts a routine. The frame appears once the routines have had a frame, so without
  // this line the overlay would still be empty.
  r.rules.fibers.Frame();
  // Checked with an ASSERT because the lines below read the size out of the optional.
  ASSERT_TRUE(overlay.outline.has_value());
  EXPECT_FLOAT_EQ(overlay.outline->x, 500.0f);
  EXPECT_FLOAT_EQ(overlay.outline->y, 200.0f);
  EXPECT_EQ(overlay.arrows, 1);
  EXPECT_TRUE(text.shown);

  // Set before the event is raised, so a listener that asks CanBuy during it already gets no.
  sale.onSale = false;
  sale.OnSaleEnded.Raise();
  EXPECT_FALSE(overlay.outline.has_value());
  EXPECT_EQ(overlay.arrows, 0);
  EXPECT_FALSE(text.shown);
  EXPECT_TRUE(text.atOnce) << "no box fading over the window";
  // Plays a tap arriving after the frame has gone. If the tutorial were still listening, it would
  // open the offer and count as passed.
  overlay.OnOutlineClick.Raise();
  EXPECT_TRUE(r.windows.opened.empty()) << "no offer opened by a frame no longer there";
  EXPECT_EQ(completed, 0) << "not passed: offered again with the next season's sale";
  frame.Dispose();
}

}  // namespace main_window
