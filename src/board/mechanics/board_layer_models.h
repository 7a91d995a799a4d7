#pragma once
// What the board's rules read of the layers under and across the cells (carpet, honey,
// jelly, tickets, salvers). The layer mechanics implement them.

#include <cstdint>
#include <vector>

#include "board/model/vector2_int.h"

namespace board {

class ICarpetLevelDataModel {
 public:
  virtual ~ICarpetLevelDataModel() = default;
  virtual bool GetCarpet(Vector2Int cell) const = 0;
};

class IHoneyLevelDataModel {
 public:
  virtual ~IHoneyLevelDataModel() = default;
  virtual bool GetHoneyDough(Vector2Int cell) const = 0;
};

class IJellyLevelDataModel {
 public:
  virtual ~IJellyLevelDataModel() = default;
  // The jelly's hit points in the cell; 0 for none.
  virtual std::int32_t GetJelly(Vector2Int cell) const = 0;
};

// One ticket: the cells it covers.
class ITicketModel {
 public:
  virtual ~ITicketModel() = default;
  virtual const std::vector<Vector2Int>& Parts() const = 0;
};

// One salver: its cells, in a fixed order, and their shared hit points.
class ISalverModel {
 public:
  virtual ~ISalverModel() = default;
  virtual std::int32_t Health() const = 0;
  virtual const std::vector<Vector2Int>& Parts() const = 0;
};

}  // namespace board
