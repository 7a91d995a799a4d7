/*
 * Binds the small windows' views to their template children and connects the windows' reactions to
 * them. A click travels from the child's Button to an event on the view, and from there to what
 * the window's Listen subscribed, often a step back. The button link lasts as long as the view,
 * while the window's subscriptions sit in a bag emptied at closing, so the next opening connects
 * afresh. BindView has to run before a view is given content, since it fills the pointers the
 * setters use. The rating view has no such events and takes two callbacks directly.
 */
#include "ui/simple_windows/simple_windows.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace ui {

namespace {

const std::string& TextOf(const engine::UiText* text) {
  // Static, because the function returns a reference: with a null text the caller still gets an
  // empty string that outlives the call.
  static const std::string kNone;
  return text ? text->Text() : kNone;
}

void SetTextOf(engine::UiText* text, const std::string& value) {
  // The text fields are null until BindView has run; a value set before that is dropped, not kept
  // for later.
  if (text) text->SetText(value);
}

engine::UiText* BindText(engine::GameObject& root, std::string_view child, std::string_view templateName) {
  return &engine::BindChildComponent<engine::UiText>(root, child, templateName);
}

}  // namespace

// ---- shared ----

void ButtonsWindowView::Connect(std::string_view childName, std::string_view templateName, engine::Event<>& event) {
  auto& button = engine::BindChildComponent<engine::Button>(Owner(), childName, templateName);
  // The click handler keeps only the event's address, so the event must live as long as the
  // subscription in _buttons. Callers pass members of the same view.
  engine::Event<>* target = &event;
  _buttons += button.OnClick.Subscribe([target] { target->Raise(); });
}

void MessageWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  _headerText = BindText(Owner(), "HeaderText", templateName);
  _descriptionText = BindText(Owner(), "DescriptionText", templateName);
  _continueText = BindText(Owner(), "ContinueText", templateName);
  HideWhenCreated();
}

void MessageWindowView::SetHeaderText(const std::string& text) { SetTextOf(_headerText, text); }
void MessageWindowView::SetDescriptionText(const std::string& text) { SetTextOf(_descriptionText, text); }
void MessageWindowView::SetContinueText(const std::string& text) { SetTextOf(_continueText, text); }

// ---- connection lost ----

void ConnectionLostWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
}

void ConnectionLostWindow::Listen(ConnectionLostWindowView& view, engine::SubscriptionBag& bag) {
  // Subscribed before the forwarding below, so that going back comes ahead of the outside
  // handlers.
  BackOn(bag, view.OnClose, view.OnConfirm);
  // The window's own subscribers of this opening, after the closing has started.
  auto forward = [&bag](engine::Event<>& from, const SnapshotEvent& to) {
    // Copies the handlers present at this moment. One added while the window is already listening
    // is not reached until a later opening runs Listen again.
    for (const auto& handler : to.Handlers()) {
      // Held weakly, so this subscription does not keep a handler alive: one released before the
      // click is skipped, and the lock keeps a live one in existence during its call.
      std::weak_ptr<SnapshotEvent::Handler> weak = handler;
      bag += from.Subscribe([weak] {
        if (auto h = weak.lock()) (*h)();
      });
    }
  };
  forward(view.OnClose, OnClose);
  forward(view.OnConfirm, OnConfirm);
}

// ---- meta quit ----

void MetaQuitWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  Connect("ButtonCancel", templateName, OnCancel);
  HideWhenCreated();
}

void MetaQuitWindow::Listen(MetaQuitWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose, view.OnConfirm, view.OnCancel);
}

// ---- new tool ----

void NewToolWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  _amountText = BindText(Owner(), "AmountText", templateName);
  _nameText = BindText(Owner(), "NameText", templateName);
  _icon = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  HideWhenCreated();
}

void NewToolWindowView::SetAmount(std::int32_t amount) { SetTextOf(_amountText, "x" + std::to_string(amount)); }

void NewToolWindowView::SetIcon(const std::string& sprite) {
  if (_icon) _icon->SetSprite(sprite);
}

