/*
 * Implements the saved records for progress, player info, settings and launch times, with the
 * codecs that turn them into text and back. Each storage setter compares, assigns and then raises;
 * in the three storages that have OnChange, a private Raise fires it before OnDataChanged. Times
 * and durations are held as raw ticks and converted only in the getters and setters. Attempt
 * records are shared pointers, so copying a progress record clones them. The level name parser at
 * the end keeps no state.
 */
#include "storage/player_records.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/core/record_codec.h"

namespace storage {

namespace {

// Read in both directions, by CoreTypeName and CoreTypeFromName. These names become keys in the
// saved attempt table, so renaming one would make entries saved under the old name unrecognised
// and dropped on reading.
constexpr std::array<std::pair<ECoreType, std::string_view>, 5> kCoreTypeNames{{
    {ECoreType::None, "None"},
    {ECoreType::Story, "Story"},
    {ECoreType::Sandbox, "Sandbox"},
    {ECoreType::Chain, "Chain"},
    {ECoreType::Train, "Train"},
}};

// The clone is a new object with equal fields; null stays null, so a mode stored without a record
// copies as such.
std::shared_ptr<LevelAttemptData> CloneOrNull(const std::shared_ptr<LevelAttemptData>& record) {
  return record ? record->Clone() : nullptr;
}

// Declared ahead because AttemptTableKind::Read uses it, while the definition stands below the
// codecs.
std::optional<ECoreType> CoreTypeKey(const std::string& name);

// An attempt record, or null for none.
auto AttemptKind() {
  return codec::SharedOf<LevelAttemptData>(
      codec::Record<LevelAttemptData>(codec::Rules::Saved)
          .Field("LevelType", &LevelAttemptData::LevelType)
          .Field("LevelNumber", &LevelAttemptData::LevelNumber)
          .Field("LevelAttempt", &LevelAttemptData::LevelAttempt, codec::NotNegative<std::int32_t>())
          .Field("LevelName", &LevelAttemptData::LevelName, codec::TextOrNull{}));
}

// The attempts by mode, keyed by the mode's name (or its number where it has none). A
// key that is neither a mode name nor a number is dropped, not the whole record; null
// reads as no table.
struct AttemptTableKind {
  // One attempt codec serves both Read and Write, so entries have the same fields in both
  // directions.
  decltype(AttemptKind()) attempt = AttemptKind();

  engine::Result<void> Read(const codec::json& value, LevelAttemptTable& out, const codec::Context& context) const {
    // Success without touching out: the caller's table stays as it was.
    if (value.is_null()) return {};
    if (!value.is_object()) return codec::Fail(codec::Mismatch(context, value, {"an object", "an object", ""}));
    // Filled aside and moved into out only at the end, so an entry that fails to read leaves out
    // unchanged.
    LevelAttemptTable table;
    for (const auto& [name, entry] : value.items()) {
      std::shared_ptr<LevelAttemptData> read;
      // The entry is read before its key is judged, so a malformed entry fails the table even
      // under a key that would be dropped. The error is wrapped with the key to show where it
      // arose.
      if (auto r = attempt.Read(entry, read, context); !r) return codec::Inside(std::move(r.Error()), name);
      // "Story" and "1" both give ECoreType::Story; if a table holds both, the one visited later
      // replaces the other.
      if (const auto type = CoreTypeKey(name)) table[*type] = std::move(read);
    }
    out = std::move(table);
    return {};
  }

