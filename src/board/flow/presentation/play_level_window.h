#pragma once
// The level scene's own play-level window: the level to play (its number in the title,
// its goals, a look that follows its difficulty), the three pre-level booster slots,
// Play and Close. Play starts the level again in the same scene with the chosen
// boosters; Close goes home.
//
// Four pieces are shared with the home scene's play-level window and the event scenes:
// the view builder fills the view, the booster view builder fills one slot, the title
// formatter writes the title and the pre-boost controller keeps the booster choice and
// hands it to the level start.
//
// Sections:
//   views     the goal, booster slot, variant and window views with their template children
//   builders  the title formatter, the view builders and the pre-boost controller
//   window    the level scene's own play-level window: Play again or Close
//   wiring    what a scene binds to have a play-level window

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "app/scene_type.h"
#include "board/model/level_data.h"
#include "board/ports/battle_pass_points.h"
#include "board/ports/play_level_context.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class Button;
class TemplateLibrary;
class UiImage;
class UiText;
namespace di {
class Scope;
}
}  // namespace engine
namespace economy {
class ICurrencyStorage;
class ICurrencyUnlockMediator;
class ICurrencyExchangerWindowProxy;
class IInfiniteBoosterTimeProvider;
class IPreBoostsVirtualStorage;
}  // namespace economy
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts

namespace board {

class ILevelLoader;
class ILevelContextProvider;
class ILevelDataProvider;
class ICoreQuitController;
class ICoreHealthController;
class IRedorevBubbleController;
class IVictoryController;
class IGoalIconProvider;
class IPlayLevelWindowPreboostSelector;

// ---- views ----

class IPlayLevelGoalView {
 public:
  virtual ~IPlayLevelGoalView() = default;
  virtual void SetAmount(std::int32_t amount) = 0;
  // An empty sprite shows no picture.
  virtual void SetIcon(const std::string& sprite) = 0;
  virtual void SetVisible(bool visible) = 0;
};

class IPlayLevelBoosterView {
 public:
  virtual ~IPlayLevelBoosterView() = default;
  engine::Event<IPlayLevelBoosterView&> OnClick;
  // World position, for the tutorials that point at a slot.
  virtual engine::Vec2 Position() const = 0;
  virtual void SetAmount(const std::string& text) = 0;
  virtual void SetSelected(bool selected) = 0;
  virtual void SetTip(const std::string& text) = 0;
  virtual void SetDisabled(bool disabled) = 0;
  virtual void SetUnlimited(bool unlimited) = 0;
};

// One goal: the children "Icon" (Image) and "AmountText" (UiText), and where the
// template has it "Completed" (the tick the goals panel shows for a goal done), shown in
// place of the amount once nothing is missing.
class PlayLevelGoalView : public engine::Behaviour, public IPlayLevelGoalView {
 public:
  void BindChildren(std::string_view templateName);
  void SetAmount(std::int32_t amount) override;
  void SetIcon(const std::string& sprite) override;
  void SetVisible(bool visible) override { Owner().SetActive(visible); }

  // The picture shown; empty for none.
  std::string Sprite() const;
  std::string AmountText() const;
  bool Visible() const { return Owner().ActiveSelf(); }
  // The tick stands in place of the amount.
  bool ShowsDone() const;

 private:
  engine::UiImage* _icon = nullptr;
  engine::UiText* _amountText = nullptr;
  engine::WeakRef<engine::GameObject> _completed;
};

// One pre-level booster slot: a Button on the slot itself and the children "Icon"
// (Image), "Amount" (the count badge) with "AmountText" (UiText), "Selected" (the check
// mark), "Unlimited" (the infinity badge), "Lock" (shown while disabled) with
// "TipText" (UiText, the level that opens it).
class PlayLevelBoosterView : public engine::Behaviour, public IPlayLevelBoosterView {
 public:
  void BindChildren(std::string_view templateName);
  engine::Vec2 Position() const override { return Owner().WorldPosition(); }
  void SetAmount(const std::string& text) override;
  void SetSelected(bool selected) override;
  void SetTip(const std::string& text) override;
  void SetDisabled(bool disabled) override;
  void SetUnlimited(bool unlimited) override;

