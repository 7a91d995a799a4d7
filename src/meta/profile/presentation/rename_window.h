#pragma once
// The rename window (window Rename): the player names himself or the duck in a one-line
// text entry of at most ten characters, prefilled with the current name (a drawn
// default while none was given). A name never given must be saved; a given one may be
// kept by closing. Typed characters a name may not hold vanish; saving a blank field
// keeps the prefilled name. The name is stored as the window is left. While the field
// has the focus the panel moves up, clear of a phone's keyboard.
// View children "Panel", "HeaderText", "NameInput" (an InputField with its
// "Placeholder"), "ButtonConfirm" (with its "Label") and "ButtonClose".

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "meta/profile/names.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_switch.h"

namespace engine {
class InputField;
class RectTransform;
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
  // Fills the window with the current name of that kind and opens it alone: as a front
  // window over the stack (the profile window), or after emptying it.
  virtual void RenameSingle(ESelectNameType nameType) = 0;
  // The same, opened on top of the current window (a cutscene's), which it goes back to.
  virtual void RenameEnqueue(ESelectNameType nameType) = 0;
};

class RenameWindowView : public ui::ButtonsWindowView {
 public:
  // How far the panel rises while the field has the focus, and how long it takes.
  static constexpr float MoveUpDistance = 400.0f;
  static constexpr float MoveDuration = 0.2f;

  engine::Event<> OnClose;
  engine::Event<> OnConfirm;
  engine::Event<const std::string&> OnValueChange;
  // Hidden once made.
  void BindView(std::string_view templateName);
  void SetHeader(const std::string& text);
  void SetName(const std::string& name);
  std::string Name() const;
  void SetCharacterLimit(int limit);
  void SetCloseVisible(bool visible);
  void SetButtonText(const std::string& text);
  void SetPlaceholder(const std::string& text);
  bool IsMovedUp() const { return _isMovedUp; }
  // How far the panel stands above its place now.
  float MovedUpBy() const { return _moved * MoveUpDistance; }

  void Update(float deltaTime) override;

 private:
  engine::UiText* _header = nullptr;
  engine::InputField* _input = nullptr;
  engine::UiText* _textPlaceholder = nullptr;
  engine::UiText* _textButton = nullptr;
  engine::RectTransform* _panel = nullptr;
  float _panelY = 0.0f;
  // 0 in place, 1 moved up; eased towards where _isMovedUp says.
  float _moved = 0.0f;
  bool _isMovedUp = false;
  engine::GameObject* _close = nullptr;
  engine::Subscription _valueChange;
};

// The name a save stores: the entered text, or the prefilled name when it is blank.
std::string NameToStore(const std::string& prefilled, const std::string& entered);

// One use of the window: what it is prefilled with and how its result is stored.
struct RenameModel {
  std::string Name;
  std::string Header;
  // The prefilled name is a default one: nothing is saved yet.
  bool IsFirstNaming = true;
  // Takes the final text; a blank one stores the prefilled name.
  std::function<void(const std::string&)> OnNameChanged;
};

class IRenameDataFactory {
 public:
  virtual ~IRenameDataFactory() = default;
  // Nothing for a name type that cannot be edited.
  virtual std::optional<RenameModel> GetRenamedData(ESelectNameType nameType) = 0;
};

class RenameFactory : public IRenameDataFactory {
 public:
  static constexpr const char* PlayerText = "UI/RENAME_PLAYER";
  static constexpr const char* DuckText = "UI/RENAME_DUCK";

  RenameFactory(INameProvider& names, contracts::ILocalization& localization, storage::IPlayerInfoStorage& playerInfo)
      : _names(names), _localization(localization), _playerInfo(playerInfo) {}
  std::optional<RenameModel> GetRenamedData(ESelectNameType nameType) override;

 private:
  // The store rules: a blank name keeps the prefilled one.
  void OnPlayerNameChanged(const std::string& defaultName, const std::string& value);
  void OnDuckNameChanged(const std::string& defaultName, const std::string& value);

  INameProvider& _names;
  contracts::ILocalization& _localization;
  storage::IPlayerInfoStorage& _playerInfo;
};

class IRenameWindow {
 public:
  virtual ~IRenameWindow() = default;
  // The final name of the last use: the field's text after Save, the prefilled name
  // after Close; nothing while the window was left any other way.
  virtual const std::optional<std::string>& Name() const = 0;
  virtual void Set(const std::string& oldName, const std::string& header, bool closeIsAvailable) = 0;
};

// The rename view under another name, for a text input with a hint; it adds nothing.
class TextInputWithHintWindowView : public RenameWindowView {};

class RenameWindow : public ui::LazyViewWindow<RenameWindowView>, public IRenameWindow {
 public:
  static constexpr const char* SaveText = "UI/RENAME_SAVE";
  static constexpr const char* EnterText = "UI/RENAME_ENTER";
  static constexpr int CharacterLimit = 10;

  RenameWindow(ui::LazyView<RenameWindowView>& view, contracts::ILocalization& localization,
               INameValidationController& validation)
      : LazyViewWindow(view), _localization(localization), _validation(validation) {}

  ui::EWindowType Type() const override { return ui::EWindowType::Rename; }
  // In front of the ordinary windows: opened alone it stands over the profile window,
  // which shows again when it goes.
  ui::EAttachableUiElementType AttachOptions() const override { return ui::EAttachableUiElementType::WindowFront; }
  const std::optional<std::string>& Name() const override { return _name; }
  // Fills the window for one use; a later fill replaces an earlier one not yet left.
  void Set(const std::string& oldName, const std::string& header, bool closeIsAvailable) override;

 protected:
  void OnBeforeOpen() override;
  void Listen(RenameWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  void Typed(const std::string& value);

  contracts::ILocalization& _localization;
  INameValidationController& _validation;
  std::string _oldName;
  std::optional<std::string> _name;
};

// Opens the window for a name type and, as the window is left, stores its name.
class RenameController : public IRenameController, public ui::IBeforeWindowSwitchListener {
 public:
  RenameController(IRenameWindow& window, IRenameDataFactory& data, ui::IUiController& ui)
      : _window(window), _data(data), _ui(ui) {}
  void RenameSingle(ESelectNameType nameType) override;
  void RenameEnqueue(ESelectNameType nameType) override;
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  bool Prepare(ESelectNameType nameType);

  IRenameWindow& _window;
  IRenameDataFactory& _data;
  ui::IUiController& _ui;
  // The store action of the rename opened last; used once.
  std::function<void(const std::string&)> _onNameChanged;
};

// The view's components "RenameWindowView" and "TextInputWithHintWindowView" (registered
// once).
void RegisterRenameComponents(engine::TemplateLibrary& templates);

// The two name lists (content/meta/profile/names.json) as NameDatabases.
void NameDatabasesInstaller(engine::di::Scope& scope, const std::string& contentDir);

// NameProvider over the name lists bound. Needs ILocalization, IPlayerInfoStorage and
// IRandomSource.
void BindNameProvider(engine::di::Scope& scope);

// What the home scene's settings bind of the names: NameProvider (over the lists that
// MetaRenameInstaller binds), NameValidationController, RenameFactory and
// RenameController. Needs IUiController, ILocalization, IPlayerInfoStorage and
// IRandomSource; takes the default records (their placeholder names count as never given).
void RenameBindings(engine::di::Scope& scope);

// Home scene: the two name lists, the rename window's view (template
// "meta/ui/rename_window", made on first use) and RenameWindow (window Rename).
void MetaRenameInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

}  // namespace meta
