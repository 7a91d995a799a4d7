// The shipped bubble and dialog templates make working views.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "meta/speech/bubble_dialog_view.h"
#include "meta/speech/character_dialog_view.h"
#include "ui/canvas/canvas.h"
#include "ui/sorting_layers.h"
#include "ui/ui_installers.h"
#include "ui/windows/template_view.h"

namespace {

struct SpeechTemplates {
  SpeechTemplates() {
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterUiComponents(templates);
    ui::RegisterCommonUIComponents(templates);
    meta::RegisterBubbleDialogComponents(templates);
    meta::RegisterCharacterDialogComponents(templates);
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Root");
};

struct SpeechCanvas : ui::IBubbleCanvasProvider {
  explicit SpeechCanvas(ui::BubbleCanvasView& view) : view(view) {}
  engine::GameObject* BubbleArea() const override { return view.BubbleArea(); }
  engine::Canvas* Canvas() const override { return view.Canvas(); }
  ui::BubbleCanvasView& view;
};

TEST(SpeechTemplates, BubbleFromTheShippedTemplateShowsEveryShape) {
  SpeechTemplates t;
  auto& canvasView =
      ui::InstantiateTemplateView<ui::BubbleCanvasView>(t.templates, "meta/speech/bubble_canvas", t.root);
  SpeechCanvas canvas(canvasView);
  meta::BubbleDialogViewFactory factory(t.templates, canvas, "meta/speech/bubble_dialog");
  meta::IBubbleDialogView* bubble = factory.Create();
  ASSERT_NE(bubble, nullptr);
  for (auto type : {meta::EBubbleType::Center, meta::EBubbleType::LeftUp, meta::EBubbleType::LeftDown,
                    meta::EBubbleType::RightUp, meta::EBubbleType::RightDown}) {
    bubble->SetState(type);
    bubble->SetText("Hello");
    bubble->SetAnchorePosition({300, 400});
  }
  bubble->SetState(meta::EBubbleType::Center);
  EXPECT_FLOAT_EQ(bubble->PositionOffset().x, 0.0f);
  bubble->SetVisible(true);
  EXPECT_EQ(static_cast<meta::BubbleDialogView*>(bubble)->Owner().Parent(), canvas.BubbleArea());
  // The shapes count from the area's lower-left corner: a full-screen area adds nothing,
  // so a bubble hangs where its character stands on the screen.
  t.app.Step(1);
  EXPECT_FLOAT_EQ(bubble->ParentOffset().x, 0.0f);
  EXPECT_FLOAT_EQ(bubble->ParentOffset().y, 0.0f);
  EXPECT_FLOAT_EQ(bubble->ShapePivot().y, 0.0f);
}

TEST(SpeechTemplates, DialogWindowFromTheShippedTemplateHasItsSlots) {
  SpeechTemplates t;
  auto& view =
      ui::InstantiateTemplateView<meta::CharacterDialogWindowView>(t.templates, "meta/speech/character_dialog", t.root);
  EXPECT_EQ(view.Characters().size(), 3u);
  int continued = 0;
  auto sub = view.OnContinue.Subscribe([&] { ++continued; });
  view.SetMessageText("Line");
  view.SetSkipButtonVisible(true);
  view.Characters()[0]->SetCharacterImage("sprites/meta/characters/Redorev/portrait");
  view.Characters()[0]->SetCharacterSpeaking(true);
  view.Characters()[0]->SetVisible(true);
  EXPECT_EQ(continued, 0);
}

}  // namespace
