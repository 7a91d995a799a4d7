#pragma once
// Analytics of the story cutscenes: "sceneStart", "sceneSkip" and "viewDialog", sent
// while a feature that announces its cutscenes (quest tasks, the intro, ...) has one
// under way.

#include <cstdint>
#include <memory>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"

namespace economy {
class ICurrencyStorage;
}

namespace meta {

class MetaCutscenesAnalyticsHandler : public engine::IDisposable {
 public:
  MetaCutscenesAnalyticsHandler(std::vector<contracts::ICutsceneAnalyticsEventSender*> cutsceneAnalyticsSenderList,
                                contracts::ICutscenesController& cutscenesController,
                                contracts::IAnalyticsMediator& analyticsMediator,
                                contracts::ICommonAnalyticsHelper& analyticsHelper,
                                economy::ICurrencyStorage& currencyStorage,
                                contracts::EventProgressHelpers events = {});
  void Dispose() override;

  // The count of Dialog and ShowBubble steps up to `stepIndex`, that step included;
  // over all steps when the index is negative or past the end.
  static std::int64_t CalculateDialogIndex(const contracts::ICutsceneData& cutscene, int stepIndex);

 private:
  void Track();
  void Untrack();
  void OnStart(const contracts::CutsceneDataPtr& cutscene);
  void OnSkip(const contracts::CutsceneDataPtr& cutscene, int stepIndex);
  void OnStepChanged(const contracts::CutsceneDataPtr& cutscene, int stepIndex, contracts::ECutsceneStepType type);
  void WriteCutSceneIdenticalData(contracts::AnalyticsParameters& parameters);

  std::vector<contracts::ICutsceneAnalyticsEventSender*> _cutsceneAnalyticsSenderList;
  contracts::ICutscenesController& _cutscenesController;
  contracts::IAnalyticsMediator& _analyticsMediator;
  contracts::ICommonAnalyticsHelper& _analyticsHelper;
  economy::ICurrencyStorage& _currencyStorage;
  contracts::EventProgressHelpers _events;
  engine::SubscriptionBag _senders;
  // One following of the controller per announced start not yet finished: two starts
  // without a finish between them report each cutscene event twice.
  std::vector<std::unique_ptr<engine::SubscriptionBag>> _controller;
};

}  // namespace meta
