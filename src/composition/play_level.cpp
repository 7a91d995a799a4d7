#include "composition/play_level.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <thread>
#include <typeinfo>

#include "app/scene_context.h"
#include "board/engine/loop/interaction_context.h"
#include "board/engine/loop/mechanic.h"
#include "board/flow/level_data.h"
#include "board/flow/level_loader.h"
#include "board/flow/play_level_file.h"
#include "board/flow/print_level.h"
#include "board/goals/goal_animator.h"
#include "board/goals/level_goal_model.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/presentation/animation/block_animator.h"
#include "board/presentation/level_view/level_view.h"
#include "board/tools/tool_panel_view.h"
#include "board/tutorial/hard_tutorial.h"
#include "composition/game.h"
#include "composition/frame_pacer.h"
#include "composition/screenshot_schedule.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/app/application.h"
#include "engine/app/application_settings.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/renderable.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/web/web_requests.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace composition {

namespace {

using board::Vector2Int;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool ParseInt(std::string_view s, std::int32_t& out) {
  s = Trim(s);
  if (s.empty()) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && ptr == s.data() + s.size();
}

std::vector<std::string_view> Split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == by) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The frame length of the player: the game's fixed step, so frames and steps line up
// the same on every machine.
constexpr float kFrame = 1.0f / 60.0f;

// Plays pointer events into the real platform's stream, frame by frame.
class PlayInputPlatform : public engine::IPlatform {
 public:
  explicit PlayInputPlatform(std::unique_ptr<engine::IPlatform> inner) : _inner(std::move(inner)) {}

  // Events for the next polls, one frame each.
  void Queue(std::vector<std::vector<engine::PlatformEvent>> frames) {
    for (auto& f : frames) _queued.push_back(std::move(f));
  }
  bool Idle() const { return _queued.empty(); }

  double RealTimeSeconds() override { return _inner->RealTimeSeconds(); }
  void PollEvents(std::vector<engine::PlatformEvent>& out) override {
    _inner->PollEvents(out);
    if (_queued.empty()) return;
    for (auto& e : _queued.front()) out.push_back(e);
    _queued.erase(_queued.begin());
  }
  void Render(engine::Scene& scene) override { _inner->Render(scene); }
  void RequestScreenshot(const std::string& path) override { _inner->RequestScreenshot(path); }
  std::string LastScreenshotError() const override { return _inner->LastScreenshotError(); }
  bool IsHeadless() const override { return _inner->IsHeadless(); }
  int ScreenWidth() const override { return _inner->ScreenWidth(); }
  int ScreenHeight() const override { return _inner->ScreenHeight(); }
  engine::IRenderer* GetRenderer() override { return _inner->GetRenderer(); }
  engine::IAudioDevice& Audio() override { return _inner->Audio(); }
  engine::IVideoDevice* Video() override { return _inner->Video(); }

 private:
  std::unique_ptr<engine::IPlatform> _inner;
  std::vector<std::vector<engine::PlatformEvent>> _queued;
};

engine::PlatformEvent Pointer(engine::PlatformEvent::Type type, engine::Vec2 at) {
  return engine::PointerEvent(type, at.x, at.y);
}

// The level scene as the player sees it.
struct Board {
  engine::di::Scope* scope = nullptr;
  board::ILevelModel* level = nullptr;
  board::IInteractionContext* context = nullptr;
  board::ILevelViewTransform* view = nullptr;
  // What keeps the board busy, resolved once per scene.
  std::vector<board::IStateContextMechanic*> busy;
  board::IBlockAnimatorMediator* animators = nullptr;
  // Whether the player may move: the move loop runs and no window covers the board.
  board::IStateMechanicController* loop = nullptr;
  ui::IUiController* ui = nullptr;
  board::IVictoryController* victory = nullptr;
  // Goal icons in flight still change the goals (and may decide the level) as they land.
  board::IGoalAnimator* goalIcons = nullptr;
  // What a scripted tutorial waits for the player to do, when the scene has one.
  board::IHardTutorialAwaitedAction* tutorial = nullptr;
};

