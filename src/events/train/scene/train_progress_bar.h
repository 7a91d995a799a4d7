#pragma once
// The train scene's progress bar: the levels won out of the run's chain, with a reward
// box standing at the progress of each reward not yet paid. A tapped box shows what it
// holds. The bar is laid out the first time its panel shows, on the progress already
// shown; the start sequence fills it and pays the box at the new progress.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "events/common/progress_bar_boxes.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/window_base.h"

namespace contracts {
class ICommonAudioController;
}
namespace economy {
class IRewardBubbleController;
}
namespace engine {
class TemplateLibrary;
}
namespace ui {
class IRewardProgressBar;
class RewardProgressBarView;
}  // namespace ui

namespace events {

class IEventTrainStorage;

class TrainProgressBarController : public meta::IRewardProgressBarController, public engine::IDisposable {
 public:
  TrainProgressBarController(IEventTrainStorage& storage, ui::IRewardProgressBar& bar,
                             meta::IRewardProgressBoxFactory& boxFactory, economy::IRewardBubbleController& bubble,
                             contracts::ICommonAudioController& audio)
      : _storage(storage), _bar(bar), _boxes(bar, boxFactory, bubble, audio) {}

  // The bar at the progress last shown, and a box for every reward above the last paid.
  void Initialize() override;
  bool HaveRewardBox(std::int32_t index) const override { return _boxes.Has(index); }
  bool TryRemoveRewardBox(std::int32_t index) override { return _boxes.Remove(index); }
  void ResetProgresBar() override { _bar.SetValue(0.0f); }
  void AnimateProgress(float animatedValue, std::function<void()> onFinish) override {
    _bar.SetAnimateValue(animatedValue, std::move(onFinish));
  }
  void LockRewards() override {}
  void UnlockRewards() override {}
  void HideRewards() override {}
  // At once without a box at that progress.
  void WiggleBox(std::int32_t index, std::function<void()> onDone) override { _boxes.Wiggle(index, std::move(onDone)); }
  const meta::ProgressRewardItem* RewardAt(std::int32_t index) const override { return _boxes.RewardAt(index); }
  void Dispose() override { _boxes.Release(); }

  std::size_t BoxCount() const { return _boxes.Count(); }

 private:
  IEventTrainStorage& _storage;
  ui::IRewardProgressBar& _bar;
  ProgressBarBoxes _boxes;
};

// Template component "EventTrainProgressBarView"; child "ProgressBar" holds the bar.
class EventTrainProgressBarView : public ui::AbstractPanelView {
 public:
  void BindView(std::string_view templateName);
  ui::RewardProgressBarView& Bar() const { return *_bar; }

 private:
  ui::RewardProgressBarView* _bar = nullptr;
};

// Panel EventTrainProgressBarPanel (32).
class EventTrainProgressBarPanel : public ui::AbstractPanel {
 public:
  EventTrainProgressBarPanel(EventTrainProgressBarView& view, meta::IRewardProgressBarBuilder& builder,
                             ui::IPanelAttachSettingsProvider& attachSettings)
      : ui::AbstractPanel(&view, attachSettings), _view(view), _builder(builder) {}
  ui::EPanelType Type() const override { return ui::EPanelType::EventTrainProgressBarPanel; }

 protected:
  void OnBeforeShow() override;

 private:
  EventTrainProgressBarView& _view;
  meta::IRewardProgressBarBuilder& _builder;
  bool _isBuilded = false;
};

// Window 150 has no view: while it is the front window only the panels its settings name
// show, so the bar stands alone while its box is paid.
class EventTrainProgressBarWindow : public ui::IWindow, public ui::IAttachableUiElement {
 public:
  ui::EWindowType Type() const override { return ui::EWindowType::EventTrainProgressBar; }
  ui::EAttachableUiElementType AttachOptions() const override { return ui::EAttachableUiElementType::Window; }
  void SetParent(engine::GameObject*) override {}
  void WindowStartOpening(ui::IWindowActionListener& listener, ui::EWindowType) override { listener.OnOpenned(*this); }
  void WindowStartClosing(ui::IWindowActionListener& listener, ui::EWindowType) override { listener.OnClosed(*this); }
};

void RegisterEventTrainProgressBarComponents(engine::TemplateLibrary& templates);

}  // namespace events
