/*
 * Shows the offer of extra moves and turns its two buttons into a purchase or a refusal. At each
 * opening the window asks the purchase controller which payment way and table row apply, and the
 * builder writes them into the view. The view passes every setter to its current variant, so the
 * variant must be chosen before texts, goals or boosters are filled in. Booster icons arrive later
 * through callbacks, which a shared fill counter ties to the filling that asked for them. Confirm
 * either closes the offer or queues the shop, while close only raises an event for others to act
 * on.
 */
#include "board/outcome/presentation/buy_moves_window.h"

#include "board/flow/presentation/play_level_window.h"
#include "board/goals/redorev_bubble.h"
#include "board/model/level_model.h"
#include "board/outcome/presentation/core_quit.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/hud/coins_panel.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui/windows/ui_controller.h"

namespace board {

// ---- booster slot ----

void BoosterView::BindChildren(std::string_view templateName) {
  _image = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  _countText = &engine::BindChildComponent<engine::UiText>(Owner(), "CountText", templateName);
}

// Until BindChildren has run the pointers are null: the setters then do nothing and the getters
// answer an empty string.
void BoosterView::SetImage(const std::string& sprite) {
  if (_image) _image->SetSprite(sprite);
}

void BoosterView::SetCountText(const std::string& text) {
  if (_countText) _countText->SetText(text);
}

std::string BoosterView::Image() const { return _image ? _image->Sprite() : std::string(); }

std::string BoosterView::CountText() const { return _countText ? _countText->Text() : std::string(); }

// ---- variant ----

void BuyMovesWindowViewVariant::BindChildren(std::string_view templateName) {
  // Emptied first, because the push_back below would list each moves text twice after a second
  // binding.
  _goals.clear();
  _boosters.clear();
  _movesText.clear();
  Owner().GetComponentsInChildren(_goals);
  Owner().GetComponentsInChildren(_boosters);
  for (PlayLevelGoalView* goal : _goals) goal->BindChildren(templateName);
  for (BoosterView* booster : _boosters) booster->BindChildren(templateName);
  std::vector<engine::UiText*> texts;
  Owner().GetComponentsInChildren(texts);
  // Matched by prefix, so "MovesText" and "MovesText2" both end up in the list and later show the
  // same number.
  for (engine::UiText* text : texts)
    if (text->Owner().Name().starts_with("MovesText")) _movesText.push_back(text);
  // The result is dropped: with no match, the lookup is made only so that the missing child is
  // reported as a template error.
  if (_movesText.empty()) engine::BindChild(Owner(), "MovesText", templateName);
  _buttonClose = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonClose", templateName);
  _buttonConfirm = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonConfirm", templateName);
  _priceText = &engine::BindChildComponent<engine::UiText>(Owner(), "PriceText", templateName);
  noBoosters = &engine::BindChild(Owner(), "NoBoosters", templateName);
  withBoosters = &engine::BindChild(Owner(), "WithBoosters", templateName);
  tokenMovesBooster = &engine::BindChild(Owner(), "TokenMovesBooster", templateName);
}

// ---- window view ----

void BuyMovesWindowView::BindView(std::string_view templateName) {
  // Old subscriptions go first, otherwise one click after a second binding would raise the event
  // twice.
  _buttons.Clear();
  _variants.Bind(Owner(), templateName);
  for (BuyMovesWindowViewVariant* variant : _variants.All()) {
    // The buttons of all variants are wired here, so a later SetVariant needs no rewiring.
    _buttons += variant->ButtonClose()->OnClick.Subscribe([this] { OnClose.Raise(); });
    _buttons += variant->ButtonConfirm()->OnClick.Subscribe([this] { OnConfirm.Raise(); });
  }
  HideQuick();
}

void BuyMovesWindowView::SetVariant(std::int32_t index) { _variants.Select(index, "BuyMovesWindowView", "."); }

void BuyMovesWindowView::SetPrice(const std::string& text) {
  engine::UiText* price = CurrentVariant().PriceText();
  price->SetText(text);
  price->Owner().SetActive(!text.empty());
}

void BuyMovesWindowView::SetMoves(const std::string& text) {
  for (engine::UiText* moves : CurrentVariant().MovesText()) moves->SetText(text);
}

// Turns off both booster holders, whereas SetBoosterState turns off only the token and leaves the
// choice between the holders to SetBoosters, which has to follow it.
void BuyMovesWindowView::SetTokenState() {
  BuyMovesWindowViewVariant& variant = CurrentVariant();
  variant.TokenMovesBooster()->SetActive(true);
  variant.NoBoosters()->SetActive(false);
  variant.WithBoosters()->SetActive(false);
}

void BuyMovesWindowView::SetBoosterState() { CurrentVariant().TokenMovesBooster()->SetActive(false); }

void BuyMovesWindowView::SetBoosters(const std::vector<BoostViewModel>& boostViewModels,
                                     contracts::IFetchablesAtlasedController& loader) {
  UnloadSprites();
  // Raised even for an empty list, so answers still on their way go stale. An icon asked for in
  // filling 1 carries expected = 1; once filling 2 has begun it finds 2 and is dropped.
  ++*_fillCount;
  BuyMovesWindowViewVariant& variant = CurrentVariant();
  const bool any = !boostViewModels.empty();
  variant.WithBoosters()->SetActive(any);
  variant.NoBoosters()->SetActive(!any);
  if (!any) return;
  _loader = &loader;
  const std::vector<BoosterView*>& slots = variant.Boosters();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    BoosterView& slot = *slots[i];
    // With three slots and two models the third slot is hidden; with four models the fourth is
    // neither shown nor loaded.
    if (i >= boostViewModels.size()) {
      slot.SetActive(false);
      continue;
    }
    const BoostViewModel& model = boostViewModels[i];
    slot.SetActive(true);
    slot.SetCountText(std::to_string(model.Count));
    // Noted before the request, so a sprite that has not arrived yet is given back as well.
    _loaded.push_back(model.Sprite);
    // The slot may be gone, or filled again, by the time the atlas answers.
    loader.Load(model.Sprite, [slotRef = slot.Owner().Weak(&slot), fill = std::weak_ptr<std::uint64_t>(_fillCount),
                               expected = *_fillCount](const std::string& sprite) {
      // The lambda holds no pointer to the view: the weak counter fails to lock once the view is
      // gone, and the slot reference is checked separately.
      auto count = fill.lock();
      BoosterView* target = slotRef.Get();
      if (!count || *count != expected || !target) return;
      target->SetImage(sprite);
    });
  }
}

