#pragma once
// What the rate-the-game request remembers of its showings.

#include <cstdint>

#include "engine/core/date_time.h"

namespace meta {

class IFeedbackStateStorage {
 public:
  virtual ~IFeedbackStateStorage() = default;
  // DateTime::MinValue (year 1) when never shown.
  virtual engine::DateTime LastShowTime() const = 0;
  virtual std::int32_t ShownCount() const = 0;
};

}  // namespace meta
