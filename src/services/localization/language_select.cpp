/*
 * Leads the player's language to the localization service by two ways: the controller passes on
 * the stored choice when a scene starts, and the window passes on a tapped button. A tap travels
 * from the button's view to the window's view, which adds the language name, and on to Select,
 * which announces it and calls Apply. Apply is where settings, button marks and the localization
 * are brought in line. The buttons are made once, at the first opening, and BindView must have run
 * on a view before its children are used.
 */
#include "services/localization/language_select.h"

#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"

namespace services {

void LocalizationController::Initialize() {
  const std::string& stored = _gameSettingsStorage.Language();
  if (_localization.CurrentLanguage() != stored) _localization.SetLanguage(stored);
}

// ---- the language button ----

void LanguageButtonView::BindView(std::string_view templateName) {
  // A template without a Button is refused while binding, so the code below can use the pointer
  // unchecked.
  auto* button = Owner().GetComponent<engine::Button>();
  if (!button) {
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the root has no Button");
  }
  _button = button->OnClick.Subscribe([this] { OnClicked.Raise(); });
  std::vector<engine::UiText*> texts;
  Owner().GetComponentsInChildren(texts);
  // Several labels may match, for example one under each state object; SetText writes to all of
  // them so they agree.
  for (auto* text : texts)
    if (text->Owner().Name() == "Label") _texts.push_back(text);
  _defaultStateObject = &engine::BindChild(Owner(), "Default", templateName);
  _selectedStateObject = &engine::BindChild(Owner(), "Selected", templateName);
  // Runs after both state objects are bound, so that exactly one of them is active from the start.
  SetSelected(false);
}

void LanguageButtonView::SetText(const std::string& text) {
  for (auto* label : _texts) label->SetText(text);
}

void LanguageButtonView::SetSelected(bool isSelected) {
  _selected = isSelected;
  if (_selectedStateObject) _selectedStateObject->SetActive(isSelected);
  if (_defaultStateObject) _defaultStateObject->SetActive(!isSelected);
}

void LanguageButtonView::SetVisible(bool isVisible) { Owner().SetActive(isVisible); }

LanguageButtonView& LanguageButtonView::LanguageButtonViewFactory::Create(engine::GameObject& parent) {
  return ui::InstantiateTemplateView<LanguageButtonView>(_templates, _templateName, parent);
}

// ---- the window's view ----

void LanguageSelectWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  _buttonsHolder = &engine::BindChild(Owner(), "ButtonsHolder", templateName);
  HideWhenCreated();
}

void LanguageSelectWindowView::AddButton(const std::string& languageId, LanguageButtonView& button) {
  // The window's factory call already creates the button under the holder; this covers a button
  // made elsewhere.
  if (button.Owner().Parent() != _buttonsHolder) button.Owner().SetParent(_buttonsHolder, false);
  button.Owner().GetTransform().localScale = {1.0f, 1.0f, 1.0f};
  button.Owner().GetTransform().localEulerAngles = {};
  // The name is captured by value because the reference passed in need not outlive this call,
  // while the subscription lasts until the bag is cleared.
  _buttonClicks += button.OnClicked.Subscribe([this, languageId] { OnLanguageSelected.Raise(languageId); });
  _languageViews[languageId] = &button;
}

void LanguageSelectWindowView::SetSelectedLanguage(const std::string& language) {
  // Goes through all buttons, so the earlier choice loses its mark in the same pass.
  for (auto& [name, button] : _languageViews) button->SetSelected(name == language);
}

void LanguageSelectWindowView::OnDestroy() {
  _buttonClicks.Clear();
  OnClose.Clear();
  OnLanguageSelected.Clear();
}

// ---- the window ----

void LanguageSelectWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // Reopening the window must not create a second set of buttons.
  if (_initialized) return;
  _initialized = true;
  auto& view = _lazyView.Get();
  for (const std::string& language : _localization.GetAllLanguages()) {
    LanguageButtonView& button = _localizationButtonViewFactory.Create(view.ButtonsHolder());
    // The label's key is the path plus the language name, such as "UI/German".
    button.SetText(_localization.Get(LocalizationPath + language));
    view.AddButton(language, button);
  }
}

void LanguageSelectWindow::Listen(LanguageSelectWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnLanguageSelected.Subscribe([this](const std::string& language) { Select(language); });
  // Marks the current language on the freshly bound view. GlossaLocalization ignores a language
  // already in use, so no change event follows from this.
  Apply(_localization.CurrentLanguage());
}

void LanguageSelectWindow::Select(const std::string& language) {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  // Raised before Apply, so listeners get the new name while the settings and the localization
  // still hold the old one.
  OnLanguageChanged.Raise(language);
  Apply(language);
}

// The localization is switched last, so listeners of its change event find the choice stored and
// marked. A view that does not exist yet is skipped.
void LanguageSelectWindow::Apply(const std::string& language) {
  _gameSettings.SetLanguage(language);
  if (auto* view = _lazyView.TryGet()) view->SetSelectedLanguage(language);
  _localization.SetLanguage(language);
}

void RegisterLanguageComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("LanguageSelectWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<LanguageSelectWindowView>();
                              });
  templates.RegisterComponent("LanguageButtonView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<LanguageButtonView>();
                              });
}

}  // namespace services
