/*
 * Tests the play-level window over its shipped template, with recording doubles around it. Opening
 * loads the context's level by name, picks the variant for its difficulty and fills the title,
 * goals and booster slots. The preboost controller handles taps only between the after-switch and
 * before-switch calls, which the fixture's Open() and Close() issue in the order the tests rely
 * on. Pressing Play passes the chosen boosters to the virtual storage and loads the level, while
 * Close quits. The later tests build the same window through its installers and check that the
 * board's random generator stays independent of the run's shared source.
 */
#include "board/flow/presentation/play_level_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/seed_random.h"
#include "board/boosters/play_level_preboost_selector.h"
#include "board/fakes/goal_fakes.h"
#include "board/goals/buy_moves_window.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/core_quit_controller.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/goals/redorev_bubble.h"
#include "board/goals/victory_controller.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/next_core_level.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/ports/core_quit_window.h"
#include "board/ports/settings_window.h"
#include "board/sequences/level_attempts.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/so_launcher.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_exchanger.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "economy/rewards/reward_generator.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace board;
using economy::ECurrencyType;

// ---- doubles ----

struct PlayLevelLocalization : contracts::ILocalization {
  // The transparent comparator lets find() take the string_view directly. A key without a text
  // comes back as "#key#", so a missing entry is easy to tell from a real one.
  std::map<std::string, std::string, std::less<>> texts{{"UI/PLAY_LEVEL_HEADER", "Level {0}"},
                                                        {"UI/CURRENCY_LOCKED_HINT", "Opens at level {0}"}};
  std::string Get(std::string_view key) const override {
    auto it = texts.find(key);
    return it == texts.end() ? "#" + std::string(key) + "#" : it->second;
  }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "en";
};

struct Currencies : economy::ICurrencyStorage {
  std::map<ECurrencyType, std::int32_t> balances;
  // Looking up a type with no entry inserts it as 0, so a booster that was not set up reads as not
  // owned.
  std::int32_t GetCurrency(ECurrencyType type) override { return balances[type]; }
  void AddCurrency(ECurrencyType type, std::int32_t value) override { balances[type] += value; }
};

// A currency is locked merely by having an entry in `required`; the player's level is not
// compared. Setting an entry of 7 both locks the slot and supplies the number for its hint.
struct Unlocks : economy::ICurrencyUnlockMediator {
  std::map<ECurrencyType, std::int32_t> required;  // locked until that level
  bool CheckUnlocked(ECurrencyType c) override { return required.count(c) == 0; }
  std::int32_t GetRequiredLevel(ECurrencyType c) override { return required.count(c) ? required[c] : 0; }
};

// The infinite variant of a booster runs while it has a time text here.
struct Infinite : economy::IInfiniteBoosterTimeProvider {
  std::map<ECurrencyType, std::string> running;
  bool IsAnyInfinite(std::map<ECurrencyType, engine::TimeSpan>&) override { return !running.empty(); }
  // Writes a text in both cases, "00:00" when nothing is running, so the return value and not the
  // text tells whether the booster is infinite.
  bool TryGetInfinityFormattedTime(ECurrencyType c, std::string& time) override {
    auto it = running.find(c);
    time = it == running.end() ? "00:00" : it->second;
    return it != running.end();
  }
};

// Records the request without adding to a balance, so a slot that is not owned stays that way
// after the purchase was opened.
struct Exchanger : economy::ICurrencyExchangerWindowProxy {
  std::vector<ECurrencyType> bought;
  void Buy(ECurrencyType c) override { bought.push_back(c); }
};

// Plays the part of the offer that asks for a booster to be selected. The reset counter shows
// whether an opening has used up the request.
struct Selector : IPlayLevelWindowPreboostSelector {
  std::set<ECurrencyType> required;
  int resets = 0;
  bool CheckSelectionRequired(ECurrencyType c) override { return required.count(c) > 0; }
  void ResetRequiredSelection() override {
    required.clear();
    ++resets;
  }
};

struct Audio : contracts::ICommonAudioController {
  std::vector<int> played;
  void PlaySound(contracts::ECommonAudio a) override { played.push_back(static_cast<int>(a)); }
};

// Answers at once, or keeps the callbacks for later.
struct GoalIcons : IGoalIconProvider {
  bool deferred = false;
  std::vector<std::pair<EGoalType, SpriteCallback>> pending;
  // Deferred mode stores the callback so that a test can answer the requests in an order of its
  // choice. Otherwise the answer arrives before this call returns.
  void GetSpriteAsync(EGoalType goal, SpriteCallback callback) override {
    if (deferred)
      pending.emplace_back(goal, std::move(callback));
    else
      callback(BuiltinGoalSprite(goal));
  }
};

struct BattlePass : IBattlePassPointsModifier {
  std::int32_t modifier = 1;
  std::int32_t PointsModifier() const override { return modifier; }
};

struct Loader : ILevelLoader {
  std::vector<std::string> loaded;
  void LoadLevel(const std::string& name) override { loaded.push_back(name); }
};

// The name follows the number, so 12 gives "QZ_12", the key under which the fixture stores its
// level. Changing `number` alone moves the window to another level.
struct Context : ILevelContextProvider {
  std::int32_t number = 12;
  ECoreType CoreType() const override { return ECoreType::Story; }
  std::int32_t GetLevelNumber() override { return number; }
  std::string GetLevelName() override { return "QZ_" + std::to_string(number); }
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }
};

