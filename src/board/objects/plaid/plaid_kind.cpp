// Plaids: covers over several cells, cleared by collecting their goal.
#include "board/model/block_layers.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kind.h"
#include "board/objects/plaid/plaid_level_data.h"

namespace board {

template <>
struct LevelRecord<PlaidData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Parts", d.Parts);
    v("GoalType", d.GoalType);
    v("GoalAmount", d.GoalAmount);
  }
};

const BoardKind& PlaidKind() {
  static const auto& kind = *new BoardKind{
      .name = "plaid",
      .levelLists = {LevelListOf<&PlaidLevelData::Plaids>("Plaids", 21)},
      .blocks = {{.type = EBlockType::PLAID,
                  .overlay = [](std::int32_t, const IBlockKindStates&) -> std::unique_ptr<IBlockModelBehaviour> {
                    return std::make_unique<BlockModelPlaidBehaviour>();
                  },
                  .coversCell = true,
                  // A falling object's path to its goal does not lead through a cover.
                  .endsTargetPath = true}},
  };
  return kind;
}

}  // namespace board
