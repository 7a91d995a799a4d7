#pragma once
// The progress that picks the picture behind the board: each kind of level scene answers
// it from its own saved progress.

#include <cstdint>

namespace board {

class IBackgroundProgressProvider {
 public:
  virtual ~IBackgroundProgressProvider() = default;
  virtual std::int32_t Progress() const = 0;
};

}  // namespace board
