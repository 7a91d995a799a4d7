// The console window over its tabs and the widgets tab pages are made of, built from the
// shipped templates in a headless scene; presses are raised on the buttons themselves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "debug/console/debug_console_gate.h"
#include "debug/console/debug_console_installer.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/console/debug_console_window.h"
#include "debug/console/input_block_tab.h"
#include "debug/diagnostics/diagnostics_installer.h"
#include "debug/diagnostics/frame_rate_panel.h"
#include "debug/meta/meta_debug_tabs.h"
#include "debug/tabs/application_tab.h"
#include "debug/tabs/core_tabs.h"
#include "debug/tabs/tabs_installer.h"
#include "debug/tabs/tutorial_tab.h"
#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "meta/camera/camera_input_rules.h"
#include "meta/interaction/touch_controller.h"

namespace {

using debug::IDebugConsoleTab;

// A tab that writes down every hook the window calls.
class JournalTab : public debug::AbstractDebugConsoleTab {
 public:
  JournalTab(debug::IDebugConsoleTabView& view, std::string name, std::vector<std::string>& journal)
      : AbstractDebugConsoleTab(view), _name(std::move(name)), _journal(journal) {}
  std::string Name() const override { return _name; }

 protected:
  void OnBeforeOpen() override { _journal.push_back(_name + " open"); }
  void OnBeforeClose() override { _journal.push_back(_name + " close"); }

 private:
  std::string _name;
  // Shared by the tabs of one window, so the entries show the order of hooks across tabs.
  std::vector<std::string>& _journal;
};

// Keeps the last parent and visibility it was given and builds nothing in the scene.
class BlankTabView : public debug::IDebugConsoleTabView {
 public:
  void SetParent(engine::GameObject& parent) override { this->parent = &parent; }
  void SetVisible(bool isVisible) override { visible = isVisible; }
  engine::GameObject* parent = nullptr;
  bool visible = true;
};

// An application without a display, a template library and a root object to build under. Templates
// name their component types by text, so the types are registered here before anything is made.
// Tests that use tab templates register further installers themselves. A test can pass its own
// folder in place of the shipped one.
struct ConsoleScene {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates;
  engine::GameObject* root = nullptr;

  explicit ConsoleScene(std::string folder = std::string(DINER_CONTENT_DIR) + "/templates")
      : templates(std::move(folder)) {
    engine::RegisterUiComponents(templates);
    debug::DebugConsoleFeatureInstaller().RegisterComponents(templates);
    debug::DiagnosticsFeatureInstaller().RegisterComponents(templates);
    root = &app.GetScene().CreateObject("Scene");
  }
  // Builds the named template under the scene root and returns its view of type T. The widget
  // tests then call Bind on that view themselves.
  template <typename T>
  T& Make(const char* name) {
    return debug::MakeDebugConsoleView<T>(templates, name, *root);
  }
};

// The window is declared last because it is built from the view, tabs, factory and rules above it,
// and so it is also the first to be destroyed. Tests call Initialize themselves, which lets them
// look at the state right after it.
struct ConsoleWindow : ::testing::Test {
  ConsoleScene scene;
  std::vector<std::string> journal;
  BlankTabView firstView, secondView;
  JournalTab first{firstView, "First", journal};
  JournalTab second{secondView, "Second", journal};
  debug::DebugConsoleInputRules rules;
  debug::DebugConsoleUiFactory factory{scene.templates, *scene.root,
                                       debug::DebugConsoleTemplates{}.NavigationButtonView};
  debug::DebugConsoleWindowView& view = scene.Make<debug::DebugConsoleWindowView>("debug/console_window");
  debug::DebugConsoleWindow window{view, {&first, &second}, factory, rules};

