/*
 * Ties three home objects to one event run through references they do not own, so the services,
 * views and storage must outlive them. The window and the panel each keep a countdown behind their
 * own _updateTime flag, set on opening and cleared on closing or at zero. The behaviour decides
 * from panel state changes when the panel appears. Both the window and the panel take the
 * remaining time from the same controller, so they agree on when the run is over.
 */
#pragma once
// The story-progress event's window and panel at home. The window opens by itself at the
// launch step after a run starts, a stage changes or a run ends, and from the panel; its
// continue button leads to the next story level while the run has time. The panel is
// never shown by the window rules: it stands over the play-level window of a story level.

#include <string>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "events/story_progress/presentation/story_progress_views.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"

namespace app {
class ITimeFormatter;
}
namespace contracts {
class ICommonAudioController;
}
namespace meta {
class IMetaAudioController;
class IPlayLevelWindow;
}  // namespace meta
namespace ui {
class IPanelsController;
class IPanelsStorage;
class IPlayLevelWindowOpeningBehaviour;
class IUiController;
}  // namespace ui

namespace events {

namespace Meta {
class IEventStoryProgressController;
}

// The view is lazy, so the per-frame work in CustomUpdate has to cope with there being no view
// yet.
class EventStoryProgressWindow : public ui::LazyViewWindow<EventStoryProgressWindowView>, public app::IUpdatable {
 public:
  EventStoryProgressWindow(ui::LazyView<EventStoryProgressWindowView>& view, EventStoryProgressWindowPainter painter,
                           Meta::IEventStoryProgressController& controller, app::ITimeFormatter& timeFormatter,
                           ui::IPlayLevelWindowOpeningBehaviour& playLevel, contracts::ICommonAudioController& audio)
      : LazyViewWindow(view),
        _painter(std::move(painter)),
        _controller(controller),
        _timeFormatter(timeFormatter),
        _playLevel(playLevel),
        _audio(audio) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventStoryProgress; }
  void CustomUpdate(float deltaTime) override;

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;
  // Subscriptions go into the bag handed in, and the gift handler fetches the view again on each
  // click rather than keeping the reference passed here.
  void Listen(EventStoryProgressWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  void Continue();

  EventStoryProgressWindowPainter _painter;
  Meta::IEventStoryProgressController& _controller;
  app::ITimeFormatter& _timeFormatter;
  ui::IPlayLevelWindowOpeningBehaviour& _playLevel;
  contracts::ICommonAudioController& _audio;
  // True from OnBeforeOpen until the window closes or the countdown reaches zero; CustomUpdate
  // does nothing while it is false.
  bool _updateTime = false;
};

namespace Meta {

class EventStoryProgressPanel : public ui::AbstractPanel,
                                public ui::IClickablePanel,
                                public app::IUpdatable,
                                public ui::ISetSortAttachableUiElement,
                                public engine::IDisposable {
 public:
  EventStoryProgressPanel(EventStoryProgressPanelView& view, ui::IUiController& ui, IEventStoryProgressStorage& storage,
                          app::ITimeFormatter& timeFormatter, IEventStoryProgressConfigProvider& config,
                          IEventStoryProgressController& controller, economy::IRewardBoxIconProvider& boxIcons,
                          meta::IMetaAudioController& audio, ui::IPanelAttachSettingsProvider& attachSettings)
      : ui::AbstractPanel(&view, attachSettings),
        _view(view),
        _ui(ui),
        _storage(storage),
        _timeFormatter(timeFormatter),
        _config(config),
        _controller(controller),
        _boxIcons(boxIcons),
        _audio(audio) {}

  ui::EPanelType Type() const override { return ui::EPanelType::EventStoryProgress; }
  // The opening behaviour bypasses this by calling Show itself, so the answer does not depend on
  // the run's state.
  bool CanShow() const override { return false; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  float GetOrder() const override;
  void SetSortIndex(int index) override;
  void CustomUpdate(float deltaTime) override;
  // Also drops the view's click handler, which captures this, for a panel disposed while still
  // shown; OnBeforeHide covers the ordinary case.
  void Dispose() override {
    _onClick.Clear();
    _viewClick.Reset();
  }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override;

 private:
  EventStoryProgressPanelView& _view;
  ui::IUiController& _ui;
  IEventStoryProgressStorage& _storage;
  app::ITimeFormatter& _timeFormatter;
  IEventStoryProgressConfigProvider& _config;
  IEventStoryProgressController& _controller;
  economy::IRewardBoxIconProvider& _boxIcons;
  meta::IMetaAudioController& _audio;
  engine::Event<ui::IClickablePanel&> _onClick;
  // The link from the view's click to this panel; its handler opens the window and then raises
  // _onClick for the panel's own listeners.
  engine::Subscription _viewClick;
  bool _updateTime = false;
  // Last index given to SetSortIndex, kept so that OnBeforeShow can apply it again; -1 until one
  // is given.
  int _sortIndex = -1;
};

}  // namespace Meta

// Shows the home panel over the play-level window of a story level while a run is on.
class EventStoryProgressPanelOpenningBehaviour : public app::ICommonInitializable, public engine::IDisposable {
 public:
  EventStoryProgressPanelOpenningBehaviour(ui::IPanelsController& panels, meta::IPlayLevelWindow& playLevelWindow,
                                           ui::IPanelsStorage& panelsStorage, IEventStoryProgressStorage& storage)
      : _panels(panels), _playLevelWindow(playLevelWindow), _panelsStorage(panelsStorage), _storage(storage) {}
  void Initialize() override;
  // Ends the reaction to panel state changes; the handler captures this, so it must not outlive
  // the object.
  void Dispose() override { _afterSetState.Reset(); }

 private:
  ui::IPanelsController& _panels;
  meta::IPlayLevelWindow& _playLevelWindow;
  ui::IPanelsStorage& _panelsStorage;
  IEventStoryProgressStorage& _storage;
  engine::Subscription _afterSetState;
};

}  // namespace events
