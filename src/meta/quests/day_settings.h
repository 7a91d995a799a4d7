#pragma once
// The days of the story: a database lists each day with the range of quest numbers it
// holds and the reference of its settings (its reward boxes and its quest graph),
// which are loaded only when a day is asked for.
//
// content/meta/quests/day_settings_database.json:
//   {"_daySettingsAssets": [{"_day": 1, "_minimumId": 1, "_maximumId": 6,
//                            "_scriptableReference": "meta/quests/days/day_1"}]}
// a day's settings (content/meta/quests/days/day_1.json):
//   {"_dayNumber": 1, "_questGraphAssets": "meta/quests/graphs/day_1",
//    "_progressRewards": [{"_progress": 2, "_boxDataId": "Day1_Box1", "_visualDataTypeId": 8,
//                          "_rewards": [{"_type": 5, "_intField": 50}]}]}

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "economy/currencies/currency.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/core/record_codec_fwd.h"
#include "meta/quests/quest_graph.h"

namespace app {
class IAmbitResourceProvider;
class IFiberManager;
}  // namespace app

namespace meta {

// One reward box of a progress bar: given when the progress reaches `Progress`.
struct ProgressRewardItem {
  std::int32_t _progress = 0;
  std::string _boxDataId;
  economy::EVisualDataTypeId _visualDataTypeId = economy::EVisualDataTypeId::QuestReward;
  std::vector<economy::CurrencyItemData> _rewards;

  std::int32_t Progress() const { return _progress; }
  const std::string& BoxDataId() const { return _boxDataId; }
  economy::EVisualDataTypeId VisualDataTypeId() const { return _visualDataTypeId; }
  const std::vector<economy::CurrencyItemData>& Rewards() const { return _rewards; }
};

// One box line as designers write it ("_progress" required); shared by every bar's
// settings text.
const codec::Record<ProgressRewardItem>& ProgressRewardItemCodec();

class IDaySettings {
 public:
  virtual ~IDaySettings() = default;
  virtual std::int32_t DayNumber() const = 0;
  // In the order the bar lays them out.
  virtual const std::vector<ProgressRewardItem>& ProgressRewards() const = 0;
  virtual const IQuestGraph& QuestGraph() const = 0;
};

class DaySettingsAssets : public IDaySettings {
 public:
  DaySettingsAssets(std::int32_t dayNumber, std::vector<ProgressRewardItem> progressRewards,
                    std::shared_ptr<QuestGraphAssets> questGraph)
      : _dayNumber(dayNumber), _progressRewards(std::move(progressRewards)), _questGraphAssets(std::move(questGraph)) {}
  std::int32_t DayNumber() const override { return _dayNumber; }
  const std::vector<ProgressRewardItem>& ProgressRewards() const override { return _progressRewards; }
  const IQuestGraph& QuestGraph() const override { return *_questGraphAssets; }
  QuestGraphAssets& Graph() { return *_questGraphAssets; }

 private:
  std::int32_t _dayNumber;
  std::vector<ProgressRewardItem> _progressRewards;
  std::shared_ptr<QuestGraphAssets> _questGraphAssets;
};

struct DaySettingsAssetData {
  std::int32_t _day = 0;
  // Both bounds are quest numbers, inclusive.
  std::int32_t _minimumId = 0;
  std::int32_t _maximumId = 0;
  std::string _scriptableReference;

  std::int32_t Day() const { return _day; }
  std::int32_t MinimumId() const { return _minimumId; }
  std::int32_t MaximumId() const { return _maximumId; }
  const std::string& ScriptableReference() const { return _scriptableReference; }
};

struct DaySettingsDatabaseAssets {
  std::vector<DaySettingsAssetData> _daySettingsAssets;
};

// A day listed twice, or a line of the wrong shape, fails naming the line.
engine::Result<DaySettingsDatabaseAssets> ReadDaySettingsDatabase(const std::string& text);

// A day's settings text, its graph not yet read: the graph's reference comes back in
// `graphReference`.
engine::Result<std::pair<std::int32_t, std::vector<ProgressRewardItem>>> ReadDaySettingsText(
    const std::string& text, std::string& graphReference);

// Asks for the cutscenes of every task of the graph and sets them on their tasks as
// they arrive; `owner` keeps the graph alive until then. A cutscene that does not read
// leaves its task without it.
void LoadTaskCutscenes(QuestGraphAssets& graph, const std::shared_ptr<const void>& owner,
                       contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& cutscenes);

class IDaySettingsProvider {
 public:
  virtual ~IDaySettingsProvider() = default;
  using DayCallback = std::function<void(const std::shared_ptr<IDaySettings>&)>;
  // In the order the database lists them.
  virtual const std::vector<std::int32_t>& Days() const = 0;
  bool HasDay(std::int32_t day) const {
    for (const std::int32_t listed : Days())
      if (listed == day) return true;
    return false;
  }
  // The first listed day whose range holds the number; 0 when none does.
  virtual std::int32_t GetDay(std::int32_t questNumber) const = 0;
  // Inside the call when the day is loaded already, otherwise later; never for a day
  // the database does not list or whose settings do not load.
  virtual void GetDaySettings(std::int32_t dayNumber, DayCallback dayCallback) = 0;
};

class DaySettingsProvider : public IDaySettingsProvider, public engine::IDisposable {
 public:
  // A day listed twice keeps its first line (logged); the reader refuses such a file.
  DaySettingsProvider(const DaySettingsDatabaseAssets& database,
                      contracts::IAssetReferenceLoadController<IDaySettings>& assetReferenceLoadController);
  const std::vector<std::int32_t>& Days() const override { return _days; }
  std::int32_t GetDay(std::int32_t questNumber) const override;
  void GetDaySettings(std::int32_t dayNumber, DayCallback dayCallback) override;
  // Forgets the references and ranges; the days stay listed.
  void Dispose() override;

 private:
  std::map<std::int32_t, std::string> _daysReference;
  // In the order the days were added.
  std::vector<std::pair<std::int32_t, std::pair<std::int32_t, std::int32_t>>> _daysWithMinimuMaximumQuestId;
  contracts::IAssetReferenceLoadController<IDaySettings>& _assetReferenceLoadController;
  std::vector<std::int32_t> _days;
};

// Day settings shipped with the game: a reference is the path of the day's file under
// the content folder without extension. The first request of a day reads it, with its
// graph and its tasks' cutscenes, and is kept for the scene; every request answers
// inside the call. A day that does not read is logged once with file and reason and
// answers nobody.
class BuiltinDaySettingsLoader : public contracts::IAssetReferenceLoadController<IDaySettings>,
                                 public engine::IDisposable {
 public:
  BuiltinDaySettingsLoader(app::IAmbitResourceProvider& resources,
                           contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& cutscenes);
  void Load(const std::string& reference, Callback callback) override;
  void Dispose() override;

 private:
  struct Entry {
    std::shared_ptr<IDaySettings> settings;
  };
  void Complete(const std::string& reference);
  std::shared_ptr<IDaySettings> Read(const std::string& reference);

  app::IAmbitResourceProvider& _resources;
  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& _cutscenes;
  std::map<std::string, Entry> _entries;
};

}  // namespace meta
