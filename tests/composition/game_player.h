#pragma once
// The whole game of a player on a data folder, its window headless, offline, touched as a
// finger touches it: taps on interface objects, swipes from cell to cell on the board.
// With DINER_TOUCH_LOG=FILE each touch is appended to FILE as the game's --tap or --swipe
// option, at the frame it is made at, so a shot script can replay a whole-game test in
// the real window.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "board/loop/interaction_context.h"
#include "board/ports/block_animator.h"
#include "board/ports/level_view.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "ui/windows/ui_controller.h"

namespace composition::testing {

inline engine::PlatformEvent Pointer(engine::PlatformEvent::Type type, engine::Vec2 at) {
  return engine::PointerEvent(type, at.x, at.y);
}

class Player {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Without `prefs`, the store of the data folder, as the game opens it.
  explicit Player(const std::filesystem::path& dataDir, std::unique_ptr<engine::IKeyValueStore> prefs = nullptr) {
    GameOptions options;
    options.contentDir = DINER_CONTENT_DIR;
    options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
    options.headless = true;
    options.clock = fakes::GameClockStart();
    std::string error;
    auto window = MakeGamePlatform(options, fakes::GameSettings(), dataDir.string(), error);
    _window = static_cast<engine::HeadlessPlatform*>(window.get());
    if (!prefs) prefs = OpenPrefs(dataDir.string());
    // As a scripted run of the game does, so a replay of these touches shows this run.
    engine::FixLooseSeeds(GameOptions::kScriptedRandomSeed);
    auto web = std::make_unique<fakes::FakeWebRequests>();
    _web = web.get();
    _game = std::make_unique<Game>(DINER_CONTENT_DIR, dataDir.string(), std::move(window), std::move(prefs),
                                   std::move(web), false, GameStart{}, DINER_GENERATED_CONTENT_DIR);
    _game->SeedSharedRandom(GameOptions::kScriptedRandomSeed);
  }

  // What the game has played, silent as it is.
  const engine::NullAudioDevice& Sounds() { return _window->Audio(); }
  // The game's requests, open until the test answers them (offline: nobody does).
  fakes::FakeWebRequests& Web() { return *_web; }

  Game& game() { return *_game; }
  engine::di::Scope& Project() { return _game->Project().Scope(); }
  engine::di::Scope& Scene() { return *_game->CurrentScene()->Scope(); }
  bool SceneRuns(app::ESceneType type) {
    return _game->CurrentSceneType() == type && _game->CurrentScene() && _game->CurrentScene()->IsRunning();
  }

