#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_codes.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using uitest::UiFixture;

// Records the pointer events it receives under a tag.
class UiEventRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
 public:
  UiEventRecorder(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log) {}
  void OnPointerDown(engine::PointerEventData&) override { log_.push_back(tag_ + ":down"); }
  void OnPointerUp(engine::PointerEventData&) override { log_.push_back(tag_ + ":up"); }
  void OnPointerClick(engine::PointerEventData&) override { log_.push_back(tag_ + ":click"); }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

class Dragger : public engine::Component,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
 public:
  explicit Dragger(std::vector<std::string>& log) : log_(log) {}
  void OnBeginDrag(engine::PointerEventData&) override { log_.push_back("begin-drag"); }
  void OnDrag(engine::PointerEventData&) override { log_.push_back("drag"); }
  void OnEndDrag(engine::PointerEventData&) override { log_.push_back("end-drag"); }

 private:
  std::vector<std::string>& log_;
};

class UiEvents : public ::testing::Test {
 protected:
  UiFixture ui_;
  std::vector<std::string> log_;
  std::vector<std::string> Take() {
    auto out = std::move(log_);
    log_.clear();
    return out;
  }
};

using Log = std::vector<std::string>;

TEST_F(UiEvents, TheTopmostTargetAcrossCanvasesGetsTheTap) {
  GameObject& low = ui_.MakeCanvas("Low", 0, 0);
  GameObject& high = ui_.MakeCanvas("High", 0, 5);
  // Created first, drawn last: sorting decides, not creation order.
  UiFixture::Box(high, "Front", {0, 0}, {200, 200}).AddComponent<UiEventRecorder>("front", log_);
  GameObject& back = UiFixture::Box(low, "Back", {0, 0}, {600, 600});
  back.AddComponent<UiEventRecorder>("back", log_);
  // Inside one canvas the later sibling is drawn over the earlier one.
  UiFixture::Box(low, "Later", {250, 250}, {200, 200}).AddComponent<UiEventRecorder>("later", log_);

  ui_.Tap({0, 0});
  EXPECT_EQ(Take(), (Log{"front:down", "front:up", "front:click"}));
  ui_.Tap({-250, -250});
  EXPECT_EQ(Take(), (Log{"back:down", "back:up", "back:click"}));
  ui_.Tap({250, 250});
  EXPECT_EQ(Take(), (Log{"later:down", "later:up", "later:click"}));

  // A child without handlers passes the tap to its parent's handlers.
  UiFixture::Box(back, "Icon", {-200, 0}, {80, 80});
  ui_.Tap({-200, 0});
  EXPECT_EQ(Take(), (Log{"back:down", "back:up", "back:click"}));

  // Lower the front canvas below the other one: the back one is now on top.
  high.GetComponent<engine::Canvas>()->SetSortingOrder(-1);
  ui_.Tap({0, 0});
  EXPECT_EQ(Take(), (Log{"back:down", "back:up", "back:click"}));
}

TEST_F(UiEvents, AFullScreenBlockerStopsTapsBelowIt) {
  GameObject& canvas = ui_.MakeCanvas("Canvas");
  UiFixture::Box(canvas, "Button", {0, 0}, {300, 120}).AddComponent<UiEventRecorder>("button", log_);
  GameObject& blocker = UiFixture::Box(canvas, "Blocker", {}, {});
  blocker.GetComponent<engine::RectTransform>()->ApplyPreset("stretch");
  blocker.GetComponent<engine::UiImage>()->SetColor({0, 0, 0, 0});  // invisible, still blocking

  ui_.Tap({0, 0});
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(ui_.Events().IsPointerOverUi(UiFixture::Px({500, 900})));

  blocker.GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  ui_.Tap({0, 0});
  EXPECT_EQ(Take(), (Log{"button:down", "button:up", "button:click"}));

  // A canvas group that does not block lets taps through its whole subtree.
  blocker.GetComponent<engine::UiImage>()->SetRaycastTarget(true);
  blocker.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
  ui_.Tap({0, 0});
  EXPECT_EQ(Take(), (Log{"button:down", "button:up", "button:click"}));
  // Nothing under the pointer at all.
  EXPECT_FALSE(ui_.Events().IsPointerOverUi(UiFixture::Px({500, 900})));
}

