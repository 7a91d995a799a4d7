/*
 * Turns a sequence id into a queue of launchers and hands that queue to the launcher controller.
 * The executor takes the list of ids from the database and looks up each id in the storage; both
 * fill their maps once, on construction. The storage keeps plain pointers and does not own the
 * launchers, so they must outlive it.
 */
#include "board/sequences/core_launchers.h"

#include "engine/core/log.h"

namespace board {

std::string ToString(ELauncherSequenceId id) {
  switch (id) {
    case ELauncherSequenceId::None: return "None";
    case ELauncherSequenceId::BeginLevel: return "BeginLevel";
    case ELauncherSequenceId::EndLevel: return "EndLevel";
  }
  return std::to_string(static_cast<std::int32_t>(id));
}

LauncherSequenceDatabase::LauncherSequenceDatabase(const std::vector<LauncherSequenceData>& sequences) {
  for (const auto& sequence : sequences) _sequences[sequence.Sequence] = sequence.Launchers;
}

const std::vector<ELauncherId>* LauncherSequenceDatabase::GetSequence(ELauncherSequenceId sequenceId) const {
  const auto it = _sequences.find(sequenceId);
  return it == _sequences.end() ? nullptr : &it->second;
}

LauncherStorage::LauncherStorage(std::vector<ICoreLauncher*> launchers) {
  for (ICoreLauncher* launcher : launchers)
    if (launcher) _launchers[launcher->Id()] = launcher;
}

std::vector<ICoreLauncher*> LauncherStorage::All() const {
  std::vector<ICoreLauncher*> all;
  all.reserve(_launchers.size());
  // The map orders launchers by id value, not by binding order: launchers bound as 9, 2 come back
  // as 2, 9.
  for (const auto& [id, launcher] : _launchers) all.push_back(launcher);
  return all;
}

ICoreLauncher* LauncherStorage::GetLauncher(ELauncherId launcherId) const {
  const auto it = _launchers.find(launcherId);
  return it == _launchers.end() ? nullptr : it->second;
}

void LauncherSequenceExecutor::Execute(ELauncherSequenceId launcherSequence) {
  // With LauncherSequenceDatabase this points into its own map, so it is valid only while the
  // database lives. An unknown id leaves it null and launches nothing.
  _currentSequence = _database.GetSequence(launcherSequence);
  if (!_currentSequence) return;
  engine::Log::Info("LauncherSequenceExecutor: '" + ToString(launcherSequence) + "' started.");
  _queue.clear();
  for (ELauncherId id : *_currentSequence) _queue.push_back(_storage.GetLauncher(id));
  _launcherController.Launch(_queue, nullptr);
}

void LauncherSequenceExecutor::InitializeLevel(const LevelData&) { Execute(ELauncherSequenceId::BeginLevel); }

}  // namespace board
