/*
 * Polls the lives controller once per whole second and writes the result into the view as two
 * flags and two texts. The flags come back to the panel: the view raises OnChangeHealthIcon, the
 * panel picks the matching heart, loads it through the atlas controller and hands the sprite to
 * the view with UpdateView. The panel holds one loaded heart at a time and gives it back when the
 * picture changes, when the view is destroyed or on Dispose, whichever comes first.
 */
#include "economy/lives/health_panel.h"

#include <cmath>

#include "contracts/fetchables/fetchables_json.h"
#include "economy/hud/hud_view_helpers.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace economy {

using contracts::AssetReferenceAtlasedSprite;

// ---- HealthPanelIconsDatabase ----

const AssetReferenceAtlasedSprite* HealthPanelIconsDatabase::GetSprite(bool isInfinite) const {
  const AssetReferenceAtlasedSprite& icon = isInfinite ? _InfiniteHealthIcon : _defaultHealthIcon;
  // An empty reference becomes nullptr, which makes the panel keep the heart it already shows.
  return icon.IsEmpty() ? nullptr : &icon;
}

engine::Result<HealthPanelIconsDatabase> HealthPanelIconsDatabase::Read(const std::string& text) {
  using Icons = HealthPanelIconsDatabase;
  // Built on the first call and deliberately never deleted, so it stays usable while other static
  // objects are destroyed at exit.
  static const auto& icons = *new auto(
      codec::Record<Icons>(codec::Rules::Content)
          .NotAnObject("not a JSON object")
          .Field("_defaultHealthIcon", &Icons::_defaultHealthIcon, contracts::AtlasedSpriteReferenceCodec())
          .Field("_InfiniteHealthIcon", &Icons::_InfiniteHealthIcon, contracts::AtlasedSpriteReferenceCodec()));
  // Text that does not parse is turned away here, before the codec looks at any field.
  const auto root = codec::ParseContentText(text);
  if (root->is_discarded()) return engine::LoadError::At({}, "not a JSON object");
  return icons.ReadValue(*root);
}

// ---- HealthPanelView ----

void HealthPanelView::BindView(std::string_view templateName) {
  _iconTransform = &engine::BindChildComponent<engine::RectTransform>(Owner(), "IconTransform", templateName);
  // The image may sit on the IconTransform object itself; a child named "Icon" is looked up just
  // when it does not.
  _icon = _iconTransform->Owner().GetComponent<engine::UiImage>();
  if (!_icon) _icon = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  _iconText = &engine::BindChildComponent<engine::UiText>(Owner(), "IconText", templateName);
  _panelText = &engine::BindChildComponent<engine::UiText>(Owner(), "PanelText", templateName);
  _plusIcon = &engine::BindChild(Owner(), "PlusIcon", templateName);
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
  // Both flags start as false, so the number and the plus sign are shown until the first refresh
  // tells the real state.
  ApplyFlags();
}

engine::Vec3 HealthPanelView::HeartPosition() const { return hud_detail::WorldPositionOf(_iconTransform); }

engine::GameObject* HealthPanelView::HeartTransform() const {
  return _iconTransform ? &_iconTransform->Owner() : nullptr;
}

engine::Vec2 HealthPanelView::HeartSize() const {
  return _iconTransform ? _iconTransform->SizeDelta() : engine::Vec2{};
}

void HealthPanelView::SetInfiniteLifes(bool isInfinite) {
  _isInfiniteLifes = isInfinite;
  ApplyFlags();
  // Raised on every call, even when the flag has not changed; the panel filters out the repeats.
  OnChangeHealthIcon.Raise(isInfinite);
}

void HealthPanelView::SetMaxLifes(bool isMax) {
  _isMaxLifes = isMax;
  ApplyFlags();
  // Listeners choose a heart by this argument, so it carries the infinite flag and not the maximum
  // flag that was just set.
  OnChangeHealthIcon.Raise(_isInfiniteLifes);
}

void HealthPanelView::SetIconText(const std::string& text) {
  if (_iconText) _iconText->SetText(text);
}

void HealthPanelView::SetPanelText(const std::string& text) {
  if (_panelText) _panelText->SetText(text);
}

void HealthPanelView::UpdateView(const std::string& icon, std::function<void()> onDestroy) {
  // An earlier callback is replaced without being called. The panel has already unloaded the
  // previous heart by the time it passes a new one.
  _onDestroy = std::move(onDestroy);
  if (_icon && !icon.empty()) _icon->SetSprite(icon);
  ApplyFlags();
}

// The number shows unless lives are infinite, the plus sign only below the maximum.
// Applied with every flag, so the plus sign follows the full state at once.
void HealthPanelView::ApplyFlags() {
  if (_iconText) _iconText->Owner().SetActive(!_isInfiniteLifes);
  if (_plusIcon) _plusIcon->SetActive(!_isInfiniteLifes && !_isMaxLifes);
}

const std::string& HealthPanelView::IconText() const {
  // The getter returns a reference, so an unbound view needs a string that outlives the call.
  static const std::string kNone;
  return _iconText ? _iconText->Text() : kNone;
}

const std::string& HealthPanelView::PanelText() const {
  static const std::string kNone;
  return _panelText ? _panelText->Text() : kNone;
}

std::string HealthPanelView::IconSprite() const { return _icon ? _icon->Sprite() : std::string{}; }

