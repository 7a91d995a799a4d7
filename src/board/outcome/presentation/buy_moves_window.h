#pragma once
// The offer of extra moves when a story level ran out of them: the goals still open,
// the moves offered, and either the coin price with the package's boosters or, for the
// level's first package while the player owns an extra-moves token, the token offer.
// Confirm buys; too few coins open the shop over the offer. Close gives up, and the
// level finish decides what follows.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/goals/buy_moves_window.h"
#include "board/outcome/buy_moves.h"
#include "board/outcome/presentation/window_variants.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"

namespace contracts {
class IShopAnalyticsHelper;
}
namespace economy {
class ICoinsPanel;
}
namespace engine {
class Button;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace ui {
class IUiController;
}

namespace board {

class ILevelModel;
class ILevelRemainingGoalsViewBuilder;
class IRedorevBubbleController;
class PlayLevelGoalView;

// One booster slot: the children "Icon" (UiImage) and "CountText" (UiText).
class BoosterView : public engine::Behaviour {
 public:
  void BindChildren(std::string_view templateName);
  void SetImage(const std::string& sprite);
  void SetCountText(const std::string& text);
  void SetActive(bool active) { Owner().SetActive(active); }

  std::string Image() const;
  std::string CountText() const;
  bool Active() const { return Owner().ActiveSelf(); }

 private:
  engine::UiImage* _image = nullptr;
  engine::UiText* _countText = nullptr;
};

// What one booster slot shows.
struct BoostViewModel {
  std::int32_t Count = 0;
  contracts::AssetReferenceAtlasedSprite Sprite;
};

// One look of the window, for one difficulty: "ButtonClose", "ButtonConfirm",
// "PriceText" (hidden when empty, with what stands beside it), every "MovesText..."
// text, "NoBoosters", "WithBoosters" (holding the booster slots, in child order),
// "TokenMovesBooster", and the goal slots.
class BuyMovesWindowViewVariant : public engine::Behaviour {
 public:
  void BindChildren(std::string_view templateName);
  engine::Button* ButtonClose() const { return _buttonClose; }
  engine::Button* ButtonConfirm() const { return _buttonConfirm; }
  engine::UiText* PriceText() const { return _priceText; }
  const std::vector<engine::UiText*>& MovesText() const { return _movesText; }
  engine::GameObject* NoBoosters() const { return noBoosters; }
  engine::GameObject* WithBoosters() const { return withBoosters; }
  engine::GameObject* TokenMovesBooster() const { return tokenMovesBooster; }
  const std::vector<PlayLevelGoalView*>& Goals() const { return _goals; }
  const std::vector<BoosterView*>& Boosters() const { return _boosters; }

 private:
  engine::Button* _buttonClose = nullptr;
  engine::Button* _buttonConfirm = nullptr;
  engine::UiText* _priceText = nullptr;
  std::vector<engine::UiText*> _movesText;
  engine::GameObject* noBoosters = nullptr;
  engine::GameObject* withBoosters = nullptr;
  engine::GameObject* tokenMovesBooster = nullptr;
  std::vector<PlayLevelGoalView*> _goals;
  std::vector<BoosterView*> _boosters;
};

// One variant per difficulty, in child order (index = the difficulty's value); every
// operation acts on the current variant.
class BuyMovesWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnConfirm;

  // Connects every variant's buttons, selects the first and hides at once. A template
  // without a variant, or a variant without one of its children, is a TemplateError.
  void BindView(std::string_view templateName);
  // An index outside the variants is logged and keeps the current one.
  void SetVariant(std::int32_t index);
  void SetPrice(const std::string& text);
  void SetMoves(const std::string& text);
  void SetTokenState();
  void SetBoosterState();
  // Shows a slot per model, as many as there are slots; each icon appears once loaded.
  void SetBoosters(const std::vector<BoostViewModel>& boostViewModels, contracts::IFetchablesAtlasedController& loader);
  const std::vector<PlayLevelGoalView*>& Goals() const { return CurrentVariant().Goals(); }

  std::int32_t CurrentVariantIndex() const { return _variants.CurrentIndex(); }
  std::size_t VariantCount() const { return _variants.All().size(); }
  BuyMovesWindowViewVariant& CurrentVariant() const { return _variants.Current(); }
  void OnDestroy() override;
  // Every sprite asked for is given back once: when the slots are filled again, when the
  // window's scope goes (while the loader still lives) or else when the view goes.
  void UnloadSprites();

