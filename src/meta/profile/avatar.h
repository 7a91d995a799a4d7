#pragma once
// The player's avatar: one of the built-in pictures, by index, or the signed-in social
// account's picture. The choice is saved under "AvatarStorageData" and follows the
// account: a sign-in the player asked for picks the account's picture, a sign-out a
// random built-in one.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "storage/data_storage.h"

namespace meta {

enum class EAvatarType : std::int32_t { Common = 0, Social = 1 };

struct AvatarStorageData {
  EAvatarType AvatarType = EAvatarType::Common;
  // Kept while the type is Social.
  std::int32_t AvatarIndex = 0;
};

bool ReadRecord(const std::string& text, AvatarStorageData& out);
std::string WriteRecord(const AvatarStorageData& record);

class IAvatarStorage {
 public:
  virtual ~IAvatarStorage() = default;
  virtual std::int32_t AvatarIndex() const = 0;
  virtual EAvatarType AvatarType() const = 0;
  // A value equal to the stored one changes nothing; any other is saved at once.
  virtual void SetAvatarIndex(std::int32_t value) = 0;
  virtual void SetAvatarType(EAvatarType value) = 0;
};

class AvatarStorage : public storage::DataStorage<AvatarStorageData>, public IAvatarStorage {
 public:
  static constexpr const char* StorageKey = "AvatarStorageData";
  AvatarStorage() : DataStorage(StorageKey) {}

  std::int32_t AvatarIndex() const override { return _data.AvatarIndex; }
  EAvatarType AvatarType() const override { return _data.AvatarType; }
  void SetAvatarIndex(std::int32_t value) override;
  void SetAvatarType(EAvatarType value) override;
};

// The social account as the avatar sees it; the cloud save's sign-in answers it.
class IAvatarAccount {
 public:
  virtual ~IAvatarAccount() = default;
  // A sign-in the player asked for produced an account.
  engine::Event<> OnManualSignIn;
  engine::Event<> OnSignOut;
  virtual bool IsLoggedIn() const = 0;
  // The account had no saved copy in the cloud when it signed in.
  virtual bool IsFirstLogin() const = 0;
};

// Project scope: the account's picture received in this run, never saved.
class IAvatarReceivedHandler {
 public:
  virtual ~IAvatarReceivedHandler() = default;
  // The sprite of the last picture received; empty until one came.
  virtual const std::string& Avatar() const = 0;
};

// Project scope: a sign-in the player asked for makes the account's picture the avatar,
// in any scene.
class AvatarLoginChangeController : public engine::IDisposable {
 public:
  AvatarLoginChangeController(IAvatarAccount& account, IAvatarStorage& storage);
  void Dispose() override { _signIn = {}; }

 private:
  engine::Subscription _signIn;
};

// content/meta/profile/avatars.json: the built-in pictures in the order the profile
// lists them (an index is a position), and the social item's icon while the account's
// picture is not at hand.
struct AvatarDatabaseAsset {
  std::vector<contracts::AssetReferenceAtlasedSprite> _avatarImages;
  contracts::AssetReferenceAtlasedSprite _socialImage;
};
engine::Result<AvatarDatabaseAsset> ReadAvatarDatabase(const std::string& text);

}  // namespace meta
