#include "composition/play_level.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>

#include "app/scene_context.h"
#include "board/engine/loop/interaction_context.h"
#include "board/engine/loop/mechanic.h"
#include "board/flow/level_data.h"
#include "board/flow/play_level_file.h"
#include "board/flow/print_level.h"
#include "board/goals/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/presentation/animation/block_animator.h"
#include "board/presentation/level_view/level_view.h"
#include "composition/game.h"
#include "engine/app/application.h"
#include "engine/app/application_settings.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/renderable.h"
#include "engine/storage/key_value_store.h"
#include "engine/web/web_requests.h"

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
  bool LastScreenshotOk() const override { return _inner->LastScreenshotOk(); }
  bool IsHeadless() const override { return _inner->IsHeadless(); }
  int ScreenWidth() const override { return _inner->ScreenWidth(); }
  int ScreenHeight() const override { return _inner->ScreenHeight(); }
  engine::IRenderer* GetRenderer() override { return _inner->GetRenderer(); }

 private:
  std::unique_ptr<engine::IPlatform> _inner;
  std::vector<std::vector<engine::PlatformEvent>> _queued;
};

engine::PlatformEvent Pointer(engine::PlatformEvent::Type type, engine::Vec2 at) {
  engine::PlatformEvent e;
  e.type = type;
  e.x = at.x;
  e.y = at.y;
  return e;
}

// The level scene as the player sees it.
struct Board {
  engine::di::Scope* scope = nullptr;
  board::ILevelModel* level = nullptr;
  board::IInteractionContext* context = nullptr;
  board::ILevelViewTransform* view = nullptr;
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
  return b;
}

