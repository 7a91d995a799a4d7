/*
 * Turns the JSON default files of a folder into the list of type-erased records the defaults
 * database is filled from. A source pairs a file name with a reader. LoadStorageDefaults puts the
 * sources in a fixed file order and keeps what each reader returns, so a file that fails costs
 * only its own record.
 */
#include "storage/storage_defaults.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace storage {

std::vector<DefaultRecordSource> CoreDefaultRecordSources() {
  return {
      DefaultRecordSource::Of<GameSettingsData>("GameSettingsData.json"),
      DefaultRecordSource::Of<PlayerInfoData>("PlayerInfoData.json"),
      DefaultRecordSource::Of<PlayerProgressData>("PlayerProgressData.json"),
      DefaultRecordSource::Of<PlayerPurchaseHistoryData>(
          "PlayerPurchaseHistoryData.json", [](PlayerPurchaseHistoryData& record) { record = record.Copy(); }),
  };
}

// Each call adds another instance of the same type; BindStorageDefaultValueAssets gathers them
// with ResolveAll.
void BindDefaultRecordSource(engine::di::Scope& scope, DefaultRecordSource source) {
  scope.BindInstance(std::make_unique<DefaultRecordSource>(std::move(source)));
}

std::vector<std::any> LoadStorageDefaults(const std::string& folder, const std::vector<DefaultRecordSource>& sources) {
  static const std::vector<std::string> assetOrder = {"GameSettingsData.json",   "PlayerInfoData.json",
                                                      "PlayerProgressData.json", "DayStateData.json",
                                                      "QuestStorageData.json",   "PlayerPurchaseHistoryData.json",
                                                      "CurrencyData.json",       "BuildingsStateStorageData.json"};
  // The position in assetOrder: "CurrencyData.json" ranks 6, and a file that is not listed gets
  // the end position, 8, behind all the listed ones.
  auto rank = [](const DefaultRecordSource& source) {
    return std::find(assetOrder.begin(), assetOrder.end(), source.FileName) - assetOrder.begin();
  };
  std::vector<const DefaultRecordSource*> ordered;
  for (const auto& source : sources) ordered.push_back(&source);
  // Stable, so unlisted files, which all rank 8, keep the order of `sources`. The order matters
  // for duplicates: StorageDefaultValueDatabase keeps the first record of a type and refuses later
  // ones.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const DefaultRecordSource* a, const DefaultRecordSource* b) { return rank(*a) < rank(*b); });
  std::vector<std::any> records;
  for (const DefaultRecordSource* each : ordered) {
    const DefaultRecordSource& source = *each;
    const std::string path = folder + "/" + source.FileName;
    const auto text = engine::Files::ReadText(path);
    if (!text) {
      engine::Log::Warning("StorageDefaultValueAssets: no default record '" + path + "'; its storage starts empty");
      continue;
    }
    auto record = source.Read(*text);
    if (!record) {
      engine::Log::Error("StorageDefaultValueAssets: the default record '" + path + "' cannot be read");
      continue;
    }
    records.push_back(std::move(*record));
  }
  return records;
}

}  // namespace storage
