// The editor's button views: a drawing tool's button and a plain button take clicks only
// while interactable, and their disposal forgets their listeners and removes them. The
// widget factory makes a new parentless copy at every call, which dies with its panel.
#include "editor/ui/editor_widgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "editor/ui/edit_tool_panel_views.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/ui_elements_factory.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "ui/windows/template_view.h"

namespace {

struct EditorButtons : ::testing::Test {
  // Component types are registered before a test makes its first widget from a template. The
  // factory member is constructed before this body runs and is not asked for a widget until the
  // tests do so.
  EditorButtons() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    editor::RegisterEditorWidgets(templates);
    editor::RegisterEditorPanels(templates);
    editor::RegisterEditToolPanels(templates);
  }
  // The headless platform lets the application step through frames without a window. The members
  // below are in order of use: the factory is given the templates, this application's scene and
  // the database.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  editor::UIElementsDatabaseAsset database;
  editor::LevelEditorUIElementsFactory factory{templates, app.GetScene(), database};
};

TEST_F(EditorButtons, TakeClicksOnlyWhileInteractableAndADisposalForgetsListenersAndTheObject) {
  // The factory returns a general type; the casts reach the concrete views. They are unchecked, so
  // they hold only as long as the factory makes exactly these classes.
  auto& tool = static_cast<editor::BlockDrawingToolView&>(factory.CreateDrawingTool());
  auto& button = static_cast<editor::ButtonView&>(factory.CreateButton());
  int toolClicks = 0, buttonClicks = 0;
  // Detach() keeps the listener without a handle to end it, so the disposal further down is what
  // has to drop it. The listeners refer to local counters and must not be called once the test has
  // returned.
  tool.OnClicked.Subscribe([&] { ++toolClicks; }).Detach();
  button.OnClicked.Subscribe([&] { ++buttonClicks; }).Detach();

  EXPECT_TRUE(tool.Interactable());
  tool.SetInteractable(false);
  button.SetInteractable(false);
  tool.Click();
  button.Click();
  EXPECT_FALSE(tool.Interactable());
  // The counters only ever grow, so a sum of zero proves that neither button let its click
  // through.
  EXPECT_EQ(toolClicks + buttonClicks, 0);
  tool.SetInteractable(true);
  button.SetInteractable(true);
  tool.Click();
  button.Click();
  EXPECT_EQ(toolClicks, 1);
  EXPECT_EQ(buttonClicks, 1);

  // Taken before the disposal, because a weak reference can still be asked once its object is
  // gone, while `tool` and `button` can no longer be used after the step below.
  engine::WeakRef<engine::GameObject> toolObject = tool.Owner().Weak();
  engine::WeakRef<engine::GameObject> buttonObject = button.Owner().Weak();
  tool.Dispose();
  button.Dispose();
  // Destroyed at the frame's end: until then a click reaches no one.
  tool.OnClicked.Raise();
  button.OnClicked.Raise();
  // Raising the event directly goes past Click() and its interactable check, so counts that stay
  // at 1 show that the listeners themselves are gone.
  EXPECT_EQ(toolClicks, 1);
  EXPECT_EQ(buttonClicks, 1);
  // One step brings the end of the frame, when the disposed objects are really destroyed.
  app.Step(1);
  EXPECT_EQ(toolObject.Get(), nullptr);
  EXPECT_EQ(buttonObject.Get(), nullptr);
}

}  // namespace

TEST_F(EditorButtons, TheFactoryMakesANewCopyWithoutAParentAtEveryCallWhichDiesWithItsPanel) {
  using Make = std::function<engine::GameObject&()>;
  // Each maker is paired with a name for the failure message. The return type is written out
  // because a lambda would otherwise deduce a value and try to copy the object instead of passing
  // on the reference.
  const std::vector<std::pair<const char*, Make>> operations{
      {"text list item", [&]() -> engine::GameObject& { return factory.CreateTextListItem().Transform(); }},
      {"drawing tool", [&]() -> engine::GameObject& { return factory.CreateDrawingTool().Transform(); }},
      {"goal", [&]() -> engine::GameObject& { return factory.CreateGoal().Transform(); }},
      {"button", [&]() -> engine::GameObject& { return factory.CreateButton().Transform(); }},
      {"edit tools panel", [&]() -> engine::GameObject& { return factory.CreateEditToolsPanel().Transform(); }},
      {"separator", [&]() -> engine::GameObject& { return factory.CreateHorizontalSeparator().Transform(); }},
      {"portal marker", [&]() -> engine::GameObject& { return factory.CreatePortalMarker().Transform(); }},
      {"spawn row", [&]() -> engine::GameObject& { return factory.CreateBlockSpawningDataView().Transform(); }},
  };
  // The one panel that takes in a copy from each maker, so a single disposal at the end tests all
  // of them.
  editor::IPanelView& panel = factory.CreateEditToolsPanel();
  std::vector<engine::WeakRef<engine::GameObject>> attached;
  for (const auto& [name, make] : operations) {
    SCOPED_TRACE(name);
    engine::GameObject& first = make();
    engine::GameObject& second = make();
    // Both copies are alive at this point, so different addresses do mean different objects.
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Parent(), nullptr);
    EXPECT_EQ(second.Parent(), nullptr);
    // Only the first copy is attached and watched; the second served for the comparison and stays
    // without a parent.
    panel.AttachChild(first);
    attached.push_back(first.Weak());
  }
  panel.Dispose();
  // Disposing of the panel is not enough by itself: its children disappear with it at the end of
  // the frame, so the weak references are read after a step.
  app.Step(1);
  for (const auto& object : attached) EXPECT_EQ(object.Get(), nullptr);
}

