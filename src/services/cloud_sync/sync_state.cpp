#include "services/cloud_sync/sync_state.h"

#include <nlohmann/json.hpp>

#include "engine/core/load_result.h"

namespace services {

using nlohmann::json;

namespace {

json Text(const std::string& s) { return s.empty() ? json(nullptr) : json(s); }

template <typename T>
bool Field(const json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  try {
    out = it->get<T>();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

}  // namespace

bool ReadRecord(const std::string& text, DataSyncStorageData& out) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  DataSyncStorageData r;
  if (!Field(j, "UserId", r.UserId) || !Field(j, "LastSyncTick", r.LastSyncTick) ||
      !Field(j, "IsSyncEnabled", r.IsSyncEnabled) || !Field(j, "LoggedInDevice", r.LoggedInDevice) ||
      !Field(j, "IsRewardObtained", r.IsRewardObtained) || !Field(j, "IsSyncProcess", r.IsSyncProcess) ||
      !Field(j, "IsAcceptPrivacySettings", r.IsAcceptPrivacySettings))
    return false;
  out = std::move(r);
  return true;
}

std::string WriteRecord(const DataSyncStorageData& r) {
  nlohmann::ordered_json j;
  j["UserId"] = Text(r.UserId);
  j["LastSyncTick"] = r.LastSyncTick;
  j["IsSyncEnabled"] = r.IsSyncEnabled;
  j["LoggedInDevice"] = Text(r.LoggedInDevice);
  j["IsRewardObtained"] = r.IsRewardObtained;
  j["IsSyncProcess"] = r.IsSyncProcess;
  j["IsAcceptPrivacySettings"] = r.IsAcceptPrivacySettings;
  return j.dump();
}

SyncConfigData LoadSyncConfig(const std::string& path) {
  SyncConfigData config;
  const auto text = engine::ReadTextFile(path);
  if (!text) return config;
  const json j = json::parse(*text, nullptr, false);
  if (!j.is_object()) return config;
  Field(j, "SyncAlwaysLevel", config.SyncAlwaysLevel);
  Field(j, "ConfirmLocalization", config.ConfirmLocalization);
  if (auto it = j.find("RewardItems"); it != j.end() && it->is_array()) {
    for (const auto& item : *it) {
      if (!item.is_object()) continue;
      economy::CurrencyItemData line(static_cast<economy::ECurrencyType>(item.value("_type", 0)),
                                     item.value("_intField", 0));
      if (economy::IsValidItemLine(line)) config.RewardItems.push_back(line);
    }
  }
  return config;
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
