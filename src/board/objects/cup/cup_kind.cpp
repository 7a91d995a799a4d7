// Cups: blocks broken by matches beside them.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/model/level_model_builders.h"
#include "board/objects/cup/cup_level_data.h"

namespace board {

// Turns the level file's cup entries into CUP blocks with health, and describes the cup kind to
// the board: its list, text token, goal and drawing.
BlockList CupLevelModelBuilder::Build(const LevelData& data) {
  return HpBlocks(_factory, data.Of<CupLevelData>().Cups, EBlockType::CUP);
}

const BoardKind& CupKind() {
  // Built on the first call and never deleted, so references to it stay valid even while other
  // statics are destroyed at exit.
  static const auto& kind = *new BoardKind{
      .name = "cup",
      .levelLists = {LevelListOf<&CupLevelData::Cups>("Cups", 16)},
      .blocks = {{.type = EBlockType::CUP,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Cup", base); },
                  .goal = EGoalType::Cup,
                  .ownDestroyClip = true}},
      .recordDrawings = {{6,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            // The health is part of the token: an entry with Health 2 draws as
                            // "Cup2".
                            for (const auto& entry : level.Of<CupLevelData>().Cups)
                              base[entry.Position] = "Cup" + std::to_string(entry.Health);
                          }}},
  };
  return kind;
}

}  // namespace board
