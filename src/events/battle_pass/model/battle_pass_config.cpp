// The battle pass's configuration read: the season, premium and tutorial records, and
// each season's reward tables.
//
// Sections:
//   season record    the seasons' date windows, points per step and attempt, notifications
//   premium record   the golden pass's product, its lives and its items
//   tutorial record  which tutorials show, and their texts
//   reward tables    the reward assets read, one per season, copied for the ids that reuse one
//   season rewards   each season's rewards by id and by step, with their looks

#include "events/battle_pass/model/battle_pass_config.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/condition_json.h"
#include "contracts/fetchables/common_fetchables.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/core/reused_assets.h"
#include "storage/player_records.h"

namespace events {

// ---- season record ----

engine::Result<void> ReadConfig(const std::string& text, BattlePassConfigData& out) {
  // Each codec in this function is built on the first call and kept for the program's life: the
  // reference binds to a heap object that is not deleted, so no destructor runs at exit. The order
  // matters as well, since the record codec below takes this one and the attempt codec as its
  // element kinds.
  static const auto& season = *new auto(
      codec::Record<BattlePassSeasonConfigData>(codec::Rules::Config)
          .Field("seasonId", &BattlePassSeasonConfigData::seasonId)
          .Field("_conditionDatas", &BattlePassSeasonConfigData::_conditionDatas, config::ConditionRuleGroups()));
  static const auto& attempt =
      *new auto(codec::Record<BattlePassAttemptConfigData>(codec::Rules::Config)
                    .Field("Difficult", &BattlePassAttemptConfigData::Difficult)
                    .Field("AttemptScoreValues", &BattlePassAttemptConfigData::AttemptScoreValues,
                           codec::ListOf<std::int32_t>()));
  using Data = BattlePassConfigData;
  // The quoted names are the keys in the config text, so renaming a member leaves the data
  // readable as long as its string stays the same.
  static const auto& codec = *new auto(
      codec::Record<Data>(codec::Rules::Config)
          .Field("_seasonIdList", &Data::_seasonIdList, codec::ListOf<std::string>())
          .Field("_seasonDatas", &Data::_seasonDatas, codec::ListOf<BattlePassSeasonConfigData>(season))
          .Field("_attemptScoreDatas", &Data::_attemptScoreDatas, codec::ListOf<BattlePassAttemptConfigData>(attempt))
          .Field("_stepDatas", &Data::_stepDatas, codec::ListOf<std::int32_t>())
          .Field("_eventTimeH", &Data::_eventTimeH)
          .Field("_triggerDate", &Data::_triggerDate)
          .Field("_eventRestartTimeD", &Data::_eventRestartTimeD)
          .Field("_maxAttemptForReward", &Data::_maxAttemptForReward)
          .Field("_pushNotificationMinTimeD", &Data::_pushNotificationMinTimeD)
          .Field("_defaultSeasonId", &Data::_defaultSeasonId));
  return codec.ReadTextInto(text, out);
}

// Starts from empty windows and scores, so a second call replaces the tables instead of adding to
// them. Pointers handed out by GetSeasonData do not outlive such a call.
void BattlePassConfigTables::Build(BattlePassConfigData record, const app::ITimeParser& timeParser) {
  // From here on only the member is read; the parameter has been moved from.
  data = std::move(record);
  windows.clear();
  attemptScores.clear();
  const std::string where = "BattlePassConfigProvider: BattlePass ";
  for (std::size_t s = 0; s < data._seasonDatas.size(); ++s) {
    const auto& season = data._seasonDatas[s];
    const std::string field = "_seasonDatas[" + std::to_string(s) + "]";
    if (season.seasonId.empty()) {
      engine::Log::Error(where + field + ".seasonId: empty; the season is left out");
      continue;
    }
    // Declared outside the group loop, so each group that gives a window overwrites the one
    // before. With dates in groups 0 and 2 and only a start in group 1, the season gets the window
    // of group 2.
    std::optional<BattlePassSeasonData> window;
    for (std::size_t g = 0; g < season._conditionDatas.size(); ++g) {
      const config::ConditionData* start = nullptr;
      const config::ConditionData* finish = nullptr;
      for (const auto& condition : season._conditionDatas[g]) {
        // A date left empty does not count: a later one of its kind may give the window.
        if (condition.Condition != config::EConditionType::CurrentDateTime || condition.String.empty()) continue;
        // Within a group the first filled date of each kind counts: MoreThan marks the start,
        // LessThan the finish, and later ones are passed over.
        if (condition.Comparer == config::ECompareType::MoreThan && !start) start = &condition;
        if (condition.Comparer == config::ECompareType::LessThan && !finish) finish = &condition;
      }
      // A group without both dates, or whose dates do not read, is no window: the season
      // may still have one in another group. A window that ends before it starts is kept
      // as written; it simply never runs.
      engine::DateTime from, to;
      // The null checks must come first, as the parsing dereferences both pointers. from and to
      // are used only when both texts were read.
      if (!start || !finish || !timeParser.TryParse(start->String, from) || !timeParser.TryParse(finish->String, to))
        continue;
      window = BattlePassSeasonData{season.seasonId, from, to};
    }
    // Seasons may overlap: of two whose conditions pass, the later in the record starts.
    if (!window) continue;
    // A repeated season id replaces the earlier window but keeps its place. Entries A, B, A give
    // the windows A, B, with A holding the dates of its second entry. GetNextSeasonId depends on
    // this order.
    const auto same = std::find_if(windows.begin(), windows.end(),
                                   [&](const BattlePassSeasonData& w) { return w.SeasonId == window->SeasonId; });
    if (same != windows.end())
      *same = *window;
    else
      windows.push_back(*window);
  }
  for (const auto& entry : data._attemptScoreDatas) {
    // Sorted as a copy, so the record in data keeps the order it was written in.
    auto values = entry.AttemptScoreValues;
    // Highest first, because GetScoreByAttempt uses the attempt as the index: 5, 20, 10 becomes
    // 20, 10, 5, and the first attempt earns 20.
    std::stable_sort(values.begin(), values.end(), [](std::int32_t a, std::int32_t b) { return a > b; });
    // A second entry for the same difficulty replaces the first one's list. The number is not
    // checked against the enum; one without a name simply becomes a key of its own.
    attemptScores[static_cast<EDifficultType>(entry.Difficult)] = std::move(values);
  }
}

// Without a record the tables stay empty: the list getters return empty lists, the numbers are 0
// and no season id is valid.
void BattlePassConfigProvider::Initialize() {
  auto record = _configDatabase.GetConfig<BattlePassConfigData>(config::EConfigType::BattlePass);
  if (!record) {
    engine::Log::Error("BattlePassConfigProvider: no BattlePass record; no season can start");
    return;
  }
  _tables.Build(std::move(*record), _timeParser);
}

// The pointer refers into the window list and is good until the tables are built again. A season
// that is configured but has no readable window gives nullptr, just like an unknown id.
const BattlePassSeasonData* BattlePassConfigProvider::GetSeasonData(const std::string& seasonId) const {
  for (const auto& window : _tables.windows)
    if (window.SeasonId == seasonId) return &window;
  return nullptr;
}

// Valid means that the season has a window, not that it is running now. The id list of the record
// plays no part.
bool BattlePassConfigProvider::IsSeasonValid(const std::string& seasonId) const {
  return !seasonId.empty() && GetSeasonData(seasonId) != nullptr;
}

// Goes by the order of the windows, not by the nearest start. If A starts on day 20 and B on day
// 10, and A comes first, day 5 gives A. A season starting exactly now is not counted as next.
std::optional<std::string> BattlePassConfigProvider::GetNextSeasonId() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  for (const auto& window : _tables.windows)
    if (window.StartDate > now) return window.SeasonId;
  return std::nullopt;
}

