#pragma once
// Shared pieces of the activation tests: the damage services of a level scene composed by
// hand over a board drawn as text, driven by a fixed step.

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/damage/block_state_damage.h"
#include "board/activation/damage/damage_door.h"
#include "board/board_test_support.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"

namespace activation_test {

using namespace board;

constexpr float kStep = 0.02f;

inline std::string Cell(Vector2Int p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

inline const BlockDamageControllerConfig& ContentRules() {
  static const BlockDamageControllerConfig rules =
      LoadBlockDamageControllerConfig(std::string(DINER_CONTENT_DIR) + "/board/damage.json").Value();
  return rules;
}

// A board from rows of text, the top row first (y grows upwards, x to the right):
//   R G B Y  chips of that colour     X  a box with 2 health   C  a cup with 2 health
//   I        ice (1) over a red chip  h  horizontal rocket     v  vertical rocket
//   s        small bomb               w  rainbow               D  donut
//   O        coconut with 3 health    K  ice (1) over a cup (1)
//   b        big bomb                 a  airplane
//   .        an empty cell            #  no board cell
class TextBoard {
 public:
  explicit TextBoard(const std::vector<std::string>& rows) : factory(board_test::ContentBlocks().factory) {
    LevelData data;
    const auto height = static_cast<std::int32_t>(rows.size());
    for (std::int32_t row = 0; row < height; ++row)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x)
        if (rows[row][x] != '#') data.Frame.push_back({x, height - 1 - row});
    model.InitializeLevel(data);
    for (std::int32_t row = 0; row < height; ++row)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x)
        if (auto block = Make(rows[row][x], {x, height - 1 - row})) model.PutBlock(block);
  }

  std::shared_ptr<IBlockModel> Make(char c, Vector2Int p) {
    const auto chip = [&](EChipType colour) {
      return factory.CreateBlock(EBlockType::CHIP, p, 1, colour, EBombType::NONE);
    };
    const auto bomb = [&](EBombType kind) {
      return factory.CreateBlock(EBlockType::BOMB, p, 1, EChipType::NONE, kind);
    };
    switch (c) {
      case 'R': return chip(EChipType::RED);
      case 'G': return chip(EChipType::GREEN);
      case 'B': return chip(EChipType::BLUE);
      case 'Y': return chip(EChipType::YELLOW);
      case 'X': return factory.CreateBlock(EBlockType::BOX, p, 2, EChipType::NONE, EBombType::NONE);
      case 'C': return factory.CreateBlock(EBlockType::CUP, p, 2, EChipType::NONE, EBombType::NONE);
      case 'D': return factory.CreateBlock(EBlockType::DONUT, p, 1, EChipType::NONE, EBombType::NONE);
      case 'O': return factory.CreateBlock(EBlockType::COCOS, p, 3, EChipType::NONE, EBombType::NONE);
      case 'I': return factory.CreateBlockWithModel(chip(EChipType::RED), EBlockType::ICE, 1);
      case 'K':
        return factory.CreateBlockWithModel(
            factory.CreateBlock(EBlockType::CUP, p, 1, EChipType::NONE, EBombType::NONE), EBlockType::ICE, 1);
      case 'h': return bomb(EBombType::HORIZONTAL);
      case 'v': return bomb(EBombType::VERTICAL);
      case 's': return bomb(EBombType::SMALL);
      case 'b': return bomb(EBombType::BIG);
      case 'a': return bomb(EBombType::AIRPLANE);
      case 'w': return factory.CreateBlock(EBlockType::RAINBOW, p, 1, EChipType::NONE, EBombType::NONE);
      default: return nullptr;
    }
  }

  IBlockModel* At(Vector2Int p) const { return model.GetBlockOrDefault(p); }

  BlockModelFactory factory;
  LevelModel model;
};

// The damage services of a level scene with the game's own rules and timings; Step() is one
// fixed step of the interaction context (order 0) and the timers (order 5).
class DamageScene {
 public:
  explicit DamageScene(const std::vector<std::string>& rows,
                       const BlockDamageControllerConfig& rulesData = ContentRules())
      : board(rows),
        rules(rulesData),
        door(rules, holds, ignores, board.model),
        unlock(holds, timers, board_test::ContentBlocks().settings),
        unlockPosition(holds, context, board_test::ContentBlocks().settings) {
    subs += door.OnBlockDamage.Subscribe([this](IBlockModel& block, const BlockDamageInfo& info) {
      hits.push_back(Cell(block.Position()));
      lastInfo = info;
    });
    subs += door.OnFromMatchNearbyNotDamage.Subscribe(
        [this](IBlockModel& block) { refusals.push_back("match nearby " + Cell(block.Position())); });
    subs += door.OnNotDamageWithCondition.Subscribe(
        [this](IBlockModel& block, const std::shared_ptr<StartExplosionData>&, EBlockDamageCondition) {
          refusals.push_back("explosion " + Cell(block.Position()));
        });
    subs += door.OnFromBoosterExplosionNearbyNotDamage.Subscribe(
        [this](IBlockModel& block, Vector2Int, const std::shared_ptr<StartExplosionData>&, bool) {
          refusals.push_back("explosion nearby " + Cell(block.Position()));
        });
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      context.CustomFixedUpdate(kStep);
      timers.CustomFixedUpdate(kStep);
    }
  }

  IBlockModel* At(Vector2Int p) const { return board.At(p); }

  TextBoard board;
  InteractionContext context;
  app::AmbitEventFixedUpdate timers;
  BlockDamageConfigController rules;
  BlockStateDamageController holds;
  BlockIgnoreDamageController ignores;
  BlockDamageController door;
  UnlockDamageController unlock;
  UnlockPositionController unlockPosition;
  engine::SubscriptionBag subs;
  std::vector<std::string> hits;
  std::vector<std::string> refusals;
  BlockDamageInfo lastInfo;
};

}  // namespace activation_test
