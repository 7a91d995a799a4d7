#pragma once
// The wait before a failed cloud request is tried again: doubling from the first wait to
// the longest, so a server that is down is asked less and less often, yet at least once
// per longest wait. Real time, so a paused game or a slowed clock does not hold it up.

#include <functional>

#include "app/fibers.h"

namespace services {

class RetryBackoff {
 public:
  RetryBackoff(app::IFiberManager& fibers, float firstSeconds, float longestSeconds)
      : _fibers(fibers), _first(firstSeconds), _longest(longestSeconds) {}
  ~RetryBackoff() { Stop(); }
  RetryBackoff(const RetryBackoff&) = delete;
  RetryBackoff& operator=(const RetryBackoff&) = delete;

  // Runs `retry` after the next wait; a waiting retry is replaced.
  void After(std::function<void()> retry);
  // Drops a waiting retry; the next wait is the first again.
  void Reset();
  // The retries started since the last Reset.
  int Tries() const { return _tries; }
  // The wait the next After would take.
  float NextWait() const;

 private:
  void Stop();

  app::IFiberManager& _fibers;
  float _first;
  float _longest;
  int _tries = 0;
  std::function<void()> _retry;
  app::RoutineHandle _wait;
};

}  // namespace services
