// The tool panel's rules: selecting and deselecting, buying and locks, touches judged by
// the tool's behaviour, one unit spent per use, and no tool while the board moves, a
// window is up or the level is decided. Behaviours are scripted; the board is a real one.
#include "board/tools/presentation/tool_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/activation/activation_test_support.h"
#include "board/fakes/activation_fakes.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/fakes/tools_fakes.h"
#include "board/loop/interaction_context.h"
#include "engine/core/frame_clock.h"

namespace board {
namespace {

using economy::ECurrencyType;
using testing::FakeToolButton;
using testing::ScriptedToolBehaviour;

// Joins a real tool controller to scripted surroundings and writes its events and the store's
// changes into one log, so a test can check their order across sources. Tests that need the usual
// state call Start first; set locks and balances before it, because the buttons are first filled
// during that start.
struct Panel {
  explicit Panel(std::vector<std::string> rows = {"RGB", "GBR", "BRG"}) : board(rows) {
    // Two units each, so a single use leaves 1 and the tool can still be selected without the buy
    // window.
    store.balances = {{ECurrencyType::Tool1, 2}, {ECurrencyType::Tool2, 2}, {ECurrencyType::Tool3, 2}};
    // The placeholder takes the level that unlocks the tool: a lock of 12 gives the tip "From
    // level 12".
    texts.texts["UI/CURRENCY_LOCKED_HINT"] = "From level {0}";
    subs += controller.OnToolSelected.Subscribe([this](EToolType t) { log.push_back("selected " + Name(t)); });
    subs += controller.OnToolUseStarted.Subscribe([this](EToolType t) { log.push_back("started " + Name(t)); });
    subs += controller.OnToolUseFinished.Subscribe([this](EToolType t) { log.push_back("finished " + Name(t)); });
    // The entry says "spent" for any change the store announces, gains included, and v is the
    // balance after it.
    subs += store.OnChange.Subscribe([this](ECurrencyType c, std::int32_t, std::int32_t v) {
      log.push_back("spent " + std::string(economy::CurrencyName(c)) + " to " + std::to_string(v));
    });
  }
  // The scene's start: the buttons, the first level's end, the activity rules' switch.
  void Start() {
    controller.Initialize();
    controller.OnLevelLoadingEnd();
    controller.SetEnabled(true);
    // The first load announces a selection of no tool. Clearing the log here lets a test's
    // expected list begin with its own first action.
    log.clear();
  }
  static std::string Name(EToolType t) {
    switch (t) {
      case EToolType::SHOVEL: return "shovel";
      case EToolType::TONGS: return "tongs";
      case EToolType::HAMMER: return "hammer";
      default: return "none";
    }
  }
  // The enum's number is the key of the button, so the view's buttons must be numbered the same
  // way.
  FakeToolButton& Button(EToolType t) { return view.buttons[static_cast<int>(t)]; }
  void Touch(Vector2Int cell) { touches.OnIndexTouch.Raise(cell); }
  // A press on a tool's button, with the same press reaching the board as the tool input
  // delivers it.
  void Press(EToolType t) {
    // The button goes first and the board touch follows, at a cell outside the board. An off-board
    // touch normally deselects, so the controller has to recognise this one as part of the press,
    // or no tool would stay selected.
    Button(t).Press();
    Touch({-5, -5});
  }

