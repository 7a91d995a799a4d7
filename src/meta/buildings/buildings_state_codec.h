#pragma once
// The field table of the building state record, for records of other features that
// keep a building state of their own. Include only from .cpp files: it brings in
// nlohmann-json.

#include "engine/core/record_codec.h"
#include "meta/buildings/buildings_state_storage.h"

namespace meta {

const codec::Record<BuildingsStateStorageData>& BuildingsStateCodec();

}  // namespace meta