// LoadData returns a fresh copy, or null for an unknown name. GetDifficulty and GetGoals give
// fixed answers, normal and no goals, so a window that shows a hard level or any goals must have
// taken them from the loaded data.
struct Levels : ILevelDataProvider {
  std::map<std::string, LevelData> levels;
  std::shared_ptr<LevelData> LoadData(const std::string& name) override {
    auto it = levels.find(name);
    return it == levels.end() ? nullptr : std::make_shared<LevelData>(it->second);
  }
  ELevelDifficulty GetDifficulty(const std::string&) override { return ELevelDifficulty::NORMAL; }
  std::vector<GoalData> GetGoals(const std::string&) override { return {}; }
};

struct Quitter : ICoreQuitController {
  int quits = 0;
  void Quit() override { ++quits; }
};

// `lifeLost` is the mark the window reads to show the loss. ResetLifeLost() clears it and is
// counted, so a test can tell when the window acknowledges it.
struct Health : ICoreHealthController {
  bool canPlay = true;
  bool lifeLost = false;
  int resets = 0;
  bool IsInfiniteLives() const override { return false; }
  std::int32_t CurrentLifes() const override { return canPlay ? 1 : 0; }
  bool CanPlayCore() const override { return canPlay; }
  bool CheckLifeLostRecently() const override { return lifeLost; }
  void ResetLifeLost() override {
    lifeLost = false;
    ++resets;
  }
};

// Keeps the calls as text: a plain emote as its number, one with content as the number plus
// "+content", and both ways of hiding as "hide".
struct Bubble : IRedorevBubbleController {
  std::vector<std::string> shown;
  void Show(ECharacterEmote e) override { shown.push_back(std::to_string(static_cast<int>(e))); }
  void Show(ECharacterEmote e, IRedorevBubbleContent&) override {
    shown.push_back(std::to_string(static_cast<int>(e)) + "+content");
  }
  void Hide() override { shown.push_back("hide"); }
  void HideSpeed(float) override { shown.push_back("hide"); }
};

using Victory = board::testing::FakeVictoryController;

using Listener = ui::test::CountingWindowListener;

LevelData Level(ELevelDifficulty difficulty, std::vector<GoalData> goals) {
  LevelData data;
  data.Difficulty = difficulty;
  data.Goals = std::move(goals);
  return data;
}

// The tap sound's number in ECommonAudio, in the form in which the audio double records it.
constexpr int kTap = 1;

// The window over the shipped template, opened directly (no window stack): the test
// plays the window stack's switch calls itself.
class PlayLevelWindowTest : public ::testing::Test {
 protected:
  // Registration has to come before the view is first created from its template; the lazy view
  // leaves time for it here.
  PlayLevelWindowTest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterPlayLevelWindowComponents(templates);
    levels.levels["QZ_12"] = Level(ELevelDifficulty::NORMAL, {{EGoalType::ChipRed, 15}, {EGoalType::Box, 8}});
    // Slots 0, 1 and 2 stand for PreBoost1, PreBoost2 and PreBoost3: two owned, none owned, five
    // owned. The tap tests depend on slot 1 being empty.
    currencies.balances = {{ECurrencyType::PreBoost1, 2}, {ECurrencyType::PreBoost2, 0}, {ECurrencyType::PreBoost3, 5}};
  }

  // The after-switch call comes last, as it tells the controller that the window is shown. Without
  // it the slots would be drawn but would ignore taps.
  void Open() {
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(30);
    controller.OnAfterWindowSwitch(ui::EWindowType::PlayLevel, ui::EWindowType::MainWindow);
  }
  // Mirrors Open(): the controller is told first and stops taking taps, then the window closes.
  // Giving the next window's type lets a test close towards another destination.
  void Close(ui::EWindowType next = ui::EWindowType::ShowTargets) {
    controller.OnBeforeWindowSwitch(next, ui::EWindowType::PlayLevel);
    window.WindowStartClosing(listener, next);
    app.Step(30);
  }
  PlayLevelWindowView& View() { return view.Get(); }
  // Looks the slot up on each call and not from a kept reference, since the view may have changed
  // variant in between. An index beyond the slots throws instead of reading past the end.
  PlayLevelBoosterView& Slot(std::size_t i) { return *View().Boosters().at(i); }
  void Tap(std::size_t i) { Slot(i).Button()->OnClick.Raise(); }
  // "play" picks the play button and any other text the close button. The argument is made a
  // std::string first, because comparing two char pointers would compare addresses.
  void Press(const char* which) {
    auto& variant = View().CurrentVariant();
    (std::string(which) == "play" ? variant.ButtonPlay() : variant.ButtonClose())->OnClick.Raise();
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The template is instantiated on the first Get(), so a test can hold a window whose view does
  // not exist yet.
  PlayLevelWindowLazyView view{[this]() -> PlayLevelWindowView& {
    return ui::InstantiateTemplateView<PlayLevelWindowView>(templates, "ui/windows/play_level_window", root);
  }};

  PlayLevelLocalization localization;
  Currencies currencies;
  Unlocks unlocks;
  Infinite infinite;
  Exchanger exchanger;
  Selector selector;
  Audio audio;
  GoalIcons icons;
  BattlePass battlePass;
  economy::PreBoostsVirtualStorage preBoosts;
  Loader loader;
  Context context;
  Levels levels;
  Quitter quitter;
  Health health;
  Bubble bubble;
  Victory victory;
  Listener listener;

  // The order of these members matters: the title formatter and the booster builder are
  // constructed before the controller, the view builder and the window that receive them.
  PlayLevelWindowTitleFormatter title{localization};
  PlayLevelBoosterViewBuilder boosterBuilder{infinite, currencies, unlocks, localization};
  PlayLevelWindowPreboostController controller{view,        audio,    currencies,     unlocks,  exchanger,
                                               {&selector}, infinite, boosterBuilder, preBoosts};
  PlayLevelWindowViewBuilder builder{view, icons, title, controller, battlePass, boosterBuilder};
  PlayLevelWindow window{view, builder, loader, context, levels, quitter, health, bubble, victory, controller, audio};
};