TEST_F(UiEvents, ClickNeedsUpOnTheSameTargetWithoutADrag) {
  GameObject& canvas = ui_.MakeCanvas("Canvas");
  GameObject& list = UiFixture::Box(canvas, "List", {0, 0}, {800, 800});
  list.AddComponent<Dragger>(log_);
  UiFixture::Box(list, "A", {0, 100}, {300, 100}).AddComponent<UiEventRecorder>("a", log_);
  UiFixture::Box(list, "B", {0, -100}, {300, 100}).AddComponent<UiEventRecorder>("b", log_);

  // A small wobble under the threshold is still a click.
  ui_.Down({0, 100});
  ui_.Move({4, 103});
  ui_.Up({4, 103});
  EXPECT_EQ(Take(), (Log{"a:down", "a:up", "a:click"}));

  // Released over another button: up, no click.
  ui_.Down({0, 100});
  ui_.Up({0, -100});
  EXPECT_EQ(Take(), (Log{"a:down", "a:up"}));

  // A drag that starts on a button goes to the list; the button is let go at once.
  ui_.Down({0, 100});
  ui_.Move({0, 130});
  ui_.Move({0, 160});
  ui_.Up({0, 100});
  EXPECT_EQ(Take(), (Log{"a:down", "a:up", "begin-drag", "drag", "drag", "end-drag"}));
}

TEST_F(UiEvents, ButtonClicksOnlyWhileInteractable) {
  GameObject& canvas = ui_.MakeCanvas("Canvas");
  GameObject& obj = UiFixture::Box(canvas, "Play", {0, 0}, {300, 120});
  auto& button = obj.AddComponent<engine::Button>();
  auto& image = *obj.GetComponent<engine::UiImage>();
  button.SetColors({255, 255, 255, 255}, {200, 200, 200, 255}, {128, 128, 128, 200});
  int clicks = 0;
  auto sub = button.OnClick.Subscribe([&] { ++clicks; });

  ui_.Down({0, 0});
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(image.Tint(), (engine::Color{200, 200, 200, 255}));
  ui_.App().Step(10);
  EXPECT_NEAR(obj.GetTransform().localScale.x, button.PressScale(), 1e-3f);  // press feedback
  ui_.Up({0, 0});
  EXPECT_EQ(clicks, 1);
  ui_.App().Step(10);
  EXPECT_FLOAT_EQ(obj.GetTransform().localScale.x, 1.0f);
  EXPECT_EQ(image.Tint(), (engine::Color{255, 255, 255, 255}));

  button.SetInteractable(false);
  EXPECT_EQ(image.Tint(), (engine::Color{128, 128, 128, 200}));
  ui_.Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(obj.GetTransform().localScale.x, 1.0f);

  // A canvas group that is not interactable locks every button below it.
  button.SetInteractable(true);
  canvas.AddComponent<engine::CanvasGroup>().SetInteractable(false);
  ui_.Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  canvas.GetComponent<engine::CanvasGroup>()->SetInteractable(true);
  ui_.Tap({0, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, ToggleAndSliderFollowThePointer) {
  GameObject& canvas = ui_.MakeCanvas("Canvas");
  GameObject& tObj = UiFixture::Box(canvas, "Sound", {0, 300}, {120, 120});
  GameObject& check = UiFixture::Box(tObj, "Check", {0, 0}, {80, 80});
  auto& toggle = tObj.AddComponent<engine::Toggle>();
  toggle.SetGraphic(&check);
  std::vector<bool> values;
  auto sub = toggle.OnValueChanged.Subscribe([&](bool v) { values.push_back(v); });
  EXPECT_FALSE(check.ActiveSelf());
  ui_.Tap({0, 300});
  ui_.Tap({0, 300});
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  EXPECT_FALSE(check.ActiveSelf());

  GameObject& sObj = UiFixture::Box(canvas, "Volume", {0, -300}, {800, 60});
  GameObject& fill = UiFixture::Box(sObj, "Fill", {}, {});
  fill.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {0, 1});
  auto& slider = sObj.AddComponent<engine::Slider>();
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);
  slider.SetFillRect(fill.GetComponent<engine::RectTransform>());
  ui_.Down({-200, -300});                 // a quarter of the way
  EXPECT_FLOAT_EQ(slider.Value(), 3.0f);  // 2.5 rounded to the nearest whole number (even)
  ui_.Move({200, -300});
  ui_.Move({900, -300});  // beyond the end: clamped
  ui_.Up({900, -300});
  EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
  EXPECT_FLOAT_EQ(fill.GetComponent<engine::RectTransform>()->AnchorMax().x, 1.0f);
}

