/*
 * Follows the player's way into a level in three steps, each with its own fixture: the choice of
 * the window to open, the home-screen panel that shows the next level, and the window whose Play
 * button starts it. The first fixture uses fakes alone. The other two build their views from the
 * shipped templates, so a renamed object or a missing variant in the content fails here as well.
 * The fakes list what was opened, played or switched to. As a fixture is new for each test but
 * shared by the cases of a loop, the loops clear those lists themselves.
 */
#include "meta/flow/presentation/play_level_entry.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/loading/level_data_sources.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "meta/flow/flow_fakes.h"
#include "meta/flow/presentation/flow_installer.h"
#include "meta/flow/run_core.h"
#include "storage/player_records.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace {

using board::ELevelDifficulty;
using namespace meta_flow_fakes;

struct FlowLocalization : contracts::ILocalization {
  // The transparent std::less<> lets find take the string_view directly, without building a string
  // for each lookup.
  std::map<std::string, std::string, std::less<>> texts{{"UI/BTN_SOON", "Soon"}};
  std::string Get(std::string_view key) const override {
    auto it = texts.find(key);
    return it == texts.end() ? "#" + std::string(key) + "#" : it->second;
  }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string& value) override {
    language = value;
    // Raised after the language is stored, so a listener that reads texts or CurrentLanguage in
    // its handler sees the new state.
    OnLanguageChange.Raise();
  }
  std::string language = "en";
};

// Keeps the context it was given, so a null context means that the window was never handed any
// data.
struct FlowPlayLevelWindow : meta::IPlayLevelWindow {
  meta::PlayLevelWindowContextPtr context;
  void SetData(meta::PlayLevelWindowContextPtr value) override { context = std::move(value); }
  app::ESceneType GetLevelContextScene() const override { return app::ESceneType::CoreStory; }
  engine::GameObject* GetPlayButtonTransform() const override { return nullptr; }
};

struct FlowAttach : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override {
    return ui::EAttachableUiElementType::BottomRightContainerPanel;
  }
};

// ---- choosing the window ----

struct OpeningBehaviour : ::testing::Test {
  // Members are built in the order they are declared, and the ones below take references to those
  // above; the behaviour under test therefore stands last.
  storage::PlayerProgressStorage progress;
  FlowLevels levels{progress};
  FlowContentLimit limit;
  FlowHealth health;
  FlowUi windows;
  FlowPlayLevelWindow window;
  meta::PlayLevelStoryContextBuilder story{levels, levels};
  meta::PlayLevelWindowContextFactory factory{{&story}};
  meta::PlayLevelWindowOpeningBehaviour behaviour{progress, limit, health, windows, factory, window, levels, levels};
};

// The end of the content is asked before the lives: at level 100 with last level 100 the player
// sees AllLevelsComplete even with 0 lives, while level 99 is still played. A last level of 0
// means no limit is known and blocks nothing. Running infinite lives, here 600 seconds, stand in
// for a missing life.
TEST_F(OpeningBehaviour, TheContentLimitComesFirstThenTheLives) {
  const struct {
    const char* name;
    std::int32_t level, lastLevel;
    int lives;
    float infinite;
    ui::EWindowType expected;
  } cases[] = {
      {"lives left", 12, 100, 3, 0, ui::EWindowType::PlayLevel},
      {"infinite lives, no life left", 12, 100, 0, 600, ui::EWindowType::PlayLevel},
      {"no life", 12, 100, 0, 0, ui::EWindowType::Health},
      {"the level below the limit is played", 99, 100, 3, 0, ui::EWindowType::PlayLevel},
      {"the level at the limit is the end", 100, 100, 3, 0, ui::EWindowType::AllLevelsComplete},
      {"past the limit", 101, 100, 3, 0, ui::EWindowType::AllLevelsComplete},
      {"the end of the content without lives", 100, 100, 0, 0, ui::EWindowType::AllLevelsComplete},
      {"no content limit read", 12, 0, 3, 0, ui::EWindowType::PlayLevel},
  };
  for (const auto& c : cases) {
    windows.opened.clear();
    // Cleared for each case; otherwise the context from an earlier PlayLevel row would still be
    // there in a row that must not provide one.
    window.context = nullptr;
    progress.SetLevel(c.level);
    limit.lastLevel = c.lastLevel;
    health.lives = c.lives;
    health.infiniteSeconds = c.infinite;
    behaviour.OpenPlayLevelWindowOrOther();
    EXPECT_EQ(windows.opened, (std::vector{c.expected})) << c.name;
    EXPECT_EQ(window.context != nullptr, c.expected == ui::EWindowType::PlayLevel) << c.name;
  }
}

