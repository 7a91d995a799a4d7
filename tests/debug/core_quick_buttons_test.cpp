// The level's quick buttons: win stops the move hint before it decides the level; lose
// only decides it.

#include "debug/console/core_quick_buttons.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "engine/app/application.h"
#include "engine/ui/selectable.h"

namespace {

// One object stands in for three collaborators, so what the panel tells them lands in a single
// list and the order between them can be checked. With a journal apiece, a hint stopped after the
// win would look the same as one stopped before it.
struct QuickButtonsJournal : board::IVictoryController, board::IBlockTipAnalyzer, board::IBlockTipVisualController {
  std::vector<std::string> calls;
  board::EGameState State() const override { return board::EGameState{}; }
  void SetState(board::EGameState) override {}
  void ResetState() override {}
  void ForceWin() override { calls.push_back("win"); }
  void ForceLose() override { calls.push_back("lose"); }
  void SetEnable(bool enabled) override { calls.push_back(enabled ? "search on" : "search off"); }
  void CheckPossibleCombines() override {}
  void StopCheckPossibleCombines() override {}
  bool CheckExistsPossibleCombines() override { return true; }
  std::optional<board::BlockTipData> FindBestMoveNow() override { return std::nullopt; }
  void ScheduleTip(const board::BlockTipData&) override {}
  void PlayTip(const board::BlockTipData&) override {}
  void StopTip() override { calls.push_back("hint gone"); }
};

TEST(CoreDebugConsolePanel, WinStopsTheHintFirstAndLoseOnlyLoses) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& root = app.GetScene().CreateObject("QuickButtons");
  auto& win = root.CreateChild("ButtonWin").AddComponent<engine::Button>();
  auto& fail = root.CreateChild("ButtonFail").AddComponent<engine::Button>();
  // The view is added and bound once both named children carry their buttons.
  auto& view = root.AddComponent<debug::CoreDebugConsolePanelView>();
  view.BindView("test");
  QuickButtonsJournal journal;
  // The journal is passed three times, once for each interface it implements.
  debug::CoreDebugConsolePanel panel(view, journal, journal, journal);
  win.OnClick.Raise();
  // The whole list is compared, so an extra call or a swapped pair fails as surely as a missing
  // one.
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"search off", "hint gone", "win"}));
  // Emptied so that the next check sees only what the fail button causes.
  journal.calls.clear();
  fail.OnClick.Raise();
  EXPECT_EQ(journal.calls, std::vector<std::string>{"lose"});
  panel.Hide();
  // Hiding the panel is expected to deactivate the object that carries the view.
  EXPECT_FALSE(root.ActiveSelf());
}

}  // namespace
