#pragma once
// Sequences keyed by enumerations: a sequence is a designer's list of launcher ids and
// each launcher names its own id. It runs on the project's launcher controller like the
// level's step sequences, but nothing in the level scenes starts it: they run their
// begin and end through SOLauncherController.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/launcher.h"

namespace board {

struct LevelData;

enum class ELauncherSequenceId : std::int32_t {
  None = 0,
  BeginLevel = 1,
  EndLevel = 2,
};

enum class ELauncherId : std::int32_t {
  None = 0,
  ShowTargets = 1,
  SoftTutorial = 2,
  PreebostSpawn = 3,
  WaitCurtains = 4,
  InitializationTurn = 5,
  HardTutorial = 6,
  MoneyBox = 7,
  Completion = 8,
  LevelReward = 9,
  CoreQuit = 10,
  DuckEventBonusSpawn = 11,
  MetaProgress = 12,
  DuckEvents = 13,
  DuckEventRewarding = 14,
  BattlePassEndLevel = 15,
  CloseAllUI = 16,
  BattlePassBeginLevel = 17,
};

// "BeginLevel", "EndLevel", "None"; the number for a value without a member.
std::string ToString(ELauncherSequenceId id);

class ICoreLauncher : public app::ILauncher {
 public:
  virtual ELauncherId Id() const = 0;
};

// One designer record: the steps of one sequence, in order.
struct LauncherSequenceData {
  ELauncherSequenceId Sequence = ELauncherSequenceId::None;
  std::vector<ELauncherId> Launchers;
};

class ILauncherSequenceDatabase {
 public:
  virtual ~ILauncherSequenceDatabase() = default;
  // nullptr when the database has no such sequence.
  virtual const std::vector<ELauncherId>* GetSequence(ELauncherSequenceId sequenceId) const = 0;
};

// A later record of the same sequence replaces an earlier one.
class LauncherSequenceDatabase : public ILauncherSequenceDatabase {
 public:
  explicit LauncherSequenceDatabase(const std::vector<LauncherSequenceData>& sequences);
  const std::vector<ELauncherId>* GetSequence(ELauncherSequenceId sequenceId) const override;

 private:
  std::map<ELauncherSequenceId, std::vector<ELauncherId>> _sequences;
};

class ILauncherStorage {
 public:
  virtual ~ILauncherStorage() = default;
  virtual std::vector<ICoreLauncher*> All() const = 0;
  // nullptr when no launcher has that id.
  virtual ICoreLauncher* GetLauncher(ELauncherId launcherId) const = 0;
};

// By Id, in binding order: a later launcher with the same id replaces an earlier one.
class LauncherStorage : public ILauncherStorage {
 public:
  explicit LauncherStorage(std::vector<ICoreLauncher*> launchers);
  std::vector<ICoreLauncher*> All() const override;
  ICoreLauncher* GetLauncher(ELauncherId launcherId) const override;

 private:
  std::map<ELauncherId, ICoreLauncher*> _launchers;
};

class ILauncherSequenceExecutor {
 public:
  virtual ~ILauncherSequenceExecutor() = default;
  virtual void Execute(ELauncherSequenceId launcherSequence) = 0;
};

// Runs the ids of one sequence, an id without a launcher as an empty entry (skipped);
// the sequence raises nothing when it ends.
class LauncherSequenceExecutor : public ILauncherSequenceExecutor {
 public:
  LauncherSequenceExecutor(ILauncherStorage& storage, ILauncherSequenceDatabase& database,
                           app::ILauncherController& launcherController)
      : _storage(storage), _database(database), _launcherController(launcherController) {}

  void Execute(ELauncherSequenceId launcherSequence) override;
  // The begin sequence; the level record is not read.
  void InitializeLevel(const LevelData& levelData);

  // The ids of the sequence last asked for; nullptr when the database had none.
  const std::vector<ELauncherId>* CurrentSequence() const { return _currentSequence; }

 private:
  ILauncherStorage& _storage;
  ILauncherSequenceDatabase& _database;
  app::ILauncherController& _launcherController;
  const std::vector<ELauncherId>* _currentSequence = nullptr;
  std::vector<app::ILauncher*> _queue;
};

}  // namespace board
