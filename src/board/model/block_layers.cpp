/*
 * Answers for a block's overlay layers by combining each layer's own health with the layer below.
 * While intact, a layer reports its own type and masks the child's flags, and some also hide chip
 * and bomb; once emptied, it lets the child answer. The mark forwards damage regardless.
 */
#include "board/model/block_layers.h"

#include <algorithm>

namespace board {

namespace {
// Includes USES_GRAVITY, which ice leaves alone, so a block under one of these covers does not
// fall.
constexpr EBlockState kHeldFlags = EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED |
                                   EBlockState::USES_GRAVITY | EBlockState::CAN_BE_FREEZE;
}  // namespace

EBlockType OverlayBlockModelBehaviour::CurrentType() const {
  if (Intact()) return OwnType();
  return _child ? _child->CurrentType() : OwnType();
}

EBlockState OverlayBlockModelBehaviour::State() const {
  if (Intact()) return ChildState() & ~ClearedFlags();
  return ChildState();
}

// The flags are stored below even while this layer masks them, so they show once it is emptied.
void OverlayBlockModelBehaviour::SetState(EBlockState state) {
  if (_child) _child->SetState(state);
}

EChipType OverlayBlockModelBehaviour::Chip() const {
  if (Intact() && HidesChip()) return EChipType::NONE;
  return _child ? _child->Chip() : EChipType::NONE;
}

EBombType OverlayBlockModelBehaviour::Bomb() const {
  if (Intact() && HidesChip()) return EBombType::NONE;
  return _child ? _child->Bomb() : EBombType::NONE;
}

std::int32_t OverlayBlockModelBehaviour::TotalHealth() const {
  const std::int32_t below = _child ? _child->TotalHealth() : 0;
  return Intact() ? WrappingAdd(_moduleHealth, below) : below;
}

BlockDamageInfo OverlayBlockModelBehaviour::DealDamage(std::int32_t amount) {
  if (_moduleHealth < 1) return _child ? _child->DealDamage(amount) : BlockDamageInfo{};
  // Surplus damage is not carried down: health 1 hit by 3 becomes 0 and the child loses nothing.
  _moduleHealth = HealthAfterHit(amount);
  OnModuleDamaged.Raise(*this);
  BlockDamageInfo info;
  info.DamagedModule = OwnType();
  info.ModuleHealth = _moduleHealth;
  info.HasSubmodule = true;
  return info;
}

std::int32_t BlockModelIceBehaviour::HealthAfterHit(std::int32_t amount) const {
  // Health 5 hit by 1 gives 4, cut to 3; health 3 gives 2.
  return std::min(HealthAfterDamage(_moduleHealth, amount), MaxHealth);
}

EBlockState BlockModelChainBehaviour::ClearedFlags() const { return kHeldFlags; }
EBlockState BlockModelBoxWithItemBehaviour::ClearedFlags() const { return kHeldFlags; }
EBlockState BlockModelPlaidBehaviour::ClearedFlags() const { return kHeldFlags; }

BlockDamageInfo BlockModelMarkBehaviour::DealDamage(std::int32_t amount) {
  return _child ? _child->DealDamage(amount) : BlockDamageInfo{};
}

}  // namespace board