  // `watch` looks at the game after every frame stepped from now on.
  void Watch(std::function<void()> watch) { _watch = std::move(watch); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      _game->App().Step(1, kFrame);
      ++_frames;
      if (_watch) _watch();
    }
  }
  // The frames stepped since the start: the frame number of the game's --frames count.
  int Frames() const { return _frames; }
  // A line in the touch log (a comment: "# ..."), when there is one.
  void Note(const std::string& line) {
    if (const char* file = std::getenv("DINER_TOUCH_LOG"); file && *file) {
      if (std::FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
      }
    }
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // The named object of the scene shown now, when it is on screen.
  engine::GameObject* Shown(const char* name) {
    auto* scene = _game->CurrentScene();
    auto* object = scene ? scene->Owner().FindDeep(name) : nullptr;
    return object && object->ActiveInHierarchy() ? object : nullptr;
  }

  // The named object is on screen and a touch on its centre reaches it (not while it
  // fades in, nor under a window or a blocker).
  bool TakesTouch(const char* name) { return TakesTouch(Shown(name)); }
  bool TakesTouch(const engine::GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    const auto hit = _game->Events().Raycast(OnScreen(*object));
    for (auto* o = hit ? hit->object : nullptr; o; o = o->Parent())
      if (o == object) return true;
    return false;
  }

  // Half a second's look, then a finger down and up on one frame at a window pixel.
  // (The looks give scripts/first-day-shots.sh, which replays the first session's
  // touches at their frames, room: its move search draws from the shared random source,
  // so the board's effects may end a few frames apart from the replay's.)
  void TapAt(engine::Vec2 at) {
    Step(30);
    TouchAt(at);
  }
  // The same look, then the tap only when the object still takes it: a button that went
  // meanwhile (a dialog skipped on its own) is not a touch on what lies under it.
  void Tap(const engine::GameObject& object) {
    const engine::WeakRef<engine::GameObject> target = object.Weak();
    Step(30);
    if (const engine::GameObject* still = target.Get(); still && TakesTouch(still)) TouchAt(OnScreen(*still));
  }
  // A finger down and up on one frame at a window pixel, at once.
  void TouchAt(engine::Vec2 at) {
    // On whole pixels, as the log has them, so a replay touches exactly here.
    at = Pixel(at);
    Note("--tap " + PixelText(at) + "@" + std::to_string(_frames));
    using PointerType = engine::PlatformEvent::Type;
    for (auto type : {PointerType::PointerMove, PointerType::PointerDown, PointerType::PointerUp})
      _window->Inject(Pointer(type, at));
    Step();
  }
  // A finger held still at a window pixel for `seconds`, then lifted.
  void HoldAt(engine::Vec2 at, float seconds) {
    using PointerType = engine::PlatformEvent::Type;
    at = Pixel(at);
    _window->Inject(Pointer(PointerType::PointerMove, at));
    _window->Inject(Pointer(PointerType::PointerDown, at));
    Step(static_cast<int>(std::lround(seconds * 60.0f)));
    _window->Inject(Pointer(PointerType::PointerUp, at));
    Step();
  }
  // The centre of an interface object on the screen.
  static engine::Vec2 OnScreen(const engine::GameObject& object) {
    engine::Canvas* canvas = engine::FindCanvas(object);
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!canvas || !rect) {
      ADD_FAILURE() << object.Name() << " is not on a canvas";
      return {};
    }
    return canvas->RootCanvas().ObjectToScreen(object).Apply(rect->GetRect().Center());
  }
  // The window pixel of a board cell's centre.
  engine::Vec2 CellOnScreen(board::Vector2Int cell) {
    const engine::Vec3 world = Scene().Resolve<board::ILevelViewTransform>().TransformPosition(cell);
    const auto& scene = _game->App().GetScene();
    const engine::Affine2 toScreen =
        engine::ViewMatrix(scene, engine::FindMainCamera(scene), _window->ScreenWidth(), _window->ScreenHeight());
    return toScreen.Apply({world.x, world.y});
  }
  // A finger pressed on the cell, dragged over a few frames onto its neighbour, lifted.
  void Swipe(board::Vector2Int cell, board::Vector2Int direction) {
    using PointerType = engine::PlatformEvent::Type;
    const engine::Vec2 from = Pixel(CellOnScreen(cell));
    const engine::Vec2 to = Pixel(CellOnScreen(cell + direction));
    Note("--swipe " + PixelText(from) + "," + PixelText(to) + "@" + std::to_string(_frames));
    _window->Inject(Pointer(PointerType::PointerMove, from));
    _window->Inject(Pointer(PointerType::PointerDown, from));
    Step();
    constexpr int kDragFrames = 4;
    for (int i = 1; i <= kDragFrames; ++i) {
      _window->Inject(Pointer(PointerType::PointerMove, from + (to - from) * (static_cast<float>(i) / kDragFrames)));
      Step();
    }
    _window->Inject(Pointer(PointerType::PointerUp, to));
    Step();
  }

 private:
  static engine::Vec2 Pixel(engine::Vec2 at) { return {std::round(at.x), std::round(at.y)}; }
  // The nearest window pixel, as --tap and --swipe take it.
  static std::string PixelText(engine::Vec2 at) {
    return std::to_string(static_cast<int>(std::lround(at.x))) + "," +
           std::to_string(static_cast<int>(std::lround(at.y)));
  }

  engine::HeadlessPlatform* _window = nullptr;
  fakes::FakeWebRequests* _web = nullptr;
  int _frames = 0;
  std::function<void()> _watch;
  std::unique_ptr<Game> _game;
};

// The board waits for the player's move: nothing moves, nothing is locked, no window.
inline bool BoardAtRest(engine::di::Scope& scene) {
  auto& context = scene.Resolve<board::IInteractionContext>();
  auto& ui = scene.Resolve<ui::IUiController>();
  auto* animators = scene.TryResolve<board::IBlockAnimatorMediator>();
  return context.StateMechanic() == board::EStateMechanic::Not && context.LockedFrames().empty() &&
         (!animators || !animators->HaveAnimations()) && !ui.IsWindowSwitching() &&
         ui.Current() == ui::EWindowType::MainWindow;
}

}  // namespace composition::testing