  engine::Button* Button() const { return _button; }
  std::string AmountText() const;
  std::string TipText() const;
  bool Selected() const { return _selected; }
  bool Disabled() const { return _disabled; }
  bool Unlimited() const { return _unlimited; }

 private:
  void Refresh();

  engine::Button* _button = nullptr;
  engine::UiImage* _icon = nullptr;
  engine::GameObject* _amount = nullptr;
  engine::UiText* _amountText = nullptr;
  engine::GameObject* _selectedMark = nullptr;
  engine::GameObject* _unlimitedMark = nullptr;
  engine::GameObject* _lock = nullptr;
  engine::UiText* _tipText = nullptr;
  bool _selected = false;
  bool _disabled = false;
  bool _unlimited = false;
  engine::Subscription _click;
};

// One look of the window, for one difficulty: the goal and booster slot views below it
// (in child order), "HeaderText" (UiText), "HealthLoosingEffect" (the life-loss
// effect), and the buttons "ButtonPlay" and "ButtonClose".
class PlayLevelWindowVariantView : public engine::Behaviour {
 public:
  void BindChildren(std::string_view templateName);
  const std::vector<PlayLevelGoalView*>& Goals() const { return _goals; }
  const std::vector<PlayLevelBoosterView*>& Boosters() const { return _boosters; }
  engine::UiText* HeaderText() const { return _headerText; }
  engine::GameObject* HealthLoosingEffect() const { return _healthLoosingEffect; }
  engine::Button* ButtonPlay() const { return _buttonPlay; }
  engine::Button* ButtonClose() const { return _buttonClose; }

 private:
  std::vector<PlayLevelGoalView*> _goals;
  std::vector<PlayLevelBoosterView*> _boosters;
  engine::UiText* _headerText = nullptr;
  engine::GameObject* _healthLoosingEffect = nullptr;
  engine::Button* _buttonPlay = nullptr;
  engine::Button* _buttonClose = nullptr;
};

class IPlayLevelBattlePassModifier {
 public:
  virtual ~IPlayLevelBattlePassModifier() = default;
  virtual void SetAmount(const std::string& text) = 0;
};

// The battle pass's multiplier label of the window: its text "BattlePassModifierText".
class PlayLevelBattlePassModifier : public engine::Behaviour, public IPlayLevelBattlePassModifier {
 public:
  // A label without its text is a TemplateError naming the template.
  void BindChildren(std::string_view templateName);
  void SetAmount(const std::string& text) override;
  std::string Amount() const;

 private:
  engine::UiText* _amount = nullptr;
};

// The window's view: one variant per difficulty (variant index = the difficulty's
// value, in child order) and, optionally, "BattlePassModifier" (a
// PlayLevelBattlePassModifier) for all variants.
class PlayLevelWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnPlay;
  engine::Event<> OnClose;

  // Finds and binds the variants, shows the first and hides the view. A template
  // without a variant, or a variant without one of its children, is a TemplateError.
  void BindView(std::string_view templateName);
  // Shows only that variant and makes it current; an index outside the variants is
  // ignored.
  void SetVariant(std::int32_t index);
  std::int32_t CurrentVariantIndex() const { return _current; }
  std::size_t VariantCount() const { return _variants.size(); }
  PlayLevelWindowVariantView& CurrentVariant() const { return *_variants[static_cast<std::size_t>(_current)]; }
  const std::vector<PlayLevelGoalView*>& Goals() const { return CurrentVariant().Goals(); }
  const std::vector<PlayLevelBoosterView*>& Boosters() const { return CurrentVariant().Boosters(); }
  void SetHeader(const std::string& text);
  std::string Header() const;
  void SetBattlePassModifier(const std::string& text);
  void HideBattlePassModifier();
  // Whether the label is there and shown.
  bool BattlePassModifierShown() const;
  std::string BattlePassModifierText() const;
  void SetHealthLoosingEffectVisible(bool visible);
  bool HealthLoosingEffectVisible() const;
  // The current variant's play button, or none.
  engine::GameObject* PlayButtonTransform() const;

