#pragma once
// What the level builders ask of the soft tutorial: that the one-screen tutorial of a
// mechanic may be shown for the level being built.

#include <cstdint>

namespace board {

enum class EMechanicaType : std::int32_t {
  Block = 0,
  Coffee = 1,
  Portal = 2,
  Jelly = 3,
  Ticket = 4,
  Conveyor = 5,
  Hole = 6,
  Level = 7,
  SpecialSpawning = 8,
};

class ISoftTutorialDataController {
 public:
  virtual ~ISoftTutorialDataController() = default;
  virtual void SetTutorialMechanica(EMechanicaType mechanica) = 0;
};

}  // namespace board
