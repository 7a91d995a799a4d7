#pragma once
// The small windows many features open by type: connection lost, the home scene's quit
// question, the new-tool notice, not enough stars, the notification question's view,
// the cancelled purchase, the game-cycle information, the store rating with its text
// feedback, the transparent window, the settings information, all levels complete and
// a level that cannot be started.
//
// Each window gets its view from its template when it first opens and keeps it. It
// connects its reactions to the view's buttons when it has finished opening and drops
// them when it starts closing, so a button does nothing during the animations. Views
// raise one event (no arguments) per button; child names follow the fields
// ("_buttonClose" binds the child "ButtonClose" and its Button).
//
// Sections:
//   shared shape  the base every window here follows: a view made once, buttons live
//                 only while the window is fully open
//   then one section per window, in this order: connection lost, home scene quit, new
//   tool, not enough stars, notification request, purchase cancelled, game cycle
//   information, store rating, text feedback, transparent, all levels complete, a level
//   that cannot be started, settings information

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "config/application_version.h"
#include "contracts/analytics/device_id.h"
#include "contracts/audio/common_audio.h"
#include "contracts/links/application_links.h"
#include "contracts/localization/localization.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "ui/simple_windows/play_level_opening.h"
#include "ui/simple_windows/snapshot_event.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class Button;
class Toggle;
class UiText;
class UiImage;
class InputField;
}  // namespace engine

namespace ui {

// ---- shared shape ----

// A window whose view comes from a LazyView on first opening. Subclasses connect their
// reactions in Listen, into the bag that closing empties.
template <typename TView>
class LazyViewWindow : public AbstractWindow {
 public:
  explicit LazyViewWindow(LazyView<TView>& view) : _lazyView(view) {}

 protected:
  void OnBeforeOpen() override {
    SetView(_lazyView.Get());
    if (!ListensFromOpening()) return;
    _listening.Clear();
    Listen(_lazyView.Get(), _listening);
  }
  void OnAfterOpen() override {
    if (!ListensFromOpening()) Listen(_lazyView.Get(), _listening);
  }
  void OnBeforeClose() override { _listening.Clear(); }
  virtual void Listen(TView& /*view*/, engine::SubscriptionBag& /*bag*/) {}
  // True where the reactions answer from the start of the opening rather than once the
  // open animation has ended.
  virtual bool ListensFromOpening() const { return false; }
  void StopListening() { _listening.Clear(); }
  // Each of `events` takes the window back.
  template <typename... Events>
  void BackOn(engine::SubscriptionBag& bag, Events&... events) {
    ((bag += events.Subscribe([this] { this->Back(); })), ...);
  }

  LazyView<TView>& _lazyView;

 private:
  engine::SubscriptionBag _listening;
};

// A view with buttons that each raise one event; optionally hidden as soon as it is made.
class ButtonsWindowView : public AbstractWindowView {
 protected:
  // The child's Button raises `event` on each click.
  void Connect(std::string_view childName, std::string_view templateName, engine::Event<>& event);
  void HideWhenCreated() { HideQuick(); }

 private:
  engine::SubscriptionBag _buttons;
};

// A message with close and confirm buttons: children "ButtonClose", "ButtonConfirm" and
// the texts "HeaderText", "DescriptionText", "ContinueText".
class MessageWindowView : public ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnConfirm;
  void BindView(std::string_view templateName);
  void SetHeaderText(const std::string& text);
  void SetDescriptionText(const std::string& text);
  void SetContinueText(const std::string& text);

 private:
  engine::UiText* _headerText = nullptr;
  engine::UiText* _descriptionText = nullptr;
  engine::UiText* _continueText = nullptr;
};

// ---- connection lost ----

class IConnectionLostWindow {
 public:
  virtual ~IConnectionLostWindow() = default;
  // Reached after the window started closing by its close or confirm button.
  SnapshotEvent OnClose;
  SnapshotEvent OnConfirm;
};

class ConnectionLostWindowView : public ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnConfirm;
  void BindView(std::string_view templateName);
};

class ConnectionLostWindow : public LazyViewWindow<ConnectionLostWindowView>, public IConnectionLostWindow {
 public:
  using LazyViewWindow::LazyViewWindow;
  EWindowType Type() const override { return EWindowType::ConnectionLost; }

 protected:
  void Listen(ConnectionLostWindowView& view, engine::SubscriptionBag& bag) override;
};

// ---- home scene quit ----

class MetaQuitWindowView : public ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnConfirm;
  engine::Event<> OnCancel;
  void BindView(std::string_view templateName);
};

// Each of the three buttons only goes back: a desktop leaves the game by its window's
// close, which the platform reports as a quit.
class MetaQuitWindow : public LazyViewWindow<MetaQuitWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  EWindowType Type() const override { return EWindowType::MetaQuit; }

 protected:
  void Listen(MetaQuitWindowView& view, engine::SubscriptionBag& bag) override;
};

