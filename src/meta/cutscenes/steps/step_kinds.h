#pragma once
// Helpers of the step families' record readers. Include this only from .cpp files: it
// brings in nlohmann-json.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "contracts/characters/character_id.h"
#include "contracts/characters/character_views.h"
#include "engine/core/record_codec.h"
#include "meta/buildings/building_id.h"
#include "meta/characters/character_json.h"
#include "meta/cutscenes/cutscene_graph.h"

namespace meta::step_kinds {

// A kind whose record reads from its node's data through `codec`.
template <typename TRecord>
CutsceneStepKind Of(std::string node, const codec::Record<TRecord>& codec) {
  return {std::move(node), TRecord{}.StepType(),
          [&codec](const std::string& data) -> engine::Result<contracts::CutsceneStepPtr> {
            auto read = codec.ReadText(data);
            if (!read) return std::move(read.Error());
            return contracts::CutsceneStepPtr(std::make_shared<TRecord>(std::move(*read)));
          }};
}

// An enumeration written by its members' names (or numbers): `nameOf` gives a member's
// name, empty past the last one.
template <typename E>
const codec::KindNames<E>& EnumNames(const char* what, std::string_view (*nameOf)(E)) {
  static const auto& names = *new auto([what, nameOf] {
    codec::KindNames<E> table{what, {}, true};
    for (std::int32_t i = 0; !nameOf(static_cast<E>(i)).empty(); ++i)
      table.members.emplace_back(static_cast<E>(i), std::string(nameOf(static_cast<E>(i))));
    return table;
  }());
  return names;
}

inline codec::Named<contracts::EAnimName> AnimNameKind() {
  return {&EnumNames<contracts::EAnimName>("animation", &contracts::AnimName)};
}
inline codec::Named<contracts::EAnimStateName> AnimStateKind() {
  return {&EnumNames<contracts::EAnimStateName>("animation state", &contracts::AnimStateName)};
}
inline codec::Named<contracts::ECharacterProbType> ProbKind() {
  return {&EnumNames<contracts::ECharacterProbType>("prop", &contracts::ProbTypeName)};
}

// A character written by its name ("Redorev") or its number, as the characters' own
// designer data names them.
inline codec::Named<contracts::ECharacterId> CharacterIdKind() { return {&character_json::CharacterIdNames()}; }

// A building slot written by its name ("Grill") or its number; a slot this build does
// not know fails the record.
inline const codec::KindNames<EBuildingId>& BuildingIdNames() {
  static const auto& names = *new auto([] {
    codec::KindNames<EBuildingId> out{"building slot", {}};
    for (std::int32_t i = 0; const char* name = EBuildingIdName(static_cast<EBuildingId>(i)); ++i)
      out.members.emplace_back(static_cast<EBuildingId>(i), name);
    return out;
  }());
  return names;
}
inline codec::Named<EBuildingId> BuildingIdKind() { return {&BuildingIdNames()}; }

// A whole number not below 0 (a variant, a stage).
inline auto NonNegativeWhole() { return codec::NotNegative<std::int32_t>(); }

}  // namespace meta::step_kinds
