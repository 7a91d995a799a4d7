/*
 * Builds the console's window, navigation and canvas and routes clicks between them. The views
 * look up their template parts by name and turn engine button clicks into events of their own, so
 * BindView has to run before a view's other methods touch those parts. The window makes one
 * navigation button per tab in Initialize, keeps a map from button to tab, and shows the page of
 * the last button picked. The floating button only toggles the window, and the canvas controller
 * puts each attachable element on a canvas it creates. Subscriptions are held as members, and the
 * window and the panel drop theirs in Dispose.
 */
#include "debug/console/debug_console_window.h"

#include <algorithm>
#include <utility>

#include "contracts/analytics/analytics.h"
#include "debug/console/debug_console_gate.h"
#include "engine/scene/template_library.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"

namespace debug {

namespace {

// The selected navigation button is tinted pure green, the others keep their colour.
constexpr engine::Color kSelectedTint{0x00, 0xFF, 0x00, 0xFF};
constexpr engine::Color kUnselectedTint{0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

// ---- views ----

void DebugConsoleWindowView::BindView(std::string_view templateName) {
  auto& close = engine::BindChildComponent<engine::Button>(Owner(), "ButtonClose", templateName);
  _navigationRoot = &engine::BindChild(Owner(), "NavigationRoot", templateName);
  _tabRoot = &engine::BindChild(Owner(), "TabRoot", templateName);
  _navigation = &engine::BindChild(Owner(), "Navigation", templateName);
  _edge = &engine::BindChild(Owner(), "Edge", templateName);
  _buttons += close.OnClick.Subscribe([this] { OnCloseClick.Raise(); });
}

// Counts the children of NavigationRoot, so the buttons must be placed first. It only ever shrinks
// the navigation: a repeat call with the same buttons finds nothing to free. With 5 buttons in 2
// columns, cells 40 high and spacing 10, it needs 3 rows, 3 * 40 + 2 * 10 = 140; a navigation 200
// high then frees 60.
void DebugConsoleWindowView::FitNavigation() {
  auto* grid = _navigationRoot->GetComponent<engine::GridLayoutGroup>();
  auto* navigation = _navigation->GetComponent<engine::RectTransform>();
  auto* edge = _edge->GetComponent<engine::RectTransform>();
  auto* pages = _tabRoot->GetComponent<engine::RectTransform>();
  if (!grid || !navigation || !edge || !pages) return;
  const int buttons = static_cast<int>(_navigationRoot->ChildCount());
  // At least one column, because the next line divides by it.
  const int columns = std::max(1, grid->ColumnCount(buttons, navigation->Size().x));
  // Division rounded up, so a part-filled last row counts; with no buttons, one row's height is
  // still kept.
  const int rows = std::max(1, (buttons + columns - 1) / columns);
  const float needed = static_cast<float>(rows) * grid->CellSize().y + static_cast<float>(rows - 1) * grid->Spacing().y;
  const engine::Vec2 size = navigation->SizeDelta();
  const float freed = size.y - needed;
  if (freed <= 0.0f) return;
  navigation->SetSizeDelta({size.x, needed});
  const engine::Vec2 edgeAt = edge->AnchoredPosition();
  edge->SetAnchoredPosition({edgeAt.x, edgeAt.y + freed});
  // The pages' top edge moves up by what the navigation gave back; their foot stays.
  const engine::Vec2 pagesSize = pages->SizeDelta();
  const engine::Vec2 pagesAt = pages->AnchoredPosition();
  pages->SetSizeDelta({pagesSize.x, pagesSize.y + freed});
  // A rect grows around its pivot, so the shift must match the share that went downwards. With 60
  // freed and a pivot of 0.5, 30 goes below and the rect moves up 30; with a pivot of 0 nothing
  // goes below and it stays put.
  pages->SetAnchoredPosition({pagesAt.x, pagesAt.y + freed * pages->Pivot().y});
}

void DebugConsoleNavigationButtonView::BindView(std::string_view templateName) {
  _button = &engine::BindChildComponent<engine::Button>(Owner(), "Button", templateName);
  _image = &engine::BindChildComponent<engine::UiImage>(Owner(), "Button", templateName);
  _text = &engine::BindChildComponent<engine::UiText>(Owner(), "Button/Text", templateName);
  // Passes itself along so that the window's single handler can find the tab by button.
  _clicks += _button->OnClick.Subscribe([this] { OnClick.Raise(*this); });
}

void DebugConsoleNavigationButtonView::SetText(const std::string& text) { _text->SetText(text); }
const std::string& DebugConsoleNavigationButtonView::Text() const { return _text->Text(); }

void DebugConsoleNavigationButtonView::SetSelected(bool isSelected) {
  _selected = isSelected;
  _image->SetColor(isSelected ? kSelectedTint : kUnselectedTint);
}

void DebugConsolePanelView::BindView(std::string_view templateName) {
  auto& button = engine::BindChildComponent<engine::Button>(Owner(), "Button", templateName);
  _clicks += button.OnClick.Subscribe([this] { OnClick.Raise(); });
}

DebugConsoleUiFactory::DebugConsoleUiFactory(engine::TemplateLibrary& templates, engine::GameObject& root,
                                             std::string navigationButton)
    : _templates(templates), _root(root), _navigationButton(std::move(navigationButton)) {}

IDebugConsoleNavigationButtonView& DebugConsoleUiFactory::CreateButton() {
  return MakeDebugConsoleView<DebugConsoleNavigationButtonView>(_templates, _navigationButton, _root);
}

// ---- window ----

DebugConsoleWindow::DebugConsoleWindow(DebugConsoleWindowView& windowView, std::vector<IDebugConsoleTab*> tabs,
                                       IDebugConsoleUiFactory& uiFactory, IDebugConsoleInputRules& inputRules)
    : _windowView(windowView),
      _tabs(std::move(tabs)),
      _uiFactory(uiFactory),
      _debugConsoleMetaCameraInputRules(inputRules) {
  // The close button sits under the window's own node, which is inactive while hidden, so this
  // toggle closes the window.
  _listening += _windowView.OnCloseClick.Subscribe([this] { ToggleVisibility(); });
}

// Meant to run once: a second run would add another set of buttons. No tab is picked here, so the
// first opening shows no page until a navigation button is clicked.
void DebugConsoleWindow::Initialize() {
  _isWindowVisible = false;
  _windowView.SetVisible(false);
  _debugConsoleMetaCameraInputRules.ChangeVisibleDebugConsole(false);
  for (IDebugConsoleTab* tab : _tabs) {
    IDebugConsoleNavigationButtonView& button = _uiFactory.CreateButton();
    button.SetParent(_windowView.NavigationRoot());
    button.SetText(tab->Name());
    button.SetSelected(false);
    _listening += button.OnClick.Subscribe([this](IDebugConsoleNavigationButtonView& b) { OnNavigationClick(b); });
    _buttonToTab[&button] = tab;
    _buttons.push_back(&button);
    tab->SetVisible(false);
    tab->SetParent(_windowView.TabRoot());
  }
  _windowView.FitNavigation();
}

// Only the current tab follows the window; the others are already hidden. The pick survives
// closing, so reopening brings back the same page.
void DebugConsoleWindow::ToggleVisibility() {
  _isWindowVisible = !_isWindowVisible;
  _windowView.SetVisible(_isWindowVisible);
  _debugConsoleMetaCameraInputRules.ChangeVisibleDebugConsole(_isWindowVisible);
  if (IDebugConsoleTab* tab = CurrentTab()) tab->SetVisible(_isWindowVisible);
}

void DebugConsoleWindow::Hide() {
  // Without the check, hiding a closed window would open it.
  if (_isWindowVisible) ToggleVisibility();
}

void DebugConsoleWindow::Dispose() { _listening.Clear(); }

IDebugConsoleTab* DebugConsoleWindow::CurrentTab() const {
  return _currentButton ? _buttonToTab.at(_currentButton) : nullptr;
}

void DebugConsoleWindow::OnNavigationClick(IDebugConsoleNavigationButtonView& button) {
  // A second click on the current button changes nothing, so its page is not hidden and shown
  // again.
  if (&button == _currentButton) return;
  if (_currentButton) {
    _currentButton->SetSelected(false);
    // The old page goes before the new one appears, so two pages are never visible together.
    _buttonToTab.at(_currentButton)->SetVisible(false);
  }
  _currentButton = &button;
  button.SetSelected(true);
  _buttonToTab.at(&button)->SetVisible(true);
}

// ---- floating button ----

DebugConsolePanel::DebugConsolePanel(DebugConsolePanelView& view, IDebugConsoleWindow& consoleWindow)
    : _view(view), _consoleWindow(consoleWindow) {
  _click = _view.OnClick.Subscribe([this] { _consoleWindow.ToggleVisibility(); });
}

// ---- canvas ----

DebugConsoleCanvasController::DebugConsoleCanvasController(ui::ICanvasFactory& canvasFactory,
                                                           std::vector<IDebugConsoleAttachableUiElement*> uiElements)
    : _canvasFactory(canvasFactory), _uiElements(std::move(uiElements)) {}

void DebugConsoleCanvasController::Initialize() {
  ui::CanvasView& canvas = _canvasFactory.Create(ui::ECanvasType::ScreenBlocker);
  canvas.SetRenderMode(ui::ECanvasRenderMode::ScreenSpaceOverlay);
  canvas.Transform().SetName("DebugConsoleCanvas");
  // Held weakly: if the canvas is destroyed first, Dispose finds nothing and skips Unload.
  _canvas = canvas.Owner().Weak(&canvas);
  // In binding order, each drawn over the ones before: the window first, so the console
  // button, the frame-rate panel and the quick buttons stay in sight over it.
  for (IDebugConsoleAttachableUiElement* element : _uiElements) element->SetParent(canvas.Transform());
}

void DebugConsoleCanvasController::Dispose() {
  if (ui::CanvasView* canvas = _canvas.Get()) canvas->Unload();
  _canvas = {};
}

// Null before Initialize and once the canvas is gone.
engine::GameObject* DebugConsoleCanvasController::Canvas() const {
  ui::CanvasView* canvas = _canvas.Get();
  return canvas ? &canvas->Transform() : nullptr;
}

// ---- analytics ----

void DebugConsoleAnalyticsReporter::Initialize() {
  if (_reported) return;
  // The flag is static, so a reporter made for a later scene sees it too. It is set before
  // sending, so a failed send is not retried.
  _reported = true;
  _analytics.ReportEvent(EventName);
}

}  // namespace debug