// Nothing locked, no mechanic with pending work, no animation running.
bool Quiet(const Board& b) {
  if (b.context->StateMechanic() != board::EStateMechanic::Not) return false;
  if (!b.context->LockedFrames().empty()) return false;
  for (auto* busy : b.scope->ResolveAll<board::IStateContextMechanic>())
    if (busy->IsWorkContext()) return false;
  if (auto* animators = b.scope->TryResolve<board::IBlockAnimatorMediator>())
    if (animators->HaveAnimations()) return false;
  return true;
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

// A data folder of its own, so a run never reads or changes the player's progress.
std::string ScratchDataFolder() {
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  if (ec) base = ".";
  for (int i = 0; i < 1000; ++i) {
    auto dir = base / ("diner-play-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    if (std::filesystem::create_directory(dir, ec)) return dir.string();
  }
  return (base / "diner-play").string();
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

int RunPlayLevel(const PlayLevelOptions& options, std::ostream& out, std::ostream& err) {
  auto level = board::LoadLevelFile(options.levelFile);
  if (!level) {
    err << "diner: " << level.Error().Text() << "\n";
    return 1;
  }
  const std::string dataDir = ScratchDataFolder();
  try {
    const auto settings = engine::ApplicationSettings::Load(options.contentDir + "/settings/application.json");
    if (!settings) {
      err << "diner: " << settings.Error().Text() << "\n";
      return 1;
    }
    std::unique_ptr<engine::IPlatform> inner;
    if (options.headless) {
      inner = std::make_unique<engine::HeadlessPlatform>(settings->windowWidth, settings->windowHeight);
    } else {
      engine::SdlPlatformOptions sdl;
      sdl.title = settings->windowTitle;
      sdl.width = settings->windowWidth;
      sdl.height = settings->windowHeight;
      sdl.assetRoots = {options.generatedContentDir, options.contentDir};
      std::string error;
      auto window = engine::SdlPlatform::Create(sdl, &error);
      if (!window) {
        err << "diner: cannot open the game window: " << error << "\n";
        return 1;
      }
      inner = std::move(window);
    }
    auto platform = std::make_unique<PlayInputPlatform>(std::move(inner));
    PlayInputPlatform& input = *platform;
    GameStart start;
    start.firstScene = app::ESceneType::CoreStory;
    start.playLevelFile = options.levelFile;
    start.playLevelSeed = options.seed;
    Game game(options.contentDir, dataDir, std::move(platform), engine::SqliteKeyValueStore::InMemory(), nullptr,
              options.debug, start);
    auto& app = game.App();

    std::size_t next = 0;       // the next action to play
    int framesSinceAction = 0;  // frames since the last action's input ended
    int quietFrames = 0;        // consecutive frames without any work on the board
    bool settledOnce = false;   // the board announced FreeMechanics since the action
    int frame = 0;
    engine::Subscription settled;
    engine::di::Scope* watched = nullptr;  // the scene scope `settled` listens in
    // A board that never settled in time, or a cell that holds no block.
    std::string failure;
    int failureCode = 0;
    bool done = false;

    auto step = [&] {
      app.StepFrame(kFrame);
      ++frame;
      auto b = FindBoard(game);
      if (!b) {
        if (frame > options.maxFramesPerAction) {
          failure = "the level scene did not load the level within " + std::to_string(frame) + " frames";
          failureCode = 3;
        }
        return;
      }
      if (watched != b->scope) {
        watched = b->scope;
        settled = b->context->OnFreeMechanics.Subscribe([&](bool) { settledOnce = true; });
      }
      if (!input.Idle()) return;
      ++framesSinceAction;
      quietFrames = Quiet(*b) ? quietFrames + 1 : 0;
      // Settled: the board announced it, or nothing at all started (a refused swipe)
      // and it stayed quiet for a while.
      constexpr int kQuiet = 12;
      const bool rest = quietFrames >= kQuiet && (settledOnce || framesSinceAction >= 2 * kQuiet);
      if (!rest) {
        if (framesSinceAction > options.maxFramesPerAction) {
          failure = "the board did not settle within " + std::to_string(options.maxFramesPerAction) + " frames after " +
                    (next == 0 ? std::string("the level began") : "action " + std::to_string(next));
          failureCode = 3;
        }
        return;
      }
      if (next == options.actions.size()) {
        done = true;
        return;
      }
      const PlayAction& a = options.actions[next];
      if (!b->level->CheckBounds(a.cell) || !b->level->HasFrameAt(a.cell)) {
        failure = "action " + std::to_string(next + 1) + ": the cell " + CellText(a.cell) + " is not on the board";
        failureCode = 1;
        return;
      }
      if (!b->level->GetBlockOrDefault(a.cell)) {
        failure = "action " + std::to_string(next + 1) + ": the cell " + CellText(a.cell) + " holds no block";
        failureCode = 1;
        return;
      }
      input.Queue(ActionFrames(game, *b, a));
      ++next;
      framesSinceAction = 0;
      quietFrames = 0;
      settledOnce = false;
    };

    const auto started = std::chrono::steady_clock::now();
    while (!done && failure.empty() && !app.QuitRequested()) {
      if (!options.screenshot.empty() && options.frames > 0 && frame == options.frames - 1)
        app.Platform().RequestScreenshot(options.screenshot);
      step();
      if (options.frames > 0 && frame >= options.frames) break;
      if (!options.headless) {
        // Visible at normal speed; the game still advances by the fixed frame.
        std::this_thread::sleep_until(started + std::chrono::duration<double>(frame * kFrame));
      }
    }
    settled.Reset();
    if (!failure.empty()) {
      err << "diner: " << options.levelFile << ": " << failure << "\n";
      game.Shutdown();
      return failureCode;
    }
    if (options.printBoard) {
      auto b = FindBoard(game);
      if (!b) {
        err << "diner: " << options.levelFile << ": the level did not load\n";
        game.Shutdown();
        return 1;
      }
      for (const auto& row : board::BoardRows(*b->level)) out << row << "\n";
      const auto* goals = b->scope->TryResolve<board::ILevelGoalModel>();
      out << "moves left " << (goals ? goals->Moves() : b->level->CurrentData()->Moves) << "\n";
      out << "counted moves " << (goals ? goals->UsedMoves() : 0) << "\n";
    }
    const bool screenshotOk = options.screenshot.empty() || app.Platform().LastScreenshotOk();
    game.Shutdown();
    if (!screenshotOk) {
      err << "diner: the screenshot '" << options.screenshot << "' was not written\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    err << "diner: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace composition
