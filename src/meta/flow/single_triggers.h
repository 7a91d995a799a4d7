#pragma once
// Single triggers: cutscenes that answer the player's recent behaviour (a run of won
// levels, a run of lost levels, a number of confirmed designs). The "SingleTriggers"
// record gives each trigger its rules and cutscene names; a due trigger resets its
// counter and plays one of its cutscenes, chosen at random. The streak triggers run
// from the launch queue, and the home camera looks at the host while one is due.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/event_launcher.h"
#include "app/initialization.h"
#include "config/conditions/condition_data.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"

namespace config {
class IConditionsChecker;
class IConfigDatabase;
class IDesignChangeCounterStorage;
class ILoseCounterStorage;
class IWinCounterStorage;
}  // namespace config
namespace contracts {
class ICharacterDatabase;
class ICharactersManager;
}  // namespace contracts

namespace meta {

class IBuildingWindow;
class IMetaCameraController;

enum class ESingleTriggerType : std::int32_t { WinStreak = 1, LoseStreak = 2, DesignChange = 3 };

// One entry of the record of EConfigType::SingleTriggers, a JSON array of
// {"Trigger": 1, "CutSceneKeys": [...], "ConditionDatas": [...]}; no rules always hold.
struct SingleTriggersData {
  ESingleTriggerType Trigger = ESingleTriggerType::WinStreak;
  std::vector<std::string> CutSceneKeys;
  config::ConditionDataList ConditionDatas;
};

engine::Result<void> ReadConfig(const std::string& text, std::vector<SingleTriggersData>& out);

class ISingleTriggersDataProvider {
 public:
  virtual ~ISingleTriggersDataProvider() = default;
  // In configuration order.
  virtual const std::vector<SingleTriggersData>& GetData() const = 0;
  // Nullptr when configuration has none of that type.
  virtual const SingleTriggersData* GetData(ESingleTriggerType triggerType) const = 0;
};

class SingleTriggersDataProvider : public ISingleTriggersDataProvider, public app::IDataInitializable {
 public:
  explicit SingleTriggersDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  // Reads the record once per scene. A type listed again is dropped, so that no
  // trigger runs twice on one visit.
  void Initialize() override;
  const std::vector<SingleTriggersData>& GetData() const override { return _data; }
  const SingleTriggersData* GetData(ESingleTriggerType triggerType) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  std::vector<SingleTriggersData> _data;
};

class ISingleTriggerCutsceneDatabase : public contracts::ICutsceneGraphDatabase {};

class SingleTriggerCutsceneDatabase : public contracts::CutsceneGraphDatabase<ISingleTriggerCutsceneDatabase> {
 public:
  using CutsceneGraphDatabase::CutsceneGraphDatabase;
};

class ISingleTrigger {
 public:
  virtual ~ISingleTrigger() = default;
  virtual ESingleTriggerType TriggerType() const = 0;
  // Resets the counter, then plays one of the record's cutscenes; `onDone` (may be
  // empty) when it has finished.
  virtual void Execute(const SingleTriggersData& singleTriggersData, std::function<void()> onDone) = 0;
};

// The shared run of the three triggers. Without a shower, or without a cutscene name,
// the cutscene is over at once.
class SingleTrigger : public ISingleTrigger {
 public:
  void Execute(const SingleTriggersData& singleTriggersData, std::function<void()> onDone) override;

 protected:
  SingleTrigger(contracts::IRandomCutSceneShower* randomCutSceneShower,
                ISingleTriggerCutsceneDatabase& cutsceneDatabase)
      : _randomCutSceneShower(randomCutSceneShower), _cutsceneDatabase(cutsceneDatabase) {}
  virtual void ResetCounter() = 0;

 private:
  contracts::IRandomCutSceneShower* _randomCutSceneShower;
  ISingleTriggerCutsceneDatabase& _cutsceneDatabase;
};

class WinStreakTrigger : public SingleTrigger {
 public:
  WinStreakTrigger(config::IWinCounterStorage& winCounterStorage,
                   contracts::IRandomCutSceneShower* randomCutSceneShower,
                   ISingleTriggerCutsceneDatabase& cutsceneDatabase)
      : SingleTrigger(randomCutSceneShower, cutsceneDatabase), _winCounterStorage(winCounterStorage) {}
  ESingleTriggerType TriggerType() const override { return ESingleTriggerType::WinStreak; }

 private:
  void ResetCounter() override;
  config::IWinCounterStorage& _winCounterStorage;
};

class LoseStreakTrigger : public SingleTrigger {
 public:
  LoseStreakTrigger(config::ILoseCounterStorage& loseCounterStorage,
                    contracts::IRandomCutSceneShower* randomCutSceneShower,
                    ISingleTriggerCutsceneDatabase& cutsceneDatabase)
      : SingleTrigger(randomCutSceneShower, cutsceneDatabase), _loseCounterStorage(loseCounterStorage) {}
  ESingleTriggerType TriggerType() const override { return ESingleTriggerType::LoseStreak; }

