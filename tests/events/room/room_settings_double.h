/*
 * Answers room settings and blueprint requests at once from two public fields, whatever room id is
 * asked for. A test sets those fields before the code under test asks; left alone, both are null
 * and the callbacks receive null. Texts come back empty and lists null.
 */
#pragma once
// A room settings provider for the room scene's tests: answers inside the call with the
// settings and the placed room it is given.

#include <memory>
#include <string>
#include <vector>

#include "events/room/scene/room_settings.h"

namespace room_testing {

class RoomSettingsDouble : public events::IEventRoomSettingsProvider {
 public:
  void GetRoomSettings(const std::string&, SettingsCallback callback) override { callback(settings); }
  void GetRoomBlueprint(const std::string& roomId, engine::GameObject&, BlueprintCallback callback) override {
    // Noted before the callback runs, so a callback that looks at the list finds its own request
    // in it.
    blueprintsAsked.push_back(roomId);
    callback(room);
  }
  std::string GetRoomName(const std::string&) const override { return {}; }
  std::string GetRoomDescription(const std::string&) const override { return {}; }
  std::string GetStartWindowTitle(const std::string&) const override { return {}; }
  std::string GetStartWindowDesc(const std::string&) const override { return {}; }
  std::string GetPreviewWindowDesc(const std::string&) const override { return {}; }
  const std::vector<meta::BuildingStateData>* GetRoomBuildings(const std::string&) const override { return nullptr; }
  const std::vector<meta::BuildingStateVariantData>* GetRoomBuildingVariants(const std::string&) const override {
    return nullptr;
  }
  const std::vector<meta::GarbageStateData>* GetRoomGarbage(const std::string&) const override { return nullptr; }
  std::vector<std::string> GetRoomsId() const override { return {}; }

  std::shared_ptr<events::IEventRoomSettings> settings;
  // Not owned: the placed room must stay alive as long as requests can be made.
  events::EventRoomLocationView* room = nullptr;
  std::vector<std::string> blueprintsAsked;
};

}  // namespace room_testing
