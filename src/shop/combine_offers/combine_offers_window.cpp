// The combine offer's window of bundles and its panel icon in the home scene.
//
// Sections:
//   texts and clips  optional texts, the clips of a part's lock, price and bought mark
//   bundle view      one part: its goods, coins, discount, price, lock or key
//   window view      the bundles side by side and the close button
//   window           opening, buying a part in order, the time left, closing
//   panel            the home scene's icon with the time left

#include "shop/combine_offers/combine_offers_window.h"

#include <algorithm>

#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/combine_offers/combine_offers_timing.h"
#include "shop/window/shop_views.h"
#include "ui/windows/view_animation.h"

namespace shop {

// ---- texts and clips ----

namespace {

// Searches by interface, so the object may carry any kind of view animation; the first one found
// wins. A null object or one without an animation gives null, which Play accepts.
ui::IViewAnimation* CombineViewAnimationOf(engine::GameObject* object) {
  if (!object) return nullptr;
  for (const auto& component : object->Components())
    if (auto* animation = dynamic_cast<ui::IViewAnimation*>(component.get())) return animation;
  return nullptr;
}

// For a text the template may leave out: a missing child or a child without a text gives null, and
// CombineSetText and CombineTextOf both accept that.
engine::UiText* CombineOptionalText(engine::GameObject& root, std::string_view path) {
  engine::GameObject* child = root.Find(path);
  return child ? child->GetComponent<engine::UiText>() : nullptr;
}

void CombineSetText(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

std::string CombineTextOf(const engine::UiText* text) { return text ? text->Text() : std::string(); }

// The clips of a part's lock, price and bought mark when their objects carry a tween
// animation: the lock grows and fades as it opens, the price fades, the mark pops in.
void AddCombineClips(ui::IViewAnimation* animation, bool lock, bool price) {
  // Only a tween animation takes clips from code. A null or another kind of animation fails the
  // cast and is left as it is.
  auto* tween = dynamic_cast<ui::TweenViewAnimation*>(animation);
  if (!tween) return;
  ui::TweenViewAnimation::Clip still;
  // The idle clip sets nothing but its zero duration; its targets stay at the clip's defaults.
  still.duration = 0.0f;
  if (lock) {
    ui::TweenViewAnimation::Clip open;
    open.duration = 0.45f;
    open.scaleEase = engine::Ease::OutQuad;
    open.toScale = 1.5f;
    // The lock has faded out completely when the clip ends, so PlayOpenAnimation can then switch
    // the object off without a visible jump.
    open.toAlpha = 0.0f;
    tween->SetClip(CombineSpecialOfferBundleView::_lockOpenAnimation, open);
    tween->SetClip(CombineSpecialOfferBundleView::_lockIdleAnimation, still);
  }
  if (price) {
    ui::TweenViewAnimation::Clip hide;
    hide.duration = 0.3f;
    hide.toAlpha = 0.0f;
    tween->SetClip(CombineSpecialOfferBundleView::_priceHideAnimation, hide);
    tween->SetClip(CombineSpecialOfferBundleView::_priceIdleAnimation, still);
  }
}

}  // namespace

// ---- bundle view ----

void CombineSpecialOfferBundleView::BindView(std::string_view templateName) {
  // Binding must come before every other call on this view, since the methods below use the bound
  // pointers without checking them.
  engine::GameObject& groups = engine::BindChild(Owner(), "ItemGroups", templateName);
  _specialOfferGroupView.clear();
  for (const auto& child : groups.Children())
    if (auto* group = child->GetComponent<SpecialOfferItemGroupView>()) {
      group->BindView(templateName);
      _specialOfferGroupView.push_back(group);
    }
  _emptyItems = &engine::BindChild(Owner(), "EmptyItems", templateName);
  _coinsText = &engine::BindChildComponent<engine::UiText>(Owner(), "CoinsText", templateName);
  _discontText = &engine::BindChildComponent<engine::UiText>(Owner(), "DiscountText", templateName);
  _lockObject = &engine::BindChild(Owner(), "Lock", templateName);
  _keyObject = &engine::BindChild(Owner(), "Key", templateName);
  _priceObject = &engine::BindChild(Owner(), "Price", templateName);
  _priceText = CombineOptionalText(Owner(), "Price/PriceText");
  _boughtObject = &engine::BindChild(Owner(), "Bought", templateName);
  _purchasedObject = &engine::BindChild(Owner(), "Purchased", templateName);
  _disabledText = &engine::BindChild(Owner(), "DisabledText", templateName);
  _buyButton = &engine::BindChildComponent<engine::Button>(Owner(), "BuyButton", templateName);
  // These lookups need the objects bound above. The bought mark gets no clips from code: it plays
  // the default window opening clip of whatever animation it carries.
  _lockAnimation = CombineViewAnimationOf(_lockObject);
  _priceAnimation = CombineViewAnimationOf(_priceObject);
  _boughtAnimation = CombineViewAnimationOf(_boughtObject);
  AddCombineClips(_lockAnimation, true, false);
  AddCombineClips(_priceAnimation, false, true);
  // The model is read at the time of the click, so one subscription serves every later UpdateView.
  // A click before the first update has no model and is ignored.
  _buyClick = _buyButton->OnClick.Subscribe([this] {
    if (_currentModel) OnBuyClick.Raise(*_currentModel);
  });
}

// Without an animation the callback runs at once, so an object that should disappear after its
// clip still does. Callers must therefore be ready for `onDone` to run before Play returns.
void CombineSpecialOfferBundleView::Play(ui::IViewAnimation* animation, const char* clip,
                                         std::function<void()> onDone) {
  if (animation)
    animation->Play(clip, std::move(onDone));
  else if (onDone)
    onDone();
}

void CombineSpecialOfferBundleView::UpdateView(const std::shared_ptr<OfferBundleViewModel>& model) {
  const OfferBundleViewModel& m = *model;
  // Counts only the goods that have an icon, as this number picks the layout. Three goods of which
  // one has no icon give 2, and the group made for two is shown.
  const auto count = static_cast<std::size_t>(
      std::count_if(m.ItemsData.begin(), m.ItemsData.end(), [&m](const OfferBundleViewModel::ItemTriple& item) {
        return m.CurrencyIconProvider.IsCurrencyHasIcon(std::get<0>(item));
      }));
  // Has to be stored before the two calls below, which take their state from _currentModel and not
  // from the argument.
  _currentModel = model;
  SetLockState();
  SetKeyState();
  for (SpecialOfferItemGroupView* group : _specialOfferGroupView) {
    // The match is exact, not "at least": a count for which the template has no group shows none,
    // and EmptyItems appears only for zero. The template needs a group for each count in use.
    const bool visible = count == group->GetMaxDisplayAmount();
    group->SetVisible(visible);
    if (visible) group->SetItems(m.CurrencyIconProvider, m.ItemsData);
  }
  _emptyItems->SetActive(count == 0);
  _coinsText->SetText(m.Coins);
  _discontText->SetText(m.Discount);
  // A free part has no price to cut: its badge stays away.
  if (engine::GameObject* badge = _discontText->Owner().Parent()) badge->SetActive(!m.Discount.empty());
  CombineSetText(_priceText, m.Price);
  // While the bought animation is pending, price and mark keep their former state. Setting them
  // here would remove the price before PlayOpenAnimation could fade it.
  if (!m.IsAnimateKey) {
    _purchasedObject->SetActive(m.IsPurchased);
    _priceObject->SetActive(!m.IsPurchased);
  }
  _disabledText->SetActive(m.IsDisabled && !m.IsPurchased);
  // Only a bought part stops taking taps. A locked one still raises OnBuyClick, and the window's
  // OnBuy turns it down.
  _buyButton->SetInteractable(!m.IsPurchased);
  // Must stay after the block above, which may just have shown the price of a part that is not
  // bought.
  if (m.IsDisabled) _priceObject->SetActive(false);
}

void CombineSpecialOfferBundleView::SetLockState() {
  // With an opening pending the object is left as it is, so that the lock is still there to be
  // animated. Otherwise it simply follows HaveLock.
  if (!_currentModel->IsAnimateLock) _lockObject->SetActive(_currentModel->HaveLock);
  if (_currentModel->HaveLock) Play(_lockAnimation, _lockIdleAnimation);
}

void CombineSpecialOfferBundleView::SetKeyState() {
  _keyObject->SetActive(_currentModel->HaveKey);
  if (!_currentModel->HaveKey) return;
  // The view is reused from offer to offer, and a hide clip played earlier ended at zero alpha, so
  // the price is put back on its idle clip when a key is shown.
  Play(_priceAnimation, _priceIdleAnimation);
  _boughtObject->SetActive(false);
}

void CombineSpecialOfferBundleView::PlayOpenAnimation() {
  // Runs after UpdateView has set the starting picture. Both flags are cleared once used, so
  // reopening the window does not repeat the animations.
  if (!_currentModel) return;
  OfferBundleViewModel& m = *_currentModel;
  if (m.IsAnimateLock) {
    // The clip may end after the object is gone, so the callback holds a weak reference and checks
    // it, and does not capture the view.
    engine::WeakRef<engine::GameObject> lock = _lockObject->Weak();
    Play(_lockAnimation, _lockOpenAnimation, [lock] {
      if (auto* object = lock.Get()) object->SetActive(false);
    });
    m.IsAnimateLock = false;
    // The model is shared with the window, so this also unlocks the purchase: OnBuy refuses the
    // part for as long as HaveLock is set.
    m.HaveLock = false;
  }
  if (m.IsAnimateKey) {
    engine::WeakRef<engine::GameObject> price = _priceObject->Weak();
    Play(_priceAnimation, _priceHideAnimation, [price] {
      if (auto* object = price.Get()) object->SetActive(false);
    });
    // Shown straight away, while the price is still fading; UpdateView left the mark untouched for
    // this moment.
    _purchasedObject->SetActive(true);
    // The burst over the bought mark shows while its clip plays.
    _boughtObject->SetActive(true);
    engine::WeakRef<engine::GameObject> bought = _boughtObject->Weak();
    Play(_boughtAnimation, ui::WindowAnimation::kDefaultOpenName, [bought] {
      if (auto* object = bought.Get()) object->SetActive(false);
    });
    m.IsAnimateKey = false;
  }
}

bool CombineSpecialOfferBundleView::IsLockShown() const { return _lockObject->ActiveSelf(); }
bool CombineSpecialOfferBundleView::IsKeyShown() const { return _keyObject->ActiveSelf(); }
bool CombineSpecialOfferBundleView::IsPurchasedShown() const { return _purchasedObject->ActiveSelf(); }
bool CombineSpecialOfferBundleView::IsBuyInteractable() const { return _buyButton->IsInteractable(); }
std::string CombineSpecialOfferBundleView::PriceText() const { return CombineTextOf(_priceText); }
std::string CombineSpecialOfferBundleView::CoinsText() const { return CombineTextOf(_coinsText); }
std::string CombineSpecialOfferBundleView::DiscountText() const { return CombineTextOf(_discontText); }

// ---- window view ----

void CombineDoubleSpecialOfferWindowView::BindView(std::string_view templateName) {
  _closeButton = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonClose", templateName);
  _closeClick = _closeButton->OnClick.Subscribe([this] { OnClose.Raise(); });
  _headerText = &engine::BindChildComponent<engine::UiText>(Owner(), "HeaderText", templateName);
  engine::GameObject& bundles = engine::BindChild(Owner(), "Bundles", templateName);
  // Emptied first so that binding again does not list a bundle twice. Child order matters:
  // SetBundleViews gives the first model to the first child that carries a bundle view.
  _bundleViews.clear();
  for (const auto& child : bundles.Children())
    if (auto* bundle = child->GetComponent<CombineSpecialOfferBundleView>()) {
      bundle->BindView(templateName);
      _bundleViews.push_back(bundle);
    }
  // Kept at the same length as the views, because SetBundleViews uses one index for both.
  _bundleClicks.resize(_bundleViews.size());
}

void CombineDoubleSpecialOfferWindowView::SetHeader(const std::string& text) { _headerText->SetText(text); }

std::string CombineDoubleSpecialOfferWindowView::HeaderText() const { return _headerText->Text(); }

// Pairs models and views by position. Two models on a template with three bundles fill the first
// two and hide the third; models beyond the last bundle are not shown.
void CombineDoubleSpecialOfferWindowView::SetBundleViews(
    const std::vector<std::shared_ptr<OfferBundleViewModel>>& models) {
  std::size_t i = 0;
  for (; i < models.size() && i < _bundleViews.size(); ++i) {
    CombineSpecialOfferBundleView& bundle = *_bundleViews[i];
    bundle.Owner().SetActive(true);
    bundle.UpdateView(models[i]);
    // Passes the bundle's click on as the window view's own OnBuy, so the window needs a single
    // subscription however many bundles there are.
    _bundleClicks[i] = bundle.OnBuyClick.Subscribe([this](OfferBundleViewModel& model) { OnBuy.Raise(model); });
  }
  for (; i < _bundleViews.size(); ++i) {
    _bundleViews[i]->Owner().SetActive(false);
    _bundleClicks[i].Reset();
  }
}

// A bundle hidden by SetBundleViews keeps the model it last showed, perhaps from an earlier offer.
// Checking for activity keeps that model's pending animations from running.
void CombineDoubleSpecialOfferWindowView::PlayOpenAnimation() {
  for (CombineSpecialOfferBundleView* bundle : _bundleViews)
    if (bundle->Owner().ActiveInHierarchy()) bundle->PlayOpenAnimation();
}

void CombineDoubleSpecialOfferWindowView::OnDestroy() {
  // The handles go first, since their callbacks raise OnBuy, which is cleared below.
  for (auto& click : _bundleClicks) click.Reset();
  OnClose.Clear();
  OnBuy.Clear();
}

// ---- window ----

CombineOffersWindow::CombineOffersWindow(
    ui::LazyView<CombineDoubleSpecialOfferWindowView>& view, ICombineOffersStorage& storage,
    economy::ICurrencyIconProvider& currencyIconProvider, economy::ICurrencyBehaviourModelProvider& behaviourProvider,
    ICombineOfferPurchaseController& purchaseController, contracts::ICommonAudioController& audioController,
    contracts::ILocalization& localization, ICombineOfferTimeController& timeController, IIAPController& iapController)
    : _view(view),
      _storage(storage),
      _currencyIconProvider(currencyIconProvider),
      _behaviourProvider(behaviourProvider),
      _purchaseController(purchaseController),
      _audioController(audioController),
      _localization(localization),
      _iapController(iapController) {
  // Forgetting the held offer makes the next UpdateView build the parts anew, as a null pointer
  // differs from whatever offer is saved.
  _timerStart = timeController.OnStart.Subscribe([this] { _currentCombineOffer = nullptr; });
}

void CombineOffersWindow::OnBeforeOpen() {
  SetView(_view.Get());
  // The content is filled in before the window opens, and the animations that this update marks as
  // pending are played in OnAfterOpen.
  UpdateView();
}

void CombineOffersWindow::OnAfterOpen() {
  auto& view = _view.Get();
  // Cleared before subscribing, so that a tap is not handled twice should handlers from an earlier
  // opening remain.
  _viewEvents.Clear();
  _viewEvents += view.OnClose.Subscribe([this] { Back(); });
  _viewEvents += view.OnBuy.Subscribe([this](OfferBundleViewModel& model) { OnBuy(model); });
  // Counts every opening, whether by the launcher or from the panel. StartCombineOffer sets the
  // count to 0, so an offer's first opening makes it 1.
  _storage.SetOfferShowCount(_storage.OfferShowCount() + 1);
  view.PlayOpenAnimation();
}

void CombineOffersWindow::OnBeforeClose() { _viewEvents.Clear(); }

void CombineOffersWindow::UpdateView() {
  const auto& saved = _storage.CurrentOffer();
  // A window reopened after its offer ended keeps showing the parts it had.
  if (saved && _currentCombineOffer != saved) {
    // The entries point to parts inside the old offer, so they are dropped before the pointer that
    // keeps that offer alive is replaced.
    _offerDataModels.clear();
    _currentCombineOffer = saved;
    CreateParts();
  } else if (_currentCombineOffer) {
    // The same offer keeps its models instead of getting new ones, because UpdateParts recognises
    // a fresh purchase by comparing the storage with the key state from the last opening.
    UpdateParts();
  }
  auto& view = _view.Get();
  view.SetHeader(_currentCombineOffer ? _localization.Get(_currentCombineOffer->_combineOfferName) : std::string());
  std::vector<std::shared_ptr<OfferBundleViewModel>> models;
  for (const auto& entry : _offerDataModels) models.push_back(entry.second);
  view.SetBundleViews(models);
}

void CombineOffersWindow::CreateParts() {
  const auto& slots = _storage.PurchasedSlots();
  const auto& parts = _currentCombineOffer->_partOfferDatas;
  // Slots count from 1, so with one slot bought the next is 2. This relies on the parts being
  // bought in order, and is used only for offers that demand it.
  const auto nextSlot = static_cast<std::int32_t>(slots.size()) + 1;
  const auto partCount = static_cast<std::int32_t>(parts.size());
  for (const auto& part : parts) {
    std::string coins;
    std::vector<OfferBundleViewModel::ItemTriple> items;
    for (const auto& item : part._items) {
      if (item.Type() == economy::ECurrencyType::Coin) {
        // Just the first coin line is shown. Further ones are skipped as well and do not end up
        // among the goods.
        if (coins.empty()) coins = std::to_string(item.IntField());
        continue;
      }
      auto& behaviour = _behaviourProvider.GetBehaviour(item.Type());
      items.emplace_back(item.Type(), behaviour.GetFormattedData(item),
                         behaviour.CurrencyTimeType() == economy::ECurrencyTimeType::Unlimited);
    }
    std::string price;
    bool priced = true;
    if (part.IsFree()) {
      price = _localization.Get(FreePriceKey);
    } else {
      const PriceModel model = _iapController.GetPrice(part._priceID);
      priced = model.IsPriced();
      // When the store has no price the text stays empty and the model is marked disabled, which
      // makes the bundle show its disabled text in place of the price.
      if (priced) price = model.PriceText();
    }
    const bool isPurchased = std::find(slots.begin(), slots.end(), part._offerCombineSlot) != slots.end();
    bool haveLock = false;
    bool haveKey = false;
    // With two parts and nothing bought, nextSlot is 1: slot 1 gets the key, as 1 < 2, and slot 2
    // the lock. With slot 1 bought, nextSlot is 2: slot 2 has no lock, and no key either, since no
    // part follows it.
    if (!isPurchased && _currentCombineOffer->_consistentOffers != 0) {
      haveLock = part._offerCombineSlot > nextSlot;
      haveKey = part._offerCombineSlot == nextSlot && nextSlot < partCount;
    }
    std::string discount = "-" + std::to_string(part._discount) + "%";
    auto model =
        std::make_shared<OfferBundleViewModel>(_currencyIconProvider, std::move(items), std::move(coins),
                                               std::move(discount), std::move(price), haveLock, haveKey, isPurchased);
    model->IsDisabled = !priced;
    _isPurchaseDisabled = !priced;
    // The key is the address of a part within the held offer, valid only while
    // _currentCombineOffer keeps that offer and its part list is not changed.
    _offerDataModels.emplace_back(&part, std::move(model));
  }
}

void CombineOffersWindow::UpdateParts() {
  const auto& slots = _storage.PurchasedSlots();
  // Carries a purchase over to the following part, so the entries must be in part order. In an
  // offer of two, buying the first sets IsAnimateKey on it and IsAnimateLock on the second.
  bool unlockNext = false;
  for (auto& [part, model] : _offerDataModels) {
    if (unlockNext) {
      // HaveLock stays set until the opening animation has started, so the lock is still drawn
      // when the window appears.
      model->IsAnimateLock = true;
      unlockNext = false;
      continue;
    }
    model->IsPurchased = std::find(slots.begin(), slots.end(), part->_offerCombineSlot) != slots.end();
    if (model->IsPurchased && model->HaveKey) {
      // Taking the key away makes this branch run once per purchase; at the next update the part
      // is simply bought.
      model->HaveKey = false;
      model->IsAnimateKey = true;
      unlockNext = true;
    }
  }
}

// Compares addresses, not contents, as two parts may show the same texts. A model that is not in
// the current list gives null, and OnBuy then does nothing.
const PartOfferData* CombineOffersWindow::PartOf(const OfferBundleViewModel& model) const {
  for (const auto& [part, entry] : _offerDataModels)
    if (entry.get() == &model) return part;
  return nullptr;
}

void CombineOffersWindow::OnBuy(OfferBundleViewModel& model) {
  // The sound answers each tap, including those refused below.
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  const PartOfferData* part = PartOf(model);
  if (_isPurchaseDisabled || !part || model.HaveLock) return;
  // The part lives in the offer record this window holds, which a purchase may clear
  // from the saved state; hand over a copy.
  const PartOfferData bought = *part;
  _purchaseController.PurchaseOffer(bought);
}

void CombineOffersWindow::Dispose() {
  _timerStart.Reset();
  _viewEvents.Clear();
}

// ---- panel ----

void CombineSpecialOfferIconView::BindView(std::string_view templateName) {
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  // The button is optional: without one on the root the icon still shows the time but does not
  // react to taps.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void CombineSpecialOfferIconView::SetTimer(const std::string& text) { _timerText->SetText(text); }

std::string CombineSpecialOfferIconView::TimerText() const { return _timerText->Text(); }

CombineOffersPanel::CombineOffersPanel(ui::LazyView<CombineSpecialOfferIconView>& view,
                                       ICombineOfferTimeController& timeController, app::ITimeFormatter& timeFormatter,
                                       ui::IUiController& uiController,
                                       ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : AbstractPanel(nullptr, panelAttachSettingsProvider),
      _view(view),
      _timeController(timeController),
      _timeFormatter(timeFormatter),
      _uiController(uiController) {}

// Ties the icon to the countdown rather than to the storage. Finish stops the countdown before it
// switches the panel off, so CanShow is already false by then.
bool CombineOffersPanel::CanShow() const { return _timeController.IsTimerActive(); }

void CombineOffersPanel::Show() {
  // The base class was given no view in the constructor, so the first Show has to supply it before
  // the base class shows the panel; later calls keep the same one.
  if (!PanelView()) SetView(_view.Get());
  AbstractPanel::Show();
}

void CombineOffersPanel::OnBeforeShow() {
  auto& view = _view.Get();
  // The panel listens only while it is shown. The timer text is not set here but arrives with the
  // next OnTimeLeft report.
  _showEvents.Clear();
  _showEvents += view.OnClick.Subscribe([this] { OnViewClick(); });
  _showEvents += _timeController.OnTimeLeft.Subscribe([this](engine::TimeSpan left) { UpdateTimer(left); });
}

void CombineOffersPanel::OnBeforeHide() { _showEvents.Clear(); }

void CombineOffersPanel::UpdateTimer(engine::TimeSpan timeLeft) {
  if (auto* view = _view.TryGet())
    view->SetTimer(_timeFormatter.GetColonFormattedTime(timeLeft, app::ETimeFormat::HMS, false));
}

void CombineOffersPanel::OnViewClick() {
  _uiController.OpenSingle(ui::EWindowType::CombineOffers);
  // Reported as a manual opening, which sets it apart from the launcher's ShowWindowAuto.
  OnAction.Raise(EActionType::ShowWindowManually);
}

void CombineOffersPanel::Dispose() {
  _showEvents.Clear();
  _onClick.Clear();
  OnAction.Clear();
}

void RegisterCombineOffersComponents(engine::TemplateLibrary& library) {
  // One name stands for all three, since they are registered together, which makes a second call
  // harmless. A component registered elsewhere under this first name would keep the other two out.
  if (library.HasComponentType("CombineSpecialOfferBundleView")) return;
  library.RegisterComponent("CombineSpecialOfferBundleView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<CombineSpecialOfferBundleView>();
                            });
  library.RegisterComponent("CombineDoubleSpecialOfferWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<CombineDoubleSpecialOfferWindowView>();
                            });
  library.RegisterComponent("CombineSpecialOfferIconView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<CombineSpecialOfferIconView>();
                            });
}

}  // namespace shop
