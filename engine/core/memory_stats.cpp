#include "engine/core/memory_stats.h"

#include <cstddef>

#if DINER_JEMALLOC
// jemalloc's control call; its header would declare malloc and free again, against glibc's.
extern "C" int mallctl(const char* name, void* oldp, std::size_t* oldlenp, void* newp, std::size_t newlen);
#else
#include <malloc.h>
#endif

namespace engine {

#if DINER_JEMALLOC
namespace {
std::int64_t Counter(const char* name) {
  std::size_t value = 0;
  std::size_t length = sizeof(value);
  return mallctl(name, &value, &length, nullptr, 0) == 0 ? static_cast<std::int64_t>(value) : 0;
}
}  // namespace

MemoryStatistics ReadMemoryStatistics() {
  // The counters are a snapshot taken at an epoch: a new one refreshes them.
  std::uint64_t epoch = 1;
  std::size_t length = sizeof(epoch);
  mallctl("epoch", &epoch, &length, &epoch, length);
  MemoryStatistics stats;
  stats.allocatedBytes = Counter("stats.allocated");
  stats.reservedBytes = Counter("stats.mapped");
  return stats;
}
#else
MemoryStatistics ReadMemoryStatistics() {
  // glibc's own accounting: cheap enough to read every frame, unlike /proc.
  const struct mallinfo2 info = mallinfo2();
  MemoryStatistics stats;
  stats.allocatedBytes = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
  stats.reservedBytes = static_cast<std::int64_t>(info.arena + info.hblkhd);
  return stats;
}
#endif

}  // namespace engine