void NewToolWindowView::SetName(const std::string& text) { SetTextOf(_nameText, text); }

const std::string& NewToolWindowView::AmountText() const { return TextOf(_amountText); }

const std::string& NewToolWindowView::NameText() const { return TextOf(_nameText); }

std::string NewToolWindowView::Icon() const { return _icon ? _icon->Sprite() : std::string{}; }

void NewToolWindow::OnBeforeOpen() {
  // The base call comes first: it gives the window its view, which the lines below then fill.
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  // Both ends of the distribution are included, and a new amount is drawn at each opening.
  view.SetAmount(std::uniform_int_distribution<std::int32_t>(1, 29)(_random));
  view.SetIcon(view.TestToolIcon());
  view.SetName("tool_name");
}

void NewToolWindow::Listen(NewToolWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose, view.OnConfirm);
}

// ---- not enough stars ----

void NotEnoughStarsWindow::Listen(NotEnoughStarsWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  // Nothing here drops the subscription, so if the request is refused and this window stays open,
  // confirm can be tapped again.
  bag += view.OnConfirm.Subscribe([this] { _playLevelWindowOpeningBehaviour.OpenPlayLevelWindowOrOther(); });
}

// ---- notification request ----

void NotificationRequestWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  Connect("ButtonDeny", templateName, OnDeny);
  HideWhenCreated();
}

// ---- purchase cancelled ----

void PurchaseCanceledWindowView::BindView(std::string_view templateName) {
  Connect("CloseButton", templateName, OnClose);
  // Sharing one event lets the window treat both buttons alike with a single subscription in
  // Listen.
  Connect("OkButton", templateName, OnClose);
}

void PurchaseCanceledWindow::Listen(PurchaseCanceledWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
}

// ---- rating ----

void FeedbackRatingWindowView::BindView(std::string_view templateName) {
  _buttonClose = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonClose", templateName);
  _buttonConfirm = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonConfirm", templateName);
  // The button's own object is kept so that confirm can be shown and hidden as a whole.
  _objectConfirm = &_buttonConfirm->Owner();
  engine::GameObject& stars = engine::BindChild(Owner(), "StarToggles", templateName);
  _starToggles.clear();
  // Child order decides the rating: the first Toggle counts as one star. Children without a Toggle
  // are passed over and take no place in the count.
  for (const auto& child : stars.Children())
    if (auto* toggle = child->GetComponent<engine::Toggle>()) _starToggles.push_back(toggle);
  // Without a star no rating could be given and confirm would never appear, so a template like
  // this is refused at binding.
  if (_starToggles.empty())
    throw engine::TemplateError(std::string(templateName), "StarToggles",
                                "template '" + std::string(templateName) + "': StarToggles holds no Toggle");
  // These subscriptions belong to the view and stay in _toggles across openings. The new on/off
  // state is ignored: tapping a lit star switches it off first, and OnToggleDown lights it again.
  for (engine::Toggle* toggle : _starToggles)
    _toggles += toggle->OnValueChanged.Subscribe([this, toggle](bool) { OnToggleDown(*toggle); });
  HideQuick();
}

void FeedbackRatingWindowView::OnToggleDown(engine::Toggle& toggle) {
  // SetIsOn below can raise OnValueChanged for the other stars; the flag stops those changes from
  // being taken for taps and overwriting the rating.
  if (_skipToggleDown) return;
  _skipToggleDown = true;
  // The toggle has to be one of _starToggles, as its place gives the rating. With five stars,
  // tapping the third finds index 2, lights 0 to 2, clears 3 and 4 and sets the rating to 3.
  const auto found = std::find(_starToggles.begin(), _starToggles.end(), &toggle);
  const auto index = static_cast<int>(found - _starToggles.begin());
  for (int i = 0; i < static_cast<int>(_starToggles.size()); ++i)
    _starToggles[static_cast<std::size_t>(i)]->SetIsOn(i <= index);
  _rating = index + 1;
  if (_objectConfirm) _objectConfirm->SetActive(true);
  _skipToggleDown = false;
}

