#pragma once
// The simulated opponents of the competition's second stage: their tuning (remote
// record EventCompetitionBots) with the debug console's overrides, their saved record
// ("BotsStorageData"), the leaderboard's players and the seeded simulation that raises
// the bots' points whenever somebody asks for the player's place. There is no timer: a
// place query first brings every bot up to date for the moment of the query.
//
// Sections:
//   leaderboard entries  a bot's or the player's entry, and their factory
//   configuration        the bots' tuning as the remote record gives it
//   saved bots           each bot's points and next update, the debug values, the bounds
//   debug overrides      the tuning with the debug console's values laid over it
//   players and place    the player's identity, the place asked, the seeded simulation
//   the run's start      the bots emptied and the second stage's bounds drawn

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/initialization.h"
#include "config/config_database.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/core/random.h"
#include "storage/data_storage.h"

namespace app {
class IDateTimeProvider;
}
namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IPlayerInfoStorage;
class IStorageTransactions;
}  // namespace storage

namespace events {

class IEventCompetitionConfigProvider;
class IEventCompetitionController;
class IEventCompetitionStorage;

// ---- leaderboard entries ----

// One entry of the leaderboard: a bot or the player.
class IEventCompetitionPlayerModel {
 public:
  virtual ~IEventCompetitionPlayerModel() = default;
  virtual const std::string& Name() const = 0;
  virtual void SetName(const std::string& value) = 0;
  virtual const std::string& Id() const = 0;
  virtual void SetId(const std::string& value) = 0;
  virtual std::int32_t Scores() const = 0;
  virtual void SetScores(std::int32_t value) = 0;
  virtual std::int32_t AvatarId() const = 0;
  virtual void SetAvatarId(std::int32_t value) = 0;
};

using EventCompetitionPlayerPtr = std::shared_ptr<IEventCompetitionPlayerModel>;

class EventCompetitionPlayerModel : public IEventCompetitionPlayerModel {
 public:
  EventCompetitionPlayerModel(std::string id, std::string name, std::int32_t scores, std::int32_t avatarId)
      : _id(std::move(id)), _name(std::move(name)), _scores(scores), _avatarId(avatarId) {}
  const std::string& Name() const override { return _name; }
  void SetName(const std::string& value) override { _name = value; }
  const std::string& Id() const override { return _id; }
  void SetId(const std::string& value) override { _id = value; }
  std::int32_t Scores() const override { return _scores; }
  void SetScores(std::int32_t value) override { _scores = value; }
  std::int32_t AvatarId() const override { return _avatarId; }
  void SetAvatarId(std::int32_t value) override { _avatarId = value; }

 private:
  std::string _id;
  std::string _name;
  std::int32_t _scores = 0;
  std::int32_t _avatarId = 0;
};

class IEventCompetitionPlayerFactory {
 public:
  virtual ~IEventCompetitionPlayerFactory() = default;
  virtual EventCompetitionPlayerPtr Create(const std::string& id, const std::string& name, std::int32_t scores,
                                           std::int32_t avatarId) = 0;
};

class EventCompetitionPlayerFactory : public IEventCompetitionPlayerFactory {
 public:
  EventCompetitionPlayerPtr Create(const std::string& id, const std::string& name, std::int32_t scores,
                                   std::int32_t avatarId) override {
    return std::make_shared<EventCompetitionPlayerModel>(id, name, scores, avatarId);
  }
};

// ---- configuration ----

// A key the text omits leaves 0 or no list. The four lists hold point totals.
struct BotsConfigData {
  std::int32_t _leaderboardUpdateCount = 0;
  std::int32_t _botsUpdateCount = 0;
  std::vector<std::int32_t> _firstPlaceRequireCompleteLevelsAtEventStart;
  std::vector<std::int32_t> _lastPlaceRequireCompleteLevelsAtEventStart;
  std::vector<std::int32_t> _firstPlaceRequireCompleteLevelsAtEventEnd;
  std::vector<std::int32_t> _lastPlaceRequireCompleteLevelsAtEventEnd;
  std::int32_t _playersInGroup = 0;
  std::vector<std::string> _names;
};

engine::Result<void> ReadConfig(const std::string& text, BotsConfigData& out);

class IBotsConfigDataProvider {
 public:
  virtual ~IBotsConfigDataProvider() = default;
  virtual std::int32_t LeaderboardUpdateCount() const = 0;
  virtual std::int32_t BotsUpdateCount() const = 0;
  virtual const std::vector<std::int32_t>& FirstPlaceRequireCompleteLevelsAtEventStart() const = 0;
  virtual const std::vector<std::int32_t>& LastPlaceRequireCompleteLevelsAtEventStart() const = 0;
  virtual const std::vector<std::int32_t>& FirstPlaceRequireCompleteLevelsAtEventEnd() const = 0;
  virtual const std::vector<std::int32_t>& LastPlaceRequireCompleteLevelsAtEventEnd() const = 0;
  virtual std::int32_t PlayersInGroup() const = 0;
  virtual const std::vector<std::string>& Names() const = 0;
};

// Reads the record once, in the home scene's data initialisation.
class BotsConfigDataProvider : public IBotsConfigDataProvider, public app::IDataInitializable {
 public:
  explicit BotsConfigDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(&configDatabase) {}
  // A fixed record (tests, benchmarks).
  explicit BotsConfigDataProvider(BotsConfigData data) : _data(std::move(data)) {}
  void Initialize() override;