 private:
  std::vector<PlayLevelWindowVariantView*> _variants;
  std::int32_t _current = 0;
  PlayLevelBattlePassModifier* _playLevelBattlePassModifier = nullptr;
  engine::SubscriptionBag _buttons;
};

// Template component types "PlayLevelWindowView", "PlayLevelWindowVariantView",
// "PlayLevelGoalView" and "PlayLevelBoosterView". Registering again replaces them.
void RegisterPlayLevelWindowComponents(engine::TemplateLibrary& library);

using PlayLevelWindowLazyView = ui::LazyView<PlayLevelWindowView>;

// ---- builders ----

class IPlayLevelWindowTitleFormatter {
 public:
  virtual ~IPlayLevelWindowTitleFormatter() = default;
  virtual std::string FormatTitle(std::int32_t levelNumber) = 0;
};

// "UI/PLAY_LEVEL_HEADER" with the level number as {0}; a text that is not a valid
// format string is shown as it stands.
class PlayLevelWindowTitleFormatter : public IPlayLevelWindowTitleFormatter {
 public:
  explicit PlayLevelWindowTitleFormatter(contracts::ILocalization& localization) : _localization(localization) {}
  std::string FormatTitle(std::int32_t levelNumber) override;

 private:
  contracts::ILocalization& _localization;
};

class IPlayLevelBoosterViewBuilder {
 public:
  virtual ~IPlayLevelBoosterViewBuilder() = default;
  // Fills one slot for one pre-boost currency.
  virtual void Build(economy::ECurrencyType currencyType, IPlayLevelBoosterView& boosterView) = 0;
};

// Not selected; the time left while the booster's infinite variant runs, else the
// balance; disabled while the booster is locked, with "UI/CURRENCY_LOCKED_HINT" naming
// the level that opens it.
class PlayLevelBoosterViewBuilder : public IPlayLevelBoosterViewBuilder {
 public:
  PlayLevelBoosterViewBuilder(economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider,
                              economy::ICurrencyStorage& currencyStorage,
                              economy::ICurrencyUnlockMediator& currencyUnlockMediator,
                              contracts::ILocalization& localization)
      : _infiniteBoosterTimeProvider(infiniteBoosterTimeProvider),
        _currencyStorage(currencyStorage),
        _currencyUnlockMediator(currencyUnlockMediator),
        _localization(localization) {}

  void Build(economy::ECurrencyType currencyType, IPlayLevelBoosterView& boosterView) override;

 private:
  economy::IInfiniteBoosterTimeProvider& _infiniteBoosterTimeProvider;
  economy::ICurrencyStorage& _currencyStorage;
  economy::ICurrencyUnlockMediator& _currencyUnlockMediator;
  contracts::ILocalization& _localization;
};

class IPlayLevelWindowPreboostBuilder {
 public:
  virtual ~IPlayLevelWindowPreboostBuilder() = default;
  // Prepares the booster choice of the current variant (at every build of the view).
  virtual void Build() = 0;
};

class IPlayLevelWindowPreboostController {
 public:
  virtual ~IPlayLevelWindowPreboostController() = default;
  // Hands the choice of the slots shown to the next level start.
  virtual void SetupLevelStartContext() = 0;
  // Chooses the slot at `index` (a tutorial's tap); an index beyond the slots is ignored.
  virtual void SelectPreboost(std::int32_t index) = 0;
  // The slot's world position; the zero vector beyond the slots.
  virtual engine::Vec2 GetPreboostPosition(std::int32_t index) = 0;
};

class IPlayLevelWindowViewBuilder {
 public:
  virtual ~IPlayLevelWindowViewBuilder() = default;
  // The home scene's window.
  virtual void Build(const PlayLevelWindowContext& context) = 0;
  // The level scene's window.
  virtual void Build(const LevelData& levelData, std::int32_t levelNumber) = 0;
};

