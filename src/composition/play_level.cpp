// The headless player: a level played through the real input path at a fixed step.
//
// Sections:
//   text parsing       trim, whole numbers, split
//   input              pointer events played into the platform, a cell's window pixel
//   scratch and stops  the run's own data folder, the names of stop signals
//   actions and seeds  the --moves and seed range texts read
//   the session        start, frames, settling, actions, reloads, the best move, autoplay
//   the run            the command line run, its guard and its stop on a signal

#include "composition/play_level.h"

#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "app/scene_context.h"
#include "board/flow/presentation/play_level_probe.h"
#include "board/loading/play_level_file.h"
#include "composition/frame_pacer.h"
#include "composition/game.h"
#include "composition/layout_check.h"
#include "composition/screen_expectations.h"
#include "composition/screenshot_schedule.h"
#include "engine/app/application.h"
#include "engine/app/application_settings.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/files/folder_lock.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/renderable.h"
#include "engine/storage/key_value_store.h"
#include "engine/web/web_requests.h"

namespace composition {

// ---- text parsing ----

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

// ---- input ----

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
  bool IsScripted() const override { return true; }
  int ScreenWidth() const override { return _inner->ScreenWidth(); }
  int ScreenHeight() const override { return _inner->ScreenHeight(); }
  engine::IRenderer* GetRenderer() override { return _inner->GetRenderer(); }
  engine::IAudioDevice& Audio() override { return _inner->Audio(); }
  engine::IVideoDevice* Video() override { return _inner->Video(); }
  std::optional<engine::DateTime> FixedClockStart() const override { return _inner->FixedClockStart(); }

 private:
  std::unique_ptr<engine::IPlatform> _inner;
  std::vector<std::vector<engine::PlatformEvent>> _queued;
};

engine::PlatformEvent Pointer(engine::PlatformEvent::Type type, engine::Vec2 at) {
  return engine::PointerEvent(type, at.x, at.y);
}

// The window pixel of a cell's centre.
engine::Vec2 CellOnScreen(Game& game, board::IPlayLevelProbe& probe, Vector2Int cell) {
  auto& app = game.App();
  const engine::Vec3 world = probe.CellPosition(cell);
  const auto& scene = app.GetScene();
  const engine::Affine2 toScreen = engine::ViewMatrix(scene, engine::FindMainCamera(scene),
                                                      app.Platform().ScreenWidth(), app.Platform().ScreenHeight());
  return toScreen.Apply({world.x, world.y});
}

