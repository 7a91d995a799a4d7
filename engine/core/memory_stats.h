#pragma once
// What the process's heap holds: the bytes handed out and the bytes taken from the
// system for it.

#include <cstdint>

namespace engine {

struct MemoryStatistics {
  std::int64_t allocatedBytes = 0;  // in use by the program
  std::int64_t reservedBytes = 0;   // held from the system, in use or free
};

MemoryStatistics ReadMemoryStatistics();

}  // namespace engine
