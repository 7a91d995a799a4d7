#include "engine/core/memory_stats.h"

#include <malloc.h>

namespace engine {

MemoryStatistics ReadMemoryStatistics() {
  // glibc's own accounting: cheap enough to read every frame, unlike /proc.
  const struct mallinfo2 info = mallinfo2();
  MemoryStatistics stats;
  stats.allocatedBytes = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
  stats.reservedBytes = static_cast<std::int64_t>(info.arena + info.hblkhd);
  return stats;
}

}  // namespace engine
