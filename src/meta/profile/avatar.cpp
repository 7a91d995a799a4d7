/*
 * Reads and writes the saved avatar choice, reads the picture database and switches the avatar to
 * the social picture on a manual sign-in. Storage setters change the held record and then call
 * Changed(), which the sign-in handler reaches through SetAvatarType.
 */
#include "meta/profile/avatar.h"

#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/record_codec.h"

namespace meta {

namespace {

const codec::Record<AvatarStorageData>& AvatarCodec() {
  // Built on first use and never destroyed, so the reference stays valid even while other statics
  // are torn down at exit.
  static const auto& codec = *new auto(codec::Record<AvatarStorageData>(codec::Rules::Saved)
                                           .Field("AvatarType", &AvatarStorageData::AvatarType)
                                           .Field("AvatarIndex", &AvatarStorageData::AvatarIndex));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, AvatarStorageData& out) {
  // Callers learn only whether the read succeeded; the error's details are dropped here.
  return static_cast<bool>(AvatarCodec().ReadTextInto(text, out));
}

std::string WriteRecord(const AvatarStorageData& record) { return AvatarCodec().WriteText(record); }

void AvatarStorage::SetAvatarIndex(std::int32_t value) {
  if (_data.AvatarIndex == value) return;
  _data.AvatarIndex = value;
  Changed();
}

void AvatarStorage::SetAvatarType(EAvatarType value) {
  // Repeated sign-ins with Social already chosen stop here and cause no further save.
  if (_data.AvatarType == value) return;
  _data.AvatarType = value;
  Changed();
}

// The handler keeps a reference to `storage`, which must outlive the subscription; Dispose ends it
// early. The index is left alone, so the earlier built-in choice is still there when the type
// returns to Common.
AvatarLoginChangeController::AvatarLoginChangeController(IAvatarAccount& account, IAvatarStorage& storage)
    : _signIn(account.OnManualSignIn.Subscribe([&storage] { storage.SetAvatarType(EAvatarType::Social); })) {}

engine::Result<AvatarDatabaseAsset> ReadAvatarDatabase(const std::string& text) {
  // A built-in picture may be left empty: its item shows no picture and asking for it
  // delivers nothing.
  static const auto& picture = *new auto(codec::Record<contracts::AssetReferenceAtlasedSprite>(codec::Rules::Content)
                                             .Field("AtlasName", &contracts::AssetReferenceAtlasedSprite::AtlasName)
                                             .Field("SpriteName", &contracts::AssetReferenceAtlasedSprite::SpriteName));
  static const auto& codec =
      *new auto(codec::Record<AvatarDatabaseAsset>(codec::Rules::Content)
                    .Field("_avatarImages", &AvatarDatabaseAsset::_avatarImages,
                           codec::ListOf<contracts::AssetReferenceAtlasedSprite>(picture), codec::Presence::Required)
                    .Field("_socialImage", &AvatarDatabaseAsset::_socialImage, contracts::AtlasedSpriteReferenceCodec(),
                           codec::Presence::Required));
  return codec.ReadText(text);
}

}  // namespace meta
