#include "board/flow/presentation/play_level_probe.h"

#include <algorithm>
#include <typeinfo>

#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/loading/play_level_file.h"
#include "board/loading/print_level.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/block_model.h"
#include "board/model/level_data.h"
#include "board/model/level_enums.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "board/ports/goal_animator.h"
#include "board/ports/level_view.h"
#include "board/tools/presentation/tool_panel_view.h"
#include "board/tutorial/hard_tutorial.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/di/container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace board {

namespace {

// Consecutive quiet frames that make a settled board.
constexpr int kProbeQuietFrames = 12;
// Two seconds: enough to see a begin window in a visible run before it is closed.
constexpr int kProbeWindowPatience = 120;

// The collaborators are looked up where the player first looks at them: the board's
// core as the scene starts, what shows and decides the level once the level has loaded,
// the move search and the tool panel when a move is asked for. Several of them are made
// lazily and some are missing from a level scene, so binding them up front would make
// them at other moments than the scene itself does.
class PlayLevelProbe final : public IPlayLevelProbe {
 public:
  explicit PlayLevelProbe(engine::di::Scope& scope)
      : _scope(scope),
        _level(scope.TryResolve<ILevelModel>()),
        _context(scope.TryResolve<IInteractionContext>()),
        _view(scope.TryResolve<ILevelViewTransform>()) {}

  bool Loaded() override {
    if (!_level || !_context || !_view || !_level->CurrentData()) return false;
    if (!_resolved) {
      _resolved = true;
      _busy = _scope.ResolveAll<IStateContextMechanic>();
      _animators = _scope.TryResolve<IBlockAnimatorMediator>();
      _loop = _scope.TryResolve<IStateMechanicController>();
      _ui = _scope.TryResolve<ui::IUiController>();
      _victory = _scope.TryResolve<IVictoryController>();
      _goalIcons = _scope.TryResolve<IGoalAnimator>();
      _tutorial = _scope.TryResolve<IHardTutorialAwaitedAction>();
      _settled = _context->OnFreeMechanics.Subscribe([this](bool) { _settledOnce = true; });
    }
    return true;
  }

  void ActionPlayed() override {
    _framesSinceAction = 0;
    _quietFrames = 0;
    _settledOnce = false;
  }
  void RestartPatience() override { _framesSinceAction = 0; }

  bool ObserveFrame() override {
    ++_framesSinceAction;
    const bool decided = Decided();
    const bool waiting = decided ? ShowsItsEnd() : ReadyToPlay();
    if (!decided && WaitsForThePlayer()) {
      if (++_waitingWindowFrames >= kProbeWindowPatience) {
        _ui->BackOnce();
        _waitingWindowFrames = 0;
      }
    } else {
      _waitingWindowFrames = 0;
    }
    // A decided level has settled once its end window stands: what the board still does
    // behind it (a reshuffle that gave up keeps its cells locked) changes nothing.
    // A tutorial that waits for a touch or a tool before the moves run has nothing to
    // settle: the board's loop has not started.
    const auto awaited = _tutorial ? _tutorial->AwaitedAction() : std::nullopt;
    const bool waitsOffBoard = awaited && awaited->kind != HardTutorialAwaitedAction::Kind::Swipe &&
                               awaited->kind != HardTutorialAwaitedAction::Kind::DoubleTap && _loop && !_loop->IsRun();
    _quietFrames = waiting && (decided || Quiet() || waitsOffBoard) ? _quietFrames + 1 : 0;
    return _quietFrames >= kProbeQuietFrames &&
           (decided || _settledOnce || _framesSinceAction >= 2 * kProbeQuietFrames);
  }

  int FramesSinceAction() const override { return _framesSinceAction; }

  std::string WhatIsBusy() const override {
    std::string why;
    auto add = [&why](const std::string& what) { why += (why.empty() ? "" : ", ") + what; };
    if (_context->StateMechanic() != EStateMechanic::Not) add("the move loop is running");
    if (!_context->LockedFrames().empty()) {
      std::string cells;
      for (const auto& [cell, lock] : _context->LockedFrames()) {
        if (cells.size() > 80) break;
        cells += " " + std::to_string(cell.x) + "," + std::to_string(cell.y) +
                 (lock.RunClient ? std::string(" by ") + typeid(*lock.RunClient).name() : "") +
                 (lock.RunTimeUnlock >= 0.0f ? " (timed)" : "");
      }
      add(std::to_string(_context->LockedFrames().size()) + " cells locked:" + cells);
    }
    for (auto* busy : _busy)
      if (busy->IsWorkContext()) add(std::string("a mechanic works (") + typeid(*busy).name() + ")");
    if (_goalIcons && _goalIcons->ActiveAnimationsCount() > 0) add("goal icons fly");
    if (_animators && _animators->HaveAnimations()) add("blocks animate");
    if (_ui)
      add("window " + std::to_string(static_cast<int>(_ui->Current())) +
          (_ui->IsWindowSwitching() ? " switching" : ""));
    return why;
  }

