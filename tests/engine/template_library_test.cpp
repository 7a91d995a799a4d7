/*
 * Exercises the template library end to end: each fixture test writes small JSON templates to its
 * own temporary directory, instantiates them into a scene and reads the resulting objects back. A
 * test-only component stands in for one registered by a game, so that property parsing, default
 * values and the moment of enabling can be observed. Broken templates run through a table that
 * checks the message, the template and the element named by the error, and that the scene ends up
 * empty. The last test loads the game's real content instead of temporary files.
 */
#include "engine/scene/template_library.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::TemplateError;

// A game-side component made from template properties; records what it saw.
class Spinner : public engine::Behaviour {
 public:
  std::string label;
  float speed = 0;
  int turns = 0;
  bool clockwise = false;
  Color tint;
  engine::Vec2 offset;
  std::size_t siblingsAtEnable = 0;

 protected:
  // The count includes this object itself. It is taken when the hook runs, so a parent still being
  // filled would give a smaller number than the finished tree; an object without a parent records
  // 0.
  void OnEnable() override { siblingsAtEnable = Owner().Parent() ? Owner().Parent()->ChildCount() : 0; }
};

class TemplateLibraryTest : public ::testing::Test {
 protected:
  // The directory is named after the running test, so tests do not see each other's templates.
  // Table-driven tests have a slash in their name, which makes this a nested path and needs
  // create_directories. Clearing it first drops files left by a run that never reached TearDown.
  void SetUp() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    dir_ = std::filesystem::temp_directory_path() /
           ("templates_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The level is set through a static call and outlives the fixture, so it is put back for
    // whatever runs next.
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir_);
  }
  // The name is given without its extension and may hold a slash: "ui/card" becomes ui/card.json
  // under the test directory. The folder is made first because a file stream does not create one.
  // The stream is a temporary, so the text is flushed and closed when the statement ends, and
  // writing the same name again replaces the old content.
  void Write(const std::string& name, const std::string& text) {
    const auto path = dir_ / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  engine::TemplateLibrary MakeLibrary() {
    engine::TemplateLibrary lib(dir_.string());
    // A template may give a sorting layer by name or by number: "Ui" resolves to 50 here, while a
    // plain 7 is used as it stands.
    lib.SetSortingLayers({{"Back", -5}, {"Ui", 50}});
    // The factory adds the component to the object it is handed and returns it. Several fallbacks
    // differ from Spinner's own initialisers (speed 1 against 0, label "none" against empty), so a
    // test can tell a property that was left out from a factory that never ran. It captures
    // nothing, so the library can be returned by value.
    lib.RegisterComponent("Spinner", [](GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
      auto& s = o.AddComponent<Spinner>();
      s.label = p.GetString("label", "none");
      s.speed = p.GetFloat("speed", 1.0f);
      s.turns = p.GetInt("turns", 0);
      s.clockwise = p.GetBool("clockwise", false);
      s.tint = p.GetColor("tint", Color{1, 2, 3, 4});
      s.offset = p.GetVec2("offset", {7, 8});
      return s;
    });
    return lib;
  }
  std::filesystem::path dir_;
  // Must stay above scene_: members are initialised in declaration order, and the scene is
  // constructed from the clock.
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
};

