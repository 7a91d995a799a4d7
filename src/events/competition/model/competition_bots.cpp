#include "events/competition/model/competition_bots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/game_time.h"
#include "economy/currencies/currency.h"
#include "engine/core/culture_text.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_storage.h"
#include "storage/change_scope.h"

namespace events {

namespace {

const codec::Record<BotsStorageData>& BotsStorageCodec() {
  static const auto& bot = *new auto(codec::Record<BotData>(codec::Rules::Saved)
                                         .KeepOrder()
                                         .Field("Name", &BotData::Name, codec::TextOrNull{})
                                         .Field("Scores", &BotData::Scores)
                                         .Field("Id", &BotData::Id, codec::TextOrNull{})
                                         .Field("AvatarId", &BotData::AvatarId)
                                         .Field("UpdateOrder", &BotData::UpdateOrder)
                                         .Field("NextUpdateTime", &BotData::NextUpdateTime));
  using Data = BotsStorageData;
  static const auto& codec = *new auto(
      codec::Record<Data>(codec::Rules::Saved)
          .KeepOrder()
          .Field("DebuggedStepPercent", &Data::DebuggedStepPercent)
          .Field("IsDebuggedStepPercent", &Data::IsDebuggedStepPercent)
          .Field("DebuggedLeaderboardUpdateCount", &Data::DebuggedLeaderboardUpdateCount)
          .Field("IsDebuggedLeaderboardUpdateCount", &Data::IsDebuggedLeaderboardUpdateCount)
          .Field("SecondStageStartTime", &Data::SecondStageStartTime)
          .Field("IsDebuggedPlayerLevel", &Data::IsDebuggedPlayerLevel)
          .Field("DebuggedPlayerLevel", &Data::DebuggedPlayerLevel)
          .Field("botDatas", &Data::botDatas, codec::ListOf<BotData>(bot))
          .Field("FirstPlaceRequirePointsAtEventStart", &Data::FirstPlaceRequirePointsAtEventStart)
          .Field("LastPlaceRequireCompleteLevelsAtEventStart", &Data::LastPlaceRequireCompleteLevelsAtEventStart)
          .Field("FirstPlaceRequireCompleteLevelsAtEventEnd", &Data::FirstPlaceRequireCompleteLevelsAtEventEnd)
          .Field("LastPlaceRequireCompleteLevelsAtEventEnd", &Data::LastPlaceRequireCompleteLevelsAtEventEnd));
  return codec;
}

// FNV-1a: a 32-bit hash that is the same on every platform.
std::int32_t NameHash(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

bool ComesFirst(const EventCompetitionPlayerPtr& a, const EventCompetitionPlayerPtr& b, const std::string& playerId) {
  if (a->Scores() != b->Scores()) return a->Scores() > b->Scores();
  const bool aPlayer = a->Id() == playerId;
  const bool bPlayer = b->Id() == playerId;
  if (aPlayer != bPlayer) return aPlayer;
  return engine::CompareCultureText(a->Id(), b->Id()) > 0;
}

}  // namespace

std::int32_t DayOfYear(engine::DateTime date) {
  const engine::DateTime newYear(date.Year(), 1, 1);
  return (date.Date() - newYear).Days() + 1;
}

// ---- configuration ----

engine::Result<void> ReadConfig(const std::string& text, BotsConfigData& out) {
  using Data = BotsConfigData;
  using codec::ListOf;
  static const auto& codec =
      *new auto(codec::Record<Data>(codec::Rules::Config)
                    .Field("_leaderboardUpdateCount", &Data::_leaderboardUpdateCount)
                    .Field("_botsUpdateCount", &Data::_botsUpdateCount)
                    .Field("_firstPlaceRequireCompleteLevelsAtEventStart",
                           &Data::_firstPlaceRequireCompleteLevelsAtEventStart, ListOf<std::int32_t>())
                    .Field("_lastPlaceRequireCompleteLevelsAtEventStart",
                           &Data::_lastPlaceRequireCompleteLevelsAtEventStart, ListOf<std::int32_t>())
                    .Field("_firstPlaceRequireCompleteLevelsAtEventEnd",
                           &Data::_firstPlaceRequireCompleteLevelsAtEventEnd, ListOf<std::int32_t>())
                    .Field("_lastPlaceRequireCompleteLevelsAtEventEnd",
                           &Data::_lastPlaceRequireCompleteLevelsAtEventEnd, ListOf<std::int32_t>())
                    .Field("_playersInGroup", &Data::_playersInGroup)
                    .Field("_names", &Data::_names, ListOf<std::string>()));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  out = std::move(*read);
  return {};
}

void BotsConfigDataProvider::Initialize() {
  if (!_configDatabase) return;
  auto record = _configDatabase->GetConfig<BotsConfigData>(config::EConfigType::EventCompetitionBots);
  if (!record) {
    engine::Log::Error("BotsConfigDataProvider: no EventCompetitionBots record; the leaderboard has no opponents");
    return;
  }
  _data = std::move(*record);
  if (static_cast<std::int32_t>(_data._names.size()) < _data._playersInGroup)
    engine::Log::Error("BotsConfigDataProvider: _names holds " + std::to_string(_data._names.size()) +
                       " names for _playersInGroup " + std::to_string(_data._playersInGroup) +
                       "; only that many opponents are made");
}

// ---- saved bots ----

bool ReadRecord(const std::string& text, BotsStorageData& out) {
  return codec::ReadInto(BotsStorageCodec(), text, out);
}

std::string WriteRecord(const BotsStorageData& record) { return BotsStorageCodec().WriteText(record); }

void BotsStorage::AddBot(const EventCompetitionPlayerPtr& player, const BotModel& bot) {
  _data.botDatas.push_back(BotData{player->Name(), player->Scores(), player->Id(), player->AvatarId(),
                                   bot.UpdateOrder(), bot.NextUpdateTime().Ticks()});
  _bots.emplace_back(player, bot);
  Changed();
}

void BotsStorage::ResetModels() {
  _bots.clear();
  _data.botDatas.clear();
  Changed();
}

void BotsStorage::SetBotsDirty() {
  for (auto& saved : _data.botDatas) {
    const auto found =
        std::find_if(_bots.begin(), _bots.end(), [&](const auto& entry) { return entry.first->Id() == saved.Id; });
    if (found == _bots.end()) continue;
    saved.NextUpdateTime = found->second.NextUpdateTime().Ticks();
    saved.Scores = found->first->Scores();
  }
  Changed();
}

void BotsStorage::OnDataSet() {
  _bots.clear();
  for (const auto& saved : _data.botDatas) {
    _bots.emplace_back(
        std::make_shared<EventCompetitionPlayerModel>(saved.Name, saved.Name, saved.Scores, saved.AvatarId),
        BotModel{saved.UpdateOrder, engine::DateTime::FromTicks(saved.NextUpdateTime)});
  }
}

// ---- proxy ----

std::int32_t ProxyBotsConfigDataProvider::LeaderboardUpdateCount() const {
  return _bots.IsDebuggedLeaderboardUpdateCount() ? _bots.DebuggedLeaderboardUpdateCount()
                                                  : _config.LeaderboardUpdateCount();
}

std::int32_t ProxyBotsConfigDataProvider::PlayerLevel() const {
  return _bots.IsDebuggedPlayerLevel() ? _bots.DebuggedPlayerLevel() : _storage.ClampedProgress();
}

void ProxyBotsConfigDataProvider::SetLeaderboardUpdateCount(std::int32_t value) {
  _bots.SetIsDebuggedLeaderboardUpdateCount(true);
  _bots.SetDebuggedLeaderboardUpdateCount(value);
}

void ProxyBotsConfigDataProvider::SetStepPercent(std::int32_t value) {
  _bots.SetIsDebuggedStepPercent(true);
  _bots.SetDebuggedStepPercent(value);
}

void ProxyBotsConfigDataProvider::SetPlayerLevel(std::int32_t value) {
  _bots.SetIsDebuggedPlayerLevel(true);
  _bots.SetDebuggedPlayerLevel(value);
}

void ProxyBotsConfigDataProvider::ResetDebug() {
  _bots.SetIsDebuggedLeaderboardUpdateCount(false);
  _bots.SetDebuggedLeaderboardUpdateCount(0);
  _bots.SetIsDebuggedStepPercent(false);
  _bots.SetDebuggedStepPercent(0);
  _bots.SetIsDebuggedPlayerLevel(false);
  _bots.SetDebuggedPlayerLevel(0);
}

// ---- players and place ----

bool EventCompetitionRatingController::PlaceChanged() {
  const std::int32_t place = _players.GetPlayerPlace(_identity.PlayerId(), nullptr);
  const std::int32_t previous = _storage.CurrentPlace();
  _storage.SetCurrentPlace(place);
  return place != previous;
}

bool EventCompetitionRatingController::PlaceChanged(std::int32_t position) const {
  return position != _storage.CurrentPlace();
}

CompetitionBotsController::CompetitionBotsController(
    IBotsStorage& bots, IProxyBotsConfigDataProvider& config, IEventCompetitionStorage& storage,
    IEventCompetitionConfigProvider& competitionConfig, economy::ICurrencyStorage& currency,
    IEventCompetitionPlayerFactory& factory, IEventCompetitionPlayerIdentity& identity, app::IDateTimeProvider& clock,
    storage::IStorageTransactions& transactions, engine::IRandomSource& random)
    : _bots(bots),
      _config(config),
      _storage(storage),
      _competitionConfig(competitionConfig),
      _currency(currency),
      _factory(factory),
      _identity(identity),
      _clock(clock),
      _transactions(transactions),
      _random(random) {}

void CompetitionBotsController::Initialize() { PopulateBotModels(); }

float CompetitionBotsController::Draw(float min, float max) {
  return min + (max - min) * static_cast<float>(_random.Value());
}

void CompetitionBotsController::PopulateBotModels() {
  if (!_bots.OrderedBotModels().empty()) return;
  _random.InitState(DayOfYear(_storage.EventStartTime()));
  std::vector<std::string> names = _config.Names();
  const std::int32_t avatars = _identity.AvatarsCount();
  // One change: a kill in the middle must not leave a run with half its field.
  const storage::ChangeScope change = _transactions.Begin();
  for (std::int32_t i = 0; i < _config.PlayersInGroup(); ++i) {
    if (names.empty()) break;  // logged when the configuration was read
    const auto index = static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(names.size())));
    const std::string name = names[index];
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(index));
    const std::int64_t hash = std::llabs(static_cast<std::int64_t>(NameHash(name)));
    const auto avatarId = static_cast<std::int32_t>(avatars > 0 ? hash % avatars : hash % INT32_MAX);
    const std::int32_t groups = std::max(1, _config.BotsUpdateCount());
    _bots.AddBot(_factory.Create(name, name, 0, avatarId), BotModel{(i % groups) + 1, engine::DateTime::MinValue});
  }
}

