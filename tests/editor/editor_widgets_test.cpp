// The editor's button views: a drawing tool's button and a plain button take clicks only
// while interactable, and their disposal forgets their listeners and removes them.
#include "editor/ui/editor_widgets.h"

#include <gtest/gtest.h>

#include "editor/ui/ui_elements_factory.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"

namespace {

struct EditorButtons : ::testing::Test {
  EditorButtons() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    editor::RegisterEditorWidgets(templates);
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  editor::UIElementsDatabaseAsset database;
  editor::LevelEditorUIElementsFactory factory{templates, app.GetScene(), database};
};

TEST_F(EditorButtons, TakeClicksOnlyWhileInteractableAndADisposalForgetsListenersAndTheObject) {
  auto& tool = static_cast<editor::BlockDrawingToolView&>(factory.CreateDrawingTool());
  auto& button = static_cast<editor::ButtonView&>(factory.CreateButton());
  int toolClicks = 0, buttonClicks = 0;
  tool.OnClicked.Subscribe([&] { ++toolClicks; }).Detach();
  button.OnClicked.Subscribe([&] { ++buttonClicks; }).Detach();

  EXPECT_TRUE(tool.Interactable());
  tool.SetInteractable(false);
  button.SetInteractable(false);
  tool.Click();
  button.Click();
  EXPECT_FALSE(tool.Interactable());
  EXPECT_EQ(toolClicks + buttonClicks, 0);
  tool.SetInteractable(true);
  button.SetInteractable(true);
  tool.Click();
  button.Click();
  EXPECT_EQ(toolClicks, 1);
  EXPECT_EQ(buttonClicks, 1);

  engine::WeakRef<engine::GameObject> toolObject = tool.Owner().Weak();
  engine::WeakRef<engine::GameObject> buttonObject = button.Owner().Weak();
  tool.Dispose();
  button.Dispose();
  // Destroyed at the frame's end: until then a click reaches no one.
  tool.OnClicked.Raise();
  button.OnClicked.Raise();
  EXPECT_EQ(toolClicks, 1);
  EXPECT_EQ(buttonClicks, 1);
  app.Step(1);
  EXPECT_EQ(toolObject.Get(), nullptr);
  EXPECT_EQ(buttonObject.Get(), nullptr);
}

}  // namespace