TEST_F(PlayLevelWindowTest, TheTemplateHasAVariantPerDifficultyWithGoalsAndThreeSlots) {
  ASSERT_EQ(View().VariantCount(), 3u);
  for (int d = 0; d < 3; ++d) {
    // Goals() and Boosters() are read again after each switch, so the counts of 4 and 3 are
    // checked for each of the three variants.
    View().SetVariant(d);
    EXPECT_EQ(View().Goals().size(), 4u);
    EXPECT_EQ(View().Boosters().size(), 3u);
  }
}

TEST_F(PlayLevelWindowTest, OpeningShowsTheVariantOfTheLevelsDifficulty) {
  // NORMAL comes last, so the view must return to variant 0 from another one and cannot pass just
  // by starting there.
  for (ELevelDifficulty d : {ELevelDifficulty::HARD, ELevelDifficulty::EXPERT, ELevelDifficulty::NORMAL}) {
    levels.levels["QZ_12"].Difficulty = d;
    Open();
    EXPECT_EQ(View().CurrentVariantIndex(), static_cast<int>(d));
    EXPECT_EQ(View().CurrentVariant().Owner().ActiveSelf(), true);
    // Listed in the order of the enum values, so the index of the one active object must equal the
    // difficulty. The other two must be switched off.
    const char* names[] = {"VariantNormal", "VariantHard", "VariantExpert"};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(View().Owner().Find(names[i])->ActiveSelf(), i == static_cast<int>(d)) << names[i];
    Close();
  }
}

TEST_F(PlayLevelWindowTest, ADifficultyBeyondTheVariantsKeepsTheCurrentOne) {
  levels.levels["QZ_12"].Difficulty = ELevelDifficulty::HARD;
  Open();
  Close();
  // 7 lies beyond the three variants, so the view stays on index 1 from the hard opening before.
  // The rest of the window is still built, as the title shows.
  levels.levels["QZ_12"].Difficulty = static_cast<ELevelDifficulty>(7);
  Open();
  EXPECT_EQ(View().CurrentVariantIndex(), 1);
  EXPECT_EQ(View().Header(), "Level 12");
}

TEST_F(PlayLevelWindowTest, OpeningShowsTheTitleAndAsManyGoalsAsThereAreGoalViews) {
  struct Case {
    std::vector<GoalData> goals;
    std::vector<std::string> amounts;  // shown goal views, in order
  };
  // The second case has five goals for four views, so the chain goal with 4 is left out. The empty
  // case comes after it, so views that were filled before must be hidden again.
  const Case cases[] = {
      {{{EGoalType::ChipRed, 15}, {EGoalType::Jelly, 6}}, {"15", "6"}},  // no built-in jelly icon: no picture
      {{{EGoalType::Box, 9}, {EGoalType::Ice, 11}, {EGoalType::Cup, 3}, {EGoalType::Bear, 2}, {EGoalType::Chain, 4}},
       {"9", "11", "3", "2"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    levels.levels["QZ_12"].Goals = c.goals;
    Open();
    EXPECT_EQ(View().Header(), "Level 12");
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < View().Goals().size(); ++i) {
      PlayLevelGoalView& goal = *View().Goals()[i];
      // Hidden views are skipped, and since the goals fill the views from the first one on, the
      // view's index also finds its goal in the case.
      if (!goal.Visible()) continue;
      shown.push_back(goal.AmountText());
      EXPECT_EQ(goal.Sprite(), BuiltinGoalSprite(c.goals[i].Type));
    }
    EXPECT_EQ(shown, c.amounts);
    Close();
  }
}

TEST_F(PlayLevelWindowTest, AGoalIconThatArrivesAfterALaterBuildIsDropped) {
  icons.deferred = true;
  levels.levels["QZ_12"].Goals = {{EGoalType::ChipRed, 15}};
  Open();
  Close();
  levels.levels["QZ_12"].Goals = {{EGoalType::Box, 8}};
  Open();
  // One goal per level and two openings make two waiting requests: index 0 from the first opening
  // and index 1 from the second.
  ASSERT_EQ(icons.pending.size(), 2u);
  // The current request is answered first and the outdated one after it. If the view accepted
  // whichever answer came last, it would end up with the red chip.
  icons.pending[1].second("sprites/level_flow/goal_box");
  icons.pending[0].second("sprites/level_flow/goal_chip_red");  // late answer of the first opening
  EXPECT_EQ(View().Goals()[0]->Sprite(), "sprites/level_flow/goal_box");
}

TEST(PlayLevelWindowTitle, ABadFormatStringIsShownAsItStands) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // "{0,4}" pads 12 to four characters, which with the space already there makes three spaces.
  // Doubled braces stand for literal ones, so "{{{0}}}" gives "{12}". An argument that does not
  // exist, an unclosed brace or a name in place of an index leaves the whole text as it was.
  const Case cases[] = {
      {"Level {0}", "Level 12"},   {"{0}. Level", "12. Level"}, {"Level {0,4}!", "Level   12!"},
      {"Level {0:D}", "Level 12"}, {"{{{0}}}", "{12}"},         {"Level {1}", "Level {1}"},
      {"Level {0", "Level {0"},    {"Level }0{", "Level }0{"},  {"Level {x}", "Level {x}"},
      {"Level", "Level"},
  };
  PlayLevelLocalization localization;
  PlayLevelWindowTitleFormatter formatter{localization};
  for (const Case& c : cases) {
    localization.texts["UI/PLAY_LEVEL_HEADER"] = c.text;
    EXPECT_EQ(formatter.FormatTitle(12), c.expected) << c.text;
  }
  // With no text at all, the lookup returns the marked key, which has no placeholder and is shown
  // unchanged.
  localization.texts.clear();
  EXPECT_EQ(formatter.FormatTitle(12), "#UI/PLAY_LEVEL_HEADER#");
}