// The full build: the variant of the difficulty, the goals (as many as there are goal
// views; the rest hidden), the title, the three slots, the booster choice and the
// battle-pass multiplier.
class PlayLevelWindowViewBuilder : public IPlayLevelWindowViewBuilder {
 public:
  PlayLevelWindowViewBuilder(PlayLevelWindowLazyView& view, IGoalIconProvider& goalIconProvider,
                             IPlayLevelWindowTitleFormatter& titleFormatter,
                             IPlayLevelWindowPreboostBuilder& preboostBuilder,
                             IBattlePassPointsModifier& battlePassStorage,
                             IPlayLevelBoosterViewBuilder& boosterViewBuilder)
      : _view(view),
        _goalIconProvider(goalIconProvider),
        _titleFormatter(titleFormatter),
        _preboostBuilder(preboostBuilder),
        _battlePassStorage(battlePassStorage),
        _boosterViewBuilder(boosterViewBuilder) {}

  void Build(const PlayLevelWindowContext& context) override;
  void Build(const LevelData& levelData, std::int32_t levelNumber) override;

 private:
  void Build(std::int32_t levelNumber, ELevelDifficulty difficulty, const std::vector<GoalData>& goals);

  PlayLevelWindowLazyView& _view;
  IGoalIconProvider& _goalIconProvider;
  IPlayLevelWindowTitleFormatter& _titleFormatter;
  IPlayLevelWindowPreboostBuilder& _preboostBuilder;
  IBattlePassPointsModifier& _battlePassStorage;
  IPlayLevelBoosterViewBuilder& _boosterViewBuilder;
  // An icon that arrives after a later build is dropped.
  std::shared_ptr<std::uint64_t> _buildCount = std::make_shared<std::uint64_t>(0);
};

// Keeps which slots are chosen, refreshes the slots whose infinite variant runs, takes
// slot taps while the play-level window is shown, and hands the choice to the start.
class PlayLevelWindowPreboostController : public IPlayLevelWindowPreboostController,
                                          public IPlayLevelWindowPreboostBuilder,
                                          public ui::IBeforeWindowSwitchListener,
                                          public ui::IAfterWindowSwitchListener,
                                          public app::IUpdatable,
                                          public engine::IDisposable {
 public:
  PlayLevelWindowPreboostController(PlayLevelWindowLazyView& view, contracts::ICommonAudioController& audioController,
                                    economy::ICurrencyStorage& currencyStorage,
                                    economy::ICurrencyUnlockMediator& currencyUnlockMediator,
                                    economy::ICurrencyExchangerWindowProxy& currencyExchangerWindowProxy,
                                    std::vector<IPlayLevelWindowPreboostSelector*> selectors,
                                    economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider,
                                    IPlayLevelBoosterViewBuilder& boosterViewBuilder,
                                    economy::IPreBoostsVirtualStorage& preBoostsVirtualStorage);

  void Build() override;
  void SetupLevelStartContext() override;
  void SelectPreboost(std::int32_t index) override;
  engine::Vec2 GetPreboostPosition(std::int32_t index) override;
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  // While the window is shown: the time left of every infinite slot; a slot whose
  // infinite time ended turns back into an ordinary one.
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _taps.Clear(); }

  bool IsWindowActive() const { return _isWindowActive; }
  // Whether the slot is chosen for the next start.
  bool IsChosen(const IPlayLevelBoosterView& slot) const;

 private:
  // The slots of the current variant that stand for a booster (at most three).
  std::vector<PlayLevelBoosterView*> Slots() const;
  void OnSlotClick(IPlayLevelBoosterView& slot);

  PlayLevelWindowLazyView& _view;
  contracts::ICommonAudioController& _audioController;
  economy::ICurrencyStorage& _currencyStorage;
  economy::ICurrencyUnlockMediator& _currencyUnlockMediator;
  economy::ICurrencyExchangerWindowProxy& _currencyExchangerWindowProxy;
  std::vector<IPlayLevelWindowPreboostSelector*> _selectors;
  economy::IInfiniteBoosterTimeProvider& _infiniteBoosterTimeProvider;
  IPlayLevelBoosterViewBuilder& _boosterViewBuilder;
  economy::IPreBoostsVirtualStorage& _preBoostsVirtualStorage;

  std::map<const IPlayLevelBoosterView*, bool> _boosters;
  std::map<economy::ECurrencyType, IPlayLevelBoosterView*> _infiniteBoosters;
  bool _isWindowActive = false;
  engine::SubscriptionBag _taps;
};