  // Raises the click of the navigation button at the tab's position in the list, as a press would.
  // Call it after Initialize.
  void Pick(int index) {
    auto* button = window.Buttons()[static_cast<std::size_t>(index)];
    button->OnClick.Raise(*button);
  }
};

TEST_F(ConsoleWindow, StartsClosedWithEveryTabClosedOnceAndNoneChosen) {
  window.Initialize();
  // Initialize closes each tab in list order although none was open, which brings all pages to the
  // same hidden state.
  EXPECT_EQ(journal, (std::vector<std::string>{"First close", "Second close"}));
  EXPECT_FALSE(window.IsVisible());
  EXPECT_FALSE(view.Owner().ActiveSelf());
  EXPECT_EQ(window.CurrentTab(), nullptr);
  EXPECT_EQ(firstView.parent, &view.TabRoot());
  // Stops the test here if a button is missing, since the next line indexes the second one.
  ASSERT_EQ(window.Buttons().size(), 2u);
  EXPECT_EQ(static_cast<debug::DebugConsoleNavigationButtonView*>(window.Buttons()[1])->Text(), "Second");

  journal.clear();
  window.ToggleVisibility();
  EXPECT_TRUE(journal.empty()) << "the first opening shows no page";
  // The camera is blocked while the window is visible, whether or not a page is chosen.
  EXPECT_TRUE(rules.IsBlockCamera());
}

// Switching closes the old page before it opens the new one, and the choice outlives hiding: after
// Hide the current tab is still the second, which is opened again with the window.
TEST_F(ConsoleWindow, PickingATabShowsItOnceAndReopeningShowsItAgain) {
  window.Initialize();
  window.ToggleVisibility();
  journal.clear();
  Pick(0);
  Pick(0);
  EXPECT_EQ(journal, std::vector<std::string>{"First open"}) << "the chosen tab's button again changes nothing";
  Pick(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"First open", "First close", "Second open"}));
  EXPECT_TRUE(static_cast<debug::DebugConsoleNavigationButtonView*>(window.Buttons()[1])->IsSelected());
  EXPECT_FALSE(static_cast<debug::DebugConsoleNavigationButtonView*>(window.Buttons()[0])->IsSelected());

  journal.clear();
  window.Hide();
  EXPECT_FALSE(rules.IsBlockCamera());
  // Hiding a hidden window must do nothing; otherwise the journal would hold Second close twice.
  window.Hide();
  window.ToggleVisibility();
  EXPECT_EQ(journal, (std::vector<std::string>{"Second close", "Second open"}));
  EXPECT_EQ(window.CurrentTab(), &second);
}

TEST_F(ConsoleWindow, TheCloseButtonClosesAndAWindowWithoutTabsOpensEmpty) {
  // Built over its own copy of the window template, but with the same factory and rules as the
  // fixture's window.
  debug::DebugConsoleWindow empty{
      scene.Make<debug::DebugConsoleWindowView>("debug/console_window"), {}, factory, rules};
  empty.Initialize();
  empty.ToggleVisibility();
  EXPECT_TRUE(empty.IsVisible());
  EXPECT_TRUE(empty.Buttons().empty());
  window.Initialize();
  window.ToggleVisibility();
  // The button is looked up by its name in the template and raised directly, which tests the
  // wiring between template and window.
  engine::BindChildComponent<engine::Button>(view.Owner(), "ButtonClose", "test").OnClick.Raise();
  EXPECT_FALSE(window.IsVisible());
}

// ---- widgets ----

TEST(ConsoleWidgets, ATextBoxActsWhenEditingEndsNotWhenATabSetsIt) {
  ConsoleScene scene;
  auto& box = scene.Make<debug::DebugConsoleTextBoxView>("debug/widgets/text_box");
  box.Bind("debug/widgets/text_box", &scene.templates);
  int modified = 0;
  auto sub = box.OnTextModified.Subscribe([&](debug::IDebugConsoleTextBoxView&) { ++modified; });
  // Text set from code is not announced, or a tab that fills its own box would set off the action
  // meant for the tester's edits.
  box.SetText("12");
  EXPECT_EQ(modified, 0);
  auto& input = engine::BindChildComponent<engine::InputField>(box.Owner(), "InputField", "test");
  input.Focus();
  // Nothing was typed between focus and end, so it is the end of editing that announces, not a
  // change of the text.
  input.EndEdit();
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(box.Text(), "12");
}