TEST_F(PlayLevelWindowTest, SlotsShowBalancesLocksAndInfiniteTime) {
  unlocks.required[ECurrencyType::PreBoost3] = 7;
  infinite.running[ECurrencyType::PreBoost2] = "14:59";
  // The last brace is never closed, so formatting fails and even the valid {0} before it is left
  // in place.
  localization.texts["UI/CURRENCY_LOCKED_HINT"] = "Opens at {0} {";  // not a format string
  Open();
  EXPECT_EQ(Slot(0).AmountText(), "2");
  EXPECT_FALSE(Slot(0).Unlimited());
  EXPECT_FALSE(Slot(0).Disabled());
  // The running time takes the place of the balance, which is 0 for this booster.
  EXPECT_EQ(Slot(1).AmountText(), "14:59");
  EXPECT_TRUE(Slot(1).Unlimited());
  EXPECT_TRUE(Slot(2).Disabled());
  EXPECT_EQ(Slot(2).TipText(), "Opens at {0} {");
  Close();
  // The window reads the text while building, so a corrected hint shows only after closing and
  // opening again.
  localization.texts["UI/CURRENCY_LOCKED_HINT"] = "Opens at level {0}";
  Open();
  EXPECT_EQ(Slot(2).TipText(), "Opens at level 7");
}

TEST_F(PlayLevelWindowTest, TappingASlot) {
  unlocks.required[ECurrencyType::PreBoost3] = 7;
  Open();
  // Owned: each tap flips the choice.
  Tap(0);
  EXPECT_TRUE(Slot(0).Selected());
  EXPECT_TRUE(controller.IsChosen(Slot(0)));
  Tap(0);
  EXPECT_FALSE(Slot(0).Selected());
  EXPECT_FALSE(controller.IsChosen(Slot(0)));
  // Not owned: the purchase opens and nothing is chosen.
  Tap(1);
  // The balance is 0, so the tap turns into a purchase request. The double does not deliver the
  // booster, and the slot stays unselected.
  EXPECT_EQ(exchanger.bought, (std::vector<ECurrencyType>{ECurrencyType::PreBoost2}));
  EXPECT_FALSE(Slot(1).Selected());
  EXPECT_FALSE(controller.IsChosen(Slot(1)));
  // Locked: nothing at all, though the tap sounds.
  Tap(2);
  EXPECT_FALSE(Slot(2).Selected());
  EXPECT_EQ(exchanger.bought.size(), 1u);
  // Two taps on the owned slot, one on the empty slot and one on the locked slot make four sounds.
  EXPECT_EQ(audio.played, (std::vector<int>{kTap, kTap, kTap, kTap}));
}

TEST_F(PlayLevelWindowTest, AnInfiniteSlotIgnoresTapsAndTurnsOrdinaryWhenItsTimeEnds) {
  infinite.running[ECurrencyType::PreBoost2] = "00:02";
  // A balance above 0 matters once the time has ended: the slot then shows "4", and a tap selects
  // it instead of opening a purchase.
  currencies.balances[ECurrencyType::PreBoost2] = 4;
  Open();
  Tap(1);
  EXPECT_FALSE(Slot(1).Selected());
  EXPECT_TRUE(exchanger.bought.empty());

  infinite.running[ECurrencyType::PreBoost2] = "00:01";
  // Nothing calls the update by itself here, so the test does it by hand to refresh the time on
  // the open slot.
  controller.CustomUpdate(0.02f);
  EXPECT_EQ(Slot(1).AmountText(), "00:01");

  // With the entry gone, the next update finds no running time and turns the slot back into an
  // ordinary one, without a new opening.
  infinite.running.clear();
  controller.CustomUpdate(0.02f);
  EXPECT_FALSE(Slot(1).Unlimited());
  EXPECT_EQ(Slot(1).AmountText(), "4");
  Tap(1);
  EXPECT_TRUE(Slot(1).Selected()) << "an ordinary slot again";
}

