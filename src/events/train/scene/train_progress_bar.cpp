/*
 * Lays out the train's reward bar from the stored run: its start value, its length and the boxes
 * still to be won. The panel asks the builder for the bar on its first show, and the controller
 * fills it from the storage.
 */
#include "events/train/scene/train_progress_bar.h"

#include <algorithm>

#include "engine/scene/template_library.h"
#include "events/train/model/event_train_storage.h"
#include "ui/progress_bar/progress_bar.h"

namespace events {

void TrainProgressBarController::Initialize() {
  // Boxes of an earlier call go first, so a repeated call does not double them.
  _boxes.Clear();
  const auto* levels = _storage.Levels();
  _bar.Initialize(static_cast<float>(_storage.LastAnimatedProgress()), static_cast<float>(levels ? levels->size() : 0));
  const auto* rewards = _storage.RewardDatas();
  if (!rewards) return;
  for (std::size_t i = 0; i < rewards->size(); ++i) {
    const RewardStoredData& reward = (*rewards)[i];
    // A box paid in this run never comes back.
    if (_storage.LastRewardedProgress() >= reward.Progress) continue;
    meta::ProgressRewardItem content;
    content._progress = reward.Progress;
    content._visualDataTypeId = economy::EVisualDataTypeId::EventTrain;
    content._rewards = reward.Items.value_or(std::vector<economy::CurrencyItemData>{});
    // The key is the place in the full reward list, not among the boxes kept: with three rewards
    // and the first one paid, the keys are 1 and 2.
    _boxes.Add(i, std::move(content));
  }
}

void EventTrainProgressBarView::BindView(std::string_view templateName) {
  _bar = &engine::BindChildComponent<ui::RewardProgressBarView>(Owner(), "ProgressBar", templateName);
}

void EventTrainProgressBarPanel::OnBeforeShow() {
  // Later shows keep the bar and boxes already built.
  if (_isBuilded) return;
  _isBuilded = true;
  _builder.Build(_view.Bar());
}

void RegisterEventTrainProgressBarComponents(engine::TemplateLibrary& templates) {
  if (templates.HasComponentType("EventTrainProgressBarView")) return;
  templates.RegisterComponent("EventTrainProgressBarView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventTrainProgressBarView>();
                              });
}

}  // namespace events
