#pragma once
// Named copies of a whole save in the cloud tree, for testers: one node per name below
// the remote-progress table, holding each storage's record text under its key, as the
// save layer writes it. Any data folder that reaches the same tree can read one back.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class IRealtimeDatabase;
}

namespace services {

class IRemoteProgressSyncStorage {
 public:
  using Values = std::map<std::string, std::string>;
  virtual ~IRemoteProgressSyncStorage() = default;
  // The table below the tree's root; the address itself belongs to the tree's back end.
  virtual void Initialize(const std::string& databaseUrl, const std::string& remoteProgressTable) = 0;
  // The snapshot's node as JSON text once, on the main thread; nothing when the read
  // failed or found no such snapshot.
  virtual void Load(const std::string& remoteProgressName,
                    std::function<void(const std::optional<std::string>&)> onLoaded) = 0;
  // Each record becomes (or replaces) the entry of its key; entries it lacks stay.
  // Nothing is told of the write: a tester saves again by hand.
  virtual void Save(const std::string& remoteProgressName, const Values& syncData) = 0;
};

// One update in flight at a time. A snapshot goes as one update, so a failed write
// leaves the stored copy as it was rather than half of one game over another.
class RemoteProgressController : public IRemoteProgressSyncStorage {
 public:
  explicit RemoteProgressController(engine::IRealtimeDatabase& database) : _database(database) {}
  void Initialize(const std::string& databaseUrl, const std::string& remoteProgressTable) override;
  void Load(const std::string& remoteProgressName,
            std::function<void(const std::optional<std::string>&)> onLoaded) override;
  void Save(const std::string& remoteProgressName, const Values& syncData) override;

  bool IsUpdating() const { return _isUpdating; }
  // A name the tree takes as one node (letters, digits, '_', '-', '.').
  static bool IsSnapshotName(const std::string& name);

 private:
  void SendNext();

  engine::IRealtimeDatabase& _database;
  std::string _databaseReference;
  // Waiting values per snapshot name.
  std::map<std::string, Values> _updatedValues;
  bool _isUpdating = false;
};

}  // namespace services
