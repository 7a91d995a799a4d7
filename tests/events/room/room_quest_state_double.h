#pragma once
// The room's quest state for the room scene's tests: plain fields, the event running in
// the Parlor, and a count of the saves the state was asked for.

#include <cstdint>
#include <string>
#include <vector>

#include "events/room/scene/room_quests.h"

namespace room_testing {

class QuestStateDouble : public events::IEventRoomQuestState {
 public:
  bool IsStarted() const override { return started; }
  std::string EventRoomId() const override { return eventRoom; }
  std::string CurrentEventRoomId() const override { return currentRoom; }
  std::vector<meta::QuestInfo>& OpenQuests() override { return open; }
  const std::vector<std::int32_t>& PassedQuests() const override { return passed; }
  void AddPassedQuest(std::int32_t id) override { passed.push_back(id); }
  void ClearQuests() override {
    open.clear();
    passed.clear();
  }
  std::int32_t Progress() const override { return progress; }
  void SetProgress(std::int32_t value) override {
    if (value != progress) ++saves;
    progress = value;
  }
  void SetDirty() override { ++saves; }
  std::int32_t LastAnimatedProgress() const override { return lastAnimated; }
  void SetLastAnimatedProgress(std::int32_t value) override { lastAnimated = value; }

  bool started = true;
  std::string eventRoom = "Parlor";
  std::string currentRoom = "Parlor";
  std::vector<meta::QuestInfo> open;
  std::vector<std::int32_t> passed;
  std::int32_t progress = 0;
  std::int32_t lastAnimated = 0;
  int saves = 0;
};

}  // namespace room_testing
