// Claiming the track's rewards: a grant and its step's Completed are one change, so a
// restart at any moment neither repeats nor loses a reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "events/battle_pass/battle_pass_installer.h"
#include "events/battle_pass_test_support.h"
#include "fakes/counting_save_layer.h"
#include "meta/collectibles/content_granting.h"

namespace battle_pass_claim_test {

using namespace bp_testing;
using Track = events::EBattlePassRewardConfigType;
using State = events::EBattlePassStepState;

// One start of the game over the shared store.
struct GameRun {
  explicit GameRun(fakes::SaveLayer& save, Clock& clock, const std::string& rewards = kRewards) {
    save.Load({&storage, &currencies, &memory, &decors});
    home = std::make_unique<HomeRules>(storage, currencies, memory, save.transactions, clock, kWinterSeason, rewards);
    // The launcher's relay: a granted reward completes its step.
    taken = home->currencyRewards.OnRewardTaken.Subscribe(
        [this](std::int32_t step, Track track) { home->steps.TryUpdateStep(step, track); });
  }
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  meta::DecorsStorage decors;
  std::unique_ptr<HomeRules> home;
  engine::Subscription taken;
};

TEST(BattlePassClaim, AClaimedRewardIsPendingAndCompletedTogetherAndNeverClaimedTwice) {
  fakes::SaveLayer save;
  Clock clock;
  {
    GameRun first(save, clock);
    ASSERT_TRUE(first.home->controller.TryStartEvent());
    first.home->steps.TryInitData(true);
    first.home->progress.Check();
    first.home->steps.TryUpdateStepsData();
    ASSERT_EQ(first.home->StateOf(Track::Free, 0), State::Ready);

    const auto commitsBefore = save.saves.Commits.size();
    first.home->currencyRewards.ObtainReward("Free_0");
    ASSERT_EQ(first.home->window.shown.size(), 1u);
    // One transaction holds the pending reward and the step's new state.
    ASSERT_EQ(save.saves.Commits.size(), commitsBefore + 1);
    const auto& keys = save.saves.Commits.back();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "BattlePassStorageData"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "RewardMemoryStorageData"), keys.end());
    // The game is killed before the player taps the reward window.
  }
  GameRun second(save, clock);
  ASSERT_TRUE(second.home->controller.TryStartEvent());
  EXPECT_EQ(second.home->StateOf(Track::Free, 0), State::Completed);
  ASSERT_EQ(second.memory.RecordedRewards().size(), 1u);  // shown again by the reward memory
  const auto* items = second.memory.RecordedRewards().front()->Items();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->front().IntField(), 50);

  second.home->currencyRewards.ObtainReward("Free_0");
  second.home->currencyRewards.ObtainAllRewards();
  EXPECT_TRUE(second.home->window.shown.empty());
  EXPECT_EQ(second.memory.RecordedRewards().size(), 1u);
}

TEST(BattlePassClaim, SeasonEndShowsEveryReadyRewardSingleItemsTogetherAndChestsAloneTheDesignsAmongThem) {
  fakes::SaveLayer save;
  Clock clock;
  GameRun run(save, clock);
  auto contentTaken = run.home->contentRewards.OnRewardTaken.Subscribe(
      [&](std::int32_t step, Track track) { run.home->steps.TryUpdateStep(step, track); });
  ASSERT_TRUE(run.home->controller.TryStartEvent());
  run.home->steps.TryInitData(true);
  run.currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 260);  // steps 0 to 2 reached
  run.storage.SetIsPremiumActive(true);
  run.home->progress.Check();
  run.home->steps.TryUpdateStepsData();
  int complete = 0;
  auto sub = run.home->completeRewards.OnComplete.Subscribe([&] { ++complete; });

  run.home->completeRewards.CheckAllNonTakenRewards(false);
  auto& shown = run.home->window.shown;
  // Free 0, Free 1 and Premium 1 are single items: one window.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->Items()->size(), 3u);
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(2);
  // Then the chest Free 2 (two items) alone.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1]->VisualDataTypeId(), economy::EVisualDataTypeId::BattlePassChest);
  EXPECT_EQ(shown[1]->Items()->size(), 2u);
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(2);
  // Premium 2's lamp as a chest of its own: the reward window hands it to its buy flow.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2]->VisualDataTypeId(), economy::EVisualDataTypeId::BattlePassChest);
  ASSERT_EQ(shown[2]->Items()->size(), 1u);
  EXPECT_EQ(shown[2]->Items()->front().StringField(), "lamp");
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(2);
  // The final reward comes with the premium pass.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3]->Items()->front().IntField(), 1000);
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(3);
  // Nothing is left for the content phase.
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_TRUE(run.home->contentGrants.granted.empty());
  EXPECT_EQ(complete, 1);
  for (auto track : {Track::Free, Track::Premium})
    for (std::int32_t step = 0; step <= 2; ++step)
      EXPECT_EQ(run.home->StateOf(track, step), State::Completed) << static_cast<int>(track) << " " << step;
  EXPECT_EQ(run.home->StateOf(Track::Free, 3), State::Opened);
  EXPECT_EQ(run.home->StateOf(Track::Final, 0), State::Completed);
}