TEST_F(UiEvents, InputFieldTypesPrintableKeysAtTheCaret) {
  GameObject& canvas = ui_.MakeCanvas("Canvas");
  GameObject& fieldObj = UiFixture::Box(canvas, "Name", {0, 0}, {600, 100});
  GameObject& label = UiFixture::Box(fieldObj, "Text", {0, 0}, {560, 80}, false);
  auto& text = label.AddComponent<engine::UiText>();
  GameObject& placeholder = UiFixture::Box(fieldObj, "Placeholder", {0, 0}, {560, 80}, false);
  auto& field = fieldObj.AddComponent<engine::InputField>();
  field.SetTextComponent(&text);
  field.SetPlaceholder(&placeholder);
  field.SetCharacterLimit(8);
  std::vector<std::string> ended;
  auto sub = field.OnEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });

  namespace keys = engine::keys;
  ui_.Key('a');  // not focused yet: ignored
  EXPECT_EQ(field.Text(), "");
  ui_.Tap({0, 0});
  EXPECT_TRUE(field.IsFocused());
  ui_.Key(keys::LeftShift);
  ui_.Key('j');
  ui_.Key('1');
  ui_.Key(keys::LeftShift, false);
  for (int k : {'o', 'e', ' ', '-', '2'}) ui_.Key(k);
  EXPECT_EQ(field.Text(), "J!oe -2");
  EXPECT_EQ(text.Text(), "J!oe -2");
  EXPECT_FALSE(placeholder.ActiveSelf());
  EXPECT_EQ(text.Caret(), std::optional<std::size_t>(7));

  ui_.Key(keys::Backspace);
  ui_.Key(keys::Home);
  ui_.Key(keys::Right);
  ui_.Key(keys::Delete);  // removes "!"
  ui_.Key(keys::End);
  for (int k : {'x', 'y', 'z', 'w'}) ui_.Key(k);  // the limit of 8 stops the last
  EXPECT_EQ(field.Text(), "Joe -xyz");
  ui_.Key(0x40000058 + 100);  // a key that types nothing
  EXPECT_EQ(field.Text(), "Joe -xyz");

  ui_.Key(keys::Return);
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Joe -xyz"}));
  ui_.Key('q');
  EXPECT_EQ(field.Text(), "Joe -xyz");

  // A tap elsewhere ends the edit too.
  ui_.Tap({0, 0});
  EXPECT_TRUE(field.IsFocused());
  ui_.Tap({0, 700});
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ended.size(), 2u);
  field.SetText("");
  EXPECT_TRUE(placeholder.ActiveSelf());
}

class ScrollTest : public UiEvents {
 protected:
  void SetUp() override {
    GameObject& canvas = ui_.MakeCanvas("Canvas");
    viewport_ = &UiFixture::Box(canvas, "Viewport", {0, 0}, {600, 1000});
    viewport_->AddComponent<engine::UiRectMask>();
    GameObject& content = UiFixture::Box(*viewport_, "Content", {}, {600, 0}, false);
    auto& crt = *content.GetComponent<engine::RectTransform>();
    crt.ApplyPreset("stretch-top");
    crt.SetSizeDelta({0, 0});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetFit(false, true);
    column.SetControlChildSize(true, false);
    for (int i = 0; i < 20; ++i) UiFixture::Box(content, "Row" + std::to_string(i), {}, {0, 100});  // 2000 tall
    scroll_ = &viewport_->AddComponent<engine::ScrollView>();
    scroll_->SetContent(&crt);
    content_ = &crt;
    ui_.App().Step(1);             // before any layout: nothing moves
    ui_.Events().Raycast({0, 0});  // lays the canvas out, as a drawn frame would
  }
  float ContentTop() const {
    return content_->Owner().GetTransform().localPosition.y + content_->GetRect().y + content_->GetRect().height;
  }
  void Drag(float fromY, float toY, int steps) {
    ui_.Down({0, fromY});
    for (int i = 1; i <= steps; ++i)
      ui_.Move({0, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps)});
    ui_.Up({0, toY});
  }
  GameObject* viewport_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
  engine::RectTransform* content_ = nullptr;
};