TEST_F(PlayLevelWindowTest, TheInfiniteTimeIsNotRefreshedWhileTheWindowIsNotShown) {
  infinite.running[ECurrencyType::PreBoost1] = "10:00";
  Open();
  Close();
  infinite.running[ECurrencyType::PreBoost1] = "09:59";
  // Close() has told the controller that the window is gone, so the update leaves the old text
  // alone.
  controller.CustomUpdate(0.02f);
  EXPECT_EQ(Slot(0).AmountText(), "10:00");
}

TEST_F(PlayLevelWindowTest, SlotsTakeTapsOnlyWhileTheWindowIsShown) {
  // Open() is not used here, as the test needs the stretch between the window having opened and
  // the switch being reported.
  window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
  app.Step(30);
  Tap(0);  // the switch has not arrived yet
  EXPECT_FALSE(Slot(0).Selected());
  controller.OnAfterWindowSwitch(ui::EWindowType::PlayLevel, ui::EWindowType::MainWindow);
  EXPECT_TRUE(controller.IsWindowActive());
  Tap(0);
  EXPECT_TRUE(Slot(0).Selected());
  // Leaving for another window stops the taps but keeps the choice, so slot 0 is still selected
  // afterwards.
  controller.OnBeforeWindowSwitch(ui::EWindowType::ToolBuy, ui::EWindowType::PlayLevel);
  EXPECT_FALSE(controller.IsWindowActive());
  Tap(0);
  EXPECT_TRUE(Slot(0).Selected());
  // Of the three taps only the middle one fell while the window was active; the other two are
  // silent as well as without effect.
  EXPECT_EQ(audio.played.size(), 1u);
}

TEST_F(PlayLevelWindowTest, TheStartGetsTheChosenAndTheInfiniteBoosters) {
  infinite.running[ECurrencyType::PreBoost2] = "05:00";
  Open();
  Tap(0);
  // A chosen booster is stored with 1 and an infinite one with 0, so the infinite one joins the
  // start without being tapped. PreBoost3 is neither and has no entry.
  controller.SetupLevelStartContext();
  EXPECT_EQ(preBoosts.GetActivePreBoosts(),
            (std::map<ECurrencyType, std::int32_t>{{ECurrencyType::PreBoost1, 1}, {ECurrencyType::PreBoost2, 0}}));
}

TEST_F(PlayLevelWindowTest, ABoosterTheOfferLeftSelectedStartsChosen) {
  // Must be set before opening, because that is when the window asks the selectors.
  selector.required = {ECurrencyType::PreBoost3};
  Open();
  EXPECT_TRUE(Slot(2).Selected());
  EXPECT_TRUE(controller.IsChosen(Slot(2)));
  EXPECT_EQ(selector.resets, 1);
  Close();
  // The first opening cleared the request through the reset, so this one finds nothing to select
  // and drops the earlier choice.
  Open();
  EXPECT_FALSE(Slot(2).Selected()) << "each opening sets the choice anew";
}

TEST_F(PlayLevelWindowTest, AChoiceOnAnotherVariantIsNotPartOfTheNextStart) {
  Open();
  Tap(0);
  Close();
  // A hard level uses variant 1 with slots of its own, while the tap above was made on a slot of
  // variant 0.
  levels.levels["QZ_13"] = Level(ELevelDifficulty::HARD, {{EGoalType::Ice, 12}});
  context.number = 13;
  Open();
  EXPECT_EQ(View().CurrentVariantIndex(), 1);
  controller.SetupLevelStartContext();
  EXPECT_TRUE(preBoosts.GetActivePreBoosts().empty());
}

TEST_F(PlayLevelWindowTest, TheBattlePassMultiplierShowsAboveOne) {
  // A factor of 1 changes nothing and stays hidden, while 3 is shown as "x3". The text is compared
  // only where the label is visible.
  for (auto [modifier, shown, text] : {std::tuple{1, false, ""}, std::tuple{3, true, "x3"}}) {
    battlePass.modifier = modifier;
    Open();
    EXPECT_EQ(View().BattlePassModifierShown(), shown) << modifier;
    if (shown) {
      EXPECT_EQ(View().BattlePassModifierText(), text);
    }
    Close();
  }
}

// The multiplier label is the window's PlayLevelBattlePassModifier; the play button is
// the current variant's.
TEST_F(PlayLevelWindowTest, TheMultiplierLabelAndThePlayButtonAreTheViewsOwn) {
  battlePass.modifier = 2;
  Open();
  auto* label = View().Owner().FindDeep("BattlePassModifier");
  ASSERT_NE(label, nullptr);
  IPlayLevelBattlePassModifier* modifier = label->GetComponent<PlayLevelBattlePassModifier>();
  ASSERT_NE(modifier, nullptr);
  // Written through the component's interface and read back through the view, so a match proves
  // that both use the same label.
  modifier->SetAmount("x7");
  EXPECT_EQ(View().BattlePassModifierText(), "x7");
  ASSERT_NE(View().PlayButtonTransform(), nullptr);
  EXPECT_EQ(View().PlayButtonTransform(), &View().CurrentVariant().ButtonPlay()->Owner());
  Close();
}

