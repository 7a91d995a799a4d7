/*
 * Keeps named snapshots of a save as child nodes of one table in the realtime database. A save is
 * merged into the values waiting under its name, and SendNext takes one name at a time, each
 * finished update starting the next until none wait. Reads bypass that queue, so a Load can run
 * while a Save still waits. Until Initialize has given the table, loads answer with nothing and
 * saves are dropped.
 */
#include "services/cloud_sync/remote_progress.h"

#include "engine/cloud/realtime_database.h"
#include "engine/core/log.h"

namespace services {

void RemoteProgressController::Initialize(const std::string& /*databaseUrl*/, const std::string& remoteProgressTable) {
  _databaseReference = remoteProgressTable;
}

bool RemoteProgressController::IsSnapshotName(const std::string& name) {
  return engine::SplitDatabasePath(name).size() == 1 && name.find('/') == std::string::npos;
}

void RemoteProgressController::Load(const std::string& remoteProgressName,
                                    std::function<void(const std::optional<std::string>&)> onLoaded) {
  if (_databaseReference.empty() || !IsSnapshotName(remoteProgressName)) {
    if (onLoaded) onLoaded(std::nullopt);
    return;
  }
  _database.ReadOnce(
      _databaseReference + "/" + remoteProgressName,
      [onLoaded = std::move(onLoaded), remoteProgressName](const engine::RealtimeReadResult& r) {
        if (!r.ok)
          engine::Log::Warning("Remote progress: snapshot " + remoteProgressName + " could not be read: " + r.error);
        std::optional<std::string> text;
        if (r.ok && !r.json.empty() && r.json != "null") text = r.json;
        if (onLoaded) onLoaded(text);
      });
}

void RemoteProgressController::Save(const std::string& remoteProgressName, const Values& syncData) {
  // Before the table is set up the write would land at the tree's root, and a name of
  // more than one node would write another record.
  if (_databaseReference.empty() || !IsSnapshotName(remoteProgressName) || syncData.empty()) return;
  auto& pending = _updatedValues[remoteProgressName];
  // A later value wins per key: {a:1, b:2} followed by {b:3} before the send goes out as {a:1,
  // b:3}.
  for (const auto& [key, value] : syncData) pending[key] = value;
  if (!_isUpdating) SendNext();
}

void RemoteProgressController::SendNext() {
  if (_updatedValues.empty()) return;
  auto next = _updatedValues.begin();
  // Copied because the erase below destroys the key it comes from, and the callback needs it
  // later.
  const std::string name = next->first;
  Values sending = std::move(next->second);
  _updatedValues.erase(next);
  _isUpdating = true;
  _database.UpdateChildren(_databaseReference + "/" + name, sending, [this, name](bool ok, const std::string& error) {
    // A tester saves again by hand; nothing is retried behind their back.
    if (!ok) engine::Log::Warning("Remote progress: snapshot " + name + " was not stored: " + error);
    // Lowered first: SendNext returns at once when nothing waits, and a flag left up would keep
    // later saves from starting.
    _isUpdating = false;
    SendNext();
  });
}

}  // namespace services
