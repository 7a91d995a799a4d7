#include "composition/game_data_shower.h"

#include "app/feature_installer.h"
#include "composition/project_context.h"
#include "config/patches/game_data_monitor.h"
#include "config/patches/patch_installer.h"
#include "engine/storage/key_value_store.h"
#include "storage/storage_installer.h"

namespace composition {

GameDataShowerInfrastructure::GameDataShowerInfrastructure(engine::IKeyValueStore& store, const std::string& contentDir)
    : _features(GameFeatures()) {
  app::FeatureContext context;
  context.contentDir = contentDir;
  for (const auto& feature : _features) feature->AddStorages(context.storages, context);
  _scope.BindInstance(store);
  storage::BindStorageDefaultValueAssets(_scope, contentDir);
  config::BindGameDataShowerAsset(_scope);
  BindDataServices(_scope, context);
  _scope.Build();
  Monitor().Initialize();
}

GameDataShowerInfrastructure::~GameDataShowerInfrastructure() { _scope.Dispose(); }

config::GameDataMonitor& GameDataShowerInfrastructure::Monitor() { return _scope.Resolve<config::GameDataMonitor>(); }

config::GameDataShowerAsset& GameDataShowerInfrastructure::Asset() {
  return _scope.Resolve<config::GameDataShowerAsset>();
}

}  // namespace composition
