#include "events/train/scene/train_progress_bar.h"

#include <algorithm>

#include "contracts/audio/common_audio.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/scene/template_library.h"
#include "events/train/model/event_train_storage.h"
#include "ui/progress_bar/progress_bar.h"

namespace events {

void TrainProgressBarController::Initialize() {
  for (Box& box : _boxes) {
    box.tap.Reset();
    box.item->Destroy();
  }
  _boxes.clear();
  const auto* levels = _storage.Levels();
  _bar.Initialize(static_cast<float>(_storage.LastAnimatedProgress()), static_cast<float>(levels ? levels->size() : 0));
  const auto* rewards = _storage.RewardDatas();
  if (!rewards) return;
  for (std::size_t i = 0; i < rewards->size(); ++i) {
    const RewardStoredData& reward = (*rewards)[i];
    if (_storage.LastRewardedProgress() >= reward.Progress) continue;
    std::shared_ptr<meta::IRewardProgressBoxItem> item = _boxFactory.Create(i);
    if (!item) continue;
    if (engine::GameObject* parent = _bar.RewardParent())
      item->SetParent(parent, _bar.GetPosition(static_cast<float>(reward.Progress)));
    meta::ProgressRewardItem content;
    content._progress = reward.Progress;
    content._visualDataTypeId = economy::EVisualDataTypeId::EventTrain;
    content._rewards = reward.Items.value_or(std::vector<economy::CurrencyItemData>{});
    Box box{item, std::move(content), {}};
    const std::vector<economy::CurrencyItemData> items = box.reward.Rewards();
    box.tap = item->OnClick.Subscribe([this, items](meta::IRewardProgressBoxItem& tapped) {
      _audio.PlaySound(contracts::ECommonAudio::TAP);
      _bubble.ShowBubbleWithText(&items, tapped.Position(), "", "");
    });
    _boxes.push_back(std::move(box));
  }
}

const TrainProgressBarController::Box* TrainProgressBarController::Find(std::int32_t progress) const {
  const auto it = std::find_if(_boxes.begin(), _boxes.end(),
                               [progress](const Box& box) { return box.reward.Progress() == progress; });
  return it == _boxes.end() ? nullptr : &*it;
}

bool TrainProgressBarController::TryRemoveRewardBox(std::int32_t index) {
  const auto it =
      std::find_if(_boxes.begin(), _boxes.end(), [index](const Box& box) { return box.reward.Progress() == index; });
  if (it == _boxes.end()) return false;
  std::shared_ptr<meta::IRewardProgressBoxItem> item = it->item;
  _boxes.erase(it);
  item->Destroy();
  return true;
}

void TrainProgressBarController::AnimateProgress(float animatedValue, std::function<void()> onFinish) {
  _bar.SetAnimateValue(animatedValue, std::move(onFinish));
}

void TrainProgressBarController::WiggleBox(std::int32_t index, std::function<void()> onDone) {
  if (const Box* box = Find(index)) {
    box->item->PlayWiggle(std::move(onDone));
    return;
  }
  if (onDone) onDone();
}

const meta::ProgressRewardItem* TrainProgressBarController::RewardAt(std::int32_t index) const {
  const Box* box = Find(index);
  return box ? &box->reward : nullptr;
}

void TrainProgressBarController::Dispose() {
  for (Box& box : _boxes) box.tap.Reset();
  _boxes.clear();
}

void EventTrainProgressBarView::BindView(std::string_view templateName) {
  _bar = &engine::BindChildComponent<ui::RewardProgressBarView>(Owner(), "ProgressBar", templateName);
}

void EventTrainProgressBarPanel::OnBeforeShow() {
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
