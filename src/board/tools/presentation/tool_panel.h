#pragma once
// The level's tool panel: one button per tool with its count, lock and free marks;
// selecting and deselecting a tool; the cells touched while a tool is selected, judged
// by the tool's behaviour; starting the tool and spending one unit of it.
//
// Beyond the panel's own rules a tool is neither selected nor started while the board
// is still moving or once the level is decided: a tool used then would act on a board
// that is about to change, or after the level's end.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "board/boosters/tool_controller.h"
#include "board/loop/mechanic.h"
#include "board/model/level_loading.h"
#include "board/tools/tool_behaviour.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "ui/windows/panel_base.h"

namespace contracts {
class ILocalization;
}
namespace economy {
class ICurrencyExchangerWindowProxy;
class ICurrencyStorage;
class ICurrencyUnlockMediator;
}  // namespace economy

namespace board {

class IInteractionContext;
class ILevelGoalModel;
class ILevelModel;
class ILevelViewTransform;
class IToolInputController;
class IVictoryController;
class IVisualEffectsFactory;
class PoolableVisualEffect;

// One button of the panel.
class IToolChildView {
 public:
  virtual ~IToolChildView() = default;
  engine::Event<IToolChildView&> OnClicked;
  // World position of the button.
  virtual engine::Vec3 Position() const = 0;
  virtual void SetFree(bool isFree) = 0;
  virtual void SetSelected(bool isSelected) = 0;
  virtual void SetEnabled(bool isEnabled) = 0;
  virtual void SetTip(const std::string& text) = 0;
  virtual void SetCount(const std::string& text) = 0;
  // A sprite name; an empty one leaves the pictures unchanged.
  virtual void SetEnabledIcon(const std::string& sprite) = 0;
  virtual void SetDisabledIcon(const std::string& sprite) = 0;
  virtual void PlayTipAnimation() = 0;
  // Takes a tip that is showing off the screen at once.
  virtual void HideTip() = 0;
};

// The panel's view: its buttons in the order of AllTools.
class IToolPanelButtons {
 public:
  virtual ~IToolPanelButtons() = default;
  // The view the panels controller shows and hides.
  virtual ui::IPanelView& Panel() = 0;
  virtual std::vector<IToolChildView*> ToolViews() const = 0;
};

class IToolSpritesProvider {
 public:
  using SpriteCallback = std::function<void(const std::string& sprite)>;
  virtual ~IToolSpritesProvider() = default;
  // Calls back with the sprite, or with the empty text when the tool has none.
  virtual void GetEnabledSprite(EToolType tool, SpriteCallback onCallback) = 0;
  virtual void GetDisabledSprite(EToolType tool, SpriteCallback onCallback) = 0;
};

// The icons come through the sprite atlases' loader, which answers when the sprite is
// there; a tool without an icon is answered at once with none.
class ToolSpritesProvider : public IToolSpritesProvider {
 public:
  ToolSpritesProvider(const ToolSpritesAsset& sprites, contracts::IFetchablesAtlasedController& atlased)
      : _sprites(sprites), _atlased(atlased) {}
  void GetEnabledSprite(EToolType tool, SpriteCallback onCallback) override;
  void GetDisabledSprite(EToolType tool, SpriteCallback onCallback) override;

 private:
  void FirstIcon(const std::vector<ToolIconData>& icons, EToolType tool, SpriteCallback onCallback);