  std::int32_t LeaderboardUpdateCount() const override { return _data._leaderboardUpdateCount; }
  std::int32_t BotsUpdateCount() const override { return _data._botsUpdateCount; }
  const std::vector<std::int32_t>& FirstPlaceRequireCompleteLevelsAtEventStart() const override {
    return _data._firstPlaceRequireCompleteLevelsAtEventStart;
  }
  const std::vector<std::int32_t>& LastPlaceRequireCompleteLevelsAtEventStart() const override {
    return _data._lastPlaceRequireCompleteLevelsAtEventStart;
  }
  const std::vector<std::int32_t>& FirstPlaceRequireCompleteLevelsAtEventEnd() const override {
    return _data._firstPlaceRequireCompleteLevelsAtEventEnd;
  }
  const std::vector<std::int32_t>& LastPlaceRequireCompleteLevelsAtEventEnd() const override {
    return _data._lastPlaceRequireCompleteLevelsAtEventEnd;
  }
  std::int32_t PlayersInGroup() const override { return _data._playersInGroup; }
  const std::vector<std::string>& Names() const override { return _data._names; }

 private:
  config::IConfigDatabase* _configDatabase = nullptr;
  BotsConfigData _data;
};

// ---- saved bots ----

struct BotData {
  std::string Name;
  std::int32_t Scores = 0;
  std::string Id;
  std::int32_t AvatarId = 0;
  std::int32_t UpdateOrder = 0;
  std::int64_t NextUpdateTime = 0;  // ticks; 0: due at once

  bool operator==(const BotData&) const = default;
};

struct BotsStorageData {
  std::int32_t DebuggedStepPercent = 0;
  bool IsDebuggedStepPercent = false;
  std::int32_t DebuggedLeaderboardUpdateCount = 0;
  bool IsDebuggedLeaderboardUpdateCount = false;
  std::int64_t SecondStageStartTime = 0;
  bool IsDebuggedPlayerLevel = false;
  std::int32_t DebuggedPlayerLevel = 0;
  std::vector<BotData> botDatas;
  std::int32_t FirstPlaceRequirePointsAtEventStart = 0;
  std::int32_t LastPlaceRequireCompleteLevelsAtEventStart = 0;
  std::int32_t FirstPlaceRequireCompleteLevelsAtEventEnd = 0;
  std::int32_t LastPlaceRequireCompleteLevelsAtEventEnd = 0;

  bool operator==(const BotsStorageData&) const = default;
};

bool ReadRecord(const std::string& text, BotsStorageData& out);
std::string WriteRecord(const BotsStorageData& record);

// The run-time companion of one bot: which update group it moves with and when it is due.
class IBotModel {
 public:
  virtual ~IBotModel() = default;
  virtual std::int32_t UpdateOrder() const = 0;
  virtual engine::DateTime NextUpdateTime() const = 0;
  virtual void SetNextUpdateTime(engine::DateTime time) = 0;
};

// A new model is due at once.
class BotModel : public IBotModel {
 public:
  BotModel(std::int32_t updateOrder, engine::DateTime nextUpdateTime = engine::DateTime::MinValue)
      : _updateOrder(updateOrder), _nextUpdateTime(nextUpdateTime) {}
  std::int32_t UpdateOrder() const override { return _updateOrder; }
  engine::DateTime NextUpdateTime() const override { return _nextUpdateTime; }
  void SetNextUpdateTime(engine::DateTime time) override { _nextUpdateTime = time; }

