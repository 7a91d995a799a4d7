#pragma once
// The run-time state of one trigger zone: free, on cooldown or occupied, and the queue
// of its scenes whose quest range holds, in random order. Models are made on first use
// and kept for the scene, one per zone Description.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "meta/triggers/trigger_data.h"

namespace app {
class IDateTimeProvider;
}
namespace engine {
class IRandomSource;
}

namespace meta {

class IQuestIntervalProvider;

class ITriggerZoneModel {
 public:
  virtual ~ITriggerZoneModel() = default;
  // The records it was made from; the group is told apart by identity.
  virtual const TriggerGroupData* GroupData() const = 0;
  virtual const TriggerZoneData& ZoneData() const = 0;
  virtual bool IsInteractionTrigger() const = 0;
  virtual void SetIsInteraction(bool isInteraction) = 0;
  virtual ETriggerZoneState State() const = 0;
  // Nothing when unchanged; entering Cooldown stamps the game time.
  virtual void SetState(ETriggerZoneState state) = 0;
  // Available, or on Cooldown for at least the zone's Cooldown seconds.
  virtual bool IsAvailable() const = 0;
  // Available and a scene queued.
  virtual bool CanBeUsed() const = 0;
  // The next queued scene; taking the last refills the queue.
  virtual std::optional<TriggerData> TakeNextScene() = 0;
  // Fills the queue again (a quest finished); empty while the zone's own range fails.
  virtual void Refill() = 0;
};

class TriggerZoneModel : public ITriggerZoneModel {
 public:
  TriggerZoneModel(const TriggerGroupData* groupData, const TriggerZoneData& zoneData,
                   const IQuestIntervalProvider& quests, const app::IDateTimeProvider& clock,
                   engine::IRandomSource& random);

  const TriggerGroupData* GroupData() const override { return _groupData; }
  const TriggerZoneData& ZoneData() const override { return _zoneData; }
  bool IsInteractionTrigger() const override { return _isInteraction; }
  void SetIsInteraction(bool isInteraction) override { _isInteraction = isInteraction; }
  ETriggerZoneState State() const override { return _state; }
  void SetState(ETriggerZoneState state) override;
  bool IsAvailable() const override;
  bool CanBeUsed() const override { return IsAvailable() && !_queue.empty(); }
  std::optional<TriggerData> TakeNextScene() override;
  void Refill() override;

 private:
  const TriggerGroupData* _groupData;
  const TriggerZoneData& _zoneData;
  const IQuestIntervalProvider& _quests;
  const app::IDateTimeProvider& _clock;
  engine::IRandomSource& _random;
  bool _isInteraction = false;
  ETriggerZoneState _state = ETriggerZoneState::Available;
  engine::DateTime _cooldownStart;
  std::deque<TriggerData> _queue;
};

class ITriggerZoneModelProvider {
 public:
  virtual ~ITriggerZoneModelProvider() = default;
  // The zone's model, made and queued on first call.
  virtual ITriggerZoneModel& GetOrCreateTriggerZone(const TriggerGroupData* groupData,
                                                    const TriggerZoneData& zoneData) = 0;
  // The zone's model when one was made, else nullptr.
  virtual ITriggerZoneModel* Find(const std::string& description) const = 0;
};

// The zone records must outlive the provider (they live in the loaded trigger content).
class TriggerZoneModelProvider : public ITriggerZoneModelProvider {
 public:
  TriggerZoneModelProvider(const IQuestIntervalProvider& quests, const app::IDateTimeProvider& clock,
                           engine::IRandomSource& random);

  ITriggerZoneModel& GetOrCreateTriggerZone(const TriggerGroupData* groupData,
                                            const TriggerZoneData& zoneData) override;
  ITriggerZoneModel* Find(const std::string& description) const override;

 private:
  const IQuestIntervalProvider& _quests;
  const app::IDateTimeProvider& _clock;
  engine::IRandomSource& _random;
  std::map<std::string, std::unique_ptr<TriggerZoneModel>> _models;
};

}  // namespace meta