 private:
  void ResetCounter() override;
  config::ILoseCounterStorage& _loseCounterStorage;
};

class DesignChangeTrigger : public SingleTrigger {
 public:
  DesignChangeTrigger(config::IDesignChangeCounterStorage& designChangeCounterStorage,
                      contracts::IRandomCutSceneShower* randomCutSceneShower,
                      ISingleTriggerCutsceneDatabase& cutsceneDatabase)
      : SingleTrigger(randomCutSceneShower, cutsceneDatabase),
        _designChangeCounterStorage(designChangeCounterStorage) {}
  ESingleTriggerType TriggerType() const override { return ESingleTriggerType::DesignChange; }

 private:
  void ResetCounter() override;
  config::IDesignChangeCounterStorage& _designChangeCounterStorage;
};

class ITriggersStorage {
 public:
  virtual ~ITriggersStorage() = default;
  // Nullptr when none is bound for the type.
  virtual ISingleTrigger* GetTrigger(ESingleTriggerType triggerType) = 0;
};

// The scene's triggers by type; of two for one type, the first is kept.
class TriggersStorage : public ITriggersStorage {
 public:
  explicit TriggersStorage(std::vector<ISingleTrigger*> triggers);
  ISingleTrigger* GetTrigger(ESingleTriggerType triggerType) override;

 private:
  std::map<ESingleTriggerType, ISingleTrigger*> _triggers;
};

// The launch queue's SingleTriggers step. It hands over at once; the due triggers play
// one after another behind it, the one configured last first. The due list is taken on
// the first launch and consumed: a later launch in the same scene plays what is left.
class MetaSingleTriggersLauncher : public app::IEventLauncher, public engine::IDisposable {
 public:
  MetaSingleTriggersLauncher(ITriggersStorage& triggersStorage, ISingleTriggersDataProvider& dataProvider,
                             config::IConditionsChecker& conditionsChecker)
      : _triggersStorage(triggersStorage), _dataProvider(dataProvider), _conditionsChecker(conditionsChecker) {}

  app::ELauncherType LauncherType() const override { return app::ELauncherType::SingleTriggers; }
  void Launch() override;
  void Dispose() override;

 private:
  void ExecuteTriggers();

  ITriggersStorage& _triggersStorage;
  ISingleTriggersDataProvider& _dataProvider;
  config::IConditionsChecker& _conditionsChecker;
  std::optional<std::vector<SingleTriggersData>> _readyTriggersData;
  // A cutscene of the chain plays: a second launch must not start a second chain.
  bool _isExecuting = false;
  engine::LifetimeToken _alive;
};

// Each design the player confirms in the building window counts; when the design rules
// then hold, the design-change trigger plays at once. A scene without the building
// window, or a configuration without the design record, only counts or does nothing.
class BuildingChangeDesignListener : public engine::IDisposable {
 public:
  BuildingChangeDesignListener(IBuildingWindow* buildingWindow,
                               config::IDesignChangeCounterStorage& designChangeCounterStorage,
                               ISingleTriggersDataProvider& dataProvider, config::IConditionsChecker& conditionsChecker,
                               ITriggersStorage& triggersStorage);
  void Dispose() override { _designChanged.Reset(); }

 private:
  void OnDesignChanged();

  config::IDesignChangeCounterStorage& _designChangeCounterStorage;
  ISingleTriggersDataProvider& _dataProvider;
  config::IConditionsChecker& _conditionsChecker;
  ITriggersStorage& _triggersStorage;
  engine::Subscription _designChanged;
};

// Before the queue runs: when a streak trigger is due, the camera looks at the host, at
// once or as soon as the host is created.
class SingleTriggersCameraController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  SingleTriggersCameraController(ISingleTriggersDataProvider& dataProvider,
                                 config::IConditionsChecker& conditionsChecker,
                                 contracts::ICharactersManager* charactersManager,
                                 IMetaCameraController* metaCameraController,
                                 contracts::ICharacterDatabase* characterDatabase);

  // A streak without a record is not due.
  void Initialize() override;
  void Dispose() override { _createdCharacter.Reset(); }

 private:
  bool IsDue(ESingleTriggerType triggerType);
  void MoveCamera();

  ISingleTriggersDataProvider& _dataProvider;
  config::IConditionsChecker& _conditionsChecker;
  IMetaCameraController* _metaCameraController;
  contracts::ICharacterDatabase* _characterDatabase;
  bool _runMoveCamera = false;
  engine::Subscription _createdCharacter;
};

}  // namespace meta
