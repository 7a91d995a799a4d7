#pragma once
// Reading character ids and groups in the characters' content files. Include only from
// .cpp files: it brings in nlohmann-json.

#include <string>
#include <vector>

#include "engine/core/record_codec.h"
#include "meta/characters/character_data.h"

namespace meta::character_json {

// The character members as content files may name them ("Redorev" or 16).
const codec::KindNames<contracts::ECharacterId>& CharacterIdNames();

// A required character id in `field`.
engine::Result<contracts::ECharacterId> CharacterIdField(const codec::json& object, const std::string& field);
// A list of character ids in `field` (absent: empty).
engine::Result<std::vector<contracts::ECharacterId>> CharacterIdList(const codec::json& object,
                                                                     const std::string& field);
// The group named in `field`, which must be one of `groups`.
engine::Result<CharacterGroupPtr> CharacterGroupField(const codec::json& object, const std::string& field,
                                                      const CharacterGroups& groups);

}  // namespace meta::character_json
