#pragma once
// The cloud save's screens: the choice between the local and the cloud copy, the
// confirmation in which the player types a word before a copy is overwritten, the
// notice that the account is connected, and the background that covers the scene
// while an account or sync step is under way.

#include <functional>
#include <string>
#include <string_view>

#include "contracts/cloud_sync/sync_account_background.h"
#include "contracts/localization/localization.h"
#include "services/cloud_sync/data_sync.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

namespace ui {
class FadingStateAnimation;
}

namespace economy {
class ICurrencyStorage;
}
namespace engine {
class InputField;
class UiText;
}  // namespace engine
namespace ui {
class ICanvasUIProvider;
}

namespace services {

// The seven texts of the choice window: both copies' level, coins and stars, and the
// cloud copy's date.
class ISyncWindowViewModel {
 public:
  virtual ~ISyncWindowViewModel() = default;
  virtual const std::string& LocalCoins() const = 0;
  virtual const std::string& LocalLevel() const = 0;
  virtual const std::string& LocalStars() const = 0;
  virtual const std::string& RemoteCoins() const = 0;
  virtual const std::string& RemoteDate() const = 0;
  virtual const std::string& RemoteLevel() const = 0;
  virtual const std::string& RemoteStars() const = 0;
};

class SyncWindowViewModel : public ISyncWindowViewModel {
 public:
  SyncWindowViewModel(std::string localLevel, std::string localCoins, std::string localStars, std::string remoteLevel,
                      std::string remoteCoins, std::string remoteStars, std::string remoteDate)
      : _localLevel(std::move(localLevel)),
        _localCoins(std::move(localCoins)),
        _localStars(std::move(localStars)),
        _remoteLevel(std::move(remoteLevel)),
        _remoteCoins(std::move(remoteCoins)),
        _remoteStars(std::move(remoteStars)),
        _remoteDate(std::move(remoteDate)) {}
  const std::string& LocalCoins() const override { return _localCoins; }
  const std::string& LocalLevel() const override { return _localLevel; }
  const std::string& LocalStars() const override { return _localStars; }
  const std::string& RemoteCoins() const override { return _remoteCoins; }
  const std::string& RemoteDate() const override { return _remoteDate; }
  const std::string& RemoteLevel() const override { return _remoteLevel; }
  const std::string& RemoteStars() const override { return _remoteStars; }

 private:
  std::string _localLevel;
  std::string _localCoins;
  std::string _localStars;
  std::string _remoteLevel;
  std::string _remoteCoins;
  std::string _remoteStars;
  std::string _remoteDate;
};

// Children "ButtonLocal", "ButtonRemote" and the texts "LocalLevel", "LocalCoins",
// "LocalStars", "RemoteLevel", "RemoteCoins", "RemoteStars", "RemoteDate".
class DataStorageSyncWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnLocal;
  engine::Event<> OnRemote;
  void BindView(std::string_view templateName);
  void SetTexts(const ISyncWindowViewModel& model);
  std::string Text(int index) const;

 private:
  std::array<engine::UiText*, 7> _texts{};
};

class IConfirmLoadingStorageWindow {
 public:
  virtual ~IConfirmLoadingStorageWindow() = default;
  virtual void SetData(bool isLocal, std::function<void()> onConfirm) = 0;
};

class DataStorageSyncWindow : public ui::LazyViewWindow<DataStorageSyncWindowView>, public IDataStorageSyncWindow {
 public:
  static constexpr const char* RemoteDataLocalization = "UI/SAVE_CLOUD";
  DataStorageSyncWindow(ui::LazyView<DataStorageSyncWindowView>& view, economy::ICurrencyStorage& currency,
                        storage::IPlayerProgressStorage& progress, contracts::ILocalization& localization,
                        IConfirmLoadingStorageWindow& confirm, ui::IUiController& ui, ISyncLoadingBehaviour& loading);
  ui::EWindowType Type() const override { return ui::EWindowType::StorageSync; }
  void SetRemoteData(const IRemoteViewDataModel& model) override;
  void OpenChoice() override { _ui.OpenSingle(ui::EWindowType::StorageSync); }

 protected:
  void Listen(DataStorageSyncWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  economy::ICurrencyStorage& _currency;
  storage::IPlayerProgressStorage& _progress;
  contracts::ILocalization& _localization;
  IConfirmLoadingStorageWindow& _confirm;
  ui::IUiController& _ui;
  ISyncLoadingBehaviour& _loading;
};

// Children "ButtonConfirm", "ButtonDisabled", "ButtonClose", "InputField" (with its
// "Placeholder") and the texts "HeaderText", "DescriptionText"; each button's "Label"
// carries its text. The
// FadingStateAnimation on "Panel" moves the dialog up while the field has focus, so the
// screen keyboard leaves it in sight.
class ConfirmLoadingStorageWindowView : public ui::ButtonsWindowView {
 public:
  void Update(float deltaTime) override;
  bool IsMovedUp() const { return _isMovedUp; }
  engine::Event<> OnConfirm;
  engine::Event<> OnClose;
  engine::Event<const std::string&> OnInputChanged;
  void BindView(std::string_view templateName);
  void SetTexts(const std::string& header, const std::string& description, const std::string& button);
  void SetConfirmAvailable(bool available);
  void ClearInput();
  engine::InputField& Input() { return *_input; }
  bool ConfirmShown() const;
  const std::string& Description() const;
  const std::string& Header() const;