std::int32_t BattlePassConfigProvider::GetScoreByAttempt(EDifficultType difficultType, std::int32_t attempt) const {
  const auto it = _tables.attemptScores.find(difficultType);
  // The empty check also protects the next step, where size() - 1 on an empty list would wrap
  // round to a huge index.
  if (it == _tables.attemptScores.end() || it->second.empty()) return 0;
  // Attempts outside the list use its nearest end. With 20, 10, 5, attempt 1 gives 10, attempt 7
  // gives 5 and attempt -1 gives 20. The negative value is raised to 0 before the cast; cast
  // first, it would turn into a huge number and pick the last entry.
  const auto index = std::min<std::size_t>(static_cast<std::size_t>(std::max(attempt, 0)), it->second.size() - 1);
  return it->second[index];
}

// Looks only at the level and bundle conditions and wants every one of them to pass, across all
// groups; dates and other kinds are ignored. With "level more than 10" in one group and a bundle
// in another, a player at level 11 with the bundle loaded gets true, and one at level 10 gets
// false.
bool BattlePassConfigProvider::IsNotificationsAble(const std::string& seasonId) const {
  const auto& seasons = _tables.data._seasonDatas;
  // The first entry with this id decides, even when a later one repeats it.
  const auto season = std::find_if(seasons.begin(), seasons.end(), [&](const BattlePassSeasonConfigData& s) {
    return !s.seasonId.empty() && s.seasonId == seasonId;
  });
  if (season == seasons.end()) return false;
  // Tells "all passed" from "nothing to check": a season with neither a level nor a bundle
  // condition ends as false.
  bool any = false;
  for (const auto& group : season->_conditionDatas)
    for (const auto& condition : group) {
      if (condition.Condition == config::EConditionType::Level) {
        any = true;
        const std::int32_t level = _playerProgress.Level();
        // Both comparisons are strict, so a level equal to Value0 fails either way. A level
        // condition with any other comparer fails too.
        const bool passes = (condition.Comparer == config::ECompareType::MoreThan && level > condition.Value0) ||
                            (condition.Comparer == config::ECompareType::LessThan && level < condition.Value0);
        if (!passes) return false;
      } else if (condition.Condition == config::EConditionType::HaveBundle) {
        any = true;
        // For this kind of condition, String holds the label of the bundle.
        if (!_fetchables.IsLabelLoaded(condition.String)) return false;
      }
    }
  return any;
}

