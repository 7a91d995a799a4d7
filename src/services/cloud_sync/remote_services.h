#pragma once
// The two outside services of the cloud save behind the game's own interfaces: the user's
// node of the cloud tree (one update in flight at a time) and the social account.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/event.h"
#include "engine/core/record_codec_fwd.h"
#include "services/cloud_sync/retry_backoff.h"

namespace engine {
class IRealtimeDatabase;
class IKeyValueStore;
class IWebRequest;
class IWebRequests;
}  // namespace engine

namespace services {

class IRemoteSyncStorage {
 public:
  virtual ~IRemoteSyncStorage() = default;
  // Points the node at <userTable>/<userId>.
  virtual void Initialize(const std::string& databaseUrl, const std::string& userTable, const std::string& userId) = 0;
  // The node's JSON text once; nothing when the node is empty. A read that failed goes
  // to `onFailed` with its reason when one is given, else to `onLoaded` as nothing.
  virtual void Load(std::function<void(const std::optional<std::string>&)> onLoaded,
                    std::function<void(const std::string& error)> onFailed = {}) = 0;
  virtual void Save(const std::string& deviceId, const std::map<std::string, std::string>& syncData) = 0;
  virtual void Save(const std::string& deviceId, const std::string& key, const std::string& value) = 0;
};

// A device's entry takes pushes only once it holds the player's progress: from a read
// that found it there, or from the first push that carries it (the sync's whole save).
// Until then pushes wait and go with it, so the cloud never holds a copy without
// progress that could pass for this device's newest save. A failed push is tried again
// after a growing wait, with whatever has been saved meanwhile.
class CloudDatabaseController : public IRemoteSyncStorage {
 public:
  static constexpr float kFirstRetrySeconds = 2.0f;
  static constexpr float kLongestRetrySeconds = 60.0f;

  CloudDatabaseController(engine::IRealtimeDatabase& database, app::IFiberManager& fibers)
      : _database(database), _retry(fibers, kFirstRetrySeconds, kLongestRetrySeconds) {}
  void Initialize(const std::string& databaseUrl, const std::string& userTable, const std::string& userId) override;
  void Load(std::function<void(const std::optional<std::string>&)> onLoaded,
            std::function<void(const std::string& error)> onFailed = {}) override;
  void Save(const std::string& deviceId, const std::map<std::string, std::string>& syncData) override;
  void Save(const std::string& deviceId, const std::string& key, const std::string& value) override;

  bool IsUpdating() const { return _isUpdating; }

 private:
  void AddToSending(const std::string& deviceId, const std::string& key, const std::string& value);
  void SendUpdatedValues(const std::string& deviceId);
  void NoteEntriesWithProgress(const std::string& node);

  engine::IRealtimeDatabase& _database;
  RetryBackoff _retry;
  std::string _databaseReference;
  std::map<std::string, std::string> _updatedValues;
  std::set<std::string> _entriesWithProgress;
  std::string _heldDevice;  // whose pushes wait
  bool _isUpdating = false;
};

// A sign-in's answer: the account's user id, or why there is none.
class IAccountCallbackModel {
 public:
  virtual ~IAccountCallbackModel() = default;
  // Nothing: the login came back without an account.
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::string& Error() const = 0;
  virtual bool IsCancelled() const = 0;
  bool IsError() const { return !Error().empty(); }
};

// Immutable: the three values of its constructor.
class AccountCallbackModel : public IAccountCallbackModel {
 public:
  AccountCallbackModel(std::optional<std::string> userId, std::string error, bool isCancelled)
      : _userId(std::move(userId)), _error(std::move(error)), _isCancelled(isCancelled) {}
  explicit AccountCallbackModel(const IAccountCallbackModel& other)
      : AccountCallbackModel(other.UserId(), other.Error(), other.IsCancelled()) {}
  const std::optional<std::string>& UserId() const override { return _userId; }
  const std::string& Error() const override { return _error; }
  bool IsCancelled() const override { return _isCancelled; }

 private:
  std::optional<std::string> _userId;
  std::string _error;
  bool _isCancelled = false;
};

class IAccountController {
 public:
  using Callback = std::function<void(const IAccountCallbackModel&)>;
  virtual ~IAccountController() = default;
  // The account's picture, as a sprite name.
  engine::Event<const std::string&> OnAvatarReceived;
  virtual void LogOut() = 0;
  virtual void Login(Callback onCallback) = 0;
  virtual void TryAutoLogin(Callback accountCallback) = 0;
};

// The account of this machine: no social network is reachable from the game, so signing
// in takes the configured account name; the id and the signed-in state are kept in the
// preference store, so the next start signs in silently.
class SocialAccountController : public IAccountController, public engine::IDisposable {
 public:
  static constexpr const char* StoreKey = "LocalSocialAccount";
  static constexpr const char* AvatarSprite = "sprites/cloud/account_avatar";

  static constexpr const char* PicturePath = "/picture";
  static constexpr const char* PictureType = "?type=large";
  // A picture is a small PNG; anything else is refused.
  static constexpr std::uint64_t kMaxPictureBytes = 1u << 20;

  SocialAccountController(engine::IKeyValueStore& store, std::string accountUserId)
      : _store(store), _accountUserId(std::move(accountUserId)) {}
  ~SocialAccountController() override;
  // The account picture's source: "<socialPath><user id>/picture?type=large", a PNG kept
  // as "<folder>/account_avatar.png" and shown from there. Without an address the
  // built-in avatar stands for it.
  void SetPictureSource(engine::IWebRequests* web, std::string socialPath, std::string folder);
  void LogOut() override;
  void Login(Callback onCallback) override;
  void TryAutoLogin(Callback accountCallback) override;
  void Dispose() override;

 private:
  struct Saved {
    std::string userId;
    bool signedIn = false;
  };
  static const codec::Record<Saved>& SavedCodec();
  Saved Read() const;
  // The signed-in account, or the answer that names why there is none.
  AccountCallbackModel SignedInAnswer();
  void Write(const Saved& saved);
  void GetUserAvatar(const std::string& userId);

  engine::IKeyValueStore& _store;
  std::string _accountUserId;
  engine::IWebRequests* _web = nullptr;
  std::string _socialPath;
  std::string _pictureFolder;
  std::shared_ptr<engine::IWebRequest> _pictureRequest;
};

}  // namespace services
