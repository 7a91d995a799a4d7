#pragma once
// One-screen tutorials that introduce a block kind, a board mechanic or a level the
// first time the player meets it: the designer's list, the tutorials the level being
// played asks for, and the saved record of those already shown. A tutorial counts as
// shown only once a level that asked for it is won; a lost attempt shows it again.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/model/goal_data_controller.h"
#include "board/model/level_loading.h"
#include "board/tutorial/tutorial_type.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "storage/data_storage.h"

namespace engine {
namespace di {
class Scope;
}
}  // namespace engine

namespace board {

class ILevelModel;
class IMainStoryLevelNameProvider;
class IVictoryController;

class ISoftTutorialInfo {
 public:
  virtual ~ISoftTutorialInfo() = default;
  // Text keys without the "Tutorial/" the window puts before them.
  virtual const std::string& LocText() const = 0;
  // Also the tutorial's name in the saved record: two tutorials with one caption are one.
  virtual const std::string& LocCaption() const = 0;
  // The picture's template.
  virtual const std::string& AnimationReference() const = 0;
  // The picture carries a StopTutor to stop when the window hides.
  virtual bool StoppedAnimation() const = 0;
};

struct SoftTutorialDataAsset : ISoftTutorialInfo {
  std::string locText;
  std::string locCaption;
  std::string _animationReference;
  bool _stopedAnimation = false;

  const std::string& LocText() const override { return locText; }
  const std::string& LocCaption() const override { return locCaption; }
  const std::string& AnimationReference() const override { return _animationReference; }
  bool StoppedAnimation() const override { return _stopedAnimation; }
};

struct SoftTutorialLevelData {
  EMechanicaType MechanicTutorial = EMechanicaType::Block;
  // Read for Block entries only.
  EBlockType BlockTutorial = EBlockType::CHIP;
  // The level of a Level entry; for every entry, the story level from which a new
  // install takes it as already shown.
  std::int32_t Level = 0;
  // Shared: entries may name one asset ("Data" by its name in the file's assets).
  std::shared_ptr<const SoftTutorialDataAsset> Data;
};

struct SoftTutorialDatabaseAsset {
  std::vector<SoftTutorialLevelData> _tutorials;
  const std::vector<SoftTutorialLevelData>& Tutorials() const { return _tutorials; }
};

// content/board/soft_tutorials.json: "assets" (name -> locText, locCaption,
// _animationReference, _stopedAnimation) and "_tutorials" (MechanicTutorial by its
// EMechanicaType number, BlockTutorial by its EBlockType number, Level, Data by asset name).
engine::Result<SoftTutorialDatabaseAsset> ReadSoftTutorialDatabase(const std::string& text);
engine::Result<SoftTutorialDatabaseAsset> LoadSoftTutorialDatabase(const std::string& path);

// ---- saved state ----

struct SoftTutorialStateItem {
  std::string Name;
  bool Showed = false;
  bool operator==(const SoftTutorialStateItem&) const = default;
};

struct SoftTutorialStateStorageData {
  ETutorialType TutorialState = ETutorialType::NONE;
  bool FirstRun = false;
  std::vector<SoftTutorialStateItem> SoftTutorialItems;
  bool operator==(const SoftTutorialStateStorageData&) const = default;
};

// A record without "SoftTutorialItems" reads with an empty list and TutorialState NONE.
bool ReadRecord(const std::string& text, SoftTutorialStateStorageData& out);
std::string WriteRecord(const SoftTutorialStateStorageData& record);

class ISoftTutorialStateStorage {
 public:
  virtual ~ISoftTutorialStateStorage() = default;
  virtual ETutorialType TutorialState() const = 0;
  // A different value is stored and saved; the same one changes nothing.
  virtual void SetTutorialState(ETutorialType value) = 0;
  virtual bool IsShowedTutorial(const std::string& name) const = 0;
  // Saved when it changes something (a new name is appended).
  virtual void SetSoftTutorial(const std::string& name, bool showed) = 0;
  virtual bool FirstRun() const = 0;
  // Saved at every call.
  virtual void SetFirstRun(bool value) = 0;
  // Forgets every name and the first run; written with the next change.
  virtual void Clear() = 0;
};

class CoreSoftTutorialStateStorage : public storage::DataStorage<SoftTutorialStateStorageData>,
                                     public ISoftTutorialStateStorage {
 public:
  static constexpr const char* StorageKey = "SoftHardTutorialStateStorage";
  CoreSoftTutorialStateStorage() : DataStorage(StorageKey) {}

  ETutorialType TutorialState() const override { return _data.TutorialState; }
  void SetTutorialState(ETutorialType value) override;
  bool IsShowedTutorial(const std::string& name) const override;
  void SetSoftTutorial(const std::string& name, bool showed) override;
  bool FirstRun() const override { return _data.FirstRun; }
  void SetFirstRun(bool value) override;
  void Clear() override;

 protected:
  void OnDataSet() override;

 private:
  // Name -> index in the record's list, which stays the truth.
  std::unordered_map<std::string, std::size_t> _items;
};

// ---- requests ----

class SoftTutorialDataController : public ISoftTutorialDataController {
 public:
  SoftTutorialDataController(const SoftTutorialDatabaseAsset& database, ISoftTutorialStateStorage& stateStorage);

