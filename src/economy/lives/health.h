#pragma once
// The player's lives as the rest of the game reads and spends them.

namespace economy {

class IHealthController {
 public:
  virtual ~IHealthController() = default;
  // Seconds until the next life, as of the last update (the full delay at the maximum).
  virtual float NextLifeSecondsLeft() const = 0;
  // Whole seconds of infinite lives left, as of the last update; 0 when none run.
  virtual float InfiniteLifesSecondsLeft() const = 0;
  // Grants infinite lives for `value` seconds from now.
  virtual void SetInfiniteLifesSecondsLeft(float value) = 0;
  // MaxLifes while infinite lives run, else the Life balance plus reserved lives.
  virtual int CurrentLifes() const = 0;
  virtual int MaxLifes() const = 0;
  virtual void ReserveLife() = 0;
  virtual void ReleaseLife() = 0;
  // False while infinite lives run (nothing taken); else whether a life was spent.
  virtual bool ConsumeLife() = 0;
  virtual void ReturnConsumeLife() = 0;
  virtual bool IsInfiniteLives() const = 0;
  // Fills the Life balance up to MaxLifes when it is below.
  virtual void RestoreHealth() = 0;
};

}  // namespace economy
