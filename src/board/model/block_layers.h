#pragma once
// Overlay layers: each sits on a block's stack, hides or restricts what lies below while
// its own health lasts, takes damage first and, at 0, passes every query to the layer below.

#include <cstdint>

#include "board/model/block_model.h"

namespace board {

// What every overlay shares: the child link and pass-through once the layer is emptied.
class OverlayBlockModelBehaviour : public IBlockModelBehaviour {
 public:
  IBlockModelBehaviour* Child() const override { return _child; }
  void SetChild(IBlockModelBehaviour* child) override { _child = child; }
  EBlockType CurrentType() const override;
  EBlockState State() const override;
  void SetState(EBlockState state) override;
  EChipType Chip() const override;
  EBombType Bomb() const override;
  std::int32_t ModuleHealth() const override { return _moduleHealth; }
  std::int32_t TotalHealth() const override;
  BlockDamageInfo DealDamage(std::int32_t amount) override;

 protected:
  explicit OverlayBlockModelBehaviour(std::int32_t health) : _moduleHealth(health) {}

  bool Intact() const { return ModuleHealth() != 0; }
  // The answers while intact.
  virtual EBlockType OwnType() const = 0;
  virtual EBlockState ClearedFlags() const = 0;
  virtual bool HidesChip() const { return false; }
  // Health after a hit on the intact layer.
  virtual std::int32_t HealthAfterHit(std::int32_t amount) const { return HealthAfterDamage(_moduleHealth, amount); }

  EBlockState ChildState() const { return _child ? _child->State() : EBlockState::NONE; }

  std::int32_t _moduleHealth;
  IBlockModelBehaviour* _child = nullptr;
};

// Ice keeps the block below in place but lets it fall.
class BlockModelIceBehaviour : public OverlayBlockModelBehaviour {
 public:
  static constexpr std::int32_t MaxHealth = 3;
  explicit BlockModelIceBehaviour(std::int32_t health) : OverlayBlockModelBehaviour(health) {}
  EConvertBuilderOrder Order() const override { return EConvertBuilderOrder::Ice; }

 protected:
  EBlockType OwnType() const override { return EBlockType::ICE; }
  EBlockState ClearedFlags() const override {
    return EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED | EBlockState::CAN_BE_FREEZE;
  }
  // Ice laid thicker than it can be falls to at most MaxHealth on its first hit.
  std::int32_t HealthAfterHit(std::int32_t amount) const override;
};

class BlockModelChainBehaviour : public OverlayBlockModelBehaviour {
 public:
  explicit BlockModelChainBehaviour(std::int32_t health) : OverlayBlockModelBehaviour(health) {}
  EConvertBuilderOrder Order() const override { return EConvertBuilderOrder::Chain; }

 protected:
  EBlockType OwnType() const override { return EBlockType::CHAIN; }
  EBlockState ClearedFlags() const override;
};

class BlockModelBoxWithItemBehaviour : public OverlayBlockModelBehaviour {
 public:
  explicit BlockModelBoxWithItemBehaviour(std::int32_t health) : OverlayBlockModelBehaviour(health) {}
  EConvertBuilderOrder Order() const override { return EConvertBuilderOrder::BoxWithItem; }

 protected:
  EBlockType OwnType() const override { return EBlockType::BOX_WITH_ITEM; }
  EBlockState ClearedFlags() const override;
  bool HidesChip() const override { return true; }
};

// The mark has no health of its own: it goes together with the block below it.
class BlockModelMarkBehaviour : public IBlockModelBehaviour {
 public:
  EConvertBuilderOrder Order() const override { return EConvertBuilderOrder::Mark; }
  IBlockModelBehaviour* Child() const override { return _child; }
  void SetChild(IBlockModelBehaviour* child) override { _child = child; }
  EBlockType CurrentType() const override { return EBlockType::MARK; }
  EBlockState State() const override { return _child ? _child->State() : EBlockState::NONE; }
  void SetState(EBlockState state) override {
    if (_child) _child->SetState(state);
  }
  EChipType Chip() const override { return _child ? _child->Chip() : EChipType::NONE; }
  EBombType Bomb() const override { return _child ? _child->Bomb() : EBombType::NONE; }
  std::int32_t ModuleHealth() const override { return _child ? _child->ModuleHealth() : 0; }
  std::int32_t TotalHealth() const override { return _child ? _child->TotalHealth() : 0; }
  BlockDamageInfo DealDamage(std::int32_t amount) override;

 private:
  IBlockModelBehaviour* _child = nullptr;
};

// A plaid cover; it has one health, whatever it is created with, and always reports a
// total of 1.
class BlockModelPlaidBehaviour : public OverlayBlockModelBehaviour {
 public:
  BlockModelPlaidBehaviour() : OverlayBlockModelBehaviour(1) {}
  EConvertBuilderOrder Order() const override { return EConvertBuilderOrder::Plaid; }
  std::int32_t TotalHealth() const override { return 1; }

 protected:
  EBlockType OwnType() const override { return EBlockType::PLAID; }
  EBlockState ClearedFlags() const override;
  bool HidesChip() const override { return true; }
};

}  // namespace board
