/*
 * Fills the cloud save's windows and turns their button presses into actions. The choice window
 * shows the two copies side by side; pressing a side starts no copying but hands the confirmation
 * window a callback and then queues that window. The confirmation window keeps the callback,
 * enables its button once the typed text equals the localized word, and runs the callback on
 * confirm, which calls the loading behaviour in the chosen direction. Views must be bound before
 * texts can reach them. The background controller and the clip target at the end work
 * independently of this exchange.
 */
#include "services/cloud_sync/sync_windows.h"

#include <cstdio>

#include "economy/currencies/currency.h"
#include "engine/anim/clip.h"
#include "engine/core/date_time.h"
#include "engine/scene/template_library.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "storage/player_records.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/windows/canvas_ui_provider.h"

namespace services {

namespace {

// The order here is a contract: BindView, SetTexts and Text(index) all address a text by its
// position in this list, so a reordering must be repeated in SetTexts.
constexpr std::array<const char*, 7> kChoiceTexts = {"LocalLevel",  "LocalCoins",  "LocalStars", "RemoteLevel",
                                                     "RemoteCoins", "RemoteStars", "RemoteDate"};

// Gives a fixed 16-character form, such as "2024-03-07 09:05"; the zero padding keeps the width
// constant for years of up to four digits.
std::string DateText(std::int64_t ticks) {
  const engine::DateTime t = engine::DateTime::FromTicks(ticks);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute());
  return text;
}

}  // namespace

void DataStorageSyncWindowView::BindView(std::string_view templateName) {
  Connect("ButtonLocal", templateName, OnLocal);
  Connect("ButtonRemote", templateName, OnRemote);
  for (std::size_t i = 0; i < kChoiceTexts.size(); ++i)
    _texts[i] = &engine::BindChildComponent<engine::UiText>(Owner(), kChoiceTexts[i], templateName);
  HideWhenCreated();
}

void DataStorageSyncWindowView::SetTexts(const ISyncWindowViewModel& model) {
  // In the order of the children the view binds.
  const std::array<const std::string*, 7> texts{&model.LocalLevel(),  &model.LocalCoins(),  &model.LocalStars(),
                                                &model.RemoteLevel(), &model.RemoteCoins(), &model.RemoteStars(),
                                                &model.RemoteDate()};
  // A slot is null until BindView has run, and is then skipped.
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (_texts[i]) _texts[i]->SetText(*texts[i]);
}

// The index must be 0 to 6, in the order of kChoiceTexts: 3 is "RemoteLevel". An unbound slot
// reads as empty.
std::string DataStorageSyncWindowView::Text(int index) const {
  return _texts[static_cast<std::size_t>(index)] ? _texts[static_cast<std::size_t>(index)]->Text() : std::string();
}

DataStorageSyncWindow::DataStorageSyncWindow(ui::LazyView<DataStorageSyncWindowView>& view,
                                             economy::ICurrencyStorage& currency,
                                             storage::IPlayerProgressStorage& progress,
                                             contracts::ILocalization& localization,
                                             IConfirmLoadingStorageWindow& confirm, ui::IUiController& ui,
                                             ISyncLoadingBehaviour& loading)
    : LazyViewWindow(view),
      _currency(currency),
      _progress(progress),
      _localization(localization),
      _confirm(confirm),
      _ui(ui),
      _loading(loading) {}

// The local figures are read from the storages at this call and turned into text, so later changes
// to coins, stars or level do not appear until it is called again.
void DataStorageSyncWindow::SetRemoteData(const IRemoteViewDataModel& model) {
  _lazyView.Get().SetTexts(SyncWindowViewModel(
      std::to_string(_progress.Level()), std::to_string(_currency.GetCurrency(economy::ECurrencyType::Coin)),
      std::to_string(_currency.GetCurrency(economy::ECurrencyType::Star)), std::to_string(model.Level()),
      std::to_string(model.Coins()), std::to_string(model.Stars()),
      contracts::FormatOne(_localization.Get(RemoteDataLocalization), DateText(model.Time()))));
}

