/*
 * Drives the shop window from opening to closing and supplies the tiles, icons and effects shown
 * in it. Opening clears the content controllers, picks the one-panel or two-panel layout by
 * whether the copied default offers are empty, fills the panels through FillPanel and ends in
 * ShowPanelOfMode, which reports the showing and sets visibility from _mode. Store events and
 * refills arrive through subscriptions kept until Dispose, so they can also reach a closed window.
 * Panels and the more-offers tile are made once and reused by later openings.
 */
#include "shop/window/shop_window.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "shop/shop_analytics.h"

namespace shop {

ShopWindow::ShopWindow(ui::LazyView<ShopWindowView>& view, std::vector<IShopContentViewController*> contentControllers,
                       IShopDataProvider& shopDataProvider, IShopUIFactory& uiFactory, IIAPController& iapController,
                       ShopAnalyticsHelper& analyticsHelper, contracts::ICommonAudioController& audioController,
                       ShopContentRefill& refill)
    : _view(view),
      _contentControllers(std::move(contentControllers)),
      _shopDataProvider(shopDataProvider),
      _uiFactory(uiFactory),
      _iapController(iapController),
      _analyticsHelper(analyticsHelper),
      _audioController(audioController) {
  // Higher content type values come first, so types 0, 2, 1 become 2, 1, 0, and controllers of
  // equal type keep the order they were passed in. FillPanel walks this order, so it also decides
  // who gets the first slots.
  std::stable_sort(_contentControllers.begin(), _contentControllers.end(),
                   [](const IShopContentViewController* a, const IShopContentViewController* b) {
                     return static_cast<int>(a->ContentType()) > static_cast<int>(b->ContentType());
                   });
  _iapEvents += _iapController.OnInitializedComplete.Subscribe([this](bool success) {
    if (success) UpdateContent();
  });
  _iapEvents += _iapController.OnConnectionStateChanged.Subscribe([this](bool) { UpdateContent(); });
  _iapEvents += refill.OnRefill.Subscribe([this] { RefillContent(); });
}

void ShopWindow::Initialize() {
  // Later openings choose their layout from this copy, which is taken only here; without provider
  // data _shopData stays default-constructed.
  if (const ShopData* data = _shopDataProvider.GetShopData()) _shopData = *data;
  _view.Get().HideQuick();
}

void ShopWindow::Dispose() {
  _iapEvents.Clear();
  _moreOffersClick.Reset();
  _viewClose.Reset();
}

void ShopWindow::ClearContent() {
  if (_moreOffersButton) _moreOffersButton->SetVisible(false);
  for (auto* controller : _contentControllers) controller->Clear();
}

void ShopWindow::UpdateContent() {
  for (auto* controller : _contentControllers) controller->UpdateContent();
}

void ShopWindow::OnBeforeOpen() {
  _open = true;
  SetView(_view.Get());
  ClearContent();
  UpdateContent();
  if (_shopData.DefaultOffers.empty())
    BuildExtendedOnlyWindow();
  else
    BuildFullWindow();
}

IShopPanelView& ShopWindow::MakePanel() {
  IShopPanelView& panel = _uiFactory.CreatePanel();
  _view.Get().AttachPanel(panel);
  return panel;
}

void ShopWindow::BuildFullWindow() {
  // A compact panel is made nowhere else and the extended one is ensured along with it, so a
  // non-null _compactPanel means both exist and may be dereferenced below.
  if (!_compactPanel) {
    _compactPanel = &MakePanel();
    if (!_extendedPanel) _extendedPanel = &MakePanel();
  }
  FillPanel(*_compactPanel, true);
  FillPanel(*_extendedPanel, false);
  _compactPanel->SetContainerPivot({0.5f, 0.5f});
  _compactPanel->SetScrollingEnabled(false);
  _extendedPanel->SetContainerPivot({0.0f, 0.5f});
  _extendedPanel->SetScrollingEnabled(true);
  ShowPanelOfMode(true);
}

void ShopWindow::BuildExtendedOnlyWindow() {
  ClearContent();
  if (!_extendedPanel) _extendedPanel = &MakePanel();
  FillPanel(*_extendedPanel, false);
  _extendedPanel->SetContainerPivot({0.0f, 0.5f});
  _extendedPanel->SetScrollingEnabled(true);
  // ShowPanelOfMode would hide the extended panel under ShopCompact, so the mode has to change
  // first.
  _mode = EShopMode::ShopLarge;
  ShowPanelOfMode(true);
}

void ShopWindow::FillPanel(IShopPanelView& panel, bool compact) {
  std::int32_t slotIndex = 0;
  for (auto* controller : _contentControllers) {
    std::int32_t count = 0;
    if (compact) {
      // The controller reports in count how many slots it took, and the next one starts after
      // them: counts of 2, 1 and 3 give start slots 0, 2 and 3. On the extended panel each
      // controller starts at 0.
      controller->CreateContent(panel, count, slotIndex);
      slotIndex += count;
    } else {
      controller->CreateExtendedContent(panel, count, 0);
    }
    // The tiles just created need their own refresh, as the one in OnBeforeOpen ran before they
    // existed.
    controller->UpdateContent();
  }
  if (_moreOffersButton) {
    _moreOffersButton->SetVisible(true);
  } else {
    // Made and subscribed only on the first fill; ClearContent merely hides it, so later fills
    // show the same tile and one click runs one handler.
    _moreOffersButton = &_uiFactory.CreateMoreOffersButton();
    _moreOffersClick = _moreOffersButton->OnButtonClick.Subscribe([this](IShopOfferView&) { OnMoreOffersClick(); });
  }
  if (compact) panel.AttachOffer(_moreOffersButton->Transform(), EShopOfferType::SmallOffer, true);
}

void ShopWindow::ShowPanelOfMode(bool animateExtended) {
  // The mode is set before the event is sent. Opening and the more-offers click both pass through
  // here, so one visit can send two events.
  _analyticsHelper.SetShopMode(_mode);
  _analyticsHelper.SaveCohort();
  _analyticsHelper.SendShowShopEvent();
  if (_compactPanel) _compactPanel->SetVisible(_mode == EShopMode::ShopCompact, true);
  if (_extendedPanel) {
    _extendedPanel->SetVisible(_mode != EShopMode::ShopCompact, animateExtended);
    _extendedPanel->ResetContainerPosition();
  }
}

// The panels filled again where they stand: the shown one is laid out anew, neither
// animated nor reported, as the player sees the same showing.
void ShopWindow::RefillContent() {
  // A closed window needs nothing, as OnBeforeOpen clears and fills the panels anyway.
  if (!_open) return;
  ClearContent();
  if (_compactPanel) FillPanel(*_compactPanel, true);
  if (_extendedPanel) FillPanel(*_extendedPanel, false);
  IShopPanelView* shown = _mode == EShopMode::ShopCompact ? _compactPanel : _extendedPanel;
  if (shown) shown->SetVisible(true, false);
}

void ShopWindow::OnMoreOffersClick() {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  _mode = EShopMode::ShopLarge;
  ShowPanelOfMode(true);
}

void ShopWindow::OnAfterOpen() {
  _viewClose = _view.Get().OnClose.Subscribe([this] { OnCloseClick(); });
}

void ShopWindow::OnCloseClick() {
  // BuildFullWindow leaves _mode as it finds it, so it is put back to compact here for the next
  // opening to start on the compact panel.
  _mode = EShopMode::ShopCompact;
  Back();
}

void ShopWindow::OnBeforeClose() {
  _open = false;
  ClearContent();
  if (_compactPanel && _compactPanel->IsActive())
    _compactPanel->SetInvisible();
  else if (_extendedPanel)
    _extendedPanel->SetInvisible();
  _viewClose.Reset();
}

// ---- factories ----

ShopOfferFactory::ShopOfferFactory(std::vector<IShopOfferCreateBehaviour*> behaviours) {
  // emplace keeps the first behaviour for a content type; a second one of the same type is dropped
  // and not initialized either.
  for (auto* behaviour : behaviours) _behaviours.emplace(behaviour->ContentType(), behaviour);
}

void ShopOfferFactory::Initialize() {
  for (auto& [type, behaviour] : _behaviours) behaviour->Initialize();
}

IShopOfferView* ShopOfferFactory::CreateOffer(EShopContentType offerType, const std::string& offerId) {
  const auto it = _behaviours.find(offerType);
  return it == _behaviours.end() ? nullptr : it->second->CreateOffer(offerId);
}

ShopPanelView& ShopViewFactory::Panel() {
  return ui::InstantiateTemplateView<ShopPanelView>(_templates, _panel, _root);
}
ShopMoreOffersButtonView& ShopViewFactory::MoreOffers() {
  return ui::InstantiateTemplateView<ShopMoreOffersButtonView>(_templates, _moreOffers, _root);
}
ShopBankOfferView& ShopBankOfferViewFactory::Create() {
  return ui::InstantiateTemplateView<ShopBankOfferView>(_templates, _bank, _root);
}
ShopBundleOfferView& ShopBundleOfferViewFactory::Create() {
  return ui::InstantiateTemplateView<ShopBundleOfferView>(_templates, _bundle, _root);
}
ShopOfferEffectView& ShopViewFactory::Effect(const std::string& effectTemplate) {
  return ui::InstantiateTemplateView<ShopOfferEffectView>(_templates, effectTemplate, _root);
}

namespace {

struct OfferIcon {
  std::string Name;
  contracts::AssetReferenceAtlasedSprite IconReference;
};

struct OfferEffect {
  std::string Name;
  std::string Effect;
};

struct ShopOfferVisualRows {
  std::vector<OfferIcon> _offerIcons;
  std::vector<OfferEffect> _offerEffects;
};

const codec::Record<ShopOfferVisualRows>& ShopOfferVisualsCodec() {
  // Built once on first use and never deleted, so the returned reference stays valid to the end of
  // the program, static destructors included.
  static const auto& visuals = *[] {
    const auto icon = codec::Record<OfferIcon>(codec::Rules::Content)
                          .Field("Name", &OfferIcon::Name)
                          .Field("IconReference", &OfferIcon::IconReference, contracts::AtlasedSpriteReferenceCodec());
    const auto effect = codec::Record<OfferEffect>(codec::Rules::Content)
                            .Field("Name", &OfferEffect::Name)
                            .Field("Effect", &OfferEffect::Effect);
    return new auto(
        codec::Record<ShopOfferVisualRows>(codec::Rules::Content)
            .Field("_offerIcons", &ShopOfferVisualRows::_offerIcons, codec::ListOf<OfferIcon>(icon))
            .Field("_offerEffects", &ShopOfferVisualRows::_offerEffects, codec::ListOf<OfferEffect>(effect)));
  }();
  return visuals;
}

}  // namespace

ShopOfferIconTable LoadShopOfferVisuals(const std::string& path) {
  ShopOfferIconTable table;
  auto rows = engine::LoadFile(path, [](const std::string& text) { return ShopOfferVisualsCodec().ReadText(text); });
  if (!rows) {
    engine::Log::Error("ShopIconProvider: " + rows.Error().Text() + "; offers show no icons");
    return table;
  }
  // emplace does not overwrite: of two rows with the same name, the first one's icon stays.
  for (auto& row : rows->_offerIcons) table.Icons.emplace(row.Name, std::move(row.IconReference));
  for (auto& row : rows->_offerEffects) table.Effects.emplace(row.Name, std::move(row.Effect));
  return table;
}

void ShopIconProvider::GetOfferIcon(const std::string& iconName,
                                    std::function<void(const std::string& sprite)> onCallback) {
  const auto it = _table.Icons.find(iconName);
  // An unknown name still gets its callback, with an empty sprite. This answer and the one from
  // _loaded come before the method returns, so callers must cope with a callback inside the call.
  if (it == _table.Icons.end()) {
    onCallback({});
    return;
  }
  if (const auto loaded = _loaded.find(iconName); loaded != _loaded.end()) {
    onCallback(loaded->second);
    return;
  }
  // The name is captured by copy because iconName is a reference that may be gone when the load
  // finishes. The sprite is kept before the callback, so a request made from inside it is answered
  // from _loaded.
  _loads.Load(it->second, [this, iconName, onCallback = std::move(onCallback)](const std::string& sprite) {
    _loaded[iconName] = sprite;
    onCallback(sprite);
  });
}

void ShopIconProvider::Dispose() { _loads.Release(); }

const std::string* ShopEffectProvider::GetOfferEffect(const std::string& effectName) const {
  const auto it = _table.Effects.find(effectName);
  // The pointer leads into the table, so it is good only while the table and its entry live.
  return it == _table.Effects.end() ? nullptr : &it->second;
}

IShopOfferEffectView* ShopOfferEffectFactory::CreateEffect(const std::string& offerId) {
  const std::string* effect = _provider.GetOfferEffect(offerId);
  return effect ? &_views.Effect(*effect) : nullptr;
}

}  // namespace shop