 private:
  std::int32_t _updateOrder;
  engine::DateTime _nextUpdateTime;
};

using OrderedBots = std::vector<std::pair<EventCompetitionPlayerPtr, BotModel>>;

class IBotsStorage {
 public:
  virtual ~IBotsStorage() = default;
  virtual std::int32_t DebuggedStepPercent() const = 0;
  virtual void SetDebuggedStepPercent(std::int32_t value) = 0;
  virtual bool IsDebuggedStepPercent() const = 0;
  virtual void SetIsDebuggedStepPercent(bool value) = 0;
  virtual std::int32_t DebuggedLeaderboardUpdateCount() const = 0;
  virtual void SetDebuggedLeaderboardUpdateCount(std::int32_t value) = 0;
  virtual bool IsDebuggedLeaderboardUpdateCount() const = 0;
  virtual void SetIsDebuggedLeaderboardUpdateCount(bool value) = 0;
  virtual std::int32_t DebuggedPlayerLevel() const = 0;
  virtual void SetDebuggedPlayerLevel(std::int32_t value) = 0;
  virtual bool IsDebuggedPlayerLevel() const = 0;
  virtual void SetIsDebuggedPlayerLevel(bool value) = 0;
  virtual std::int64_t SecondStageStartTime() const = 0;
  virtual void SetSecondStageStartTime(std::int64_t value) = 0;
  // In creation order; the player models are the saved bots' own.
  virtual OrderedBots& OrderedBotModels() = 0;
  virtual std::int32_t FirstPlaceRequirePointsAtEventStart() const = 0;
  virtual void SetFirstPlaceRequirePointsAtEventStart(std::int32_t value) = 0;
  virtual std::int32_t LastPlaceRequireCompleteLevelsAtEventStart() const = 0;
  virtual void SetLastPlaceRequireCompleteLevelsAtEventStart(std::int32_t value) = 0;
  virtual std::int32_t FirstPlaceRequireCompleteLevelsAtEventEnd() const = 0;
  virtual void SetFirstPlaceRequireCompleteLevelsAtEventEnd(std::int32_t value) = 0;
  virtual std::int32_t LastPlaceRequireCompleteLevelsAtEventEnd() const = 0;
  virtual void SetLastPlaceRequireCompleteLevelsAtEventEnd(std::int32_t value) = 0;
  virtual void AddBot(const EventCompetitionPlayerPtr& player, const BotModel& bot) = 0;
  virtual void ResetModels() = 0;
  // Copies every model's points and next update into the record; saves once.
  virtual void SetBotsDirty() = 0;
};

class BotsStorage : public storage::DataStorage<BotsStorageData>, public IBotsStorage {
 public:
  static constexpr const char* StorageKey = "BotsStorageData";
  BotsStorage() : DataStorage(StorageKey) {}

  std::int32_t DebuggedStepPercent() const override { return _data.DebuggedStepPercent; }
  void SetDebuggedStepPercent(std::int32_t value) override { Set(_data.DebuggedStepPercent, value); }
  bool IsDebuggedStepPercent() const override { return _data.IsDebuggedStepPercent; }
  void SetIsDebuggedStepPercent(bool value) override { Set(_data.IsDebuggedStepPercent, value); }
  std::int32_t DebuggedLeaderboardUpdateCount() const override { return _data.DebuggedLeaderboardUpdateCount; }
  void SetDebuggedLeaderboardUpdateCount(std::int32_t value) override {
    Set(_data.DebuggedLeaderboardUpdateCount, value);
  }
  bool IsDebuggedLeaderboardUpdateCount() const override { return _data.IsDebuggedLeaderboardUpdateCount; }
  void SetIsDebuggedLeaderboardUpdateCount(bool value) override { Set(_data.IsDebuggedLeaderboardUpdateCount, value); }
  std::int32_t DebuggedPlayerLevel() const override { return _data.DebuggedPlayerLevel; }
  void SetDebuggedPlayerLevel(std::int32_t value) override { Set(_data.DebuggedPlayerLevel, value); }
  bool IsDebuggedPlayerLevel() const override { return _data.IsDebuggedPlayerLevel; }
  void SetIsDebuggedPlayerLevel(bool value) override { Set(_data.IsDebuggedPlayerLevel, value); }
  std::int64_t SecondStageStartTime() const override { return _data.SecondStageStartTime; }
  void SetSecondStageStartTime(std::int64_t value) override { Set(_data.SecondStageStartTime, value); }
  OrderedBots& OrderedBotModels() override { return _bots; }
  std::int32_t FirstPlaceRequirePointsAtEventStart() const override {
    return _data.FirstPlaceRequirePointsAtEventStart;
  }
  void SetFirstPlaceRequirePointsAtEventStart(std::int32_t value) override {
    Set(_data.FirstPlaceRequirePointsAtEventStart, value);
  }
  std::int32_t LastPlaceRequireCompleteLevelsAtEventStart() const override {
    return _data.LastPlaceRequireCompleteLevelsAtEventStart;
  }
  void SetLastPlaceRequireCompleteLevelsAtEventStart(std::int32_t value) override {
    Set(_data.LastPlaceRequireCompleteLevelsAtEventStart, value);
  }
  std::int32_t FirstPlaceRequireCompleteLevelsAtEventEnd() const override {
    return _data.FirstPlaceRequireCompleteLevelsAtEventEnd;
  }
  void SetFirstPlaceRequireCompleteLevelsAtEventEnd(std::int32_t value) override {
    Set(_data.FirstPlaceRequireCompleteLevelsAtEventEnd, value);
  }
  std::int32_t LastPlaceRequireCompleteLevelsAtEventEnd() const override {
    return _data.LastPlaceRequireCompleteLevelsAtEventEnd;
  }
  void SetLastPlaceRequireCompleteLevelsAtEventEnd(std::int32_t value) override {
    Set(_data.LastPlaceRequireCompleteLevelsAtEventEnd, value);
  }
  void AddBot(const EventCompetitionPlayerPtr& player, const BotModel& bot) override;
  void ResetModels() override;
  void SetBotsDirty() override;

