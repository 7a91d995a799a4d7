#include "services/cloud_sync/sync_state.h"

#include <nlohmann/json.hpp>

#include "economy/currencies/currency_json.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace services {

namespace {

// An older build wrote null for a value it never set: that keeps the default.
constexpr auto kKeep = [](DataSyncStorageData&) {};

const codec::Record<DataSyncStorageData>& DataSyncCodec() {
  using R = DataSyncStorageData;
  // Never destroyed: a record may still be written while the program exits.
  static const auto& codec = *new auto(codec::Record<R>(codec::Rules::Saved)
                                           .KeepOrder()
                                           .Field("UserId", &R::UserId, codec::TextOrNull{true})
                                           .Field("LastSyncTick", &R::LastSyncTick)
                                           .WhenAbsentOrNull(kKeep)
                                           .Field("IsSyncEnabled", &R::IsSyncEnabled)
                                           .WhenAbsentOrNull(kKeep)
                                           .Field("LoggedInDevice", &R::LoggedInDevice, codec::TextOrNull{true})
                                           .Field("IsRewardObtained", &R::IsRewardObtained)
                                           .WhenAbsentOrNull(kKeep)
                                           .Field("IsSyncProcess", &R::IsSyncProcess)
                                           .WhenAbsentOrNull(kKeep)
                                           .Field("IsAcceptPrivacySettings", &R::IsAcceptPrivacySettings)
                                           .WhenAbsentOrNull(kKeep));
  return codec;
}

const codec::Record<SyncConfigData>& SyncConfigCodec() {
  using R = SyncConfigData;
  static const auto& codec =
      *new auto(codec::Record<R>(codec::Rules::Config)
                    .Field("SyncAlwaysLevel", &R::SyncAlwaysLevel)
                    .Field("ConfirmLocalization", &R::ConfirmLocalization)
                    .Field("RewardItems", &R::RewardItems, economy::CurrencyItemListKind("SyncConfigData")));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, DataSyncStorageData& out) {
  return codec::ReadInto(DataSyncCodec(), text, out);
}

std::string WriteRecord(const DataSyncStorageData& r) { return DataSyncCodec().WriteText(r); }

engine::Result<void> ReadConfig(const std::string& text, SyncConfigData& out) {
  return SyncConfigCodec().ReadTextInto(text, out);
}

void SyncConfigDataProvider::Initialize() {
  auto read = _configDatabase.GetConfig<SyncConfigData>(config::EConfigType::SyncStorage);
  if (!read) {
    engine::Log::Warning("SyncConfigDataProvider: no readable SyncStorage record; the built-in sync settings stay");
    return;
  }
  _data = std::move(*read);
}

namespace {

std::unique_ptr<storage::ISyncModel> ModelOf(const nlohmann::ordered_json& j) {
  if (!j.is_object()) return nullptr;
  auto model = std::make_unique<storage::SyncModel>();
  for (const auto& [key, value] : j.items()) {
    if (!value.is_string()) return nullptr;
    model->SyncData()[key] = value.get<std::string>();
  }
  return model;
}

}  // namespace

std::unique_ptr<storage::ISyncModel> ReadSyncModel(const std::string& text) {
  const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_discarded()) return nullptr;
  return ModelOf(j);
}

std::optional<std::vector<std::pair<std::string, std::unique_ptr<storage::ISyncModel>>>> ReadSyncModels(
    const std::string& text) {
  const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  std::vector<std::pair<std::string, std::unique_ptr<storage::ISyncModel>>> models;
  for (const auto& [device, entry] : j.items()) {
    if (auto model = ModelOf(entry)) models.emplace_back(device, std::move(model));
  }
  return models;
}

namespace {

template <typename T>
std::optional<T> Lookup(storage::ISyncModel& model, const char* key) {
  auto& data = model.SyncData();
  auto it = data.find(key);
  if (it == data.end()) return std::nullopt;
  T record{};
  if (!ReadRecord(it->second, record)) return std::nullopt;
  return record;
}

}  // namespace

std::optional<storage::PlayerProgressData> GetPlayerProgressData(storage::ISyncModel& model) {
  using storage::ReadRecord;
  auto& data = model.SyncData();
  auto it = data.find("PlayerProgressData");
  if (it == data.end()) return std::nullopt;
  storage::PlayerProgressData record;
  if (!ReadRecord(it->second, record)) return std::nullopt;
  return record;
}

std::optional<economy::CurrencyData> GetCurrencyData(storage::ISyncModel& model) {
  auto& data = model.SyncData();
  auto it = data.find("CurrencyData");
  if (it == data.end()) return std::nullopt;
  economy::CurrencyData record;
  if (!economy::ReadRecord(it->second, record)) return std::nullopt;
  return record;
}

std::optional<DataSyncStorageData> GetSyncStorageData(storage::ISyncModel& model) {
  return Lookup<DataSyncStorageData>(model, IDataSyncStorage::StorageKey);
}

}  // namespace services