TEST(BattlePassClaim, SeasonEndWithoutPremiumGrantsTheFreeRewardsOnly) {
  fakes::SaveLayer save;
  Clock clock;
  GameRun run(save, clock);
  ASSERT_TRUE(run.home->controller.TryStartEvent());
  run.home->steps.TryInitData(true);
  run.home->progress.Check();
  run.home->steps.TryUpdateStepsData();
  int complete = 0;
  auto sub = run.home->completeRewards.OnComplete.Subscribe([&] { ++complete; });
  run.home->completeRewards.CheckAllNonTakenRewards(false);
  ASSERT_EQ(run.home->window.shown.size(), 1u);
  run.home->CloseRewardWindow();
  run.home->fibers.Frame(3);
  EXPECT_EQ(run.home->window.shown.size(), 1u);
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(run.home->StateOf(Track::Premium, 1), State::Locked);
  EXPECT_EQ(run.home->StateOf(Track::Final, 0), State::Locked);

  // Nothing left: the next claim ends at once without a window.
  run.home->completeRewards.CheckAllNonTakenRewards(false);
  run.home->fibers.Frame(1);
  EXPECT_EQ(complete, 2);
  EXPECT_EQ(run.home->window.shown.size(), 1u);
}

// The reward window's leave as the claim hears it: a design or pet of the reward plays
// its cutscene over the window, and the reward is shown to its end only once the screen
// is past both.
TEST(BattlePassClaim, ARewardIsShownToItsEndOnlyOnceItsCutsceneWindowIsLeftToo) {
  using W = ui::EWindowType;
  struct Case {
    const char* name;
    std::vector<std::pair<W, W>> switches;  // (new, old) in order
    std::size_t shownAfter;                 // the switch after which the reward counts shown
  };
  const std::vector<Case> cases = {
      {"coins", {{W::MainWindow, W::RewardUniversal}}, 0},
      {"a design: the cutscene window, back to the reward window, home",
       {{W::Cutscene, W::RewardUniversal}, {W::RewardUniversal, W::Cutscene}, {W::MainWindow, W::RewardUniversal}},
       2},
      {"a pet: the cutscene window alone, then home",
       {{W::Cutscene, W::RewardUniversal}, {W::MainWindow, W::Cutscene}},
       1},
  };
  for (const auto& c : cases) {
    economy::RewardMemoryStorage memory;
    RewardWindowStandIn shown(memory);
    BattlePassRewardViewController view(shown);
    int ends = 0;
    auto sub = view.OnRewardsShown.Subscribe([&] { ++ends; });
    view.ShowRewards({{economy::ECurrencyType::Coin, 5}}, true);
    for (std::size_t i = 0; i < c.switches.size(); ++i) {
      view.OnAfterWindowSwitch(c.switches[i].first, c.switches[i].second);
      EXPECT_EQ(ends, i >= c.shownAfter ? 1 : 0) << c.name << ", after switch " << i;
    }
  }
}