// ---- new tool ----

// Children "AmountText", "NameText" (UiText), "Icon" (UiImage); the template's
// "testToolIcon" names the placeholder picture.
class NewToolWindowView : public ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnConfirm;
  void BindView(std::string_view templateName);
  void SetAmount(std::int32_t amount);
  void SetIcon(const std::string& sprite);
  void SetName(const std::string& text);
  const std::string& TestToolIcon() const { return _testToolIcon; }
  void SetTestToolIcon(std::string sprite) { _testToolIcon = std::move(sprite); }

  const std::string& AmountText() const;
  const std::string& NameText() const;
  std::string Icon() const;

 private:
  engine::UiText* _amountText = nullptr;
  engine::UiText* _nameText = nullptr;
  engine::UiImage* _icon = nullptr;
  std::string _testToolIcon;
};

class NewToolWindow : public LazyViewWindow<NewToolWindowView> {
 public:
  // The amount shown is drawn from the general random numbers, not the board's seeded
  // ones; tests pass a seed.
  explicit NewToolWindow(LazyView<NewToolWindowView>& view, std::uint32_t seed = engine::LooseSeed())
      : LazyViewWindow(view), _random(seed) {}
  EWindowType Type() const override { return EWindowType::NewTool; }

 protected:
  // Placeholder content: "x1" to "x29", the view's test icon and "tool_name".
  void OnBeforeOpen() override;
  void Listen(NewToolWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  std::mt19937 _random;
};

// ---- not enough stars ----

class NotEnoughStarsWindowView : public MessageWindowView {};

class NotEnoughStarsWindow : public LazyViewWindow<NotEnoughStarsWindowView> {
 public:
  NotEnoughStarsWindow(LazyView<NotEnoughStarsWindowView>& view,
                       IPlayLevelWindowOpeningBehaviour& playLevelWindowOpeningBehaviour)
      : LazyViewWindow(view), _playLevelWindowOpeningBehaviour(playLevelWindowOpeningBehaviour) {}
  EWindowType Type() const override { return EWindowType::NotEnoughStars; }

 protected:
  // Confirm does not go back: the play-level request replaces this window.
  void Listen(NotEnoughStarsWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  IPlayLevelWindowOpeningBehaviour& _playLevelWindowOpeningBehaviour;
};

// ---- notification request (the window belongs to the notifications feature) ----

class NotificationRequestWindowView : public ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnConfirm;
  engine::Event<> OnDeny;
  void BindView(std::string_view templateName);
};

// ---- purchase cancelled ----

class PurchaseCanceledWindowView : public ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  // "CloseButton" and "OkButton" both raise OnClose.
  void BindView(std::string_view templateName);
};

class PurchaseCanceledWindow : public LazyViewWindow<PurchaseCanceledWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  EWindowType Type() const override { return EWindowType::PurchaseCanceled; }

 protected:
  void Listen(PurchaseCanceledWindowView& view, engine::SubscriptionBag& bag) override;
};

// ---- game cycle information: no buttons, closed by a tap beside it ----

class InfoWindowView : public AbstractWindowView {};

class InfoWindow : public LazyViewWindow<InfoWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  EWindowType Type() const override { return EWindowType::GameCycle; }
};

// ---- store rating ----

// Children "ButtonClose", "ButtonConfirm" (its object is the confirm object the view
// shows once a star is chosen) and "StarToggles", whose Toggle children in order are
// the stars.
class FeedbackRatingWindowView : public AbstractWindowView {
 public:
  void BindView(std::string_view templateName);

  // Stars chosen; 0 until one is tapped.
  int Rating() const { return _rating; }
  // Switches on every star up to the tapped one and off every later one.
  void OnToggleDown(engine::Toggle& toggle);
  // Back to no stars and no confirm button.
  void CustomShow();
  void Listen(std::function<void()> onClose, std::function<void()> onConfirm);
  void Unlisten();

  const std::vector<engine::Toggle*>& StarToggles() const { return _starToggles; }
  bool IsConfirmShown() const;
  engine::Button* CloseButton() const { return _buttonClose; }
  engine::Button* ConfirmButton() const { return _buttonConfirm; }

 private:
  int _rating = 0;
  std::vector<engine::Toggle*> _starToggles;
  engine::Button* _buttonClose = nullptr;
  engine::Button* _buttonConfirm = nullptr;
  engine::GameObject* _objectConfirm = nullptr;
  bool _skipToggleDown = false;
  engine::SubscriptionBag _toggles;
  engine::SubscriptionBag _listeners;
};

class FeedbackRatingWindow : public LazyViewWindow<FeedbackRatingWindowView> {
 public:
  FeedbackRatingWindow(LazyView<FeedbackRatingWindowView>& view, IUiController& uiController,
                       contracts::IApplicationLinks& applicationLinks)
      : LazyViewWindow(view), _uiController(uiController), _applicationLinks(applicationLinks) {}
  EWindowType Type() const override { return EWindowType::RatingFeedback; }