std::optional<Board> FindBoard(Game& game) {
  app::SceneContext* scene = game.CurrentScene();
  if (!scene || !scene->Scope()) return std::nullopt;
  Board b;
  b.scope = scene->Scope();
  b.level = b.scope->TryResolve<board::ILevelModel>();
  b.context = b.scope->TryResolve<board::IInteractionContext>();
  b.view = b.scope->TryResolve<board::ILevelViewTransform>();
  if (!b.level || !b.context || !b.view || !b.level->CurrentData()) return std::nullopt;
  b.busy = b.scope->ResolveAll<board::IStateContextMechanic>();
  b.animators = b.scope->TryResolve<board::IBlockAnimatorMediator>();
  b.loop = b.scope->TryResolve<board::IStateMechanicController>();
  b.ui = b.scope->TryResolve<ui::IUiController>();
  b.victory = b.scope->TryResolve<board::IVictoryController>();
  b.goalIcons = b.scope->TryResolve<board::IGoalAnimator>();
  b.tutorial = b.scope->TryResolve<board::IHardTutorialAwaitedAction>();
  return b;
}

bool Decided(const Board& b) { return b.victory && b.victory->State() != board::EGameState::UNKNOWN; }

// The board waits for the player: the begin's windows have closed and the moves run.
// A scripted tutorial may wait for the player before the moves run.
bool ReadyToPlay(const Board& b) {
  const bool tutorialWaits = b.tutorial && b.tutorial->AwaitedAction();
  if (b.loop && !b.loop->IsRun() && !tutorialWaits) return false;
  return !b.ui || (!b.ui->IsWindowSwitching() && b.ui->Current() == ui::EWindowType::MainWindow);
}

// A window of the level's begin stands open and the moves have not started.
bool WaitsForThePlayer(const Board& b) {
  if (!b.ui || b.ui->IsWindowSwitching()) return false;
  const ui::EWindowType w = b.ui->Current();
  return w != ui::EWindowType::MainWindow && w != ui::EWindowType::ShowTargets && b.loop && !b.loop->IsRun();
}

// Two seconds: enough to see the window in a visible run.
constexpr int kWindowPatience = 120;

// A decided level has shown its end: the reward after a win (past the completion and
// its tap-to-continue), the offer of moves or the replay after a loss.
bool ShowsItsEnd(const Board& b) {
  if (!b.ui || b.ui->IsWindowSwitching()) return false;
  const ui::EWindowType w = b.ui->Current();
  return w != ui::EWindowType::MainWindow && w != ui::EWindowType::LevelCompletion &&
         w != ui::EWindowType::TapToContinue;
}

// Nothing locked, no mechanic with pending work, no animation running.
bool Quiet(const Board& b) {
  if (b.context->StateMechanic() != board::EStateMechanic::Not) return false;
  if (!b.context->LockedFrames().empty()) return false;
  for (auto* busy : b.busy)
    if (busy->IsWorkContext()) return false;
  if (b.goalIcons && b.goalIcons->ActiveAnimationsCount() > 0) return false;
  return !b.animators || !b.animators->HaveAnimations();
}

// What keeps the board from settling, for the message of a board that never does.
std::string WhatIsBusy(const Board& b) {
  std::string why;
  auto add = [&why](const std::string& what) { why += (why.empty() ? "" : ", ") + what; };
  if (b.context->StateMechanic() != board::EStateMechanic::Not) add("the move loop is running");
  if (!b.context->LockedFrames().empty()) {
    std::string cells;
    for (const auto& [cell, lock] : b.context->LockedFrames()) {
      if (cells.size() > 80) break;
      cells += " " + std::to_string(cell.x) + "," + std::to_string(cell.y) +
               (lock.RunClient ? std::string(" by ") + typeid(*lock.RunClient).name() : "") +
               (lock.RunTimeUnlock >= 0.0f ? " (timed)" : "");
    }
    add(std::to_string(b.context->LockedFrames().size()) + " cells locked:" + cells);
  }
  for (auto* busy : b.busy)
    if (busy->IsWorkContext()) add(std::string("a mechanic works (") + typeid(*busy).name() + ")");
  if (b.goalIcons && b.goalIcons->ActiveAnimationsCount() > 0) add("goal icons fly");
  if (b.animators && b.animators->HaveAnimations()) add("blocks animate");
  if (b.ui)
    add("window " + std::to_string(static_cast<int>(b.ui->Current())) +
        (b.ui->IsWindowSwitching() ? " switching" : ""));
  return why;
}

