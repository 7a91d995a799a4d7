/*
 * Keeps the boxes in the order they were added and searches them for an exact progress, so of two
 * at one progress the later is reached only once the first is removed. Add wires each tap to the
 * bubble; Clear and Release both end the taps, but only Clear destroys the items.
 */
#include "events/common/progress_bar_boxes.h"

#include <algorithm>
#include <utility>

#include "contracts/audio/common_audio.h"
#include "economy/reward_ui/reward_bubble.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "ui/progress_bar/progress_bar.h"

namespace events {

void ProgressBarBoxes::Add(std::size_t templateIndex, meta::ProgressRewardItem reward) {
  std::shared_ptr<meta::IRewardProgressBoxItem> item = _boxFactory.Create(templateIndex);
  if (!item) return;
  if (engine::GameObject* parent = _bar.RewardParent())
    item->SetParent(parent, _bar.GetPosition(static_cast<float>(reward.Progress())));
  Box box{item, std::move(reward), {}};
  // The tap handler holds its own copy of the items, because the box moves into the vector below
  // and moves again when the vector grows or an earlier box is erased.
  const std::vector<economy::CurrencyItemData> items = box.reward.Rewards();
  box.tap = item->OnClick.Subscribe([this, items](meta::IRewardProgressBoxItem& tapped) {
    _audio.PlaySound(contracts::ECommonAudio::TAP);
    _bubble.ShowBubbleWithText(&items, tapped.Position(), "", "");
  });
  _boxes.push_back(std::move(box));
}

const ProgressBarBoxes::Box* ProgressBarBoxes::Find(std::int32_t progress) const {
  const auto it = std::find_if(_boxes.begin(), _boxes.end(),
                               [progress](const Box& box) { return box.reward.Progress() == progress; });
  return it == _boxes.end() ? nullptr : &*it;
}

bool ProgressBarBoxes::Remove(std::int32_t progress) {
  const auto it = std::find_if(_boxes.begin(), _boxes.end(),
                               [progress](const Box& box) { return box.reward.Progress() == progress; });
  if (it == _boxes.end()) return false;
  // Keeps the item alive past the erase, which invalidates the iterator, so Destroy still has an
  // object to act on.
  std::shared_ptr<meta::IRewardProgressBoxItem> item = it->item;
  _boxes.erase(it);
  item->Destroy();
  return true;
}

void ProgressBarBoxes::Wiggle(std::int32_t progress, std::function<void()> onDone) const {
  if (const Box* box = Find(progress)) {
    box->item->PlayWiggle(std::move(onDone));
    return;
  }
  if (onDone) onDone();
}

// The pointer leads into the vector, so do not hold it across Add, Remove, Clear or Release.
const meta::ProgressRewardItem* ProgressBarBoxes::RewardAt(std::int32_t progress) const {
  const Box* box = Find(progress);
  return box ? &box->reward : nullptr;
}

void ProgressBarBoxes::Clear() {
  for (Box& box : _boxes) {
    box.tap.Reset();
    box.item->Destroy();
  }
  _boxes.clear();
}

void ProgressBarBoxes::Release() {
  for (Box& box : _boxes) box.tap.Reset();
  _boxes.clear();
}

}  // namespace events
