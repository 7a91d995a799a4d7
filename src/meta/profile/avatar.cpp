#include "meta/profile/avatar.h"

#include "engine/core/record_codec.h"

namespace meta {

namespace {

const codec::Record<AvatarStorageData>& AvatarCodec() {
  static const auto& codec = *new auto(codec::Record<AvatarStorageData>(codec::Rules::Saved)
                                           .Field("AvatarType", &AvatarStorageData::AvatarType)
                                           .Field("AvatarIndex", &AvatarStorageData::AvatarIndex));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, AvatarStorageData& out) {
  return static_cast<bool>(AvatarCodec().ReadTextInto(text, out));
}

std::string WriteRecord(const AvatarStorageData& record) { return AvatarCodec().WriteText(record); }

void AvatarStorage::SetAvatarIndex(std::int32_t value) {
  if (_data.AvatarIndex == value) return;
  _data.AvatarIndex = value;
  Changed();
}

void AvatarStorage::SetAvatarType(EAvatarType value) {
  if (_data.AvatarType == value) return;
  _data.AvatarType = value;
  Changed();
}

AvatarLoginChangeController::AvatarLoginChangeController(IAvatarAccount& account, IAvatarStorage& storage)
    : _signIn(account.OnManualSignIn.Subscribe([&storage] { storage.SetAvatarType(EAvatarType::Social); })) {}

engine::Result<AvatarDatabase> ReadAvatarDatabase(const std::string& text) {
  static const auto& codec = *new auto(
      codec::Record<AvatarDatabase>(codec::Rules::Content)
          .Field("AvatarImages", &AvatarDatabase::AvatarImages, codec::ListOf<std::string>(), codec::Presence::Required)
          .Field("SocialImage", &AvatarDatabase::SocialImage));
  return codec.ReadText(text);
}

}  // namespace meta
