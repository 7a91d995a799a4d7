#pragma once
// The headless player: `diner --play-level FILE [--seed N] [--moves "X,Y,DIR;X,Y,tap;..."]
// [--print-board] [--headless]`. It starts the game in the story level scene with the
// file's level, waits for the board to settle, then plays each action through the real
// input path (pointer events on the board's cells), one action per settle, at the fixed
// frame delta, so every machine gives the same board.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/flow/presentation/play_level_probe.h"
#include "composition/game.h"
#include "engine/core/load_result.h"

namespace board {
struct LevelData;
}
namespace engine {
class FolderLock;
}

namespace composition {

using PlayAction = board::PlayAction;

// "3,4,up;2,2,tap": cells in board coordinates (+y up), directions up, down, left, right;
// "tap" double-taps the block. Spaces around the parts are allowed; an empty text is no
// action. The error names the action (counted from 1) and what is wrong with it.
engine::Result<std::vector<PlayAction>> ParsePlayActions(std::string_view text);

// "A-B": the seeds from A to B, whole numbers from 0 with A <= B; none for anything else.
std::optional<std::pair<int, int>> ParseSeedRange(std::string_view text);

// The game's options (the window, the frames, the screenshots and scripted input, the
// content folders) with the level player's own. A play runs on `dataDir` when one is
// given (its store read and written, the folder kept), else on a scratch data folder.
struct PlayLevelOptions : GameOptions {
  std::string levelFile;
  std::optional<int> seed;
  // From the first seed to the last, each played as a run of its own (a new game on a
  // fresh scratch folder and store) in this one process; in place of `seed`.
  std::optional<std::pair<int, int>> seeds;
  std::vector<PlayAction> actions;
  bool printBoard = false;
  // Plays the move search's best move after every settle instead of `actions`.
  bool autoplay = false;
  // A fault that never lets the board settle ends the run after this many frames per
  // action (at 60 frames per second of game time).
  int maxFramesPerAction = 60 * 60;
  // An autoplayed level that is still undecided after this many frames has a fault.
  int maxAutoplayFrames = 60 * 60 * 20;
  // A headless window of this many pixels instead of the settings' window (other
  // phones and tablets); 0 keeps the settings' size.
  int headlessWidth = 0;
  int headlessHeight = 0;
};

// One level file played in the story level scene, action by action. Without a data
// folder the game runs on a scratch one and an in-memory store, removed with the session.
class PlaySession {
 public:
  // Null with `error` set when the file or the game cannot start.
  static std::unique_ptr<PlaySession> Start(const PlayLevelOptions& options, std::string& error);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Frames until the board has settled: it announced it after the last action, or nothing
  // started at all (a refused swipe) and it stayed quiet. False when the bound ran out
  // (Error() says so). `beforeFrame` runs before every frame (pacing, screenshots).
  bool RunUntilSettled(const std::function<void()>& beforeFrame = {});
  // Plays the action's input; false (Error()) when its cell is off the board or holds no
  // block. The board then works until the next RunUntilSettled.
  bool Play(const PlayAction& action);
  // The level is won or lost: no action is played any more.
  bool LevelDecided();
  // While a scripted tutorial waits for the player, what it asks for (a tool it asks to
  // select has its button pressed here first); otherwise the move the board's move
  // search rates best now; none on a board without a move (it reshuffles by itself) or
  // when the level scene has no move search.
  std::optional<PlayAction> BestMove();
  // Plays BestMove after every settle until the level is decided. False (Error()) when
  // the board never settles, keeps refusing the found move, finds no move and does not
  // reshuffle, or stays undecided for maxAutoplayFrames.
  bool Autoplay(const std::function<void()>& beforeFrame = {});
  // Loads `level` into the running level scene in place of the file's record, as a
  // replay loads the scene's level again; the board then works until the next
  // RunUntilSettled. False (Error()) when the level scene is not up. Many levels are
  // played in one game this way, without the second a new game takes to start.
  bool Reload(std::shared_ptr<board::LevelData> level);
  // Frames up to the frame limit (GameOptions::frames), for a screenshot after the
  // last settle.
  void RunToFrameLimit(const std::function<void()>& beforeFrame = {});
  // The run reached GameOptions::frames before it settled.
  bool LimitReached() const { return _limitReached; }
  // The settled board as --print-level prints it, then "moves left N" and
  // "counted moves N".
  std::vector<std::string> PrintBoard();

  // `frames` frames at the fixed delta, whatever the board does.
  void Advance(int frames) {
    for (int i = 0; i < frames; ++i) StepFrame();
  }

  Game& GetGame() { return *_game; }
  int Frame() const { return _frame; }
  // How many actions were played.
  std::size_t Played() const { return _played; }
  const std::string& Error() const { return _error; }
  // The counted moves and the moves left when Autoplay saw the level decided; -1 before.
  int DecidedUsedMoves() const { return _decidedUsedMoves; }
  int DecidedMovesLeft() const { return _decidedMovesLeft; }

 private:
  PlaySession() = default;
  void StepFrame();
  // The current scene's probe once its level has loaded.
  board::IPlayLevelProbe* LoadedProbe();

  struct State;
  std::unique_ptr<State> _state;
  std::unique_ptr<Game> _game;
  std::string _dataDir;
  bool _keepDataDir = false;
  std::unique_ptr<engine::FolderLock> _lock;
  int _maxFramesPerAction = 0;
  int _maxAutoplayFrames = 0;
  int _frameLimit = -1;
  bool _limitReached = false;
  int _frame = 0;
  std::size_t _played = 0;
  int _decidedUsedMoves = -1;
  int _decidedMovesLeft = -1;
  std::string _error;
};

// Returns the exit code: 0 after the last action has settled (printing the board with
// --print-board; with autoplay once the level is decided, printing its outcome), 1 for a
// bad file or an action that names no block, 3 when the board never settles or an
// autoplay gets stuck. Messages go to `err`, the board to `out`. With `seeds`, each
// seed's output follows a line "seed N" and ends with "exit C", the code that seed alone
// exits with; a failed seed does not stop the next, and the first failure's code is
// returned (a stop signal ends the whole run at once).
int RunPlayLevel(const PlayLevelOptions& options, std::ostream& out, std::ostream& err);

}  // namespace composition
