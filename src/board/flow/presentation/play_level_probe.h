#pragma once
// How the level player (`diner --play-level`) sees the level scene: whether the board has
// settled and waits for the player, whether the level is decided, which move to play
// next. The player itself only steps frames, plays input and prints; the board answers
// here, in the scene that knows its own windows, loop and animations.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/model/vector2_int.h"
#include "engine/scene/math.h"

namespace engine::di {
class Scope;
}

namespace board {

struct LevelData;

// One move of the player on the board's cells.
struct PlayAction {
  enum class Kind { Swipe, Tap };
  Vector2Int cell;
  Kind kind = Kind::Swipe;
  // A unit step for a swipe; (0, 0) for a tap.
  Vector2Int direction;
};

// Whether an action may be played on a cell.
enum class EPlayCell : std::int32_t { Playable, OffBoard, Empty };

class IPlayLevelProbe {
 public:
  virtual ~IPlayLevelProbe() = default;

  // The scene has its level: the other answers mean something from now on.
  virtual bool Loaded() = 0;

  // ---- settling, one frame at a time ----
  // The player acted (or a new level was loaded): the board has not settled since.
  virtual void ActionPlayed() = 0;
  // The frames since the action count from here again, the rest of what was seen stays
  // (a wait for a reshuffle is not the board's fault).
  virtual void RestartPatience() = 0;
  // Looks at the board after a frame whose input has all been played; true once it has
  // settled: the move loop is quiet with no window over the board for a few frames (it
  // announced so after the action, or nothing started at all), or a decided level shows
  // its end. A begin window that waits for the player is closed as the player would,
  // once it has stood for a moment.
  virtual bool ObserveFrame() = 0;
  // The frames ObserveFrame saw since the action.
  virtual int FramesSinceAction() const = 0;
  // What keeps the board from settling, for the message of a board that never does.
  virtual std::string WhatIsBusy() const = 0;

  // ---- the level ----
  // Won or lost.
  virtual bool Decided() = 0;
  virtual std::int32_t UsedMoves() = 0;
  // The board as --print-level prints it, then "moves left N", "counted moves N",
  // "goals KIND N ..." and "state WON|LOST|UNKNOWN".
  virtual std::vector<std::string> PrintBoard() = 0;
  // Loads `level` in place of the played file's record, as a replay loads the scene's
  // level again. False when the scene cannot (no play-level record, no loader, no level).
  virtual bool Reload(std::shared_ptr<LevelData> level) = 0;

  // ---- the player's moves ----
  virtual EPlayCell CheckCell(Vector2Int cell) = 0;
  // The world centre of a cell.
  virtual engine::Vec3 CellPosition(Vector2Int cell) = 0;
  // The scene has a move search to play with.
  virtual bool HasMoveSearch() = 0;
  // While a scripted tutorial asks to select a tool: the window pixel of the tool's
  // button. The player who reached this level has the tool, so it is unlocked here.
  virtual std::optional<engine::Vec2> AwaitedToolButton() = 0;
  // What a scripted tutorial waits for on the board, otherwise the move the board's move
  // search rates best now; none on a board without a move (it reshuffles by itself) or
  // without a move search.
  virtual std::optional<PlayAction> BestMove() = 0;
};

// The level scene's probe (the play-level feature binds it with its level).
void BindPlayLevelProbe(engine::di::Scope& scope);

}  // namespace board
