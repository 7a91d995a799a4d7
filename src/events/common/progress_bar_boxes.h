#pragma once
// The reward boxes standing on an event's progress bar, each at the progress of the
// reward it holds: placed on the bar, a tap showing what a box holds in the reward bubble,
// and found, wiggled and taken off by that progress (the first box standing there).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "meta/quests/day_settings.h"

namespace contracts {
class ICommonAudioController;
}
namespace economy {
class IRewardBubbleController;
}
namespace meta {
class IRewardProgressBoxFactory;
class IRewardProgressBoxItem;
}  // namespace meta
namespace ui {
class IRewardProgressBar;
}

namespace events {

class ProgressBarBoxes {
 public:
  ProgressBarBoxes(ui::IRewardProgressBar& bar, meta::IRewardProgressBoxFactory& boxFactory,
                   economy::IRewardBubbleController& bubble, contracts::ICommonAudioController& audio)
      : _bar(bar), _boxFactory(boxFactory), _bubble(bubble), _audio(audio) {}

  // A box from the template at `templateIndex` for `reward`, at its progress on the bar;
  // nothing when the box cannot be made.
  void Add(std::size_t templateIndex, meta::ProgressRewardItem reward);
  bool Has(std::int32_t progress) const { return Find(progress) != nullptr; }
  // Destroys the box; false when none stands there.
  bool Remove(std::int32_t progress);
  // `onDone` once the wiggle ends, at once without a box there.
  void Wiggle(std::int32_t progress, std::function<void()> onDone) const;
  const meta::ProgressRewardItem* RewardAt(std::int32_t progress) const;
  std::size_t Count() const { return _boxes.size(); }
  // Every box destroyed.
  void Clear();
  // Every box let go, its tap no longer heard (the scene destroys them).
  void Release();

 private:
  struct Box {
    std::shared_ptr<meta::IRewardProgressBoxItem> item;
    meta::ProgressRewardItem reward;
    engine::Subscription tap;
  };
  const Box* Find(std::int32_t progress) const;

  ui::IRewardProgressBar& _bar;
  meta::IRewardProgressBoxFactory& _boxFactory;
  economy::IRewardBubbleController& _bubble;
  contracts::ICommonAudioController& _audio;
  std::vector<Box> _boxes;
};

}  // namespace events
