// Mark generators: blocks over several cells that mark chips, and the marks on them.
#include "board/kinds/board_kind.h"
#include "board/model/block_layers.h"
#include "board/model/block_model_factory.h"

namespace board {

template <>
struct LevelRecord<MarkGeneratorData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Parts", d.Parts);
    v("GenerateCounter", d.GenerateCounter);
    v("Amount", d.Amount);
  }
};

const BoardKind& MarkGeneratorKind() {
  static const auto& kind = *new BoardKind{
      .name = "mark generator",
      .levelLists = {LevelListOf<&LevelData::MarkGenerators>("MarkGenerators", 37),
                     LevelListOf<&LevelData::Marks>("Marks", 39)},
      .blocks = {{.type = EBlockType::MARK_GENERATOR,
                  .token = [](const IBlockModelBehaviour&) { return std::string("MGen"); }},
                 {.type = EBlockType::MARK,
                  .layerToken = [](const IBlockModelBehaviour&) { return std::string("+Mark"); },
                  .overlay = [](std::int32_t, const IBlockKindStates&) -> std::unique_ptr<IBlockModelBehaviour> {
                    return std::make_unique<BlockModelMarkBehaviour>();
                  },
                  .spawnsAlone = false}},
  };
  return kind;
}

}  // namespace board