 protected:
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  // Up to 3 stars: the text feedback on top; 4 or more: the store page, and back.
  void OnConfirm();

  IUiController& _uiController;
  contracts::IApplicationLinks& _applicationLinks;
};

// ---- text feedback ----

class FeedbackTextWindowView : public ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnConfirm;
  void BindView(std::string_view templateName);
  std::string InputText() const;
  void ClearInput();
  engine::InputField* InputField() const { return _inputField; }

 private:
  engine::InputField* _inputField = nullptr;
};

class FeedbackTextWindow : public LazyViewWindow<FeedbackTextWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  EWindowType Type() const override { return EWindowType::TextFeedback; }

 protected:
  void OnBeforeOpen() override;
  // Confirm logs "Feedback - '<text>'" and goes back; the text goes nowhere else.
  void Listen(FeedbackTextWindowView& view, engine::SubscriptionBag& bag) override;
};

// ---- transparent ----

class TransparentWindowView : public AbstractWindowView {};

class TransparentWindow : public LazyViewWindow<TransparentWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  EWindowType Type() const override { return EWindowType::Transparent; }
};

// ---- all levels complete ----

class AllLevelsCompleteWindowView : public MessageWindowView {};

class AllLevelsCompleteWindow : public LazyViewWindow<AllLevelsCompleteWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  EWindowType Type() const override { return EWindowType::AllLevelsComplete; }

 protected:
  void Listen(AllLevelsCompleteWindowView& view, engine::SubscriptionBag& bag) override;
};

// ---- a level that cannot be started ----

class LevelLoadErrorWindowView : public MessageWindowView {};

class LevelLoadErrorWindow : public LazyViewWindow<LevelLoadErrorWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  EWindowType Type() const override { return EWindowType::LevelLoadError; }

 protected:
  void Listen(LevelLoadErrorWindowView& view, engine::SubscriptionBag& bag) override;
};

// ---- settings information ----

// Children "CloseButton", "TermOfUseButton", "PrivacyButton", "CopyButton",
// "VersionText", "DeviceIdText"; the template's "pagesHost" is the address the two
// legal pages live under ("https://example.com").
class SettingsInfoWindowView : public ButtonsWindowView {
 public:
  engine::Event<> OnClickTermOfUseButton;
  engine::Event<> OnClickPrivacyButton;
  engine::Event<> OnClose;
  engine::Event<> OnCopy;

  void BindView(std::string_view templateName);
  void SetVersionText(const std::string& text);
  void SetDeviceIdText(const std::string& text);
  const std::string& VersionText() const;
  const std::string& DeviceIdText() const;
  const std::string& PagesHost() const { return _pagesHost; }
  void SetPagesHost(std::string host) { _pagesHost = std::move(host); }

 protected:
  void OnDestroy() override;

 private:
  engine::UiText* _versionText = nullptr;
  engine::UiText* _deviceIdText = nullptr;
  std::string _pagesHost;
};

class SettingsInfoWindow : public LazyViewWindow<SettingsInfoWindowView> {
 public:
  static constexpr contracts::ECommonAudio TAP = contracts::ECommonAudio::TAP;

  SettingsInfoWindow(LazyView<SettingsInfoWindowView>& view, contracts::ILocalization& localization,
                     IUiController& uiController, contracts::IAnalyticsDeviceIdHolder& analyticsDeviceIdHolder,
                     contracts::ICommonAudioController& audioController,
                     config::IApplicationVersionProvider& applicationVersion,
                     contracts::IApplicationLinks& applicationLinks);

  EWindowType Type() const override { return EWindowType::SettingsInfo; }
  EAttachableUiElementType AttachOptions() const override { return EAttachableUiElementType::WindowFront; }

  // After every character at index 1, 4, 7, ...: "abcdefgh" -> "ab cde fgh ".
  static std::string FormatDeviceId(const std::string& deviceId);
  void SetDeviceIdText(const std::string& deviceId);
  const std::string& DeviceId() const { return _deviceId; }

 protected:
  void OnBeforeOpen() override;
  void Listen(SettingsInfoWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  void OnClose();
  void OnCopy();
  void ClickTermOfUseButton();
  void OnClickPrivacyButton();
  std::string PageUrl(std::string_view path) const;

  const std::string version_text_key = "UI/OPTIONS_SETTINGS_GAME_VERSION";
  const std::string deviceId_text_key = "UI/OPTIONS_SETTINGS_DEVICE_ID";
  contracts::ILocalization& _localization;
  IUiController& _uiController;
  contracts::IAnalyticsDeviceIdHolder& _analyticsDeviceIdHolder;
  contracts::ICommonAudioController& _audioController;
  config::IApplicationVersionProvider& _applicationVersion;
  contracts::IApplicationLinks& _applicationLinks;
  std::string _deviceId;
};

}  // namespace ui
