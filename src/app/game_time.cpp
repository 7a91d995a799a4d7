#include "app/game_time.h"

#include <utility>

namespace app {

DateTimeProvider::DateTimeProvider(IDateTimeProviderStorage& storage, LocalClock localClock)
    : _storage(storage), _localClock(std::move(localClock)) {}

engine::DateTime DateTimeProvider::GetCurrentTime() const {
  // Whole seconds are exact in a double across the whole date range; beyond it the
  // date is pinned to its ends.
  return _localClock().AddSeconds(static_cast<double>(_storage.TimeOffset()));
}

void DateTimeProvider::SetTimeOffset(std::int64_t seconds) { _storage.SetTimeOffset(seconds); }

}  // namespace app