// ---- premium record ----

engine::Result<void> ReadConfig(const std::string& text, BattlePassPremiumConfigData& out) {
  using Data = BattlePassPremiumConfigData;
  static const auto& codec = *new auto(codec::Record<Data>(codec::Rules::Config)
                                           .Field("purchaseId", &Data::purchaseId)
                                           .Field("maxLifeAmount", &Data::maxLifeAmount)
                                           .Field("lifeRestoreDelay", &Data::lifeRestoreDelay)
                                           .Field("currencyItems", &Data::currencyItems,
                                                  economy::CurrencyItemListKind("BattlePassPremium currencyItems")));
  return codec.ReadTextInto(text, out);
}

// A missing record is not logged here; _data stays unset and GetData returns nullptr, which
// callers have to check.
void BattlePassPremiumConfigProvider::Initialize() {
  auto record = _configDatabase.GetConfig<BattlePassPremiumConfigData>(config::EConfigType::BattlePassPremium);
  if (!record) return;
  // Filled by position, so the order must match the members of BattlePassPremiumRewardData. The
  // two numbers share a type, and swapping them would still compile.
  _data = BattlePassPremiumRewardData{record->purchaseId, record->maxLifeAmount, record->lifeRestoreDelay,
                                      record->currencyItems};
}

// ---- tutorial record ----

namespace {
// A step may be named by word or by digit, and the match is exact, including case. Other names
// give nullopt, which makes Initialize pass the step over.
std::optional<EBattlePassTutorialType> TutorialTypeNamed(const std::string& name) {
  if (name == "ShowPremium" || name == "1") return EBattlePassTutorialType::ShowPremium;
  if (name == "ShowPreview" || name == "2") return EBattlePassTutorialType::ShowPreview;
  return std::nullopt;
}
}  // namespace

void BattlePassTutorialConfigProvider::Initialize() {
  // Cleared before the record is looked up, so a repeated call that finds none leaves every
  // tutorial disabled rather than keeping old steps.
  _steps.clear();
  auto record = _configDatabase.GetConfig<BattlePassTutorialConfigData>(config::EConfigType::BattlePassTutorial);
  if (!record) return;
  for (auto& step : record->_stepList)
    if (const auto type = TutorialTypeNamed(step.Name)) _steps[*type] = std::move(step);
}

bool BattlePassTutorialConfigProvider::CheckTutorialEnabled(EBattlePassTutorialType tutorialType) const {
  const auto it = _steps.find(tutorialType);
  return it != _steps.end() && it->second.Enabled;
}

