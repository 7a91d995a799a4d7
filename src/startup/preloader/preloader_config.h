#pragma once
// The preloader's configuration record: whether the intro video may play on the first
// Play.

#include <string>

#include "config/config_database.h"
#include "engine/core/load_result.h"
#include "startup/preloader/intro_video.h"

namespace startup {

// The "Preloader" record; its one field is private in the record's origin, so its key
// carries the underscore.
struct PreloaderData {
  bool _startVideoEnabled = false;
  bool StartVideoEnabled() const { return _startVideoEnabled; }
};
engine::Result<void> ReadConfig(const std::string& text, PreloaderData& out);

class PreloaderConfigProvider : public IPreloaderConfigProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  explicit PreloaderConfigProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  // Takes the record of the configuration chain; without one the video stays disabled.
  void Initialize() override;
  bool IsStartVideoEnabled() const override { return _data.StartVideoEnabled(); }

 private:
  config::IConfigDatabase& _configDatabase;
  PreloaderData _data;
};

}  // namespace startup
