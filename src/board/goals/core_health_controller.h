#pragma once
// The lives as a level scene sees them; every level scene binds its own.

#include <cstdint>

namespace board {

class ICoreHealthController {
 public:
  virtual ~ICoreHealthController() = default;
  // An infinite-lives run is on.
  virtual bool IsInfiniteLives() const = 0;
  virtual std::int32_t CurrentLifes() const = 0;
  // Whether the player may start the level again (infinite lives run or a life is left;
  // event levels answer from the event's own lives).
  virtual bool CanPlayCore() const = 0;
  // A life was taken in the attempt just played.
  virtual bool CheckLifeLostRecently() const = 0;
  virtual void ResetLifeLost() = 0;
};

}  // namespace board
