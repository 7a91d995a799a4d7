#pragma once
// Designer data of the board's input (content/board/input.json): the delay of the
// selection highlight and how the board camera frames the board in the window.

#include <string>

#include "engine/core/load_result.h"

namespace board {

// How the board camera frames the board: the board fills the window's width, less a
// margin, within the band the interface leaves free between the goals panel at the top
// and the tools at the bottom.
struct GameCameraFitSettings {
  // Cells of free space left of, right of, above and below the board.
  float _sideMargin = 0.35f;
  // Fractions of the window's height kept for the interface above and below the board.
  float _topReserved = 0.2f;
  float _bottomReserved = 0.15f;
  // The top reserve while a scripted tutorial runs: its texts stand below the goals panel.
  float _topReservedForTexts = 0.2f;
  // A small board is framed as if it had at least this many columns and rows, so its
  // cells do not grow beyond the size of a full board's.
  float _minCellsWide = 7.0f;
  float _minCellsHigh = 7.0f;
};

struct CoreInputDatabaseAsset {
  GameCameraFitSettings _camera;
};

// A missing key keeps its default; a key of the wrong kind or out of range is an error
// naming it.
engine::Result<CoreInputDatabaseAsset> ParseCoreInputDatabaseAsset(const std::string& text, const std::string& source);
engine::Result<CoreInputDatabaseAsset> LoadCoreInputDatabaseAsset(const std::string& path);

}  // namespace board
