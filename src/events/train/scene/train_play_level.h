#pragma once
// From the train scene into a train level: the play panel (and the current table) ask
// the play-level controller, which checks the train's lives and opens the shared
// briefing of the current level; its Play switches to the train's level scene. Once the
// run is over the panel's button leads back to the story home scene.

#include <cstdint>
#include <string>

#include "board/flow/presentation/play_level_window.h"
#include "engine/core/event.h"
#include "events/train/scene/presentation/event_train_lives_window.h"
#include "events/train/scene/train_tables.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "ui/windows/panel_base.h"

namespace app {
class IContextSwitcherController;
}
namespace board {
class ILevelDataProvider;
}
namespace contracts {
class ILocalization;
}

namespace events {

class IEventTrainLevelNameProvider;
class IEventTrainStateMediator;
class IEventTrainStorage;

class EventTrainPlayLevelController : public IEventTrainPlayLevelController, public IAfterPurchaseBehaviour {
 public:
  EventTrainPlayLevelController(meta::IPlayLevelWindowContextFactory& contextFactory,
                                meta::IPlayLevelWindow& playLevelWindow, ui::IUiController& ui,
                                IEventTrainStorage& storage, IEventTrainAfterPurchaseController& afterPurchase)
      : _playLevelWindowContextFactory(contextFactory),
        _playLevelWindow(playLevelWindow),
        _uiController(ui),
        _eventTrainStorage(storage),
        _eventTrainAfterPurchaseController(afterPurchase) {}
  void PlayCore() override;
  void Execute() override { PlayCore(); }

 private:
  meta::IPlayLevelWindowContextFactory& _playLevelWindowContextFactory;
  meta::IPlayLevelWindow& _playLevelWindow;
  ui::IUiController& _uiController;
  IEventTrainStorage& _eventTrainStorage;
  IEventTrainAfterPurchaseController& _eventTrainAfterPurchaseController;
};

// The briefing's context of the train's current level.
class PlayLevelTrainContextBuilder : public meta::IPlayLevelWindowContextBuilder {
 public:
  PlayLevelTrainContextBuilder(IEventTrainLevelNameProvider& levelNameProvider,
                               board::ILevelDataProvider& levelDataProvider)
      : _eventTrainLevelNameProvider(levelNameProvider), _levelDataProvider(levelDataProvider) {}
  app::ESceneType ContextType() const override { return app::ESceneType::CoreTrain; }
  meta::PlayLevelWindowContextPtr CreateWindowContext() override;

 private:
  IEventTrainLevelNameProvider& _eventTrainLevelNameProvider;
  board::ILevelDataProvider& _levelDataProvider;
};

// "UI/PLAY_LEVEL_HEADER" with "<level>/<levels of the run>".
class EventTrainPlayLevelWindowTitleFormatter : public board::IPlayLevelWindowTitleFormatter {
 public:
  static constexpr const char* HeaderLocalization = "UI/PLAY_LEVEL_HEADER";
  EventTrainPlayLevelWindowTitleFormatter(contracts::ILocalization& localization, IEventTrainStorage& storage)
      : _localization(localization), _eventTrainStorage(storage) {}
  std::string FormatTitle(std::int32_t levelNumber) override;

 private:
  contracts::ILocalization& _localization;
  IEventTrainStorage& _eventTrainStorage;
};

// Panel PlayLevel (4) of the train scene.
class EventTrainPlayCorePanel : public ui::AbstractPanel, public ui::IClickablePanel, public engine::IDisposable {
 public:
  static constexpr const char* LevelsEnd = "UI/EVENT_CHAINS_END_LVL";
  EventTrainPlayCorePanel(meta::PlayLevelPanelView& view, IEventTrainStorage& storage,
                          contracts::ILocalization& localization, app::IContextSwitcherController& switcher,
                          IEventTrainPlayLevelController& playLevel, IEventTrainStateMediator& stateMediator,
                          ui::IPanelAttachSettingsProvider& attachSettings);
  ui::EPanelType Type() const override { return ui::EPanelType::PlayLevel; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  // The run is over: the end text, and a tap goes home.
  void OnEventOver();
  bool IsOver() const { return _isOver; }
  void Dispose() override;

 protected:
  void OnBeforeShow() override;

 private:
  void OnViewClick();

  meta::PlayLevelPanelView& _view;
  IEventTrainStorage& _eventTrainStorage;
  contracts::ILocalization& _localization;
  app::IContextSwitcherController& _contextSwitcherController;
  IEventTrainPlayLevelController& _eventTrainPlayLevelController;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _viewClick;
  engine::Subscription _stateChanged;
  bool _isOver = false;
};

}  // namespace events
