#pragma once
// The rules that read the rate-the-game request's showings.

#include <cstdint>
#include <optional>

#include "app/game_time.h"
#include "config/conditions/condition_kinds.h"
#include "meta/profile/feedback_state_storage.h"

namespace engine::di {
class Scope;
}

namespace meta {

// Only MoreThan: now is past the last showing plus Value0 days.
class FeedbackCooldownDaysCondition : public config::ConditionOf<config::EConditionType::FeedbackCooldownDays> {
 public:
  FeedbackCooldownDaysCondition(app::IDateTimeProvider& dateTimeProvider, IFeedbackStateStorage& feedbackStateStorage)
      : _dateTimeProvider(dateTimeProvider), _feedbackStateStorage(feedbackStateStorage) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  app::IDateTimeProvider& _dateTimeProvider;
  IFeedbackStateStorage& _feedbackStateStorage;
};

class FeedbackShownCountCondition
    : public config::ComparedCondition<config::EConditionType::FeedbackShownCount, IFeedbackStateStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(IFeedbackStateStorage& feedbackStateStorage,
                                   const config::ConditionData& data) override;
};

// Home scenes, with the meta rule kinds: the two kinds above. Needs IFeedbackStateStorage,
// IDateTimeProvider and the comparer.
void FeedbackConditionsInstaller(engine::di::Scope& scope);

}  // namespace meta
