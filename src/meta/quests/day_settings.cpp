/*
 * Turns the story's JSON texts into day data and serves it on request. The provider finds the day
 * of a quest number and the reference of a day, and hands that reference to a loader. The built-in
 * loader reads the day's text, then the graph it refers to, then asks for the cutscenes of the
 * graph's tasks, and keeps the outcome under the reference, a failure included. A day's files are
 * therefore read at its first request and not when the database is read.
 */
#include "meta/quests/day_settings.h"

#include <nlohmann/json.hpp>

#include "app/fibers.h"
#include "app/resource_provider.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace meta {

namespace {

const codec::Record<DaySettingsAssetData>& DayLineCodec() {
  using codec::Presence;
  // Built on the first call and deliberately never destroyed, so the reference stays valid even
  // while other statics are torn down at exit. The codecs below do the same.
  static const auto& codec = *new auto(
      codec::Record<DaySettingsAssetData>(codec::Rules::Content)
          .Field("_day", &DaySettingsAssetData::_day, codec::Whole<std::int32_t>{}, Presence::Required)
          .Field("_minimumId", &DaySettingsAssetData::_minimumId, codec::Whole<std::int32_t>{}, Presence::Required)
          .Field("_maximumId", &DaySettingsAssetData::_maximumId, codec::Whole<std::int32_t>{}, Presence::Required)
          .Field("_scriptableReference", &DaySettingsAssetData::_scriptableReference, codec::Text{},
                 Presence::Required));
  return codec;
}

const codec::Record<DaySettingsDatabaseAssets>& DayDatabaseCodec() {
  static const auto& codec = *new auto(codec::Record<DaySettingsDatabaseAssets>(codec::Rules::Content)
                                           .Field("_daySettingsAssets", &DaySettingsDatabaseAssets::_daySettingsAssets,
                                                  codec::ListOf<DaySettingsAssetData>(DayLineCodec())));
  return codec;
}

// A custom kind because the reward lines have their own reader and writer in the economy code;
// this one joins them to the codec.
codec::Custom<std::vector<economy::CurrencyItemData>> RewardLinesKind() {
  return {[](const nlohmann::json& value, std::vector<economy::CurrencyItemData>& out,
             const codec::Context&) -> engine::Result<void> {
            // Null is let through to the list reader like an array; an object, a number or a text
            // fails here.
            if (!value.is_array() && !value.is_null()) return codec::Fail("must be a list of reward lines");
            out = economy::ReadCurrencyItemList(value, "DaySettings: _rewards");
            return {};
          },
          [](const std::vector<economy::CurrencyItemData>& lines) {
            // Dumping and parsing again turns each line's JSON into the ordered kind the codec
            // writes. No lines give an empty array, not null.
            codec::ordered_json out = codec::ordered_json::array();
            for (const auto& line : lines)
              out.push_back(codec::ordered_json::parse(economy::WriteCurrencyItemData(line).dump()));
            return out;
          }};
}

// A day as its file holds it: the graph is still only a reference, so DaySettingsAssets cannot be
// made until that is read as well.
struct DaySettingsText {
  std::int32_t _dayNumber = 0;
  std::vector<ProgressRewardItem> _progressRewards;
  std::string _questGraphAssets;
};

const codec::Record<DaySettingsText>& DaySettingsTextCodec() {
  using codec::Presence;
  static const auto& codec = *new auto(
      codec::Record<DaySettingsText>(codec::Rules::Content)
          .Field("_dayNumber", &DaySettingsText::_dayNumber, codec::Whole<std::int32_t>{}, Presence::Required)
          .Field("_progressRewards", &DaySettingsText::_progressRewards,
                 codec::ListOf<ProgressRewardItem>(ProgressRewardItemCodec()))
          .Field("_questGraphAssets", &DaySettingsText::_questGraphAssets, codec::Text{}, Presence::Required));
  return codec;
}

}  // namespace

