/*
 * Turns the cloud save's sync records into text and back, and reads typed records out of a sync
 * model. Two codecs hold the field lists, one for the player's sync state and one for the sync
 * settings, and the read and write functions go through them. The settings provider replaces its
 * built-in values when Initialize finds a readable record. The model getters find a storage's text
 * by key and parse it, and answer with nothing both for a missing key and for text that does not
 * read.
 */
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

// For the flags and the tick, an entry that is absent or null runs kKeep, which does nothing, so
// the field keeps what the record held before the read.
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
  // Reached only after a successful read; a failed one leaves _data untouched.
  _data = std::move(*read);
}

namespace {

// ReadRecord is picked by the type T, so a record type needs such an overload in reach to be
// looked up here.
template <typename T>
std::optional<T> Lookup(storage::ISyncModel& model, const char* key) {
  auto& data = model.SyncData();
  // find adds no entry, where data[key] would put an empty text into the model for a missing key.
  auto it = data.find(key);
  if (it == data.end()) return std::nullopt;
  T record{};
  // A failed read may have filled part of the record, so it is dropped rather than handed on.
  if (!ReadRecord(it->second, record)) return std::nullopt;
  return record;
}

}  // namespace

std::optional<storage::PlayerProgressData> SyncModelDataProvider::GetPlayerProgressData(
    storage::ISyncModel& model) const {
  using storage::ReadRecord;
  auto& data = model.SyncData();
  auto it = data.find(PlayerProgressStorageKey);
  if (it == data.end()) return std::nullopt;
  storage::PlayerProgressData record;
  // The using-declaration above puts storage's ReadRecord in front of this namespace's own
  // overload, which takes another type.
  if (!ReadRecord(it->second, record)) return std::nullopt;
  return record;
}

std::optional<economy::CurrencyData> SyncModelDataProvider::GetCurrencyData(storage::ISyncModel& model) const {
  auto& data = model.SyncData();
  auto it = data.find(CurrencyStorageKey);
  if (it == data.end()) return std::nullopt;
  economy::CurrencyData record;
  // Text that does not read gives nothing rather than default currencies, so the caller can tell
  // it from a real record.
  if (!economy::ReadRecord(it->second, record)) return std::nullopt;
  return record;
}

std::optional<DataSyncStorageData> SyncModelDataProvider::GetSyncStorageData(storage::ISyncModel& model) const {
  return Lookup<DataSyncStorageData>(model, DataSyncStorageKey);
}

}  // namespace services
