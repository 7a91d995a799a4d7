/*
 * Gives the tutorial tests small implementations of the interfaces around the scripted tutorial.
 * Most of them write what they are told into public fields, and some answer from fields a test
 * sets beforehand or return fixed values. A test passes them in, lets the tutorial run and then
 * reads the fields. Nothing is drawn, no real input is read and no state is saved outside the
 * objects.
 */
#pragma once
// Stand-ins around the scripted tutorial: tools, hints, input, its own views.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/boosters/tool_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/input/tool_input.h"
#include "board/ports/goal_panel.h"
#include "board/tutorial/hard_tutorial.h"
#include "board/tutorial/hard_tutorial_config.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "engine/app/input.h"

namespace board::testing {

// Keeps the registered selection vetoes and answers them as the tool panel would.
class HardTutorialTools : public IToolController {
 public:
  EToolType CurrentTool() const override { return current; }
  bool IsToolPlaying() const override { return playing; }
  // Handles count up from 1 and are not used again, so an old handle cannot remove a later
  // blocker.
  std::int32_t RegisterToolSelectionBlocker(ToolSelectionBlocker canSelect) override {
    blockers.emplace(next, std::move(canSelect));
    return next++;
  }
  // Erasing a handle that is not in the map does nothing, so removing a blocker twice is harmless
  // here.
  void UnregisterToolSelectionBlocker(std::int32_t handle) override { blockers.erase(handle); }
  void SetEnabled(bool) override {}
  void HandleTouch(Vector2Int) override {}
  // The x depends on the tool's enum value, so a test can tell from an outlined position which
  // tool was meant.
  engine::Vec3 GetToolCenter(EToolType tool) const override { return {10.0f + static_cast<float>(tool), -5.0f, 0}; }
  void SetFreeTools(std::vector<EToolType> tools) override { freeTools = std::move(tools); }
  // One refusal is enough, and with no blockers registered every tool may be selected. The current
  // tool is not changed by asking.
  bool CanSelect(EToolType tool) const {
    for (const auto& [handle, blocker] : blockers)
      if (!blocker(tool)) return false;
    return true;
  }