const codec::Record<ProgressRewardItem>& ProgressRewardItemCodec() {
  using codec::Presence;
  static const auto& box = *new auto(
      codec::Record<ProgressRewardItem>(codec::Rules::Content)
          .Field("_progress", &ProgressRewardItem::_progress, codec::Whole<std::int32_t>{}, Presence::Required)
          .Field("_boxDataId", &ProgressRewardItem::_boxDataId)
          .Field("_visualDataTypeId", &ProgressRewardItem::_visualDataTypeId,
                 codec::Number<economy::EVisualDataTypeId>{})
          .Field("_rewards", &ProgressRewardItem::_rewards, RewardLinesKind()));
  return box;
}

engine::Result<DaySettingsDatabaseAssets> ReadDaySettingsDatabase(const std::string& text) {
  auto read = DayDatabaseCodec().ReadText(text);
  if (!read) return std::move(read.Error());
  const auto& lines = read->_daySettingsAssets;
  // Each line is compared with those before it, so the error names the later one: days 1, 2, 1
  // fail at "_daySettingsAssets[2]._day".
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (lines[j]._day == lines[i]._day)
        return engine::LoadError::At("_daySettingsAssets[" + std::to_string(i) + "]._day",
                                     "day " + std::to_string(lines[i]._day) + " is listed twice");
  return read;
}

engine::Result<std::pair<std::int32_t, std::vector<ProgressRewardItem>>> ReadDaySettingsText(
    const std::string& text, std::string& graphReference) {
  auto read = DaySettingsTextCodec().ReadText(text);
  if (!read) return std::move(read.Error());
  // Written only on success; after a failure the caller's string is unchanged.
  graphReference = read->_questGraphAssets;
  return std::pair{read->_dayNumber, std::move(read->_progressRewards)};
}

DaySettingsProvider::DaySettingsProvider(
    const DaySettingsDatabaseAssets& database,
    contracts::IAssetReferenceLoadController<IDaySettings>& assetReferenceLoadController)
    : _assetReferenceLoadController(assetReferenceLoadController) {
  for (const DaySettingsAssetData& line : database._daySettingsAssets) {
    // emplace keeps an existing entry and reports false. The repeated line is then skipped for the
    // list of days and the ranges as well, so the three containers agree.
    if (!_daysReference.emplace(line.Day(), line.ScriptableReference()).second) {
      engine::Log::Error("DaySettingsProvider: day " + std::to_string(line.Day()) +
                         " is listed twice; the first line is kept");
      continue;
    }
    _days.push_back(line.Day());
    _daysWithMinimuMaximumQuestId.emplace_back(line.Day(), std::pair{line.MinimumId(), line.MaximumId()});
  }
}

// With ranges 1 to 6 for day 1 and 7 to 12 for day 2, number 7 gives day 2 and 13 gives 0. Where
// ranges overlap, the database's order decides.
std::int32_t DaySettingsProvider::GetDay(std::int32_t questNumber) const {
  for (const auto& [day, range] : _daysWithMinimuMaximumQuestId)
    if (range.first <= questNumber && questNumber <= range.second) return day;
  return 0;
}

void DaySettingsProvider::GetDaySettings(std::int32_t dayNumber, DayCallback dayCallback) {
  const auto it = _daysReference.find(dayNumber);
  if (it == _daysReference.end()) return;
  _assetReferenceLoadController.Load(it->second, std::move(dayCallback));
}

// Afterwards GetDay gives 0 and GetDaySettings returns without calling back, although HasDay still
// finds the days.
void DaySettingsProvider::Dispose() {
  _daysReference.clear();
  _daysWithMinimuMaximumQuestId.clear();
}

BuiltinDaySettingsLoader::BuiltinDaySettingsLoader(
    app::IAmbitResourceProvider& resources,
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& cutscenes)
    : _resources(resources), _cutscenes(cutscenes) {}

