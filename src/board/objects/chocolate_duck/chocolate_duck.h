#pragma once
// Chocolate ducks: blocks of several points of health from the level file's Nut list (and
// from generators that may spawn them). The damage rules break them and the goals count
// them; here is their builder, which also keeps their views and effects from being made in
// advance on levels that have no duck at all.

#include <vector>

#include "app/pools.h"
#include "board/model/level_model_builders.h"

namespace board {

class ChocolateDuckModelBuilder : public ILevelModelBuilder {
 public:
  ChocolateDuckModelBuilder(IBlockModelFactory& factory, std::vector<app::IPoolConfig*> poolConfigs)
      : _factory(factory), _poolConfigs(std::move(poolConfigs)) {}

  // One duck per Nut entry, in file order, with the entry's health. A level with neither
  // ducks nor a generator that spawns them sets the duck pools' counts to 0 (for good).
  BlockList Build(const LevelData& data) override;

 private:
  IBlockModelFactory& _factory;
  std::vector<app::IPoolConfig*> _poolConfigs;
};

}  // namespace board