// A content controller that tells when the claim asked it, and ends when the test says.
class ContentPhase : public events::IBattlePassContentRewardController {
 public:
  explicit ContentPhase(RewardWindowStandIn& window) : _window(window) {}
  void ObtainReward(const std::string&) override {}
  void ObtainRewards(const std::vector<std::string>&) override {}
  void ObtainAllRewards() override { askedAfterWindows.push_back(_window.shown.size()); }
  std::vector<std::size_t> askedAfterWindows;  // the reward windows shown before each call

 private:
  RewardWindowStandIn& _window;
};

TEST(BattlePassClaim, EveryClaimOfEverythingEndsWithTheDesignsAndPetsAfterTheRewardWindows) {
  struct Case {
    const char* name;
    bool withFinal;  // the season's end, else the console's take-all
    bool silent;
    std::size_t windows;  // shown before the content phase
  };
  const std::vector<Case> cases = {
      {"season end", true, false, 4}, {"season end, silent", true, true, 4}, {"console take-all", false, true, 3}};
  for (const auto& c : cases) {
    fakes::SaveLayer save;
    Clock clock;
    GameRun run(save, clock);
    ASSERT_TRUE(run.home->controller.TryStartEvent());
    run.home->steps.TryInitData(true);
    run.currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 260);
    run.storage.SetIsPremiumActive(true);
    run.home->progress.Check();
    run.home->steps.TryUpdateStepsData();
    ContentPhase content(run.home->window);
    BattlePassCompleteRewardController claim(run.storage, run.home->currencyRewards, content, run.home->rewardConfig,
                                             run.home->fibers);
    int complete = 0;
    auto sub = claim.OnComplete.Subscribe([&] { ++complete; });
    c.withFinal ? claim.CheckAllNonTakenRewards(c.silent) : claim.CheckBaseNonTakenRewards(c.silent);
    for (std::size_t shown = 0; shown < c.windows; ++shown) {
      EXPECT_TRUE(content.askedAfterWindows.empty()) << c.name << ": not while a reward window is open";
      run.home->CloseRewardWindow();
      run.home->fibers.Frame(2);
    }
    ASSERT_EQ(content.askedAfterWindows, std::vector<std::size_t>{c.windows}) << c.name;
    run.home->fibers.Frame(3);
    EXPECT_EQ(complete, 0) << c.name << ": the claim waits for the designs and pets";
    content.OnDone.Raise();
    run.home->fibers.Frame(2);
    EXPECT_EQ(complete, c.silent ? 0 : 1) << c.name;
    claim.Dispose();
  }
}

// The decor buy flow as the claim sees it: the piece is owned at once, its cutscene
// ends when the test says so.
class DecorBuy : public economy::IDecorBuyController {
 public:
  explicit DecorBuy(meta::DecorsStorage& decors) : _decors(decors) {}
  void Buy(const std::string& id, std::function<void()> onComplete) override {
    _decors.AddDecor(id);
    bought.push_back(id);
    pending = std::move(onComplete);
  }
  void EndCutscene() {
    auto end = std::move(pending);
    pending = nullptr;
    if (end) end();
  }
  std::vector<std::string> bought;
  std::function<void()> pending;

 private:
  meta::DecorsStorage& _decors;
};

class NoFormat : public economy::ICurrencyToViewFormatter {
 public:
  std::string GetFormattedAmount(economy::ICurrencyBehaviourModel&, std::int32_t) override { return {}; }
};

// Designs through the decor model, every other currency credited as the default does.
class ContentBehaviours : public economy::ICurrencyBehaviourModelProvider {
 public:
  ContentBehaviours(economy::IDecorBuyController& decors, economy::ICurrencyStorage& currencies)
      : _decor(decors), _default(currencies, _format) {}
  economy::ICurrencyBehaviourModel& GetBehaviour(economy::ECurrencyType type) override {
    if (type == economy::ECurrencyType::Decor) return _decor;
    return _default;
  }

 private:
  meta::DecorCurrencyBehaviourModel _decor;
  NoFormat _format;
  economy::DefaultCurrencyModel _default;
};

