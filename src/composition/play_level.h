#pragma once
// The headless player: `diner --play-level FILE [--seed N] [--moves "X,Y,DIR;X,Y,tap;..."]
// [--print-board] [--headless]`. It starts the game in the story level scene with the
// file's level, waits for the board to settle, then plays each action through the real
// input path (pointer events on the board's cells), one action per settle, at the fixed
// frame delta, so every machine gives the same board.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/vector2_int.h"
#include "engine/core/load_result.h"

namespace composition {

struct PlayAction {
  enum class Kind { Swipe, Tap };
  board::Vector2Int cell;
  Kind kind = Kind::Swipe;
  // A unit step for a swipe; (0, 0) for a tap.
  board::Vector2Int direction;
};

// "3,4,up;2,2,tap": cells in board coordinates (+y up), directions up, down, left, right;
// "tap" double-taps the block. Spaces around the parts are allowed; an empty text is no
// action. The error names the action (counted from 1) and what is wrong with it.
engine::Result<std::vector<PlayAction>> ParsePlayActions(std::string_view text);

struct PlayLevelOptions {
  std::string levelFile;
  std::optional<int> seed;
  std::vector<PlayAction> actions;
  bool printBoard = false;
  bool headless = false;
  // The window's options, as for the game.
  int frames = -1;
  std::string screenshot;
  std::string contentDir;
  std::string generatedContentDir;
  bool debug = false;
  // A fault that never lets the board settle ends the run after this many frames per
  // action (at 60 frames per second of game time).
  int maxFramesPerAction = 60 * 60;
};

// Returns the exit code: 0 after the last action has settled (printing the board with
// --print-board), 1 for a bad file or an action that names no block, 3 when the board
// never settles. Messages go to `err`, the board to `out`.
int RunPlayLevel(const PlayLevelOptions& options, std::ostream& out, std::ostream& err);

}  // namespace composition