void FeedbackRatingWindowView::CustomShow() {
  if (_objectConfirm) _objectConfirm->SetActive(false);
  // Clearing the stars would otherwise reach OnToggleDown, which lights stars, sets a rating and
  // shows the confirm object just hidden.
  _skipToggleDown = true;
  for (engine::Toggle* toggle : _starToggles) toggle->SetIsOn(false);
  _skipToggleDown = false;
  _rating = 0;
}

// Adds to the listeners already there, so a second call without Unlisten between them would run
// both sets of callbacks on one click.
void FeedbackRatingWindowView::Listen(std::function<void()> onClose, std::function<void()> onConfirm) {
  if (_buttonClose) _listeners += _buttonClose->OnClick.Subscribe(std::move(onClose));
  if (_buttonConfirm) _listeners += _buttonConfirm->OnClick.Subscribe(std::move(onConfirm));
}

// Empties only the window's callbacks; the star subscriptions are in a separate bag and go on
// working.
void FeedbackRatingWindowView::Unlisten() { _listeners.Clear(); }

bool FeedbackRatingWindowView::IsConfirmShown() const { return _objectConfirm && _objectConfirm->ActiveSelf(); }

void FeedbackRatingWindow::OnAfterOpen() {
  // Replaces the base step, as this view takes callbacks instead of offering events for a Listen
  // override.
  _lazyView.Get().Listen([this] { Back(); }, [this] { OnConfirm(); });
}

void FeedbackRatingWindow::OnBeforeClose() {
  // TryGet rather than Get, so that closing does not create a view only to disconnect it.
  if (auto* view = _lazyView.TryGet()) view->Unlisten();
}

void FeedbackRatingWindow::OnConfirm() {
  if (_lazyView.Get().Rating() <= 3) {
    // This path returns without Back, so the rating window does not ask for its own closing here.
    _uiController.OpenEnqueue(EWindowType::TextFeedback);
    return;
  }
  _applicationLinks.OpenStorePage();
  Back();
}

// ---- text feedback ----

void FeedbackTextWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  _inputField = &engine::BindChildComponent<engine::InputField>(Owner(), "InputField", templateName);
  HideWhenCreated();
}

std::string FeedbackTextWindowView::InputText() const { return _inputField ? _inputField->Text() : std::string{}; }

void FeedbackTextWindowView::ClearInput() {
  if (_inputField) _inputField->SetText("");
}

void FeedbackTextWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // The view is kept between openings, so the text typed last time would still be in the field.
  _lazyView.Get().ClearInput();
}

void FeedbackTextWindow::Listen(FeedbackTextWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnConfirm.Subscribe([this] {
    // The field is read at the click, before Back starts the closing. An empty field is accepted
    // and logged as ''.
    engine::Log::Info("Feedback - '" + _lazyView.Get().InputText() + "'");
    Back();
  });
}

// ---- all levels complete ----

void AllLevelsCompleteWindow::Listen(AllLevelsCompleteWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose, view.OnConfirm);
}

// ---- a level that cannot be started ----

void LevelLoadErrorWindow::Listen(LevelLoadErrorWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose, view.OnConfirm);
}

// ---- settings information ----

void SettingsInfoWindowView::BindView(std::string_view templateName) {
  Connect("CloseButton", templateName, OnClose);
  Connect("TermOfUseButton", templateName, OnClickTermOfUseButton);
  Connect("PrivacyButton", templateName, OnClickPrivacyButton);
  Connect("CopyButton", templateName, OnCopy);
  _versionText = BindText(Owner(), "VersionText", templateName);
  _deviceIdText = BindText(Owner(), "DeviceIdText", templateName);
}

void SettingsInfoWindowView::SetVersionText(const std::string& text) { SetTextOf(_versionText, text); }
void SettingsInfoWindowView::SetDeviceIdText(const std::string& text) { SetTextOf(_deviceIdText, text); }
const std::string& SettingsInfoWindowView::VersionText() const { return TextOf(_versionText); }
const std::string& SettingsInfoWindowView::DeviceIdText() const { return TextOf(_deviceIdText); }