// A palette group fits its height to its buttons; in a vertical column the next group
// makes room for it at once, not at the next frame's layout.
TEST_F(EditorButtons, ASizeFittingPanelInAColumnMovesThePanelsBelowItInTheSameFrame) {
  auto& root = app.GetScene().CreateObject("Canvas");
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>();
  auto& column = root.CreateChild("Column");
  column.AddComponent<engine::RectTransform>();
  column.AddComponent<engine::VerticalLayoutGroup>();
  editor::IPanelView& first = factory.CreateEditToolsPanel();
  editor::IPanelView& second = factory.CreateEditToolsPanel();
  first.Transform().SetParent(&column, false);
  second.Transform().SetParent(&column, false);
  // The only layout pass the test asks for. It sets the starting positions; after the buttons are
  // added neither UpdateLayout() nor a frame step is called.
  root.GetComponent<engine::Canvas>()->UpdateLayout();
  // Gives the upper edge of a panel in screen pixels: its own rectangle is carried through the
  // canvas's object-to-screen mapping, and y0 of the resulting bounds is returned.
  auto top = [&](engine::GameObject& panel) {
    auto& canvas = *root.GetComponent<engine::Canvas>();
    return engine::ScreenBounds(canvas.ObjectToScreen(panel), panel.GetComponent<engine::RectTransform>()->GetRect())
        .y0;
  };
  const float before = top(second.Transform());
  // Twenty buttons at nine to a row fill 9, 9 and 2 places, so the first panel grows by whole
  // rows.
  for (int i = 0; i < 20; ++i) first.AttachChild(factory.CreateDrawingTool().Transform());  // three rows of nine
  EXPECT_GT(top(second.Transform()), before + 60.0f);  // screen pixels count downwards
}

// A button's colour is its image's and its control's normal and pressed tints; a
// drop-down has no image to colour and takes the tints only. Disabled stays the template's.
TEST_F(EditorButtons, AColourTintsTheControlAndOnlyAButtonsOwnImage) {
  const editor::EditorColor green{0.2f, 0.6f, 0.4f, 1.0f};
  // The expected colour is the editor colour converted once, so the checks below compare engine
  // colours exactly.
  const engine::Color tint = editor::ToEngineColor(green);
  auto& button = static_cast<editor::ButtonView&>(factory.CreateButton());
  auto& control = *button.Owner().GetComponent<engine::Button>();
  // Read before SetColor(), since the template's own value is what must survive it.
  const engine::Color disabled = control.DisabledColor();
  button.SetColor(green);
  EXPECT_EQ(button.Owner().GetComponent<engine::UiImage>()->GetColor(), tint);
  EXPECT_EQ(control.NormalColor(), tint);
  EXPECT_EQ(control.PressedColor(), tint);
  EXPECT_EQ(control.DisabledColor(), disabled);

  // Made straight from its template and without a parent, not through the factory used for the
  // button.
  auto& dropdown =
      ui::InstantiateTemplateView<editor::DropdownView>(templates, "editor/widgets/dropdown", app.GetScene(), nullptr);
  auto* image = dropdown.Owner().GetComponent<engine::UiImage>();
  // The template may or may not carry an image. With one, its colour is saved before the tinting;
  // without one this is empty, and the check at the end, which dereferences it, is skipped.
  const auto imageBefore = image ? std::optional(image->GetColor()) : std::nullopt;
  dropdown.SetColor(green);
  auto& menu = *dropdown.Owner().GetComponent<engine::Dropdown>();
  EXPECT_EQ(menu.NormalColor(), tint);
  EXPECT_EQ(menu.PressedColor(), tint);
  if (image) {
    EXPECT_EQ(image->GetColor(), *imageBefore) << "the drop-down's own image keeps its colour";
  }
}
