#pragma once
// Starts the game: engine services, the project scope, the first scene; runs the
// frame loop; tears everything down in order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_context.h"
#include "app/scene_type.h"
#include "composition/features.h"
#include "engine/app/scripted_input.h"
#include "engine/core/date_time.h"

namespace engine {
struct ApplicationSettings;
class Application;
class IPlatform;
class IKeyValueStore;
class IWebRequests;
class TemplateLibrary;
class EventSystem;
}  // namespace engine

namespace board {
class PlayLevelRecord;
}

namespace composition {

class ProjectContext;

struct GameOptions {
  std::string contentDir;
  std::string generatedContentDir;
  std::string dataDir;  // empty: the platform's per-user data folder
  bool headless = false;
  int frames = -1;         // negative: until the window closes
  std::string screenshot;  // written from the last frame when set
  // Further screenshots along the way: a file at each frame, in frame order.
  std::vector<std::pair<int, std::string>> shots;
  // Texts the screen must show after a frame (frame, text), or the run fails.
  std::vector<std::pair<int, std::string>> expectations;
  // At each shot, the open windows' layout must fit (composition/layout_check.h), or the
  // run fails naming each fault.
  bool checkLayout = false;
  // Key presses, taps and swipes played in at their frames (screenshots, smoke tests).
  // A run with scripted input or shots advances by the fixed frame time, paced to real
  // time, so the same frame shows the same picture on every machine.
  std::vector<engine::ScriptedInputStep> input;
  // A scripted run in a window steps as fast as the machine allows instead of at real
  // time (CI); a run with only this is scripted too.
  bool unpaced = false;
  // The shared random source's seed of a scripted run.
  static constexpr std::int32_t kScriptedRandomSeed = 1;
  // Where the game's clock starts (the wall-clock time before the saved offset); from
  // there it runs with the frames, so a scripted run shows the same dates at midnight
  // and a year from now. Nothing: the machine's clock.
  std::optional<engine::DateTime> clock;
  // A run a script drives (scripted input or shots, an unpaced window, a set clock): its
  // draws beside the board start from kScriptedRandomSeed, the same on every run.
  bool Scripted() const { return !input.empty() || !shots.empty() || unpaced || clock.has_value(); }
  bool debug = false;  // the debug flag on, whatever the settings say
  // The level editor's scene instead of the scene list's first (`--edit-level [FILE]`),
  // with FILE opened as Open would when one is named.
  bool editLevel = false;
  std::optional<std::string> editLevelFile;
  // The window's size instead of the settings' (0: the settings'); the editor is a
  // desktop tool that opens landscape.
  int windowWidth = 0;
  int windowHeight = 0;
};

// The editor's window: its panels stand beside the drawing and the played board.
inline constexpr int kEditorWindowWidth = 1600;
inline constexpr int kEditorWindowHeight = 900;

// Where the game starts: the scene list's first scene, or another one directly (the
// headless player starts in the story level scene with the level it read).
struct GameStart {
  std::optional<app::ESceneType> firstScene;
  // The level the story level scene plays instead of the player's next one.
  std::shared_ptr<board::PlayLevelRecord> playLevel;
  // The level file the editor scene opens (`diner --edit-level FILE`).
  std::optional<std::string> editLevel;
  // The shared random source seeded before the first scene starts (a scripted or seeded
  // run), so what that scene draws while the game is built repeats as well.
  std::optional<std::int32_t> randomSeed;
};

// The running game. Tests make one with a headless platform, an in-memory store and
// scripted web requests, and step it frame by frame.
class Game {
 public:
  // Throws std::runtime_error (or engine::TemplateError) naming the file and the
  // problem when the content cannot be read. `debug` turns the debug flag on.
  // `dataDir` receives what the game writes besides the store (the fetched
  // configuration, the analytics log). `generatedContentDir` holds what the build made,
  // the content packs served offline among it; without it only cached packs are served.
  Game(const std::string& contentDir, const std::string& dataDir, std::unique_ptr<engine::IPlatform> platform,
       std::unique_ptr<engine::IKeyValueStore> prefs, std::unique_ptr<engine::IWebRequests> web = nullptr,
       bool debug = false, GameStart start = {}, std::string generatedContentDir = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::Application& App() { return *_application; }
  ProjectContext& Project() { return *_project; }
  engine::TemplateLibrary& Templates() { return *_templates; }
  engine::EventSystem& Events() { return *_events; }
  engine::IKeyValueStore& Prefs() { return *_prefs; }
  // The scene scope shown now (nullptr while a switch is between teardown and build).
  app::SceneContext* CurrentScene();
  app::ESceneType CurrentSceneType();

  // Restarts the run's shared random source (hint choices, effects) from `seed`, which
  // is otherwise drawn from the clock: a scripted run then repeats draw for draw.
  void SeedSharedRandom(std::int32_t seed);

  // Scene scopes first (they borrow from the project scope), then the project scope.
  void Shutdown();

 private:
  std::unique_ptr<engine::Application> _application;
  std::unique_ptr<engine::IKeyValueStore> _prefs;
  std::unique_ptr<engine::IWebRequests> _web;
  std::unique_ptr<engine::TemplateLibrary> _templates;
  std::unique_ptr<engine::EventSystem> _events;
  FeatureList _features;
  app::InstallerRegistry _installers;
  std::unique_ptr<ProjectContext> _project;
  bool _shutDown = false;
};

// The lock file that keeps a second game off a data folder while one runs.
inline constexpr const char* kDataFolderLockName = "prefs.lock";
// The preference store's file in the data folder; SQLite keeps its journals beside it.
inline constexpr const char* kPrefsFileName = "prefs.db";

// Opens the saved-state store under the data folder; a store that cannot be opened
// is left untouched on disk and the game runs on defaults in memory (logged). A store
// that cannot be written is read into memory: its progress shows, nothing is saved.
std::unique_ptr<engine::IKeyValueStore> OpenPrefs(const std::string& dataFolder);

// Where a window looks up pictures and sounds, in order: the generated and shipped
// content, then the content packs cached under `dataDir`.
std::vector<std::string> GameAssetRoots(const std::string& generatedContentDir, const std::string& contentDir,
                                        const std::string& dataDir);

// The game's window (its asset folders those of the options and the content packs
// cached under `dataDir`), or with `options.headless` a platform without one whose
// silent audio and pictureless video still time clips by their files. Null with `error`
// set when the window cannot open.
std::unique_ptr<engine::IPlatform> MakeGamePlatform(const GameOptions& options,
                                                    const engine::ApplicationSettings& settings,
                                                    const std::string& dataDir, std::string& error);

// Returns the process exit code; errors are printed with what went wrong and where.
// Another game running on the same data folder is such an error.
int RunGame(const GameOptions& options);

// From the first call on, SIGINT and SIGTERM no longer end the process where it stands
// (nor are they ignored, as a shell leaves SIGINT for a job it starts in the background):
// they are recorded, and a run stops at the end of its frame and shuts down in order,
// its saves written and its scratch folders removed.
void CatchStopSignals();
// The stop signal caught since CatchStopSignals (SIGINT, SIGTERM), or 0.
int CaughtStopSignal();

}  // namespace composition