bool HealthPanelView::IsIconTextShown() const { return _iconText && _iconText->Owner().ActiveSelf(); }

bool HealthPanelView::IsPlusShown() const { return _plusIcon && _plusIcon->ActiveSelf(); }

void HealthPanelView::OnDestroy() {
  // The callback is moved out of the member before it runs, so it cannot be run a second time from
  // there.
  if (auto onDestroy = std::move(_onDestroy)) onDestroy();
  _onDestroy = nullptr;
  OnChangeHealthIcon.Clear();
}

// ---- HealthPanel ----

HealthPanel::HealthPanel(HealthPanelView& view, IHealthController& healthController,
                         contracts::ILocalization& localization, app::ITimeFormatter& timeFormatter,
                         ui::IUiController& uiController, IHealthIconsProvider& healthIconsProvider,
                         contracts::IFetchablesAtlasedController& atlasedController,
                         ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : ui::AbstractPanel(&view, panelAttachSettingsProvider),
      _view(view),
      _healthController(healthController),
      _localization(localization),
      _timeFormatter(timeFormatter),
      _uiController(uiController),
      _healthIconsProvider(healthIconsProvider),
      _atlasedController(atlasedController) {
  // Subscribed in the constructor so that the first Refresh, made by Initialize, already reaches
  // ChangeHealthIcon and loads a heart.
  _iconChange = _view.OnChangeHealthIcon.Subscribe([this](bool isInfinite) { ChangeHealthIcon(isInfinite); });
  // Replaces just the stored text; a panel showing full lives picks it up at the next refresh.
  _languageChange = _localization.OnLanguageChange.Subscribe([this] { CashText(); });
  _viewClick = _view.OnClick.Subscribe([this] {
    _onClick.Raise(*this);
    _uiController.OpenSingle(ui::EWindowType::Health);
  });
}

void HealthPanel::Initialize() {
  // The text has to be fetched before the first refresh. With full lives the panel would otherwise
  // stay blank until the next whole second.
  CashText();
  Refresh();
}

void HealthPanel::CashText() { _maxLifesText = _localization.Get(MaxLifesKey); }

void HealthPanel::CustomUpdate(float /*deltaTime*/) { Refresh(); }

std::string HealthPanel::Countdown(float seconds) {
  return _timeFormatter.GetColonFormattedTime(static_cast<double>(seconds), app::ETimeFormat::MS, false);
}

void HealthPanel::Refresh() {
  const int second = static_cast<int>(_view.Owner().GetScene().Clock().time);
  // Times 12.3 and 12.9 both give 12, so the second call stops here, and 13.0 refreshes again. The
  // start value of -1 lets the first call through.
  if (second == _lastUpdateTime) return;
  _lastUpdateTime = second;

  const float infiniteLeft = _healthController.InfiniteLifesSecondsLeft();
  // Infinite lives are tested first and hide the balance, whatever it is.
  if (infiniteLeft > 0.0f) {
    _view.SetInfiniteLifes(true);
    _view.SetMaxLifes(true);
    _view.SetIconText("");
    _view.SetPanelText(Countdown(infiniteLeft));
    return;
  }
  const int current = _healthController.CurrentLifes();
  const int max = _healthController.MaxLifes();
  _view.SetInfiniteLifes(false);
  if (current < max) {
    _view.SetMaxLifes(false);
    _view.SetIconText(std::to_string(current));
    _view.SetPanelText(Countdown(_healthController.NextLifeSecondsLeft()));
  } else {
    _view.SetMaxLifes(true);
    _view.SetIconText(std::to_string(current));
    _view.SetPanelText(_maxLifesText);
  }
}

void HealthPanel::ChangeHealthIcon(bool isInfinite) {
  const AssetReferenceAtlasedSprite* reference = _healthIconsProvider.GetSprite(isInfinite);
  if (!reference) return;
  // The two flag setters raise the icon event at every refresh, so this is the usual way out: the
  // wanted heart is already loaded or on its way.
  if (_currentIconSpriteData && *_currentIconSpriteData == *reference) return;
  if (_currentIconSpriteData) _atlasedController.Unload(*_currentIconSpriteData);
  // Stored before the load starts, so a repeated event during loading does not ask for the same
  // heart again, and ReleaseIcon knows what to unload.
  _currentIconSpriteData = *reference;
  auto alive = _alive.Watch();
  _atlasedController.Load(*reference, [this, alive](const std::string& sprite) {
    // The load may finish after the panel is gone; the token is checked before any member is used.
    if (!alive.Alive()) return;
    _view.UpdateView(sprite, [this, alive] {
      // The view may outlive the panel, so its callback checks the token too.
      if (alive.Alive()) ReleaseIcon();
    });
  });
}

void HealthPanel::ReleaseIcon() {
  if (!_currentIconSpriteData) return;
  _atlasedController.Unload(*_currentIconSpriteData);
  // Emptying the field makes a second release do nothing, so the view's end and Dispose may come
  // in either order.
  _currentIconSpriteData.reset();
}

void HealthPanel::Dispose() {
  // The icon subscription goes first; an event raised after the release could otherwise load
  // another heart that nobody gives back.
  _iconChange.Reset();
  _languageChange.Reset();
  _viewClick.Reset();
  ReleaseIcon();
}

}  // namespace economy
