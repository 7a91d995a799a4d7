#pragma once
// The device id that analytics report, as the settings show it to the player.

#include <string>

namespace contracts {

class IAnalyticsDeviceIdHolder {
 public:
  virtual ~IAnalyticsDeviceIdHolder() = default;
  // The id, with isError false; while no id is known yet, isError true and a text
  // for the player instead ("check your Internet connection").
  virtual std::string GetDeviceId(bool& isError) = 0;
};

}  // namespace contracts
