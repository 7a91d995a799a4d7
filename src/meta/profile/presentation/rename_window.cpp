#include "meta/profile/presentation/rename_window.h"

#include <utility>

#include "contracts/localization/localization.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_text.h"
#include "storage/player_records.h"
#include "storage/save_layer.h"
#include "ui/windows/ui_controller.h"

namespace meta {

namespace {

bool IsRenameSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string CleanEnteredName(std::string_view name, int maxLength) {
  while (!name.empty() && IsRenameSpace(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsRenameSpace(name.back())) name.remove_suffix(1);
  if (maxLength <= 0) return std::string(name);
  // Counted in characters: continuation bytes of UTF-8 do not start one.
  std::size_t end = 0;
  int characters = 0;
  while (end < name.size()) {
    if ((static_cast<unsigned char>(name[end]) & 0xC0) != 0x80) {
      if (characters == maxLength) break;
      ++characters;
    }
    ++end;
  }
  std::string cut(name.substr(0, end));
  while (!cut.empty() && IsRenameSpace(cut.back())) cut.pop_back();
  return cut;
}

void RenameWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  _header = &engine::BindChildComponent<engine::UiText>(Owner(), "HeaderText", templateName);
  _input = &engine::BindChildComponent<engine::InputField>(Owner(), "NameInput", templateName);
  _close = &engine::BindChild(Owner(), "ButtonClose", templateName);
  HideWhenCreated();
}

void RenameWindowView::SetHeader(const std::string& text) { _header->SetText(text); }
void RenameWindowView::SetName(const std::string& name) { _input->SetTextWithoutNotify(name); }
std::string RenameWindowView::Name() const { return _input->Text(); }
int RenameWindowView::MaxLength() const { return _input->CharacterLimit(); }
void RenameWindowView::SetCloseVisible(bool visible) { _close->SetActive(visible); }

RenameWindow::RenameWindow(ui::LazyView<RenameWindowView>& view, ui::IUiController& ui,
                           contracts::ILocalization& localization, storage::IPlayerInfoStorage& playerInfo,
                           storage::IStorageDefaultValueDatabase* defaults)
    : LazyViewWindow(view), _ui(ui), _localization(localization), _playerInfo(playerInfo), _defaults(defaults) {}

const std::string& RenameWindow::CurrentName() const {
  return _nameType == ESelectNameType::DuckName ? _playerInfo.DuckName() : _playerInfo.PlayerName();
}

std::string RenameWindow::DefaultName() const {
  if (!_defaults) return {};
  const auto record = _defaults->Get<storage::PlayerInfoData>();
  if (!record) return {};
  return _nameType == ESelectNameType::DuckName ? record->DuckName : record->PlayerName;
}

void RenameWindow::RenameEnqueue(ESelectNameType nameType) {
  _nameType = nameType;
  _confirmed = false;
  auto& view = _lazyView.Get();
  view.SetHeader(_localization.Get(nameType == ESelectNameType::DuckName ? DuckHeaderKey : PlayerHeaderKey));
  view.SetName(CurrentName());
  const std::string& current = CurrentName();
  view.SetCloseVisible(!current.empty() && current != DefaultName());
  _ui.OpenEnqueue(ui::EWindowType::Rename);
}

void RenameWindow::Listen(RenameWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnConfirm.Subscribe([this] { Confirm(); });
}

void RenameWindow::Confirm() {
  _confirmed = true;
  Back();
}

void RenameWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  if (!_confirmed) return;
  _confirmed = false;
  auto& view = _lazyView.Get();
  std::string name = CleanEnteredName(view.Name(), view.MaxLength());
  if (name.empty()) name = DefaultName();
  if (name.empty()) return;
  if (_nameType == ESelectNameType::DuckName)
    _playerInfo.SetDuckName(name);
  else
    _playerInfo.SetPlayerName(name);
}

void MetaRenameInstaller(engine::di::Scope& scope, engine::GameObject& root) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  if (!templates.HasComponentType("RenameWindowView"))
    templates.RegisterComponent("RenameWindowView",
                                [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                  return o.AddComponent<RenameWindowView>();
                                });
  ui::BindSingleElement<RenameWindowView>(scope, root, "meta/ui/rename_window");
  scope.Bind<RenameWindow>().As<IRenameController, ui::IWindow, ui::IAttachableUiElement>();
}

}  // namespace meta