// ---- window ----

class PlayLevelWindow : public ui::AbstractWindow {
 public:
  PlayLevelWindow(PlayLevelWindowLazyView& view, IPlayLevelWindowViewBuilder& viewBuilder, ILevelLoader& levelLoader,
                  ILevelContextProvider& levelContextProvider, ILevelDataProvider& levelDataProvider,
                  ICoreQuitController& coreQuitController, ICoreHealthController& coreHealthController,
                  IRedorevBubbleController& redorevBubbleController, IVictoryController& victoryController,
                  IPlayLevelWindowPreboostController& preboostController,
                  contracts::ICommonAudioController& audioController);

  ui::EWindowType Type() const override { return ui::EWindowType::PlayLevel; }

  // The tap sound, the booster choice to the start, and the context's level loads again
  // in this scene. One Play per opening: a second tap before the level's own window
  // takes this one's place would load the level twice.
  void Play();
  // Goes home; a second tap does nothing.
  void Cancel();

 protected:
  // Builds the view for the context's level (a level without a readable text shows its
  // number with no goals, and is logged) and shows the host's bubble.
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;

 private:
  PlayLevelWindowLazyView& _view;
  IPlayLevelWindowViewBuilder& _viewBuilder;
  ILevelLoader& _levelLoader;
  ILevelContextProvider& _levelContextProvider;
  ILevelDataProvider& _levelDataProvider;
  ICoreQuitController& _coreQuitController;
  ICoreHealthController& _coreHealthController;
  IRedorevBubbleController& _redorevBubbleController;
  IVictoryController& _victoryController;
  IPlayLevelWindowPreboostController& _preboostController;
  contracts::ICommonAudioController& _audioController;
  engine::Subscription _play;
  engine::Subscription _cancel;
};

// ---- wiring ----

// Every scene with a play-level window: the view (template `templateName`, made under
// `root` on the first opening), its view builder, booster view builder, title
// formatter and pre-boost controller, each one instance, and the unit battle-pass
// multiplier where the scope has none. Needs the TemplateLibrary, ILocalization,
// ICurrencyStorage, ICurrencyUnlockMediator, ICurrencyExchangerWindowProxy,
// IInfiniteBoosterTimeProvider, IPreBoostsVirtualStorage, ICommonAudioController and
// IGoalIconProvider; takes every bound IPlayLevelWindowPreboostSelector (none is fine).
void PlayLevelWindowViewsInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string templateName);
// Its three parts, for a scene whose list puts other bindings between them: the view; the
// view builder, booster view builder and title formatter; the pre-boost controller.
void PlayLevelWindowViewInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string templateName);
void PlayLevelWindowBuildersInstaller(engine::di::Scope& scope);
void PlayLevelWindowPreboostInstaller(engine::di::Scope& scope);

// Event level scenes: the view, the level scene's window, its view builder, booster
// view builder and title formatter, then the pre-boost controller. Needs what
// PlayLevelWindowViewsInstaller needs and ILevelLoader, ILevelContextProvider,
// ILevelDataProvider, ICoreQuitController, ICoreHealthController,
// IRedorevBubbleController and IVictoryController.
void CorePlayLevelWindowInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                  std::string templateName = "ui/windows/play_level_window");

// The story level scene's play-level window and level context: the bindings of
// CorePlayLevelWindowInstaller (window view `levelWindowView`) with the story level
// context provider before the pre-boost controller.
void CoreStoryLevelLoadingInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                    std::string levelWindowView = "ui/windows/play_level_window");

// Every scope that builds a board: one SeedRandom under ISeedRandom (needs the
// project's engine::ITimeSource).
void SeedRandomInstaller(engine::di::Scope& scope);

}  // namespace board
