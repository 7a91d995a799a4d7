/*
 * Builds the ribbon blocks and chains of a level and breaks a whole chain when one of its ribbons
 * goes. Build puts each chain into the shared set, and RibbonController follows that set through
 * its events. A ribbon can go by damage or with its whole block; both handlers find the chain by
 * cell, destroy the chain first and then deal with its other cells. Once the set's OnDestroy has
 * taken the chain off the controller's list, events from those cells find no chain and stop there.
 */
#include "board/objects/ribbon/ribbon_chain.h"

#include <algorithm>

#include "board/model/block_damage_controller.h"
#include "board/objects/ribbon/ribbon_level_data.h"
#include "board/ports/board_announcements.h"

namespace board {

// weak_from_this().lock() gives null for a chain that no shared_ptr owns, where shared_from_this()
// would throw.
void RibbonChainModel::Destroy() {
  // A listener may drop the set's reference; the chain lives to the end of its own event.
  auto self = weak_from_this().lock();
  OnDestroy.Raise(*this);
  OnDestroy.Clear();
}

BlockList RibbonChainLevelModelBuilder::Build(const LevelData& data) {
  BlockList blocks;
  for (const RibbonChainData& chain : data.Of<RibbonLevelData>().RibbonChains) {
    std::vector<Vector2Int> parts;
    parts.reserve(chain.Ribbons.size());
    for (const RibbonData& ribbon : chain.Ribbons) {
      parts.push_back(ribbon.Position);
      blocks.push_back(_blockModelFactory.CreateBlock(EBlockType::RIBBON, ribbon.Position, ribbon.Health,
                                                      EChipType::NONE, EBombType::NONE));
    }
    // Blocks and chain hold no link to each other here; they are matched later by cell, which is
    // what FindChain searches for.
    _chains.Put(std::make_shared<RibbonChainModel>(std::move(parts)));
  }
  return blocks;
}

RibbonController::RibbonController(IBlockDamageController& blockDamageController, ILevelModel& levelModel,
                                   ILevelDataModel<IRibbonChainModel>& ribbonChains, BoardAnnouncements& announcements)
    : _blockDamageController(blockDamageController),
      _levelModel(levelModel),
      _chainsData(ribbonChains),
      _announcements(announcements) {
  _subscriptions += blockDamageController.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnBlockDamage(block, info); });
  _subscriptions += levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { OnBlockDestroy(block); });
  // These pointers do not own the chains. The OnDestroy handler below must remove each one before
  // the set lets the chain go, or FindChain would read a dead object.
  _subscriptions += ribbonChains.OnPut.Subscribe([this](IRibbonChainModel& chain) { _ribbonChains.push_back(&chain); });
  _subscriptions += ribbonChains.OnDestroy.Subscribe([this](IRibbonChainModel& chain) {
    _ribbonChains.erase(std::remove(_ribbonChains.begin(), _ribbonChains.end(), &chain), _ribbonChains.end());
  });
}

std::shared_ptr<IRibbonChainModel> RibbonController::FindChain(Vector2Int cell) const {
  for (IRibbonChainModel* chain : _ribbonChains) {
    const auto& parts = chain->Parts();
    if (std::find(parts.begin(), parts.end(), cell) == parts.end()) continue;
    // The list has raw pointers, so the owning reference is looked up in the set. If the set no
    // longer holds the chain, the result is null and callers treat the cell as having none.
    for (const auto& held : _chainsData.AllData())
      if (held.get() == chain) return held;
    return nullptr;
  }
  return nullptr;
}

void RibbonController::OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info) {
  if (info.DamagedModule != EBlockType::RIBBON) return;
  // A ribbon with health left keeps its chain and just sounds the hit.
  if (info.ModuleHealth >= 1) {
    _announcements.OnSound.Raise(ECoreAudio::RIBBON_DAMAGE);
    return;
  }
  const Vector2Int hit = block.Position();
  const auto chain = FindChain(hit);
  if (!chain) return;
  _announcements.OnSound.Raise(ECoreAudio::RIBBON_DESTROY);
  // This must come before the blows below: each may return here through OnBlockDamage, and a chain
  // still listed would be broken again. `chain` holds a reference, so Parts() stays readable
  // afterwards.
  chain->Destroy();
  for (const Vector2Int cell : chain->Parts()) {
    if (cell == hit) continue;
    if (IBlockModel* other = _levelModel.GetBlockOrDefault(cell)) _blockDamageController.DealDamage(other, BreakDamage);
  }
}

void RibbonController::OnBlockDestroy(IBlockModel& block) {
  // Only a ribbon takes its chain along: a block evicted from a ribbon cell (a chip laid
  // there before the ribbon at the build) is no part of it.
  const auto& layers = block.Behaviours();
  if (std::none_of(layers.begin(), layers.end(),
                   [](const auto& layer) { return layer->CurrentType() == EBlockType::RIBBON; }))
    return;
  const Vector2Int gone = block.Position();
  const auto chain = FindChain(gone);
  if (!chain) return;
  chain->Destroy();
  for (const Vector2Int cell : chain->Parts()) {
    if (cell == gone) continue;
    // Unlike the damage path, this removes the other blocks outright, with no blow and no sound
    // raised here.
    if (IBlockModel* other = _levelModel.GetBlockOrDefault(cell)) other->Destroy();
  }
}

}  // namespace board