struct ContentRun : GameRun {
  ContentRun(fakes::SaveLayer& save, Clock& clock, const std::string& rewards = kRewards)
      : GameRun(save, clock, rewards) {
    content = std::make_unique<BattlePassContentRewardController>(home->fibers, storage, home->rewardConfig, behaviours,
                                                                  save.transactions, LeaveDesignCutscene(windows));
    contentTaken = content->OnRewardTaken.Subscribe(
        [this](std::int32_t step, Track track) { home->steps.TryUpdateStep(step, track); });
  }
  void ReachTheDecorStep() {
    ASSERT_TRUE(home->controller.TryStartEvent());
    home->steps.TryInitData(true);
    currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 260);
    storage.SetIsPremiumActive(true);
    home->progress.Check();
    home->steps.TryUpdateStepsData();
  }
  DecorBuy buy{decors};
  ContentBehaviours behaviours{buy, currencies};
  WindowsStandIn windows;
  std::unique_ptr<BattlePassContentRewardController> content;
  engine::Subscription contentTaken;
};

TEST(BattlePassContentClaim, ADecorIsOwnedAtItsGrantItsStepTakenAfterItsCutsceneAndAKillReplaysItOnce) {
  fakes::SaveLayer save;
  Clock clock;
  {
    ContentRun first(save, clock);
    first.ReachTheDecorStep();
    ASSERT_EQ(first.home->StateOf(Track::Premium, 2), State::Ready);
    first.content->ObtainReward("Premium_2");
    first.home->fibers.Frame(2);
    EXPECT_EQ(first.buy.bought, std::vector<std::string>{"lamp"});
    EXPECT_TRUE(first.decors.IsBuyingDecor("lamp"));
    EXPECT_EQ(first.home->StateOf(Track::Premium, 2), State::Ready) << "taken once the cutscene has ended";
    EXPECT_TRUE(first.home->window.shown.empty()) << "a content reward skips the reward window";
    // The game is killed while the cutscene plays.
  }
  ContentRun second(save, clock);
  ASSERT_TRUE(second.home->controller.TryStartEvent());
  EXPECT_TRUE(second.decors.IsBuyingDecor("lamp")) << "owned since the grant began";
  ASSERT_EQ(second.home->StateOf(Track::Premium, 2), State::Ready) << "still to claim";
  int changes = 0;
  auto counted = second.decors.OnDataChanged.Subscribe([&] { ++changes; });
  second.content->ObtainAllRewards();
  second.home->fibers.Frame(2);
  EXPECT_EQ(second.buy.bought, std::vector<std::string>{"lamp"}) << "the cutscene plays again";
  second.buy.EndCutscene();
  second.home->fibers.Frame(2);
  EXPECT_EQ(second.home->StateOf(Track::Premium, 2), State::Completed);
  EXPECT_EQ(changes, 0) << "no second copy";
  EXPECT_EQ(second.decors.AllDecors(), std::vector<std::string>{"lamp"});

  // Taken: a tap or a claim of everything grants nothing more.
  second.content->ObtainReward("Premium_2");
  int done = 0;
  auto finished = second.content->OnDone.Subscribe([&] { ++done; });
  second.content->ObtainAllRewards();
  second.home->fibers.Frame(2);
  EXPECT_EQ(second.buy.bought.size(), 1u);
  EXPECT_EQ(done, 1) << "nothing ready: done at once";
}

TEST(BattlePassContentClaim, OnlyRewardsHoldingDecorOrPetsAreItsToClaim) {
  fakes::SaveLayer save;
  Clock clock;
  ContentRun run(save, clock);
  run.ReachTheDecorStep();
  const auto ready = run.content->GetReadyRewards();
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready.front()->RewardId, "Premium_2");
  run.content->ObtainReward("Free_0");  // coins: not a content reward's claim
  run.content->ObtainReward("NoSuchReward");
  run.home->fibers.Frame(2);
  EXPECT_TRUE(run.buy.bought.empty());
  EXPECT_EQ(run.home->StateOf(Track::Free, 0), State::Ready);
}