TEST_F(PlayLevelWindowTest, TheHostCheersAfterAWinAndIsSadAfterALostLife) {
  victory.state = EGameState::WON;
  // A win outweighs the mark of a lost life: the host shows emote 9 and the loss effect stays off
  // even though the mark is set.
  health.lifeLost = true;
  Open();
  EXPECT_EQ(bubble.shown.back(), "9");
  EXPECT_FALSE(View().HealthLoosingEffectVisible());
  Close();
  EXPECT_EQ(bubble.shown.back(), "hide");

  victory.state = EGameState::LOST;
  // Set again because the close above cleared it. Opening only reads the mark, so the reset count
  // is still 1 until the window closes.
  health.lifeLost = true;
  Open();
  EXPECT_EQ(bubble.shown.back(), "8");
  EXPECT_TRUE(View().HealthLoosingEffectVisible());
  EXPECT_EQ(health.resets, 1) << "the first close already cleared the mark";
  health.lifeLost = true;
  Close();
  EXPECT_EQ(health.resets, 2);
  EXPECT_FALSE(health.lifeLost);

  // The state is still LOST but the mark is gone, so the effect depends on the mark and not on the
  // lost level alone.
  Open();
  EXPECT_FALSE(View().HealthLoosingEffectVisible());
}

TEST_F(PlayLevelWindowTest, PlayLoadsTheContextsLevelOnce) {
  Open();
  Tap(0);
  // Drops the sound of the tap, so the list below holds just what the two presses cause: one sound
  // and one load.
  audio.played.clear();
  Press("play");
  Press("play");
  EXPECT_EQ(loader.loaded, (std::vector<std::string>{"QZ_12"}));
  EXPECT_EQ(audio.played, (std::vector<int>{kTap}));
  // The test did not call SetupLevelStartContext() itself, so pressing Play must have handed over
  // the chosen booster.
  EXPECT_TRUE(preBoosts.IsContainsActivePreBoost(ECurrencyType::PreBoost1));
  Close();
  Open();
  Press("play");
  EXPECT_EQ(loader.loaded.size(), 2u) << "a new opening takes Play again";
}

TEST_F(PlayLevelWindowTest, CloseQuitsOnce) {
  Open();
  // The second press is ignored, so the level is left once, and no level is loaded on the way.
  Press("close");
  Press("close");
  EXPECT_EQ(quitter.quits, 1);
  EXPECT_TRUE(loader.loaded.empty());
}

TEST_F(PlayLevelWindowTest, ButtonsDoNothingBeforeTheWindowHasOpened) {
  // Creates the view so that there are buttons to press. They lead nowhere yet, because the window
  // takes presses only after it has started to open.
  View();  // made, not opened
  Press("play");
  Press("close");
  EXPECT_TRUE(loader.loaded.empty());
  EXPECT_EQ(quitter.quits, 0);
}

TEST_F(PlayLevelWindowTest, ALevelWithoutTextShowsItsNumberWithoutGoals) {
  // There is no "QZ_99" in the level map, so the provider returns null. The window still opens,
  // takes its title from the number and hides the goal views.
  context.number = 99;
  Open();
  EXPECT_EQ(listener.opened, 1);
  EXPECT_EQ(View().Header(), "Level 99");
  for (PlayLevelGoalView* goal : View().Goals()) EXPECT_FALSE(goal->Visible());
}

TEST_F(PlayLevelWindowTest, TutorialsSelectAndPointAtSlots) {
  Open();
  audio.played.clear();
  // With three slots the valid indices are 0 to 2. An index outside them, 5 or -1, selects
  // nothing, makes no sound and gives the zero position.
  controller.SelectPreboost(5);
  EXPECT_TRUE(audio.played.empty());
  EXPECT_EQ(controller.GetPreboostPosition(5), (engine::Vec2{0, 0}));
  EXPECT_EQ(controller.GetPreboostPosition(-1), (engine::Vec2{0, 0}));
  // Slot 1 has a balance of 0, so a tap would open the purchase. Selecting it by index skips that
  // check and selects the slot.
  controller.SelectPreboost(1);
  EXPECT_TRUE(Slot(1).Selected());
  EXPECT_EQ(audio.played, (std::vector<int>{kTap}));
  EXPECT_EQ(controller.GetPreboostPosition(1), Slot(1).Owner().WorldPosition());
}

TEST_F(PlayLevelWindowTest, TheHomeScenesContextBuildsTheSameView) {
  // Goes straight to the builder with a context filled by hand, without the level provider or an
  // opening. Expert difficulty then gives variant 2.
  PlayLevelWindowContext home;
  home.CoreScene = app::ESceneType::CoreStory;
  home.LevelNumber = 30;
  home.LevelDifficulty = ELevelDifficulty::EXPERT;
  home.Goals = {{EGoalType::Cup, 6}};
  builder.Build(home);
  EXPECT_EQ(View().CurrentVariantIndex(), 2);
  EXPECT_EQ(View().Header(), "Level 30");
  EXPECT_EQ(View().Goals()[0]->AmountText(), "6");
}

// ---- wiring ----