void CompetitionBotsController::UpdateBots(engine::DateTime moment, std::int32_t playerScores) {
  PopulateBotModels();
  const std::int64_t startTicks = _bots.SecondStageStartTime();
  if (startTicks == 0) return;
  const engine::DateTime start = engine::DateTime::FromTicks(startTicks);
  const engine::DateTime finish = _storage.EventFinishTime();
  const auto hoursTotal = static_cast<float>((finish - start).TotalHours());
  if (hoursTotal == 0.0f) return;
  const std::int32_t updates = std::max(1, _config.LeaderboardUpdateCount());
  const std::int32_t groups = std::max(1, _config.BotsUpdateCount());
  const double elapsedHours = (moment - start).TotalHours();

  // The progress moves in the steps a single-precision tick count can tell apart.
  const auto t = static_cast<float>(moment.Ticks());
  const auto t0 = static_cast<float>(start.Ticks());
  const auto tf = static_cast<float>(finish.Ticks());
  float progress = tf == t0 ? 0.0f : std::clamp((t - t0) / (tf - t0), 0.0f, 1.0f);

  auto& bots = _bots.OrderedBotModels();
  const auto count = static_cast<std::int32_t>(bots.size());
  if (count == 0) return;
  const auto lastStart = static_cast<float>(_bots.LastPlaceRequireCompleteLevelsAtEventStart());
  const auto lastEnd = static_cast<float>(_bots.LastPlaceRequireCompleteLevelsAtEventEnd());
  const auto firstStart = static_cast<float>(_bots.FirstPlaceRequirePointsAtEventStart());
  const auto firstEnd = static_cast<float>(_bots.FirstPlaceRequireCompleteLevelsAtEventEnd());
  const float last = lastStart + (lastEnd - lastStart) * progress;
  const float first = firstStart + (firstEnd - firstStart) * progress;

  const float position = GetPlayerPosition(last, first, count, playerScores);
  const auto draws = std::max(static_cast<std::int32_t>(position), count + 1);
  const std::vector<std::int32_t> targets = GetScores(draws, last, first);

  const float step = hoursTotal / static_cast<float>(updates) / static_cast<float>(groups);
  const engine::DateTime now = _clock.GetCurrentTime();
  std::int32_t k = draws;
  for (auto& [player, bot] : bots) {
    if (bot.NextUpdateTime() > now) continue;
    --k;
    const std::int32_t target = targets[static_cast<std::size_t>(k)];
    if (target <= player->Scores()) continue;
    player->SetScores(target);
    const double next = elapsedHours + static_cast<double>(step * static_cast<float>(bot.UpdateOrder()));
    bot.SetNextUpdateTime(start.AddHours(next));
  }
  const std::int32_t floor = _competitionConfig.GetRequiredScoresForFirstStage();
  for (auto& [player, bot] : bots) {
    std::int32_t scores = player->Scores();
    if (scores % ScoresMultiple != 0)
      scores = static_cast<std::int32_t>(std::ceil(static_cast<float>(scores) / ScoresMultiple)) * ScoresMultiple;
    player->SetScores(std::max(scores, floor));
  }
  _bots.SetBotsDirty();
}

