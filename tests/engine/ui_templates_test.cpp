/*
 * Turns JSON templates into UI object trees and checks what comes out: working widgets for good
 * input, a message that names the culprit for bad input. The first test reads the shipped
 * templates; the others write their own JSON into a folder that lives as long as the test. Either
 * way a TemplateLibrary is opened on the folder, the UI component types are registered in it, and
 * Instantiate builds the tree under a canvas or straight into the scene. The UI fixture then taps
 * or drags on the result.
 */
#include "engine/ui/ui_templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using engine::TemplateError;
using uitest::UiFixture;

class UiTemplates : public ::testing::Test {
 protected:
  // The tests provoke errors on purpose, so stderr is held to Exception level while they run.
  // Listeners on Log::OnMessage still receive Error lines, which the missing-child test relies on.
  void SetUp() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    // The folder carries the test's name, so two tests do not see each other's templates. Clearing
    // it first removes what an aborted run left behind.
    dir_ = std::filesystem::temp_directory_path() /
           ("ui_templates_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir_);
  }
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before a library reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / (name + ".json")) << text; }
  // Component types have to be registered before Instantiate meets them in a "type" property, so
  // tests get their library from here.
  engine::TemplateLibrary Library(const std::string& folder) {
    engine::TemplateLibrary lib(folder);
    engine::RegisterUiComponents(lib);
    return lib;
  }
  std::filesystem::path dir_;
  UiFixture ui_;
};

TEST_F(UiTemplates, TheDemoWindowBuildsAndItsButtonsWork) {
  engine::TemplateLibrary lib = Library(DINER_CONTENT_DIR "/templates");
  GameObject& canvas = ui_.MakeCanvas("Canvas");
  GameObject& window = lib.Instantiate("ui/demo_window", canvas);
  auto& primary = engine::BindChildComponent<engine::Button>(window, "ButtonPrimary", "ui/demo_window");
  auto& close = engine::BindChildComponent<engine::Button>(window, "ButtonClose", "ui/demo_window");
  engine::BindChildComponent<engine::UiText>(window, "Panel/Ribbon/Title", "ui/demo_window");
  int collected = 0, closed = 0;
  // The counters are declared before the subscription handles and so outlive them; the lambdas
  // write to them by reference.
  auto s1 = primary.OnClick.Subscribe([&] { ++collected; });
  auto s2 = close.OnClick.Subscribe([&] { ++closed; });

  // Panel 900 x 1080 centred 20 below the middle: the primary button's centre is
  // 70 + 75 above its bottom, the close button 26 in from the top right corner.
  ui_.Tap({0, -20 - 540 + 70 + 75});
  // The tap went to y = -20 - 540 + 70 + 75 = -415, the middle of the primary button.
  EXPECT_EQ(collected, 1);
  // The panel's right edge is at 450 and its top at -20 + 540 = 520, so this tap lands at (424,
  // 494).
  ui_.Tap({450 - 26, -20 + 540 - 26});
  EXPECT_EQ(closed, 1);
  // The dimmed screen around the panel catches taps and does nothing with them.
  ui_.Tap({0, 880});
  // At y = 880 the tap is well above the panel's top edge at 520, so the sum stays at one click
  // for each button.
  EXPECT_EQ(collected + closed, 2);
  // Catching is checked apart from doing nothing: the point counts as UI although no button
  // answered there.
  EXPECT_TRUE(ui_.Events().IsPointerOverUi(UiFixture::Px({0, 880})));
}

TEST_F(UiTemplates, ChildReferencesAreBoundWhenTheTreeIsBuilt) {
  // The InputField names its two children by path although they are listed after it, so the names
  // can be resolved only once the children exist.
  Write("field", R"({ "name": "Field",
    "components": [ { "type": "RectTransform", "size": [600, 100] }, { "type": "Image" },
                    { "type": "InputField", "textComponent": "Text", "placeholder": "Hint", "characterLimit": 3 } ],
    "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "UiText" } ] },
                  { "name": "Hint", "components": [ { "type": "RectTransform" }, { "type": "UiText", "text": "Name" } ] } ] })");
  engine::TemplateLibrary lib = Library(dir_.string());
  GameObject& canvas = ui_.MakeCanvas("Canvas");
  GameObject& field = lib.Instantiate("field", canvas);
  auto& input = *field.GetComponent<engine::InputField>();
  // The limit of 3 cuts "abcdef" to "abc". The cut text must then reach the bound Text child, and
  // the Hint child must be switched off because the field is no longer empty.
  input.SetText("abcdef");
  EXPECT_EQ(input.Text(), "abc");
  EXPECT_EQ(field.Find("Text")->GetComponent<engine::UiText>()->Text(), "abc");
  EXPECT_FALSE(field.Find("Hint")->ActiveSelf());
}

