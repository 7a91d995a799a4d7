#include "board/model/block_model.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace board {

std::int32_t HealthAfterDamage(std::int32_t health, std::int32_t amount) {
  const std::int64_t left = static_cast<std::int64_t>(health) - amount;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

BlockDamageInfo BlockModelBehaviour::DealDamage(std::int32_t amount) {
  if (_moduleHealth > 0) {
    _moduleHealth = HealthAfterDamage(_moduleHealth, amount);
    OnModuleDamaged.Raise(*this);
  }
  BlockDamageInfo info;
  info.DamagedModule = _currentType;
  info.ModuleHealth = _moduleHealth;
  info.HasSubmodule = false;
  return info;
}

BlockModel::BlockModel(EBlockType module, EBlockState state, EChipType chip, Vector2Int position, EBombType bomb,
                       std::int32_t health) {
  _behaviours.push_back(std::make_unique<BlockModelBehaviour>(module, state, chip, bomb, health));
  _current = _behaviours.front().get();
  _position = position;
}

// Left unimplemented on purpose, so it throws like the other unimplemented operations;
// nothing calls it (layers are linked by AddBehaviour), so no caller catches it.
void BlockModel::SetChild(IBlockModelBehaviour*) {
  throw std::logic_error("BlockModel: a block's Child cannot be set; add or remove a layer instead");
}

BlockDamageInfo BlockModel::DealDamage(std::int32_t amount) {
  BlockDamageInfo info = _current->DealDamage(amount);
  OnModuleDamaged.Raise(*this);
  if (_current->ModuleHealth() == 0 && _current->Child() != nullptr) _current = _current->Child();
  OnLayersChanged.Raise(*this);
  return info;
}

void BlockModel::SetState(EBlockState state) {
  _current->SetState(state);
  OnLayersChanged.Raise(*this);
}

void BlockModel::SetPosition(Vector2Int position) {
  if (position == _position) return;
  const Vector2Int previous = _position;
  _position = position;
  OnPositionChanged.Raise(*this, previous);
}

void BlockModel::AddBehaviour(std::unique_ptr<IBlockModelBehaviour> layer) {
  if (!layer) return;
  layer->SetChild(_current);
  _current = layer.get();
  _behaviours.push_back(std::move(layer));
  OnLayersChanged.Raise(*this);
}

std::unique_ptr<IBlockModelBehaviour> BlockModel::RemoveBehaviour(IBlockModelBehaviour& layer) {
  auto it = std::find_if(_behaviours.begin(), _behaviours.end(), [&](const auto& l) { return l.get() == &layer; });
  // The base layer is the block itself; a block without layers could answer nothing.
  if (it == _behaviours.end() || it == _behaviours.begin()) return nullptr;
  if (_current == &layer) _current = layer.Child();
  // A layer that lay on the removed one now lies on what was below it.
  for (auto& other : _behaviours) {
    if (other.get() != &layer && other->Child() == &layer) other->SetChild(layer.Child());
  }
  layer.SetChild(nullptr);
  std::unique_ptr<IBlockModelBehaviour> removed = std::move(*it);
  _behaviours.erase(it);
  OnRemovedBehaviour.Raise(*removed);
  OnLayersChanged.Raise(*this);
  return removed;
}

void BlockModel::Destroy() {
  // A listener may drop the last owner of this block (the board empties its cell).
  const auto keepAlive = weak_from_this().lock();
  OnDestroy.Raise(*this);
  _destroyed = true;
  OnDestroy.Clear();
  OnPositionChanged.Clear();
  OnModuleDamaged.Clear();
  OnLayersChanged.Clear();
}

}  // namespace board
