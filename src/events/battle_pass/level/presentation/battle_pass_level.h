#pragma once
// The battle pass in a level: the briefing on the first two attempts, the golden pass
// offered beside the buy-moves window when the moves run out, the points at stake put
// into the host's speech bubble before the player gives up, and the points of a won
// level in their own window.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/fibers.h"
#include "board/goals/redorev_bubble.h"
#include "board/sequences/level_finish.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/level/presentation/battle_pass_end_level.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"

namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace economy {
class IBuyMovesController;
}
namespace board {
class ISOLauncherData;
}
namespace ui {
class IScreenTouchBlocker;
}
namespace engine::di {
class Scope;
}

namespace events {

class IBattlePassBuyingController;

class IEventBattlePassAnalyticsHelper;

// Template component types of the level-scene views below.
void RegisterBattlePassLevelComponents(engine::TemplateLibrary& library);

// ---- briefing ----

// Children "Variant0", "Variant1", ...: one look per attempt index, in order.
class BattlePassBriefingPanelView : public ui::AbstractPanelView {
 public:
  void BindView(std::string_view templateName);
  // Shows the look of `variant` alone; an index the view has no look for changes nothing.
  void SetVariant(std::int32_t variant);
  // The look shown alone, -1 before any.
  std::int32_t ShownVariant() const;

 private:
  std::vector<engine::GameObject*> _viewVariants;
};

class IBattlePassBriefingPanel {
 public:
  virtual ~IBattlePassBriefingPanel() = default;
};

// On the windows that list it, while a season runs and is not complete, on the first and
// the second attempt at a level.
class BattlePassBriefingPanel : public ui::AbstractPanel, public IBattlePassBriefingPanel {
 public:
  static constexpr std::int32_t MAX_LEVEL_ATTEMPT = 2;

  BattlePassBriefingPanel(ui::LazyView<BattlePassBriefingPanelView>& view, IBattlePassStorage& storage,
                          IBattlePassCoreHelper& helper, ui::IPanelAttachSettingsProvider& attachSettings);
  ui::EPanelType Type() const override { return ui::EPanelType::BattlePassBriefing; }
  bool CanShow() const override;
  // Makes the view on the first show.
  void Show() override;
  void SetVariant(std::int32_t variant);

 protected:
  void OnBeforeShow() override;

 private:
  ui::LazyView<BattlePassBriefingPanelView>& _view;
  IBattlePassStorage& _storage;
  IBattlePassCoreHelper& _helper;
};

// ---- moves ended ----

// Child "ButtonConfirm".
class BattlePassMovesEndedPanelView : public ui::AbstractPanelView {
 public:
  engine::Event<> OnConfirm;
  void BindView(std::string_view templateName);
  engine::GameObject* ConfirmButton() const { return _confirmButton; }

 private:
  engine::GameObject* _confirmButton = nullptr;
  engine::Subscription _click;
};

class IBattlePassMovesEndedPanel {
 public:
  virtual ~IBattlePassMovesEndedPanel() = default;
};

// The golden pass offered with the buy-moves window: while the pass is on sale and no
// moves were bought yet in this level. Its button queues the offer window.
class BattlePassMovesEndedPanel : public ui::AbstractPanel, public IBattlePassMovesEndedPanel {
 public:
  BattlePassMovesEndedPanel(ui::LazyView<BattlePassMovesEndedPanelView>& view, IBattlePassBuyingController& buying,
                            ui::IUiController& uiController, IEventBattlePassAnalyticsHelper& analytics,
                            economy::IBuyMovesController& buyMoves, ui::IPanelAttachSettingsProvider& attachSettings);
  ui::EPanelType Type() const override { return ui::EPanelType::BattlePassMovesEnded; }
  bool CanShow() const override { return IsCanShow(); }
  bool IsCanShow() const;
  void Show() override;
  void OnBeforeDisposable() override { _confirm.Reset(); }
  void HandlePanelAction();

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _confirm.Reset(); }

 private:
  ui::LazyView<BattlePassMovesEndedPanelView>& _view;
  IBattlePassBuyingController& _buying;
  ui::IUiController& _uiController;
  IEventBattlePassAnalyticsHelper& _analytics;
  economy::IBuyMovesController& _buyMoves;
  engine::Subscription _confirm;
};

// ---- fail warning ----

class IBattlePassWarningBubbleView : public board::IRedorevBubbleContent {
 public:
  virtual void SetScores(std::int32_t scores) = 0;
};

