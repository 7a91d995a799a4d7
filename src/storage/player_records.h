#pragma once
// The records almost every feature reads: story progress and level attempts, the
// player's names, the sound/notification/language settings and the times of the last
// launches; beside them the run record a home scene hands to the level scene it starts,
// the flag that the player quit a level, and the parser of story level numbers.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/scene_type.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "storage/data_storage.h"

namespace storage {

// The mode of a level scene; keys the attempt records and the pending level reward.
enum class ECoreType : std::int32_t {
  None = 0,
  Story = 1,
  Sandbox = 2,
  Chain = 3,
  Train = 4,
};

// Member name ("Story"), as the attempt table's JSON keys are written; empty for a
// value that is no member.
std::string_view CoreTypeName(ECoreType type);
std::optional<ECoreType> CoreTypeFromName(std::string_view name);

// The attempts of the level currently played in one mode.
struct LevelAttemptData {
  ECoreType LevelType = ECoreType::None;
  std::int32_t LevelNumber = 0;
  std::int32_t LevelAttempt = 0;  // attempts made of this level
  std::string LevelName;          // the level's file name

  std::shared_ptr<LevelAttemptData> Clone() const { return std::make_shared<LevelAttemptData>(*this); }
  bool operator==(const LevelAttemptData&) const = default;
};

using LevelAttemptTable = std::map<ECoreType, std::shared_ptr<::storage::LevelAttemptData>>;

// Key "PlayerProgressData". Copying a record copies its attempt records too, so a copy
// (the defaults hand out copies) never shares them with the original.
struct PlayerProgressData {
  std::int32_t Level = 0;  // the story level played next; level n is passed when n < Level
  std::int32_t LastRunLevel = 0;
  std::int64_t InfiniteLifesEndTime = 0;  // ticks; kept in the record, the lives feature keeps its own
  bool IsPlayedCore = false;
  LevelAttemptTable LevelAttemptData;
  std::shared_ptr<::storage::LevelAttemptData> LastPlayedAttemptData;

  PlayerProgressData() = default;
  PlayerProgressData(const PlayerProgressData& other);
  PlayerProgressData& operator=(const PlayerProgressData& other);
  PlayerProgressData(PlayerProgressData&&) = default;
  PlayerProgressData& operator=(PlayerProgressData&&) = default;
};

bool ReadRecord(const std::string& text, PlayerProgressData& out);
std::string WriteRecord(const PlayerProgressData& record);

// Key "PlayerInfoData".
struct PlayerInfoData {
  std::string PlayerName;
  std::string DuckName;
  std::int64_t LastPlayedDate = 0;  // ticks
  std::int32_t AvatarIndex = 0;     // kept in the record; the avatar feature keeps its own

  bool operator==(const PlayerInfoData&) const = default;
};

bool ReadRecord(const std::string& text, PlayerInfoData& out);
std::string WriteRecord(const PlayerInfoData& record);

// Key "GameSettingsData".
struct GameSettingsData {
  float MusicValue = 0.0f;  // 0..1; any value above 0 counts as on
  float SoundValue = 0.0f;
  bool NotificationsEnabled = false;
  std::string Language;

  bool operator==(const GameSettingsData&) const = default;
};

bool ReadRecord(const std::string& text, GameSettingsData& out);
std::string WriteRecord(const GameSettingsData& record);

// Key "GameInfoData"; no default record, a fresh one holds zeros.
struct GameInfoData {
  std::int64_t DayStreakTime = 0;      // duration ticks
  std::int64_t LastPlayedTime = 0;     // point-in-time ticks; 0 before the first launch was recorded
  std::int64_t TimeSinceLastGame = 0;  // duration ticks

  bool operator==(const GameInfoData&) const = default;
};

bool ReadRecord(const std::string& text, GameInfoData& out);
std::string WriteRecord(const GameInfoData& record);

// Setters of every storage below do nothing for an equal value; otherwise they assign,
// raise OnChange (where the storage has it) and then OnDataChanged, which saves.

class IPlayerProgressStorage {
 public:
  virtual ~IPlayerProgressStorage() = default;
  engine::Event<> OnChange;

