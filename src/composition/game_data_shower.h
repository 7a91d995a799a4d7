#pragma once
// The developers' view of a saved state with no game running: its own set of 48
// storages over a given preference store, in the view's order, with a save layer of its
// own (the serializer, the save behaviour and a mediator that loads each record from the
// store, else from the new player's defaults, and saves it on change) and the saved-data
// monitor over them. A desktop engine's editor makes this set when it loads the shower asset
// outside play; here a developer tool makes it over a store of its choice.

#include <string>

#include "composition/features.h"
#include "engine/di/container.h"

namespace config {
class GameDataMonitor;
class GameDataShowerAsset;
}  // namespace config
namespace engine {
class IKeyValueStore;
}

namespace composition {

class GameDataShowerInfrastructure {
 public:
  // `contentDir` holds the defaults of new players and the designer data some storages
  // read. The store must outlive the set.
  GameDataShowerInfrastructure(engine::IKeyValueStore& store, const std::string& contentDir);
  ~GameDataShowerInfrastructure();
  GameDataShowerInfrastructure(const GameDataShowerInfrastructure&) = delete;
  GameDataShowerInfrastructure& operator=(const GameDataShowerInfrastructure&) = delete;

  config::GameDataMonitor& Monitor();
  config::GameDataShowerAsset& Asset();

 private:
  FeatureList _features;
  engine::di::Scope _scope{"GameDataShower"};
};

}  // namespace composition
