#pragma once
// Coconuts: blocks with health from the level file's Cocoses list. Each hit knocks a mark
// off, which the goals count (the goal controller does; a hammer on the coconut's own cell
// knocks two). Here: the builder; the marks' views are in presentation/cocos_views.h.

#include "board/model/level_model_builders.h"

namespace board {

class CocosLevelModelBuilder : public FactoryLevelModelBuilder {
 public:
  explicit CocosLevelModelBuilder(IBlockModelFactory& factory) : FactoryLevelModelBuilder(factory) {}
  // One coconut per Cocoses entry, in list order, with the entry's health.
  BlockList Build(const LevelData& data) override;
};

}  // namespace board
