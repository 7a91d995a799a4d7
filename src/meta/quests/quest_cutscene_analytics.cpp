/*
 * Reports cutscene starts, skips and dialog steps to analytics, but only while a sender has a
 * cutscene announced. A sender's start event makes Track subscribe to the cutscenes controller,
 * its finish event makes Untrack drop the latest subscriptions, and the handlers turn controller
 * events into reports. A sender therefore has to announce its start before the controller raises
 * OnStart, or the sceneStart report is missed.
 */
#include "meta/quests/quest_cutscene_analytics.h"

#include <string>

#include "economy/currencies/currency.h"

namespace meta {

using contracts::AnalyticsParameters;
using contracts::CutsceneDataPtr;
using contracts::ECutsceneStepType;

MetaCutscenesAnalyticsHandler::MetaCutscenesAnalyticsHandler(
    std::vector<contracts::ICutsceneAnalyticsEventSender*> cutsceneAnalyticsSenderList,
    contracts::ICutscenesController& cutscenesController, contracts::IAnalyticsMediator& analyticsMediator,
    contracts::ICommonAnalyticsHelper& analyticsHelper, economy::ICurrencyStorage& currencyStorage,
    contracts::EventProgressHelpers events)
    : _cutsceneAnalyticsSenderList(std::move(cutsceneAnalyticsSenderList)),
      _cutscenesController(cutscenesController),
      _analyticsMediator(analyticsMediator),
      _analyticsHelper(analyticsHelper),
      _currencyStorage(currencyStorage),
      _events(std::move(events)) {
  for (contracts::ICutsceneAnalyticsEventSender* sender : _cutsceneAnalyticsSenderList) {
    if (!sender) continue;
    _senders += sender->OnCutSceneStart.Subscribe([this] { Track(); });
    _senders += sender->OnCutSceneFinish.Subscribe([this] { Untrack(); });
  }
}

void MetaCutscenesAnalyticsHandler::Track() {
  // One bag per announced start, held by pointer so that the vector can grow without moving the
  // bag itself. Two overlapping starts need two finishes before listening stops.
  auto bag = std::make_unique<engine::SubscriptionBag>();
  *bag += _cutscenesController.OnStart.Subscribe([this](const CutsceneDataPtr& c) { OnStart(c); });
  *bag += _cutscenesController.OnSkip.Subscribe([this](const CutsceneDataPtr& c, int i) { OnSkip(c, i); });
  *bag += _cutscenesController.OnCutSceneStepChanged.Subscribe(
      [this](const CutsceneDataPtr& c, int i, ECutsceneStepType t) { OnStepChanged(c, i, t); });
  _controller.push_back(std::move(bag));
}

void MetaCutscenesAnalyticsHandler::Untrack() {
  // Listening stops through the bag's destruction; a finish with no start before it finds the list
  // empty and changes nothing.
  if (!_controller.empty()) _controller.pop_back();
}

// Counts dialogs and bubbles up to and including the step itself: for dialog, other, bubble,
// dialog, index 2 gives 2 and index 3 gives 3. A negative index, or one past the end, counts the
// whole cutscene.
std::int64_t MetaCutscenesAnalyticsHandler::CalculateDialogIndex(const contracts::ICutsceneData& cutscene,
                                                                 int stepIndex) {
  std::int64_t count = 0;
  const auto& steps = cutscene.Steps();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i]) {
      const ECutsceneStepType type = steps[i]->StepType();
      if (type == ECutsceneStepType::Dialog || type == ECutsceneStepType::ShowBubble) ++count;
    }
    // Kept outside the null check, so that an empty step at `stepIndex` still ends the count.
    if (stepIndex >= 0 && i == static_cast<std::size_t>(stepIndex)) break;
  }
  return count;
}

// Shared by the start and skip reports, so that both carry the same set of keys; a key added here
// reaches both.
void MetaCutscenesAnalyticsHandler::WriteCutSceneIdenticalData(AnalyticsParameters& parameters) {
  using CutsceneKeys = contracts::ELiveEventKeys;
  contracts::WriteLiveEventKeys(
      _analyticsHelper, _events, parameters,
      {CutsceneKeys::StoryLevel, CutsceneKeys::LevelName, CutsceneKeys::Cohort, CutsceneKeys::Attempt,
       CutsceneKeys::StoryProgress, CutsceneKeys::WinStreak, CutsceneKeys::Competition, CutsceneKeys::SandboxChainName,
       CutsceneKeys::DuckChainName, CutsceneKeys::BattlePass});
}

void MetaCutscenesAnalyticsHandler::OnStart(const CutsceneDataPtr& cutscene) {
  if (!cutscene) return;
  AnalyticsParameters parameters;
  parameters["sceneId"] = cutscene->Name();
  parameters["Star"] = static_cast<std::int64_t>(_currencyStorage.GetCurrency(economy::ECurrencyType::Star));
  WriteCutSceneIdenticalData(parameters);
  _analyticsMediator.ReportEvent("sceneStart", parameters);
}

void MetaCutscenesAnalyticsHandler::OnSkip(const CutsceneDataPtr& cutscene, int stepIndex) {
  if (!cutscene) return;
  AnalyticsParameters parameters;
  parameters["sceneId"] = cutscene->Name();
  parameters["dialogId"] = CalculateDialogIndex(*cutscene, stepIndex);
  WriteCutSceneIdenticalData(parameters);
  _analyticsMediator.ReportEvent("sceneSkip", parameters);
}

void MetaCutscenesAnalyticsHandler::OnStepChanged(const CutsceneDataPtr& cutscene, int stepIndex,
                                                  ECutsceneStepType type) {
  // Lets through the same two types that CalculateDialogIndex counts, so a reported step is
  // included in its own dialogId.
  if (!cutscene || (type != ECutsceneStepType::Dialog && type != ECutsceneStepType::ShowBubble)) return;
  AnalyticsParameters parameters;
  parameters["sceneId"] = cutscene->Name();
  parameters["dialogId"] = CalculateDialogIndex(*cutscene, stepIndex);
  contracts::WriteLiveEventKeys(_analyticsHelper, _events, parameters,
                                {contracts::ELiveEventKeys::StoryLevel, contracts::ELiveEventKeys::LevelName,
                                 contracts::ELiveEventKeys::Attempt});
  _analyticsMediator.ReportEvent("viewDialog", parameters);
}

// The handlers in both lists capture `this`, so they must be gone before the object is.
void MetaCutscenesAnalyticsHandler::Dispose() {
  _controller.clear();
  _senders.Clear();
}

}  // namespace meta
