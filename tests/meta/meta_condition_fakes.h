/*
 * Stands in for the quest progress and the feedback storage that conditions read, so a test sets
 * plain fields and the conditions answer from them. QuestFacts and FeedbackFacts each hold one
 * fake; Bind puts that instance into a scope under its interface, and Install adds the conditions
 * that ask for it.
 */
#pragma once
// The story's progress and the rate-the-game request as their rules read them.

#include <cstdint>
#include <vector>

#include "engine/di/container.h"
#include "meta/profile/feedback_conditions.h"
#include "meta/profile/feedback_state_storage.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_conditions.h"
#include "meta/quest_test_bases.h"

namespace condition_fakes {

class FakeQuestProvider : public quest_test_bases::QuestComplitedProviderBase {
 public:
  // Both limits are inclusive: with PassedUpTo at 12, quest 12 counts as completed and 13 does
  // not. At the default 0 no positive number does.
  bool IsQuestComplited(std::int32_t questNumber) const override {
    AskedCompleted.push_back(questNumber);
    return questNumber <= PassedUpTo;
  }
  bool IsQuestCompletedPreviously(std::int32_t questNumber) const override {
    AskedPreviously.push_back(questNumber);
    return questNumber <= PreviouslyUpTo;
  }

  std::int32_t PassedUpTo = 0;
  std::int32_t PreviouslyUpTo = 0;
  // Mutable because const queries write to them; they keep every number asked, in order, repeats
  // included.
  mutable std::vector<std::int32_t> AskedCompleted;
  mutable std::vector<std::int32_t> AskedPreviously;
};

class FakeFeedbackStorage : public meta::IFeedbackStateStorage {
 public:
  engine::DateTime LastShowTime() const override { return LastShow; }
  std::int32_t ShownCount() const override { return Shown; }
  bool FeedbackGiven() const override { return Given; }
  void SetLastShowTime(engine::DateTime value) override { LastShow = value; }
  void SetShownCount(std::int32_t value) override { Shown = value; }
  void SetFeedbackGiven(bool value) override { Given = value; }

  // MinValue stands for a request that was never shown.
  engine::DateTime LastShow = engine::DateTime::MinValue;
  std::int32_t Shown = 0;
  bool Given = false;
};

struct QuestFacts {
  FakeQuestProvider quests;
  void Bind(engine::di::Scope& scope) { scope.BindInstance(quests).As<meta::IQuestComplitedProvider>(); }
  static void Install(engine::di::Scope& scene) { meta::QuestConditionsInstaller(scene); }
};

struct FeedbackFacts {
  FakeFeedbackStorage feedback;
  void Bind(engine::di::Scope& scope) { scope.BindInstance(feedback).As<meta::IFeedbackStateStorage>(); }
  static void Install(engine::di::Scope& scene) { meta::FeedbackConditionsInstaller(scene); }
};

}  // namespace condition_fakes