  const ToolSpritesAsset& _sprites;
  contracts::IFetchablesAtlasedController& _atlased;
};

class ToolController : public ui::AbstractPanel,
                       public IToolController,
                       public ILevelLoadingEnd,
                       public app::ICommonInitializable,
                       public IStateContextMechanic,
                       public IContextClient,
                       public engine::IDisposable {
 public:
  static constexpr const char* CurrencyLockedTip = "UI/CURRENCY_LOCKED_HINT";

  // `victoryController` and `levelGoalModel` may be none (a scene without outcome).
  ToolController(IToolPanelButtons& view, ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider,
                 IToolInputController& toolInputController, IToolBehaviourDatabase& toolBehaviourDatabase,
                 IToolCurrencyConverter& toolCurrencyConverter, IToolSpritesProvider& toolSpritesProvider,
                 economy::ICurrencyStorage& currencyStorage, economy::ICurrencyUnlockMediator& currencyUnlockMediator,
                 economy::ICurrencyExchangerWindowProxy& currencyExchangerWindowProxy,
                 contracts::ILocalization& localization, IInteractionContext& interactionContext,
                 ILevelModel& levelModel, ILevelViewTransform& levelView, IVisualEffectsFactory& visualEffectsFactory,
                 IVictoryController* victoryController, ILevelGoalModel* levelGoalModel);

  ui::EPanelType Type() const override { return ui::EPanelType::Tools; }

  EToolType CurrentTool() const override { return _currentTool; }
  bool IsToolPlaying() const override { return _isToolPlaying; }
  std::int32_t RegisterToolSelectionBlocker(ToolSelectionBlocker canSelect) override;
  void UnregisterToolSelectionBlocker(std::int32_t handle) override;
  void SetEnabled(bool isEnabled) override;
  void HandleTouch(Vector2Int cell) override;
  engine::Vec3 GetToolCenter(EToolType tool) const override;
  void SetFreeTools(std::vector<EToolType> tools) override;

  // Builds the buttons from the balances, the unlock levels and the free list.
  void Initialize() override;
  void OnLevelLoadingEnd() override;
  bool IsWorkContext() const override { return _isToolPlaying; }
  void Dispose() override;

  bool IsEnabled() const { return _isEnabled; }
  const std::vector<Vector2Int>& TouchedCells() const { return _touchedCells; }

 private:
  void OnButtonClicked(IToolChildView& button);
  void SwitchTool(EToolType tool);
  bool CanSelect(EToolType tool) const;
  bool IsFree(EToolType tool) const;
  // The goals are met or the level is won or lost.
  bool IsLevelDecided() const;
  void ClearSelectionEffects();
  void StartTool(IToolBehaviour& behaviour);

  IToolPanelButtons& _view;
  IToolInputController& _toolInputController;
  IToolBehaviourDatabase& _toolBehaviourDatabase;
  IToolCurrencyConverter& _toolCurrencyConverter;
  IToolSpritesProvider& _toolSpritesProvider;
  economy::ICurrencyStorage& _currencyStorage;
  economy::ICurrencyUnlockMediator& _currencyUnlockMediator;
  economy::ICurrencyExchangerWindowProxy& _currencyExchangerWindowProxy;
  contracts::ILocalization& _localization;
  IInteractionContext& _interactionContext;
  ILevelModel& _levelModel;
  ILevelViewTransform& _levelView;
  IVisualEffectsFactory& _visualEffectsFactory;
  IVictoryController* _victoryController;

  // SHOVEL, not NONE: the first level load's deselection announces NONE.
  EToolType _currentTool = EToolType::SHOVEL;
  std::vector<Vector2Int> _touchedCells;
  std::vector<engine::WeakRef<PoolableVisualEffect>> _selectionEffects;
  std::map<std::int32_t, ToolSelectionBlocker> _selectionBlockers;
  std::int32_t _nextBlockerHandle = 1;
  std::vector<EToolType> _freeTools;
  std::map<EToolType, IToolChildView*> _toolToButton;
  std::map<IToolChildView*, EToolType> _buttonToTool;
  bool _isEnabled = false;
  bool _swallowTouch = false;
  bool _isToolPlaying = false;
  EToolType _playingTool = EToolType::NONE;
  // The goals are met (the icons still flying); until the next level load.
  bool _isWillComplete = false;
  // A use's completion that comes after a new level load does not end a later use.
  std::uint64_t _useGeneration = 0;
  engine::SubscriptionBag _subscriptions;
  engine::SubscriptionBag _buttons;
};

}  // namespace board