// The middle of a stepper is a box like any other: the tester can type in it, and the
// edit is announced when it ends.
TEST(ConsoleWidgets, AStepperBoxTakesTypingAndActsWhenEditingEnds) {
  ConsoleScene scene;
  auto& box = scene.Make<debug::DebugConsoleTextBoxWithTwoButtons>("debug/widgets/text_box_two_buttons");
  box.Bind("debug/widgets/text_box_two_buttons", &scene.templates);
  int modified = 0;
  auto sub = box.OnTextModified.Subscribe([&](debug::IDebugConsoleTextBoxViewWithTwoButtons&) { ++modified; });
  auto& input = engine::BindChildComponent<engine::InputField>(box.Owner(), "InputField", "test");
  EXPECT_TRUE(input.IsInteractable());
  input.Focus();
  // The inner field has the focus, and the box must pass that on.
  EXPECT_TRUE(box.IsFocused());
  input.EndEdit();
  EXPECT_EQ(modified, 1);
}

// The selection is kept as an index, not as a text: index 2 means BASIC in the first list and c in
// the second. SetItems and SetSelectedItem are silent, while Choose stands for the tester's pick
// and is announced once, here with index 1.
TEST(ConsoleWidgets, ADropDownAnnouncesOnlyTheTestersPickAndKeepsItsSelectionOverNewItems) {
  ConsoleScene scene;
  auto& drop = scene.Make<debug::DebugConsoleDropDownView>("debug/widgets/drop_down");
  drop.Bind("debug/widgets/drop_down", &scene.templates);
  std::vector<int> picks;
  auto sub = drop.OnSelectedItemChange.Subscribe(
      [&](debug::IDebugConsoleDropDownView& d) { picks.push_back(d.SelectedItem()); });
  drop.SetItems({"FULL", "TEXT", "BASIC"});
  drop.SetSelectedItem(2);
  EXPECT_TRUE(picks.empty());
  EXPECT_EQ(drop.GetSelectedValue(), "BASIC");
  drop.SetItems({"a", "b", "c", "d"});
  EXPECT_EQ(drop.SelectedItem(), 2);
  engine::BindChildComponent<engine::Dropdown>(drop.Owner(), "Dropdown", "test").Choose(1);
  EXPECT_EQ(picks, std::vector<int>{1});
  EXPECT_EQ(drop.GetSelectedValue(), "b");
}