// N + 1 at the last place's points, 1 at the first's, 0 well above it.
float CompetitionBotsController::GetPlayerPosition(float last, float first, std::int32_t bots,
                                                   std::int32_t playerScores) {
  const auto n = static_cast<float>(bots);
  if (first == last) return n + 1.0f;
  const float spacing = (first - last) / n;
  return std::max(0.0f, std::ceil((last - static_cast<float>(playerScores)) / spacing) + n + 1.0f);
}

std::vector<float> CompetitionBotsController::GetStepsBetweenPositions(std::int32_t count, float last, float first) {
  _random.InitState(DayOfYear(_storage.EventStartTime()));
  std::vector<float> steps;
  steps.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) steps.push_back(Draw(last, first));
  return steps;
}

std::vector<std::int32_t> CompetitionBotsController::GetScores(std::int32_t count, float last, float first) {
  std::vector<std::int32_t> scores;
  for (const float step : GetStepsBetweenPositions(count, last, first))
    scores.push_back(static_cast<std::int32_t>(std::nearbyint(step)));
  std::sort(scores.begin(), scores.end());
  return scores;
}

std::int32_t CompetitionBotsController::GetPlayerPlace(const std::string& id,
                                                       std::vector<EventCompetitionPlayerPtr>* sortedPlayers) {
  const engine::DateTime now = _clock.GetCurrentTime();
  const engine::DateTime finish = _storage.EventFinishTime();
  const engine::DateTime moment = now < finish ? now : finish;
  const std::int32_t balance = _currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore);
  const std::int32_t own = balance + _storage.ReceivedScores();
  {
    const storage::ChangeScope change = _transactions.Begin();
    if (_bots.SecondStageStartTime() == 0) _bots.SetSecondStageStartTime(moment.Ticks());
    UpdateBots(moment, now < finish ? own : balance);
  }

  std::vector<EventCompetitionPlayerPtr> players;
  players.reserve(_bots.OrderedBotModels().size() + 1);
  for (const auto& entry : _bots.OrderedBotModels()) players.push_back(entry.first);
  players.push_back(_factory.Create(id, _identity.PlayerName(), own, _identity.PlayerAvatarId()));
  std::stable_sort(players.begin(), players.end(),
                   [&id](const auto& a, const auto& b) { return ComesFirst(a, b, id); });
  std::int32_t place = 0;
  for (std::size_t i = 0; i < players.size(); ++i)
    if (players[i]->Id() == id) place = static_cast<std::int32_t>(i);
  if (sortedPlayers) *sortedPlayers = std::move(players);
  return place;
}

