/*
 * A rename starts in the controller's Prepare: the factory builds a RenameModel, whose name and
 * header fill the window and whose store action the controller keeps. Save or Close puts the final
 * name into the window, and the window switch that follows lets the controller read it and run the
 * kept action, which writes to the player info storage. The window itself writes nothing there,
 * and it has to be filled before it is opened. The functions at the end register the view's
 * components and bind these parts in the scope.
 */
#include "meta/profile/presentation/rename_window.h"

#include <algorithm>
#include <memory>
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
#include "ui/windows/ui_controller.h"

namespace meta {

namespace {

// An empty text is blank too, as the loop finds nothing in it. Only these four characters count as
// blank; a wider Unicode space counts as content.
bool IsBlank(const std::string& text) {
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

// Smoothstep for t from 0 to 1: it starts and ends with no speed, and 0.25 gives 0.0625 * 2.5 =
// 0.15625.
float Eased(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

// The entered text is not trimmed: " Bob " is stored with its spaces, while three spaces alone
// give the prefilled name.
std::string NameToStore(const std::string& prefilled, const std::string& entered) {
  return IsBlank(entered) ? prefilled : entered;
}

// Has to run before the setters, Name and Update, whose pointers are null until then.
void RenameWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  _header = &engine::BindChildComponent<engine::UiText>(Owner(), "HeaderText", templateName);
  _input = &engine::BindChildComponent<engine::InputField>(Owner(), "NameInput", templateName);
  _textPlaceholder = &engine::BindChildComponent<engine::UiText>(Owner(), "Placeholder", templateName);
  // Looked up from the button and not from the window's root, so a "Label" elsewhere in the
  // template is not taken for it.
  _textButton = &engine::BindChildComponent<engine::UiText>(*Owner().FindDeep("ButtonConfirm"), "Label", templateName);
  _panel = &engine::BindChildComponent<engine::RectTransform>(Owner(), "Panel", templateName);
  // The resting height, read before Update first moves the panel. Update adds its offset to this
  // value and not to the current height, so repeated moves do not drift.
  _panelY = _panel->AnchoredPosition().y;
  _close = &engine::BindChild(Owner(), "ButtonClose", templateName);
  _valueChange = _input->OnValueChanged.Subscribe([this](const std::string& value) { OnValueChange.Raise(value); });
  HideWhenCreated();
}

void RenameWindowView::SetHeader(const std::string& text) { _header->SetText(text); }
// Setting the text from code raises no change event, so Typed can write a cleaned name back
// without being called again.
void RenameWindowView::SetName(const std::string& name) { _input->SetTextWithoutNotify(name); }
std::string RenameWindowView::Name() const { return _input->Text(); }
void RenameWindowView::SetCharacterLimit(int limit) { _input->SetCharacterLimit(limit); }
void RenameWindowView::SetCloseVisible(bool visible) { _close->SetActive(visible); }
void RenameWindowView::SetButtonText(const std::string& text) { _textButton->SetText(text); }
void RenameWindowView::SetPlaceholder(const std::string& text) { _textPlaceholder->SetText(text); }

// _moved runs linearly between 0 and 1, and the easing applies only to the drawn height. From
// rest, a frame of 0.05 s gives a step of 0.25 and lifts the panel by 0.15625 * 400 = 62.5. A
// focus change halfway turns the move round from where it stands.
void RenameWindowView::Update(float deltaTime) {
  if (!_isMovedUp && _input->IsFocused())
    _isMovedUp = true;
  else if (_isMovedUp && !_input->IsFocused())
    _isMovedUp = false;
  const float target = _isMovedUp ? 1.0f : 0.0f;
  // The exact comparison works because min and max below end on the target itself; a panel at rest
  // is not touched.
  if (_moved == target) return;
  const float step = deltaTime / MoveDuration;
  _moved = _moved < target ? std::min(target, _moved + step) : std::max(target, _moved - step);
  _panel->SetAnchoredPosition({_panel->AnchoredPosition().x, _panelY + Eased(_moved) * MoveUpDistance});
}

// ---- the data of one use ----

std::optional<RenameModel> RenameFactory::GetRenamedData(ESelectNameType nameType) {
  if (nameType != ESelectNameType::PlayerName && nameType != ESelectNameType::DuckName) return std::nullopt;
  RenameModel model;
  // GetName also sets IsFirstNaming, from which Prepare decides whether the window may be closed.
  model.Name = _names.GetName(nameType, model.IsFirstNaming);
  const bool duck = nameType == ESelectNameType::DuckName;
  model.Header = _localization.Get(duck ? DuckText : PlayerText);
  // The action holds its own copy of the prefilled name, so a blank entry falls back to what the
  // window showed at opening. It also holds `this`: the factory has to outlive it.
  model.OnNameChanged = [this, duck, defaultName = model.Name](const std::string& value) {
    if (duck)
      OnDuckNameChanged(defaultName, value);
    else
      OnPlayerNameChanged(defaultName, value);
  };
  return model;
}

void RenameFactory::OnPlayerNameChanged(const std::string& defaultName, const std::string& value) {
  _playerInfo.SetPlayerName(NameToStore(defaultName, value));
}

void RenameFactory::OnDuckNameChanged(const std::string& defaultName, const std::string& value) {
  _playerInfo.SetDuckName(NameToStore(defaultName, value));
}

// ---- the controller ----

bool RenameController::Prepare(ESelectNameType nameType) {
  // A type without a model returns before the window or the waiting action of an earlier rename is
  // touched.
  auto model = _data.GetRenamedData(nameType);
  // Only the player's and the duck's names can be edited; nothing opens for another type.
  if (!model) return false;
  // A first naming hides Close, so a name has to be saved.
  _window.Set(model->Name, model->Header, !model->IsFirstNaming);
  _onNameChanged = std::move(model->OnNameChanged);
  return true;
}

void RenameController::RenameSingle(ESelectNameType nameType) {
  if (Prepare(nameType)) _ui.OpenSingle(ui::EWindowType::Rename);
}

void RenameController::RenameEnqueue(ESelectNameType nameType) {
  if (Prepare(nameType)) _ui.OpenEnqueue(ui::EWindowType::Rename);
}

// Told of window switches in general; it acts only when Rename is the window being left and an
// action is waiting.
void RenameController::OnBeforeWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::Rename || !_onNameChanged) return;
  // Taken out and cleared before it is called, so it runs once even if storing causes another
  // switch. The explicit clearing is needed because a moved-from std::function may still hold
  // something.
  auto store = std::move(_onNameChanged);
  _onNameChanged = {};
  // Left by a switch other than its own Save or Close: nothing to store.
  if (const auto& name = _window.Name()) store(*name);
}

// ---- the window ----

void RenameWindow::Set(const std::string& oldName, const std::string& header, bool closeIsAvailable) {
  // Shown as saved, even with characters that typing would drop.
  _oldName = oldName;
  // Drops the result of the previous use; otherwise leaving without Save or Close would store that
  // old name for the new rename.
  _name.reset();
  auto& view = _lazyView.Get();
  view.SetHeader(header);
  view.SetName(oldName);
  view.SetCloseVisible(closeIsAvailable);
  view.SetCharacterLimit(CharacterLimit);
}

// These two texts are fetched at each opening, while the header and the name were already put in
// by Set.
void RenameWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  view.SetButtonText(_localization.Get(SaveText));
  view.SetPlaceholder(_localization.Get(EnterText));
}

