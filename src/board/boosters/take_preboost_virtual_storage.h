#pragma once
// In-memory counts of the take-pre-boost offer of the level scene, never saved.

#include <cstdint>

namespace board {

class ITakePreboostVirtualStorage {
 public:
  virtual ~ITakePreboostVirtualStorage() = default;
  // Times the offer was considered after a lost level.
  virtual std::int32_t FailCount() const = 0;
  virtual void SetFailCount(std::int32_t value) = 0;
  // Times the offer's window was closed without taking the booster.
  virtual std::int32_t GetClosingCount() const = 0;
};

}  // namespace board
