#pragma once
// A block is the occupant of one board cell: a stack of layers. The base layer carries the
// block's own kind, flags, colour, special kind and health; overlays lie on top of it. The
// current (top) layer answers every question about the block and takes every damage; when
// its own health reaches 0 it peels off and the layer below becomes current.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/block_damage_info.h"
#include "board/model/block_type.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockModelOrder {
 public:
  virtual ~IBlockModelOrder() = default;
  // The layer's rank in the stack.
  virtual EConvertBuilderOrder Order() const = 0;
};

// One layer of a block. The answers describe the stack from this layer down.
class IBlockModelBehaviour : public IBlockModelOrder {
 public:
  // Raised by a layer after damage lowered its own health.
  engine::Event<IBlockModelBehaviour&> OnModuleDamaged;

  // The layer directly below; none for the base layer.
  virtual IBlockModelBehaviour* Child() const = 0;
  virtual void SetChild(IBlockModelBehaviour* child) = 0;
  virtual EBlockType CurrentType() const = 0;
  virtual EBlockState State() const = 0;
  virtual void SetState(EBlockState state) = 0;
  virtual EChipType Chip() const = 0;
  virtual EBombType Bomb() const = 0;
  // This layer's own health.
  virtual std::int32_t ModuleHealth() const = 0;
  // Health of this layer and every layer below (32-bit, wrapping).
  virtual std::int32_t TotalHealth() const = 0;
  virtual BlockDamageInfo DealDamage(std::int32_t amount) = 0;
};

// Whether the layer falls into a free cell below it.
inline bool UsesGravity(const IBlockModelBehaviour& block) {
  return HasFlags(block.State(), EBlockState::USES_GRAVITY);
}

// A block. Blocks are shared (std::shared_ptr): the board, views and explosion records may
// keep one beyond its destruction; shared_from_this gives the owner from a reference.
class IBlockModel : public IBlockModelBehaviour, public std::enable_shared_from_this<IBlockModel> {
 public:
  engine::Event<IBlockModel&> OnDestroy;
  // The second argument is the cell the block left; Position() already reads the new one.
  engine::Event<IBlockModel&, Vector2Int> OnPositionChanged;
  engine::Event<IBlockModelBehaviour&> OnRemovedBehaviour;
  // What the block shows may have changed in place: a layer was added, removed or peeled,
  // or the current layer's flags were set.
  engine::Event<IBlockModel&> OnLayersChanged;

  virtual IBlockModelBehaviour& Current() const = 0;
  virtual Vector2Int Position() const = 0;
  virtual void SetPosition(Vector2Int position) = 0;
  virtual bool Destroyed() const = 0;
  // Every layer, base first, then in the order added; peeled layers stay.
  virtual const std::vector<std::unique_ptr<IBlockModelBehaviour>>& Behaviours() const = 0;
  // Pushes a layer on top: it covers the current layer and becomes current.
  virtual void AddBehaviour(std::unique_ptr<IBlockModelBehaviour> layer) = 0;
  // Takes a layer out of the stack and hands it back (the conveyor moves it to another
  // block); nothing when the layer is not in the stack or is the base layer.
  virtual std::unique_ptr<IBlockModelBehaviour> RemoveBehaviour(IBlockModelBehaviour& layer) = 0;
  virtual void Destroy() = 0;
};

// The base layer: answers every query from its own fields.
class BlockModelBehaviour : public IBlockModelBehaviour {
 public:
  BlockModelBehaviour(EBlockType currentType, EBlockState state, EChipType chip, EBombType bomb, std::int32_t health)
      : _currentType(currentType), _state(state), _chip(chip), _bomb(bomb), _moduleHealth(health) {}

  EConvertBuilderOrder Order() const override { return EConvertBuilderOrder::None; }
  IBlockModelBehaviour* Child() const override { return _child; }
  void SetChild(IBlockModelBehaviour* child) override { _child = child; }
  EBlockType CurrentType() const override { return _currentType; }
  EBlockState State() const override { return _state; }
  void SetState(EBlockState state) override { _state = state; }
  EChipType Chip() const override { return _chip; }
  EBombType Bomb() const override { return _bomb; }
  std::int32_t ModuleHealth() const override { return _moduleHealth; }
  void SetModuleHealth(std::int32_t health) { _moduleHealth = health; }
  std::int32_t TotalHealth() const override { return _moduleHealth; }
  BlockDamageInfo DealDamage(std::int32_t amount) override;

 private:
  EBlockType _currentType;
  EBlockState _state;
  EChipType _chip;
  EBombType _bomb;
  std::int32_t _moduleHealth;
  IBlockModelBehaviour* _child = nullptr;
};

class BlockModel : public IBlockModel {
 public:
  BlockModel(EBlockType module, EBlockState state, EChipType chip, Vector2Int position, EBombType bomb,
             std::int32_t health);
  BlockModel(const BlockModel&) = delete;
  BlockModel& operator=(const BlockModel&) = delete;

  EConvertBuilderOrder Order() const override { return EConvertBuilderOrder::None; }
  IBlockModelBehaviour* Child() const override { return _current->Child(); }
  // A block's stack is changed through AddBehaviour and RemoveBehaviour only: throws
  // std::logic_error.
  void SetChild(IBlockModelBehaviour* child) override;
  EBlockType CurrentType() const override { return _current->CurrentType(); }
  EBlockState State() const override { return _current->State(); }
  void SetState(EBlockState state) override;
  EChipType Chip() const override { return _current->Chip(); }
  EBombType Bomb() const override { return _current->Bomb(); }
  std::int32_t ModuleHealth() const override { return _current->ModuleHealth(); }
  std::int32_t TotalHealth() const override { return _current->TotalHealth(); }
  BlockDamageInfo DealDamage(std::int32_t amount) override;

  IBlockModelBehaviour& Current() const override { return *_current; }
  Vector2Int Position() const override { return _position; }
  void SetPosition(Vector2Int position) override;
  bool Destroyed() const override { return _destroyed; }
  const std::vector<std::unique_ptr<IBlockModelBehaviour>>& Behaviours() const override { return _behaviours; }
  void AddBehaviour(std::unique_ptr<IBlockModelBehaviour> layer) override;
  std::unique_ptr<IBlockModelBehaviour> RemoveBehaviour(IBlockModelBehaviour& layer) override;
  void Destroy() override;

 private:
  Vector2Int _position;
  std::vector<std::unique_ptr<IBlockModelBehaviour>> _behaviours;
  IBlockModelBehaviour* _current = nullptr;
  bool _destroyed = false;
};

// 32-bit two's-complement sum, wrapping like the stored health totals.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// max(health - amount, 0) without overflow; the result never exceeds the largest int32.
std::int32_t HealthAfterDamage(std::int32_t health, std::int32_t amount);

}  // namespace board
