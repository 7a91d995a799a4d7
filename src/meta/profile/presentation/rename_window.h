#pragma once
// The rename window (window Rename): the player names himself or the duck in a one-line
// text entry. A name that was never given (still the fresh player's default) must be
// confirmed; a given one may be kept by closing. The entered name, trimmed and cut to
// the length limit, is saved just before the window goes; a blank one keeps the default.
// View children "HeaderText", "NameInput" (an InputField), "ButtonConfirm", "ButtonClose".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

namespace contracts {
class ILocalization;
}
namespace engine {
class InputField;
class UiText;
}  // namespace engine
namespace storage {
class IPlayerInfoStorage;
class IStorageDefaultValueDatabase;
}  // namespace storage
namespace engine::di {
class Scope;
}

namespace meta {

enum class ESelectNameType : std::int32_t { PlayerName = 0, DuckName = 1 };

class IRenameController {
 public:
  virtual ~IRenameController() = default;
  // Fills the window with the current name of that kind and opens it after a switch in
  // progress.
  virtual void RenameEnqueue(ESelectNameType nameType) = 0;
};

class RenameWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnConfirm;
  // Hidden once made.
  void BindView(std::string_view templateName);
  void SetHeader(const std::string& text);
  void SetName(const std::string& name);
  std::string Name() const;
  int MaxLength() const;
  void SetCloseVisible(bool visible);

 private:
  engine::UiText* _header = nullptr;
  engine::InputField* _input = nullptr;
  engine::GameObject* _close = nullptr;
};

// A name as it is saved: spaces at both ends dropped, at most `maxLength` characters
// (0: no limit).
std::string CleanEnteredName(std::string_view name, int maxLength);

class RenameWindow : public ui::LazyViewWindow<RenameWindowView>, public IRenameController {
 public:
  static constexpr const char* PlayerHeaderKey = "UI/RENAME_PLAYER";
  static constexpr const char* DuckHeaderKey = "UI/RENAME_DUCK";

  // Without defaults every saved name counts as given.
  RenameWindow(ui::LazyView<RenameWindowView>& view, ui::IUiController& ui, contracts::ILocalization& localization,
               storage::IPlayerInfoStorage& playerInfo, storage::IStorageDefaultValueDatabase* defaults);

  ui::EWindowType Type() const override { return ui::EWindowType::Rename; }
  void RenameEnqueue(ESelectNameType nameType) override;

 protected:
  void Listen(RenameWindowView& view, engine::SubscriptionBag& bag) override;
  void OnBeforeClose() override;

 private:
  const std::string& CurrentName() const;
  std::string DefaultName() const;
  void Confirm();

  ui::IUiController& _ui;
  contracts::ILocalization& _localization;
  storage::IPlayerInfoStorage& _playerInfo;
  storage::IStorageDefaultValueDatabase* _defaults;
  ESelectNameType _nameType = ESelectNameType::PlayerName;
  // Closing keeps the saved name; confirming saves the entered one.
  bool _confirmed = false;
};

// Home scene: the rename window's view (template "meta/ui/rename_window", made on first
// use) and RenameWindow (window Rename, also as IRenameController). Needs
// IUiController, ILocalization and IPlayerInfoStorage; takes the default records.
void MetaRenameInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace meta