 protected:
  // Rebuilds the models from the saved bots: id and name both from the saved Name.
  void OnDataSet() override;

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  OrderedBots _bots;
};

// ---- debug overrides ----

// The tuning with the debug console's overrides laid over it.
class IProxyBotsConfigDataProvider : public IBotsConfigDataProvider {
 public:
  virtual std::int32_t PlayerLevel() const = 0;
  virtual void SetLeaderboardUpdateCount(std::int32_t value) = 0;
  virtual void SetStepPercent(std::int32_t value) = 0;
  virtual void SetPlayerLevel(std::int32_t value) = 0;
  virtual void ResetDebug() = 0;
};

class ProxyBotsConfigDataProvider : public IProxyBotsConfigDataProvider {
 public:
  ProxyBotsConfigDataProvider(IBotsConfigDataProvider& config, IBotsStorage& bots, IEventCompetitionStorage& storage)
      : _config(config), _bots(bots), _storage(storage) {}

  std::int32_t LeaderboardUpdateCount() const override;
  std::int32_t BotsUpdateCount() const override { return _config.BotsUpdateCount(); }
  const std::vector<std::int32_t>& FirstPlaceRequireCompleteLevelsAtEventStart() const override {
    return _config.FirstPlaceRequireCompleteLevelsAtEventStart();
  }
  const std::vector<std::int32_t>& LastPlaceRequireCompleteLevelsAtEventStart() const override {
    return _config.LastPlaceRequireCompleteLevelsAtEventStart();
  }
  const std::vector<std::int32_t>& FirstPlaceRequireCompleteLevelsAtEventEnd() const override {
    return _config.FirstPlaceRequireCompleteLevelsAtEventEnd();
  }
  const std::vector<std::int32_t>& LastPlaceRequireCompleteLevelsAtEventEnd() const override {
    return _config.LastPlaceRequireCompleteLevelsAtEventEnd();
  }
  std::int32_t PlayersInGroup() const override { return _config.PlayersInGroup(); }
  const std::vector<std::string>& Names() const override { return _config.Names(); }
  std::int32_t PlayerLevel() const override;
  void SetLeaderboardUpdateCount(std::int32_t value) override;
  void SetStepPercent(std::int32_t value) override;
  void SetPlayerLevel(std::int32_t value) override;
  void ResetDebug() override;