void DataStorageSyncWindow::Listen(DataStorageSyncWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnRemote.Subscribe([this] {
    // The data is set before the window is queued, because that window refills itself from the
    // stored data when it opens. The flag false selects the texts for taking the cloud copy.
    _confirm.SetData(false, [this] {
      _ui.BackFull();
      OnRemoteSelected.Raise();
      _loading.RemoteToLocal();
    });
    _ui.OpenEnqueue(ui::EWindowType::ConfirmLoadingProgress);
  });
  bag += view.OnLocal.Subscribe([this] {
    _confirm.SetData(true, [this] {
      OnLocalSelected.Raise();
      _loading.LocalToRemote();
    });
    _ui.OpenEnqueue(ui::EWindowType::ConfirmLoadingProgress);
  });
}

void ConfirmLoadingStorageWindowView::BindView(std::string_view templateName) {
  Connect("ButtonConfirm", templateName, OnConfirm);
  Connect("ButtonClose", templateName, OnClose);
  _input = &engine::BindChildComponent<engine::InputField>(Owner(), "InputField", templateName);
  _placeholder = &engine::BindChildComponent<engine::UiText>(Owner(), "Placeholder", templateName);
  _header = &engine::BindChildComponent<engine::UiText>(Owner(), "HeaderText", templateName);
  _description = &engine::BindChildComponent<engine::UiText>(Owner(), "DescriptionText", templateName);
  _confirmButton = &engine::BindChild(Owner(), "ButtonConfirm", templateName);
  _disabledButton = &engine::BindChild(Owner(), "ButtonDisabled", templateName);
  // Both buttons have a child named "Label", so each is looked up under its own button, which must
  // be bound first.
  _confirmLabel = &engine::BindChildComponent<engine::UiText>(*_confirmButton, "Label", templateName);
  _disabledLabel = &engine::BindChildComponent<engine::UiText>(*_disabledButton, "Label", templateName);
  // The subscription is kept in a member so that it lasts as long as the view; listeners then need
  // the view's event only, not the field.
  _inputChanged = _input->OnValueChanged.Subscribe([this](const std::string& text) { OnInputChanged.Raise(text); });
  // The panel and its animation are optional: without them Update still tracks the focus but moves
  // nothing.
  if (engine::GameObject* panel = Owner().Find("Panel"))
    _moveAnimation = panel->GetComponent<ui::FadingStateAnimation>();
  HideWhenCreated();
}

void ConfirmLoadingStorageWindowView::Update(float) {
  if (!_input) return;
  const bool focused = _input->IsFocused();
  // Acts on a change of focus only, so the animation is started once per change rather than
  // restarted every frame.
  if (focused == _isMovedUp) return;
  _isMovedUp = focused;
  if (_moveAnimation) _moveAnimation->SetState(focused, 1.0f);
}

// Both buttons get the same label, so the swap between enabled and disabled does not change the
// wording.
void ConfirmLoadingStorageWindowView::SetTexts(const std::string& header, const std::string& description,
                                               const std::string& button) {
  _header->SetText(header);
  _description->SetText(description);
  _confirmLabel->SetText(button);
  _disabledLabel->SetText(button);
}

// Exactly one of the two buttons is active after this call.
void ConfirmLoadingStorageWindowView::SetConfirmAvailable(bool available) {
  _confirmButton->SetActive(available);
  _disabledButton->SetActive(!available);
}

void ConfirmLoadingStorageWindowView::ClearInput() {
  _placeholder->SetText("");
  // Replaced without notification, so OnInputChanged is not raised and the button state is not
  // recomputed; Fill sets that state itself.
  _input->SetTextWithoutNotify("");
}
bool ConfirmLoadingStorageWindowView::ConfirmShown() const { return _confirmButton->ActiveSelf(); }
const std::string& ConfirmLoadingStorageWindowView::Description() const { return _description->Text(); }
const std::string& ConfirmLoadingStorageWindowView::Header() const { return _header->Text(); }

