#include "services/cloud_sync/retry_backoff.h"

#include <algorithm>
#include <cmath>

namespace services {

namespace {

engine::Routine RetryAfter(float seconds, std::function<void()>* retry) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // Taken out first: the retry may start the next wait, which replaces this one.
  auto run = std::move(*retry);
  if (run) run();
}

}  // namespace

float RetryBackoff::NextWait() const { return std::min(_longest, _first * std::pow(2.0f, static_cast<float>(_tries))); }

void RetryBackoff::After(std::function<void()> retry) {
  Stop();
  _retry = std::move(retry);
  const float wait = NextWait();
  ++_tries;
  _wait = _fibers.StartFiber(RetryAfter(wait, &_retry));
}

void RetryBackoff::Reset() {
  Stop();
  _tries = 0;
}

void RetryBackoff::Stop() {
  if (_wait) _fibers.StopFiber(_wait);
  _wait = {};
  _retry = nullptr;
}

}  // namespace services