// A design that comes with coins, tapped or reached in the main window: the design
// through its cutscene, the coins paid with the step once it has ended, so a kill
// during the cutscene pays them at the replay, once.
TEST(BattlePassContentClaim, ARewardMixingADesignWithCoinsPaysTheCoinsOnceWithItsStep) {
  std::string mixed = kRewards;
  const std::string lamp = R"({"_type": 101, "_intField": 1, "_stringField": "lamp"})";
  mixed.replace(mixed.find(lamp), lamp.size(), lamp + R"(, {"_type": 5, "_intField": 40})");
  const auto coins = [](GameRun& run) { return run.currencies.GetCurrency(economy::ECurrencyType::Coin); };
  for (const bool tapped : {true, false}) {
    const char* name = tapped ? "tapped" : "main window";
    fakes::SaveLayer save;
    Clock clock;
    std::int32_t before = 0;
    {
      ContentRun first(save, clock, mixed);
      first.ReachTheDecorStep();
      ASSERT_EQ(first.home->StateOf(Track::Premium, 2), State::Ready);
      ASSERT_EQ(first.content->GetReadyRewards().size(), 1u) << name;
      const auto ids = first.home->currencyRewards.GetCompletedRewards();
      EXPECT_NE(std::find(ids.begin(), ids.end(), "Premium_2"), ids.end()) << name << ": a claim of everything's too";
      before = coins(first);
      tapped ? first.content->ObtainReward("Premium_2") : first.content->ObtainRewards({"Premium_2"});
      first.home->fibers.Frame(2);
      EXPECT_EQ(first.buy.bought, std::vector<std::string>{"lamp"}) << name;
      EXPECT_EQ(coins(first), before) << name << ": not before the cutscene has ended";
      // Killed during the cutscene.
    }
    ContentRun second(save, clock, mixed);
    ASSERT_TRUE(second.home->controller.TryStartEvent());
    ASSERT_EQ(second.home->StateOf(Track::Premium, 2), State::Ready) << name;
    tapped ? second.content->ObtainReward("Premium_2") : second.content->ObtainRewards({"Premium_2"});
    second.home->fibers.Frame(2);
    second.buy.EndCutscene();
    second.home->fibers.Frame(2);
    EXPECT_EQ(second.home->StateOf(Track::Premium, 2), State::Completed) << name;
    EXPECT_EQ(coins(second), before + 40) << name;
    EXPECT_TRUE(second.home->window.shown.empty()) << name;
    second.content->ObtainReward("Premium_2");
    second.content->ObtainAllRewards();
    second.home->fibers.Frame(2);
    EXPECT_EQ(coins(second), before + 40) << name << ": paid once";
  }
}

// A tapped reward of two designs: one buy flow each, the second after the first has
// ended, one report after the last; the last leaves the cutscene window for the pass's.
TEST(BattlePassContentClaim, ATappedRewardGrantsItsDesignsOneByOneAndIsReportedOnceAfterTheLast) {
  std::string two = kRewards;
  const std::string lamp = R"({"_type": 101, "_intField": 1, "_stringField": "lamp"})";
  two.replace(two.find(lamp), lamp.size(), lamp + R"(, {"_type": 101, "_intField": 1, "_stringField": "clock"})");
  fakes::SaveLayer save;
  Clock clock;
  ContentRun run(save, clock, two);
  run.ReachTheDecorStep();
  int reports = 0;
  auto counted = run.content->OnRewardTaken.Subscribe([&](std::int32_t, Track) { ++reports; });
  run.content->ObtainReward("Premium_2");
  run.home->fibers.Frame(2);
  EXPECT_EQ(run.buy.bought, std::vector<std::string>{"lamp"});
  run.windows.current = ui::EWindowType::Cutscene;
  run.buy.EndCutscene();
  run.home->fibers.Frame(2);
  EXPECT_EQ(run.buy.bought, (std::vector<std::string>{"lamp", "clock"}));
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(run.windows.backs, 0) << "the window stays for the next piece";
  run.buy.EndCutscene();
  run.home->fibers.Frame(2);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(run.home->StateOf(Track::Premium, 2), State::Completed);
  EXPECT_EQ(run.windows.backs, 1);
  EXPECT_EQ(run.windows.current, ui::EWindowType::BattlePassMainScreen);
}

}  // namespace battle_pass_claim_test
