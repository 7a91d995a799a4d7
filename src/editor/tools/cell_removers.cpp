/*
 * Pairs each kind of thing with the list that holds it and a test for lying on a cell, then leaves
 * the erasing to shared helpers. The tests take three shapes: a record's single position, a bare
 * cell in a list, or a record that spans several cells. All removers share one signature, so the
 * clearing tools can put them in a list and run them in order.
 */
#include "editor/tools/cell_removers.h"

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/model/portal_level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "editor/model/level_cells.h"

namespace editor::cell_removers {

using board::LevelData;
using board::Vector2Int;

namespace {

// Serves the record types that have one Position; for two records on the same cell, the later one
// stays until another call.
template <typename T>
bool ErasePositioned(std::vector<T>& list, Vector2Int cell) {
  return EraseFirstWhere(list, [&](const T& r) { return r.Position == cell; });
}

}  // namespace

// A plaid is found through any of its parts: with parts at (2,3) and (3,3), a touch on (3,3) frees
// both cells.
bool Plaid(LevelData& level, Vector2Int cell) {
  return EraseFirstWhere(level.Of<board::PlaidLevelData>().Plaids,
                         [&](const board::PlaidData& p) { return ContainsCell(p.Parts, cell); });
}
bool BoxWithItem(LevelData& level, Vector2Int cell) {
  return ErasePositioned(level.Of<board::BoxWithItemLevelData>().BoxWithItem, cell);
}
// Changes only the Marks list of the mark generator's data.
bool Mark(LevelData& level, Vector2Int cell) {
  return EraseFirstCell(level.Of<board::MarkGeneratorLevelData>().Marks, cell);
}
bool Chain(LevelData& level, Vector2Int cell) { return ErasePositioned(level.Of<board::ChainLevelData>().Chain, cell); }
bool Ice(LevelData& level, Vector2Int cell) { return ErasePositioned(level.Of<board::IceLevelData>().Ice, cell); }
bool Jelly(LevelData& level, Vector2Int cell) { return ErasePositioned(level.Of<board::JellyLevelData>().Jelly, cell); }
bool Ticket(LevelData& level, Vector2Int cell) {
  return EraseFirstWhere(level.Of<board::TicketsLevelData>().Tickets,
                         [&](const board::TicketData& t) { return ContainsCell(t.Parts, cell); });
}
bool Carpet(LevelData& level, Vector2Int cell) {
  return EraseFirstCell(level.Of<board::CarpetLevelData>().Carpet, cell);
}
// The honey layer's cells are stored under the name TurtleDough.
bool Honey(LevelData& level, Vector2Int cell) {
  return EraseFirstCell(level.Of<board::HoneyLevelData>().TurtleDough, cell);
}
// Conveyors, spawners and both despawner lists are direct members of the level, while the other
// removers fetch their feature's record through Of<>().
bool Conveyor(LevelData& level, Vector2Int cell) {
  return EraseFirstWhere(level.Conveyors, [&](const board::ConveyorData& c) { return ContainsCell(c.Segments, cell); });
}
// Both ends live in one record, so they go together: with an entry at (1,1) and an exit at (4,6),
// a touch on (4,6) also clears (1,1). If two portals touch the cell, the earlier one in the list
// goes.
bool Portal(LevelData& level, Vector2Int cell) {
  return EraseFirstWhere(level.Of<board::PortalLevelData>().Portals, [&](const board::BlockPortalData& p) {
    return p.PositionIn == cell || p.PositionOut == cell;
  });
}
// Upward despawners have a list of their own, so clearing both kinds off a cell takes this remover
// and the next.
bool Despawner(LevelData& level, Vector2Int cell) { return EraseFirstCell(level.Despawners, cell); }
bool DespawnerUP(LevelData& level, Vector2Int cell) { return EraseFirstCell(level.DespawnersUP, cell); }
bool Spawner(LevelData& level, Vector2Int cell) { return ErasePositioned(level.Spawners, cell); }
bool Hole(LevelData& level, Vector2Int cell) {
  return EraseFirstWhere(level.Of<board::CollectorLevelData>().Holes,
                         [&](const board::HoleData& h) { return ContainsCell(h.Segments, cell); });
}

}  // namespace editor::cell_removers
