#pragma once
// A step of the room scene's launch queue for the room's tests: it logs its name when it
// starts and is done at once.

#include <string>
#include <utility>
#include <vector>

#include "events/room/scene/room_launchers.h"

namespace room_testing {

class LoggedLaunchStep : public events::IEventRoomMetaLauncher {
 public:
  LoggedLaunchStep(events::EEventRoomLauncher key, std::vector<std::string>& log, std::string name)
      : _key(key), _log(log), _name(std::move(name)) {}
  events::EEventRoomLauncher EventRoomLauncherType() const override { return _key; }
  void Launch() override {
    _log.push_back(_name);
    OnDone.Raise();
  }

 private:
  events::EEventRoomLauncher _key;
  std::vector<std::string>& _log;
  std::string _name;
};

}  // namespace room_testing