void SettingsInfoWindowView::OnDestroy() {
  // Drops the subscribers of all four events, so that none is called through this view after its
  // destruction.
  OnClickTermOfUseButton.Clear();
  OnClickPrivacyButton.Clear();
  OnClose.Clear();
  OnCopy.Clear();
}

SettingsInfoWindow::SettingsInfoWindow(LazyView<SettingsInfoWindowView>& view, contracts::ILocalization& localization,
                                       IUiController& uiController,
                                       contracts::IAnalyticsDeviceIdHolder& analyticsDeviceIdHolder,
                                       contracts::ICommonAudioController& audioController,
                                       config::IApplicationVersionProvider& applicationVersion,
                                       contracts::IApplicationLinks& applicationLinks)
    : LazyViewWindow(view),
      _localization(localization),
      _uiController(uiController),
      _analyticsDeviceIdHolder(analyticsDeviceIdHolder),
      _audioController(audioController),
      _applicationVersion(applicationVersion),
      _applicationLinks(applicationLinks) {}

std::string SettingsInfoWindow::FormatDeviceId(const std::string& deviceId) {
  std::string out;
  // Room for the id and its spaces: 8 characters get 3 spaces, and 8 + 8 / 3 + 1 = 11 fits them
  // exactly. An empty id gives an empty string.
  out.reserve(deviceId.size() + deviceId.size() / 3 + 1);
  for (std::size_t i = 0; i < deviceId.size(); ++i) {
    out += deviceId[i];
    // (i - 1) mod 3 == 0 for i = 1, 4, 7, ...; index 0 never qualifies.
    if (i >= 1 && (i - 1) % 3 == 0) out += ' ';
  }
  return out;
}

void SettingsInfoWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  bool isError = false;
  std::string id = _analyticsDeviceIdHolder.GetDeviceId(isError);
  // When the holder reports an error, its string is shown just as returned, without the grouping
  // spaces.
  SetDeviceIdText(isError ? id : FormatDeviceId(id));
}

void SettingsInfoWindow::SetDeviceIdText(const std::string& deviceId) {
  // Kept without the label, since OnCopy puts this string on the clipboard.
  _deviceId = deviceId;
  auto& view = _lazyView.Get();
  // Both labels are looked up again on every call, so an opening shows them as the localization
  // gives them at that time.
  view.SetVersionText(_localization.Get(version_text_key) + " " + _applicationVersion.Version());
  view.SetDeviceIdText(_localization.Get(deviceId_text_key) + " " + _deviceId);
}

void SettingsInfoWindow::Listen(SettingsInfoWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnClose.Subscribe([this] { OnClose(); });
  bag += view.OnClickPrivacyButton.Subscribe([this] { OnClickPrivacyButton(); });
  bag += view.OnClickTermOfUseButton.Subscribe([this] { ClickTermOfUseButton(); });
  bag += view.OnCopy.Subscribe([this] { OnCopy(); });
}

void SettingsInfoWindow::OnClose() { _uiController.BackOnce(); }

void SettingsInfoWindow::OnCopy() { _applicationLinks.CopyToClipboard(_deviceId); }

std::string SettingsInfoWindow::PageUrl(std::string_view path) const {
  // Works on a copy, so trimming leaves the view's host as it was. All trailing slashes go because
  // the paths passed in begin with one; with no view or no host the result is the path alone.
  std::string host = _lazyView.TryGet() ? _lazyView.TryGet()->PagesHost() : std::string{};
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + std::string(path);
}

void SettingsInfoWindow::ClickTermOfUseButton() {
  _audioController.PlaySound(TAP);
  _applicationLinks.OpenUrl(PageUrl("/terms-of-use/"));
}

void SettingsInfoWindow::OnClickPrivacyButton() {
  _audioController.PlaySound(TAP);
  _applicationLinks.OpenUrl(PageUrl("/privacy-policy/"));
}

}  // namespace ui