// Child "ScoresText": the points as a plain number; the wording around it is the template's.
class BattlePassWarningBubbleView : public engine::Behaviour, public IBattlePassWarningBubbleView {
 public:
  void BindView(std::string_view templateName);
  void SetScores(std::int32_t scores) override;
  void SetParent(engine::GameObject& parent) override;
  void Dispose() override;
  std::string ScoresText() const;

 private:
  engine::UiText* _scoresText = nullptr;
};

// A new bubble view from the template on every call, under the scene's root until the
// bubble takes it.
class IBattlePassWarningBubbleViewFactory {
 public:
  virtual ~IBattlePassWarningBubbleViewFactory() = default;
  virtual IBattlePassWarningBubbleView& Create() = 0;
};

class BattlePassLevelFailWarningViewFactory : public IBattlePassWarningBubbleViewFactory {
 public:
  BattlePassLevelFailWarningViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root,
                                        std::string templateName)
      : _templates(templates), _root(root.Weak()), _templateName(std::move(templateName)) {}
  IBattlePassWarningBubbleView& Create() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::WeakRef<engine::GameObject> _root;
  std::string _templateName;
};

// The points the running attempt would earn, offered before a fail while they still count.
class BattlePassLevelFailWarning : public board::ILevelFinishFailWarning {
 public:
  BattlePassLevelFailWarning(IBattlePassWarningBubbleViewFactory& factory, IBattlePassStorage& storage,
                             IBattlePassCoreHelper& helper, IBattlePassCoreScoreController& scores,
                             IBattlePassConfigProvider& config)
      : _factory(factory), _storage(storage), _helper(helper), _scores(scores), _config(config) {}
  board::ELevelWarningType WarningType() const override { return board::ELevelWarningType::EventBattlePass; }
  bool CanShow() override;
  board::IRedorevBubbleContent* TryCreateWarning() override;

 private:
  IBattlePassWarningBubbleViewFactory& _factory;
  IBattlePassStorage& _storage;
  IBattlePassCoreHelper& _helper;
  IBattlePassCoreScoreController& _scores;
  IBattlePassConfigProvider& _config;
};

// ---- points of a won level ----

// Children "Variant0", "Variant1", ... (one look per attempt index, the last for later
// attempts) and a "PointsText" anywhere below each variant or the root, every one of
// which shows the points.
class BattlePassLevelRewardWindowView : public ui::AbstractWindowView {
 public:
  void BindView(std::string_view templateName);
  void SetScores(std::int32_t scoresAmount);
  void SetVariant(std::int32_t variant);
  std::string PointsText() const;
  std::int32_t ShownVariant() const;

 private:
  std::vector<engine::GameObject*> _variants;
  std::vector<engine::UiText*> _viewScoreTexts;
};

// Reports closed 2.7 seconds after it opened, or at a tap once 0.6 seconds have passed;
// a tap also marks the rest of the end sequence skipped. One report per opening.
class BattlePassLevelRewardWindow : public ui::LazyViewWindow<BattlePassLevelRewardWindowView>,
                                    public IBattlePassLevelRewardWindow,
                                    public engine::IDisposable {
 public:
  static constexpr float AutoHideTimer = 2.7f;
  static constexpr float ShowTapTextTimer = 0.6f;

  BattlePassLevelRewardWindow(ui::LazyView<BattlePassLevelRewardWindowView>& view,
                              board::ISOLauncherData& skipController, ui::IScreenTouchBlocker& touchBlocker,
                              app::IFiberManager& fiberManager)
      : LazyViewWindow(view), _skipController(skipController), _touchBlocker(touchBlocker), _fibers(fiberManager) {}
  ui::EWindowType Type() const override { return ui::EWindowType::BattlePassCoreReward; }
  void SetAttempt(std::int32_t attempt) override {
    if (attempt >= 0) _currentAttempt = attempt;
  }
  void SetScores(std::int32_t scores) override {
    if (scores > 0) _currentScores = scores;
  }
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  engine::Routine AutoHideProcess(float time);
  engine::Routine HideProcess(float tapTextTime);
  void RaiseClosed();
  void StopProcesses();

  board::ISOLauncherData& _skipController;
  ui::IScreenTouchBlocker& _touchBlocker;
  app::IFiberManager& _fibers;
  std::int32_t _currentScores = 0;
  std::int32_t _currentAttempt = 0;
  bool _screenTouched = false;
  bool _blocking = false;
  app::RoutineHandle _autoHideProcess;
  app::RoutineHandle _hideProcess;
  engine::Subscription _touch;
};

}  // namespace events
