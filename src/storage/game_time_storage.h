#pragma once
// The saved offset of the game clock (key "DateTimeProviderStorageData").

#include <cstdint>
#include <string>

#include "app/game_time.h"
#include "storage/data_storage.h"

namespace storage {

struct DateTimeProviderStorageData {
  std::int64_t TimeOffset = 0;
};

bool ReadRecord(const std::string& text, DateTimeProviderStorageData& out);
std::string WriteRecord(const DateTimeProviderStorageData& record);

class DateTimeProviderStorage : public storage::DataStorage<DateTimeProviderStorageData>,
                                public app::IDateTimeProviderStorage {
 public:
  static constexpr const char* StorageKey = app::IDateTimeProviderStorage::StorageKey;

  DateTimeProviderStorage() : DataStorage(StorageKey) {}

  std::int64_t TimeOffset() const override { return _data.TimeOffset; }
  // An equal value changes nothing and raises nothing.
  void SetTimeOffset(std::int64_t seconds) override;
};

}  // namespace storage
