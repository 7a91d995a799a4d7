#pragma once
// The rename window (window Rename): the player names himself or the duck in a one-line
// text entry of at most ten characters, prefilled with the current name (a drawn
// default while none was given). A name never given must be saved; a given one may be
// kept by closing. Typed characters a name may not hold vanish; saving a blank field
// keeps the prefilled name. The name is stored as the window is left. While the field
// has the focus the panel moves up, clear of a phone's keyboard.
// View children "Panel", "HeaderText", "NameInput" (an InputField with its
// "Placeholder"), "ButtonConfirm" (with its "Label") and "ButtonClose".

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "meta/profile/names.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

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

class RenameWindow : public ui::LazyViewWindow<RenameWindowView>, public IRenameController {
 public:
  static constexpr const char* PlayerHeaderKey = "UI/RENAME_PLAYER";
  static constexpr const char* DuckHeaderKey = "UI/RENAME_DUCK";
  static constexpr const char* SaveText = "UI/RENAME_SAVE";
  static constexpr const char* EnterText = "UI/RENAME_ENTER";
  static constexpr int CharacterLimit = 10;

  RenameWindow(ui::LazyView<RenameWindowView>& view, ui::IUiController& ui, contracts::ILocalization& localization,
               storage::IPlayerInfoStorage& playerInfo, INameProvider& names, INameValidationController& validation);

  ui::EWindowType Type() const override { return ui::EWindowType::Rename; }
  // In front of the ordinary windows: opened alone it stands over the profile window,
  // which shows again when it goes.
  ui::EAttachableUiElementType AttachOptions() const override { return ui::EAttachableUiElementType::WindowFront; }
  void RenameSingle(ESelectNameType nameType) override;
  void RenameEnqueue(ESelectNameType nameType) override;

 protected:
  void OnBeforeOpen() override;
  void Listen(RenameWindowView& view, engine::SubscriptionBag& bag) override;
  void OnBeforeClose() override;

 private:
  // Fills the window for one use; a later fill replaces an earlier one not yet left.
  void Set(ESelectNameType nameType);
  void Typed(const std::string& value);

  ui::IUiController& _ui;
  contracts::ILocalization& _localization;
  storage::IPlayerInfoStorage& _playerInfo;
  INameProvider& _names;
  INameValidationController& _validation;
  ESelectNameType _nameType = ESelectNameType::PlayerName;
  std::string _oldName;
  // Only a save stores; closing keeps the saved name, as does a window that replaces
  // this one.
  bool _saved = false;
};

// The view's component "RenameWindowView" (registered once).
void RegisterRenameComponents(engine::TemplateLibrary& templates);

// The two name lists (content/meta/profile/names.json) and NameProvider, for every scene
// whose dialogs name the duck. Needs ILocalization, IPlayerInfoStorage and IRandomSource.
void NameProviderInstaller(engine::di::Scope& scope, const std::string& contentDir);

// Home scene: the two name lists (content/meta/profile/names.json), NameProvider and
// NameValidationController; the rename window's view (template "meta/ui/rename_window",
// made on first use) and RenameWindow (window Rename, also as IRenameController). Needs
// IUiController, ILocalization, IPlayerInfoStorage and IRandomSource; takes the default
// records (their placeholder names count as never given).
void MetaRenameInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

}  // namespace meta
