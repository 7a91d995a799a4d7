#pragma once
// `diner --print-level FILE [--seed N]`: the board of a level file as text, one line per
// row from the top, one token per cell (columns padded to one width):
//   #  no board cell           .  an empty board cell
//   B C G O P R Y  a chip of that colour (blue, cyan, green, orange, purple, red, yellow)
//   ?  a chip whose colour is drawn when the level is built
//   <Name>, <Name><h>  a block by the short name its kind prints, with its health (Dnut, Box3)
//   +<Name><h>  a layer on the block (+Ice2)
// Each kind names its tokens where it registers (BoardKind in its <kind>_kind.cpp); a
// block kind without a token prints as Blk<number>. Board layers under cells are not shown.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace board {

struct LevelData;
class ILevelModel;

// Builds the board as a level load does (the block data under `contentDir`, the level's
// seed or `seed` in its place) and prints it. Returns 0 after printing; 1 with a message
// on `err` when the file cannot be read, is not a valid level or does not build.
int PrintLevel(const std::string& path, std::optional<int> seed, std::ostream& out, std::ostream& err,
               const std::string& contentDir);

// Without the content folder: prints the record's own cells, random colours as "?"
// (`seed` then changes nothing). Same exit codes.
int PrintLevel(const std::string& path, std::optional<int> seed, std::ostream& out, std::ostream& err);

// The rows of a live board, from the top, in the same tokens.
std::vector<std::string> BoardRows(const ILevelModel& model);

// The rows of the record's board, from the top, as PrintLevel writes them.
std::vector<std::string> LevelRecordRows(const LevelData& level);

}  // namespace board
