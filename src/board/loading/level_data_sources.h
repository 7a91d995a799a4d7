#pragma once
// Where a level's text comes from and under which name a story level is played.
//
// A level's text is its downloaded copy (the data folder's level folder, "<name>.json")
// when the remote level download has recorded a digest for the level, the file exists
// and its MD5 still equals the recorded digest; otherwise the text built into the game
// (content/<level folder>/<name>.json). Every read takes the text anew.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/loading/remote_levels.h"
#include "board/model/level_data.h"
#include "storage/player_records.h"

namespace app {
class IAmbitResourceProvider;
}
namespace board {

class ILevelABXController;
class ILevelDataSerializer;

class ILevelDataProvider {
 public:
  virtual ~ILevelDataProvider() = default;
  // The parsed level, or null when it has no text or the text does not parse (the
  // reader logs that).
  virtual std::shared_ptr<LevelData> LoadData(const std::string& levelName) = 0;
  // Quick scans of the raw text for previews; NORMAL and an empty list without a text.
  virtual ELevelDifficulty GetDifficulty(const std::string& levelName) = 0;
  virtual std::vector<GoalData> GetGoals(const std::string& levelName) = 0;
};

class LevelDataProvider : public ILevelDataProvider {
 public:
  LevelDataProvider(ILevelDataSerializer& serializer, IRemoteLevelsHashStorage& hashStorage,
                    app::IAmbitResourceProvider& resources, const LevelDataConfigProviderSettings& settings,
                    std::string persistentDataPath);

  std::shared_ptr<LevelData> LoadData(const std::string& levelName) override;
  ELevelDifficulty GetDifficulty(const std::string& levelName) override;
  std::vector<GoalData> GetGoals(const std::string& levelName) override;

  // The chosen text; nothing when the level has none.
  std::optional<std::string> LoadText(const std::string& levelName);
  // The downloaded copy's path: data folder / level folder / name + ".json".
  std::string DownloadedPath(const std::string& levelName) const;

 private:
  std::optional<std::string> DownloadedText(const std::string& levelName, const std::string& hash) const;

  ILevelDataSerializer& _serializer;
  IRemoteLevelsHashStorage& _hashStorage;
  app::IAmbitResourceProvider& _resources;
  const LevelDataConfigProviderSettings& _settings;
  std::string _persistentDataPath;
};

// Story level numbers and names: the prefix followed by the number ("QZ_12").
class IStoryLevelNameProvider {
 public:
  virtual ~IStoryLevelNameProvider() = default;
  virtual std::string GetLevelName(std::int32_t levelNumber) const = 0;
  // -1 for an empty name or one that is no number once every prefix is taken out.
  virtual std::int32_t GetLevelNumber(const std::string& levelName) const = 0;
};

class StoryLevelNameProvider : public IStoryLevelNameProvider {
 public:
  explicit StoryLevelNameProvider(std::string levelNamePrefix) : _levelNamePrefix(std::move(levelNamePrefix)) {}
  std::string GetLevelName(std::int32_t levelNumber) const override;
  std::int32_t GetLevelNumber(const std::string& levelName) const override;

 private:
  std::string _levelNamePrefix;
};

// The level a mode plays next.
class ILevelNameProvider {
 public:
  virtual ~ILevelNameProvider() = default;
  virtual storage::ECoreType CoreType() const = 0;
  // The name of CoreType's member ("Story").
  virtual std::string GetName() const = 0;
  virtual std::int32_t GetLevelNumber() = 0;
  virtual std::string GetLevelName() = 0;
};

class IMainStoryLevelNameProvider : public ILevelNameProvider {
 public:
  // The name under which story level `level` is played: its chosen variant, else the
  // base name. The first request for a level above the last one asked for draws the
  // variant; every request records the level as the last run.
  virtual std::string GetLevelNameByLevel(std::int32_t level) = 0;
  // The name the next level is played under, as the reports name it: its variant only if
  // one is chosen already. Nothing is drawn or recorded, so a report changes neither the
  // save, nor the variant a first opening draws, nor the shared draws.
  virtual std::string PeekLevelName() = 0;
};

class MainStoryLevelNameProvider : public IMainStoryLevelNameProvider {
 public:
  MainStoryLevelNameProvider(IStoryLevelNameProvider& storyLevelNameProvider,
                             storage::IPlayerProgressStorage& playerProgressStorage,
                             ILevelABXController& levelABXController);

  storage::ECoreType CoreType() const override { return storage::ECoreType::Story; }
  std::string GetName() const override;
  std::int32_t GetLevelNumber() override;
  std::string GetLevelName() override;
  std::string GetLevelNameByLevel(std::int32_t level) override;
  std::string PeekLevelName() override;

 private:
  IStoryLevelNameProvider& _storyLevelNameProvider;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  ILevelABXController& _levelABXController;
};

}  // namespace board