  virtual std::int32_t Level() const = 0;
  virtual void SetLevel(std::int32_t value) = 0;
  virtual std::int32_t LastRunLevel() const = 0;
  virtual void SetLastRunLevel(std::int32_t value) = 0;
  virtual bool IsPlayedCore() const = 0;
  virtual void SetIsPlayedCore(bool value) = 0;
  virtual engine::DateTime InfiniteLifesEndTime() const = 0;
  virtual void SetInfiniteLifesEndTime(engine::DateTime value) = 0;
  // The live table, not a copy: changes made through it raise nothing and are saved
  // only with the storage's next change. Store copies through SetAttemptData.
  virtual LevelAttemptTable& AttemptData() = 0;
  virtual std::shared_ptr<LevelAttemptData> LastPlayedAttemptData() const = 0;
  // Compared by identity: another object with equal fields is a change.
  virtual void SetLastPlayedAttemptData(std::shared_ptr<LevelAttemptData> value) = 0;
  // Puts the record under the mode and always raises both events, even when that very
  // record was stored already.
  virtual void SetAttemptData(ECoreType coreType, std::shared_ptr<LevelAttemptData> attemptData) = 0;
  // The mode's record, or null.
  virtual std::shared_ptr<LevelAttemptData> GetAttemptData(ECoreType coreType) const = 0;
};

class PlayerProgressStorage : public DataStorage<PlayerProgressData>, public IPlayerProgressStorage {
 public:
  static constexpr const char* StorageKey = "PlayerProgressData";
  PlayerProgressStorage() : DataStorage(StorageKey) {}

  std::int32_t Level() const override { return _data.Level; }
  void SetLevel(std::int32_t value) override;
  std::int32_t LastRunLevel() const override { return _data.LastRunLevel; }
  void SetLastRunLevel(std::int32_t value) override;
  bool IsPlayedCore() const override { return _data.IsPlayedCore; }
  void SetIsPlayedCore(bool value) override;
  engine::DateTime InfiniteLifesEndTime() const override;
  void SetInfiniteLifesEndTime(engine::DateTime value) override;
  LevelAttemptTable& AttemptData() override { return _data.LevelAttemptData; }
  std::shared_ptr<LevelAttemptData> LastPlayedAttemptData() const override { return _data.LastPlayedAttemptData; }
  void SetLastPlayedAttemptData(std::shared_ptr<LevelAttemptData> value) override;
  void SetAttemptData(ECoreType coreType, std::shared_ptr<LevelAttemptData> attemptData) override;
  std::shared_ptr<LevelAttemptData> GetAttemptData(ECoreType coreType) const override;

  void Dispose() override;

 private:
  void Raise();
};

class IPlayerInfoStorage {
 public:
  virtual ~IPlayerInfoStorage() = default;
  engine::Event<> OnChange;

  virtual const std::string& PlayerName() const = 0;
  virtual void SetPlayerName(const std::string& value) = 0;
  virtual const std::string& DuckName() const = 0;
  virtual void SetDuckName(const std::string& value) = 0;
  // Stored as the ticks of LastPlayedDate.
  virtual engine::DateTime LastPlayerGameTime() const = 0;
  virtual void SetLastPlayerGameTime(engine::DateTime value) = 0;
};

class PlayerInfoStorage : public DataStorage<PlayerInfoData>, public IPlayerInfoStorage {
 public:
  static constexpr const char* StorageKey = "PlayerInfoData";
  PlayerInfoStorage() : DataStorage(StorageKey) {}

  const std::string& PlayerName() const override { return _data.PlayerName; }
  void SetPlayerName(const std::string& value) override;
  const std::string& DuckName() const override { return _data.DuckName; }
  void SetDuckName(const std::string& value) override;
  engine::DateTime LastPlayerGameTime() const override;
  void SetLastPlayerGameTime(engine::DateTime value) override;

  void Dispose() override;

 private:
  void Raise();
};

class IGameSettingsStorage {
 public:
  virtual ~IGameSettingsStorage() = default;
  engine::Event<> OnChange;