// Items are pooled and the selection is a position. Clicking the fourth item selects index 3, text
// d. With three items that position is hidden but keeps its old text d; with six items it is shown
// again and reads 4.
TEST(ConsoleWidgets, AScrollBoxReusesItsItemsAndKeepsTheSelectedPosition) {
  ConsoleScene scene;
  auto& box = scene.Make<debug::DebugConsoleScrollBoxView>("debug/widgets/scroll_box");
  box.Bind("debug/widgets/scroll_box", &scene.templates);
  // Counts the active items, because the pool also holds hidden ones left over from longer lists.
  auto shown = [&] {
    int n = 0;
    for (auto* item : box.Pool()) n += item->Owner().ActiveSelf() ? 1 : 0;
    return n;
  };
  box.SetList({"a", "b", "c", "d", "e"});
  // Filling the list selects nothing; an empty optional means no choice yet.
  EXPECT_EQ(box.CurrentItem(), std::nullopt);
  box.Pool()[1]->OnClick.Raise(*box.Pool()[1]);
  EXPECT_EQ(box.CurrentItem(), "b");
  box.Pool()[3]->OnClick.Raise(*box.Pool()[3]);
  EXPECT_EQ(box.CurrentItem(), "d");
  EXPECT_FALSE(box.Pool()[1]->IsSelected()) << "a new click unselects the first";
  box.SetList({"x", "y", "z"});
  EXPECT_EQ(box.Pool().size(), 5u);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(box.CurrentItem(), "d") << "the selected position, hidden, keeps its old text";
  box.SetList({"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(box.Pool().size(), 6u) << "five reused, one made";
  EXPECT_EQ(box.CurrentItem(), "4");
}

// SetActive here governs whether presses are passed on, not whether the object is shown. The inner
// control still raises its click, and the view holds it back until it is active again.
TEST(ConsoleWidgets, AnInactiveButtonStaysShownAndIgnoresPresses) {
  ConsoleScene scene;
  auto& button = scene.Make<debug::DebugConsoleButtonView>("debug/widgets/button");
  button.Bind("debug/widgets/button", &scene.templates);
  int clicks = 0;
  auto sub = button.OnClick.Subscribe([&](debug::IDebugConsoleButtonView&) { ++clicks; });
  auto& control = engine::BindChildComponent<engine::Button>(button.Owner(), "Button", "test");
  button.SetActive(false);
  control.OnClick.Raise();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button.Owner().ActiveSelf());
  button.SetActive(true);
  control.OnClick.Raise();
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// ---- the tabs' fixed captions ----

namespace fs = std::filesystem;

// A template folder of the shipped widgets, beside which a test writes tab templates.
struct CaptionFixtureFolder {
  fs::path dir;
  CaptionFixtureFolder() {
    // mkdtemp writes the generated name over the trailing XXXXXX, so it needs a writable buffer
    // that it can change in place.
    std::string pattern = (fs::temp_directory_path() / "diner-captions-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    fs::create_directories(dir / "debug");
    // Tab templates refer to the widgets by path inside the library's folder, so the shipped
    // widgets are linked in under the same path.
    fs::create_directory_symlink(fs::path(DINER_CONTENT_DIR) / "templates/debug/widgets", dir / "debug/widgets");
  }
  // remove_all deletes the link itself and does not follow it, so the shipped widgets stay
  // untouched.
  ~CaptionFixtureFolder() { fs::remove_all(dir); }
  // The shipped tab template `name` with the caption entry `entry` ("label": "Moves")
  // given `caption` instead; false when the shipped template lacks that entry.
  bool CopyWithCaption(const std::string& name, const std::string& entry, const std::string& caption) {
    // The name holds its folder, as in debug/core_tab, and the constructor has already made that
    // folder. The caption goes into the JSON unescaped, so it must hold no quotes or backslashes.
    std::ifstream in(fs::path(DINER_CONTENT_DIR) / "templates" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    // The entry must match the shipped file character for character, including the space after the
    // colon, and the first match alone is replaced.
    const auto at = json.find(entry);
    if (at == std::string::npos) return false;
    // Keeps the key up to its colon and puts the new caption behind it: "label": "Moves" becomes
    // "label": "From the fixture".
    json.replace(at, entry.size(), entry.substr(0, entry.find(':') + 1) + " \"" + caption + "\"");
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // library reads it.
    std::ofstream(dir / (name + ".json")) << json;
    return true;
  }
};

// Gives views of different types one function signature, so the table of cases can hold them as
// plain function pointers.
template <typename TView>
engine::GameObject& MadeView(ConsoleScene& scene, const char* name) {
  return scene.Make<TView>(name).Owner();
}

// A tab's fixed captions are its template's: a template that gives another caption shows
// it once the view is bound, and the tab writes none over it.
TEST(ConsoleWidgets, ATabsFixedCaptionsAreItsTemplates) {
  struct Case {
    const char* templateName;
    engine::GameObject& (*make)(ConsoleScene&, const char*);
    const char* entry;
    const char* widget;
    const char* part;
  };
  const Case cases[] = {
      {"debug/core_tab", &MadeView<debug::CoreDebugConsoleTabView>, R"("button": "Win")", "ButtonWin", "Button/Text"},
      {"debug/core_tab", &MadeView<debug::CoreDebugConsoleTabView>, R"("label": "Moves")", "Moves", "Label"},
      {"debug/application_tab", &MadeView<debug::DebugConsoleApplicationControlTabView>, R"("button": "Restart")",
       "VersionTextBox", "Button/Text"},
      {"debug/tutorial_tab", &MadeView<debug::DebugConsoleTutorialTabView>, R"("label": "Start cutscene")",
       "SwitchStartCSButton", "Label"},
      {"debug/special_offers_tab", &MadeView<debug::SpecialOffersDebugConsoleTabView>, R"("label": "Type")",
       "OfferTypes", "Label"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.templateName) + " " + c.widget);
    // Declared before the scene, so the folder is still there for as long as the scene's template
    // library lives.
    CaptionFixtureFolder folder;
    ASSERT_TRUE(folder.CopyWithCaption(c.templateName, c.entry, "From the fixture"));
    ConsoleScene scene(folder.dir.string());
    // The tab views come from three installers, and all are registered because the cases mix their
    // templates.
    debug::CoreDebugTabsFeatureInstaller().RegisterComponents(scene.templates);
    debug::DebugConsoleTabsFeatureInstaller().RegisterComponents(scene.templates);
    debug::MetaDebugFeatureInstaller().RegisterComponents(scene.templates);
    engine::GameObject& view = c.make(scene, c.templateName);
    // The widget is searched at any depth, while the part is a path from that widget, such as
    // Button/Text.
    engine::GameObject* widget = view.FindDeep(c.widget);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->Find(c.part)->GetComponent<engine::UiText>()->Text(), "From the fixture");
  }
}

// A caption for a part the widget lacks is the template's fault, named when it is built.
TEST(ConsoleWidgets, ACaptionForAPartTheWidgetLacksIsATemplateError) {
  CaptionFixtureFolder folder;
  // Writes a template that builds on the shipped button widget and adds one caption component,
  // whose key says which part receives the text.
  const auto write = [&](const char* name, const char* key) {
    std::ofstream(folder.dir / "debug" / (std::string(name) + ".json"))
        << R"({ "template": "debug/widgets/button", "components": [ { "type": "DebugConsoleCaption", ")" << key
        << R"(": "Go" } ] })";
  };
  write("with_button", "button");
  write("with_label", "label");
  ConsoleScene scene(folder.dir.string());
  // The button widget has a Button/Text part, so this caption is applied. It has no label, so the
  // other template must throw while it is instantiated instead of losing its caption silently.
  engine::GameObject& captioned = scene.templates.Instantiate("debug/with_button", *scene.root);
  EXPECT_EQ(captioned.Find("Button/Text")->GetComponent<engine::UiText>()->Text(), "Go");
  EXPECT_THROW(scene.templates.Instantiate("debug/with_label", *scene.root), engine::TemplateError);
}

