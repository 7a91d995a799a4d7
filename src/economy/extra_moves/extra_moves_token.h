#pragma once
// The extra-moves token: a HUD panel with the token balance while a token can still
// pay for the level's first extra moves, a one-time hint over the buy-moves window the
// first time it opens after tokens were received, the saved flag that makes the hint
// once-only, and the report of a spent token.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/fibers.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/extra_moves/buy_moves.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "storage/data_storage.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class UiText;
}

namespace economy {

// Saved under "ExtraMovesTokenStorageData". JSON: {"LastTimeTutorialShowed": ticks,
// "TutorialNeeds": bool}.
struct ExtraMoveTokenStorageData {
  // Kept as a new record has it; nothing reads or writes it.
  std::int64_t LastTimeTutorialShowed = 0;
  // Tokens arrived while the balance was zero and the buy-moves window has not opened
  // since.
  bool TutorialNeeds = false;

  bool operator==(const ExtraMoveTokenStorageData&) const = default;
};

bool ReadRecord(const std::string& text, ExtraMoveTokenStorageData& out);
std::string WriteRecord(const ExtraMoveTokenStorageData& record);

class IExtraMovesTokenStorage {
 public:
  virtual ~IExtraMovesTokenStorage() = default;
  virtual bool TutorialNeeds() const = 0;
  // A different value is stored and saved at once; an equal one changes nothing.
  virtual void SetTutorialNeeds(bool value) = 0;
};

class ExtraMovesTokenStorage : public storage::DataStorage<ExtraMoveTokenStorageData>, public IExtraMovesTokenStorage {
 public:
  static constexpr const char* StorageKey = "ExtraMovesTokenStorageData";

  ExtraMovesTokenStorage() : DataStorage(StorageKey) {}
  bool TutorialNeeds() const override { return _data.TutorialNeeds; }
  void SetTutorialNeeds(bool value) override;
};

class IExtraMovesTokenTutorialWindow {
 public:
  virtual ~IExtraMovesTokenTutorialWindow() = default;
  virtual void Show() = 0;
};

class IExtraMovesTokenController {
 public:
  virtual ~IExtraMovesTokenController() = default;
  // With ExtraMovesToken, whenever the token balance goes down from a non-zero value.
  engine::Event<ECurrencyType> OnTokenConsumed;
};

// For a level scene without tokens (the train's): it takes listeners and never tells of
// a spent token.
class ExtraMovesTokenControllerStub : public IExtraMovesTokenController, public engine::IDisposable {
 public:
  void Dispose() override { OnTokenConsumed.Clear(); }
};

// Reports spent tokens, and shows the hint over the first buy-moves window after
// tokens arrived while no moves were bought in the level yet.
class ExtraMovesTokenController : public IExtraMovesTokenController,
                                  public ui::IAfterWindowSwitchListener,
                                  public engine::IDisposable {
 public:
  ExtraMovesTokenController(IExtraMovesTokenStorage& storage, IExtraMovesTokenTutorialWindow& tutorialWindow,
                            ICurrencyStorage& currencyStorage, IBuyMovesController& buyMovesController);

  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  IExtraMovesTokenStorage& _storage;
  IExtraMovesTokenTutorialWindow& _tutorialWindow;
  ICurrencyStorage& _currencyStorage;
  IBuyMovesController& _buyMovesController;
  engine::Subscription _currencyChange;
};

// Arms the hint when the token balance rises from zero, disarms it after every switch
// to the buy-moves window. Bind it after the controller, so the controller sees the
// flag first.
class ExtraMovesTokenTutorialTracker : public ui::IAfterWindowSwitchListener, public engine::IDisposable {
 public:
  ExtraMovesTokenTutorialTracker(ICurrencyStorage& currencyStorage, IExtraMovesTokenStorage& storage);

  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  ICurrencyStorage& _currencyStorage;
  IExtraMovesTokenStorage& _storage;
  engine::Subscription _currencyChange;
};

// Child "AmountText" (UiText).
class ExtraMovesTokenPanelView : public ui::AbstractPanelView {
 public:
  void BindView(std::string_view templateName);
  void SetAmount(const std::string& text);
  const std::string& AmountText() const;

 private:
  engine::UiText* amountText = nullptr;
};

class IExtraMovesTokenPanel {
 public:
  virtual ~IExtraMovesTokenPanel() = default;
  // Each time the panel is about to show.
  engine::Event<> OnShown;
};

class ExtraMovesTokenPanel : public ui::AbstractPanel, public IExtraMovesTokenPanel, public engine::IDisposable {
 public:
  ExtraMovesTokenPanel(ui::LazyView<ExtraMovesTokenPanelView>& view, ICurrencyStorage& currencyStorage,
                       ICurrencyAmountFormatter& currencyFormatter, IBuyMovesController& buyMovesController,
                       ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  ui::EPanelType Type() const override { return ui::EPanelType::ExtraMovesToken; }
  // Only while no moves were bought in the level and a token is left.
  bool CanShow() const override;
  // Makes the view on the first show.
  void Show() override;
  void Dispose() override;

 protected:
  void OnBeforeShow() override;

 private:
  void UpdateAmount();

  ui::LazyView<ExtraMovesTokenPanelView>& _view;
  ICurrencyStorage& _currencyStorage;
  ICurrencyAmountFormatter& _currencyFormatter;
  IBuyMovesController& _buyMovesController;
  engine::Subscription _currencyChange;
};

// The hint's overlay. Child "AmountText" (UiText).
class ExtraMovesTokenTutorialWindowView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);
  void SetAmount(const std::string& text);
  const std::string& AmountText() const;
  // Keeps the local layout under the new parent, then hides.
  void SetParent(engine::GameObject* newParent);
  void Show() { Owner().SetActive(true); }
  void Hide() { Owner().SetActive(false); }
  bool IsShown() const { return Owner().ActiveSelf(); }

 private:
  engine::UiText* amountText = nullptr;
};

// A part of the hint's layout that designers switch on or off.
class ExtraMovesTokenTutorialView : public engine::Behaviour {
 public:
  void Activate(bool value) { Owner().SetActive(value); }
};

// Not a window of the stack: an overlay above the front window, with the full-screen
// touch blocker raised so nothing behind it can be used. It stays at least
// ShowWindowTime, then goes with the first tap.
class ExtraMovesTokenTutorialWindow : public IExtraMovesTokenTutorialWindow,
                                      public ui::IAttachableUiElement,
                                      public engine::IDisposable {
 public:
  static constexpr float ShowWindowTime = 2.0f;

  ExtraMovesTokenTutorialWindow(ui::LazyView<ExtraMovesTokenTutorialWindowView>& view,
                                ui::IScreenTouchBlocker& screenTouchBlocker, ICurrencyStorage& currencyStorage,
                                app::IFiberManager& fiberManager);

  void Show() override;
  ui::EAttachableUiElementType AttachOptions() const override { return ui::EAttachableUiElementType::WindowFront; }
  void SetParent(engine::GameObject* parent) override;
  void Dispose() override;

 private:
  engine::Routine ShowRoutine();

  bool _screenTouched = false;
  ui::LazyView<ExtraMovesTokenTutorialWindowView>& _view;
  ui::IScreenTouchBlocker& _screenTouchBlocker;
  ICurrencyStorage& _currencyStorage;
  app::IFiberManager& _fiberManager;
  engine::Subscription _touch;
};

}  // namespace economy