// Does not look at Enabled: a disabled step still returns its text, so showing it depends on
// CheckTutorialEnabled.
std::string BattlePassTutorialConfigProvider::GetTutorialLocale(EBattlePassTutorialType tutorialType) const {
  const auto it = _steps.find(tutorialType);
  return it == _steps.end() ? std::string() : it->second.Description;
}

// ---- reward tables ----

std::string BattlePassRewardId(EBattlePassRewardConfigType track, std::int32_t step) {
  // This id is the key of both the rewards and their looks, so a lookup in either table has to use
  // the same form.
  return RewardConfigTypeName(track) + "_" + std::to_string(step);
}

namespace {

// Built from the inside out: the look, then the step that holds it, then the track's list, then
// the season. Each codec is handed to the next, so this order has to stay.
const codec::Record<BattlePassSeasonRewardAsset>& SeasonRewardAssetCodec() {
  static const auto& display =
      *new auto(codec::Record<BattlePassRewardConfigDisplayData>(codec::Rules::Content)
                    .Field("iconType", &BattlePassRewardConfigDisplayData::iconType)
                    .Field("backgroundType", &BattlePassRewardConfigDisplayData::backgroundType)
                    .Field("textFormatType", &BattlePassRewardConfigDisplayData::textFormatType));
  // The step number is required because its default, 0, is also a usable step; an omitted one
  // could not be told apart from a real step 0.
  static const auto& info = *new auto(
      codec::Record<BattlePassRewardConfigDataInfo>(codec::Rules::Content)
          .Field("stepNumber", &BattlePassRewardConfigDataInfo::stepNumber, codec::Whole<std::int32_t>{},
                 codec::Presence::Required)
          .Field("data", &BattlePassRewardConfigDataInfo::data, economy::CurrencyItemListKind("battle pass reward"))
          .Field("visualData", &BattlePassRewardConfigDataInfo::visualData, display));
  static const auto& list =
      *new auto(codec::Record<BattlePassRewardListAsset>(codec::Rules::Content)
                    .Field("categoryType", &BattlePassRewardListAsset::categoryType,
                           codec::DefaultKind<EBattlePassRewardConfigType>::type{}, codec::Presence::Required)
                    .Field("rewardInfoList", &BattlePassRewardListAsset::rewardInfoList,
                           codec::ListOf<BattlePassRewardConfigDataInfo>(info)));
  static const auto& asset = *new auto(
      codec::Record<BattlePassSeasonRewardAsset>(codec::Rules::Content)
          .Field("seasonId", &BattlePassSeasonRewardAsset::seasonId, codec::Text{}, codec::Presence::Required)
          .Field("rewardsList", &BattlePassSeasonRewardAsset::rewardsList,
                 codec::ListOf<BattlePassRewardListAsset>(list))
          .Field("reusedBy", &BattlePassSeasonRewardAsset::reusedBy, codec::ListOf<std::string>(codec::Text{})));
  return asset;
}

}  // namespace