  activation_test::TextBoard board;
  // Tests change cell states and the board's mechanic state through this object, and the
  // controller reads the same one.
  InteractionContext context;
  testing::FakeLevelView levelView;
  engine::FrameClock clock;
  engine::Scene scene{clock};
  testing::RecordingEffects effects{scene};
  testing::FakeToolPanelView view;
  testing::ToolsPanelAttach attach;
  testing::FakeToolTouches touches;
  // A behaviour records the cells it was asked about and the runs it was given. A test can replace
  // its answer, and ends a run by calling finish.
  ScriptedToolBehaviour shovel{EToolType::SHOVEL}, tongs{EToolType::TONGS}, hammer{EToolType::HAMMER};
  // The database takes pointers to the three behaviours above, so they have to be declared before
  // it and outlive it.
  ToolBehaviourDatabase behaviours{{&shovel, &tongs, &hammer}};
  ToolCurrencyConverter converter;
  // The hammer alone has icons, enabled ones in the first table and disabled ones in the second.
  // The other two tools cover the case of no icon.
  ToolSpritesAsset spritesAsset{{{EToolType::HAMMER, {"tools", "hammer"}}},
                                {{EToolType::HAMMER, {"tools", "hammer_disabled"}}}};
  testing::BuiltinSprites atlases;
  ToolSpritesProvider sprites{spritesAsset, atlases};
  testing::ToolsCurrencyStore store;
  testing::ToolsUnlocks unlocks;
  testing::ToolsBuyWindow buy;
  testing::ToolsTexts texts;
  testing::FakeVictoryController victory;
  testing::FakeLevelGoalModel goals;
  // Declared after the objects it is given, so it is destroyed before them.
  ToolController controller{view, attach, touches, behaviours,  converter, sprites, store,    unlocks,
                            buy,  texts,  context, board.model, levelView, effects, &victory, &goals};
  // Being declared after the controller, the subscriptions are released before the controller and
  // the store they listen to are destroyed.
  engine::SubscriptionBag subs;
  std::vector<std::string> log;
};

TEST(ToolPanel, ButtonsShowCountsLocksAndIconsAndTheFirstLoadDeselects) {
  Panel p;
  p.unlocks.locked[ECurrencyType::Tool2] = 12;
  p.store.balances[ECurrencyType::Tool3] = 7;
  std::vector<EToolType> selected;
  auto sub = p.controller.OnToolSelected.Subscribe([&](EToolType t) { selected.push_back(t); });
  // Start is not used here, because it would clear the log and also enable the panel, while this
  // test looks at the first load alone.
  p.controller.Initialize();
  p.controller.OnLevelLoadingEnd();
  EXPECT_EQ(selected, std::vector<EToolType>{EToolType::NONE}) << "the first load announces no tool";
  EXPECT_EQ(p.Button(EToolType::HAMMER).count, "7");
  EXPECT_TRUE(p.Button(EToolType::SHOVEL).enabled);
  EXPECT_FALSE(p.Button(EToolType::TONGS).enabled);
  EXPECT_EQ(p.Button(EToolType::TONGS).tip, "From level 12");
  EXPECT_EQ(p.Button(EToolType::HAMMER).enabledIcon, "sprites/tools/hammer");
  EXPECT_EQ(p.Button(EToolType::HAMMER).disabledIcon, "sprites/tools/hammer_disabled");
  EXPECT_EQ(p.Button(EToolType::SHOVEL).enabledIcon, "") << "a tool without an icon keeps its picture";
  EXPECT_EQ(p.shovel.disposed, 1) << "every load end disposes the behaviours";
  // The balance was 7, so the button must follow to 10 from the store's change, without another
  // load.
  p.store.AddCurrency(ECurrencyType::Tool3, 3);
  EXPECT_EQ(p.Button(EToolType::HAMMER).count, "10");
}

TEST(ToolPanel, PressesSelectAndDeselectAndChangingToolsTakesTwoPresses) {
  Panel p;
  p.Start();
  p.Press(EToolType::SHOVEL);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::SHOVEL);
  EXPECT_TRUE(p.Button(EToolType::SHOVEL).selected);
  EXPECT_TRUE(p.shovel.checked.empty()) << "the press that selected the tool is no touch on the board";
  // The press first deselects the shovel, and its board touch must not go on to select or announce
  // anything more.
  p.Press(EToolType::HAMMER);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE) << "a press while a tool is selected deselects";
  p.Press(EToolType::HAMMER);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::HAMMER);
  p.Press(EToolType::HAMMER);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE);
  // Four presses give four entries. The second one adds just "selected none", which shows that the
  // hammer was not picked up by the same press.
  EXPECT_EQ(p.log, (std::vector<std::string>{"selected shovel", "selected none", "selected hammer", "selected none"}));
}