TEST(FrameCounterPanelView, AHoldOfMoreThanFiveSecondsAsksOnceAndAShorterOneNotAtAll) {
  ConsoleScene scene;
  auto& view = scene.Make<debug::FrameCounterPanelView>("debug/frame_rate_panel");
  int pressed = 0;
  auto sub = view.OnPressed.Subscribe([&] { ++pressed; });
  engine::PointerEventData pointer;
  view.OnPointerDown(pointer);
  // 49 updates of 0.1 s make 4.9 s, just under the limit, and the release ends that hold without a
  // request.
  for (int i = 0; i < 49; ++i) view.Update(0.1f);
  view.OnPointerUp(pointer);
  EXPECT_EQ(pressed, 0) << "4.9 s";
  view.OnPointerDown(pointer);
  // 120 updates make 12 s, more than twice the limit, so a timer that merely started over after
  // five seconds would ask twice.
  for (int i = 0; i < 120; ++i) view.Update(0.1f);
  EXPECT_EQ(pressed, 1) << "one hold, one file, however long the finger stays";
}

// The info tab shows as many lines as its template holds.
TEST(DebugConsoleGeneralInfoTabView, TheTemplatesLinesAreTheMostItShows) {
  ConsoleScene scene;
  debug::CoreDebugTabsFeatureInstaller().RegisterComponents(scene.templates);
  auto& view = scene.Make<debug::DebugConsoleGeneralInfoTabView>("debug/info_tab");
  // Counts Line1, Line2 and so on up to the first missing number, so the template's lines must be
  // numbered without a gap.
  std::size_t lines = 0;
  while (view.Owner().FindDeep("Line" + std::to_string(lines + 1))) ++lines;
  EXPECT_GE(lines, 15u) << "the fifteen lines the generators give";
  EXPECT_EQ(view.TextViews().size(), lines);
}

