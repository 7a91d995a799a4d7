#pragma once
// The run-time state of one trigger zone: free, on cooldown or occupied, and the queue
// of its scenes whose quest range holds, in random order. Models are made on first use
// and kept for the scene, one per zone Description.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/date_time.h"
#include "engine/core/lifetime.h"
#include "meta/triggers/trigger_data.h"

namespace app {
class IDateTimeProvider;
}
namespace engine {
class IRandomSource;
}

namespace meta {

class IQuestIntervalProvider;

using CutsceneGraphLoader = contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>;
using CutSceneGroupLoader = contracts::IAssetReferenceLoadController<CutSceneGroupDatabaseAsset>;

class ITriggerZoneModel {
 public:
  virtual ~ITriggerZoneModel() = default;
  // The records it was made from; the group is told apart by identity.
  virtual const TriggerGroupData* GroupData() const = 0;
  virtual const TriggerZoneData& ZoneData() const = 0;
  virtual bool IsInteractionTrigger() const = 0;
  virtual ETriggerZoneState State() const = 0;
  // Nothing when unchanged; entering Cooldown stamps the game time.
  virtual void SetState(ETriggerZoneState state) = 0;
  // Available, or on Cooldown for at least the zone's Cooldown seconds.
  virtual bool IsAvailable() const = 0;
  // Available and a scene queued.
  virtual bool CanBeUsed() const = 0;
  // Takes the next queued scene (taking the last refills the queue) and hands over its
  // cutscene: at once when its graph is loaded, else later; none for an empty queue or
  // a graph that does not load. A scene without graph or group calls nothing back.
  virtual void GetCutscene(std::function<void(contracts::CutsceneDataPtr)> callback) = 0;
  virtual bool HasTriggers() const = 0;
  virtual void SetIsInteraction(bool isInteraction) = 0;
  // Fills the queue again, whatever it holds (a quest finished).
  virtual void ShuffleTriggers(std::int32_t quest) = 0;
  // Fills the queue when it is empty.
  virtual void TryRefillQueue() = 0;
};

class TriggerZoneModel : public ITriggerZoneModel {
 public:
  // Without loaders every scene delivers none.
  TriggerZoneModel(const TriggerGroupData* groupData, const TriggerZoneData& zoneData,
                   const IQuestIntervalProvider& quests, const app::IDateTimeProvider& clock,
                   engine::IRandomSource& random, CutsceneGraphLoader* graphs, CutSceneGroupLoader* groups);

  const TriggerGroupData* GroupData() const override { return _groupData; }
  const TriggerZoneData& ZoneData() const override { return _zoneData; }
  bool IsInteractionTrigger() const override { return _isInteraction; }
  void SetIsInteraction(bool isInteraction) override { _isInteraction = isInteraction; }
  ETriggerZoneState State() const override { return _state; }
  void SetState(ETriggerZoneState state) override;
  bool IsAvailable() const override;
  bool CanBeUsed() const override { return IsAvailable() && HasTriggers(); }
  void GetCutscene(std::function<void(contracts::CutsceneDataPtr)> callback) override;
  bool HasTriggers() const override { return !_queue.empty(); }
  void ShuffleTriggers(std::int32_t) override { Refill(/*force=*/true); }
  void TryRefillQueue() override { Refill(/*force=*/false); }

 private:
  void Refill(bool force);
  void DeliverGraph(const std::string& reference, const std::function<void(contracts::CutsceneDataPtr)>& callback);