// The tips stand above their buttons and are wider than one: a second locked tool's tip
// takes the first one's off.
TEST(ToolPanel, ALockedToolsTipTakesTheOtherTipsOff) {
  Panel p;
  // Both tools still have two units, so it is the lock and not the balance that brings up the
  // tips.
  p.unlocks.locked[ECurrencyType::Tool2] = 9;
  p.unlocks.locked[ECurrencyType::Tool3] = 12;
  p.Start();
  p.Press(EToolType::TONGS);
  EXPECT_TRUE(p.Button(EToolType::TONGS).tipShown);
  p.Press(EToolType::HAMMER);
  EXPECT_TRUE(p.Button(EToolType::HAMMER).tipShown);
  EXPECT_FALSE(p.Button(EToolType::TONGS).tipShown);
  // Going back to the first tool checks that its tip can return after having been taken off.
  p.Press(EToolType::TONGS);
  EXPECT_TRUE(p.Button(EToolType::TONGS).tipShown);
  EXPECT_FALSE(p.Button(EToolType::HAMMER).tipShown);
}

TEST(ToolPanel, WithoutUnitsThePressOpensTheBuyWindowAndALockedToolShowsItsTip) {
  Panel p;
  p.store.balances[ECurrencyType::Tool3] = 0;
  p.unlocks.locked[ECurrencyType::Tool2] = 9;
  p.Start();
  p.Press(EToolType::HAMMER);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE);
  EXPECT_EQ(p.buy.bought, std::vector<ECurrencyType>{ECurrencyType::Tool3});
  // The tongs are locked but have two units: the lock is looked at before the tool can be
  // selected.
  p.Press(EToolType::TONGS);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE);
  EXPECT_EQ(p.Button(EToolType::TONGS).tipAnimations, 1);
  EXPECT_EQ(p.buy.bought.size(), 1u) << "a locked tool is not sold";
  // Bought: the count follows and the next press selects.
  p.store.AddCurrency(ECurrencyType::Tool3, 3);
  EXPECT_EQ(p.Button(EToolType::HAMMER).count, "3");
  p.Press(EToolType::HAMMER);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::HAMMER);
  // A free tool needs no units.
  p.Press(EToolType::HAMMER);
  // Writing the balance directly leaves the shovel with nothing to spend, so being free is the
  // sole reason the next press selects it.
  p.store.balances[ECurrencyType::Tool1] = 0;
  p.controller.SetFreeTools({EToolType::SHOVEL});
  EXPECT_TRUE(p.Button(EToolType::SHOVEL).free);
  p.Press(EToolType::SHOVEL);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::SHOVEL);
}

TEST(ToolPanel, AStartedUseSpendsOneUnitOnceAndHoldsTheBoardUntilItsEnd) {
  Panel p;
  p.Start();
  std::vector<bool> actions;
  auto sub = p.context.OnActionInput.Subscribe([&](bool move) { actions.push_back(move); });
  p.Press(EToolType::HAMMER);
  p.Touch({1, 1});
  // The order is part of the contract: the use starts, then the unit goes from 2 to 1, then the
  // selection is dropped. All of this happens before the behaviour finishes.
  EXPECT_EQ(p.log,
            (std::vector<std::string>{"selected hammer", "started hammer", "spent Tool3 to 1", "selected none"}));
  EXPECT_EQ(actions, std::vector<bool>{false}) << "a tool's use is an input that is no move";
  ASSERT_EQ(p.hammer.runs.size(), 1u);
  EXPECT_EQ(p.hammer.runs[0], std::vector<Vector2Int>{Vector2Int(1, 1)});
  EXPECT_EQ(p.Button(EToolType::HAMMER).count, "1");
  // The current tool is already none here, so code that must wait for the use has to ask
  // IsToolPlaying or IsWorkContext, not CurrentTool.
  EXPECT_TRUE(p.controller.IsToolPlaying());
  EXPECT_TRUE(p.controller.IsWorkContext());
  // Presses wait for the end of the use.
  p.Press(EToolType::SHOVEL);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE);
  p.log.clear();
  // The scripted behaviour holds the completion until the test calls it, which is what keeps the
  // use open above.
  p.hammer.finish();
  EXPECT_EQ(p.log, std::vector<std::string>{"finished hammer"});
  EXPECT_FALSE(p.controller.IsWorkContext());
  p.Press(EToolType::SHOVEL);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::SHOVEL);
  // A free tool's use spends nothing.
  p.controller.SetFreeTools({EToolType::SHOVEL});
  p.Touch({0, 0});
  p.shovel.finish();
  EXPECT_EQ(p.store.balances[ECurrencyType::Tool1], 2);
}

