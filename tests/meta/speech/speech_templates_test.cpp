// The shipped bubble and dialog templates make working views.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "meta/speech/presentation/bubble_dialog_view.h"
#include "meta/speech/presentation/character_dialog_view.h"
#include "ui/animations/animation_components.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/canvas/canvas.h"
#include "ui/sorting_layers.h"
#include "ui/ui_installers.h"
#include "ui/windows/template_view.h"

namespace {

struct SpeechTemplates {
  SpeechTemplates() {
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterUiComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterCommonUIComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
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

// A shipped slot's portrait layers: the first portrait fades in, a new one crossfades
// over the old, the same one again and the loader's nameless stand-in change nothing, and
// a listener is tinted.
TEST(SpeechTemplates, APortraitSlotFadesInCrossfadesAndKeepsARepeatedPortrait) {
  SpeechTemplates t;
  auto& view =
      ui::InstantiateTemplateView<meta::CharacterDialogWindowView>(t.templates, "meta/speech/character_dialog", t.root);
  view.Owner().SetActive(true);
  auto& slot = dynamic_cast<meta::DialogCharacterSlotView&>(*view.Characters()[0]);
  auto alpha = [&](int layer) { return slot.Layer(layer)->GetColor().a; };
  auto step = [&](float seconds) { t.app.Step(static_cast<int>(std::lround(seconds * 60.0f)), 1.0f / 60.0f); };
  slot.SetCharacterSpeaking(true);
  slot.SetVisible(true);

  struct PortraitStep {
    const char* sprite;
    float after;        // seconds
    int first, second;  // the layers' alphas then
  };
  for (const PortraitStep& s : {
           PortraitStep{"sprites/meta/characters/Redorev/portrait", 0.0f, 0, 0},             // fading in from clear
           PortraitStep{nullptr, 0.25f, 128, 0},                                             // halfway in
           PortraitStep{nullptr, 0.3f, 255, 0},                                              // in, and done
           PortraitStep{"sprites/meta/characters/Redorev/portrait", 0.1f, 255, 0},           // the same: no fade
           PortraitStep{"", 0.25f, 255, 0},                                                  // the stand-in
           PortraitStep{"sprites/meta/characters/Redorev/portrait_happy", 0.25f, 128, 128},  // crossfading
           PortraitStep{nullptr, 0.3f, 0, 255},                                              // the new one over
       }) {
    if (s.sprite) slot.SetCharacterImage(s.sprite);
    step(s.after);
    EXPECT_NEAR(alpha(0), s.first, 3) << (s.sprite ? s.sprite : "") << " after " << s.after;
    EXPECT_NEAR(alpha(1), s.second, 3) << (s.sprite ? s.sprite : "") << " after " << s.after;
  }
  EXPECT_TRUE(slot.Layer(1)->Owner().ActiveSelf());
  EXPECT_EQ(slot.Layer(1)->GetColor().r, 255) << "the speaker is drawn white";

  // A listener is tinted; no portrait clears both layers, and the next fades in again.
  slot.SetCharacterSpeaking(false);
  slot.SetVisible(true);
  EXPECT_LT(slot.Layer(1)->GetColor().r, 255);
  slot.SetCharacterImage(std::nullopt);
  EXPECT_FALSE(slot.Layer(0)->Owner().ActiveSelf());
  EXPECT_FALSE(slot.Layer(1)->Owner().ActiveSelf());
  slot.SetCharacterImage("sprites/meta/characters/Redorev/portrait");
  EXPECT_EQ(alpha(0) + alpha(1), 0);
}

// The speaker's slot: its portraits' canvas sorts over the listeners', its highlight
// fades in, and its name plate fades in afresh when it takes the word, not while it keeps it.
TEST(SpeechTemplates, TheSpeakerIsDrawnOverTheListenersAndItsNamePlateFadesInWhenItTakesTheWord) {
  SpeechTemplates t;
  auto& view =
      ui::InstantiateTemplateView<meta::CharacterDialogWindowView>(t.templates, "meta/speech/character_dialog", t.root);
  view.Owner().SetActive(true);
  auto slot = [&](int i) -> meta::DialogCharacterSlotView& {
    return dynamic_cast<meta::DialogCharacterSlotView&>(*view.Characters()[static_cast<std::size_t>(i)]);
  };
  auto plate = [&](int i) -> engine::GameObject& { return *slot(i).Owner().Find("NamePlate"); };
  auto plateFading = [&](int i) { return plate(i).GetComponent<ui::FadingStateAnimation>()->IsAnimating(); };
  auto imageOrder = [&](int i) { return slot(i).ImageCanvas()->SortingOrder(); };
  auto highlighted = [&](int i) {
    return slot(i).Owner().Find("Highlight")->GetComponent<ui::FadingStateAnimation>()->IsAppear();
  };
  // The window hands every slot the dialog canvas's sorting when it first opens.
  for (int i : {0, 1, 2}) slot(i).SetLayerAndOrder("UIEffects", 640);
  EXPECT_EQ(slot(0).DialogCanvas()->SortingLayer(), ui::SortingLayers::UIEffects);
  EXPECT_EQ(slot(0).DialogCanvas()->SortingOrder(), 640);
  EXPECT_EQ(slot(0).ImageCanvas()->SortingLayer(), ui::SortingLayers::UIEffects);
  EXPECT_EQ(slot(0).ImageCanvas()->SortingOrder(), 0);
  EXPECT_EQ(slot(0).TextCanvas()->SortingLayer(), ui::SortingLayers::UIEffects);
  EXPECT_EQ(slot(0).TextCanvas()->SortingOrder(), 601) << "the plate keeps its own order";
  // Each slot's name as the window sets it every line, the speaker's and the listeners'.
  std::string names[3] = {"Guest", "", "Host"};
  auto line = [&](int speaker, const char* speakerName) {
    names[speaker] = speakerName;
    for (int i : {0, 2}) slot(i).SetCharacterSpeaking(i == speaker);
    for (int i : {0, 2}) {
      slot(i).SetVisible(true);
      slot(i).SetCharacterImage("sprites/meta/characters/Redorev/portrait");
      slot(i).SetCharacterName(names[i]);
    }
  };
  line(2, "Host");
  t.app.Step(60, 1.0f / 60.0f);
  EXPECT_EQ(imageOrder(2), 0);
  EXPECT_EQ(imageOrder(0), -1);
  EXPECT_TRUE(highlighted(2));
  EXPECT_FALSE(highlighted(0));
  EXPECT_TRUE(plate(2).ActiveSelf());
  EXPECT_FALSE(plate(0).ActiveSelf()) << "a listener shows no name";

  struct NameStep {
    int speaker;
    const char* name;
    bool fadesIn;
    const char* why;
  };
  for (const NameStep& s : {
           NameStep{2, "Host", false, "the same speaker goes on"},
           NameStep{0, "Guest", true, "another slot takes the word"},
           NameStep{0, "Guest 2", true, "a new name on the speaker's plate"},
           NameStep{2, "Host", true, "the other slot takes the word back, its name unchanged"},
       }) {
    line(s.speaker, s.name);
    EXPECT_EQ(plateFading(s.speaker), s.fadesIn) << s.why;
    EXPECT_EQ(imageOrder(s.speaker), 0) << s.why;
    EXPECT_EQ(imageOrder(2 - s.speaker), -1) << s.why;
    EXPECT_TRUE(highlighted(s.speaker)) << s.why;
    EXPECT_FALSE(highlighted(2 - s.speaker)) << s.why;
    t.app.Step(60, 1.0f / 60.0f);
    EXPECT_FALSE(plateFading(s.speaker)) << s.why << ": the fade ends";
    EXPECT_TRUE(plate(s.speaker).ActiveSelf()) << s.why;
  }
}

// A style without a sprite takes the plate's sprite away and leaves the plate drawn; a
// style without a material leaves the name in its authored colour.
TEST(SpeechTemplates, ANamePlateStyleWithoutASpriteLeavesThePlateDrawnWithout) {
  SpeechTemplates t;
  auto& view =
      ui::InstantiateTemplateView<meta::CharacterDialogWindowView>(t.templates, "meta/speech/character_dialog", t.root);
  auto& slot = dynamic_cast<meta::DialogCharacterSlotView&>(*view.Characters()[0]);
  auto* back = slot.Owner().Find("NamePlate")->GetComponent<engine::UiImage>();
  auto* name = slot.Owner().Find("NamePlate/Name")->GetComponent<engine::UiText>();
  ASSERT_NE(back, nullptr);
  ASSERT_NE(name, nullptr);
  const engine::Color authored = name->GetColor();
  slot.SetCharacterTextStyle("sprites/plates/host", engine::Color{10, 20, 30, 255});
  EXPECT_EQ(back->Sprite(), "sprites/plates/host");
  EXPECT_EQ(name->GetColor(), (engine::Color{10, 20, 30, 255}));
  slot.SetCharacterTextStyle("", std::nullopt);
  EXPECT_EQ(back->Sprite(), "");
  EXPECT_TRUE(back->Enabled());
  EXPECT_EQ(name->GetColor(), authored);
}
