#pragma once
// The device id that analytics report, as the settings show it to the player, and the
// analytics service that gives it.

#include <functional>
#include <string>

namespace contracts {

class IAnalyticsDeviceIdHolder {
 public:
  virtual ~IAnalyticsDeviceIdHolder() = default;
  // The id, with isError false; while no id is known yet, isError true and a text
  // for the player instead ("check your Internet connection").
  virtual std::string GetDeviceId(bool& isError) = 0;
};

// A device id answer: the id, and the error's name (empty when there was none).
struct DeviceIdCallbackModel {
  DeviceIdCallbackModel(std::string deviceId, std::string error)
      : DeviceId(std::move(deviceId)), Error(std::move(error)) {}
  std::string DeviceId;
  std::string Error;
};

// The analytics service that assigns the device id; each request is answered once,
// perhaps later.
class IDeviceIdProvider {
 public:
  virtual ~IDeviceIdProvider() = default;
  virtual void GetDeviceId(std::function<void(const DeviceIdCallbackModel&)> callback) = 0;
};

}  // namespace contracts
