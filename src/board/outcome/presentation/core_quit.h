#pragma once
// Leaving a story level before it is won: the quit controller that goes home, the
// confirmation window the in-level settings lead to once a move was made (its look per
// difficulty, the goals still open, the heart when a life is at stake), and the end
// step named after quitting.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/goals/core_quit_controller.h"
#include "board/outcome/presentation/window_variants.h"
#include "board/ports/core_quit_window.h"
#include "board/sequences/so_launcher.h"
#include "engine/core/event.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"

namespace app {
class IContextSwitcherController;
}
namespace contracts {
class ILocalization;
}
namespace engine {
class Button;
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace storage {
class IQuitCoreContextStorage;
}

namespace board {

class ICoreHealthController;
class ILevelModel;
class ILevelRemainingGoalsViewBuilder;
class IRedorevBubbleController;
class PlayLevelGoalView;

// The goals still open into `goals` through the remaining-goals builder; without one in
// the scene the slots are hidden rather than showing the template's sample goals.
void BuildRemainingGoals(ILevelRemainingGoalsViewBuilder* builder, const std::vector<PlayLevelGoalView*>& goals);

class CoreStoryQuitController : public ICoreQuitController {
 public:
  CoreStoryQuitController(storage::IQuitCoreContextStorage& quitCoreContextStorage,
                          app::IContextSwitcherController& contextSwitcherController)
      : _quitCoreContextStorage(quitCoreContextStorage), _contextSwitcherController(contextSwitcherController) {}

  // The home scene's lives step reads the flag: back with no life, it offers lives.
  void Quit() override;

 private:
  storage::IQuitCoreContextStorage& _quitCoreContextStorage;
  app::IContextSwitcherController& _contextSwitcherController;
};

// ---- view ----

// One look of the window: the buttons "ButtonConfirm" and "ButtonCancel", the goal slots
// below it (in child order), "HearthLostEffect" (the heart at stake) and
// "DescriptionText".
class CoreQuitWindowVariantView : public engine::Behaviour {
 public:
  void BindChildren(std::string_view templateName);
  engine::Button* ButtonConfirm() const { return _buttonConfirm; }
  engine::Button* ButtonCancel() const { return _buttonCancel; }
  const std::vector<PlayLevelGoalView*>& Goals() const { return _goals; }
  engine::GameObject* HearthLostEffect() const { return _hearthLostEffect; }
  engine::UiText* DescriptionText() const { return _descriptionText; }

 private:
  engine::Button* _buttonConfirm = nullptr;
  engine::Button* _buttonCancel = nullptr;
  std::vector<PlayLevelGoalView*> _goals;
  engine::GameObject* _hearthLostEffect = nullptr;
  engine::UiText* _descriptionText = nullptr;
};

// One variant per difficulty, in child order (index = the difficulty's value).
class CoreQuitWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnConfirm;
  engine::Event<> OnCancel;

  // Connects every variant's buttons, selects the first and hides at once. A template
  // without a variant, or a variant without one of its children, is a TemplateError.
  void BindView(std::string_view templateName);
  // An index outside the variants is logged and keeps the current one.
  void SetVariant(std::int32_t index);
  void SetHeartIconVisible(bool visible);
  void SetDescription(const std::string& text);
  const std::vector<PlayLevelGoalView*>& Goals() const { return CurrentVariant().Goals(); }

  std::int32_t CurrentVariantIndex() const { return _variants.CurrentIndex(); }
  std::size_t VariantCount() const { return _variants.All().size(); }
  CoreQuitWindowVariantView& CurrentVariant() const { return _variants.Current(); }
  bool HeartIconVisible() const;
  std::string Description() const;
  void OnDestroy() override;

 private:
  WindowVariants<CoreQuitWindowVariantView> _variants;
  engine::SubscriptionBag _buttons;
};

// Template component types "CoreQuitWindowView" and "CoreQuitWindowVariantView" (the goal
// slots are the play-level window's "PlayLevelGoalView").
void RegisterCoreQuitComponents(engine::TemplateLibrary& library);

// ---- builder and window ----

class ICoreQuitWindowViewBuilder {
 public:
  virtual ~ICoreQuitWindowViewBuilder() = default;
  virtual void Build() = 0;
};

// The difficulty's look, the goals still open, and the heart with its text only while a
// life is at stake (no infinite lives run).
class CoreStoryQuitWindowViewBuilder : public ICoreQuitWindowViewBuilder {
 public:
  CoreStoryQuitWindowViewBuilder(ui::LazyView<CoreQuitWindowView>& view, ICoreHealthController& coreHealthController,
                                 ILevelRemainingGoalsViewBuilder* remainingGoalsViewBuilder,
                                 contracts::ILocalization& localization, ILevelModel& levelModel)
      : _view(view),
        _coreHealthController(coreHealthController),
        _remainingGoalsViewBuilder(remainingGoalsViewBuilder),
        _localization(localization),
        _levelModel(levelModel) {}

  void Build() override;

 private:
  ui::LazyView<CoreQuitWindowView>& _view;
  ICoreHealthController& _coreHealthController;
  ILevelRemainingGoalsViewBuilder* _remainingGoalsViewBuilder;
  contracts::ILocalization& _localization;
  ILevelModel& _levelModel;
};

// Built anew at every opening, so the goals and the heart are those of that moment.
// Confirm raises OnQuitConfirm (the level finish decides what follows); cancel goes
// back to the board.
class CoreQuitWindow : public ui::LazyViewWindow<CoreQuitWindowView>,
                       public ICoreQuitWindow,
                       public engine::IDisposable {
 public:
  // The host character is optional: a scene without it shows the window alone.
  CoreQuitWindow(ui::LazyView<CoreQuitWindowView>& view, ICoreQuitWindowViewBuilder& viewBuilder,
                 IRedorevBubbleController* redorevBubbleController)
      : LazyViewWindow(view), _viewBuilder(viewBuilder), _redorevBubbleController(redorevBubbleController) {}

  ui::EWindowType Type() const override { return ui::EWindowType::CoreQuit; }
  void Dispose() override { OnQuitConfirm.Clear(); }

 protected:
  void OnBeforeOpen() override;
  void Listen(CoreQuitWindowView& view, engine::SubscriptionBag& bag) override;
  void OnBeforeClose() override;

 private:
  ICoreQuitWindowViewBuilder& _viewBuilder;
  IRedorevBubbleController* _redorevBubbleController;
};

// The end step named after quitting: done at once. Where it stands in the end sequence
// is the designer's sequence list.
class CoreQuitLauncher : public ICoreEndLauncher, public engine::IDisposable {
 public:
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Launch() override { OnDone.Raise(); }
  void Dispose() override;

 private:
  std::int32_t _order = 0;
};

}  // namespace board
