#include "storage/player_records.h"

#include <array>
#include <charconv>
#include <utility>

#include "storage/record_json.h"
#include "storage/record_json_extra.h"

namespace storage {

namespace rj = record_json;
namespace extra = record_json::extra;
using nlohmann::json;

namespace {

constexpr std::array<std::pair<ECoreType, std::string_view>, 5> kCoreTypeNames{{
    {ECoreType::None, "None"},
    {ECoreType::Story, "Story"},
    {ECoreType::Sandbox, "Sandbox"},
    {ECoreType::Chain, "Chain"},
    {ECoreType::Train, "Train"},
}};

std::shared_ptr<LevelAttemptData> CloneOrNull(const std::shared_ptr<LevelAttemptData>& record) {
  return record ? record->Clone() : nullptr;
}

json AttemptToJson(const std::shared_ptr<LevelAttemptData>& record) {
  if (!record) return nullptr;
  return json{{"LevelType", static_cast<std::int32_t>(record->LevelType)},
              {"LevelNumber", record->LevelNumber},
              {"LevelAttempt", record->LevelAttempt},
              {"LevelName", record->LevelName}};
}

bool AttemptFromJson(const json& value, std::shared_ptr<LevelAttemptData>& out) {
  if (value.is_null()) {
    out = nullptr;
    return true;
  }
  if (!value.is_object()) return false;
  auto record = std::make_shared<LevelAttemptData>();
  if (!extra::ReadEnumMember(value, "LevelType", record->LevelType) ||
      !rj::ReadMember(value, "LevelNumber", record->LevelNumber) ||
      !rj::ReadMember(value, "LevelAttempt", record->LevelAttempt) ||
      !extra::ReadStringMember(value, "LevelName", record->LevelName))
    return false;
  out = std::move(record);
  return true;
}

}  // namespace

std::string_view CoreTypeName(ECoreType type) {
  for (const auto& [value, name] : kCoreTypeNames)
    if (value == type) return name;
  return {};
}

std::optional<ECoreType> CoreTypeFromName(std::string_view name) {
  for (const auto& [value, valueName] : kCoreTypeNames)
    if (valueName == name) return value;
  return std::nullopt;
}

// --- records ---

PlayerProgressData::PlayerProgressData(const PlayerProgressData& other)
    : Level(other.Level),
      LastRunLevel(other.LastRunLevel),
      InfiniteLifesEndTime(other.InfiniteLifesEndTime),
      IsPlayedCore(other.IsPlayedCore),
      LastPlayedAttemptData(CloneOrNull(other.LastPlayedAttemptData)) {
  for (const auto& [type, record] : other.LevelAttemptData) LevelAttemptData.emplace(type, CloneOrNull(record));
}

PlayerProgressData& PlayerProgressData::operator=(const PlayerProgressData& other) {
  if (this != &other) *this = PlayerProgressData(other);
  return *this;
}

bool ReadRecord(const std::string& text, PlayerProgressData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  PlayerProgressData record;
  if (!rj::ReadMember(*object, "Level", record.Level) ||
      !rj::ReadMember(*object, "LastRunLevel", record.LastRunLevel) ||
      !rj::ReadMember(*object, "InfiniteLifesEndTime", record.InfiniteLifesEndTime) ||
      !rj::ReadMember(*object, "IsPlayedCore", record.IsPlayedCore))
    return false;
  if (const auto it = object->find("LevelAttemptData"); it != object->end() && !it->is_null()) {
    if (!it->is_object()) return false;
    for (const auto& [name, value] : it->items()) {
      std::shared_ptr<LevelAttemptData> attempt;
      if (!AttemptFromJson(value, attempt)) return false;
      // A key that is neither a mode name nor a number is dropped, not the whole record.
      if (const auto type = extra::EnumKeyFromName<ECoreType>(name, &CoreTypeFromName))
        record.LevelAttemptData[*type] = std::move(attempt);
    }
  }
  if (const auto it = object->find("LastPlayedAttemptData"); it != object->end()) {
    if (!AttemptFromJson(*it, record.LastPlayedAttemptData)) return false;
  }
  out = std::move(record);
  return true;
}

std::string WriteRecord(const PlayerProgressData& record) {
  json attempts = json::object();
  for (const auto& [type, attempt] : record.LevelAttemptData) {
    const auto name = CoreTypeName(type);
    const std::string key = name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
    attempts[key] = AttemptToJson(attempt);
  }
  return json{{"Level", record.Level},
              {"LastRunLevel", record.LastRunLevel},
              {"InfiniteLifesEndTime", record.InfiniteLifesEndTime},
              {"IsPlayedCore", record.IsPlayedCore},
              {"LevelAttemptData", std::move(attempts)},
              {"LastPlayedAttemptData", AttemptToJson(record.LastPlayedAttemptData)}}
      .dump();
}

bool ReadRecord(const std::string& text, PlayerInfoData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  PlayerInfoData record;
  if (!extra::ReadStringMember(*object, "PlayerName", record.PlayerName) ||
      !extra::ReadStringMember(*object, "DuckName", record.DuckName) ||
      !rj::ReadMember(*object, "LastPlayedDate", record.LastPlayedDate) ||
      !rj::ReadMember(*object, "AvatarIndex", record.AvatarIndex))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const PlayerInfoData& record) {
  return json{{"PlayerName", record.PlayerName},
              {"DuckName", record.DuckName},
              {"LastPlayedDate", record.LastPlayedDate},
              {"AvatarIndex", record.AvatarIndex}}
      .dump();
}

bool ReadRecord(const std::string& text, GameSettingsData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  GameSettingsData record;
  if (!extra::ReadFloatMember(*object, "MusicValue", record.MusicValue) ||
      !extra::ReadFloatMember(*object, "SoundValue", record.SoundValue) ||
      !rj::ReadMember(*object, "NotificationsEnabled", record.NotificationsEnabled) ||
      !extra::ReadStringMember(*object, "Language", record.Language))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const GameSettingsData& record) {
  return json{{"MusicValue", record.MusicValue},
              {"SoundValue", record.SoundValue},
              {"NotificationsEnabled", record.NotificationsEnabled},
              {"Language", record.Language}}
      .dump();
}

bool ReadRecord(const std::string& text, GameInfoData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  GameInfoData record;
  if (!rj::ReadMember(*object, "DayStreakTime", record.DayStreakTime) ||
      !rj::ReadMember(*object, "LastPlayedTime", record.LastPlayedTime) ||
      !rj::ReadMember(*object, "TimeSinceLastGame", record.TimeSinceLastGame))
    return false;
  out = record;
  return true;
}

std::string WriteRecord(const GameInfoData& record) {
  return json{{"DayStreakTime", record.DayStreakTime},
              {"LastPlayedTime", record.LastPlayedTime},
              {"TimeSinceLastGame", record.TimeSinceLastGame}}
      .dump();
}

// --- PlayerProgressStorage ---

void PlayerProgressStorage::Raise() {
  OnChange.Raise();
  Changed();
}

void PlayerProgressStorage::SetLevel(std::int32_t value) {
  if (_data.Level == value) return;
  _data.Level = value;
  Raise();
}

void PlayerProgressStorage::SetLastRunLevel(std::int32_t value) {
  if (_data.LastRunLevel == value) return;
  _data.LastRunLevel = value;
  Raise();
}

void PlayerProgressStorage::SetIsPlayedCore(bool value) {
  if (_data.IsPlayedCore == value) return;
  _data.IsPlayedCore = value;
  Raise();
}

engine::DateTime PlayerProgressStorage::InfiniteLifesEndTime() const {
  return engine::DateTime::FromTicks(_data.InfiniteLifesEndTime);
}

void PlayerProgressStorage::SetInfiniteLifesEndTime(engine::DateTime value) {
  if (_data.InfiniteLifesEndTime == value.Ticks()) return;
  _data.InfiniteLifesEndTime = value.Ticks();
  Raise();
}

void PlayerProgressStorage::SetLastPlayedAttemptData(std::shared_ptr<LevelAttemptData> value) {
  if (_data.LastPlayedAttemptData == value) return;
  _data.LastPlayedAttemptData = std::move(value);
  Raise();
}

void PlayerProgressStorage::SetAttemptData(ECoreType coreType, std::shared_ptr<LevelAttemptData> attemptData) {
  _data.LevelAttemptData[coreType] = std::move(attemptData);
  Raise();
}

std::shared_ptr<LevelAttemptData> PlayerProgressStorage::GetAttemptData(ECoreType coreType) const {
  const auto it = _data.LevelAttemptData.find(coreType);
  return it != _data.LevelAttemptData.end() ? it->second : nullptr;
}

void PlayerProgressStorage::Dispose() {
  OnChange.Clear();
  DataStorage::Dispose();
}

// --- PlayerInfoStorage ---

void PlayerInfoStorage::Raise() {
  OnChange.Raise();
  Changed();
}

void PlayerInfoStorage::SetPlayerName(const std::string& value) {
  if (_data.PlayerName == value) return;
  _data.PlayerName = value;
  Raise();
}

void PlayerInfoStorage::SetDuckName(const std::string& value) {
  if (_data.DuckName == value) return;
  _data.DuckName = value;
  Raise();
}

engine::DateTime PlayerInfoStorage::LastPlayerGameTime() const {
  return engine::DateTime::FromTicks(_data.LastPlayedDate);
}

void PlayerInfoStorage::SetLastPlayerGameTime(engine::DateTime value) {
  if (_data.LastPlayedDate == value.Ticks()) return;
  _data.LastPlayedDate = value.Ticks();
  Raise();
}

void PlayerInfoStorage::Dispose() {
  OnChange.Clear();
  DataStorage::Dispose();
}

// --- GameSettingsStorage ---

void GameSettingsStorage::Raise() {
  OnChange.Raise();
  Changed();
}

void GameSettingsStorage::SetMusicValue(float value) {
  if (_data.MusicValue == value) return;
  _data.MusicValue = value;
  Raise();
}

void GameSettingsStorage::SetSoundValue(float value) {
  if (_data.SoundValue == value) return;
  _data.SoundValue = value;
  Raise();
}

void GameSettingsStorage::SetNotificationsEnabled(bool value) {
  if (_data.NotificationsEnabled == value) return;
  _data.NotificationsEnabled = value;
  Raise();
}

void GameSettingsStorage::SetLanguage(const std::string& value) {
  if (_data.Language == value) return;
  _data.Language = value;
  Raise();
}

void GameSettingsStorage::Dispose() {
  OnChange.Clear();
  DataStorage::Dispose();
}

// --- GameInfoStorage ---

engine::DateTime GameInfoStorage::LastPlayedGameTime() const {
  return engine::DateTime::FromTicks(_data.LastPlayedTime);
}

void GameInfoStorage::SetLastPlayedGameTime(engine::DateTime value) {
  if (_data.LastPlayedTime == value.Ticks()) return;
  _data.LastPlayedTime = value.Ticks();
  Changed();
}

engine::TimeSpan GameInfoStorage::TimeSinceLastGame() const {
  return engine::TimeSpan::FromTicks(_data.TimeSinceLastGame);
}

void GameInfoStorage::SetTimeSinceLastGame(engine::TimeSpan value) {
  if (_data.TimeSinceLastGame == value.Ticks()) return;
  _data.TimeSinceLastGame = value.Ticks();
  Changed();
}

engine::TimeSpan GameInfoStorage::DayStreakTime() const { return engine::TimeSpan::FromTicks(_data.DayStreakTime); }

void GameInfoStorage::SetDayStreakTime(engine::TimeSpan value) {
  if (_data.DayStreakTime == value.Ticks()) return;
  _data.DayStreakTime = value.Ticks();
  Changed();
}

// --- PlayerLevelParser ---

bool PlayerLevelParser::TryGetLevel(const std::string& levelName, std::int32_t& level) const {
  level = 0;
  static constexpr std::string_view kPrefix = "QZ_";
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t at = levelName.find(kPrefix); at != std::string::npos; at = levelName.find(kPrefix, at + 1)) {
    const std::size_t first = at + kPrefix.size();
    if (first >= levelName.size() || !isDigit(levelName[first])) continue;
    std::size_t last = first;
    while (last < levelName.size() && isDigit(levelName[last])) ++last;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(levelName.data() + first, levelName.data() + last, number);
    if (error != std::errc() || end != levelName.data() + last) return false;
    level = number;
    return true;
  }
  return false;
}

}  // namespace storage
