/*
 * Finds the text of a level, hands it to the reader or to the quick scans, and works out the name
 * a story level is played under. LoadData, GetDifficulty and GetGoals share LoadText, so a preview
 * and a real load choose between the downloaded and the built-in text by the same rule. Nothing is
 * cached here, so a call sees whatever the disk and the hash storage hold at that moment. Naming a
 * story level is not a plain query: it moves the last-run mark in the player's progress, and only
 * PeekLevelName leaves that alone.
 */
#include "board/loading/level_data_sources.h"

#include <charconv>
#include <filesystem>
#include <utility>

#include "app/resource_provider.h"
#include "board/loading/level_abx.h"
#include "board/loading/level_data_serializer.h"
#include "engine/core/log.h"
#include "engine/digest/md5.h"
#include "engine/files/files.h"

namespace board {

// --- LevelDataProvider ---

LevelDataProvider::LevelDataProvider(ILevelDataSerializer& serializer, IRemoteLevelsHashStorage& hashStorage,
                                     app::IAmbitResourceProvider& resources,
                                     const LevelDataConfigProviderSettings& settings, std::string persistentDataPath)
    : _serializer(serializer),
      _hashStorage(hashStorage),
      _resources(resources),
      _settings(settings),
      _persistentDataPath(std::move(persistentDataPath)) {}

// The path operator supplies the separators, so an empty level folder simply drops out and leaves
// data folder / name + ".json".
std::string LevelDataProvider::DownloadedPath(const std::string& levelName) const {
  return (std::filesystem::path(_persistentDataPath) / _settings.LocalPath() / (levelName + ".json")).string();
}

// Gives nothing on any failure, which sends LoadText on to the built-in text. The digest is
// compared as an exact string, so `hash` must use the letter case that HexDigest writes.
std::optional<std::string> LevelDataProvider::DownloadedText(const std::string& levelName,
                                                             const std::string& hash) const {
  const std::string path = DownloadedPath(levelName);
  std::error_code ec;
  // With the error code overload a failed query counts as a missing file instead of throwing. This
  // case is not logged, unlike the two below.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  // The limit is the reader's own, so a copy too large to be parsed falls back here instead of
  // failing later in Deserialize.
  auto text = engine::Files::ReadTextLimited(path, kMaxLevelFileBytes);
  if (!text) {
    engine::Log::Warning("LevelDataProvider: " + std::move(text.Error()).Under("level file").Text() +
                         "; the built-in text is used");
    return std::nullopt;
  }
  std::string contents = std::move(*text);
  // The recorded digest marks the text as the one the configuration named; a text
  // changed since (a cut unpack, a later archive, a hand edit) is not used.
  if (engine::Md5::HexDigest(contents) != hash) {
    engine::Log::Warning("LevelDataProvider: the downloaded text of " + levelName +
                         " does not match its digest; the built-in text is used");
    return std::nullopt;
  }
  return contents;
}

std::optional<std::string> LevelDataProvider::LoadText(const std::string& levelName) {
  // An empty digest counts as none recorded, and the disk is then not touched.
  if (const auto hash = _hashStorage.ReadHash(levelName); hash && !hash->empty())
    if (auto text = DownloadedText(levelName, *hash)) return text;
  // Asset paths carry no extension: folder "levels" and name "QZ_12" give "levels/QZ_12". Without
  // the check an empty folder would give "/QZ_12".
  const std::string assetPath = _settings.LocalPath().empty() ? levelName : _settings.LocalPath() + "/" + levelName;
  if (const auto asset = _resources.LoadAsset<app::TextAsset>(assetPath)) return asset->text;
  return std::nullopt;
}

// An empty text ends in null before the reader is called, so it leaves no parse error in the log.
std::shared_ptr<LevelData> LevelDataProvider::LoadData(const std::string& levelName) {
  const auto text = LoadText(levelName);
  if (!text || text->empty()) return nullptr;
  return _serializer.Deserialize(*text, levelName);
}

// The text is scanned, not parsed, so a difficulty can come back even for a text that LoadData
// turns down.
ELevelDifficulty LevelDataProvider::GetDifficulty(const std::string& levelName) {
  const auto text = LoadText(levelName);
  if (!text || text->empty()) return ELevelDifficulty::NORMAL;
  return ScanLevelDifficulty(*text);
}

std::vector<GoalData> LevelDataProvider::GetGoals(const std::string& levelName) {
  const auto text = LoadText(levelName);
  if (!text || text->empty()) return {};
  return ScanLevelGoals(*text);
}

// --- StoryLevelNameProvider ---

std::string StoryLevelNameProvider::GetLevelName(std::int32_t levelNumber) const {
  return _levelNamePrefix + std::to_string(levelNumber);
}

std::int32_t StoryLevelNameProvider::GetLevelNumber(const std::string& levelName) const {
  if (levelName.empty()) return -1;
  std::string rest = levelName;
  // An empty prefix is found at every position and erases nothing, so without this check the loop
  // would never end. The search resumes where the erased part stood: "QZ_QZ_12" becomes "12", but
  // a prefix formed by joining the text on both sides of a cut stays.
  if (!_levelNamePrefix.empty())
    for (std::size_t at = rest.find(_levelNamePrefix); at != std::string::npos; at = rest.find(_levelNamePrefix, at))
      rest.erase(at, _levelNamePrefix.size());
  // A decimal integer, with an optional sign and surrounding blanks.
  std::size_t begin = rest.find_first_not_of(" \t\r\n");
  // Must come before the search for the end, which would find nothing either and wrap round to 0.
  if (begin == std::string::npos) return -1;
  std::size_t end = rest.find_last_not_of(" \t\r\n") + 1;
  // from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
  if (rest[begin] == '+') ++begin;
  std::int32_t number = 0;
  const char* first = rest.data() + begin;
  const char* last = rest.data() + end;
  if (first == last) return -1;
  const auto [ptr, error] = std::from_chars(first, last, number);
  // The number must fill the whole range: "12a" stops early and gives -1, as does 2147483648,
  // which overflows 32 bits.
  if (error != std::errc() || ptr != last) return -1;
  return number;
}

// --- MainStoryLevelNameProvider ---

MainStoryLevelNameProvider::MainStoryLevelNameProvider(IStoryLevelNameProvider& storyLevelNameProvider,
                                                       storage::IPlayerProgressStorage& playerProgressStorage,
                                                       board::ILevelABXController& levelABXController)
    : _storyLevelNameProvider(storyLevelNameProvider),
      _playerProgressStorage(playerProgressStorage),
      _levelABXController(levelABXController) {}

std::string MainStoryLevelNameProvider::GetName() const {
  return std::string(storage::CoreTypeName(storage::ECoreType::Story));
}

std::int32_t MainStoryLevelNameProvider::GetLevelNumber() { return _playerProgressStorage.Level(); }

// Has the effects of GetLevelNameByLevel, so merely asking for the name records the level as run.
std::string MainStoryLevelNameProvider::GetLevelName() { return GetLevelNameByLevel(GetLevelNumber()); }

std::string MainStoryLevelNameProvider::PeekLevelName() {
  const std::string name = _storyLevelNameProvider.GetLevelName(GetLevelNumber());
  // False says this is no first opening, which keeps the controller from drawing a variant.
  const auto variant = _levelABXController.GetABXLevelName(name, false);
  return variant && !variant->empty() ? *variant : name;
}

std::string MainStoryLevelNameProvider::GetLevelNameByLevel(std::int32_t level) {
  // Read before SetLastRunLevel below, which would otherwise hide a first opening. With 11 as the
  // last run, asking for 12 gives true; asking for 12 again gives false.
  const bool firstOpen = _playerProgressStorage.LastRunLevel() < level;
  std::string name = _storyLevelNameProvider.GetLevelName(level);
  const auto variant = _levelABXController.GetABXLevelName(name, firstOpen);
  _playerProgressStorage.SetLastRunLevel(level);
  if (variant && !variant->empty()) return *variant;
  return name;
}

}  // namespace board
