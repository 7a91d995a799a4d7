// Chocolate ducks: blocks of health that hits melt away.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/ports/core_audio.h"

namespace board {

// The kind is built on the first call and deliberately never deleted, so the returned reference
// stays valid through program shutdown. Later calls return the same object.
const BoardKind& ChocolateDuckKind() {
  static const auto& kind = *new BoardKind{
      .name = "chocolate duck",
      .levelLists = {LevelListOf<&ChocolateDuckLevelData::Nut>("Nut", 42)},
      .blocks = {{.type = EBlockType::CHOCOLATEDUCK,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Duk", base); },
                  .goal = EGoalType::ChocolateDuck,
                  .tapSound = ECoreAudio::CHOCOLATE_TAP,
                  .ownDestroyClip = true}},
      .recordDrawings = {{11,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            // An entry with Hp 3 is drawn as "Duk3". The assignment replaces
                            // whatever the base map already holds at that position, so of two
                            // entries on one cell the later one shows.
                            for (const auto& entry : level.Of<ChocolateDuckLevelData>().Nut)
                              base[entry.Position] = "Duk" + std::to_string(entry.Hp);
                          }}},
  };
  return kind;
}

}  // namespace board