  const TriggerGroupData* _groupData;
  const TriggerZoneData& _zoneData;
  const IQuestIntervalProvider& _quests;
  const app::IDateTimeProvider& _clock;
  engine::IRandomSource& _random;
  CutsceneGraphLoader* _graphs;
  CutSceneGroupLoader* _groups;
  bool _isInteraction = false;
  ETriggerZoneState _state = ETriggerZoneState::Available;
  engine::DateTime _cooldownStart;
  std::deque<TriggerData> _queue;
  // Loads may answer after the scene has been torn down.
  engine::LifetimeToken _lifetime;
};

class ITriggerZoneModelProvider {
 public:
  virtual ~ITriggerZoneModelProvider() = default;
  // The zone's model, made and queued on first call; a model keeps the group it was made
  // with.
  virtual ITriggerZoneModel& GetOrCreateTriggerZone(const TriggerGroupData* groupData,
                                                    const TriggerZoneData& zoneData) = 0;
  // The zone's model when one was made, else nullptr.
  virtual ITriggerZoneModel* Find(const std::string& description) const = 0;
  // Every model's queue filled again: scenes whose quest range opened or closed come or go.
  virtual void ShuffleTriggers() = 0;
};

class ITriggerZoneModelFactory {
 public:
  virtual ~ITriggerZoneModelFactory() = default;
  virtual std::unique_ptr<ITriggerZoneModel> Create(const TriggerGroupData* groupData, const TriggerZoneData& data) = 0;
};

class TriggerZoneModelFactory : public ITriggerZoneModelFactory {
 public:
  TriggerZoneModelFactory(const IQuestIntervalProvider& quests, const app::IDateTimeProvider& clock,
                          engine::IRandomSource& random, CutsceneGraphLoader* graphs, CutSceneGroupLoader* groups)
      : _quests(quests), _clock(clock), _random(random), _graphs(graphs), _groups(groups) {}
  std::unique_ptr<ITriggerZoneModel> Create(const TriggerGroupData* groupData, const TriggerZoneData& data) override;

 private:
  const IQuestIntervalProvider& _quests;
  const app::IDateTimeProvider& _clock;
  engine::IRandomSource& _random;
  CutsceneGraphLoader* _graphs;
  CutSceneGroupLoader* _groups;
};

// The zone models made so far, by their zone's description.
class IZoneModelRuntimeStorage {
 public:
  virtual ~IZoneModelRuntimeStorage() = default;
  // Ignored when a model of that zone is held already.
  virtual void Add(std::unique_ptr<ITriggerZoneModel> model) = 0;
  virtual ITriggerZoneModel* GetZone(const TriggerZoneData& zoneData) const = 0;
  virtual ITriggerZoneModel* GetZone(const std::string& description) const = 0;
  // Every model's queue filled again: scenes whose quest range opened or closed come or go.
  virtual void ShuffleTriggers() = 0;
};

class IQuestController;

// Every model's queue is refilled each time a quest finishes, so scenes whose quest
// range has just opened or closed enter or leave the queues.
class ZoneModelRuntimeStorage : public IZoneModelRuntimeStorage, public engine::IDisposable {
 public:
  explicit ZoneModelRuntimeStorage(IQuestController* questController = nullptr);
  void Add(std::unique_ptr<ITriggerZoneModel> model) override;
  ITriggerZoneModel* GetZone(const TriggerZoneData& zoneData) const override { return GetZone(zoneData.Description); }
  ITriggerZoneModel* GetZone(const std::string& description) const override;
  void ShuffleTriggers() override;
  void Dispose() override;

 private:
  std::map<std::string, std::unique_ptr<ITriggerZoneModel>> _allZones;
  engine::Subscription _onFinishQuest;
};

// The zone records must outlive the models (they live in the loaded trigger content).
class TriggerZoneModelProvider : public ITriggerZoneModelProvider {
 public:
  TriggerZoneModelProvider(ITriggerZoneModelFactory& factory, IZoneModelRuntimeStorage& storage)
      : _triggerZoneModelFactory(factory), _zoneModelRuntimeStorage(storage) {}

  ITriggerZoneModel& GetOrCreateTriggerZone(const TriggerGroupData* groupData,
                                            const TriggerZoneData& zoneData) override;
  ITriggerZoneModel* Find(const std::string& description) const override {
    return _zoneModelRuntimeStorage.GetZone(description);
  }
  void ShuffleTriggers() override { _zoneModelRuntimeStorage.ShuffleTriggers(); }

 private:
  ITriggerZoneModelFactory& _triggerZoneModelFactory;
  IZoneModelRuntimeStorage& _zoneModelRuntimeStorage;
};

}  // namespace meta