// An unreadable level comes before the question of lives: with 0 lives the error window opens too,
// and no wait for the lives window begins. The player is not asked to get lives for a level that
// cannot start.
TEST_F(OpeningBehaviour, ALevelWhoseFileCannotBeReadKeepsThePlayerHomeWithTheReasonLogged) {
  std::vector<std::string> errors;
  // Only error lines are collected, so other log output does not disturb the count of exactly one
  // per attempt.
  const auto log = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  // The story levels are looked up under "QZ_" and the level number, so progress at level 12 asks
  // for "QZ_12".
  levels.missing = {"QZ_12"};
  progress.SetLevel(12);
  for (const int lives : {3, 0}) {
    windows.opened.clear();
    errors.clear();
    health.lives = lives;
    behaviour.OpenPlayLevelWindowOrOther();
    EXPECT_EQ(windows.opened, (std::vector{ui::EWindowType::LevelLoadError})) << lives;
    EXPECT_EQ(window.context, nullptr);
    EXPECT_FALSE(behaviour.IsWaitingForLivesWindow());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'QZ_12'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("missing"), std::string::npos) << errors[0];
  }
  // The next level reads again: the way in is open.
  levels.missing.clear();
  // No failure is remembered between attempts: with the file readable and lives at hand, the same
  // behaviour object opens the level.
  health.lives = 3;
  windows.opened.clear();
  behaviour.OpenPlayLevelWindowOrOther();
  EXPECT_EQ(windows.opened, (std::vector{ui::EWindowType::PlayLevel}));
}

TEST_F(OpeningBehaviour, TheWindowIsGivenTheStoryLevelsContext) {
  progress.SetLevel(12);
  levels.difficulty["QZ_12"] = ELevelDifficulty::HARD;
  levels.goals["QZ_12"] = {{board::EGoalType::ChipRed, 15}};
  behaviour.OpenPlayLevelWindowOrOther();
  ASSERT_NE(window.context, nullptr);
  EXPECT_EQ(window.context->CoreScene, app::ESceneType::CoreStory);
  EXPECT_EQ(window.context->LevelNumber, 12);
  EXPECT_EQ(window.context->LevelDifficulty, ELevelDifficulty::HARD);
  ASSERT_EQ(window.context->Goals.size(), 1u);
  EXPECT_EQ(window.context->Goals[0].Amount, 15);
}

// The lives window counts as a detour only if the behaviour opened it. The wait ends when that
// window closes, whatever the outcome, and the lives are checked at that moment: with 5 the level
// window follows, with 0 the player stays on the home screen.
TEST_F(OpeningBehaviour, TheLivesWindowOpenedInsteadLeadsOnOnlyWhenItClosesWithALife) {
  progress.SetLevel(12);
  for (const bool bought : {true, false}) {
    windows.opened.clear();
    health.lives = 0;
    behaviour.OpenPlayLevelWindowOrOther();
    ASSERT_TRUE(behaviour.IsWaitingForLivesWindow());
    // The first argument is the window now shown and the second the one left behind, so this
    // reports the lives window opening. It must not be taken for the closing that ends the wait.
    behaviour.OnAfterWindowSwitch(ui::EWindowType::Health, ui::EWindowType::MainWindow);
    if (bought) health.lives = 5;
    behaviour.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Health);
    EXPECT_FALSE(behaviour.IsWaitingForLivesWindow());
    const std::vector<ui::EWindowType> expected = bought
                                                      ? std::vector{ui::EWindowType::Health, ui::EWindowType::PlayLevel}
                                                      : std::vector{ui::EWindowType::Health};
    EXPECT_EQ(windows.opened, expected) << (bought ? "bought" : "closed without lives");
  }
  // A lives window the behaviour did not open leads nowhere.
  windows.opened.clear();
  health.lives = 5;
  behaviour.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Health);
  EXPECT_TRUE(windows.opened.empty());
}

// ---- the views of the shipped templates ----

struct FlowTemplates {
  // The component types have to be known before a template using them is instantiated. As a base
  // class this is complete before the members of PlayPanel and PlayWindow are set up, so their
  // initializers can already create views.
  FlowTemplates() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    board::RegisterPlayLevelWindowComponents(templates);
    meta::RegisterFlowComponents(templates);
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Parent of the created views; it lives in the application's scene, so app has to be declared
  // before it.
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
};

struct PlayPanel : ::testing::Test, FlowTemplates {
  // Stands in for the choice of window tested above, as here it only matters that the panel asks
  // for it.
  struct Behaviour : ui::IPlayLevelWindowOpeningBehaviour {
    int opens = 0;
    void OpenPlayLevelWindowOrOther() override { ++opens; }
  };
  meta::PlayLevelPanelView& view =
      ui::InstantiateTemplateView<meta::PlayLevelPanelView>(templates, "ui/panels/play_level_panel", root);
  storage::PlayerProgressStorage progress;
  FlowLevels levels{progress};
  FlowLocalization localization;
  FlowContentLimit limit;
  Behaviour behaviour;
  FlowAttach attach;
  meta::PlayLevelPanel panel{view, progress, localization, limit, levels, levels, behaviour, attach};
};

