#pragma once
// The two outside services of the cloud save behind the game's own interfaces: the user's
// node of the cloud tree (one update in flight at a time) and the social account.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace engine {
class IRealtimeDatabase;
class IKeyValueStore;
}  // namespace engine

namespace services {

class IRemoteSyncStorage {
 public:
  virtual ~IRemoteSyncStorage() = default;
  // Points the node at <userTable>/<userId>.
  virtual void Initialize(const std::string& databaseUrl, const std::string& userTable, const std::string& userId) = 0;
  // The node's JSON text once; nothing when the node is empty or the read failed (logged).
  virtual void Load(std::function<void(const std::optional<std::string>&)> onLoaded) = 0;
  virtual void Save(const std::string& deviceId, const std::map<std::string, std::string>& syncData) = 0;
  virtual void Save(const std::string& deviceId, const std::string& key, const std::string& value) = 0;
};

class CloudDatabaseController : public IRemoteSyncStorage {
 public:
  explicit CloudDatabaseController(engine::IRealtimeDatabase& database) : _database(database) {}
  void Initialize(const std::string& databaseUrl, const std::string& userTable, const std::string& userId) override;
  void Load(std::function<void(const std::optional<std::string>&)> onLoaded) override;
  void Save(const std::string& deviceId, const std::map<std::string, std::string>& syncData) override;
  void Save(const std::string& deviceId, const std::string& key, const std::string& value) override;

  bool IsUpdating() const { return _isUpdating; }

 private:
  void AddToSending(const std::string& deviceId, const std::string& key, const std::string& value);
  void SendUpdatedValues(const std::string& deviceId);

  engine::IRealtimeDatabase& _database;
  std::string _databaseReference;
  std::map<std::string, std::string> _updatedValues;
  bool _isUpdating = false;
};

struct AccountCallbackModel {
  std::optional<std::string> UserId;  // nothing: the login came back without an account
  std::string Error;
  bool IsCancelled = false;
  bool IsError() const { return !Error.empty(); }
};

class IAccountController {
 public:
  using Callback = std::function<void(const AccountCallbackModel&)>;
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
class LocalAccountController : public IAccountController, public engine::IDisposable {
 public:
  static constexpr const char* StoreKey = "LocalSocialAccount";
  static constexpr const char* AvatarSprite = "sprites/cloud/account_avatar";

  LocalAccountController(engine::IKeyValueStore& store, std::string accountUserId)
      : _store(store), _accountUserId(std::move(accountUserId)) {}
  void LogOut() override;
  void Login(Callback onCallback) override;
  void TryAutoLogin(Callback accountCallback) override;
  void Dispose() override { OnAvatarReceived.Clear(); }

 private:
  struct Saved {
    std::string userId;
    bool signedIn = false;
  };
  Saved Read() const;
  void Write(const Saved& saved);

  engine::IKeyValueStore& _store;
  std::string _accountUserId;
};

}  // namespace services