// The window pixel of a cell's centre.
engine::Vec2 CellOnScreen(Game& game, const Board& b, Vector2Int cell) {
  auto& app = game.App();
  const engine::Vec3 world = b.view->TransformPosition(cell);
  const auto& scene = app.GetScene();
  const engine::Affine2 toScreen = engine::ViewMatrix(scene, engine::FindMainCamera(scene),
                                                      app.Platform().ScreenWidth(), app.Platform().ScreenHeight());
  return toScreen.Apply({world.x, world.y});
}

std::vector<std::vector<engine::PlatformEvent>> ActionFrames(Game& game, const Board& b, const PlayAction& a) {
  using T = engine::PlatformEvent::Type;
  const engine::Vec2 from = CellOnScreen(game, b, a.cell);
  std::vector<std::vector<engine::PlatformEvent>> frames;
  if (a.kind == PlayAction::Kind::Tap) {
    // Two taps a few frames apart: the first selects, the second on the selected block fires it.
    frames.push_back({Pointer(T::PointerMove, from), Pointer(T::PointerDown, from)});
    frames.push_back({Pointer(T::PointerUp, from)});
    frames.push_back({});
    frames.push_back({});
    frames.push_back({Pointer(T::PointerDown, from)});
    frames.push_back({Pointer(T::PointerUp, from)});
    return frames;
  }
  const engine::Vec2 to = CellOnScreen(game, b, a.cell + a.direction);
  frames.push_back({Pointer(T::PointerMove, from), Pointer(T::PointerDown, from)});
  constexpr int kDragFrames = 4;
  for (int i = 1; i <= kDragFrames; ++i) {
    const float t = static_cast<float>(i) / kDragFrames;
    frames.push_back({Pointer(T::PointerMove, from + (to - from) * t)});
  }
  frames.push_back({Pointer(T::PointerUp, to)});
  return frames;
}

std::string CellText(Vector2Int c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

// A data folder of its own, so a run never reads or changes the player's progress;
// empty when none can be made (the session removes only a folder it made).
std::string ScratchDataFolder(std::string& error) {
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  if (ec) base = ".";
  for (int i = 0; i < 1000; ++i) {
    auto dir = base / ("diner-play-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    if (std::filesystem::create_directory(dir, ec)) return dir.string();
    if (ec) break;
  }
  error = "cannot make a scratch data folder in " + base.string() + (ec ? ": " + ec.message() : std::string());
  return {};
}

const char* PlayStopSignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
  }
}

}  // namespace

engine::Result<std::vector<PlayAction>> ParsePlayActions(std::string_view text) {
  std::vector<PlayAction> actions;
  if (Trim(text).empty()) return actions;
  const auto parts = Split(text, ';');
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string where = "action " + std::to_string(i + 1);
    const std::string_view part = Trim(parts[i]);
    // A trailing separator is allowed; an empty action between two is not.
    if (part.empty() && i + 1 == parts.size()) break;
    const auto fields = Split(part, ',');
    if (fields.size() != 3)
      return engine::LoadError::At(where, "'" + std::string(part) + "' is not X,Y,up|down|left|right|tap");
    PlayAction a;
    if (!ParseInt(fields[0], a.cell.x) || !ParseInt(fields[1], a.cell.y))
      return engine::LoadError::At(where, "'" + std::string(part) + "': the cell needs two whole numbers");
    const std::string_view what = Trim(fields[2]);
    if (what == "tap") {
      a.kind = PlayAction::Kind::Tap;
    } else if (what == "up") {
      a.direction = {0, 1};
    } else if (what == "down") {
      a.direction = {0, -1};
    } else if (what == "left") {
      a.direction = {-1, 0};
    } else if (what == "right") {
      a.direction = {1, 0};
    } else {
      return engine::LoadError::At(where, "'" + std::string(what) + "' is not up, down, left, right or tap");
    }
    actions.push_back(a);
  }
  return actions;
}

// What the session keeps between frames.
struct PlaySession::State {
  PlayInputPlatform* input = nullptr;
  int framesSinceAction = 0;    // frames since the last action's input ended
  int quietFrames = 0;          // consecutive frames without any work on the board
  int waitingWindowFrames = 0;  // frames a begin window has stood open waiting for the player
  bool settledOnce = false;     // the board announced FreeMechanics since the action
  engine::Subscription settled;
  // The level scene found last, kept while that scene lasts; `settled` listens in it.
  std::optional<Board> board;
};

