#pragma once
// The rename window (window Rename): the player names himself or the duck in a one-line
// text entry prefilled with the current name (a drawn default while none was given).
// A name never given must be confirmed; a given one may be kept by closing. Typed
// characters a name may not hold vanish; a name that cannot be saved (blank when
// renaming, longer than the limit) keeps the window open and its message line says
// why. A blank first name leaves the name ungiven. The name is saved just before the
// window goes.
// View children "HeaderText", "NameInput" (an InputField), "MessageText",
// "ButtonConfirm", "ButtonClose".

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "meta/profile/names.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

namespace engine {
class InputField;
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace engine::di {
class Scope;
}

namespace meta {

class IRenameController {
 public:
  virtual ~IRenameController() = default;
  // Fills the window with the current name of that kind and opens it on top of the
  // current window (the profile window, a cutscene), which it goes back to.
  virtual void RenameEnqueue(ESelectNameType nameType) = 0;
};

class RenameWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnConfirm;
  engine::Event<const std::string&> OnValueChange;
  // Hidden once made.
  void BindView(std::string_view templateName);
  void SetHeader(const std::string& text);
  void SetName(const std::string& name);
  std::string Name() const;
  void SetCloseVisible(bool visible);
  // Empty hides the line.
  void SetMessage(const std::string& text);
  const std::string& Message() const;

 private:
  engine::UiText* _header = nullptr;
  engine::InputField* _input = nullptr;
  engine::UiText* _message = nullptr;
  engine::GameObject* _close = nullptr;
  engine::Subscription _valueChange;
};

// A name as it is checked and saved: spaces at both ends dropped.
std::string CleanEnteredName(std::string_view name);

class RenameWindow : public ui::LazyViewWindow<RenameWindowView>, public IRenameController {
 public:
  static constexpr const char* PlayerHeaderKey = "UI/RENAME_PLAYER";
  static constexpr const char* DuckHeaderKey = "UI/RENAME_DUCK";

  // Without defaults every saved name counts as given.
  RenameWindow(ui::LazyView<RenameWindowView>& view, ui::IUiController& ui, contracts::ILocalization& localization,
               storage::IPlayerInfoStorage& playerInfo, INameProvider& names, INameValidationController& validation,
               storage::IStorageDefaultValueDatabase* defaults);

  ui::EWindowType Type() const override { return ui::EWindowType::Rename; }
  void RenameEnqueue(ESelectNameType nameType) override;

 protected:
  void Listen(RenameWindowView& view, engine::SubscriptionBag& bag) override;
  void OnBeforeClose() override;

 private:
  // The fresh player's name of the kind being edited, which counts as never given.
  std::string FreshName() const;
  void Typed(const std::string& value);
  std::string RefusalText(std::string_view name) const;
  void Confirm();

  ui::IUiController& _ui;
  contracts::ILocalization& _localization;
  storage::IPlayerInfoStorage& _playerInfo;
  INameProvider& _names;
  INameValidationController& _validation;
  storage::IStorageDefaultValueDatabase* _defaults;
  ESelectNameType _nameType = ESelectNameType::PlayerName;
  bool _firstNaming = true;
  // Closing keeps the saved name; confirming saves the entered one.
  bool _confirmed = false;
};

// The view's component "RenameWindowView" (registered once).
void RegisterRenameComponents(engine::TemplateLibrary& templates);

// Home scene: the two name lists (content/meta/profile/names.json), NameProvider and
// NameValidationController; the rename window's view (template "meta/ui/rename_window",
// made on first use) and RenameWindow (window Rename, also as IRenameController). Needs
// IUiController, ILocalization, IPlayerInfoStorage and IRandomSource; takes the default
// records.
void MetaRenameInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

}  // namespace meta
