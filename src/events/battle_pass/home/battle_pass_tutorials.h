#pragma once
// Two one-step tutorials point the player at the golden pass: on the main window a frame
// around its golden-pass button, on the golden-pass offer (in the home scene) a frame
// around its preview. Each is offered whenever its window opens until the player has
// tapped its frame once in the season, when it is saved as passed. A frame's tap does
// what the framed button does.

#include <map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/di/container.h"
#include "engine/scene/math.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
class IFiberManager;
}  // namespace app
namespace board {
class IHardTutorialText;
}
namespace contracts {
class ILocalization;
}
namespace meta {
class IHardTutorialUIController;
}
namespace ui {
template <typename View>
class LazyView;
}

namespace events {

class IBattlePassBuyingController;
class IBattlePassBuyPremiumWindow;
class IBattlePassPreviewController;
class IBattlePassMainWindow;
class BattlePassMainWindowView;
class BattlePassBuyPremiumWindowView;

class IBattlePassTutorialBehaviour {
 public:
  virtual ~IBattlePassTutorialBehaviour() = default;
  // The player tapped the frame; carries the behaviour's own type.
  engine::Event<EBattlePassTutorialType> OnComplete;
  virtual EBattlePassTutorialType BehaviourType() const = 0;
  virtual bool CheckAvailable() const = 0;
  virtual void Run() = 0;
  // Its window closed before the frame was tapped: the frame and its text go at once, the
  // tutorial stays to be offered again.
  virtual void Hide() = 0;
};

class BattlePassTutorialController : public ui::IBeforeWindowSwitchListener,
                                     public ui::IAfterWindowSwitchListener,
                                     public engine::IDisposable {
 public:
  // Two behaviours of one type are a wiring error: throws std::logic_error.
  BattlePassTutorialController(IBattlePassTutorialConfigProvider& config,
                               std::vector<IBattlePassTutorialBehaviour*> behaviours, IBattlePassStorage& storage);
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  // Runs the tutorial when it is switched on, not passed this season and available.
  void TryShowTutorial(EBattlePassTutorialType type);
  void Dispose() override { _completions.clear(); }

 private:
  void Pass(EBattlePassTutorialType type);
  void HideTutorial(EBattlePassTutorialType type);

  IBattlePassTutorialConfigProvider& _config;
  IBattlePassStorage& _storage;
  std::map<EBattlePassTutorialType, IBattlePassTutorialBehaviour*> _behavioursDict;
  std::vector<engine::Subscription> _completions;
};

// A frame with an arrow around one target and, when the configuration names one, a
// helping text; a tap on the frame ends it.
class BattlePassFrameTutorialBehaviour : public IBattlePassTutorialBehaviour, public engine::IDisposable {
 public:
  void Run() override;
  void Hide() override;
  void Dispose() override;

 protected:
  struct Look {
    engine::Vec2 maskSize;
    int arrowDirection;  // meta::EArrowDirection
    float arrowOffset;
  };
  BattlePassFrameTutorialBehaviour(EBattlePassTutorialType type, Look look, IBattlePassTutorialConfigProvider& config,
                                   engine::di::Lazy<meta::IHardTutorialUIController> overlay,
                                   engine::di::Lazy<board::IHardTutorialText> text,
                                   contracts::ILocalization& localization, app::IFiberManager& fibers);
  EBattlePassTutorialType BehaviourType() const override { return _type; }
  virtual engine::Vec3 TargetPosition() = 0;
  virtual void OnTapped() = 0;

 private:
  void Listen();
  void OutlineClicked();
  // The text fades out after a tap; a window opening over it takes it at once.
  void Close(bool textAtOnce);

  EBattlePassTutorialType _type;
  Look _look;
  IBattlePassTutorialConfigProvider& _config;
  engine::di::Lazy<meta::IHardTutorialUIController> _overlay;
  engine::di::Lazy<board::IHardTutorialText> _text;
  contracts::ILocalization& _localization;
  app::IFiberManager& _fibers;
  engine::Subscription _outlineClick;
  // The arrow of the frame shown now, placed a frame after it: the home's soft tutorials
  // take every arrow down in the window switch that shows the frame.
  engine::LifetimeToken _shown;
  // The overlay is heard from the first run on: it is made after the battle pass.
  bool _listening = false;
  bool _isShowing = false;
};

// On the main window: the golden-pass button; its tap queues the golden-pass offer. Not
// once the pass is bought or the sale is over: the button is gone then.
class BattlePassShowPremiumTutorialBehaviour : public BattlePassFrameTutorialBehaviour {
 public:
  BattlePassShowPremiumTutorialBehaviour(IBattlePassTutorialConfigProvider& config,
                                         engine::di::Lazy<meta::IHardTutorialUIController> overlay,
                                         ui::LazyView<BattlePassMainWindowView>& view,
                                         engine::di::Lazy<board::IHardTutorialText> text,
                                         contracts::ILocalization& localization, ui::IUiController& uiController,
                                         IBattlePassBuyingController& buying, app::IFiberManager& fibers);
  bool CheckAvailable() const override;
  void Dispose() override;

 protected:
  engine::Vec3 TargetPosition() override;
  void OnTapped() override;

 private:
  ui::LazyView<BattlePassMainWindowView>& _view;
  ui::IUiController& _uiController;
  IBattlePassBuyingController& _buying;
  engine::Subscription _saleEnded;
};

// On the golden-pass offer, in the home scene only: the preview button; its tap plays
// the preview.
class BattlePassShowPreviewTutorialBehaviour : public BattlePassFrameTutorialBehaviour {
 public:
  BattlePassShowPreviewTutorialBehaviour(IBattlePassTutorialConfigProvider& config,
                                         engine::di::Lazy<meta::IHardTutorialUIController> overlay,
                                         ui::LazyView<BattlePassBuyPremiumWindowView>& view,
                                         engine::di::Lazy<board::IHardTutorialText> text,
                                         contracts::ILocalization& localization,
                                         app::IContextSwitcherController& contextSwitcher,
                                         IBattlePassPreviewController& preview, app::IFiberManager& fibers);
  bool CheckAvailable() const override;

 protected:
  engine::Vec3 TargetPosition() override;
  void OnTapped() override;

 private:
  ui::LazyView<BattlePassBuyPremiumWindowView>& _view;
  app::IContextSwitcherController& _contextSwitcher;
  IBattlePassPreviewController& _preview;
};

}  // namespace events