TEST(StoryLevelFlowInstaller, BindsTheWindowAndItsSharedPieces) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto templates = std::make_unique<engine::TemplateLibrary>(std::string(DINER_CONTENT_DIR) + "/templates");
  // Registered now, while the test still holds the library; it is moved into the scope further
  // down.
  engine::RegisterUiComponents(*templates);
  engine::RegisterRenderComponents(*templates);
  engine::RegisterAnimComponents(*templates);
  ui::RegisterWindowComponents(*templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");

  PlayLevelLocalization localization;
  Currencies currencies;
  Unlocks unlocks;
  Infinite infinite;
  Exchanger exchanger;
  Audio audio;
  GoalIcons icons;
  BattlePass battlePass;
  economy::PreBoostsVirtualStorage preBoosts;
  Loader loader;
  Levels levels;
  // The hard level behind "QZ_3", so that a finished opening can be recognized by variant 1.
  levels.levels["QZ_3"] = Level(ELevelDifficulty::HARD, {{EGoalType::Box, 5}});
  Quitter quitter;
  Health health;
  Bubble bubble;
  Victory victory;
  struct NameProvider : IMainStoryLevelNameProvider {
    ECoreType CoreType() const override { return ECoreType::Story; }
    std::string GetName() const override { return "Story"; }
    std::int32_t GetLevelNumber() override { return 3; }
    std::string GetLevelName() override { return "QZ_3"; }
    std::string GetLevelNameByLevel(std::int32_t level) override { return "QZ_" + std::to_string(level); }
    std::string PeekLevelName() override { return GetLevelName(); }
  } names;
  struct Next : INextCoreLevelDataProvider {
    bool Enable() const override { return false; }
    bool IsNextLevel(std::int32_t) const override { return false; }
  } next;
  struct BuyMoves : IBuyMovesWindow {
  } buyMoves;
  struct Settings : ISettingsWindow {
  } settings;
  struct QuitWindow : ICoreQuitWindow {
  } quitWindow;
  board::testing::FakeLevelGoalModel goals;
  struct Ui : ui::IUiController {
    ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
    bool IsWindowSwitching() const override { return false; }
    void OpenEnqueue(ui::EWindowType) override {}
    void OpenSingle(ui::EWindowType) override {}
    void BackOnce() override {}
  } uiController;
  struct EndLauncher : ICoreEndLauncher {
    std::int32_t Order() const override { return 1; }
    void SetOrder(std::int32_t) override {}
    void Launch() override {}
  } endLauncher;
  struct Storage : ISOLauncherStorage {
    ICoreEndLauncher* last;
    std::vector<ICoreBeginLauncher*> begin;
    std::vector<ICoreEndLauncher*> end;
    const std::vector<ICoreBeginLauncher*>& GetBeginLaunchers() const override { return begin; }
    const std::vector<ICoreEndLauncher*>& GetEndLaunchers() const override { return end; }
    ICoreEndLauncher* GetLastLauncher() override { return last; }
  } launcherStorage;
  // `last` has no initial value in the struct, so it is set before the storage is bound and can be
  // asked for it.
  launcherStorage.last = &endLauncher;
  struct Executor : ISOLauncherSequenceExecutor {
    void ExecuteBegin() override {}
    void ExecuteEnd() override {}
  } executor;
  LevelReplayEventController replay;
  struct Attempts : ILevelAttemptController {
    std::int32_t GetCurrentLevelAttempt() const override { return 1; }
    void OnLevelFinish(ELevelFinishCondition) override {}
  } attempts;

  // Created after the instances it binds, so it is destroyed before them.
  engine::di::Scope scope("CoreStory");
  // Hands ownership of the library to the scope and leaves the local pointer empty.
  scope.BindInstance(std::move(templates));
  scope.BindInstance(localization).As<contracts::ILocalization>();
  scope.BindInstance(currencies).As<economy::ICurrencyStorage>();
  scope.BindInstance(unlocks).As<economy::ICurrencyUnlockMediator>();
  scope.BindInstance(infinite).As<economy::IInfiniteBoosterTimeProvider>();
  scope.BindInstance(exchanger).As<economy::ICurrencyExchangerWindowProxy>();
  scope.BindInstance(audio).As<contracts::ICommonAudioController>();
  scope.BindInstance(icons).As<IGoalIconProvider>();
  scope.BindInstance(battlePass).As<IBattlePassPointsModifier>();
  scope.BindInstance(preBoosts).As<economy::IPreBoostsVirtualStorage>();
  scope.BindInstance(loader).As<ILevelLoader>();
  scope.BindInstance(levels).As<ILevelDataProvider>();
  scope.BindInstance(quitter).As<ICoreQuitController>();
  scope.BindInstance(health).As<ICoreHealthController>();
  scope.BindInstance(bubble).As<IRedorevBubbleController>();
  scope.BindInstance(victory).As<IVictoryController>();
  scope.BindInstance(names).As<IMainStoryLevelNameProvider>();
  scope.BindInstance(next).As<INextCoreLevelDataProvider>();
  scope.BindInstance(buyMoves).As<IBuyMovesWindow>();
  scope.BindInstance(settings).As<ISettingsWindow>();
  scope.BindInstance(quitWindow).As<ICoreQuitWindow>();
  scope.BindInstance(goals).As<ILevelGoalModel>();
  scope.BindInstance(uiController).As<ui::IUiController>();
  scope.BindInstance(launcherStorage).As<ISOLauncherStorage>();
  scope.BindInstance(executor).As<ISOLauncherSequenceExecutor>();
  scope.BindInstance(replay).As<ILevelReplayController>();
  scope.BindInstance(attempts).As<ILevelAttemptController>();
  CoreStoryLevelLoadingInstaller(scope, root);
  CoreLevelFinishInstaller(scope);
  scope.Build();

  auto windows = scope.ResolveAll<ui::IWindow>();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->Type(), ui::EWindowType::PlayLevel);
  // Has to be checked before the opening below, and IsCreated() is used because Get() would itself
  // create the view.
  EXPECT_FALSE(scope.Resolve<PlayLevelWindowLazyView>().IsCreated()) << "the view waits for the first opening";
  EXPECT_EQ(scope.ResolveAll<ui::IAfterWindowSwitchListener>().size(), 1u);
  EXPECT_EQ(scope.ResolveAll<ui::IBeforeWindowSwitchListener>().size(), 2u);
  EXPECT_EQ(scope.ResolveAll<app::IUpdatable>().size(), 1u);
  // The context gets its level from the bound name provider, which answers level 3 with "QZ_3".
  EXPECT_EQ(scope.Resolve<ILevelContextProvider>().GetLevelName(), "QZ_3");

  Listener listener;
  windows[0]->WindowStartOpening(listener, ui::EWindowType::MainWindow);
  // The steps let the opening finish, after which the listener has counted it and the view exists
  // on the hard variant.
  app.Step(30);
  EXPECT_EQ(listener.opened, 1);
  EXPECT_EQ(scope.Resolve<PlayLevelWindowLazyView>().Get().CurrentVariantIndex(), 1);
  scope.Dispose();
}