  bool Decided() override { return _victory && _victory->State() != EGameState::UNKNOWN; }

  std::int32_t UsedMoves() override {
    const auto* goals = _scope.TryResolve<ILevelGoalModel>();
    return goals ? goals->UsedMoves() : 0;
  }

  std::int32_t MovesLeft() override {
    const auto* goals = _scope.TryResolve<ILevelGoalModel>();
    return goals ? goals->Moves() : _level->CurrentData()->Moves;
  }

  std::vector<std::string> PrintBoard() override {
    auto rows = BoardRows(*_level);
    const auto* goals = _scope.TryResolve<ILevelGoalModel>();
    rows.push_back("moves left " + std::to_string(MovesLeft()));
    rows.push_back("counted moves " + std::to_string(goals ? goals->UsedMoves() : 0));
    std::string goalsRow = "goals";
    if (goals)
      for (EGoalType kind : goals->Goals())
        goalsRow += std::string(" ") + GoalTypeName(kind) + " " + std::to_string(goals->GetGoalAmountLeft(kind));
    rows.push_back(goalsRow);
    const auto* victory = _scope.TryResolve<IVictoryController>();
    const EGameState state = victory ? victory->State() : EGameState::UNKNOWN;
    rows.push_back(std::string("state ") + (state == EGameState::WON    ? "WON"
                                            : state == EGameState::LOST ? "LOST"
                                                                        : "UNKNOWN"));
    return rows;
  }

  bool Reload(std::shared_ptr<LevelData> level) override {
    auto* record = _scope.TryResolve<PlayLevelRecord>();
    auto* loader = _scope.TryResolve<ILevelLoader>();
    if (!record || !loader || !level) return false;
    record->Set(std::move(level));
    loader->LoadLevel(record->Path());
    ActionPlayed();
    return true;
  }

  EPlayCell CheckCell(Vector2Int cell) override {
    if (!_level->CheckBounds(cell) || !_level->HasFrameAt(cell)) return EPlayCell::OffBoard;
    return _level->GetBlockOrDefault(cell) ? EPlayCell::Playable : EPlayCell::Empty;
  }

  engine::Vec3 CellPosition(Vector2Int cell) override { return _view->TransformPosition(cell); }

  bool HasMoveSearch() override { return _scope.TryResolve<IBlockTipAnalyzer>() != nullptr; }

  std::optional<engine::Vec2> AwaitedToolButton() override {
    const auto awaited = _tutorial ? _tutorial->AwaitedAction() : std::nullopt;
    if (!awaited || awaited->kind != HardTutorialAwaitedAction::Kind::SelectTool) return std::nullopt;
    auto* panel = _scope.TryResolve<CoreToolPanelView>();
    auto* progress = _scope.TryResolve<storage::IPlayerProgressStorage>();
    auto* unlocks = _scope.TryResolve<economy::ICurrencyUnlockMediator>();
    if (!panel) return std::nullopt;
    if (progress && unlocks)
      for (const auto tool :
           {economy::ECurrencyType::Tool1, economy::ECurrencyType::Tool2, economy::ECurrencyType::Tool3})
        progress->SetLevel(std::max(progress->Level(), unlocks->GetRequiredLevel(tool)));
    const auto index = static_cast<std::size_t>(awaited->tool);
    if (index >= panel->Buttons().size() || !panel->Buttons()[index]) return std::nullopt;
    // The button's centre, where the player's finger lands: the board sees that press too.
    const engine::GameObject& button = panel->Buttons()[index]->Owner();
    engine::Canvas* canvas = engine::FindCanvas(button);
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (!canvas || !rect) return std::nullopt;
    return canvas->RootCanvas().ObjectToScreen(button).Apply(rect->GetRect().Center());
  }

