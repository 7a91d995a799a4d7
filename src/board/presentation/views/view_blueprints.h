#pragma once
// The designer fields that name the templates a view or an installer copies: a record of a
// content file whose every field is a template name, all of them required.
//
//   {"HoleView": {"_finishBlueprint": "board/collector_finish", ...}}

#include <string>
#include <vector>

#include "engine/core/load_result.h"

namespace board {

struct BlueprintField {
  const char* key;
  std::string* out;
};

// Reads record `record` of `text` into the fields' strings. A missing record or field, or
// one that is not a non-empty text, fails the read, naming the field.
engine::Result<void> ReadBlueprints(const std::string& text, const char* record,
                                    const std::vector<BlueprintField>& fields);

// ReadBlueprints over the file at `path`, for an installer: a failure throws
// std::runtime_error beginning with `owner` and naming the file (the scene cannot draw the kind without them).
void LoadBlueprints(const char* owner, const std::string& path, const char* record,
                    const std::vector<BlueprintField>& fields);

}  // namespace board