TEST(ToolPanel, TouchesAreJudgedByTheBehaviour) {
  Panel p;
  p.Start();
  // The tongs want a second cell, marked, then start with both.
  p.tongs.answer = [](const std::vector<Vector2Int>& cells) {
    return cells.size() == 1 ? ECheckToolType::NEED_MORE : ECheckToolType::START;
  };
  // These are the cells the tongs offer after the first touch. Two cells mean two selection
  // effects, and the second one, for (2, 1), stands at x 2.
  p.tongs.marks = std::vector<Vector2Int>{{1, 2}, {2, 1}};
  p.Press(EToolType::TONGS);
  p.Touch({1, 1});
  ASSERT_EQ(p.effects.given.size(), 2u);
  EXPECT_EQ(p.effects.requested[0], EVisualEffectType::BLOCK_SELECTION);
  EXPECT_FLOAT_EQ(p.effects.given[1]->Position().x, 2.0f);
  // The list of touched cells stays at one entry. Counted twice, this touch would make two cells
  // and start the tongs on a single cell.
  p.Touch({1, 1});
  EXPECT_EQ(p.tongs.checked.size(), 1u) << "a cell touched twice counts once";
  p.context.SetFrameState({2, 1}, EModelState::Lock, nullptr);
  p.Touch({2, 1});
  EXPECT_EQ(p.tongs.checked.size(), 1u) << "a busy cell is not recorded";
  // The cell is freed again, so the lock has no part in what follows.
  p.context.SetFrameState({2, 1}, EModelState::Free, nullptr);
  p.Touch({1, 2});
  ASSERT_EQ(p.tongs.runs.size(), 1u);
  // The run receives the cells in the order they were touched, and the refused (2, 1) is not among
  // them.
  EXPECT_EQ(p.tongs.runs[0], (std::vector<Vector2Int>{{1, 1}, {1, 2}}));
  EXPECT_FALSE(p.effects.given[0]->Owner().ActiveSelf()) << "the marks go with the selection";
  // The use has to end before the hammer can be selected, as presses are not taken during it.
  p.tongs.finish();

  // IGNORE forgets the touch and keeps the tool; DROP gives it up without a spend.
  p.hammer.answer = [](const std::vector<Vector2Int>& cells) {
    return cells.back() == Vector2Int(0, 0) ? ECheckToolType::IGNORE : ECheckToolType::DROP;
  };
  p.Press(EToolType::HAMMER);
  p.Touch({0, 0});
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::HAMMER);
  // An ignored cell must leave the list, or it would count towards the tool's next touch.
  EXPECT_TRUE(p.controller.TouchedCells().empty());
  p.Touch({2, 2});
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE);
  EXPECT_EQ(p.store.balances[ECurrencyType::Tool3], 2);
}

TEST(ToolPanel, ATouchOffTheBoardDeselectsUnlessABlockerKeepsTheShovel) {
  Panel p;
  p.Start();
  p.Press(EToolType::HAMMER);
  // The board is 3 by 3, so (7, 7) lies outside it, and the behaviour is not asked.
  p.Touch({7, 7});
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE);
  EXPECT_TRUE(p.hammer.checked.empty());
  // A scripted tutorial that refuses the shovel hands such touches to the behaviour.
  const auto handle = p.controller.RegisterToolSelectionBlocker([](EToolType t) { return t != EToolType::SHOVEL; });
  p.Press(EToolType::SHOVEL);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE) << "a blocker refuses the selection";
  p.Press(EToolType::HAMMER);
  // Ignoring keeps the tool selected, so the result below shows that the behaviour was asked and
  // that the panel did not deselect by itself.
  p.hammer.answer = [](const std::vector<Vector2Int>&) { return ECheckToolType::IGNORE; };
  p.Touch({7, 7});
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::HAMMER);
  EXPECT_EQ(p.hammer.checked.size(), 1u);
  p.controller.UnregisterToolSelectionBlocker(handle);
  // With the blocker gone, the same touch deselects again, so the exception lasts as long as the
  // registration.
  p.Touch({7, 7});
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE);
}