// The end of the content wins over the difficulty: QZ_100 is marked HARD, yet at level 100 the
// panel shows the first variant with "Soon". A level without a listed difficulty, such as 3, gets
// the first variant as well.
TEST_F(PlayPanel, ShowsTheNextLevelInTheLookOfItsDifficultyAndSoonAtTheEndOfTheContent) {
  ASSERT_EQ(view.VariantCount(), 3u);
  levels.difficulty = {
      {"QZ_4", ELevelDifficulty::HARD}, {"QZ_5", ELevelDifficulty::EXPERT}, {"QZ_100", ELevelDifficulty::HARD}};
  const struct {
    std::int32_t level;
    std::int32_t variant;
    const char* text;
    std::int32_t lastLevel = 100;
  } cases[] = {{3, 0, "3"},      {4, 1, "4"},      {5, 2, "5"},   {99, 0, "99"}, {100, 0, "Soon"},
               {101, 0, "Soon"}, {130, 0, "Soon"}, {4, 1, "4", 0}};  // no content limit read: nothing has ended
  panel.Initialize();
  for (const auto& c : cases) {
    // Set before the progress, because changing the level triggers the redraw that reads the
    // limit.
    limit.lastLevel = c.lastLevel;
    progress.SetLevel(c.level);  // the progress change redraws the panel
    EXPECT_EQ(view.CurrentVariantIndex(), c.variant) << c.level;
    EXPECT_EQ(view.LevelText(), c.text) << c.level;
    const char* names[] = {"VariantNormal", "VariantHard", "VariantExpert"};
    // Exactly one variant object may be active; two at once would be drawn over each other.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view.Owner().Find(names[i])->ActiveSelf(), i == c.variant) << names[i];
  }
}

TEST_F(PlayPanel, FollowsTheLanguageAndATapReportsThePanelAndAsksForTheWindow) {
  progress.SetLevel(101);
  panel.Initialize();
  // The text is changed before the language, since the redraw comes with the language event and
  // reads the text then.
  localization.texts["UI/BTN_SOON"] = "Bientôt";
  localization.SetLanguage("fr");
  EXPECT_EQ(view.LevelText(), "Bientôt");
  int clicks = 0;
  auto sub = panel.OnClick().Subscribe([&](ui::IClickablePanel& clicked) {
    EXPECT_EQ(&clicked, &panel);
    ++clicks;
  });
  // The tap enters at the variant's button and has to arrive twice: as the panel's own click
  // event, carrying the panel itself, and as a request to the behaviour.
  view.CurrentVariant().Button()->OnClick.Raise();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(behaviour.opens, 1);
  panel.Dispose();
  progress.SetLevel(7);
  EXPECT_EQ(view.LevelText(), "Bientôt") << "a disposed panel follows nothing";
}

// The lock belongs to the view, not to the variant shown when it was set. Were it otherwise, a
// change of difficulty during the lock would bring up a button that can be pressed.
TEST_F(PlayPanel, LockedInputLocksEveryLookAndRewardIconsLandOnThePlayBadge) {
  view.LockInput(true);
  for (int i = 0; i < 3; ++i) {
    view.SetVariant(i);
    EXPECT_FALSE(view.CurrentVariant().Button()->Interactable()) << i;
  }
  view.LockInput(false);
  EXPECT_TRUE(view.CurrentVariant().Button()->Interactable());
  ASSERT_NE(panel.RewardTargetTransform(), nullptr);
  EXPECT_EQ(panel.RewardTargetTransform()->Name(), "IconTransform");
  EXPECT_GT(panel.RewardTargetSize().x, 0.0f);
  EXPECT_EQ(panel.Type(), ui::EPanelType::PlayLevel);
}

// Valid indexes run from 0 to 2; 3 and -1 are ignored and variant 1 stays.
TEST_F(PlayPanel, AVariantThatDoesNotExistChangesNothing) {
  view.SetVariant(1);
  view.SetVariant(3);
  view.SetVariant(-1);
  EXPECT_EQ(view.CurrentVariantIndex(), 1);
}

// ---- the window ----

