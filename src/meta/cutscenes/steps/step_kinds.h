#pragma once
// Helpers of the step families' record readers. Include this only from .cpp files: it
// brings in nlohmann-json.

#include <memory>
#include <string>
#include <utility>

#include "contracts/characters/character_id.h"
#include "engine/core/record_codec.h"
#include "meta/characters/character_json.h"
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

// A character written by its name ("Redorev") or its number, as the characters' own
// designer data names them.
inline rc::Named<contracts::ECharacterId> CharacterIdKind() { return {&character_json::CharacterIdNames()}; }

}  // namespace meta::step_kinds