TEST_F(TemplateLibraryTest, BuildsATreeWithComponentsAndANestedTemplate) {
  Write("ui/badge", R"({
    "name": "Badge", "position": [5, 6], "scale": 2,
    "components": [ { "type": "Sprite", "sprite": "sprites/ui/logo", "pivot": [0, 1], "flipX": true } ],
    "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "7", "align": "right" } ] } ]
  })");
  Write("ui/card", R"({
    "_comment": "a card",
    "name": "Card", "position": [10, 20, 3], "rotation": 45, "scale": [2, 3],
    "components": [
      { "type": "Sprite", "sprite": "sprites/ui/panel", "color": "#F0685A80", "size": [300, 200],
        "border": [10, 20, 30, 40], "sortingLayer": "Ui", "sortingOrder": 4 }
    ],
    "children": [
      { "name": "Title", "active": false,
        "components": [ { "type": "Text", "text": "Hello", "fontSize": 60, "bold": true, "width": 500,
                          "outlineColor": "#3B2A20", "outlineWidth": 3, "sortingLayer": 7 } ] },
      { "name": "Spin",
        "components": [ { "type": "Spinner", "label": "fast", "speed": 2.5, "turns": 3, "clockwise": true,
                          "tint": "#2BA59B", "offset": [1.5, -2], "enabled": false } ] },
      { "template": "ui/badge", "name": "Coin", "position": [100, 200] }
    ]
  })");
  auto lib = MakeLibrary();
  GameObject& root = lib.Instantiate("ui/card", scene_);
  EXPECT_EQ(root.Name(), "Card");
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_EQ(root.GetTransform().localPosition, (engine::Vec3{10, 20, 3}));
  EXPECT_FLOAT_EQ(root.GetTransform().localEulerAngles.z, 45);
  // Two scale numbers set x and y and leave z at 1; a single number, as in the badge, fills all
  // three axes.
  EXPECT_EQ(root.GetTransform().localScale, (engine::Vec3{2, 3, 1}));

  auto* sprite = root.GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Sprite(), "sprites/ui/panel");
  // Eight digits carry the alpha in the last pair, 0x80 here. The title's six-digit outline colour
  // comes out with alpha 0xFF.
  EXPECT_EQ(sprite->GetColor(), (Color{0xF0, 0x68, 0x5A, 0x80}));
  // The size is optional, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(sprite->Size());
  EXPECT_EQ(*sprite->Size(), (engine::Vec2{300, 200}));
  // The top border is the fourth number of the array.
  EXPECT_EQ(sprite->Borders().top, 40);
  EXPECT_EQ(sprite->SortingLayer(), 50);
  EXPECT_EQ(sprite->SortingOrder(), 4);

  ASSERT_EQ(root.ChildCount(), 3u);
  // An inactive child is still found. The last argument is only the template name used in the
  // error text; it takes no part in the search.
  GameObject& title = engine::BindChild(root, "Title", "ui/card");
  EXPECT_FALSE(title.ActiveSelf());
  auto& text = engine::BindChildComponent<engine::TextRenderer>(root, "Title", "ui/card");
  EXPECT_EQ(text.Text(), "Hello");
  EXPECT_FLOAT_EQ(text.Format().fontSize, 60);
  EXPECT_TRUE(text.Format().bold);
  EXPECT_FLOAT_EQ(text.BoxWidth(), 500);
  EXPECT_EQ(text.Format().outlineColor, (Color{0x3B, 0x2A, 0x20, 0xFF}));
  EXPECT_FLOAT_EQ(text.Format().outlineWidth, 3);
  EXPECT_EQ(text.SortingLayer(), 7);

  auto& spin = engine::BindChildComponent<Spinner>(root, "Spin", "ui/card");
  EXPECT_EQ(spin.label, "fast");
  EXPECT_FLOAT_EQ(spin.speed, 2.5f);
  EXPECT_EQ(spin.turns, 3);
  EXPECT_TRUE(spin.clockwise);
  EXPECT_EQ(spin.tint, (Color{0x2B, 0xA5, 0x9B, 0xFF}));
  EXPECT_EQ(spin.offset, (engine::Vec2{1.5f, -2}));
  // The factory never reads "enabled", so the library itself has to apply it to a registered
  // component.
  EXPECT_FALSE(spin.Enabled());

  // The nested template keeps its own content; the instance renames and moves it.
  GameObject& coin = engine::BindChild(root, "Coin", "ui/card");
  // The instance's position replaces the badge's [5, 6]. It gives no scale, so the badge's own 2
  // stays in force.
  EXPECT_EQ(coin.GetTransform().localPosition, (engine::Vec3{100, 200, 0}));
  EXPECT_EQ(coin.GetTransform().localScale, (engine::Vec3{2, 2, 2}));
  auto* coinSprite = coin.GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(coinSprite, nullptr);
  EXPECT_TRUE(coinSprite->FlipX());
  EXPECT_EQ(coinSprite->Pivot(), (engine::Vec2{0, 1}));
  // A slash in the name walks down a path, one child per part.
  EXPECT_EQ(engine::BindChild(root, "Coin/Label", "ui/card").GetComponent<engine::TextRenderer>()->Format().align,
            engine::TextAlign::Right);
  // Found deep by name too.
  EXPECT_EQ(&engine::BindChild(root, "Label", "ui/card"), coin.Child(0));
}

