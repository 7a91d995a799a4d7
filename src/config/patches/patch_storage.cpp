// The codec of the patch record, apart so the controller does not pay for the JSON
// header.
#include "config/patches/patch.h"
#include "engine/core/record_codec.h"

namespace config {

namespace {

const engine::record_codec::Record<PatchStorageData>& PatchStorageCodec() {
  namespace rc = engine::record_codec;
  static const auto& codec =
      *new auto(rc::Record<PatchStorageData>(rc::Rules::Saved)
                    .Field("Version", &PatchStorageData::Version, rc::MaybeOf<std::string>(rc::Text{})));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, PatchStorageData& out) {
  return engine::record_codec::ReadInto(PatchStorageCodec(), text, out);
}

std::string WriteRecord(const PatchStorageData& record) { return PatchStorageCodec().WriteText(record); }

}  // namespace config