void BuiltinDaySettingsLoader::Load(const std::string& reference, Callback callback) {
  // The entry is added before the read and stays if that fails, with null settings. A later
  // request then finds it, so the files are not read, nor the error logged, a second time.
  auto [it, added] = _entries.try_emplace(reference);
  if (added) Complete(reference);
  Entry& entry = _entries[reference];
  // An empty callback is allowed and merely loads the day ahead.
  if (entry.settings && callback) callback(entry.settings);
}

void BuiltinDaySettingsLoader::Complete(const std::string& reference) {
  // Read runs before the entry is looked up, so no reference into the map is held while other code
  // runs.
  std::shared_ptr<IDaySettings> settings = Read(reference);
  Entry& entry = _entries[reference];
  entry.settings = std::move(settings);
}

std::shared_ptr<IDaySettings> BuiltinDaySettingsLoader::Read(const std::string& reference) {
  // Logs and returns a null pointer, so each failed step below can end with one return. The file
  // named is the one that failed, the day's or its graph's.
  const auto fail = [&reference](const std::string& file, const std::string& reason) {
    engine::Log::Error("DaySettingsLoader: " + file + ": " + reason + "; the day '" + reference + "' has no quests");
    return std::shared_ptr<IDaySettings>();
  };
  const auto dayText = _resources.LoadAsset<app::TextAsset>(reference);
  if (!dayText) return fail(reference + ".json", "no such file in the content");
  std::string graphReference;
  auto day = ReadDaySettingsText(dayText->text, graphReference);
  if (!day) return fail(reference + ".json", day.Error().Text());
  const auto graphText = _resources.LoadAsset<app::TextAsset>(graphReference);
  if (!graphText) return fail(graphReference + ".json", "no such file in the content");
  const auto slash = graphReference.find_last_of('/');
  // The graph is named by the last part of its path: "meta/quests/graphs/day_1" gives "day_1", and
  // a reference without a slash is used whole.
  auto graph =
      ReadQuestGraph(graphText->text, slash == std::string::npos ? graphReference : graphReference.substr(slash + 1));
  if (!graph) return fail(graphReference + ".json", graph.Error().Text());
  // Made before the cutscenes are requested, because their callbacks take this pointer as the
  // owner that keeps the graph alive.
  auto settings = std::make_shared<DaySettingsAssets>(day->first, std::move(day->second), std::move(*graph));
  // The tasks' cutscenes, read once for the scene, by its loader, which logs a graph
  // that does not read.
  LoadTaskCutscenes(settings->Graph(), settings, _cutscenes);
  return settings;
}

void LoadTaskCutscenes(QuestGraphAssets& graph, const std::shared_ptr<const void>& owner,
                       contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& cutscenes) {
  // The answers may come later: each holds the owner of the task it writes into.
  for (QuestNode& node : graph.MutableNodes())
    for (Task& task : *node.Task) {
      // A plain pointer into the graph: the owner keeps the graph alive, but its tasks must not be
      // moved or removed while answers are pending.
      Task* target = &task;
      // An empty reference means the task has no such cutscene and nothing is requested. The start
      // scene and the scene are asked for separately, so one may arrive without the other.
      if (!task.StartScene.empty())
        cutscenes.Load(task.StartScene, [owner, target](const std::shared_ptr<contracts::CutsceneGraph>& loaded) {
          if (loaded) target->SetStartSceneData(loaded->Data);
        });
      if (!task.Scene.empty())
        cutscenes.Load(task.Scene, [owner, target](const std::shared_ptr<contracts::CutsceneGraph>& loaded) {
          if (loaded) target->SetSceneData(loaded->Data);
        });
    }
}

// Drops only the loader's share: settings already handed out live on with their holders. A later
// Load reads the files anew, also for a day that had failed.
void BuiltinDaySettingsLoader::Dispose() { _entries.clear(); }

}  // namespace meta
