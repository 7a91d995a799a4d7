#pragma once
// The running season as the extend offers see it: its finish, moved later by a bought
// offer, the points multiplier the offer sets, the end of its time and its analytics keys.

#include "shop/extend_offers/extend_offer_controller.h"

namespace events {

class IBattlePassStorage;
class IBattlePassTimeController;
class IBattlePassEventLauncher;
class IEventBattlePassAnalyticsHelper;

class BattlePassExtendableSeason : public shop::IExtendableSeason, public engine::IDisposable {
 public:
  BattlePassExtendableSeason(IBattlePassStorage& storage, IBattlePassTimeController& timeController,
                             IBattlePassEventLauncher& launcher, IEventBattlePassAnalyticsHelper& analytics);
  engine::DateTime FinishDate() const override;
  void AddFinishDate(std::int32_t hours) override;
  void SetPointsModifier(std::int32_t modifier) override;
  void WriteEventProgress(contracts::AnalyticsParameters& data) override;
  void Dispose() override;

 private:
  IBattlePassStorage& _storage;
  IBattlePassTimeController& _timeController;
  IEventBattlePassAnalyticsHelper& _analytics;
  engine::Subscription _eventFinish;
};

}  // namespace events
