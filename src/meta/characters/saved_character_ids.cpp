/*
 * Warns about a saved entry whose character id is unknown, and changes nothing.
 */
#include "meta/characters/saved_character_ids.h"

#include <cstdint>
#include <string>

#include "engine/core/log.h"

namespace meta {

void NoteUnknownSavedCharacterId(const char* record, const char* list, std::size_t index, contracts::ECharacterId id) {
  if (contracts::IsKnownCharacterId(id)) return;
  // For "Jobs", "Items", 2 and id 999 the text starts "Jobs: Items[2].CharacterId: 999".
  engine::Log::Warning(std::string(record) + ": " + list + "[" + std::to_string(index) + "].CharacterId: " +
                       std::to_string(static_cast<std::int32_t>(id)) + " names no character; the entry is kept");
}

}  // namespace meta