  EToolType current = EToolType::NONE;
  bool playing = false;
  std::map<std::int32_t, ToolSelectionBlocker> blockers;
  std::int32_t next = 1;
  // Begins with one tool in it, so a call that passes an empty list leaves a visible difference.
  std::vector<EToolType> freeTools{EToolType::HAMMER};
};

class HardTutorialTipAnalyzer : public IBlockTipAnalyzer {
 public:
  // Keeps the whole sequence of switches; the last entry is the present state.
  void SetEnable(bool enabled) override { switches.push_back(enabled); }
  void CheckPossibleCombines() override { ++scans; }
  void StopCheckPossibleCombines() override {}
  bool CheckExistsPossibleCombines() override { return true; }
  // With hasMove set, the tip returned is a default-built one, so it tells that a move exists but
  // not a particular one. CheckExistsPossibleCombines does not follow this field.
  std::optional<BlockTipData> FindBestMoveNow() override {
    return hasMove ? std::optional<BlockTipData>(BlockTipData{}) : std::nullopt;
  }
  bool hasMove = true;
  std::vector<bool> switches;
  int scans = 0;
};

class HardTutorialTipVisuals : public IBlockTipVisualController {
 public:
  // Scheduled tips leave no trace, so played holds just the tips asked for at once.
  void ScheduleTip(const BlockTipData&) override {}
  void PlayTip(const BlockTipData& tip) override { played.push_back(tip); }
  void StopTip() override { ++stops; }
  std::vector<BlockTipData> played;
  int stops = 0;
};

class HardTutorialPointer : public engine::IInput {
 public:
  // Both this and GetPointer read the same field, so a press counts as new on each query until the
  // test sets down back to false.
  bool GetPointerDown() const override { return down; }
  bool GetPointer() const override { return down; }
  bool GetPointerUp() const override { return false; }
  engine::Vec2 PointerPosition() const override { return {}; }
  bool GetKeyDown(int) const override { return false; }
  bool down = false;
};

class HardTutorialToolTouches : public IToolInputController {
 public:
  void SetEnabled(bool) override {}
};

class HardTutorialDarkening : public IHardTutorialBlockOutlineController {
 public:
  // An empty list still darkens the board, with no cell highlighted; Clear is what takes the
  // darkening off.
  void SetHighlightedBlocks(const std::vector<Vector2Int>& positions) override {
    highlighted = positions;
    dark = true;
  }
  void Clear() override {
    highlighted.clear();
    dark = false;
  }
  std::vector<Vector2Int> highlighted;
  bool dark = false;
};

class HardTutorialPanelOutline : public IHardTutorialUIOutlineView {
 public:
  void OutlinePosition(engine::Vec3 at, engine::Vec2 arrow) override {
    position = at;
    anchor = arrow;
    shown = true;
  }
  // The flag is set here and not reset by Hide or by a later OutlinePosition, so it tells that an
  // interface outline was requested at some point, not that one is showing now.
  void OutlineInterfacePosition(engine::Vec3 at, engine::Vec2 arrow) override {
    OutlinePosition(at, arrow);
    onInterface = true;
  }
  // The last position and anchor stay readable after hiding.
  void Hide() override { shown = false; }
  engine::Vec3 position;
  engine::Vec2 anchor;
  bool onInterface = false;
  bool shown = false;
};

class HardTutorialHand : public IHardTutorialHandView {
 public:
  void Hide() override { shown = false; }
  // Hide leaves this list alone, so it holds the full history of positions and animations.
  void Show(engine::Vec3 at, ETutorialHandAnimationType animation) override {
    shows.emplace_back(at, animation);
    shown = true;
  }
  std::vector<std::pair<engine::Vec3, ETutorialHandAnimationType>> shows;
  bool shown = false;
};

class HardTutorialTexts : public IHardTutorialText {
 public:
  void Show(const std::string&, engine::Vec2, bool) override { shown = true; }
  // Changes nothing, not even shown, so a test cannot see a text requested through this overload.
  void Show(contracts::EHardTutorialType, int) override {}
  void Hide() override { shown = false; }
  void ShowCoreTutorial(const std::string& lvlName, int step) override {
    texts.emplace_back(lvlName, step);
    shown = true;
  }
  std::vector<std::pair<std::string, int>> texts;
  bool shown = false;
};

class HardTutorialGoalPanel : public ILevelGoalPanel {
 public:
  std::int32_t GetGoalIndex(EGoalType) const override { return 0; }
  // The x is the goal's enum value, which tells goals apart; the moves counter stands at the same
  // height, at x -3.
  engine::Vec3 GetGoalCenter(EGoalType goal) const override { return {static_cast<float>(goal), 8.0f, 0}; }
  engine::Vec3 GetGoalWorldSize(EGoalType) const override { return {1, 1, 1}; }
  engine::Vec3 MovesPosition() const override { return {-3.0f, 8.0f, 0}; }
};

class HardTutorialRows : public IHardTutorialConfigProvider {
 public:
  bool CheckTutorialEnabled(const std::string& name) const override {
    const auto* row = GetTutorial(name);
    return row && row->Enable();
  }
  // Looks at the listed steps alone: a row that is switched off still reports its steps as
  // enabled. An unknown tutorial has none.
  bool CheckTutorialStepEnabled(const std::string& name, const std::string& step) const override {
    const auto* row = GetTutorial(name);
    if (!row) return false;
    for (const auto& s : row->Steps())
      if (s == step) return true;
    return false;
  }
  // The pointer leads into the map, whose entries do not move when other rows are added, so it
  // stays valid while rows lives.
  const HardTutorialConfig* GetTutorial(const std::string& name) const override {
    const auto it = rows.find(name);
    return it == rows.end() ? nullptr : &it->second;
  }
  HardTutorialConfig& Add(const std::string& name, const std::string& builder, ETutorialType type,
                          std::int32_t conditions, std::vector<std::string> steps = {}) {
    HardTutorialConfig row;
    row._levelName = name;
    row._builderName = builder;
    row._type = type;
    row._completeConditions = static_cast<ETutorialCompleteCondition>(conditions);
    row._steps = std::move(steps);
    row._enable = true;
    // A second Add under the same name overwrites the row in place. The returned reference is to
    // the stored row, so a test can still change it, for example switch it off.
    return rows[name] = row;
  }
  std::map<std::string, HardTutorialConfig> rows;
};

class HardTutorialSavedState : public IHardTutorialStateStorage {
 public:
  ETutorialType TutorialState() const override { return state; }
  void SetTutorialState(ETutorialType value) override {
    // Setting the present state again is no save: going from NONE to another state twice in a row
    // leaves saves at 1.
    if (value == state) return;
    state = value;
    ++saves;
  }
  ETutorialType state = ETutorialType::NONE;
  int saves = 0;
};

}  // namespace board::testing