 private:
  engine::InputField* _input = nullptr;
  engine::UiText* _placeholder = nullptr;
  engine::UiText* _header = nullptr;
  engine::UiText* _description = nullptr;
  engine::UiText* _confirmLabel = nullptr;
  engine::UiText* _disabledLabel = nullptr;
  engine::GameObject* _confirmButton = nullptr;
  engine::GameObject* _disabledButton = nullptr;
  ui::FadingStateAnimation* _moveAnimation = nullptr;
  bool _isMovedUp = false;
  engine::Subscription _inputChanged;
};

// "AnchoredMoveClipTarget" {"distance": units}: a clip's value "moveUp" (0 to 1) lifts its
// object from where the template places it by up to `distance`.
void RegisterAnchoredMoveClipTarget(engine::TemplateLibrary& templates);

class ConfirmLoadingStorageWindow : public ui::LazyViewWindow<ConfirmLoadingStorageWindowView>,
                                    public IConfirmLoadingStorageWindow {
 public:
  ConfirmLoadingStorageWindow(ui::LazyView<ConfirmLoadingStorageWindowView>& view,
                              contracts::ILocalization& localization, const SyncConfigData& config)
      : LazyViewWindow(view), _localization(localization), _config(config) {}
  static constexpr const char* RemoteHeaderLocalization = "UI/LOAD_SAVE_HEADER_REMOTE";
  static constexpr const char* LocalHeaderLocalization = "UI/LOAD_SAVE_HEADER_LOCAL";
  static constexpr const char* RemoteDescriptionLocalization = "UI/LOAD_SAVE_DESCRIPTION_REMOTE";
  static constexpr const char* LocalDescriptionLocalization = "UI/LOAD_SAVE_DESCRIPTION_LOCAL";
  static constexpr const char* RemoteLoadSaveButtonLocalization = "UI/LOAD_SAVE_BUTTON_REMOTE";
  static constexpr const char* LocalLoadSaveButtonLocalization = "UI/LOAD_SAVE_BUTTON_LOCAL";

  ui::EWindowType Type() const override { return ui::EWindowType::ConfirmLoadingProgress; }
  void SetData(bool isLocal, std::function<void()> onConfirm) override;
  const std::string& ConfirmText() const { return _confirmText; }

 protected:
  void OnBeforeOpen() override;
  void Listen(ConfirmLoadingStorageWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  void Fill(ConfirmLoadingStorageWindowView& view);

  contracts::ILocalization& _localization;
  const SyncConfigData& _config;
  std::function<void()> _onConfirm;
  std::string _confirmText;
  bool _isLocal = false;
};

class AccountConnectedWindowView : public ui::MessageWindowView {};

class AccountConnectedWindow : public ui::LazyViewWindow<AccountConnectedWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  ui::EWindowType Type() const override { return ui::EWindowType::AccountConnected; }

 protected:
  void Listen(AccountConnectedWindowView& view, engine::SubscriptionBag& bag) override {
    BackOn(bag, view.OnClose, view.OnConfirm);
  }
};

// The cloud copy could not be read whole, so none of it was taken.
class SyncRefusedWindowView : public ui::MessageWindowView {};

class SyncRefusedWindow : public ui::LazyViewWindow<SyncRefusedWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  ui::EWindowType Type() const override { return ui::EWindowType::SyncRefused; }

 protected:
  void Listen(SyncRefusedWindowView& view, engine::SubscriptionBag& bag) override {
    BackOn(bag, view.OnClose, view.OnConfirm);
  }
};

// The screen behind the sync windows, placed under the canvas's extra background.
class ISyncAccountBackgroundView {
 public:
  virtual ~ISyncAccountBackgroundView() = default;
  virtual void SetParent(engine::GameObject* parent) = 0;
  virtual void SetActive(bool active) = 0;
};

class SyncAccountBackgroundView : public engine::Component, public ISyncAccountBackgroundView {
 public:
  void SetParent(engine::GameObject* parent) override { Owner().SetParent(parent, false); }
  void SetActive(bool active) override { Owner().SetActive(active); }
};

class SyncAccountBackgroundController : public contracts::ISyncAccountBackgroundController {
 public:
  // `onShown` tells the scene's own screen (the start screen hides itself behind it).
  SyncAccountBackgroundController(ui::LazyView<SyncAccountBackgroundView>& view, ui::ICanvasUIProvider* canvas,
                                  ui::IUiController& ui, std::function<void(bool)> onShown = {})
      : _view(view), _canvas(canvas), _ui(ui), _onShown(std::move(onShown)) {}
  void Show(bool value) override;
  bool IsShown() const { return _shown; }

 private:
  ui::LazyView<SyncAccountBackgroundView>& _view;
  ui::ICanvasUIProvider* _canvas;
  ui::IUiController& _ui;
  std::function<void(bool)> _onShown;
  bool _shown = false;
};

}  // namespace services