std::unique_ptr<PlaySession> PlaySession::Start(const PlayLevelOptions& options, std::string& error) {
  auto level = board::LoadLevelFile(options.levelFile);
  if (!level) {
    error = level.Error().Text();
    return nullptr;
  }
  const auto settings = engine::ApplicationSettings::Load(options.contentDir + "/settings/application.json");
  if (!settings) {
    error = settings.Error().Text();
    return nullptr;
  }
  std::unique_ptr<engine::IPlatform> inner;
  if (options.headless) {
    auto headless = std::make_unique<engine::HeadlessPlatform>(settings->windowWidth, settings->windowHeight);
    // Silent, but the clips' lengths time the level as with sound.
    headless->Audio().Roots().SetRoots({options.generatedContentDir, options.contentDir});
    headless->Video()->Roots().SetRoots({options.generatedContentDir, options.contentDir});
    inner = std::move(headless);
  } else {
    engine::SdlPlatformOptions sdl;
    sdl.vsync = !options.unpaced;
    sdl.title = settings->windowTitle;
    sdl.width = settings->windowWidth;
    sdl.height = settings->windowHeight;
    sdl.assetRoots = {options.generatedContentDir, options.contentDir};
    std::string why;
    auto window = engine::SdlPlatform::Create(sdl, &why);
    if (!window) {
      error = "cannot open the game window: " + why;
      return nullptr;
    }
    inner = std::move(window);
  }
  std::unique_ptr<PlaySession> session(new PlaySession());
  session->_state = std::make_unique<State>();
  session->_maxFramesPerAction = options.maxFramesPerAction;
  session->_maxAutoplayFrames = options.maxAutoplayFrames;
  session->_frameLimit = options.frames;
  session->_dataDir = ScratchDataFolder(error);
  if (session->_dataDir.empty()) return nullptr;
  session->_levelFile = options.levelFile;
  if (!options.input.empty()) inner = std::make_unique<engine::ScriptedInputPlatform>(std::move(inner), options.input);
  auto platform = std::make_unique<PlayInputPlatform>(std::move(inner));
  session->_state->input = platform.get();
  GameStart start;
  start.firstScene = app::ESceneType::CoreStory;
  start.playLevelFile = options.levelFile;
  start.playLevelSeed = options.seed;
  try {
    session->_game = std::make_unique<Game>(options.contentDir, session->_dataDir, std::move(platform),
                                            engine::SqliteKeyValueStore::InMemory(), nullptr, options.debug, start,
                                            options.generatedContentDir);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  return session;
}

PlaySession::~PlaySession() {
  if (_state) _state->settled.Reset();
  if (_game) _game->Shutdown();
  _game.reset();
  if (!_dataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }
}

void PlaySession::StepFrame() {
  _game->App().StepFrame(kFrame);
  ++_frame;
}

bool PlaySession::RunUntilSettled(const std::function<void()>& beforeFrame) {
  State& s = *_state;
  const int startFrame = _frame;
  for (;;) {
    if (beforeFrame) beforeFrame();
    StepFrame();
    if (_frameLimit > 0 && _frame >= _frameLimit) {
      _limitReached = true;
      return false;
    }
    if (_game->App().QuitRequested()) {
      _error = "the game was closed";
      return false;
    }
    app::SceneContext* scene = _game->CurrentScene();
    if (!s.board || !scene || s.board->scope != scene->Scope()) {
      s.settled.Reset();
      s.board = FindBoard(*_game);
      if (s.board) s.settled = s.board->context->OnFreeMechanics.Subscribe([&s](bool) { s.settledOnce = true; });
    }
    if (!s.board) {
      if (_frame - startFrame > _maxFramesPerAction) {
        _error = "the level scene did not load the level within " + std::to_string(_frame - startFrame) + " frames";
        return false;
      }
      continue;
    }
    const Board* b = &*s.board;
    if (!s.input->Idle()) continue;
    ++s.framesSinceAction;
    const bool decided = Decided(*b);
    const bool waiting = decided ? ShowsItsEnd(*b) : ReadyToPlay(*b);
    // A begin window that waits for the player (a one-screen tutorial) is closed as the
    // player would, once it has stood still for a moment; the targets close themselves.
    if (!decided && WaitsForThePlayer(*b)) {
      if (++s.waitingWindowFrames >= kWindowPatience) {
        b->ui->BackOnce();
        s.waitingWindowFrames = 0;
      }
    } else {
      s.waitingWindowFrames = 0;
    }
    // A decided level has settled once its end window stands: what the board still does
    // behind it (a reshuffle that gave up keeps its cells locked) changes nothing.
    // A tutorial that waits for a touch or a tool before the moves run has nothing to
    // settle: the board's loop has not started.
    const auto awaited = b->tutorial ? b->tutorial->AwaitedAction() : std::nullopt;
    const bool waitsOffBoard = awaited && awaited->kind != board::HardTutorialAwaitedAction::Kind::Swipe &&
                               awaited->kind != board::HardTutorialAwaitedAction::Kind::DoubleTap && b->loop &&
                               !b->loop->IsRun();
    s.quietFrames = waiting && (decided || Quiet(*b) || waitsOffBoard) ? s.quietFrames + 1 : 0;
    constexpr int kQuiet = 12;
    if (s.quietFrames >= kQuiet && (decided || s.settledOnce || s.framesSinceAction >= 2 * kQuiet)) return true;
    if (s.framesSinceAction > _maxFramesPerAction) {
      _error = "the board did not settle within " + std::to_string(_maxFramesPerAction) + " frames after " +
               (_played == 0 ? std::string("the level began") : "action " + std::to_string(_played)) + " (" +
               WhatIsBusy(*b) + ")";
      return false;
    }
  }
}

void PlaySession::RunToFrameLimit(const std::function<void()>& beforeFrame) {
  while (_frameLimit > 0 && _frame < _frameLimit && !_game->App().QuitRequested()) {
    if (beforeFrame) beforeFrame();
    StepFrame();
  }
}

bool PlaySession::Play(const PlayAction& a) {
  auto b = FindBoard(*_game);
  const std::string which = "action " + std::to_string(_played + 1);
  if (!b) {
    _error = which + ": the level is not loaded";
    return false;
  }
  if (Decided(*b)) {
    _error = which + ": the level has already ended";
    return false;
  }
  if (!b->level->CheckBounds(a.cell) || !b->level->HasFrameAt(a.cell)) {
    _error = which + ": the cell " + CellText(a.cell) + " is not on the board";
    return false;
  }
  if (!b->level->GetBlockOrDefault(a.cell)) {
    _error = which + ": the cell " + CellText(a.cell) + " holds no block";
    return false;
  }
  _state->input->Queue(ActionFrames(*_game, *b, a));
  ++_played;
  _state->framesSinceAction = 0;
  _state->quietFrames = 0;
  _state->settledOnce = false;
  return true;
}

bool PlaySession::Reload(std::shared_ptr<board::LevelData> level) {
  auto b = FindBoard(*_game);
  auto* record = b ? b->scope->TryResolve<board::PlayLevelRecord>() : nullptr;
  auto* loader = b ? b->scope->TryResolve<board::ILevelLoader>() : nullptr;
  if (!record || !loader || !level) {
    _error = "the level scene is not up to load another level";
    return false;
  }
  record->Set(std::move(level));
  loader->LoadLevel(_levelFile);
  _error.clear();
  _state->framesSinceAction = 0;
  _state->quietFrames = 0;
  _state->settledOnce = false;
  return true;
}

bool PlaySession::LevelDecided() {
  auto b = FindBoard(*_game);
  return b && Decided(*b);
}

std::optional<PlayAction> PlaySession::TutorialMove() {
  auto b = FindBoard(*_game);
  if (!b || !b->tutorial) return std::nullopt;
  const auto awaited = b->tutorial->AwaitedAction();
  if (!awaited) return std::nullopt;
  using Kind = board::HardTutorialAwaitedAction::Kind;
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
      for (board::IBlockModel* block : b->level->IterateLevel())
        if (block) {
          a.cell = block->Position();
          return a;
        }
      return std::nullopt;
    case Kind::SelectTool: {
      // The player who reached this level has the tool; its button is pressed as a tap on
      // it would, and the tutorial makes the tool free.
      auto* panel = b->scope->TryResolve<board::CoreToolPanelView>();
      auto* progress = b->scope->TryResolve<storage::IPlayerProgressStorage>();
      auto* unlocks = b->scope->TryResolve<economy::ICurrencyUnlockMediator>();
      if (!panel) return std::nullopt;
      if (progress && unlocks)
        for (const auto tool :
             {economy::ECurrencyType::Tool1, economy::ECurrencyType::Tool2, economy::ECurrencyType::Tool3})
          progress->SetLevel(std::max(progress->Level(), unlocks->GetRequiredLevel(tool)));
      const auto index = static_cast<std::size_t>(awaited->tool);
      if (index >= panel->Buttons().size() || !panel->Buttons()[index]) return std::nullopt;
      // A tap on the button's centre, as the player's finger: the board sees that press too.
      const engine::GameObject& button = panel->Buttons()[index]->Owner();
      engine::Canvas* canvas = engine::FindCanvas(button);
      const auto* rect = button.GetComponent<engine::RectTransform>();
      if (!canvas || !rect) return std::nullopt;
      const engine::Vec2 at = canvas->RootCanvas().ObjectToScreen(button).Apply(rect->GetRect().Center());
      using T = engine::PlatformEvent::Type;
      _state->input->Queue({{Pointer(T::PointerMove, at), Pointer(T::PointerDown, at)}, {Pointer(T::PointerUp, at)}});
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<PlayAction> PlaySession::BestMove() {
  if (auto scripted = TutorialMove()) return scripted;
  auto b = FindBoard(*_game);
  auto* analyzer = b ? b->scope->TryResolve<board::IBlockTipAnalyzer>() : nullptr;
  if (!analyzer) return std::nullopt;
  const auto tip = analyzer->FindBestMoveNow();
  if (!tip || !tip->MainBlock) return std::nullopt;
  PlayAction a;
  a.cell = tip->MainBlock->Position();
  a.direction = tip->SwipeDirection;
  a.kind = a.direction == Vector2Int{0, 0} ? PlayAction::Kind::Tap : PlayAction::Kind::Swipe;
  return a;
}

bool PlaySession::Autoplay(const std::function<void()>& beforeFrame) {
  const int start = _frame;
  // A board without a move reshuffles by itself after its search has run; a found move
  // the board refuses is a fault of the search, not of the level.
  constexpr int kNoMovePatience = 10;
  constexpr int kRefusedPatience = 5;
  int noMove = 0;
  int refused = 0;
  auto usedMoves = [this] {
    auto b = FindBoard(*_game);
    const auto* goals = b ? b->scope->TryResolve<board::ILevelGoalModel>() : nullptr;
    return goals ? goals->UsedMoves() : 0;
  };
  if (auto b = FindBoard(*_game); !b || !b->scope->TryResolve<board::IBlockTipAnalyzer>()) {
    _error = "the level scene has no move search to play with";
    return false;
  }
  while (!LevelDecided()) {
    if (_frame - start > _maxAutoplayFrames) {
      _error = "the level was still undecided after " + std::to_string(_frame - start) + " frames of autoplay";
      return false;
    }
    const auto move = BestMove();
    if (!move) {
      if (++noMove > kNoMovePatience) {
        _error = "no move was found and the board did not reshuffle";
        return false;
      }
      for (int i = 0; i < 30; ++i) {
        if (beforeFrame) beforeFrame();
        StepFrame();
      }
      _state->framesSinceAction = 0;
      if (!RunUntilSettled(beforeFrame)) return false;
      continue;
    }
    noMove = 0;
    const int before = usedMoves();
    if (!Play(*move)) return false;
    if (!RunUntilSettled(beforeFrame)) return false;
    if (usedMoves() == before && !LevelDecided()) {
      if (++refused > kRefusedPatience) {
        _error = "the board keeps refusing the found move " + CellText(move->cell) +
                 (move->kind == PlayAction::Kind::Tap ? " tap" : " to " + CellText(move->cell + move->direction));
        return false;
      }
    } else {
      refused = 0;
    }
  }
  return true;
}

std::vector<std::string> PlaySession::PrintBoard() {
  auto b = FindBoard(*_game);
  if (!b) return {};
  auto rows = board::BoardRows(*b->level);
  const auto* goals = b->scope->TryResolve<board::ILevelGoalModel>();
  rows.push_back("moves left " + std::to_string(goals ? goals->Moves() : b->level->CurrentData()->Moves));
  rows.push_back("counted moves " + std::to_string(goals ? goals->UsedMoves() : 0));
  std::string goalsRow = "goals";
  if (goals)
    for (board::EGoalType kind : goals->Goals())
      goalsRow += std::string(" ") + board::GoalTypeName(kind) + " " + std::to_string(goals->GetGoalAmountLeft(kind));
  rows.push_back(goalsRow);
  const auto* victory = b->scope->TryResolve<board::IVictoryController>();
  const board::EGameState state = victory ? victory->State() : board::EGameState::UNKNOWN;
  rows.push_back(std::string("state ") + (state == board::EGameState::WON    ? "WON"
                                          : state == board::EGameState::LOST ? "LOST"
                                                                             : "UNKNOWN"));
  return rows;
}

namespace {

int PlayLevelRun(const PlayLevelOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  auto session = PlaySession::Start(options, error);
  if (!session) {
    err << "diner: " << error << "\n";
    return 1;
  }
  auto& app = session->GetGame().App();
  const FramePacer pacer(!options.headless && !options.unpaced, kFrame);
  ScreenshotSchedule shots(app.Platform(), options.shots, options.screenshot, options.frames);
  auto beforeFrame = [&] {
    // A stop signal ends the run at the end of a frame, as it ends the game.
    if (CaughtStopSignal() != 0) app.Quit();
    const int frame = session->Frame();
    shots.BeforeFrame(frame);
    pacer.WaitForFrame(frame);
  };
  // A run a signal stopped did not do what it was asked: no board, 128 + the signal.
  auto stopped = [&] {
    const int signal = CaughtStopSignal();
    err << "diner: " << options.levelFile << ": stopped by " << PlayStopSignalName(signal) << " at frame "
        << session->Frame() << "\n";
    return 128 + signal;
  };
  auto fail = [&](int code) {
    if (CaughtStopSignal() != 0) return stopped();
    err << "diner: " << options.levelFile << ": " << session->Error() << "\n";
    return code;
  };
  // Reaching --frames ends the run where it stands, as for the game.
  auto settle = [&] { return session->RunUntilSettled(beforeFrame) || session->LimitReached(); };
  if (!settle()) return fail(3);
  if (options.autoplay) {
    if (!session->Autoplay(beforeFrame) && !session->LimitReached()) return fail(3);
  } else {
    for (std::size_t i = 0; i < options.actions.size(); ++i) {
      const PlayAction& action = options.actions[i];
      if (session->LimitReached()) break;
      if (session->LevelDecided()) {
        err << "diner: the level ended after action " << i << "; " << options.actions.size() - i
            << " more were not played\n";
        break;
      }
      if (!session->Play(action)) return fail(1);
      if (!settle()) return fail(3);
    }
  }
  session->RunToFrameLimit(beforeFrame);
  if (CaughtStopSignal() != 0) return stopped();
  if (options.printBoard || options.autoplay) {
    const auto rows = session->PrintBoard();
    // Autoplay prints the outcome rows that follow the board's rows.
    constexpr std::size_t kOutcomeRows = 4;
    const std::size_t first = options.printBoard || rows.size() < kOutcomeRows ? 0 : rows.size() - kOutcomeRows;
    for (std::size_t i = first; i < rows.size(); ++i) out << rows[i] << "\n";
    if (options.autoplay) out << "autoplay moves " << session->Played() << "\n";
  }
  // A shot missed or not written fails the run, as it does for the whole game.
  if (const std::string problem = shots.Problem(session->Frame()); !problem.empty()) {
    err << "diner: " << problem << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunPlayLevel(const PlayLevelOptions& options, std::ostream& out, std::ostream& err) {
  // Before the scratch folder exists, so no signal can leave it behind.
  CatchStopSignals();
  // The session, and with it the scratch folder, ends on every way out of the run.
  try {
    return PlayLevelRun(options, out, err);
  } catch (const std::exception& e) {
    err << "diner: " << options.levelFile << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace composition