TEST_F(ScrollTest, DraggingIsClampedToTheContent) {
  scroll_->SetInertia(false);
  EXPECT_FLOAT_EQ(ContentTop(), 500.0f);
  EXPECT_FLOAT_EQ(scroll_->NormalizedPosition().y, 1.0f);

  Drag(-300, 100, 4);  // 400 up: the list scrolls by 400
  EXPECT_FLOAT_EQ(ContentTop(), 900.0f);
  EXPECT_NEAR(scroll_->NormalizedPosition().y, 0.6f, 1e-4f);

  Drag(-400, 400, 8);  // 800 more, but only 600 are left
  EXPECT_FLOAT_EQ(ContentTop(), 1500.0f);
  EXPECT_FLOAT_EQ(scroll_->NormalizedPosition().y, 0.0f);

  Drag(0, -2000, 5);  // far down: stops at the top
  EXPECT_FLOAT_EQ(ContentTop(), 500.0f);

  // Horizontal drags do nothing to a vertical list.
  ui_.Down({0, 0});
  ui_.Move({250, 0});
  ui_.Up({250, 0});
  EXPECT_FLOAT_EQ(content_->Owner().GetTransform().localPosition.x, 0.0f);

  // Rows scrolled out of the viewport cannot be tapped.
  std::vector<std::string> log;
  viewport_->Find("Content/Row0")->AddComponent<UiEventRecorder>("row0", log);
  scroll_->SetNormalizedPosition({0, 0});
  ui_.Tap({0, 550});  // where row 0 would be, above the viewport
  EXPECT_TRUE(log.empty());
}

TEST_F(ScrollTest, InertiaGlidesOnAndStopsAtTheEnd) {
  Drag(-300, 0, 6);  // a quick flick of 300 over 6 frames
  const float released = ContentTop();
  EXPECT_GT(scroll_->Velocity().y, 0.0f);
  ui_.App().Step(10);
  const float glided = ContentTop();
  EXPECT_GT(glided, released);
  ui_.App().Step(600);
  EXPECT_FLOAT_EQ(scroll_->Velocity().y, 0.0f);
  EXPECT_LE(ContentTop(), 1500.0f);

  // Growing content is kept inside; shrinking it below the viewport pins it to the top.
  GameObject& content = content_->Owner();
  for (std::size_t i = content.ChildCount(); i-- > 2;) content.Child(i)->SetActive(false);
  ui_.App().Step(1);
  ui_.Events().Raycast({0, 0});  // lays out
  ui_.App().Step(1);
  EXPECT_FLOAT_EQ(ContentTop(), 500.0f);
}

TEST_F(UiEvents, DropdownOpensAListAndChoosesAnOption) {
  GameObject& canvas = ui_.MakeCanvas("Canvas");
  GameObject& obj = UiFixture::Box(canvas, "Language", {0, 0}, {400, 100});
  GameObject& caption = UiFixture::Box(obj, "Caption", {0, 0}, {360, 80}, false);
  auto& text = caption.AddComponent<engine::UiText>();
  auto& dropdown = obj.AddComponent<engine::Dropdown>();
  dropdown.SetCaptionText(&text);
  dropdown.SetOptions({"English", "Deutsch", "Français"});
  std::vector<int> chosen;
  auto sub = dropdown.OnValueChanged.Subscribe([&](int v) { chosen.push_back(v); });
  EXPECT_EQ(text.Text(), "English");

  ui_.Tap({0, 0});
  ASSERT_TRUE(dropdown.IsExpanded());
  // The list hangs below: 16 of padding, then rows of 96; the second row's middle.
  ui_.Tap({0, -50 - 16 - 96 - 48});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_EQ(text.Text(), "Deutsch");
  EXPECT_EQ(chosen, (std::vector<int>{1}));

  // A tap outside the open list closes it without a choice.
  ui_.Tap({0, 0});
  ASSERT_TRUE(dropdown.IsExpanded());
  ui_.Tap({0, 800});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace
