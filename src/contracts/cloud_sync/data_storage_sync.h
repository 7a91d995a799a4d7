#pragma once
// What cloud save sync tells the rest of the game: a cloud copy was written into the
// local storages, or the local save was sent to the cloud.

#include <cstdint>

#include "engine/core/event.h"

namespace contracts {

enum class ESaveType : std::int32_t {
  RemoteToLocal = 0,
  LocalToRemote = 1,
};

class IDataStorageSyncController {
 public:
  virtual ~IDataStorageSyncController() = default;
  engine::Event<ESaveType> OnDataSaved;
};

}  // namespace contracts
