#pragma once
// The records of one activation (a special that fires, a tool blow) and of each cell its
// blast reaches. The activating code creates them; damage, mechanics and effects read them.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/tool_type.h"
#include "board/model/vector2_int.h"

namespace board {

class IBlockModel;

// Shared by reference (std::shared_ptr) with everything that reacts to the explosion.
class StartExplosionData {
 public:
  StartExplosionData(Vector2Int startPosition, std::shared_ptr<IBlockModel> activeted,
                     EToolType toolActivatedType = EToolType::NONE,
                     EBlockType finishAirplaneBlocType = EBlockType::CHIP)
      : FinishAirplaneBlocType(finishAirplaneBlocType),
        StartPosition(startPosition),
        Activeted(std::move(activeted)),
        ToolActivatedType(toolActivatedType) {}

  // The block an airplane landed on for the explosion at the end of its flight; BOMB for its
  // start and for a flight without target; CHIP for every other activation.
  EBlockType FinishAirplaneBlocType = EBlockType::CHIP;
  Vector2Int StartPosition;
  // The activated block (the dug block for the shovel); none for the hammer.
  std::shared_ptr<IBlockModel> Activeted;
  EToolType ToolActivatedType = EToolType::NONE;
  // True for the rainbow, whose blocks are hit by its orbs rather than by a blast.
  bool IsNotExplosionDirect = false;
};

// One cell reached by an explosion pattern.
class BlockExplosionData {
 public:
  BlockExplosionData(Vector2Int startPosition, Vector2Int position, std::shared_ptr<IBlockModel> blockModel,
                     Vector2Int direction)
      : StartPosition(startPosition), Position(position), BlockModel(std::move(blockModel)), Direction(direction) {}

  Vector2Int StartPosition;
  Vector2Int Position;
  // The block standing in the cell when the pattern ran; none for an empty cell.
  std::shared_ptr<IBlockModel> BlockModel;
  // The unit step of the blast through this cell; (0, 0) at the centre.
  Vector2Int Direction;
};

// One wave of an explosion: the cells it hits. Most waves are a list filled once; a lazy
// wave produces its entries while it is enumerated, each block read as its entry is made,
// and every new enumeration reads the board again (a bomb's ring after the hits before it).
class ExplosionWave {
 public:
  // Gives the next entry of one enumeration, or none at its end.
  using Cursor = std::function<std::optional<BlockExplosionData>()>;
  // Starts a fresh enumeration.
  using Enumerate = std::function<Cursor()>;

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = BlockExplosionData;
    using difference_type = std::ptrdiff_t;
    using pointer = const BlockExplosionData*;
    using reference = const BlockExplosionData&;

    const_iterator() = default;
    reference operator*() const { return _list != nullptr ? (*_list)[_index] : *_current; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      if (_list != nullptr)
        ++_index;
      else
        _current = (*_cursor)();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      if (a.AtEnd() || b.AtEnd()) return a.AtEnd() == b.AtEnd();
      return a._list == b._list && a._index == b._index && a._cursor == b._cursor;
    }

   private:
    friend class ExplosionWave;
    bool AtEnd() const { return _list != nullptr ? _index >= _list->size() : !_current; }

    const std::vector<BlockExplosionData>* _list = nullptr;
    std::size_t _index = 0;
    std::shared_ptr<Cursor> _cursor;
    std::optional<BlockExplosionData> _current;
  };

  ExplosionWave() = default;
  ExplosionWave(std::vector<BlockExplosionData> entries) : _entries(std::move(entries)) {}
  ExplosionWave(std::initializer_list<BlockExplosionData> entries) : _entries(entries) {}
  static ExplosionWave Lazy(Enumerate enumerate) {
    ExplosionWave wave;
    wave._enumerate = std::move(enumerate);
    return wave;
  }

  const_iterator begin() const {
    const_iterator it;
    if (!_enumerate) {
      it._list = &_entries;
      return it;
    }
    it._cursor = std::make_shared<Cursor>(_enumerate());
    it._current = (*it._cursor)();
    return it;
  }
  const_iterator end() const { return {}; }
  // A lazy wave answers from a fresh enumeration.
  bool empty() const { return begin() == end(); }
  // One enumeration's entries.
  std::vector<BlockExplosionData> Entries() const { return std::vector<BlockExplosionData>(begin(), end()); }

  // List waves only: a lazy wave becomes an empty list first.
  void clear() {
    _enumerate = nullptr;
    _entries.clear();
  }
  void push_back(BlockExplosionData entry) {
    _enumerate = nullptr;
    _entries.push_back(std::move(entry));
  }

 private:
  std::vector<BlockExplosionData> _entries;
  Enumerate _enumerate;
};

}  // namespace board