// Problems are logged rather than returned, so an empty result can mean unreadable text as well as
// a file without usable seasons.
std::vector<BattlePassSeasonRewardAsset> ReadSeasonRewardAssets(const std::string& text, const std::string& file) {
  std::vector<BattlePassSeasonRewardAsset> assets;
  // With exceptions off, malformed text yields a discarded value. That is not an object, so the
  // check below handles it together with a wrong layout.
  const auto value = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // The key is tested before it is indexed, since indexing a const JSON object with a missing key
  // is undefined.
  if (!value.is_object() || !value.contains("_seasons") || !value["_seasons"].is_array()) {
    engine::Log::Error(file + ": _seasons: must be a list of season reward assets; no season has rewards");
    return assets;
  }
  const auto& seasons = value["_seasons"];
  for (std::size_t i = 0; i < seasons.size(); ++i) {
    BattlePassSeasonRewardAsset asset;
    auto read = SeasonRewardAssetCodec().Read(seasons[i], asset, codec::Context{codec::Rules::Content, {}});
    // Counts places in the file, not in assets, which falls behind once an entry is skipped.
    const std::string field = "_seasons[" + std::to_string(i) + "]";
    if (!read) {
      engine::Log::Error(file + ": " + field + "." + read.Error().field + ": " + read.Error().reason +
                         "; the season has no rewards");
      continue;
    }
    // A flag instead of an early exit, so that every repeated track of the season is logged in one
    // run.
    bool valid = true;
    std::set<EBattlePassRewardConfigType> tracks;
    for (std::size_t l = 0; l < asset.rewardsList.size(); ++l) {
      const auto type = asset.rewardsList[l].categoryType;
      const std::string listField = field + ".rewardsList[" + std::to_string(l) + "].categoryType";
      // A list of no track is never read (the tables are built track by track); a
      // reward's step below 0 is kept as written, and no progress reaches it.
      if (RewardConfigTypeName(type).empty()) continue;
      // insert reports false when the track was already seen. Lists for Free, Premium, Free fail
      // at the third, and the whole season is dropped; the table builder takes only the first list
      // of a track, so the other's steps would otherwise vanish without notice.
      if (!tracks.insert(type).second) {
        engine::Log::Error(file + ": " + listField + " (" + asset.seasonId + "): a second list of track " +
                           RewardConfigTypeName(type) + "; the season has no rewards");
        valid = false;
      }
    }
    if (valid) assets.push_back(std::move(asset));
  }
  // Runs after the loop so that only accepted assets can be reused. A season rejected above passes
  // nothing on to the ids in its reusedBy.
  engine::AddReusedAssets(assets, &BattlePassSeasonRewardAsset::seasonId, &BattlePassSeasonRewardAsset::reusedBy);
  return assets;
}

std::vector<BattlePassSeasonRewardAsset> LoadSeasonRewardAssets(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    engine::Log::Error(path + ": cannot be read; no season has rewards");
    return {};
  }
  std::stringstream text;
  // An empty file leaves the text empty, which then fails the parse in ReadSeasonRewardAssets and
  // is logged there.
  text << file.rdbuf();
  return ReadSeasonRewardAssets(text.str(), path);
}

BattlePassRewardDataProvider::BattlePassRewardDataProvider(std::vector<BattlePassSeasonRewardAsset> assets) {
  for (auto& asset : assets) {
    if (_assets.contains(asset.seasonId)) {
      engine::Log::Error("BattlePassRewardDataProvider: a second reward asset of season '" + asset.seasonId +
                         "'; the first is kept");
      continue;
    }
    // The id is copied out first, so the key does not depend on the asset that is moved in the
    // same call.
    std::string id = asset.seasonId;
    _assets.emplace(std::move(id), std::move(asset));
  }
}

// The pointer stays good for the provider's life, since the map is filled only in the constructor.
const BattlePassSeasonRewardAsset* BattlePassRewardDataProvider::GetRewardDatabase(const std::string& seasonId) const {
  if (seasonId.empty()) return nullptr;
  const auto it = _assets.find(seasonId);
  return it == _assets.end() ? nullptr : &it->second;
}

// ---- season rewards ----

namespace {

// Picks the look from the track and, for a reward of exactly one item, from that item's kind. One
// InfiniteLife on the Free track gives FreeInfinite; the same item next to a second one on Premium
// gives plain Premium. Any track other than Free and Final, None included, takes the premium
// variants.
EBattlePassRewardBlueprintType BlueprintOf(EBattlePassRewardConfigType track,
                                           const std::vector<economy::CurrencyItemData>& items) {
  using B = EBattlePassRewardBlueprintType;
  const bool free = track == EBattlePassRewardConfigType::Free;
  // Tested before the items, so a final reward keeps its own look whatever it holds.
  if (track == EBattlePassRewardConfigType::Final) return B::Final;
  // Exactly one item is needed: front() would be undefined on an empty list, and a mixed reward
  // has no single kind to show.
  if (items.size() == 1) {
    const auto type = items.front().Type();
    if (economy::IsContentCurrency(type)) return free ? B::FreeContent : B::PremiumContent;
    if (type == economy::ECurrencyType::InfiniteLife || type == economy::ECurrencyType::InfinitePreBoost1 ||
        type == economy::ECurrencyType::InfinitePreBoost2 || type == economy::ECurrencyType::InfinitePreBoost3)
      return free ? B::FreeInfinite : B::PremiumInfinite;
  }
  return free ? B::Free : B::Premium;
}

}  // namespace

