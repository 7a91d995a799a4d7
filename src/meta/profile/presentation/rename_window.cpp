#include "meta/profile/presentation/rename_window.h"

#include <algorithm>
#include <utility>

#include "contracts/localization/localization.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "storage/player_records.h"
#include "storage/save_layer.h"
#include "ui/windows/ui_controller.h"

namespace meta {

namespace {

bool IsBlank(const std::string& text) {
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

float Eased(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

std::string NameToStore(const std::string& prefilled, const std::string& entered) {
  return IsBlank(entered) ? prefilled : entered;
}

void RenameWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  _header = &engine::BindChildComponent<engine::UiText>(Owner(), "HeaderText", templateName);
  _input = &engine::BindChildComponent<engine::InputField>(Owner(), "NameInput", templateName);
  _textPlaceholder = &engine::BindChildComponent<engine::UiText>(Owner(), "Placeholder", templateName);
  _textButton = &engine::BindChildComponent<engine::UiText>(*Owner().FindDeep("ButtonConfirm"), "Label", templateName);
  _panel = &engine::BindChildComponent<engine::RectTransform>(Owner(), "Panel", templateName);
  _panelY = _panel->AnchoredPosition().y;
  _close = &engine::BindChild(Owner(), "ButtonClose", templateName);
  _valueChange = _input->OnValueChanged.Subscribe([this](const std::string& value) { OnValueChange.Raise(value); });
  HideWhenCreated();
}

void RenameWindowView::SetHeader(const std::string& text) { _header->SetText(text); }
void RenameWindowView::SetName(const std::string& name) { _input->SetTextWithoutNotify(name); }
std::string RenameWindowView::Name() const { return _input->Text(); }
void RenameWindowView::SetCharacterLimit(int limit) { _input->SetCharacterLimit(limit); }
void RenameWindowView::SetCloseVisible(bool visible) { _close->SetActive(visible); }
void RenameWindowView::SetButtonText(const std::string& text) { _textButton->SetText(text); }
void RenameWindowView::SetPlaceholder(const std::string& text) { _textPlaceholder->SetText(text); }

void RenameWindowView::Update(float deltaTime) {
  if (!_isMovedUp && _input->IsFocused())
    _isMovedUp = true;
  else if (_isMovedUp && !_input->IsFocused())
    _isMovedUp = false;
  const float target = _isMovedUp ? 1.0f : 0.0f;
  if (_moved == target) return;
  const float step = deltaTime / MoveDuration;
  _moved = _moved < target ? std::min(target, _moved + step) : std::max(target, _moved - step);
  _panel->SetAnchoredPosition({_panel->AnchoredPosition().x, _panelY + Eased(_moved) * MoveUpDistance});
}

RenameWindow::RenameWindow(ui::LazyView<RenameWindowView>& view, ui::IUiController& ui,
                           contracts::ILocalization& localization, storage::IPlayerInfoStorage& playerInfo,
                           INameProvider& names, INameValidationController& validation)
    : LazyViewWindow(view),
      _ui(ui),
      _localization(localization),
      _playerInfo(playerInfo),
      _names(names),
      _validation(validation) {}

void RenameWindow::Set(ESelectNameType nameType) {
  _nameType = nameType;
  _saved = false;
  bool isFirstNaming = true;
  // Shown as saved, even with characters that typing would drop.
  _oldName = _names.GetName(nameType, isFirstNaming);
  auto& view = _lazyView.Get();
  view.SetHeader(_localization.Get(nameType == ESelectNameType::DuckName ? DuckHeaderKey : PlayerHeaderKey));
  view.SetCharacterLimit(CharacterLimit);
  view.SetName(_oldName);
  view.SetCloseVisible(!isFirstNaming);
}

void RenameWindow::RenameSingle(ESelectNameType nameType) {
  Set(nameType);
  _ui.OpenSingle(ui::EWindowType::Rename);
}

void RenameWindow::RenameEnqueue(ESelectNameType nameType) {
  Set(nameType);
  _ui.OpenEnqueue(ui::EWindowType::Rename);
}

void RenameWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  view.SetButtonText(_localization.Get(SaveText));
  view.SetPlaceholder(_localization.Get(EnterText));
}

void RenameWindow::Listen(RenameWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnConfirm.Subscribe([this] {
    _saved = true;
    Back();
  });
  bag += view.OnValueChange.Subscribe([this](const std::string& value) { Typed(value); });
}

void RenameWindow::Typed(const std::string& value) {
  const std::string valid = _validation.GetValid(value);
  if (valid != value) _lazyView.Get().SetName(valid);
}

void RenameWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  if (!_saved) return;
  _saved = false;
  const std::string name = NameToStore(_oldName, _lazyView.Get().Name());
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

void NameProviderInstaller(engine::di::Scope& scope, const std::string& contentDir) {
  const NameDatabases databases =
      engine::LoadOrDefault("MetaRenameInstaller", contentDir + "/meta/profile/names.json", ReadNameDatabases);
  scope.Bind<NameProvider>().As<INameProvider>().FromFactory([databases](engine::di::Scope& s) {
    return std::make_unique<NameProvider>(s.Resolve<storage::IPlayerInfoStorage>(),
                                          s.Resolve<contracts::ILocalization>(), s.Resolve<engine::IRandomSource>(),
                                          databases, s.TryResolve<storage::IStorageDefaultValueDatabase>());
  });
}

void MetaRenameInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  RegisterRenameComponents(scope.Resolve<engine::TemplateLibrary>());
  NameProviderInstaller(scope, contentDir);
  scope.Bind<NameValidationController>().As<INameValidationController>();
  ui::BindSingleElement<RenameWindowView>(scope, root, "meta/ui/rename_window");
  scope.Bind<RenameWindow>().As<IRenameController, ui::IWindow, ui::IAttachableUiElement>();
}

}  // namespace meta
