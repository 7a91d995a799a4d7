#pragma once
// The field table of an open quest entry, for records of other features that keep
// quest entries of the same shape. Include only from .cpp files: it brings in
// nlohmann-json.

#include "engine/core/record_codec.h"
#include "meta/quests/quest_storages.h"

namespace meta {

const codec::Record<QuestInfo>& QuestInfoCodec();

}  // namespace meta
