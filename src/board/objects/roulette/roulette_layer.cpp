/*
 * Keeps state and damage at the cover while it is whole, answering weaker blows with its health
 * unchanged, and hands both to the layer beneath once the cover is empty.
 */
#include "board/objects/roulette/roulette_layer.h"

namespace board {

void BlockModelRouletteBehaviour::SetState(EBlockState state) {
  if (Intact()) {
    _stateBehaviour = state;
  } else if (_child) {
    _child->SetState(state);
  }
}

BlockDamageInfo BlockModelRouletteBehaviour::DealDamage(std::int32_t amount) {
  if (_moduleHealth < 1) return _child ? _child->DealDamage(amount) : BlockDamageInfo{};
  if (amount == FullHealth) {
    _moduleHealth = 0;
    OnModuleDamaged.Raise(*this);
  }
  BlockDamageInfo info;
  info.DamagedModule = EBlockType::ROULETTE;
  info.ModuleHealth = _moduleHealth;
  info.HasSubmodule = true;
  return info;
}

}  // namespace board
