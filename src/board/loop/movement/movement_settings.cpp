/*
 * Turns the JSON text of the block movement timings into a BlockMovementSettingDatabaseAsset. The
 * load function reads the file and passes its text to the parse function, which finds the record
 * under kRecord and lets one shared codec check and fill the fields. A failure at any of these
 * steps comes back as the error of the Result, so a caller gets complete settings or none.
 */
#include "board/loop/movement/movement_settings.h"

#include "engine/core/record_codec.h"

namespace board {

namespace {

using engine::Result;

constexpr const char* kRecord = "BlockMovementSettingDatabaseAsset";

const codec::Record<BlockMovementSettingDatabaseAsset>& MovementSettingsCodec() {
  using Settings = BlockMovementSettingDatabaseAsset;
  // Speeds must move a block; the acceleration and the delay may be 0.
  const codec::Bounded<float, codec::Real<float>> speed{[](const float& v) { return v > 0.0f; }, "is not above 0",
                                                        "must be above 0"};
  // Built on the first call and never deleted, so the reference stays valid until the program
  // ends. The quoted names are the keys of the content file: renaming one makes files with the old
  // key fail as an unknown field. "_comment" is the one extra key let through.
  static const auto& codec = *new auto(codec::Record<Settings>(codec::Rules::Content)
                                           .RefuseOthers("not a field of the movement settings")
                                           .Ignores("_comment")
                                           .Field("_swapSpeed", &Settings::_swapSpeed, speed)
                                           .Field("_startSpeed", &Settings::_startSpeed, speed)
                                           .Field("_maxSpeed", &Settings::_maxSpeed, speed)
                                           .Field("_acceleration", &Settings::_acceleration, codec::NonNegative{})
                                           .Field("_spawnSpeed", &Settings::_spawnSpeed, speed)
                                           .Field("_startDelay", &Settings::_startDelay, codec::NonNegative{}));
  return codec;
}

}  // namespace

Result<BlockMovementSettingDatabaseAsset> ParseBlockMovementSettingDatabaseAsset(const std::string& text,
                                                                                 const std::string& source) {
  return codec::fields::ParseWith<BlockMovementSettingDatabaseAsset>(
      text, source, [](const codec::json& root) -> Result<BlockMovementSettingDatabaseAsset> {
        auto record = codec::fields::Root(root, kRecord);
        if (!record) return std::move(record.Error());
        BlockMovementSettingDatabaseAsset settings;
        // The codec writes straight into the local settings; on an error they are dropped and the
        // message is placed under the record's name.
        if (auto read = MovementSettingsCodec().ReadMembers(**record, settings); !read)
          return std::move(read.Error()).Under(kRecord);
        return settings;
      });
}

Result<BlockMovementSettingDatabaseAsset> LoadBlockMovementSettingDatabaseAsset(const std::string& path) {
  // The path doubles as the source name that the parser is given for its errors.
  return engine::LoadFile(path,
                          [&](const std::string& text) { return ParseBlockMovementSettingDatabaseAsset(text, path); });
}

}  // namespace board