  void SetTutorialMechanica(EMechanicaType mechanica) override;
  void SetEnableDebug(bool enable) override;
  void SetTutorialBlock(EBlockType block) override;
  void SetTutorialLevel(std::int32_t level) override;
  std::vector<const ISoftTutorialInfo*> GetTutorialsInfo() override;
  void Clear() override { _requested.clear(); }
  void SetShowedLevel(std::int32_t level) override;

  bool IsEnabled() const { return _enabled; }

 private:
  void Request(const ISoftTutorialInfo* info);

  const SoftTutorialDatabaseAsset& _database;
  ISoftTutorialStateStorage& _stateStorage;
  std::map<EBlockType, const ISoftTutorialInfo*> _blocks;
  std::map<EMechanicaType, const ISoftTutorialInfo*> _mechanics;
  std::map<std::int32_t, const ISoftTutorialInfo*> _levels;
  std::vector<const ISoftTutorialInfo*> _requested;
  bool _enabled = true;
};

class ISoftTutorialDatabase {
 public:
  virtual ~ISoftTutorialDatabase() = default;
  // The last entry of any kind at that level; nullptr without one.
  virtual const ISoftTutorialInfo* GetTutorialInfo(std::int32_t level) const = 0;
};

class SoftTutorialDatabase : public ISoftTutorialDatabase {
 public:
  explicit SoftTutorialDatabase(const SoftTutorialDatabaseAsset& database) : _database(database) {}
  const ISoftTutorialInfo* GetTutorialInfo(std::int32_t level) const override;

 private:
  const SoftTutorialDatabaseAsset& _database;
};

class ISoftTutorialController {
 public:
  virtual ~ISoftTutorialController() = default;
};

// Empties the requests at each level load (and, on an install's first load, records
// every tutorial up to the player's story level as shown), asks for the tutorial of
// every block kind put on the board, and records the requested ones as shown at a win.
class SoftTutorialController : public ISoftTutorialController, public ILevelLoadingStart, public engine::IDisposable {
 public:
  SoftTutorialController(ISoftTutorialStateStorage& stateStorage, ISoftTutorialDataController& dataController,
                         IVictoryController& victoryController, ILevelModel& levelModel,
                         IMainStoryLevelNameProvider& mainStoryLevelNameProvider);
  void OnLevelLoadingStart() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnWin();

  ISoftTutorialStateStorage& _stateStorage;
  ISoftTutorialDataController& _dataController;
  IMainStoryLevelNameProvider& _mainStoryLevelNameProvider;
  engine::SubscriptionBag _subscriptions;
};

// Project scope, at its place in the storage list: CoreSoftTutorialStateStorage as
// ISoftTutorialStateStorage and IDataStorage.
void BindCoreSoftTutorialStateStorage(engine::di::Scope& scope);

// Level scenes: the database read from `databasePath` (a file that does not read stops
// the installer with its problem), the controller, the data controller and the
// database lookup. Needs ISoftTutorialStateStorage, IVictoryController, ILevelModel and
// IMainStoryLevelNameProvider.
void CoreSoftTutorialInstaller(engine::di::Scope& scope, const std::string& databasePath);

}  // namespace board
