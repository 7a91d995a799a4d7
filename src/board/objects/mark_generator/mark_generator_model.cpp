/*
 * Keeps a generator's countdown, cells and lifetime, and builds generators and marks from the
 * level data. A hit on a block is only passed on as OnDamageTake; the counter falls when a
 * listener calls ApplyDamage. A move updates the cells before OnMove is raised, so listeners read
 * the new ones.
 */
#include "board/objects/mark_generator/mark_generator_model.h"

#include <algorithm>
#include <unordered_set>

#include "board/objects/mark_generator/mark_generator_level_data.h"

namespace board {

MarkGeneratorModel::MarkGeneratorModel(const MarkGeneratorData& data)
    : _data(data), _generateCounter(data.GenerateCounter), _chipCounter(data.Amount), _parts(data.Parts) {}

EMarkGeneratorState MarkGeneratorModel::GetCurrentDamageState() const {
  // From a start of 4, the first two hits (3, then 2) both give Damage1, the third gives Damage2
  // and the fourth Damage3.
  switch (_generateCounter) {
    case 0: return EMarkGeneratorState::Damage3;
    case 1: return EMarkGeneratorState::Damage2;
    default: return EMarkGeneratorState::Damage1;
  }
}

EMarkGeneratorState MarkGeneratorModel::GetCurrentIdleState() const {
  // One step finer than the damage states: 2 has a state of its own, and higher counts share Idle.
  switch (_generateCounter) {
    case 0: return EMarkGeneratorState::Idle3;
    case 1: return EMarkGeneratorState::Idle2;
    case 2: return EMarkGeneratorState::Idle1;
    default: return EMarkGeneratorState::Idle;
  }
}

void MarkGeneratorModel::HandleSectionMove(IBlockModel& block, Vector2Int oldPosition) {
  const auto before = _parts.size();
  _parts.erase(std::remove(_parts.begin(), _parts.end(), oldPosition), _parts.end());
  if (_parts.size() != before) _parts.push_back(block.Position());
  OnMove.Raise(block, *this);
}

// Stops at 0, so extra hits cannot push the next round further away.
void MarkGeneratorModel::ApplyDamage() { _generateCounter = std::max(0, _generateCounter - 1); }

void MarkGeneratorModel::Destroy() {
  // Destroying one block can lead back here; the flag lets OnDestroy be raised only once.
  if (_destroyed) return;
  _destroyed = true;
  // A listener may drop the set's reference; the generator lives to the end of its event.
  auto self = weak_from_this().lock();
  // Hits and moves are cut off before the event, so blocks destroyed by its listeners no longer
  // report to this generator.
  OnDamageTake.Clear();
  _sections.Clear();
  OnDestroy.Raise(*this);
  OnDestroy.Clear();
}

void MarkGeneratorModel::AddSection(IBlockModel& block) {
  // Current() is read once, here: a layer laid on the block later is not followed.
  _sections +=
      block.Current().OnModuleDamaged.Subscribe([this](IBlockModelBehaviour& layer) { HandleSectionDamage(layer); });
  _sections += block.OnPositionChanged.Subscribe(
      [this](IBlockModel& moved, Vector2Int oldPosition) { HandleSectionMove(moved, oldPosition); });
}

BlockList MarkGeneratorLevelModelBuilder::Build(const LevelData& data) {
  BlockList blocks;
  for (const MarkGeneratorData& record : data.Of<MarkGeneratorLevelData>().MarkGenerators) {
    auto generator = std::make_shared<MarkGeneratorModel>(record);
    for (const Vector2Int cell : record.Parts) {
      auto block = _blockModelFactory.CreateBlock(EBlockType::MARK_GENERATOR, cell, InfiniteHealth, EChipType::NONE,
                                                  EBombType::NONE);
      generator->AddSection(*block);
      blocks.push_back(std::move(block));
    }
    _generators.Put(std::move(generator));
  }
  return blocks;
}

void MarkGeneratorLevelModelBuilder::BuildConvert(const LevelData& data, BlockList& Blocks) {
  if (data.Of<MarkGeneratorLevelData>().Marks.empty()) return;
  // A set, so a cell listed twice still gets one mark.
  const std::unordered_set<Vector2Int> marks(data.Of<MarkGeneratorLevelData>().Marks.begin(),
                                             data.Of<MarkGeneratorLevelData>().Marks.end());
  // Walks the blocks, not the list: a listed cell without a block gets no mark.
  for (const auto& block : Blocks)
    if (block && marks.count(block->Position())) _blockModelFactory.CreateBlockWithModel(block, EBlockType::MARK, 1);
}

}  // namespace board
