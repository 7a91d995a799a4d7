#pragma once
// Taking one thing off a cell, for the tools that erase what other tools placed: each takes
// the first record of its list that lies on the cell (a multi-cell record whole) and says
// whether it found one.

#include "board/model/level_data.h"
#include "board/model/vector2_int.h"

namespace editor::cell_removers {

using Remover = bool (*)(board::LevelData& level, board::Vector2Int cell);

bool Plaid(board::LevelData& level, board::Vector2Int cell);
bool BoxWithItem(board::LevelData& level, board::Vector2Int cell);
bool Mark(board::LevelData& level, board::Vector2Int cell);
bool Chain(board::LevelData& level, board::Vector2Int cell);
bool Ice(board::LevelData& level, board::Vector2Int cell);
bool Jelly(board::LevelData& level, board::Vector2Int cell);
bool Ticket(board::LevelData& level, board::Vector2Int cell);
bool Carpet(board::LevelData& level, board::Vector2Int cell);
bool Honey(board::LevelData& level, board::Vector2Int cell);
bool Conveyor(board::LevelData& level, board::Vector2Int cell);
// The portal with either end on the cell.
bool Portal(board::LevelData& level, board::Vector2Int cell);
bool Despawner(board::LevelData& level, board::Vector2Int cell);
bool DespawnerUP(board::LevelData& level, board::Vector2Int cell);
bool Spawner(board::LevelData& level, board::Vector2Int cell);
// The hole on any of its segments, not only its own cell.
bool Hole(board::LevelData& level, board::Vector2Int cell);

}  // namespace editor::cell_removers