  codec::ordered_json Write(const LevelAttemptTable& table) const {
    codec::ordered_json object = codec::ordered_json::object();
    for (const auto& [type, entry] : table) {
      const auto name = CoreTypeName(type);
      // A mode without a name, say 7, is written under "7", which CoreTypeKey turns back into 7,
      // so it survives a save and a load.
      object[name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name)] = attempt.Write(entry);
    }
    return object;
  }
};

const codec::Record<PlayerProgressData>& PlayerProgressCodec() {
  // Like the other codecs here, allocated once on first use and never destroyed, so it can still
  // serve a save during static destruction.
  static const auto& codec =
      *new auto(codec::Record<PlayerProgressData>(codec::Rules::Saved)
                    .Field("Level", &PlayerProgressData::Level)
                    .Field("LastRunLevel", &PlayerProgressData::LastRunLevel)
                    .Field("InfiniteLifesEndTime", &PlayerProgressData::InfiniteLifesEndTime, codec::Time())
                    .Field("IsPlayedCore", &PlayerProgressData::IsPlayedCore)
                    .Field("LevelAttemptData", &PlayerProgressData::LevelAttemptData, AttemptTableKind{})
                    .Field("LastPlayedAttemptData", &PlayerProgressData::LastPlayedAttemptData, AttemptKind()));
  return codec;
}

const codec::Record<PlayerInfoData>& PlayerInfoCodec() {
  static const auto& codec = *new auto(codec::Record<PlayerInfoData>(codec::Rules::Saved)
                                           .Field("PlayerName", &PlayerInfoData::PlayerName, codec::TextOrNull{})
                                           .Field("DuckName", &PlayerInfoData::DuckName, codec::TextOrNull{})
                                           .Field("LastPlayedDate", &PlayerInfoData::LastPlayedDate, codec::Time())
                                           .Field("AvatarIndex", &PlayerInfoData::AvatarIndex));
  return codec;
}

const codec::Record<GameSettingsData>& GameSettingsCodec() {
  static const auto& codec = *new auto(codec::Record<GameSettingsData>(codec::Rules::Saved)
                                           .Field("MusicValue", &GameSettingsData::MusicValue)
                                           .Field("SoundValue", &GameSettingsData::SoundValue)
                                           .Field("NotificationsEnabled", &GameSettingsData::NotificationsEnabled)
                                           .Field("Language", &GameSettingsData::Language, codec::TextOrNull{}));
  return codec;
}

const codec::Record<GameInfoData>& GameInfoCodec() {
  // LastPlayedTime is a point in time and uses the Time codec; the two durations are stored as
  // plain tick numbers.
  static const auto& codec = *new auto(codec::Record<GameInfoData>(codec::Rules::Saved)
                                           .Field("DayStreakTime", &GameInfoData::DayStreakTime)
                                           .Field("LastPlayedTime", &GameInfoData::LastPlayedTime, codec::Time())
                                           .Field("TimeSinceLastGame", &GameInfoData::TimeSinceLastGame));
  return codec;
}

std::optional<ECoreType> CoreTypeKey(const std::string& name) {
  // Names go first; only a key that is no mode name is tried as a number.
  if (const auto type = CoreTypeFromName(name)) return *type;
  std::int32_t number = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, error] = std::from_chars(name.data(), end, number);
  // The whole key must be a number that fits 32 bits: "7" gives 7, while "7x" stops before the end
  // and is refused. A number need not belong to a member.
  if (name.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return static_cast<ECoreType>(number);
}

}  // namespace

std::string_view CoreTypeName(ECoreType type) {
  for (const auto& [value, name] : kCoreTypeNames)
    if (value == type) return name;
  // The empty name is the signal on which AttemptTableKind::Write falls back to the number.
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
  // Copying the map itself would copy only the pointers, and an edit to an attempt in one record
  // would then show in the other.
  for (const auto& [type, record] : other.LevelAttemptData) LevelAttemptData.emplace(type, CloneOrNull(record));
}

PlayerProgressData& PlayerProgressData::operator=(const PlayerProgressData& other) {
  // The temporary makes the deep copy and is then moved in by the move assignment, so this does
  // not call itself. If cloning throws, the target still has its old contents.
  if (this != &other) *this = PlayerProgressData(other);
  return *this;
}

bool ReadRecord(const std::string& text, PlayerProgressData& out) {
  return codec::ReadInto(PlayerProgressCodec(), text, out);
}
std::string WriteRecord(const PlayerProgressData& record) { return PlayerProgressCodec().WriteText(record); }