TEST_F(UiTemplates, AMissingChildIsLoggedWithTheTemplateAndElement) {
  // The template has no children at all, so the path "Viewport/Content" leads nowhere.
  Write("list", R"({ "name": "List",
    "components": [ { "type": "RectTransform" }, { "type": "ScrollView", "content": "Viewport/Content" } ] })");
  engine::TemplateLibrary lib = Library(dir_.string());
  std::vector<std::string> errors;
  // Subscribed before Instantiate, since the error is logged while the tree is being built. Lines
  // of other levels are dropped so that they cannot upset the count.
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  GameObject& canvas = ui_.MakeCanvas("Canvas");
  GameObject& list = lib.Instantiate("list", canvas);
  // An assertion that stops the test, because the lines below index errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("template 'list'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("ScrollView"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("'content'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Viewport/Content"), std::string::npos) << errors[0];
  // The view without its content does nothing, and does not crash.
  EXPECT_EQ(list.GetComponent<engine::ScrollView>()->Content(), nullptr);
  // A drag of 200 units across the view; getting through it without a crash is the whole check.
  ui_.Down({0, 0});
  ui_.Move({0, 200});
  ui_.Up({0, 200});
}

// One faulty component and the text its error has to contain.
struct BadCase {
  // A complete JSON object, pasted as the single entry of a template's component list.
  const char* component;
  const char* expected;  // part of the message
};

TEST_F(UiTemplates, BadPropertiesAreClearErrors) {
  // The expected text is specific enough to show which check fired. For example "A|B" gives a
  // Dropdown the options 0 and 1, so the value 2 is the first one out of range.
  const std::vector<BadCase> cases = {
      {R"({ "type": "RectTransform", "anchor": "middle" })", "unknown anchor 'middle'"},
      {R"({ "type": "RectTransform", "size": 100 })", "property 'size': expected [x, y]"},
      {R"({ "type": "Image", "color": "#12345" })", "bad colour '#12345'"},
      {R"({ "type": "Image", "imageType": "stretched" })", "unknown value 'stretched'"},
      {R"({ "type": "Image", "sprite": "sprites/ui/panel", "imageType": "sliced" })", "needs its borders"},
      {R"({ "type": "Image", "fillAmount": 1.5 })", "property 'fillAmount': expected a number from 0 to 1"},
      {R"({ "type": "UiText", "fontSize": 0 })", "property 'fontSize': expected a number above 0"},
      {R"({ "type": "UiText", "valign": "center" })", "\"top\", \"middle\", \"bottom\""},
      {R"({ "type": "UiText", "fontSize": 40, "minFontSize": 48 })", "property 'minFontSize': expected a size at most"},
      {R"({ "type": "Canvas", "match": 2 })", "property 'match'"},
      {R"({ "type": "Canvas", "sortingLayer": "Top" })", "unknown sorting layer 'Top'"},
      {R"({ "type": "Button", "transition": "sprites" })", "needs a \"pressedSprite\""},
      {R"({ "type": "Slider", "min": 5, "max": 1 })", "property 'max'"},
      {R"({ "type": "InputField", "characterLimit": -1 })", "must not be negative"},
      {R"({ "type": "Dropdown", "options": "A|B", "value": 2 })", "no option 2"},
      {R"({ "type": "ScrollView" })", "needs the path of its content"},
      {R"({ "type": "GridLayout", "columns": 2, "rows": 2 })", "not both"},
      {R"({ "type": "GridLayout", "cellSize": [0, 10] })", "property 'cellSize'"},
      {R"({ "type": "VerticalLayout", "padding": [1, 2] })", "[left, bottom, right, top]"},
      {R"({ "type": "HorizontalLayout", "childAlignment": "middle" })", "\"middle-center\""},
  };
  // The library is opened before the case files are written, so a template has to be found when it
  // is instantiated, not when the library is made.
  engine::TemplateLibrary lib = Library(dir_.string());
  int i = 0;
  for (const BadCase& c : cases) {
    // A fresh name for each case, bad0, bad1 and so on, keeps a case from being answered with an
    // earlier template.
    const std::string name = "bad" + std::to_string(i++);
    Write(name, std::string(R"({ "name": "Broken", "components": [ )") + c.component + " ] }");
    try {
      lib.Instantiate(name, ui_.Scene());
      // Reached only if Instantiate accepted the broken template. The failure is recorded without
      // leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.component;
    } catch (const TemplateError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
      // The closing quote matters: without it a search for bad1 would also match bad10.
      EXPECT_NE(what.find("template '" + name + "'"), std::string::npos) << what;
      EXPECT_EQ(e.TemplateName(), name);
    }
  }
}

}  // namespace
