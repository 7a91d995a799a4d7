#include "board/model/block_layers.h"

#include <algorithm>

namespace board {

namespace {
constexpr EBlockState kHeldFlags = EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED |
                                   EBlockState::USES_GRAVITY | EBlockState::CAN_BE_FREEZ;
}  // namespace

EBlockType OverlayBlockModelBeheviour::CurrentType() const {
  if (Intact()) return OwnType();
  return _child ? _child->CurrentType() : OwnType();
}

EBlockState OverlayBlockModelBeheviour::State() const {
  if (Intact()) return ChildState() & ~ClearedFlags();
  return ChildState();
}

void OverlayBlockModelBeheviour::SetState(EBlockState state) {
  if (_child) _child->SetState(state);
}

EChipType OverlayBlockModelBeheviour::Chip() const {
  if (Intact() && HidesChip()) return EChipType::NONE;
  return _child ? _child->Chip() : EChipType::NONE;
}

EBombType OverlayBlockModelBeheviour::Bomb() const {
  if (Intact() && HidesChip()) return EBombType::NONE;
  return _child ? _child->Bomb() : EBombType::NONE;
}

std::int32_t OverlayBlockModelBeheviour::TotalHealth() const {
  const std::int32_t below = _child ? _child->TotalHealth() : 0;
  return Intact() ? WrappingAdd(_moduleHealth, below) : below;
}

BlockDamageInfo OverlayBlockModelBeheviour::DealDamage(std::int32_t amount) {
  if (_moduleHealth < 1) return _child ? _child->DealDamage(amount) : BlockDamageInfo{};
  _moduleHealth = HealthAfterHit(amount);
  OnModuleDamaged.Raise(*this);
  BlockDamageInfo info;
  info.DamagedModule = OwnType();
  info.ModuleHealth = _moduleHealth;
  info.HasSubmodule = true;
  return info;
}

std::int32_t BlockModelIceBeheviour::HealthAfterHit(std::int32_t amount) const {
  return std::min(HealthAfterDamage(_moduleHealth, amount), MaxHealth);
}

EBlockState BlockModelChainBeheviour::ClearedFlags() const { return kHeldFlags; }
EBlockState BlockModelBoxWithItemBeheviour::ClearedFlags() const { return kHeldFlags; }
EBlockState BlockModelPlaidBeheviour::ClearedFlags() const { return kHeldFlags; }

BlockDamageInfo BlockModelMarkBeheviour::DealDamage(std::int32_t amount) {
  return _child ? _child->DealDamage(amount) : BlockDamageInfo{};
}

void BlockModelRouletteBeheviour::SetState(EBlockState state) {
  if (Intact()) {
    _stateBeheviour = state;
  } else if (_child) {
    _child->SetState(state);
  }
}

BlockDamageInfo BlockModelRouletteBeheviour::DealDamage(std::int32_t amount) {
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