// A repeated call does nothing, since the first one empties the list and forgets the loader.
// OnDestroy relies on this when the window's Dispose has already unloaded and the loader may no
// longer exist.
void BuyMovesWindowView::UnloadSprites() {
  if (_loader)
    for (const auto& sprite : _loaded) _loader->Unload(sprite);
  _loaded.clear();
  _loader = nullptr;
}

void BuyMovesWindowView::OnDestroy() {
  UnloadSprites();
  _buttons.Clear();
  OnClose.Clear();
  OnConfirm.Clear();
}

// Each factory adds a bare component and ignores the template's properties; child pointers stay
// null until BindView.
void RegisterBuyMovesWindowComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("BuyMovesWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<BuyMovesWindowView>();
                            });
  library.RegisterComponent("BuyMovesWindowViewVariant",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<BuyMovesWindowViewVariant>();
                            });
  library.RegisterComponent("BoosterView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<BoosterView>();
                            });
}

// ---- builder ----

void BuyMovesWindowViewBuilder::Build(const BuyMovesData* buyMovesData, EBuyMovesChain windowMode) {
  BuyMovesWindowView& view = _view.Get();
  // Must precede the goals, because view.Goals() reads the current variant. Without level data the
  // variant stays as it was.
  if (const LevelData* level = _levelModel.CurrentData()) view.SetVariant(static_cast<std::int32_t>(level->Difficulty));
  BuildRemainingGoals(_remainingGoalsViewBuilder, view.Goals());
  if (!buyMovesData) return;
  const std::string moves = "+" + std::to_string(buyMovesData->MovesCount);
  switch (windowMode) {
    case EBuyMovesChain::Coin: {
      view.SetPrice(std::to_string(buyMovesData->Price));
      view.SetMoves(moves);
      view.SetBoosterState();
      std::vector<BoostViewModel> boosters;
      // GetSprite throws for a kind without a row; the data provider has already left such kinds
      // out of the package.
      for (const BoostData& boost : buyMovesData->Boosts)
        boosters.push_back({boost.Count, _buyMovesDatabase.GetSprite(boost.BoostType)});
      view.SetBoosters(boosters, _fetchablesAtlasedController);
      break;
    }
    case EBuyMovesChain::ExtraMovesToken:
      // The token's package still places its boosters; the offer shows the token alone.
      view.SetPrice("");
      view.SetMoves(moves);
      view.SetTokenState();
      break;
  }
}

// ---- window ----

void BuyMovesWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  if (_coinsPanel) _coinsPanel->SetPlusButtonState(true);
  if (_redorevBubbleController) _redorevBubbleController->Show(ECharacterEmote::SAD);
  // With no payment way the builder gets a null package and returns before it reads the mode, so
  // Coin is just a filler there. The index stops at the last row: with three rows, the sixth
  // purchase is still offered row 2.
  IBuyMovesChain* chain = _buyMovesController.GetBuyMovesChain();
  _viewBuilder.Build(chain ? _dataProvider.Get(_buyMovesController.MovesPurchaseIndex()) : nullptr,
                     chain ? chain->ChainType() : EBuyMovesChain::Coin);
}

void BuyMovesWindow::Listen(BuyMovesWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnConfirm.Subscribe([this] { Buy(); });
  // Giving up does not close the offer: the level finish may hold the fail back with a
  // warning, or replace the window.
  bag += view.OnClose.Subscribe([this] { OnCancel.Raise(); });
}

void BuyMovesWindow::OnBeforeClose() {
  if (_redorevBubbleController) _redorevBubbleController->Hide();
  LazyViewWindow::OnBeforeClose();
}

void BuyMovesWindow::Buy() {
  if (_buyMovesController.TryAddMoves()) {
    Back();
    return;
  }
  // The index counts from 0 and the name from 1, so a failed first purchase is reported as
  // "BuyMoves1". It is set before the shop is queued, and the offer is not closed on this path.
  _shopAnalyticsHelper.SetPreviousWindow("BuyMoves" + std::to_string(_buyMovesController.MovesPurchaseIndex() + 1));
  _uiController.OpenEnqueue(ui::EWindowType::Shop);
}

}  // namespace board
