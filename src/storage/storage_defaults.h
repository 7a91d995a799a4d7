#pragma once
// The default records of a fresh player, kept as designer data: one JSON file per
// record type in a folder (content/defaults/), each in the record's saved form.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/parsed_files.h"
#include "storage/data_storage.h"

namespace engine::di {
class Scope;
}

namespace storage {

// One default record: its file (without folder) and how to read it.
struct DefaultRecordSource {
  std::string FileName;
  std::function<std::optional<std::any>(const std::string& text)> Read;

  // A record type with the usual ReadRecord codec; `afterLoad` runs on the read record.
  // Every game of a process reads the same shipped text: it is read into a record once, and
  // each game is given its own copy.
  template <typename T>
  static DefaultRecordSource Of(std::string fileName, std::function<void(T&)> afterLoad = {}) {
    std::string kept = fileName;
    return {std::move(fileName),
            [kept = std::move(kept), afterLoad](const std::string& text) -> std::optional<std::any> {
              auto& records = engine::ParsedFiles<T>::Process();
              std::shared_ptr<const T> read = records.Find(kept, text);
              if (!read) {
                T record{};
                if (!detail::ReadRecordOf(text, record)) return std::nullopt;
                read = std::make_shared<const T>(std::move(record));
                records.Keep(kept, text, read);
              }
              T record = *read;
              if (afterLoad) afterLoad(record);
              return std::any(std::move(record));
            }};
  }
};

// The default records of the save layer's own storages, in the order of the defaults
// asset: GameSettingsData, PlayerInfoData, PlayerProgressData, PlayerPurchaseHistoryData.
// The other records (CurrencyData, DayStateData, QuestStorageData,
// BuildingsStateStorageData) belong to the features that own them, which add theirs.
std::vector<DefaultRecordSource> CoreDefaultRecordSources();

// Project scope: one more default record for the defaults database, bound at the place
// of its storage in the storage list (app::StorageList).
void BindDefaultRecordSource(engine::di::Scope& scope, DefaultRecordSource source);

// The default records of a fresh player as the designer keeps them, one per record
// type, in the asset's order: GameSettingsData, PlayerInfoData, PlayerProgressData,
// DayStateData, QuestStorageData, PlayerPurchaseHistoryData, CurrencyData,
// BuildingsStateStorageData (then any other source's, in source order).
class StorageDefaultValueAssets {
 public:
  explicit StorageDefaultValueAssets(std::vector<std::any> records) : _records(std::move(records)) {}
  const std::vector<std::any>& Records() const { return _records; }

 private:
  std::vector<std::any> _records;
};

// Reads every source's file from the folder, in the asset's order. A missing file is
// passed over (its storage keeps its constructor's record); an unreadable one is logged
// as an error naming the file and passed over too.
std::vector<std::any> LoadStorageDefaults(const std::string& folder,
                                          const std::vector<DefaultRecordSource>& sources = CoreDefaultRecordSources());

}  // namespace storage