  virtual float MusicValue() const = 0;
  virtual void SetMusicValue(float value) = 0;
  virtual float SoundValue() const = 0;
  virtual void SetSoundValue(float value) = 0;
  virtual bool NotificationsEnabled() const = 0;
  virtual void SetNotificationsEnabled(bool value) = 0;
  virtual const std::string& Language() const = 0;
  virtual void SetLanguage(const std::string& value) = 0;
};

class GameSettingsStorage : public DataStorage<GameSettingsData>, public IGameSettingsStorage {
 public:
  static constexpr const char* StorageKey = "GameSettingsData";
  GameSettingsStorage() : DataStorage(StorageKey) {}

  float MusicValue() const override { return _data.MusicValue; }
  void SetMusicValue(float value) override;
  float SoundValue() const override { return _data.SoundValue; }
  void SetSoundValue(float value) override;
  bool NotificationsEnabled() const override { return _data.NotificationsEnabled; }
  void SetNotificationsEnabled(bool value) override;
  const std::string& Language() const override { return _data.Language; }
  void SetLanguage(const std::string& value) override;

  void Dispose() override;

 private:
  void Raise();
};

// Kept by the home scene at each start; the rules read both durations. No OnChange:
// a change raises only OnDataChanged.
class IGameInfoStorage {
 public:
  virtual ~IGameInfoStorage() = default;
  // Stored as LastPlayedTime.
  virtual engine::DateTime LastPlayedGameTime() const = 0;
  virtual void SetLastPlayedGameTime(engine::DateTime value) = 0;
  virtual engine::TimeSpan TimeSinceLastGame() const = 0;
  virtual void SetTimeSinceLastGame(engine::TimeSpan value) = 0;
  virtual engine::TimeSpan DayStreakTime() const = 0;
  virtual void SetDayStreakTime(engine::TimeSpan value) = 0;
};

class GameInfoStorage : public DataStorage<GameInfoData>, public IGameInfoStorage {
 public:
  static constexpr const char* StorageKey = "GameInfoData";
  GameInfoStorage() : DataStorage(StorageKey) {}

  engine::DateTime LastPlayedGameTime() const override;
  void SetLastPlayedGameTime(engine::DateTime value) override;
  engine::TimeSpan TimeSinceLastGame() const override;
  void SetTimeSinceLastGame(engine::TimeSpan value) override;
  engine::TimeSpan DayStreakTime() const override;
  void SetDayStreakTime(engine::TimeSpan value) override;
};

// --- In memory for one run, never saved ---

// Set by the quit handlers of the level scenes, cleared by the home scenes' lives
// steps. False at every start of the application.
class IQuitCoreContextStorage {
 public:
  virtual ~IQuitCoreContextStorage() = default;
  virtual bool QuittedCore() const = 0;
  virtual void SetQuittedCore(bool value) = 0;
};

class QuitCoreContextStorage : public IQuitCoreContextStorage {
 public:
  bool QuittedCore() const override { return _quittedCore; }
  void SetQuittedCore(bool value) override { _quittedCore = value; }

 private:
  bool _quittedCore = false;
};

struct CoreSceneData {
  // A level number at which the level scene stops offering the next level; 0: none.
  std::int32_t ExitLevel = 0;
};

// Filled by the home scene's run controller just before it activates a level scene;
// bound as itself, one instance.
struct RunCoreData {
  app::ESceneType RunScene = app::ESceneType::None;
  std::shared_ptr<CoreSceneData> Data;  // null until a level scene is run
};

class IPlayerLevelParser {
 public:
  virtual ~IPlayerLevelParser() = default;
  // The number of the first "QZ_" followed by digits anywhere in the name ("QZ_25"
  // gives 25). False with level 0 when there is none or it does not fit 32 bits.
  virtual bool TryGetLevel(const std::string& levelName, std::int32_t& level) const = 0;
};

class PlayerLevelParser : public IPlayerLevelParser {
 public:
  bool TryGetLevel(const std::string& levelName, std::int32_t& level) const override;
};

}  // namespace storage