// Copies all it needs into tables of its own and keeps no reference to the data provider. Later
// calls only look things up.
BattlePassRewardConfigProvider::BattlePassRewardConfigProvider(IBattlePassRewardDataProvider& dataProvider) {
  for (const auto& [seasonId, asset] : dataProvider.GetData()) {
    BattlePassSeasonRewardData season;
    for (auto track : {EBattlePassRewardConfigType::None, EBattlePassRewardConfigType::Free,
                       EBattlePassRewardConfigType::Premium, EBattlePassRewardConfigType::Final}) {
      const auto& lists = asset.RewardList();
      const auto list = std::find_if(lists.begin(), lists.end(),
                                     [&](const BattlePassRewardListAsset& l) { return l.Category() == track; });
      // Must come before the indexing below, which would create an entry. GetRewardsStepData
      // relies on the difference: a missing track gives nullptr, while a track whose list has no
      // steps gives an empty table.
      if (list == lists.end()) continue;
      auto& steps = season.IndexedRewardData[track];
      for (const IBattlePassRewardConfigDataInfo& entry : list->StepRewardList()) {
        const auto& items = entry.Data();
        // One object serves both the table by id and the table by step. It can be changed only
        // here; the tables hold it as const.
        auto reward = std::make_shared<BattlePassRewardData>();
        reward->RewardId = BattlePassRewardId(track, entry.Step());
        reward->Step = entry.Step();
        reward->RewardType = track;
        reward->Data = items;
        reward->IsContent = std::any_of(items.begin(), items.end(),
                                        [](const auto& item) { return economy::IsContentCurrency(item.Type()); });
        // Wider than the designer's own test of more than one item: a single content item counts
        // as a chest too, while a single item of another kind does not. IsContent has to be set
        // first.
        reward->IsChest = entry.IsChest() || reward->IsContent;
        const BattlePassRewardConfigDisplayData& display = entry.VisualData();
        // Only the blueprint is derived from the reward; the icon, text format and background are
        // the designer's choice.
        BattlePassRewardVisualData visual{BlueprintOf(track, items), display.Icon(), display.TextFormatType(),
                                          display.Background()};
        // When a list names a step twice, the later entry wins in all three tables, because they
        // are written together under the same id or step.
        season.RewardDisplayData[reward->RewardId] = visual;
        steps[entry.Step()] = reward;
        season.RewardData[reward->RewardId] = std::move(reward);
      }
    }
    // Added even when no list was found, so GetRewardsData returns an empty table for such a
    // season and nullptr only for an id with no asset.
    _seasons.emplace(seasonId, std::move(season));
  }
}

// The result points into this provider and must not be used after it is gone. Null has to be
// handled separately from an empty table.
const BattlePassRewardTable* BattlePassRewardConfigProvider::GetRewardsData(const std::string& seasonId) const {
  if (seasonId.empty()) return &_emptyRewards;
  const auto it = _seasons.find(seasonId);
  return it == _seasons.end() ? nullptr : &it->second.RewardData;
}

const BattlePassStepRewardTable* BattlePassRewardConfigProvider::GetRewardsStepData(
    const std::string& seasonId, EBattlePassRewardConfigType type) const {
  const auto it = _seasons.find(seasonId);
  // An unknown season is treated differently here than in GetRewardsData: it gives the shared
  // empty table, so nullptr is left to mean that a known season lacks this track.
  if (seasonId.empty() || it == _seasons.end()) return &_emptySteps;
  const auto track = it->second.IndexedRewardData.find(type);
  return track == it->second.IndexedRewardData.end() ? nullptr : &track->second;
}

// Every miss gives nullptr, whether the season or the reward is unknown. Any RewardId taken from
// the same season's tables finds its look, as the constructor writes both under one key.
const BattlePassRewardVisualData* BattlePassRewardConfigProvider::GetRewardsVisualData(
    const std::string& seasonId, const std::string& rewardId) const {
  if (seasonId.empty()) return nullptr;
  const auto it = _seasons.find(seasonId);
  if (it == _seasons.end()) return nullptr;
  const auto visual = it->second.RewardDisplayData.find(rewardId);
  return visual == it->second.RewardDisplayData.end() ? nullptr : &visual->second;
}

}  // namespace events
