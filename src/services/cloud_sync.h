#pragma once
// Cloud save's report of its saves (contracts/cloud_sync) while the game has no cloud
// sync: nothing is ever raised.

#include "contracts/cloud_sync/data_storage_sync.h"

namespace services {

class NoCloudSyncController : public contracts::IDataStorageSyncController {};

}  // namespace services