struct PlayWindow : ::testing::Test, FlowTemplates {
  // Only picks the variant for the difficulty, which is enough to give the window buttons to
  // press.
  struct Builder : board::IPlayLevelWindowViewBuilder {
    explicit Builder(board::PlayLevelWindowLazyView& view) : view(view) {}
    board::PlayLevelWindowLazyView& view;
    void Build(const board::PlayLevelWindowContext& context) override {
      view.Get().SetVariant(static_cast<std::int32_t>(context.LevelDifficulty));
    }
    void Build(const board::LevelData&, std::int32_t) override {}
  };
  struct Preboost : board::IPlayLevelWindowPreboostController {
    int setups = 0;
    void SetupLevelStartContext() override { ++setups; }
    void SelectPreboost(std::int32_t) override {}
    engine::Vec2 GetPreboostPosition(std::int32_t) override { return {}; }
  };
  struct Sounds : contracts::ICommonAudioController {
    std::vector<contracts::ECommonAudio> played;
    void PlaySound(contracts::ECommonAudio audio) override { played.push_back(audio); }
  };

  // The data goes in before the opening starts, because the curtains take their look from the
  // context's difficulty. The step afterwards lets the opening proceed before a test presses
  // anything.
  void Open(ELevelDifficulty difficulty) {
    auto context = std::make_shared<board::PlayLevelWindowContext>();
    context->CoreScene = app::ESceneType::CoreStory;
    context->LevelNumber = 12;
    context->LevelDifficulty = difficulty;
    window.SetData(context);
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  // Raises the click event itself, without any pointer input, so two calls in a row act like two
  // taps arriving before the window has reacted.
  void Press(bool play) {
    auto& variant = view.Get().CurrentVariant();
    (play ? variant.ButtonPlay() : variant.ButtonClose())->OnClick.Raise();
  }

  // The view is made by a function that captures this fixture, using the templates and root of the
  // base class, which exist by then.
  board::PlayLevelWindowLazyView view{[this]() -> board::PlayLevelWindowView& {
    return ui::InstantiateTemplateView<board::PlayLevelWindowView>(templates, "ui/windows/play_level_window", root);
  }};
  Builder builder{view};
  FlowCurtains curtains;
  Sounds sounds;
  Preboost preboost;
  FlowSwitcher switcher;
  // Receives what runCore writes when a level starts; the test reads the scene and the run's data
  // from here.
  storage::RunCoreData run;
  meta::RunCoreController runCore{switcher, {}, run};
  ui::test::CountingWindowListener listener;
  meta::PlayLevelWindow window{view, builder, curtains, sounds, preboost, runCore};
};

// The second tap must have no effect at all: no second scene switch, sound, report or booster
// setup. The scene started is the one named in the context passed to Open.
TEST_F(PlayWindow, TwoFastTapsOnPlayStartTheLevelOnceWithOneSound) {
  int reported = 0;
  auto sub = window.OnClickPlayButton.Subscribe([&] { ++reported; });
  Open(ELevelDifficulty::EXPERT);
  Press(true);
  Press(true);
  EXPECT_EQ(switcher.activated, (std::vector{app::ESceneType::CoreStory}));
  EXPECT_EQ(sounds.played, (std::vector{contracts::ECommonAudio::TAP}));
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(preboost.setups, 1) << "the chosen boosters go to the level start";
  EXPECT_EQ(run.RunScene, app::ESceneType::CoreStory);
  ASSERT_NE(run.Data, nullptr);
  EXPECT_EQ(run.Data->ExitLevel, 0);
}

// One window goes through all four rounds, so opening it again after a close is covered too. A
// difficulty value outside the named ones, here 5, falls back to the Normal curtain.
TEST_F(PlayWindow, TheCurtainsCloseHalfwayInTheLookOfTheDifficultyAndOpenWhenItCloses) {
  const struct {
    ELevelDifficulty difficulty;
    app::EDifficultType look;
  } cases[] = {{ELevelDifficulty::NORMAL, app::EDifficultType::Normal},
               {ELevelDifficulty::HARD, app::EDifficultType::Hard},
               {ELevelDifficulty::EXPERT, app::EDifficultType::Expert},
               {static_cast<ELevelDifficulty>(5), app::EDifficultType::Normal}};
  for (const auto& c : cases) {
    curtains.states.clear();
    curtains.variants.clear();
    Open(c.difficulty);
    EXPECT_EQ(curtains.states, (std::vector{app::ECurtainState::ClosePartial}));
    EXPECT_EQ(curtains.variants, (std::vector{c.look}));
    Press(false);
    // The Close button merely asks the listener to go back; the closing itself is started by the
    // next call, as the window system would do, and with it the curtains open.
    EXPECT_EQ(listener.backs, 1) << "close goes back once";
    window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
    app.Step(30);
    EXPECT_EQ(curtains.states, (std::vector{app::ECurtainState::ClosePartial, app::ECurtainState::Open}));
    listener.backs = 0;
  }
  // The buttons still exist after the close, so the window must have stopped acting on them;
  // otherwise a late tap would start a level from the home screen.
  Press(true);
  EXPECT_TRUE(switcher.activated.empty()) << "a closed window hears no Play";
}

}  // namespace