  std::optional<PlayAction> BestMove() override {
    if (auto scripted = TutorialMove()) return scripted;
    auto* analyzer = _scope.TryResolve<IBlockTipAnalyzer>();
    if (!analyzer) return std::nullopt;
    const auto tip = analyzer->FindBestMoveNow();
    if (!tip || !tip->MainBlock) return std::nullopt;
    PlayAction a;
    a.cell = tip->MainBlock->Position();
    a.direction = tip->SwipeDirection;
    a.kind = a.direction == Vector2Int{0, 0} ? PlayAction::Kind::Tap : PlayAction::Kind::Swipe;
    return a;
  }

 private:
  // The board waits for the player: the begin's windows have closed and the moves run.
  // A scripted tutorial may wait for the player before the moves run.
  bool ReadyToPlay() const {
    const bool tutorialWaits = _tutorial && _tutorial->AwaitedAction();
    if (_loop && !_loop->IsRun() && !tutorialWaits) return false;
    return !_ui || (!_ui->IsWindowSwitching() && _ui->Current() == ui::EWindowType::MainWindow);
  }

  // A window of the level's begin stands open and the moves have not started.
  bool WaitsForThePlayer() const {
    if (!_ui || _ui->IsWindowSwitching()) return false;
    const ui::EWindowType w = _ui->Current();
    return w != ui::EWindowType::MainWindow && w != ui::EWindowType::ShowTargets && _loop && !_loop->IsRun();
  }

  // A decided level has shown its end: the reward after a win (past the completion and
  // its tap-to-continue), the offer of moves or the replay after a loss.
  bool ShowsItsEnd() const {
    if (!_ui || _ui->IsWindowSwitching()) return false;
    const ui::EWindowType w = _ui->Current();
    return w != ui::EWindowType::MainWindow && w != ui::EWindowType::LevelCompletion &&
           w != ui::EWindowType::TapToContinue;
  }

  // Nothing locked, no mechanic with pending work, no animation running.
  bool Quiet() const {
    if (_context->StateMechanic() != EStateMechanic::Not) return false;
    if (!_context->LockedFrames().empty()) return false;
    for (auto* busy : _busy)
      if (busy->IsWorkContext()) return false;
    if (_goalIcons && _goalIcons->ActiveAnimationsCount() > 0) return false;
    return !_animators || !_animators->HaveAnimations();
  }

  // What a scripted tutorial waits for on the board (a tool to select is not a move).
  std::optional<PlayAction> TutorialMove() const {
    const auto awaited = _tutorial ? _tutorial->AwaitedAction() : std::nullopt;
    if (!awaited) return std::nullopt;
    using Kind = HardTutorialAwaitedAction::Kind;
    PlayAction a;
    a.cell = awaited->cell;
    a.kind = PlayAction::Kind::Tap;
    switch (awaited->kind) {
      case Kind::Swipe:
        a.kind = PlayAction::Kind::Swipe;
        a.direction = awaited->direction;
        return a;
      case Kind::DoubleTap:
      case Kind::ToolTouch: return a;
      case Kind::TouchDown:
        // Any touch will do: the first block's cell, whose block takes no input now.
        for (IBlockModel* block : _level->IterateLevel())
          if (block) {
            a.cell = block->Position();
            return a;
          }
        return std::nullopt;
      case Kind::SelectTool: return std::nullopt;
    }
    return std::nullopt;
  }

  engine::di::Scope& _scope;
  ILevelModel* _level;
  IInteractionContext* _context;
  ILevelViewTransform* _view;
  bool _resolved = false;
  std::vector<IStateContextMechanic*> _busy;
  IBlockAnimatorMediator* _animators = nullptr;
  // Whether the player may move: the move loop runs and no window covers the board.
  IStateMechanicController* _loop = nullptr;
  ui::IUiController* _ui = nullptr;
  IVictoryController* _victory = nullptr;
  // Goal icons in flight still change the goals (and may decide the level) as they land.
  IGoalAnimator* _goalIcons = nullptr;
  IHardTutorialAwaitedAction* _tutorial = nullptr;
  engine::Subscription _settled;
  int _framesSinceAction = 0;    // frames seen since the last action
  int _quietFrames = 0;          // consecutive frames without any work on the board
  int _waitingWindowFrames = 0;  // frames a begin window has stood open waiting for the player
  bool _settledOnce = false;     // the board announced FreeMechanics since the action
};

}  // namespace

void BindPlayLevelProbe(engine::di::Scope& scope) {
  scope.Bind<PlayLevelProbe>().As<IPlayLevelProbe>().FromFactory(
      [](engine::di::Scope& s) { return std::make_unique<PlayLevelProbe>(s); });
}

}  // namespace board
