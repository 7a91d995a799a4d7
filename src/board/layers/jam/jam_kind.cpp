// Jam: blocks of jam that spread to a neighbour each move nothing hits them.
#include "board/layers/jam/jam_level_data.h"
#include "board/layers/jam/jam_mechanic.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kind.h"
#include "engine/di/container.h"

namespace board {

// Here rather than beside the mechanic: a printed or fuzzed board builds jam without
// the mechanic's views.
BlockList JamLevelModelBuilder::Build(const LevelData& data) {
  BlockList out;
  out.reserve(data.Of<JamLevelData>().Foam.size());
  for (const Vector2Int cell : data.Of<JamLevelData>().Foam)
    out.push_back(_factory.CreateBlock(EBlockType::JAM, cell, 1, EChipType::NONE, EBombType::NONE));
  return out;
}

const BoardKind& JamKind() {
  static const auto& kind = *new BoardKind{
      .name = "jam",
      .levelLists = {LevelListOf<&JamLevelData::Foam>("Foam", 30)},
      .blocks = {{.type = EBlockType::JAM,
                  .token = [](const IBlockModelBehaviour&) { return std::string("Jam"); },
                  .goal = EGoalType::Jam}},
      .recordDrawings = {{3,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            for (auto c : level.Of<JamLevelData>().Foam) base[c] = "Jam";
                          }}},
      // Jam is a block of the board, whose builder comes with the jam.
      .bindBoardBuilders =
          [](engine::di::Scope& scope) { scope.Bind<JamLevelModelBuilder>().As<ILevelModelBuilder>(); },
  };
  return kind;
}

}  // namespace board