TEST_F(TemplateLibraryTest, ComponentsAreEnabledOnlyOnceTheTreeIsComplete) {
  Write("row", R"({ "name": "Row", "children": [
      { "name": "A", "components": [ { "type": "Spinner" } ] },
      { "name": "B" }, { "name": "C" } ] })");
  auto lib = MakeLibrary();
  GameObject& root = lib.Instantiate("row", scene_);
  auto& spin = engine::BindChildComponent<Spinner>(root, "A", "row");
  // A is the first of three children. Enabling it as soon as it was built would have recorded 1; a
  // 3 shows that B and C were already attached.
  EXPECT_EQ(spin.siblingsAtEnable, 3u);
  // The template gives the component no properties, so these values are the factory's fallbacks.
  EXPECT_EQ(spin.label, "none");
  EXPECT_EQ(spin.tint, (Color{1, 2, 3, 4}));
  EXPECT_EQ(spin.offset, (engine::Vec2{7, 8}));
}

TEST_F(TemplateLibraryTest, InactiveRootAndParentAreRespected) {
  Write("hidden", R"({ "name": "Hidden", "active": false, "components": [ { "type": "Spinner" } ] })");
  auto lib = MakeLibrary();
  GameObject& holder = scene_.CreateObject("Holder");
  // This overload takes a parent object where the others take a scene, and the new root becomes
  // its child.
  GameObject& root = lib.Instantiate("hidden", holder);
  EXPECT_EQ(root.Parent(), &holder);
  EXPECT_FALSE(root.ActiveSelf());
  // The component is built even though its object is inactive, but it does not count as active.
  EXPECT_FALSE(root.GetComponent<Spinner>()->IsActiveAndEnabled());
}

TEST_F(TemplateLibraryTest, EachFileIsParsedOnce) {
  Write("once", R"({ "name": "First" })");
  auto lib = MakeLibrary();
  EXPECT_EQ(lib.Instantiate("once", scene_).Name(), "First");
  Write("once", R"({ "name": "Second" })");
  // The file now says "Second", yet this library keeps its first parse. The name with its
  // extension reaches the same entry as the name without it.
  EXPECT_EQ(lib.Instantiate("once.json", scene_).Name(), "First");
  engine::TemplateLibrary fresh(dir_.string());
  EXPECT_EQ(fresh.Instantiate("once", scene_).Name(), "Second");
  // A later library shares the parse only while the text is the same, even an edit of the
  // same length made within the file clock's tick.
  Write("once", R"({ "name": "Thirds" })");
  // "Second" and "Thirds" are both six letters, so the file size does not change and the timestamp
  // may not either. Only comparing the text itself reveals the edit.
  engine::TemplateLibrary later(dir_.string());
  EXPECT_EQ(later.Instantiate("once", scene_).Name(), "Thirds");
}

// One broken set of templates and the error it must raise.
struct ErrorCase {
  // Also turned into the test's name, so labels must stay distinct once their punctuation is
  // replaced by underscores.
  const char* label;
  // Template name to JSON text, in the form Write takes; empty when the file itself is to be
  // absent.
  std::map<std::string, std::string> files;
  const char* instantiate;
  std::vector<std::string> expected;  // parts of the message
  // With nested templates this is the one containing the mistake, which need not be the one
  // instantiated: "outer" is loaded but "inner" is named.
  const char* templateName;           // the template the error names
  // Empty when the trouble is the file as a whole, as when it is absent or cannot be parsed.
  const char* element;                // the element it names
};

class TemplateErrors : public TemplateLibraryTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TemplateErrors, NameTheTemplateTheElementAndTheProblem) {
  const ErrorCase& c = GetParam();
  for (const auto& [name, text] : c.files) Write(name, text);
  auto lib = MakeLibrary();
  try {
    lib.Instantiate(c.instantiate, scene_);
    // Reached only when nothing was thrown. FAIL returns from the test body, so the checks below
    // it are then skipped.
    FAIL() << "no error for " << c.label;
  } catch (const TemplateError& e) {
    const std::string msg = e.what();
    // Only fragments are compared, so the text between them, such as the temporary directory, does
    // not matter.
    for (const auto& part : c.expected) EXPECT_NE(msg.find(part), std::string::npos) << msg << "\n  lacks: " << part;
    EXPECT_EQ(e.TemplateName(), c.templateName) << msg;
    EXPECT_EQ(e.Element(), c.element) << msg;
  }
  // Nothing half-built is left behind.
  scene_.FlushDestroyed();
  // Zero means the root has gone too, even when the mistake sits several levels down.
  EXPECT_EQ(scene_.ObjectCount(), 0u);
}

