#pragma once
// Saved records may name characters this build does not know (a newer build wrote
// them, or the text was edited): such an entry is kept as it is, so nothing is lost
// when the record is written back, and the load says what and where.

#include <cstddef>

#include "contracts/characters/character_id.h"

namespace meta {

// Logs "<record>: <list>[<index>].CharacterId: <n> names no character; the entry is
// kept" for an unknown id; nothing for a known one.
void NoteUnknownSavedCharacterId(const char* record, const char* list, std::size_t index, contracts::ECharacterId id);

}  // namespace meta