bool ReadRecord(const std::string& text, PlayerInfoData& out) { return codec::ReadInto(PlayerInfoCodec(), text, out); }
std::string WriteRecord(const PlayerInfoData& record) { return PlayerInfoCodec().WriteText(record); }

bool ReadRecord(const std::string& text, GameSettingsData& out) {
  return codec::ReadInto(GameSettingsCodec(), text, out);
}
std::string WriteRecord(const GameSettingsData& record) { return GameSettingsCodec().WriteText(record); }

bool ReadRecord(const std::string& text, GameInfoData& out) { return codec::ReadInto(GameInfoCodec(), text, out); }
std::string WriteRecord(const GameInfoData& record) { return GameInfoCodec().WriteText(record); }

// --- PlayerProgressStorage ---

void PlayerProgressStorage::Raise() {
  // Listeners run before the save is requested and already see the new value, since each setter
  // assigns before calling Raise.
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
  // Compared and stored as ticks, so a difference of a single tick counts as a change.
  if (_data.InfiniteLifesEndTime == value.Ticks()) return;
  _data.InfiniteLifesEndTime = value.Ticks();
  Raise();
}

void PlayerProgressStorage::SetLastPlayedAttemptData(std::shared_ptr<LevelAttemptData> value) {
  // This compares pointers, so editing the stored object and passing it again raises and saves
  // nothing; pass a clone to have the edit noticed.
  if (_data.LastPlayedAttemptData == value) return;
  _data.LastPlayedAttemptData = std::move(value);
  Raise();
}

void PlayerProgressStorage::SetAttemptData(ECoreType coreType, std::shared_ptr<LevelAttemptData> attemptData) {
  // Adds the mode or replaces its record. The pointer is stored without cloning, so the caller's
  // later edits reach the table without raising an event.
  _data.LevelAttemptData[coreType] = std::move(attemptData);
  Raise();
}

std::shared_ptr<LevelAttemptData> PlayerProgressStorage::GetAttemptData(ECoreType coreType) const {
  const auto it = _data.LevelAttemptData.find(coreType);
  // Null can mean that the mode has no entry or that its entry holds null. A found record is the
  // stored object, not a copy.
  return it != _data.LevelAttemptData.end() ? it->second : nullptr;
}

void PlayerProgressStorage::Dispose() {
  // OnChange belongs to the interface and the base Dispose clears only OnDataChanged, so both
  // steps are needed to release all handlers.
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
  // An exact float comparison without tolerance: the smallest move of the value raises both events
  // and saves.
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
  // Calls Changed directly, as this storage has no OnChange; the same holds for the two duration
  // setters below.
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
  // Set before the search so that every false return leaves level at 0, whatever the caller passed
  // in.
  level = 0;
  static constexpr std::string_view kPrefix = "QZ_";
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // A prefix without digits does not end the search, which resumes one character further on. In
  // "QZ_QZ_25" the prefix at 0 is followed by Q and skipped; the one at 3 has its digits at 6,
  // giving 25.
  for (std::size_t at = levelName.find(kPrefix); at != std::string::npos; at = levelName.find(kPrefix, at + 1)) {
    const std::size_t first = at + kPrefix.size();
    // The size check covers a name that ends in the prefix. A sign is not a digit, so "QZ_-5" is
    // skipped and a result is never negative.
    if (first >= levelName.size() || !isDigit(levelName[first])) continue;
    std::size_t last = first;
    while (last < levelName.size() && isDigit(levelName[last])) ++last;
    std::int32_t number = 0;
    // The range holds only digits, so leading zeros are accepted ("QZ_007" gives 7) and overflow
    // is the one way to fail.
    const auto [end, error] = std::from_chars(levelName.data() + first, levelName.data() + last, number);
    // A number above 2147483647 ends the search with false, even if a later prefix has a number
    // that fits.
    if (error != std::errc() || end != levelName.data() + last) return false;
    level = number;
    return true;
  }
  return false;
}

}  // namespace storage