 private:
  IBotsConfigDataProvider& _config;
  IBotsStorage& _bots;
  IEventCompetitionStorage& _storage;
};

// ---- players and place ----

// The player's own entry carries this id: the device's identifier.
class IEventCompetitionPlayerIdentity {
 public:
  virtual ~IEventCompetitionPlayerIdentity() = default;
  virtual std::string PlayerId() = 0;
  virtual std::string PlayerName() = 0;
  virtual std::int32_t PlayerAvatarId() = 0;
  // Built-in avatar pictures; 0 when unknown.
  virtual std::int32_t AvatarsCount() = 0;
};

class IEventCompetitionPlayersProvider {
 public:
  virtual ~IEventCompetitionPlayersProvider() = default;
  // Brings the bots up to date, then the player's 0-based place in the ordered list of
  // bots and player, which `sortedPlayers` receives when given.
  virtual std::int32_t GetPlayerPlace(const std::string& id, std::vector<EventCompetitionPlayerPtr>* sortedPlayers) = 0;
};

class IEventCompetitionRatingController {
 public:
  virtual ~IEventCompetitionRatingController() = default;
  // Computes and stores the player's place; whether it differs from the stored one.
  virtual bool PlaceChanged() = 0;
  virtual bool PlaceChanged(std::int32_t position) const = 0;
};

class EventCompetitionRatingController : public IEventCompetitionRatingController {
 public:
  EventCompetitionRatingController(IEventCompetitionPlayersProvider& players, IEventCompetitionStorage& storage,
                                   IEventCompetitionPlayerIdentity& identity)
      : _players(players), _storage(storage), _identity(identity) {}
  bool PlaceChanged() override;
  bool PlaceChanged(std::int32_t position) const override;

 private:
  IEventCompetitionPlayersProvider& _players;
  IEventCompetitionStorage& _storage;
  IEventCompetitionPlayerIdentity& _identity;
};

// The seeded simulation. Its draws come from the game's shared generator, seeded with the
// run's start day, so the same run shows the same field on every device; every later
// user of that generator goes on from that seed.
class CompetitionBotsController : public IEventCompetitionPlayersProvider, public app::ICommonInitializable {
 public:
  static constexpr std::int32_t ScoresMultiple = 10;

  CompetitionBotsController(IBotsStorage& bots, IProxyBotsConfigDataProvider& config, IEventCompetitionStorage& storage,
                            IEventCompetitionConfigProvider& competitionConfig, economy::ICurrencyStorage& currency,
                            IEventCompetitionPlayerFactory& factory, IEventCompetitionPlayerIdentity& identity,
                            app::IDateTimeProvider& clock, storage::IStorageTransactions& transactions,
                            engine::IRandomSource& random);

  // Common initialisation of the home scene: the bots of the run, made when missing.
  void Initialize() override;
  std::int32_t GetPlayerPlace(const std::string& id, std::vector<EventCompetitionPlayerPtr>* sortedPlayers) override;

  // The pass of moment `moment` with the player's simulated points (the place query's
  // first half), for the debug console and tests.
  void UpdateBots(engine::DateTime moment, std::int32_t playerScores);

 private:
  void PopulateBotModels();
  float Draw(float min, float max);
  // The player's estimated position among `bots` bots between the last and first place's
  // current points.
  static float GetPlayerPosition(float last, float first, std::int32_t bots, std::int32_t playerScores);
  // `count` points drawn between the two places, seeded with the run's start day.
  std::vector<float> GetStepsBetweenPositions(std::int32_t count, float last, float first);
  // Those points as whole numbers, ascending: the bots' targets.
  std::vector<std::int32_t> GetScores(std::int32_t count, float last, float first);

  IBotsStorage& _bots;
  IProxyBotsConfigDataProvider& _config;
  IEventCompetitionStorage& _storage;
  IEventCompetitionConfigProvider& _competitionConfig;
  economy::ICurrencyStorage& _currency;
  IEventCompetitionPlayerFactory& _factory;
  IEventCompetitionPlayerIdentity& _identity;
  app::IDateTimeProvider& _clock;
  storage::IStorageTransactions& _transactions;
  engine::IRandomSource& _random;
};

// ---- the run's start ----

// Empties the bots at a run's start and picks the second stage's four bounds and start
// time when it begins.
class CompetitionStartHandler : public engine::IDisposable {
 public:
  CompetitionStartHandler(IEventCompetitionController& controller, IBotsStorage& bots, IBotsConfigDataProvider& config,
                          app::IDateTimeProvider& clock, storage::IStorageTransactions& transactions,
                          engine::IRandomSource& random);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnCompetitionSecondStageStart();

  IBotsStorage& _bots;
  IBotsConfigDataProvider& _config;
  app::IDateTimeProvider& _clock;
  storage::IStorageTransactions& _transactions;
  engine::IRandomSource& _random;
  engine::SubscriptionBag _subscriptions;
};

// The day of the year (1 to 366) that seeds a run's draws.
std::int32_t DayOfYear(engine::DateTime date);

}  // namespace events