void RenameWindow::Listen(RenameWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnClose.Subscribe([this] {
    // The result is set before Back, because the switch makes the controller read it. Close thus
    // stores the prefilled name again.
    _name = _oldName;
    Back();
  });
  bag += view.OnConfirm.Subscribe([this] {
    // Taken from the field as it is; a blank text is dealt with later, by NameToStore.
    _name = _lazyView.Get().Name();
    Back();
  });
  bag += view.OnValueChange.Subscribe([this](const std::string& value) { Typed(value); });
}

void RenameWindow::Typed(const std::string& value) {
  const std::string valid = _validation.GetValid(value);
  // The field is rewritten only when validation changed the text, so ordinary typing is left
  // alone.
  if (valid != value) _lazyView.Get().SetName(valid);
}

void RegisterRenameComponents(engine::TemplateLibrary& templates) {
  // One name is asked for both, as the two are registered together here.
  if (templates.HasComponentType("RenameWindowView")) return;
  templates.RegisterComponent("RenameWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<RenameWindowView>();
                              });
  templates.RegisterComponent("TextInputWithHintWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<TextInputWithHintWindowView>();
                              });
}

void NameDatabasesInstaller(engine::di::Scope& scope, const std::string& contentDir) {
  const NameDatabases databases =
      engine::LoadOrDefault("MetaRenameInstaller", contentDir + "/meta/profile/names.json", ReadNameDatabases);
  // The file is read at install time, and the factory captures the lists by value because the
  // local is gone when it runs.
  scope.Bind<NameDatabases>().FromFactory(
      [databases](engine::di::Scope&) { return std::make_unique<NameDatabases>(databases); });
}

void BindNameProvider(engine::di::Scope& scope) {
  // The dependencies are resolved when the factory runs, so the name lists may be bound after this
  // call.
  scope.Bind<NameProvider>().As<INameProvider>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<NameProvider>(s.Resolve<storage::IPlayerInfoStorage>(),
                                          s.Resolve<contracts::ILocalization>(), s.Resolve<engine::IRandomSource>(),
                                          s.Resolve<NameDatabases>());
  });
}

void RenameBindings(engine::di::Scope& scope) {
  BindNameProvider(scope);
  scope.Bind<NameValidationController>().As<INameValidationController>();
  scope.Bind<RenameFactory>().As<IRenameDataFactory>();
  // The listener interface is what gets names stored: without it OnBeforeWindowSwitch would not be
  // called and the kept action would never run.
  scope.Bind<RenameController>().As<IRenameController, ui::IBeforeWindowSwitchListener>();
}

void MetaRenameInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  // Comes before the view's binding, since the template needs its component types registered when
  // it is made.
  RegisterRenameComponents(scope.Resolve<engine::TemplateLibrary>());
  NameDatabasesInstaller(scope, contentDir);
  ui::BindSingleElement<RenameWindowView>(scope, root, "meta/ui/rename_window");
  scope.Bind<RenameWindow>().As<IRenameWindow, ui::IWindow, ui::IAttachableUiElement>();
}

}  // namespace meta
