#pragma once
// Stand-ins for the room event's level-scene tests: the running event with its mark
// settings, the game's templates with the room event's views, the hint's copies, mark
// flights that land when the test says, and a marks panel at a fixed point.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/hints/block_tip_visual_controller.h"
#include "board/hints/presentation/block_tip_visuals.h"
#include "board/ports/goal_animator.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "events/room/level/presentation/event_room_level_installer.h"
#include "events/room/level/presentation/event_room_mark_panel.h"
#include "events/room/model/event_room_config.h"
#include "events/room/model/event_room_storage.h"
#include "fakes/counting_save_layer.h"
#include "ui/sorting_layers.h"

namespace testing_room {

inline constexpr const char* kMarkTemplate = "events/room/core_mark";

// The configuration's mark settings; the rest at its defaults.
class MarkSettings : public events::IEventRoomConfigProvider {
 public:
  std::int32_t CooldownShowWindowH() const override { return 0; }
  std::int32_t EventTimeH() const override { return 0; }
  std::int32_t EventMinTimeH() const override { return 0; }
  std::int32_t TriggerDate() const override { return 0; }
  std::int32_t StartBalance() const override { return 0; }
  std::int32_t StartMarkCount() const override { return startMarkCount; }
  std::int32_t MarkCapOnLevel() const override { return markCapOnLevel; }
  float MarkChance() const override { return markChance; }
  std::int32_t PushNotificationMinTimeD() const override { return 0; }
  std::int32_t MetaWindowExpireH() const override { return 0; }
  std::optional<config::ConditionDataGroups> GetConditions(const std::string&) const override { return {}; }
  const std::vector<events::EventRoomLaunchSettingsData>& GetRoomsLaunchSettings() const override { return _none; }
  engine::DateTime GetFinishDate() const override { return {}; }
  const events::ExchangeBonusData* GetExchangeItems(std::int32_t) const override { return nullptr; }
  engine::DateTime GetNextLaunchData() const override { return {}; }
  bool CheckSendStartEventNotification(engine::DateTime) const override { return false; }

  std::int32_t startMarkCount = 0;
  std::int32_t markCapOnLevel = 0;
  float markChance = 0.0f;

 private:
  std::vector<events::EventRoomLaunchSettingsData> _none;
};

// The room event's saved record (on its own store, or loaded with a test's other
// records) and its mark settings.
class RoomEventStandIn {
 public:
  RoomEventStandIn() : _own(std::make_unique<fakes::SaveLayer>()) { _own->Load({&_storage}); }
  // The test loads Record() with its other storages.
  explicit RoomEventStandIn(fakes::SaveLayer&) {}

  storage::IDataStorage& Record() { return _storage; }
  events::EventRoomStorage& Storage() { return _storage; }
  events::IEventRoomConfigProvider& Config() { return _config; }

  // A running event in its room, or none.
  void SetStarted(bool started) {
    _storage.SetIsStarted(started);
    _storage.SetEventRoomId(started ? "back_garden" : "");
    _storage.SetCurrentEventRoomId(started ? "back_garden" : "");
  }
  void SetMarks(float chance, std::int32_t cap, std::int32_t startCount) {
    _config.markChance = chance;
    _config.markCapOnLevel = cap;
    _config.startMarkCount = startCount;
  }

 private:
  events::EventRoomStorage _storage;
  MarkSettings _config;
  // Last, so it goes first.
  std::unique_ptr<fakes::SaveLayer> _own;
};

// The game's templates with the room event's level components, one library per test run.
inline engine::TemplateLibrary& MarkTemplates() {
  static engine::TemplateLibrary* library = [] {
    auto* made = new engine::TemplateLibrary(std::string(DINER_CONTENT_DIR) + "/templates");
    made->SetSortingLayers(ui::SortingLayers::Table());
    events::RegisterEventRoomLevelComponents(*made);
    return made;
  }();
  return *library;
}

class FakeTips : public board::IBlockTipVisualController {
 public:
  void ScheduleTip(const board::BlockTipData&) override {}
  void PlayTip(const board::BlockTipData&) override {}
  void StopTip() override {}
};

// A hint copy standing at a world point, its object under `root`.
class FakeTipCopy : public board::IBlockTipVisualEffect {
 public:
  FakeTipCopy(engine::GameObject& root, engine::Vec3 position)
      : _object(root.CreateChild("copy")), _position(position) {}
  engine::Vec3 Position() const override { return _position; }
  void SetPosition(engine::Vec3 position) override { _position = position; }
  engine::Vec3 Scale() const override { return {1, 1, 1}; }
  void SetScale(engine::Vec3) override {}
  engine::GameObject& EffectTransform() const override { return _object; }
  void ResetAddSprite() override {}
  void AddSprite(const std::string&, std::int32_t) override {}
  void SetLayerName(const std::string&) override {}
  void Dispose() override {}
  engine::GameObject& Object() const { return _object; }

 private:
  engine::GameObject& _object;
  engine::Vec3 _position;
};

// Flight views that record where they were sent and land on command.
class MarkFlights {
 public:
  class Flight : public board::GoalVisualEffectView {
   public:
    void Initialize(const board::GoalEffectData& data, engine::Vec3 endPosition, float, float, bool, bool,
                    engine::Camera*, std::int32_t, ArrivalCallback callback) override {
      start = data.Position;
      end = endPosition;
      arrive = std::move(callback);
    }
    engine::Vec3 start, end;
    ArrivalCallback arrive;
  };
  class Factory : public board::IGoalVisualEffectsFactory {
   public:
    explicit Factory(MarkFlights& owner) : _owner(owner) {}
    board::GoalVisualEffectView* CreateMovement(board::EGoalType) override {
      auto& object = _owner._scene.CreateObject("flight");
      Flight& flight = object.AddComponent<Flight>();
      _owner._flights.push_back(&flight);
      return &flight;
    }

   private:
    MarkFlights& _owner;
  };

  explicit MarkFlights(engine::TemplateLibrary&) : _scene(_clock) {}
  std::size_t InAir() const { return _flights.size(); }
  engine::Vec3 EndOf(std::size_t i) const { return _flights[i]->end; }
  void Land(std::size_t i) {
    Flight& flight = *_flights[i];
    if (flight.arrive) flight.arrive(flight);
  }
  Factory factory{*this};

 private:
  engine::FrameClock _clock;
  engine::Scene _scene;
  std::vector<Flight*> _flights;
};

struct FixedMarkPanel : events::IEventRoomCoreMarkPanel {
  engine::Vec3 GetMarkIconPosition() const override { return position; }
  engine::Vec3 position{3.0f, 9.0f, 0.0f};
};

}  // namespace testing_room