// The texts take the template's colours: its pressed colour while a finger holds the panel.
TEST(FrameCounterPanelView, TheTextsTakeTheTemplatesColours) {
  ConsoleScene scene;
  auto& view = scene.Make<debug::FrameCounterPanelView>("debug/frame_rate_panel");
  const auto* text = view.Owner().FindDeep("Current")->GetComponent<engine::UiText>();
  EXPECT_EQ(text->GetColor(), (engine::Color{0xFF, 0xFF, 0xFF, 0xFF}));
  engine::PointerEventData pointer;
  view.OnPointerDown(pointer);
  // The colour is read after an update with the finger down, so the test does not ask for the
  // change within OnPointerDown itself.
  view.Update(0.1f);
  EXPECT_EQ(text->GetColor(), (engine::Color{0xF0, 0x68, 0x5A, 0xFF}));
  view.OnPointerUp(pointer);
}

// ---- the Blockers tab ----

class ListedCameraRules : public meta::IMetaCameraInputRules {
 public:
  // Plain pointers that are not owned; the blockers are the test's locals and must outlive the
  // tab's use of them.
  std::vector<app::ICameraBlocker*> blockers;
  const std::vector<app::ICameraBlocker*>& CameraBlockers() const override { return blockers; }
};

class SwitchedTouchBlocker : public app::ITouchBlocker {
 public:
  bool blocking = false;
  bool IsBlockTouch() const override { return blocking; }
};

// Both camera blockers have the same class but just one is blocking, so a tab that listed them all
// would show the line twice. The texts are a snapshot taken when the page is shown: a later change
// appears after hiding and showing it again.
TEST(DebugConsoleInputBlockTab, ListsTheBlockingBlockersByClassAsTheyStoodWhenThePageOpened) {
  ConsoleScene scene;
  auto& view = scene.Make<debug::DebugConsoleInputBlockView>("debug/input_block_tab");
  debug::DebugConsoleInputRules consoleRules, idleRules;
  SwitchedTouchBlocker touch;
  ListedCameraRules camera;
  camera.blockers = {&idleRules, &consoleRules};
  meta::TouchControllerInputRules touchRules({&touch});
  debug::DebugConsoleInputBlockTab tab{view, camera, touchRules};

  consoleRules.ChangeVisibleDebugConsole(true);  // the open window holds the camera
  tab.SetVisible(true);
  EXPECT_EQ(view.CameraBlockersText(), "debug::DebugConsoleInputRules\n") << "one line per blocking blocker only";
  EXPECT_EQ(view.TouchBlockersText(), "");

  touch.blocking = true;
  EXPECT_EQ(view.TouchBlockersText(), "") << "not refreshed while the page shows";
  tab.SetVisible(false);
  tab.SetVisible(true);
  // Searched for instead of compared whole, because the class sits in an unnamed namespace and
  // compilers spell that part of the name differently.
  EXPECT_NE(view.TouchBlockersText().find("SwitchedTouchBlocker\n"), std::string::npos) << view.TouchBlockersText();
}

}  // namespace