 private:

  WindowVariants<BuyMovesWindowViewVariant> _variants;
  engine::SubscriptionBag _buttons;
  contracts::IFetchablesAtlasedController* _loader = nullptr;
  std::vector<contracts::AssetReferenceAtlasedSprite> _loaded;
  // A sprite that arrives after the slots were filled again is dropped.
  std::shared_ptr<std::uint64_t> _fillCount = std::make_shared<std::uint64_t>(0);
};

// Template component types "BuyMovesWindowView", "BuyMovesWindowViewVariant" and
// "BoosterView" (the goal slots are the play-level window's "PlayLevelGoalView").
void RegisterBuyMovesWindowComponents(engine::TemplateLibrary& library);

class IBuyMovesWindowViewBuilder {
 public:
  virtual ~IBuyMovesWindowViewBuilder() = default;
  // Fills the view for one package; without a package only the look and the goals.
  virtual void Build(const BuyMovesData* buyMovesData, EBuyMovesChain windowMode) = 0;
};

class BuyMovesWindowViewBuilder : public IBuyMovesWindowViewBuilder {
 public:
  BuyMovesWindowViewBuilder(ui::LazyView<BuyMovesWindowView>& view, ILevelModel& levelModel,
                            ILevelRemainingGoalsViewBuilder* remainingGoalsViewBuilder,
                            const IBuyMovesDatabase& buyMovesDatabase,
                            contracts::IFetchablesAtlasedController& fetchablesAtlasedController)
      : _view(view),
        _levelModel(levelModel),
        _remainingGoalsViewBuilder(remainingGoalsViewBuilder),
        _buyMovesDatabase(buyMovesDatabase),
        _fetchablesAtlasedController(fetchablesAtlasedController) {}

  void Build(const BuyMovesData* buyMovesData, EBuyMovesChain windowMode) override;

 private:
  ui::LazyView<BuyMovesWindowView>& _view;
  ILevelModel& _levelModel;
  ILevelRemainingGoalsViewBuilder* _remainingGoalsViewBuilder;
  const IBuyMovesDatabase& _buyMovesDatabase;
  contracts::IFetchablesAtlasedController& _fetchablesAtlasedController;
};

// Rebuilt at every opening (also when the shop over it goes back), so the offer is the
// row and the payment way of that moment.
class BuyMovesWindow : public ui::LazyViewWindow<BuyMovesWindowView>,
                       public IBuyMovesWindow,
                       public engine::IDisposable {
 public:
  // The host character and the coins counter are optional: a scene without them shows
  // the offer alone.
  BuyMovesWindow(ui::LazyView<BuyMovesWindowView>& view, IBuyMovesDataProvider& dataProvider,
                 IBuyMovesController& buyMovesController, ui::IUiController& uiController,
                 IBuyMovesWindowViewBuilder& viewBuilder, IRedorevBubbleController* redorevBubbleController,
                 contracts::IShopAnalyticsHelper& shopAnalyticsHelper, economy::ICoinsPanel* coinsPanel)
      : LazyViewWindow(view),
        _dataProvider(dataProvider),
        _buyMovesController(buyMovesController),
        _uiController(uiController),
        _viewBuilder(viewBuilder),
        _redorevBubbleController(redorevBubbleController),
        _shopAnalyticsHelper(shopAnalyticsHelper),
        _coinsPanel(coinsPanel) {}

  ui::EWindowType Type() const override { return ui::EWindowType::BuyMoves; }
  // The booster sprites go back while the scene's sprite loader still lives: the view
  // itself is destroyed after the scope, when the loader may be gone.
  void Dispose() override {
    OnCancel.Clear();
    if (BuyMovesWindowView* view = _lazyView.TryGet()) view->UnloadSprites();
  }

 protected:
  void OnBeforeOpen() override;
  void Listen(BuyMovesWindowView& view, engine::SubscriptionBag& bag) override;
  void OnBeforeClose() override;

 private:
  // Paid: back to the board. Too few coins: the shop over the offer.
  void Buy();

  IBuyMovesDataProvider& _dataProvider;
  IBuyMovesController& _buyMovesController;
  ui::IUiController& _uiController;
  IBuyMovesWindowViewBuilder& _viewBuilder;
  IRedorevBubbleController* _redorevBubbleController;
  contracts::IShopAnalyticsHelper& _shopAnalyticsHelper;
  economy::ICoinsPanel* _coinsPanel;
};

}  // namespace board