// Each situation blocks the selection; a tool already selected is given up where the
// situation begins after it.
TEST(ToolPanel, NoToolWhileAWindowIsUpOrTheLevelIsDecided) {
  // A situation is begun twice, before and after a selection, and end must undo it in between. For
  // met goals the undoing is a new level load.
  struct Case {
    const char* name;
    std::function<void(Panel&)> begin;
    std::function<void(Panel&)> end;
  };
  const std::vector<Case> cases = {
      {"a window", [](Panel& p) { p.controller.SetEnabled(false); }, [](Panel& p) { p.controller.SetEnabled(true); }},
      {"goals met", [](Panel& p) { p.goals.OnIsWillComplete.Raise(); },
       [](Panel& p) { p.controller.OnLevelLoadingEnd(); }},
      {"a win", [](Panel& p) { p.victory.ForceWin(); }, [](Panel& p) { p.victory.ResetState(); }},
      {"a loss", [](Panel& p) { p.victory.ForceLose(); }, [](Panel& p) { p.victory.ResetState(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new panel for each case keeps the state left by the last begin out of the next one.
    Panel p;
    p.Start();
    c.begin(p);
    p.Press(EToolType::HAMMER);
    EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE);
    c.end(p);
    p.Press(EToolType::HAMMER);
    EXPECT_EQ(p.controller.CurrentTool(), EToolType::HAMMER);
    c.begin(p);
    EXPECT_EQ(p.controller.CurrentTool(), EToolType::NONE) << "the selection is given up";
    // Neither the refused press nor the given up selection may cost a unit.
    EXPECT_EQ(p.store.balances[ECurrencyType::Tool3], 2);
  }
}

// A cascade does not stop a tool: it is selected, and aimed at a free cell, while the board
// works; a held cell is not taken.
TEST(ToolPanel, AToolIsSelectedAndAimedWhileTheBoardMoves) {
  Panel p;
  p.Start();
  p.context.SetStateMechanic(EStateMechanic::RunContext);
  p.Press(EToolType::HAMMER);
  EXPECT_EQ(p.controller.CurrentTool(), EToolType::HAMMER);
  // The board's running state does not stop the touch; the lock on this one cell does. The tool
  // stays selected, so the next touch can still start it.
  p.context.SetFrameState({2, 2}, EModelState::Lock, nullptr);
  p.Touch({2, 2});
  EXPECT_TRUE(p.hammer.runs.empty()) << "a held cell";
  p.Touch({1, 1});
  EXPECT_EQ(p.hammer.runs.size(), 1u);
  EXPECT_EQ(p.store.balances[ECurrencyType::Tool3], 1);
}

TEST(ToolPanel, ANewLoadEndsAUseCutShortAndDropsItsLateCompletion) {
  Panel p;
  p.Start();
  p.Press(EToolType::SHOVEL);
  p.Touch({0, 0});
  ASSERT_TRUE(p.controller.IsToolPlaying());
  // Clearing the log leaves just what the load itself causes.
  p.log.clear();
  p.controller.OnLevelLoadingEnd();
  EXPECT_FALSE(p.controller.IsToolPlaying());
  EXPECT_EQ(p.log, std::vector<std::string>{"finished shovel"}) << "whoever waits for the use is released";
  // This is the completion of the use that the load has already ended. A second "finished" would
  // release waiters twice, and could be taken for the end of a newer use.
  p.shovel.finish();
  EXPECT_EQ(p.log.size(), 1u);
}

TEST(ToolCurrencies, ToolsAndTheirCurrenciesConvertBothWays) {
  ToolCurrencyConverter converter;
  const std::pair<EToolType, ECurrencyType> table[] = {{EToolType::SHOVEL, ECurrencyType::Tool1},
                                                       {EToolType::TONGS, ECurrencyType::Tool2},
                                                       {EToolType::HAMMER, ECurrencyType::Tool3}};
  for (const auto& [tool, currency] : table) {
    EXPECT_EQ(converter.Convert(tool), currency);
    // Starting from none means a conversion that reports success without writing its result would
    // fail the check.
    EToolType back = EToolType::NONE;
    EXPECT_TRUE(converter.TryConvert(currency, back));
    EXPECT_EQ(back, tool);
  }
  // No tool falls back to Tool1, which converts back to the shovel. Callers must therefore rule
  // out none before they use the currency.
  EXPECT_EQ(converter.Convert(EToolType::NONE), ECurrencyType::Tool1);
  EXPECT_EQ(converter.Convert(ECurrencyType::Coin), EToolType::NONE);
}

}  // namespace
}  // namespace board
