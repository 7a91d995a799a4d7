// A place query of the competition's second stage with 50 opponents, after the game was
// closed for a day and for a month: every opponent brought up to date, sorted and the
// record saved through the save layer, as the panel, the leaderboard and the rewards ask it. CPU time, medians.
#include <benchmark/benchmark.h>

#include <any>
#include <fstream>
#include <sstream>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/text_config_database.h"
#include "economy/currencies/currency_storage.h"
#include "engine/core/random.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_storage.h"
#include "fakes/counting_save_layer.h"
#include "startup/fetchables_condition_fakes.h"
#include "storage/player_records.h"

namespace {

using namespace events;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class StillClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now{2027, 3, 1, 12, 0};
};

class BenchIdentity : public IEventCompetitionPlayerIdentity {
 public:
  std::string PlayerId() override { return "device"; }
  std::string PlayerName() override { return "Player"; }
  std::int32_t PlayerAvatarId() override { return 0; }
  std::int32_t AvatarsCount() override { return 8; }
};

// The shipped tuning with 50 opponents, and the shipped competition record.
struct Field {
  Field() {
    save.Load({&storage, &botsStorage, &currencies});
    BotsConfigData bots;
    if (!ReadConfig(ReadText(DINER_CONTENT_DIR "/config/defaults/EventCompetitionBots.json"), bots)) std::abort();
    bots._playersInGroup = 50;
    for (int i = static_cast<int>(bots._names.size()); i < 50; ++i) bots._names.push_back("Guest" + std::to_string(i));
    botsConfig = std::make_unique<BotsConfigDataProvider>(std::move(bots));
    proxy = std::make_unique<ProxyBotsConfigDataProvider>(*botsConfig, botsStorage, storage);
    EventCompetitionConfigData record;
    if (!ReadConfig(ReadText(DINER_CONTENT_DIR "/config/defaults/EventCompetition.json"), record)) std::abort();
    config.SetRecord(std::move(record));
    controller = std::make_unique<CompetitionBotsController>(botsStorage, *proxy, storage, config, currencies, factory,
                                                             identity, clock, save.transactions, random);
    // A run of five weeks in its second stage from now, the player halfway up the field.
    storage.SetEventRunning(true);
    storage.SetEventStartTime(clock.now);
    storage.SetEventFinishTime(clock.now.AddDays(35));
    storage.SetCurrentStage(1);
    storage.SetEventState(EEventCompetitionState::SecondStageScoring);
    currencies.SetCurrency(economy::ECurrencyType::CompetitionEventScore, 600);
    botsStorage.SetFirstPlaceRequirePointsAtEventStart(350);
    botsStorage.SetLastPlaceRequireCompleteLevelsAtEventStart(150);
    botsStorage.SetFirstPlaceRequireCompleteLevelsAtEventEnd(2000);
    botsStorage.SetLastPlaceRequireCompleteLevelsAtEventEnd(300);
    botsStorage.SetSecondStageStartTime(clock.now.Ticks());
    controller->GetPlayerPlace(identity.PlayerId(), nullptr);
    start = botsStorage.Data();
  }

  StillClock clock;
  app::TimeParser parser;
  config::testing::TextConfigDatabase database;
  storage::PlayerProgressStorage progress;
  condition_fakes::FakeFetchables fetchables;
  EventCompetitionStorage storage;
  BotsStorage botsStorage;
  economy::CurrencyStorage currencies;
  // The game's save layer over a store in memory: each query's record is written as the
  // game writes it.
  fakes::SaveLayer save;
  EventCompetitionPlayerFactory factory;
  BenchIdentity identity;
  // Seeded: every run draws the same field.
  engine::SharedRandom random{1};
  EventCompetitionConfigProvider config{database, parser, clock, progress, fetchables, storage};
  std::unique_ptr<BotsConfigDataProvider> botsConfig;
  std::unique_ptr<ProxyBotsConfigDataProvider> proxy;
  std::unique_ptr<CompetitionBotsController> controller;
  BotsStorageData start;
};

void BM_PlaceQueryAfterDaysAway(benchmark::State& state) {
  Field field;
  const engine::DateTime begun = field.clock.now;
  std::vector<EventCompetitionPlayerPtr> sorted;
  for (auto _ : state) {
    state.PauseTiming();
    field.botsStorage.SetData(std::any(field.start));
    field.clock.now = begun.AddDays(static_cast<double>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(field.controller->GetPlayerPlace(field.identity.PlayerId(), &sorted));
  }
}
BENCHMARK(BM_PlaceQueryAfterDaysAway)->ArgName("days")->Arg(1)->Arg(30)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
