#pragma once
// One kind of the board (an object or a layer) as the rules see it: its lists in the level
// file, its tokens in a printed board, the overlay it pushes onto blocks and the goal its
// blocks count for. Each kind fills one of these in its own folder; the level reader and
// writer, the printer and the block factory loop over BoardKinds() and name no kind.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/kind_goal_source.h"
#include "board/model/level_enums.h"
#include "board/model/level_file_codec.h"
#include "board/model/vector2_int.h"

namespace engine::di {
class Scope;
}

namespace board {

enum class ECoreAudio : std::int32_t;
enum class EVisualEffectType : std::int32_t;
class BlockPriorityController;
class IBlockKindStates;
struct BlockModelSettingsDatabaseAsset;
class ITargetRequestRule;
class IBlockModelBehaviour;

// A block kind of the board: a value of EBlockType and what the rules ask of it.
struct BoardBlockKind {
  EBlockType type = EBlockType::CHIP;
  // The printed token of a block whose base layer is of this kind; null prints Blk<number>.
  std::string (*token)(const IBlockModelBehaviour& base) = nullptr;
  // The printed token of an intact layer of this kind above the base ("+Ice2"); null prints
  // +Blk<number>.
  std::string (*layerToken)(const IBlockModelBehaviour& layer) = nullptr;
  // The goal a block of this kind counts for when it is destroyed.
  EGoalType goal = EGoalType::None;
  // An overlay pushed onto a block: the factory's CreateBlockWithModel. Null: the kind is no
  // overlay.
  std::unique_ptr<IBlockModelBehaviour> (*overlay)(std::int32_t health, const IBlockKindStates& states) = nullptr;
  // A layer pushed onto other blocks only: no spawner or board generator creates one alone.
  bool spawnsAlone = true;
  // A cover over its cells: the layers under them are out of reach of what spreads beside.
  bool coversCell = false;
  // The sound of a tap that touches a block of this kind; none when 0 (sounds count from 1).
  ECoreAudio tapSound{};
  // Its destruction clip is played and waited for where the block is destroyed (unless a
  // goal takes the block).
  bool ownDestroyClip = false;
  // Its worth as an airplane's target, goal bonus aside, where the designer table's number
  // is not the whole of it; null: the table's number and rule.
  std::int32_t (*targetPriority)(const BlockPriorityController& priority, Vector2Int cell,
                                 const IBlockModelBehaviour& layer) = nullptr;
  // A falling object's target path ends at it.
  bool endsTargetPath = false;
};

// Cells of a level record as printed without building the board (LevelRecordRows): each
// list draws its tokens in `place` order, a later drawing taking a shared cell.
// The blocks are drawn into `base`; the layers on them are added to `layers`, for cells that
// hold a block.
struct LevelRecordDrawing {
  std::int32_t place = 0;
  void (*draw)(const LevelData& level, std::map<Vector2Int, std::string>& base,
               std::map<Vector2Int, std::string>& layers) = nullptr;
};

// Checks a read level beyond the shapes of its records; calls path.Fail to refuse it.
// `height` is the number of rows the Frame spans.
using LevelCheck = void (*)(const LevelData& level, std::int64_t height, LevelFilePath& path);

// A time of the board's block settings that only this kind's rules use: a number of seconds
// under `key`, read into `member`.
struct BlockSettingsTime {
  const char* key = "";
  float BlockModelSettingsDatabaseAsset::*member = nullptr;
};

struct BoardKind {
  const char* name = "";
  std::vector<LevelList> levelLists{};
  std::vector<BoardBlockKind> blocks{};
  std::vector<LevelRecordDrawing> recordDrawings{};
  // Run after the level's own checks, in registry order.
  LevelCheck check = nullptr;
  // Fills in what an older file lacks, on every record read, in registry order.
  void (*repair)(LevelData& level) = nullptr;
  // Binds the builders of this kind's blocks that the core board model does not bind, for a
  // board built on its own (the printed board).
  void (*bindBoardBuilders)(engine::di::Scope& scope) = nullptr;
  // The kind's own events that count for goals, found in the level scene; an empty
  // connection where the scene lacks them.
  KindGoalConnection (*goalSource)(engine::di::Scope& scope) = nullptr;
  // The worth as an airplane's target of this kind's layer under a cell, 0 where it has none;
  // added to the block's own unless the block hides the layers beneath.
  std::int32_t (*cellTargetPriority)(const BlockPriorityController& priority, Vector2Int cell) = nullptr;
  // The kind's own state across one airplane's request, made once per priority map: begun
  // with each request, it has the last word on every cell worth hitting.
  std::unique_ptr<ITargetRequestRule> (*targetRequestRule)() = nullptr;
  // The kind's own effects by the names the effect catalogue gives them.
  std::vector<std::pair<EVisualEffectType, const char*>> effects{};
  // The kind's own times in the block settings, read after the board's own.
  std::vector<BlockSettingsTime> settingsTimes{};
};

// Print tokens the kinds share: a chip colour's letter ("?" for none), and a name followed by
// the layer's own health ("Box3").
std::string ChipToken(EChipType color);
std::string HealthToken(const char* name, const IBlockModelBehaviour& layer);

// Draws a layer list of a record into `layers` as "+<name><hp>" on the cells that hold a
// block; the first entry of a cell wins.
void DrawLayerTokens(const std::vector<HpBlockData>& list, const char* name,
                     const std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>& layers);

}  // namespace board
