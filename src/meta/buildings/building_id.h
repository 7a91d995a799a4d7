#pragma once
// The building slots of the home scene. Saved as numbers and sent as member names in
// analytics, so values and spellings are fixed. Only the members the game refers to
// by name so far are listed; the others arrive with the buildings.

#include <cstdint>

namespace meta {

enum class EBuildingId : std::int32_t {
  None = 0,
  AloneTable = 135,
  Events = 136,
  ParkEvents = 137,
};

}  // namespace meta
