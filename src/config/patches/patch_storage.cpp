// The codec of the patch record, apart so the controller does not pay for the JSON
// header.
#include "config/patches/patch.h"
#include "engine/core/record_codec.h"

namespace config {

namespace {

const codec::Record<PatchStorageData>& PatchStorageCodec() {
  static const auto& codec =
      *new auto(codec::Record<PatchStorageData>(codec::Rules::Saved)
                    .Field("Version", &PatchStorageData::Version, codec::MaybeOf<std::string>(codec::Text{})));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, PatchStorageData& out) {
  return codec::ReadInto(PatchStorageCodec(), text, out);
}

std::string WriteRecord(const PatchStorageData& record) { return PatchStorageCodec().WriteText(record); }

}  // namespace config
