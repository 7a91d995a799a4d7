#pragma once
// The home scene's tutorials as flags of one saved bit set. The board tutorials' text
// box takes them too, so they live below both.

#include <cstdint>

namespace contracts {

// Flags.
enum class EHardTutorialType : std::int32_t {
  None = 0,
  Journal = 1,
  BuildingWindow = 2,
  PlayLevelPreboost = 4,
  AutoOpenJournal = 8,
  PlayLevelInfinitePreboost = 16,
  SoftJournal = 32,
  SoftPlayLevel = 64,
  All = -1,
};

constexpr EHardTutorialType operator|(EHardTutorialType a, EHardTutorialType b) {
  return static_cast<EHardTutorialType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(EHardTutorialType state, EHardTutorialType flag) {
  return (static_cast<std::int32_t>(state) & static_cast<std::int32_t>(flag)) != 0;
}

}  // namespace contracts
