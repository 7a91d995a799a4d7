#pragma once
// `diner --print-level FILE [--seed N]`: the board of a level file as text, one line per
// row from the top, one token per cell (columns padded to one width):
//   #  no board cell           .  an empty board cell
//   B C G O P R Y  a chip of that colour (blue, cyan, green, orange, purple, red, yellow)
//   ?  a chip whose colour is drawn when the level is built
//   Box<h> Cup<h> Icr<h>  box, cup, ice cream of health h
//   Item Dnut Rnbw Jam  item in a box, donut, rainbow, jam
//   RktV RktH Bomb BigB Plan  vertical and horizontal rocket, bomb, big bomb, airplane
//   Rbn<h> MGen  ribbon of health h, a mark generator's cell (on the played board)
//   Cof<h> Mrsh Tape  coffee machine of health h, marshmallow, a roulette over an empty cell
//   +Ice<h> +Chn<h> +Bwi<h> +Mark +Tape  an ice, chain, box-with-item, mark or roulette layer on the block
// Other block kinds print as Blk<number>. Board layers under cells (jelly, carpet, honey)
// are not shown.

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
