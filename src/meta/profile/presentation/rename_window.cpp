#include "meta/profile/presentation/rename_window.h"

#include <utility>

#include "contracts/localization/localization.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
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

std::string CleanEnteredName(std::string_view name) {
  while (!name.empty() && IsRenameSpace(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsRenameSpace(name.back())) name.remove_suffix(1);
  return std::string(name);
}

void RenameWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  _header = &engine::BindChildComponent<engine::UiText>(Owner(), "HeaderText", templateName);
  _input = &engine::BindChildComponent<engine::InputField>(Owner(), "NameInput", templateName);
  _message = &engine::BindChildComponent<engine::UiText>(Owner(), "MessageText", templateName);
  _close = &engine::BindChild(Owner(), "ButtonClose", templateName);
  _valueChange = _input->OnValueChanged.Subscribe([this](const std::string& value) { OnValueChange.Raise(value); });
  SetMessage({});
  HideWhenCreated();
}

void RenameWindowView::SetHeader(const std::string& text) { _header->SetText(text); }
void RenameWindowView::SetName(const std::string& name) { _input->SetTextWithoutNotify(name); }
std::string RenameWindowView::Name() const { return _input->Text(); }
void RenameWindowView::SetCloseVisible(bool visible) { _close->SetActive(visible); }
void RenameWindowView::SetMessage(const std::string& text) {
  _message->SetText(text);
  _message->Owner().SetActive(!text.empty());
}
const std::string& RenameWindowView::Message() const { return _message->Text(); }

RenameWindow::RenameWindow(ui::LazyView<RenameWindowView>& view, ui::IUiController& ui,
                           contracts::ILocalization& localization, storage::IPlayerInfoStorage& playerInfo,
                           INameProvider& names, INameValidationController& validation,
                           storage::IStorageDefaultValueDatabase* defaults)
    : LazyViewWindow(view),
      _ui(ui),
      _localization(localization),
      _playerInfo(playerInfo),
      _names(names),
      _validation(validation),
      _defaults(defaults) {}

std::string RenameWindow::FreshName() const {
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
  // Shown as saved, even with characters that typing would drop.
  view.SetName(_names.GetName(nameType, _firstNaming));
  view.SetMessage({});
  view.SetCloseVisible(!_firstNaming);
  _ui.OpenEnqueue(ui::EWindowType::Rename);
}

void RenameWindow::Listen(RenameWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnConfirm.Subscribe([this] { Confirm(); });
  bag += view.OnValueChange.Subscribe([this](const std::string& value) { Typed(value); });
}

void RenameWindow::Typed(const std::string& value) {
  auto& view = _lazyView.Get();
  std::string valid = _validation.GetValid(value);
  if (valid != value) view.SetName(valid);
  // Too long shows at once; blank only when saving, since clearing the field is how a
  // name is retyped.
  const std::string name = CleanEnteredName(valid);
  view.SetMessage(name.empty() ? std::string() : RefusalText(name));
}

std::string RenameWindow::RefusalText(std::string_view name) const {
  const auto refusal = _validation.Refusal(name);
  if (!refusal) return {};
  return contracts::FormatOne(_localization.Get(*refusal), std::to_string(INameValidationController::CharacterLimit));
}

void RenameWindow::Confirm() {
  auto& view = _lazyView.Get();
  const std::string name = CleanEnteredName(view.Name());
  // A blank first name keeps the name ungiven; the placeholder stays.
  if (!(name.empty() && _firstNaming)) {
    if (std::string why = RefusalText(name); !why.empty()) {
      engine::Log::Info("RenameWindow: name of " + std::to_string(CountCharacters(name)) + " characters refused");
      view.SetMessage(why);
      return;
    }
  }
  _confirmed = true;
  Back();
}

void RenameWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  if (!_confirmed) return;
  _confirmed = false;
  std::string name = CleanEnteredName(_lazyView.Get().Name());
  if (name.empty()) name = FreshName();
  if (name.empty()) return;
  if (_nameType == ESelectNameType::DuckName)
    _playerInfo.SetDuckName(name);
  else
    _playerInfo.SetPlayerName(name);
}

void RegisterRenameComponents(engine::TemplateLibrary& templates) {
  if (templates.HasComponentType("RenameWindowView")) return;
  templates.RegisterComponent("RenameWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<RenameWindowView>();
                              });
}

void MetaRenameInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  RegisterRenameComponents(scope.Resolve<engine::TemplateLibrary>());
  const NameDatabases databases =
      engine::LoadOrDefault("MetaRenameInstaller", contentDir + "/meta/profile/names.json", ReadNameDatabases);
  scope.Bind<NameProvider>().As<INameProvider>().FromFactory([databases](engine::di::Scope& s) {
    return std::make_unique<NameProvider>(s.Resolve<storage::IPlayerInfoStorage>(),
                                          s.Resolve<contracts::ILocalization>(), s.Resolve<engine::IRandomSource>(),
                                          databases, s.TryResolve<storage::IStorageDefaultValueDatabase>());
  });
  scope.Bind<NameValidationController>().As<INameValidationController>();
  ui::BindSingleElement<RenameWindowView>(scope, root, "meta/ui/rename_window");
  scope.Bind<RenameWindow>().As<IRenameController, ui::IWindow, ui::IAttachableUiElement>();
}

}  // namespace meta
