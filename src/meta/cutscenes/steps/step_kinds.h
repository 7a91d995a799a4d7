#pragma once
// Helpers of the step families' record readers. Include this only from .cpp files: it
// brings in nlohmann-json.

#include <memory>
#include <string>
#include <utility>

#include "contracts/characters/character_id.h"
#include "engine/core/record_codec.h"
#include "meta/cutscenes/cutscene_graph.h"

namespace meta::step_kinds {

namespace rc = engine::record_codec;

// A kind whose record reads from its node's data through `codec`.
template <typename TRecord>
CutsceneStepKind Of(std::string node, const rc::Record<TRecord>& codec) {
  return {std::move(node), TRecord{}.StepType(),
          [&codec](const std::string& data) -> engine::Result<contracts::CutsceneStepPtr> {
            auto read = codec.ReadText(data);
            if (!read) return std::move(read.Error());
            return contracts::CutsceneStepPtr(std::make_shared<TRecord>(std::move(*read)));
          }};
}

// A character written by its name ("Redorev") or its number.
inline rc::Custom<contracts::ECharacterId> CharacterIdKind() {
  return {
      [](const rc::json& value, contracts::ECharacterId& out, const rc::Context&) -> engine::Result<void> {
        if (value.is_string()) {
          const auto id = contracts::CharacterIdFromName(value.get_ref<const std::string&>());
          if (!id) return rc::Fail("no character is named \"" + value.get<std::string>() + "\"");
          out = *id;
          return {};
        }
        if (value.is_number_integer()) {
          out = static_cast<contracts::ECharacterId>(value.get<std::int32_t>());
          return {};
        }
        return rc::Fail("must be a character's name or number");
      },
      [](const contracts::ECharacterId& id) { return rc::ordered_json(std::string(contracts::CharacterIdName(id))); }};
}

}  // namespace meta::step_kinds