CompetitionStartHandler::CompetitionStartHandler(IEventCompetitionController& controller, IBotsStorage& bots,
                                                 IBotsConfigDataProvider& config, app::IDateTimeProvider& clock,
                                                 storage::IStorageTransactions& transactions,
                                                 engine::IRandomSource& random)
    : _bots(bots), _config(config), _clock(clock), _transactions(transactions), _random(random) {
  _subscriptions += controller.OnEventStart.Subscribe([this] { _bots.ResetModels(); });
  _subscriptions += controller.OnSecondStageStart.Subscribe([this] { OnCompetitionSecondStageStart(); });
}

void CompetitionStartHandler::OnCompetitionSecondStageStart() {
  struct Bound {
    const std::vector<std::int32_t>& list;
    const char* key;
    void (IBotsStorage::*set)(std::int32_t);
  };
  const Bound bounds[] = {
      {_config.FirstPlaceRequireCompleteLevelsAtEventStart(), "_firstPlaceRequireCompleteLevelsAtEventStart",
       &IBotsStorage::SetFirstPlaceRequirePointsAtEventStart},
      {_config.LastPlaceRequireCompleteLevelsAtEventStart(), "_lastPlaceRequireCompleteLevelsAtEventStart",
       &IBotsStorage::SetLastPlaceRequireCompleteLevelsAtEventStart},
      {_config.FirstPlaceRequireCompleteLevelsAtEventEnd(), "_firstPlaceRequireCompleteLevelsAtEventEnd",
       &IBotsStorage::SetFirstPlaceRequireCompleteLevelsAtEventEnd},
      {_config.LastPlaceRequireCompleteLevelsAtEventEnd(), "_lastPlaceRequireCompleteLevelsAtEventEnd",
       &IBotsStorage::SetLastPlaceRequireCompleteLevelsAtEventEnd}};
  const storage::ChangeScope change = _transactions.Begin();
  for (const Bound& bound : bounds) {
    // An empty list fails the pick there: the bounds picked before it stay, the later ones
    // and the stage's start time keep what they were.
    if (bound.list.empty()) {
      engine::Log::Exception(std::string("CompetitionStartHandler: ") + bound.key + " is empty");
      return;
    }
    // Drawn from the shared generator as it stands: not seeded here.
    (_bots.*
     bound.set)(bound.list[static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(bound.list.size())))]);
  }
  _bots.SetSecondStageStartTime(_clock.GetCurrentTime().Ticks());
}

}  // namespace events