std::vector<std::vector<engine::PlatformEvent>> ActionFrames(Game& game, board::IPlayLevelProbe& probe,
                                                             const PlayAction& a) {
  using T = engine::PlatformEvent::Type;
  const engine::Vec2 from = CellOnScreen(game, probe, a.cell);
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
  const engine::Vec2 to = CellOnScreen(game, probe, a.cell + a.direction);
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

// ---- scratch and stops ----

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

// ---- actions and seeds ----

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

std::optional<std::pair<int, int>> ParseSeedRange(std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::int32_t first = 0, last = 0;
  if (!ParseInt(text.substr(0, dash), first) || !ParseInt(text.substr(dash + 1), last)) return std::nullopt;
  if (first < 0 || last < first) return std::nullopt;
  return std::pair<int, int>{first, last};
}

// ---- the session ----

// What the session keeps between frames.
struct PlaySession::State {
  PlayInputPlatform* input = nullptr;
  // The level scene found last, kept while that scene lasts.
  engine::di::Scope* scope = nullptr;
  board::IPlayLevelProbe* probe = nullptr;
};

std::unique_ptr<PlaySession> PlaySession::Start(const PlayLevelOptions& options, std::string& error) {
  auto level = board::LoadPlayLevel(options.levelFile, options.seed);
  if (!level) {
    error = level.Error().Text();
    return nullptr;
  }
  const auto settings = engine::ApplicationSettings::Load(options.contentDir + "/settings/application.json");
  if (!settings) {
    error = settings.Error().Text();
    return nullptr;
  }
  std::unique_ptr<PlaySession> session(new PlaySession());
  session->_state = std::make_unique<State>();
  session->_maxFramesPerAction = options.maxFramesPerAction;
  session->_maxAutoplayFrames = options.maxAutoplayFrames;
  session->_frameLimit = options.frames;
  // A given data folder is played on and kept (a shot of a player's own save); without
  // one, a scratch folder and a store in memory, both gone with the session.
  session->_keepDataDir = !options.dataDir.empty();
  session->_dataDir = session->_keepDataDir ? options.dataDir : ScratchDataFolder(error);
  if (session->_dataDir.empty()) return nullptr;
  if (session->_keepDataDir) {
    std::filesystem::create_directories(session->_dataDir);
    // One game at a time on a player's folder, as the game itself holds it.
    auto lock = engine::FolderLock::Acquire(session->_dataDir + "/" + kDataFolderLockName);
    if (!lock && lock.heldElsewhere) {
      error = "another game is already running on the data folder " + session->_dataDir + " (" + lock.error + ")";
      return nullptr;
    }
    session->_lock = std::move(lock.lock);
  }
  std::unique_ptr<engine::IPlatform> inner;
  if (options.headless) {
    const bool sized = options.headlessWidth > 0 && options.headlessHeight > 0;
    auto headless = std::make_unique<engine::HeadlessPlatform>(sized ? options.headlessWidth : settings->windowWidth,
                                                               sized ? options.headlessHeight : settings->windowHeight);
    // Silent, but the clips' lengths time the level as with sound.
    headless->Audio().Roots().SetRoots({options.generatedContentDir, options.contentDir});
    headless->Video()->Roots().SetRoots({options.generatedContentDir, options.contentDir});
    headless->SetFixedClockStart(options.clock);
    inner = std::move(headless);
  } else {
    engine::SdlPlatformOptions sdl;
    sdl.vsync = !options.unpaced;
    // Nobody watches an unpaced run: only the frames it shoots are drawn.
    sdl.drawOnlyShotFrames = options.unpaced;
    sdl.title = settings->windowTitle;
    sdl.width = settings->windowWidth;
    sdl.height = settings->windowHeight;
    // The packs cached in the data folder draw as in the game.
    sdl.assetRoots = GameAssetRoots(options.generatedContentDir, options.contentDir, session->_dataDir);
    sdl.fixedClockStart = options.clock;
    std::string why;
    auto window = engine::SdlPlatform::Create(sdl, &why);
    if (!window) {
      error = "cannot open the game window: " + why;
      return nullptr;
    }
    inner = std::move(window);
  }
  std::unique_ptr<engine::IKeyValueStore> prefs;
  if (session->_keepDataDir)
    prefs = OpenPrefs(session->_dataDir);
  else
    prefs = engine::SqliteKeyValueStore::InMemory();
  if (!prefs) {
    error = "cannot open the store of " + session->_dataDir;
    return nullptr;
  }
  if (!options.input.empty()) inner = std::make_unique<engine::ScriptedInputPlatform>(std::move(inner), options.input);
  auto platform = std::make_unique<PlayInputPlatform>(std::move(inner));
  session->_state->input = platform.get();
  GameStart start;
  start.firstScene = app::ESceneType::CoreStory;
  start.playLevel = std::move(*level);
  // The level's seed also seeds the draws beside the board (hint choices, effects, the
  // looks' generators), so a seeded run repeats draw for draw; so does a scripted one
  // without it, from the scripted seed (the level keeps its own seed).
  const std::optional<std::int32_t> drawSeed = options.seed ? options.seed
                                               : options.Scripted() || !options.actions.empty() || options.autoplay
                                                   ? std::optional<std::int32_t>(GameOptions::kScriptedRandomSeed)
                                                   : std::nullopt;
  if (drawSeed) engine::FixLooseSeeds(static_cast<std::uint32_t>(*drawSeed));
  start.randomSeed = drawSeed;
  try {
    session->_game =
        std::make_unique<Game>(options.contentDir, session->_dataDir, std::move(platform), std::move(prefs), nullptr,
                               options.debug, std::move(start), options.generatedContentDir);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  if (drawSeed) session->_game->SeedSharedRandom(*drawSeed);
  return session;
}

PlaySession::~PlaySession() {
  if (_game) _game->Shutdown();
  _game.reset();
  if (!_dataDir.empty() && !_keepDataDir) {
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }
}

void PlaySession::StepFrame() {
  _game->App().StepFrame(kFrame);
  ++_frame;
}

board::IPlayLevelProbe* PlaySession::LoadedProbe() {
  app::SceneContext* scene = _game->CurrentScene();
  if (!scene || !scene->Scope()) return nullptr;
  auto* probe = scene->Scope()->TryResolve<board::IPlayLevelProbe>();
  return probe && probe->Loaded() ? probe : nullptr;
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
    if (!s.probe || !scene || s.scope != scene->Scope()) {
      s.probe = LoadedProbe();
      s.scope = s.probe ? scene->Scope() : nullptr;
    }
    if (!s.probe) {
      if (_frame - startFrame > _maxFramesPerAction) {
        _error = "the level scene did not load the level within " + std::to_string(_frame - startFrame) + " frames";
        return false;
      }
      continue;
    }
    if (!s.input->Idle()) continue;
    if (s.probe->ObserveFrame()) return true;
    if (s.probe->FramesSinceAction() > _maxFramesPerAction) {
      _error = "the board did not settle within " + std::to_string(_maxFramesPerAction) + " frames after " +
               (_played == 0 ? std::string("the level began") : "action " + std::to_string(_played)) + " (" +
               s.probe->WhatIsBusy() + ")";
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
  auto* probe = LoadedProbe();
  const std::string which = "action " + std::to_string(_played + 1);
  if (!probe) {
    _error = which + ": the level is not loaded";
    return false;
  }
  if (probe->Decided()) {
    _error = which + ": the level has already ended";
    return false;
  }
  switch (probe->CheckCell(a.cell)) {
    case board::EPlayCell::OffBoard:
      _error = which + ": the cell " + CellText(a.cell) + " is not on the board";
      return false;
    case board::EPlayCell::Empty: _error = which + ": the cell " + CellText(a.cell) + " holds no block"; return false;
    case board::EPlayCell::Playable: break;
  }
  _state->input->Queue(ActionFrames(*_game, *probe, a));
  ++_played;
  probe->ActionPlayed();
  return true;
}

bool PlaySession::Reload(std::shared_ptr<board::LevelData> level) {
  auto* probe = LoadedProbe();
  if (!probe || !probe->Reload(std::move(level))) {
    _error = "the level scene is not up to load another level";
    return false;
  }
  _error.clear();
  return true;
}

bool PlaySession::LevelDecided() {
  auto* probe = LoadedProbe();
  return probe && probe->Decided();
}

std::optional<PlayAction> PlaySession::BestMove() {
  auto* probe = LoadedProbe();
  if (!probe) return std::nullopt;
  if (const auto button = probe->AwaitedToolButton()) {
    // A tap on the button, as the player's finger.
    using T = engine::PlatformEvent::Type;
    _state->input->Queue(
        {{Pointer(T::PointerMove, *button), Pointer(T::PointerDown, *button)}, {Pointer(T::PointerUp, *button)}});
  }
  return probe->BestMove();
}

bool PlaySession::Autoplay(const std::function<void()>& outerBeforeFrame) {
  // The moves are read the frame the level is decided: a win then turns the leftover
  // moves into rockets, and the board printed at the end shows none left.
  auto noteDecision = [this] {
    if (_decidedUsedMoves >= 0 || !LevelDecided()) return;
    auto* probe = LoadedProbe();
    _decidedUsedMoves = probe->UsedMoves();
    _decidedMovesLeft = probe->MovesLeft();
  };
  const std::function<void()> beforeFrame = [&] {
    if (outerBeforeFrame) outerBeforeFrame();
    noteDecision();
  };
  const int start = _frame;
  // A board without a move reshuffles by itself after its search has run; a found move
  // the board refuses is a fault of the search, not of the level.
  constexpr int kNoMovePatience = 10;
  constexpr int kRefusedPatience = 5;
  int noMove = 0;
  int refused = 0;
  auto usedMoves = [this] {
    auto* probe = LoadedProbe();
    return probe ? probe->UsedMoves() : 0;
  };
  if (auto* probe = LoadedProbe(); !probe || !probe->HasMoveSearch()) {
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
      // The wait for a reshuffle is not the board's fault (a scene that changed meanwhile
      // is looked at afresh anyway).
      app::SceneContext* scene = _game->CurrentScene();
      if (_state->probe && scene && scene->Scope() == _state->scope) _state->probe->RestartPatience();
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
  noteDecision();
  return true;
}

std::vector<std::string> PlaySession::PrintBoard() {
  auto* probe = LoadedProbe();
  return probe ? probe->PrintBoard() : std::vector<std::string>{};
}

// ---- the run ----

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
  ScreenExpectations expectations(options.expectations);
  LayoutCheck layout;
  auto beforeFrame = [&] {
    // A stop signal ends the run at the end of a frame, as it ends the game.
    if (CaughtStopSignal() != 0) app.Quit();
    const int frame = session->Frame();
    if (frame > 0) expectations.AfterFrame(app.GetScene(), frame - 1);
    if (frame > 0 && options.checkLayout && shots.ShotPending()) layout.AfterShotFrame(app.GetScene(), frame - 1);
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
    if (options.autoplay)
      out << "autoplay moves " << session->Played() << " used " << session->DecidedUsedMoves() << " left "
          << session->DecidedMovesLeft() << "\n";
  }
  // A shot missed or not written fails the run, as it does for the whole game.
  if (const std::string problem = shots.Problem(session->Frame()); !problem.empty()) {
    err << "diner: " << problem << "\n";
    return 1;
  }
  if (session->Frame() > 0) expectations.AfterFrame(app.GetScene(), session->Frame() - 1);
  if (const std::string problem = expectations.Problem(); !problem.empty()) {
    err << "diner: " << problem << "\n";
    return 1;
  }
  if (options.checkLayout && shots.ShotPending()) layout.AfterShotFrame(app.GetScene(), session->Frame() - 1);
  if (const std::string problem = layout.Problem(); !problem.empty()) {
    err << "diner: " << problem << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

namespace {
int GuardedPlayLevelRun(const PlayLevelOptions& options, std::ostream& out, std::ostream& err) {
  // The session, and with it the scratch folder, ends on every way out of the run.
  try {
    return PlayLevelRun(options, out, err);
  } catch (const std::exception& e) {
    err << "diner: " << options.levelFile << ": " << e.what() << "\n";
    return 1;
  }
}
}  // namespace

int RunPlayLevel(const PlayLevelOptions& options, std::ostream& out, std::ostream& err) {
  // Before the scratch folder exists, so no signal can leave it behind.
  CatchStopSignals();
  engine::Files::FailWritesPastTheSizeLimit();
  if (!options.seeds) return GuardedPlayLevelRun(options, out, err);
  // The process starts once; each seed still gets a game, folder and store of its own.
  int firstFailure = 0;
  for (std::int64_t seed = options.seeds->first; seed <= options.seeds->second; ++seed) {
    PlayLevelOptions one = options;
    one.seeds.reset();
    one.seed = static_cast<int>(seed);
    out << "seed " << seed << "\n";
    const int code = GuardedPlayLevelRun(one, out, err);
    out << "exit " << code << "\n";
    if (CaughtStopSignal() != 0) return code;
    if (firstFailure == 0) firstFailure = code;
  }
  return firstFailure;
}

}  // namespace composition