void ConfirmLoadingStorageWindow::SetData(bool isLocal, std::function<void()> onConfirm) {
  _onConfirm = std::move(onConfirm);
  _isLocal = isLocal;
  // Looked up before Fill, which puts the word into the description. The same string is later
  // compared with the input, so what is shown and what is accepted cannot differ.
  _confirmText = _localization.Get(_config.ConfirmLocalization);
  Fill(_lazyView.Get());
}

void ConfirmLoadingStorageWindow::Fill(ConfirmLoadingStorageWindowView& view) {
  const char* header = _isLocal ? LocalHeaderLocalization : RemoteHeaderLocalization;
  const char* description = _isLocal ? LocalDescriptionLocalization : RemoteDescriptionLocalization;
  const char* button = _isLocal ? LocalLoadSaveButtonLocalization : RemoteLoadSaveButtonLocalization;
  view.SetTexts(_localization.Get(header), contracts::FormatOne(_localization.Get(description), _confirmText),
                _localization.Get(button));
  view.ClearInput();
  view.SetConfirmAvailable(false);
}

void ConfirmLoadingStorageWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // Filled again on opening, so text typed in an earlier showing is cleared and the button starts
  // disabled even when SetData was not called in between.
  Fill(_lazyView.Get());
}

void ConfirmLoadingStorageWindow::Listen(ConfirmLoadingStorageWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnConfirm.Subscribe([this] {
    // Runs a copy, since the callback may lead to another SetData, which would replace the stored
    // function while it is still executing. An empty callback does nothing.
    if (auto confirm = _onConfirm) confirm();
  });
  BackOn(bag, view.OnClose);
  // The view is captured by reference, so this subscription must not outlive it. The match is
  // exact: with the word "CONFIRM", a trailing space keeps the button disabled.
  bag += view.OnInputChanged.Subscribe([this, &view](const std::string& text) {
    // Letter case counts: the word is typed as shown.
    view.SetConfirmAvailable(text == _confirmText);
  });
}

// Attaches the view before switching it on, so it is already in its place when it appears. Without
// a canvas or attach point it stays under its present parent.
void SyncAccountBackgroundController::Show(bool value) {
  ISyncAccountBackgroundView& view = _view.Get();
  if (_canvas) {
    if (auto* attach = _canvas->FindAttachPoint(ui::EAttachableUiElementType::WindowExtraBackground))
      view.SetParent(attach);
  }
  view.SetActive(value);
  // Told only of real changes, so a repeated Show(true) hides the rest of the interface once. The
  // callback below runs on each call, after the state is stored, so IsShown already agrees with
  // its argument.
  if (_shown != value) _ui.SetAllHidedPermanently(value);
  _shown = value;
  if (_onShown) _onShown(value);
}

namespace {

// Offsets are measured from one remembered start, so values do not accumulate. With a start y of
// 50 and a distance of 300, the value 0.5 gives 200 and a later 0 returns to 50.
class AnchoredMoveClipTarget : public engine::Component, public engine::IClipValueTarget {
 public:
  explicit AnchoredMoveClipTarget(float distance) : _distance(distance) {}
  bool SetClipValue(std::string_view name, float value) override {
    if (name != "moveUp") return false;
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    // The name is recognised, so the answer is true even though there is nothing to move; the
    // value is not recorded.
    if (!rect) return true;
    // Captured at the first applied value rather than at construction, so the position the object
    // has by then becomes the base for good.
    if (!_start) _start = rect->AnchoredPosition();
    _value = value;
    rect->SetAnchoredPosition({_start->x, _start->y + value * _distance});
    return true;
  }
  std::optional<float> GetClipValue(std::string_view name) const override {
    if (name != "moveUp") return std::nullopt;
    // The last value applied, or 0 before the first one.
    return _value;
  }

 private:
  float _distance;
  float _value = 0.0f;
  std::optional<engine::Vec2> _start;
};

}  // namespace

// Makes the component available to templates under this name; a template that leaves out
// "distance" gets 300.
void RegisterAnchoredMoveClipTarget(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "AnchoredMoveClipTarget",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        return object.AddComponent<AnchoredMoveClipTarget>(p.GetFloat("distance", 300.0f));
      });
}

}  // namespace services
