#pragma once
// Implementations of one interface looked up by the block type each serves (block
// activations, damage rules, views).

#include <type_traits>
#include <unordered_map>
#include <vector>

#include "board/model/block_type.h"

namespace board {

class ITargetBlockType {
 public:
  virtual ~ITargetBlockType() = default;
  // The block type this implementation serves.
  virtual EBlockType TargetBlock() const = 0;
};

template <typename T>
class IInterfaceStorageByBlockTemplate {
 public:
  virtual ~IInterfaceStorageByBlockTemplate() = default;
  // The implementation for that block type, or nullptr.
  virtual T* TryGet(EBlockType blockType) const = 0;
};

// Implementations borrowed from the scope; for one block type the later one in the list wins.
template <typename T>
class InterfaceStorageByBlockTemplate : public IInterfaceStorageByBlockTemplate<T> {
  static_assert(std::is_base_of_v<ITargetBlockType, T>, "stored implementations name their block type");

 public:
  explicit InterfaceStorageByBlockTemplate(const std::vector<T*>& activations) {
    for (T* activation : activations)
      if (activation) _activations[activation->TargetBlock()] = activation;
  }

  T* TryGet(EBlockType blockType) const override {
    auto it = _activations.find(blockType);
    return it == _activations.end() ? nullptr : it->second;
  }

 protected:
  std::unordered_map<EBlockType, T*> _activations;
};

}  // namespace board
