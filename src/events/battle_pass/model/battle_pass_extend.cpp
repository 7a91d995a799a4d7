/*
 * Presents the running season through the interface the extend offers use. It keeps no season
 * data: the finish date is read from storage on each call, a longer finish goes through the time
 * controller, and the points modifier goes straight to storage. The launcher's finish event is
 * passed on as this object's own.
 */
#include "events/battle_pass/model/battle_pass_extend.h"

#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/model/battle_pass_season.h"
#include "events/battle_pass/model/battle_pass_storage.h"

namespace events {

BattlePassExtendableSeason::BattlePassExtendableSeason(IBattlePassStorage& storage,
                                                       IBattlePassTimeController& timeController,
                                                       IBattlePassEventLauncher& launcher,
                                                       IEventBattlePassAnalyticsHelper& analytics)
    : _storage(storage), _timeController(timeController), _analytics(analytics) {
  // The launcher is not stored: the subscription is the only tie to it, and its handler captures
  // this object, so it must not outlive it.
  _eventFinish = launcher.OnEventFinish.Subscribe([this] { OnEventFinish.Raise(); });
}

engine::DateTime BattlePassExtendableSeason::FinishDate() const { return _storage.FinishDate(); }

void BattlePassExtendableSeason::AddFinishDate(std::int32_t hours) { _timeController.AddFinishDate(hours); }

void BattlePassExtendableSeason::SetPointsModifier(std::int32_t modifier) { _storage.SetPointsModifier(modifier); }

void BattlePassExtendableSeason::WriteEventProgress(contracts::AnalyticsParameters& data) {
  _analytics.WriteEventProgress(data);
}

void BattlePassExtendableSeason::Dispose() {
  // The incoming event is cut before the outgoing listeners are cleared.
  _eventFinish.Reset();
  OnEventFinish.Clear();
}

}  // namespace events