TEST(SeedRandomInstaller, BindsOneGenerator) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::di::Scope scope("CoreStory");
  scope.BindInstance(app).As<engine::ITimeSource>();
  SeedRandomInstaller(scope);
  auto& random = scope.Resolve<app::ISeedRandom>();
  random.SetSeed(5);
  const std::int32_t first = random.Range(0, 1000);
  // Setting the same seed again restarts the sequence, so the first draw must repeat.
  random.SetSeed(5);
  EXPECT_EQ(random.Range(0, 1000), first);
  // A second resolve must give the same object. With two generators, a seed set on one would not
  // reach draws made on the other.
  EXPECT_EQ(&scope.Resolve<app::ISeedRandom>(), &random);
}

// The board generator's first state is its own (the clock, or a script's seed): making
// it takes no draw from the run's shared source, whose sequence the other rolls follow.
TEST(SeedRandomInstaller, MakingTheBoardGeneratorTakesNoDrawFromTheSharedSource) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::SharedRandom shared(3);
  // A twin with the same seed that nobody else uses. It shows what the first draw of `shared` must
  // be as long as nothing has drawn from it.
  engine::SharedRandom untouched(3);
  engine::di::Scope project("project");
  project.BindInstance(app).As<engine::ITimeSource>();
  project.BindInstance(shared).As<engine::IRandomSource>();
  // The level scope is a child of the project scope, so the shared source is within reach of
  // whatever is created here.
  engine::di::Scope level("CoreStory", &project);
  SeedRandomInstaller(level);
  (void)level.Resolve<app::ISeedRandom>();
  // If creating the generator had drawn even once, `shared` would be one step ahead of its twin
  // and the numbers would be expected to differ.
  EXPECT_EQ(shared.Range(0, 1'000'000), untouched.Range(0, 1'000'000));
  level.Dispose();
}

// Reward rolls in a level scope come from the run's shared source, so they can never
// shift the board's seeded sequence (same seed, same board).
TEST(SeedRandomInstaller, RewardDrawsInTheLevelScopeLeaveTheBoardSequenceAlone) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::SharedRandom shared(3);
  engine::di::Scope project("project");
  project.BindInstance(app).As<engine::ITimeSource>();
  project.BindInstance(shared).As<engine::IRandomSource>();
  engine::di::Scope level("CoreStory", &project);
  SeedRandomInstaller(level);
  // The level scope binds no random source under this interface itself, so the generator of
  // rewards gets the one from the project scope.
  level.Bind<economy::RewardGenerator>().As<economy::IRewardGenerator>().With<engine::IRandomSource>();
  auto& board = level.Resolve<app::ISeedRandom>();
  auto& rewards = level.Resolve<economy::IRewardGenerator>();

  economy::RewardGenerationData roll;
  roll._randomItems =
      economy::RewardGenerationRandomItemsData{{{economy::CurrencyItemData(economy::ECurrencyType::Coin, 10), 1},
                                                {economy::CurrencyItemData(economy::ECurrencyType::Tool1, 1), 1}},
                                               1,
                                               2};
  // Plays six board draws from seed 11 and returns them together with the seed. With rewards on,
  // two rolls come before each draw, one plain and one with an extra value running from 99 to 104,
  // so either kind would show if it touched the board's sequence.
  auto draws = [&](bool withRewards) {
    board.SetSeed(11);
    std::vector<std::int32_t> sequence;
    for (int n = 0; n < 6; ++n) {
      if (withRewards) {
        rewards.Generate(roll);
        rewards.Generate(roll, 99 + n);
      }
      sequence.push_back(board.Range(0, 1000));
    }
    return std::make_pair(sequence, board.Seed());
  };
  // The run without rewards is the reference; the run with rewards must match it in both draws and
  // seed.
  const auto quiet = draws(false);
  EXPECT_EQ(draws(true), quiet);
  EXPECT_EQ(quiet.second, 11) << "the rolls never re-seed the board's generator";
  // The child scope is released before the parent whose random source its reward generator uses.
  level.Dispose();
  project.Dispose();
}

}  // namespace