// Opens a root and a panel and stops inside the panel's child list. A case appends one child and
// then closes both levels with "] } ] }"; its element path therefore begins with Root/Panel.
const std::string kNested = R"({ "name": "Root", "children": [ { "name": "Panel", "children": [ )";

// Element paths join object names with slashes and end in the component's index and type where one
// is at fault. A child without a name is given by index, hence Loop/children[0]. The path starts
// afresh in each included template: in the cycle, the error lies at Bee/Back inside b, while the
// place that included b is reported as A/B, using the instance's name instead of b's own. A
// missing child template is blamed on the template that refers to it.
INSTANTIATE_TEST_SUITE_P(
    Table, TemplateErrors,
    ::testing::Values(
        ErrorCase{"missing file", {}, "ui/nope", {"template 'ui/nope'", "nope.json", "file not found"}, "ui/nope", ""},
        ErrorCase{"malformed JSON",
                  {{"bad", "{\n  \"name\": \"A\",\n  \"children\": [ }\n}"}},
                  "bad",
                  {"template 'bad'", "bad.json", "malformed JSON", "line 3"},
                  "bad",
                  ""},
        ErrorCase{"unknown component",
                  {{"a", kNested + R"({ "name": "Icon", "components": [ { "type": "Sprit" } ] } ] } ] })"}},
                  "a",
                  {"template 'a'", "at 'Root/Panel/Icon/components[0] (Sprit)'", "unknown component type 'Sprit'"},
                  "a",
                  "Root/Panel/Icon/components[0] (Sprit)"},
        ErrorCase{
            "bad colour",
            {{"a",
              kNested + R"({ "name": "Icon", "components": [ { "type": "Sprite", "color": "#FF00" } ] } ] } ] })"}},
            "a",
            {"template 'a'", "Root/Panel/Icon/components[0] (Sprite)", "property 'color'", "bad colour '#FF00'"},
            "a",
            "Root/Panel/Icon/components[0] (Sprite)"},
        ErrorCase{"wrong property type",
                  {{"a", R"({ "name": "Root", "components": [ { "type": "Text", "fontSize": "big" } ] })"}},
                  "a",
                  {"Root/components[0] (Text)", "property 'fontSize'", "expected a number, got a string"},
                  "a",
                  "Root/components[0] (Text)"},
        ErrorCase{"missing child template",
                  {{"a", kNested + R"({ "template": "ui/gone", "name": "Slot" } ] } ] })"}},
                  "a",
                  {"template 'a'", "at 'Root/Panel/Slot'", "child template 'ui/gone' does not exist"},
                  "a",
                  "Root/Panel/Slot"},
        ErrorCase{"self inclusion",
                  {{"loop", R"({ "name": "Loop", "children": [ { "template": "loop" } ] })"}},
                  "loop",
                  {"template 'loop'", "includes itself (loop -> loop)"},
                  "loop",
                  "Loop/children[0]"},
        ErrorCase{"inclusion cycle",
                  {{"a", R"({ "name": "A", "children": [ { "template": "b", "name": "B" } ] })"},
                   {"b", R"({ "name": "Bee", "children": [ { "template": "a", "name": "Back" } ] })"}},
                  "a",
                  {"template 'b'", "includes itself (a -> b -> a)", "[included from 'a' at 'A/B']"},
                  "b",
                  "Bee/Back"},
        ErrorCase{
            "error inside an included template",
            {{"outer", R"({ "name": "Outer", "children": [ { "template": "inner", "name": "In" } ] })"},
             {"inner", R"({ "name": "Inner", "components": [ { "type": "Text", "bold": 1 } ] })"}},
            "outer",
            {"template 'inner'", "property 'bold'", "expected true or false", "[included from 'outer' at 'Outer/In']"},
            "inner",
            "Inner/components[0] (Text)"},
        ErrorCase{"misspelt object key",
                  {{"a", R"({ "name": "Root", "positon": [0, 0] })"}},
                  "a",
                  {"at 'Root'", "unknown key 'positon'"},
                  "a",
                  "Root"},
        ErrorCase{"bad vector",
                  {{"a", R"({ "name": "Root", "children": [ { "name": "C", "position": [1] } ] })"}},
                  "a",
                  {"at 'Root/C'", "'position' must be [x, y]"},
                  "a",
                  "Root/C"},
        ErrorCase{"unknown sorting layer",
                  {{"a", R"({ "name": "Root", "components": [ { "type": "Sprite", "sortingLayer": "Top" } ] })"}},
                  "a",
                  {"property 'sortingLayer'", "unknown sorting layer 'Top' (Back, Ui)"},
                  "a",
                  "Root/components[0] (Sprite)"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) {
      std::string n = info.param.label;
      // Test names may hold only letters, digits and underscores, so "malformed JSON" becomes
      // "malformed_JSON". The cast matters because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(TemplateLibraryTest, MissingChildOfAViewNamesTheTemplateAndTheChild) {
  Write("w", R"({ "name": "Window", "children": [ { "name": "Body" } ] })");
  auto lib = MakeLibrary();
  GameObject& root = lib.Instantiate("w", scene_);
  try {
    // The root was built from "w", but the message repeats the name passed here.
    engine::BindChild(root, "ButtonClose", "ui/window");
    FAIL();
  } catch (const TemplateError& e) {
    EXPECT_STREQ(e.what(), "template 'ui/window': missing child 'ButtonClose'");
  }
  // Body exists but carries no text component, which raises the same exception type as a missing
  // child.
  EXPECT_THROW(engine::BindChildComponent<engine::TextRenderer>(root, "Body", "ui/window"), TemplateError);
}

TEST_F(TemplateLibraryTest, UnknownPropertyIsWarnedOnce) {
  Write("a", R"({ "name": "Root", "components": [ { "type": "Sprite", "colour": "#FFFFFF" } ] })");
  // Declared before the subscription, whose callback holds it by reference, so it is destroyed
  // after it.
  std::vector<std::string> warnings;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Warning) warnings.push_back(m);
  });
  auto lib = MakeLibrary();
  // A stray property on a component only warns, unlike an unknown key on an object, which is an
  // error. Building the template twice must still give one warning, and subscribers receive it
  // although stderr is limited to errors.
  lib.Instantiate("a", scene_);
  lib.Instantiate("a", scene_);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("unknown property 'colour'"), std::string::npos) << warnings[0];
}

TEST(ParseHexColor, AcceptsSixOrEightDigits) {
  EXPECT_EQ(engine::ParseHexColor("#FFF4E0"), (Color{0xFF, 0xF4, 0xE0, 0xFF}));
  // Lower-case digits are accepted as well.
  EXPECT_EQ(engine::ParseHexColor("#2ba59b40"), (Color{0x2B, 0xA5, 0x9B, 0x40}));
  // Covers empty input, a missing hash, digit counts of 0, 3, 5, 7 and 10, and letters outside the
  // hexadecimal range. The three-digit short form is refused too.
  for (const char* bad : {"", "#", "FFF4E0", "#FFF", "#FFF4E", "#FFF4E0F", "#GGGGGG", "#FFF4E0FF00"})
    EXPECT_FALSE(engine::ParseHexColor(bad)) << bad;
}

// The game's own templates load and carry the children the game binds.
TEST(GameTemplates, TitleCardAndCurtainsLoad) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  // No component is registered on this library, so a template loaded here that used a game-side
  // type would throw.
  engine::TemplateLibrary lib(std::string(DINER_CONTENT_DIR) + "/templates");
  // An unknown layer name is an error, so this list has to cover the names used by the templates
  // loaded below.
  lib.SetSortingLayers({{"Background", 1}, {"Default", 2}, {"Ui", 3}, {"Curtains", 4}});
  GameObject& card = lib.Instantiate("ui/title_card", scene);
  auto& subtitle = engine::BindChildComponent<engine::TextRenderer>(card, "Subtitle", "ui/title_card");
  subtitle.SetText("Home");
  EXPECT_EQ(engine::BindChildComponent<engine::TextRenderer>(card, "Title", "ui/title_card").Text(), "Diner");
  GameObject& curtains = lib.Instantiate("ui/curtains", scene);
  EXPECT_EQ(curtains.Name(), "Curtains");
  for (const char* name : {"Left", "Right"}) {
    auto& s = engine::BindChildComponent<engine::SpriteRenderer>(curtains, name, "ui/curtains");
    // 4 is the number given to "Curtains" above, so both halves must resolve to that layer.
    EXPECT_EQ(s.SortingLayer(), 4);
  }
  EXPECT_NE(engine::BindChild(curtains, "Tip", "ui/curtains").GetComponent<engine::TextRenderer>(), nullptr);
}

}  // namespace
