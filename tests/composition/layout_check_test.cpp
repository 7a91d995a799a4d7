#include "composition/layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "composition/features.h"
#include "engine/render/renderable.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/competition/home/presentation/competition_leaderboard.h"
#include "events/competition/home/presentation/competition_widgets.h"
#include "events/duck/presentation/duck_views.h"
#include "events/story_progress/presentation/story_progress_views.h"
#include "ui/sorting_layers.h"
#include "ui/windows/view_animation.h"
#include "ui/windows/window_base.h"

namespace {

using engine::GameObject;
using engine::Vec2;

struct LayoutTexture : engine::RenderTexture {
  LayoutTexture(int w, int h) {
    width = w;
    height = h;
  }
};

// A fixed-width stand-in for the font: a character is half as wide as the size.
class LayoutRenderer : public engine::IRenderer {
 public:
  int OutputWidth() const override { return 1080; }
  int OutputHeight() const override { return 1920; }
  void Clear(engine::Color) override {}
  const engine::RenderTexture* GetTexture(std::string_view) override { return Keep(160, 160); }
  const engine::RenderTexture* GetText(const engine::TextRaster& r) override {
    if (r.text.empty()) return nullptr;
    return Keep(static_cast<int>(r.text.size()) * r.pixelSize / 2, r.pixelSize);
  }
  void DrawGeometry(const engine::RenderTexture*, const engine::RenderVertex*, int, const int*, int) override {}

 private:
  const engine::RenderTexture* Keep(int w, int h) {
    textures_.push_back(std::make_unique<LayoutTexture>(w, h));
    return textures_.back().get();
  }
  std::vector<std::unique_ptr<LayoutTexture>> textures_;
};

// A window on a 1080 x 1920 screen: its frame a 600 x 400 panel in the middle (screen
// x 240..840, y 760..1160), its title on a ribbon astride the frame's top edge.
struct LayoutWindow {
  LayoutWindow() : scene_(clock_), canvas_(scene_.CreateObject("Canvas")) {
    scene_.SetDefaultView({Vec2{1080, 1920}});
    canvas_.AddComponent<engine::Canvas>();
    window_ = &Box(canvas_, "Reward", {0, 0}, {1080, 1920});
    window_->AddComponent<ui::WindowAnimation>();
    panel_ = &Box(*window_, "Panel", {0, 0}, {600, 400});
    panel_->AddComponent<engine::UiImage>("sprites/ui/panel");
    GameObject& ribbon = Box(*panel_, "Ribbon", {0, 210}, {700, 120});
    ribbon.AddComponent<engine::UiImage>("sprites/ui/ribbon");
    Text(ribbon, "HeaderText", {0, 0}, {500, 80}, "Well done!");
    Text(*panel_, "Message", {0, 0}, {500, 80}, "Fits well");
  }

  GameObject& Box(GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return o;
  }
  engine::UiText& Text(GameObject& parent, const char* name, Vec2 pos, Vec2 size, const char* text) {
    auto& label = Box(parent, name, pos, size).AddComponent<engine::UiText>(text);
    label.Format().fontSize = 40;
    label.SetWrap(false);
    return label;
  }
  std::vector<std::string> Problems() {
    engine::DrawScene(scene_, renderer_);
    return composition::LayoutProblems(scene_);
  }

  engine::FrameClock clock_;
  engine::Scene scene_;
  GameObject& canvas_;
  GameObject* window_ = nullptr;
  GameObject* panel_ = nullptr;
  LayoutRenderer renderer_;
};

TEST(LayoutCheck, AWholeWindowPassesWithItsRibbonOverTheFrame) {
  LayoutWindow t;
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

TEST(LayoutCheck, NamesEachFaultWithItsWidgetAndWindow) {
  struct Case {
    const char* what;
    std::function<void(LayoutWindow&)> make;
    const char* fault;  // the start of the one line expected
  };
  const Case cases[] = {
      {"a text longer than its box",
       [](LayoutWindow& t) {
         t.Text(*t.panel_, "Long", {0, -100}, {200, 60}, "A text far too long");
       },
       "--check-layout: Reward/Panel/Long (window Reward) text 'A text far too long' is cut by its box"},
      {"a text that fits its box but stands past the frame",
       [](LayoutWindow& t) {
         t.Text(*t.panel_, "Below", {0, -260}, {300, 60}, "Too low");
       },
       "--check-layout: Reward/Panel/Below (window Reward) text 'Too low' runs past the window's frame"},
      {"a row of three chips wider than the frame",
       [](LayoutWindow& t) {
         GameObject& row = t.Box(*t.panel_, "RewardParent", {0, -50}, {560, 160});
         auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
         group.SetChildAlignment(engine::TextAnchor::MiddleCenter);
         group.SetSpacing(20);
         for (const char* chip : {"Coins", "Keys", "Trophy"}) t.Box(row, chip, {0, 0}, {240, 160});
       },
       "--check-layout: Reward/Panel/RewardParent/Coins (window Reward) item lies outside the window's frame"},
      {"a widget partly off the screen",
       [](LayoutWindow& t) {
         t.Box(*t.window_, "Badge", {560, 0}, {100, 100}).AddComponent<engine::UiImage>("b");
       },
       "--check-layout: Reward/Badge (window Reward) lies partly off the screen"},
  };
  for (const Case& c : cases) {
    LayoutWindow window;
    c.make(window);
    const auto problems = window.Problems();
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_EQ(problems.front().rfind(c.fault, 0), 0u) << c.what << ": " << problems.front();
  }
}

TEST(LayoutCheck, AListInAMaskIsJudgedByItsMaskAShrinkingTextAndAFadedWindowNotAtAll) {
  LayoutWindow t;
  GameObject& viewport = t.Box(*t.panel_, "Viewport", {0, -120}, {500, 150});
  viewport.AddComponent<engine::UiRectMask>();
  GameObject& list = t.Box(viewport, "Content", {0, -300}, {500, 800});
  auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
  column.SetSpacing(10);
  for (int i = 0; i < 6; ++i) t.Text(list, "Row", {0, 0}, {480, 120}, "Row");
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});

  // A button shrinking away (a hide clip's scale) is on its way out: its text is not judged.
  engine::UiText& shrinking = t.Text(*t.panel_, "Long", {0, -100}, {200, 60}, "A text far too long");
  shrinking.Owner().GetTransform().localScale = {0.3f, 0.3f, 1.0f};
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
  shrinking.Owner().GetTransform().localScale = {1.0f, 1.0f, 1.0f};
  ASSERT_FALSE(t.Problems().empty());
  t.window_->AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// What stands beside the windows, as shipped: the counters, a speech bubble, a tutorial's
// text box and arrow, a flying reward, over the window of the fixture above.
struct LayoutLayers : LayoutWindow {
  LayoutLayers() : templates_(std::string(DINER_CONTENT_DIR) + "/templates") {
    templates_.SetSortingLayers(ui::SortingLayers::Table());
    composition::RegisterGameComponents(templates_, features_);
    coins_ = &templates_.Instantiate("ui/panels/coins_panel", canvas_);
  }
  GameObject& Add(const char* name) { return templates_.Instantiate(name, canvas_); }
  static engine::RectTransform& Rect(GameObject& o) { return *o.GetComponent<engine::RectTransform>(); }
  // `o` stands where `target` stands.
  static void PlaceOver(GameObject& o, GameObject& target, Vec2 offset = {}) {
    engine::RectTransform& to = Rect(target);
    engine::RectTransform& from = Rect(o);
    from.SetAnchors(to.AnchorMin(), to.AnchorMax());
    from.SetPivot(to.Pivot());
    from.SetAnchoredPosition(to.AnchoredPosition() + offset);
  }
  // A speech bubble's middle balloon saying `text`, on `canvas` (the window's unless given).
  GameObject& Bubble(const char* text, GameObject* canvas = nullptr) {
    GameObject& bubble = templates_.Instantiate("meta/speech/bubble_dialog", canvas ? *canvas : canvas_);
    Rect(bubble).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    GameObject& center = *bubble.FindDeep("Center");
    center.SetActive(true);
    center.FindDeep("Text")->GetComponent<engine::UiText>()->SetText(text);
    return bubble;
  }
  // A tutorial's text box, faded in, saying `text`.
  GameObject& TutorialText(const std::string& text) {
    GameObject& box = Add("board/tutorial/hard_tutorial_text");
    box.GetComponent<engine::CanvasGroup>()->SetAlpha(1.0f);
    box.FindDeep("Text")->GetComponent<engine::UiText>()->SetText(text);
    return box;
  }

  composition::FeatureList features_ = composition::GameFeatures();
  engine::TemplateLibrary templates_;
  GameObject* coins_ = nullptr;
};

TEST(LayoutCheck, TheCountersABubbleATutorialAndAFlyingRewardPassWhereTheyStand) {
  LayoutLayers t;
  // A bubble's longest lines shrink into it.
  t.Rect(t.Bubble("So much dust... Let's start with the boxes by the door!")).SetAnchoredPosition({-300, 700});
  t.Rect(t.TutorialText("Swap two")).SetAnchoredPosition({0, -600});
  t.Rect(t.Add("meta/tutorials/arrow")).SetAnchoredPosition({0, -400});
  t.Rect(t.Add("ui/rewards/reward_item")).SetAnchoredPosition({0, 500});
  // Another on its way to its counter, passing over the window's text.
  t.Add("ui/rewards/reward_item");
  // A confirmation over the window hides it by design.
  GameObject& confirm = t.Box(t.canvas_, "Confirm", {0, 0}, {700, 500});
  confirm.AddComponent<engine::UiImage>("sprites/ui/panel");
  confirm.AddComponent<ui::WindowAnimation>();
  // The journal button in its corner, its glow lit: the glow stays on the screen.
  t.Add("meta/ui/journal/quests_panel").FindDeep("HighLight")->SetActive(true);
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// A tutorial's box drawn over a window's frame, clear of its texts, hides nothing: the
// tutorials, bubbles and flying rewards stand above every window.
TEST(LayoutCheck, ATutorialOverAWindowsFrameClearOfItsTextsPasses) {
  LayoutLayers t;
  t.Rect(t.TutorialText("Tap the gift")).SetAnchoredPosition({0, -170});
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
  t.Rect(t.TutorialText("Tap the gift")).SetAnchoredPosition({0, 0});
  EXPECT_FALSE(t.Problems().empty()) << "over the window's text it is a fault";
}

// The counters of the window coming back show as the switch begins, under the window
// still playing its close clip: that window is on its way out.
TEST(LayoutCheck, ACounterUnderAClosingWindowsTitlePasses) {
  struct HeldClip : ui::IViewAnimation {
    bool HasClip(const std::string&) const override { return true; }
    void Play(const std::string&, std::function<void()>) override {}
    bool IsPlaying() const override { return true; }
  } clip;
  LayoutLayers t;
  t.Rect(*t.coins_).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.Rect(*t.coins_).SetAnchoredPosition({200, 210});
  const auto open = t.Problems();
  ASSERT_TRUE(std::any_of(open.begin(), open.end(),
                          [](const std::string& line) { return line.find("HeaderText") != std::string::npos; }))
      << "over an open window's title it is a fault: " << ::testing::PrintToString(open);
  auto& animation = *t.window_->GetComponent<ui::WindowAnimation>();
  animation.SetAnimation(&clip);
  animation.PlayClose(nullptr, ui::EWindowType::MainWindow);
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The speech bubbles have a canvas of their own under the interface's: a window opened
// while a bubble shows covers it, its title on the bubble too, as it covers a window under
// it. The same bubble on a canvas above the window's fights with the title.
TEST(LayoutCheck, AWindowOverTheWorldsSpeechBubbleCoversIt) {
  for (const int bubbleOrder : {0, 2}) {
    LayoutLayers t;
    t.canvas_.GetComponent<engine::Canvas>()->SetSortingOrder(1);
    GameObject& world = t.scene_.CreateObject("BubbleCanvas");
    world.AddComponent<engine::Canvas>().SetSortingOrder(bubbleOrder);
    // On the window's title, on the ribbon astride the frame's top edge.
    t.Rect(t.Bubble("You're on fire!", &world)).SetAnchoredPosition({0, 210});
    const auto problems = t.Problems();
    if (bubbleOrder == 0) {
      EXPECT_EQ(problems, std::vector<std::string>{}) << "a bubble under the window";
    } else {
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                              [](const std::string& line) {
                                return line.find("HeaderText") != std::string::npos &&
                                       line.find("bubble BubbleDialog") != std::string::npos;
                              }))
          << "a bubble over the window: " << ::testing::PrintToString(problems);
    }
  }
}

TEST(LayoutCheck, NamesEachFaultOfTheLayersBesideTheWindows) {
  struct Case {
    const char* what;
    std::function<void(LayoutLayers&)> make;
    const char* fault;      // the start of one of the lines expected
    const char* also = "";  // and what else that line says
  };
  const Case cases[] = {
      {"a counter partly off the screen",
       [](LayoutLayers& t) {
         t.Rect(*t.coins_).SetAnchoredPosition({700, -110});
       },
       "--check-layout: CoinsPanel (panel CoinsPanel) lies partly off the screen"},
      {"a counter's amount too long for its box",
       [](LayoutLayers& t) {
         t.coins_->FindDeep("Coins")->GetComponent<engine::UiText>()->SetText("2000000000 coins and more");
       },
       "--check-layout: CoinsPanel/Coins (panel CoinsPanel) text '2000000000 coins and more' is cut by its box"},
      {"a speech bubble under a counter",
       [](LayoutLayers& t) {
         t.PlaceOver(t.Bubble("Coffee?"), *t.coins_, {0, -100});
       },
       "--check-layout: BubbleDialog/Center/Text (bubble BubbleDialog) text 'Coffee?'",
       "overlaps the panel CoinsPanel"},
      {"a counter under a speech bubble",
       [](LayoutLayers& t) {
         t.PlaceOver(t.Bubble("Coffee?"), *t.coins_, {0, -100});
       },
       "--check-layout: CoinsPanel/Coins (panel CoinsPanel) text ", "overlaps the bubble BubbleDialog"},
      {"a tutorial box over a window's text", [](LayoutLayers& t) { t.TutorialText("Swap two"); },
       "--check-layout: Reward/Panel/Message (window Reward) text 'Fits well'",
       "overlaps the tutorial HardTutorialText"},
      {"a tutorial text too long for its box",
       [](LayoutLayers& t) {
         std::string text = "Swap";
         for (int i = 0; i < 40; ++i) text += " two chips in a row";
         t.Rect(t.TutorialText(text)).SetAnchoredPosition({0, -600});
       },
       "--check-layout: HardTutorialText/Box/Text (tutorial HardTutorialText) text 'Swap two chips",
       "is cut by its box"},
      {"a tutorial arrow partly off the screen",
       [](LayoutLayers& t) {
         t.Rect(t.Add("meta/tutorials/arrow")).SetAnchoredPosition({0, -960});
       },
       "--check-layout: HardTutorialArrow (tutorial HardTutorialArrow) lies partly off the screen"},
      {"two tool tips of one panel on each other",
       [](LayoutLayers& t) {
         GameObject& tools = t.Add("board/tools/tool_panel");
         for (const char* tool : {"Tongs", "Hammer"}) {
           GameObject& tip = *tools.FindDeep(tool)->FindDeep("TipAnimation");
           tip.SetActive(true);
           tip.GetComponent<engine::CanvasGroup>()->SetAlpha(1.0f);
           tip.FindDeep("TipText")->GetComponent<engine::UiText>()->SetText("Opens at level 12");
         }
       },
       "--check-layout: ToolPanel/Tongs/TipAnimation/TipText (panel ToolPanel) text 'Opens at level 12'",
       "ToolPanel/Hammer/TipAnimation"},
      {"the intro's skip label too long for its button",
       [](LayoutLayers& t) {
         // Shown as the clip starts.
         GameObject& skip = *t.Add("ui/preloader/intro").FindDeep("SkipButton");
         skip.SetActive(true);
         skip.FindDeep("Label")->GetComponent<engine::UiText>()->SetText("Skip the whole intro");
       },
       "--check-layout: Intro/SkipButton/Label (intro Intro) text 'Skip the whole intro' is cut by its box"},
      {"a building's hint over a counter",
       [](LayoutLayers& t) {
         GameObject& hint = t.Add("meta/interaction/interaction_text");
         hint.GetComponent<engine::CanvasGroup>()->SetAlpha(1.0f);
         hint.FindDeep("Label")->GetComponent<engine::UiText>()->SetText("Hold to change its design");
         t.PlaceOver(hint, *t.coins_, {0, -40});
       },
       "--check-layout: InteractionText/Tooltip/Label (hint InteractionText) text 'Hold to change its design'",
       "overlaps the panel CoinsPanel"},
      {"the extra-moves token's hint over a window's text",
       [](LayoutLayers& t) {
         GameObject& hint = t.Add("ui/windows/extra_moves_token_tutorial");
         t.Rect(*hint.FindDeep("Bubble")).SetAnchoredPosition({0, 795});
       },
       "--check-layout: Reward/Panel/Message (window Reward) text 'Fits well'",
       "overlaps the tutorial ExtraMovesTokenTutorial"},
      {"a flying reward partly off the screen",
       [](LayoutLayers& t) {
         t.Rect(t.Add("ui/rewards/reward_item")).SetAnchoredPosition({-540, 500});
       },
       "--check-layout: RewardItem/Icon (reward RewardItem) lies partly off the screen"},
  };
  for (const Case& c : cases) {
    LayoutLayers layers;
    c.make(layers);
    const auto problems = layers.Problems();
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
      return line.rfind(c.fault, 0) == 0 && line.find(c.also) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.what << ": " << ::testing::PrintToString(problems);
  }
}

// The level-reward window as shipped, paying one to four rows at once (coins and the
// events' chips): the row shrinks them together, so every chip stays inside the frame.
TEST(LayoutCheck, TheLevelRewardRowFitsItsWindowAtOneToFourChips) {
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  templates.SetSortingLayers(ui::SortingLayers::Table());
  const auto features = composition::GameFeatures();
  composition::RegisterGameComponents(templates, features);
  for (int chips = 1; chips <= 4; ++chips) {
    engine::FrameClock clock;
    engine::Scene scene(clock);
    scene.SetDefaultView({Vec2{1080, 1920}});
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& window = templates.Instantiate("ui/windows/level_reward", canvas);
    GameObject* row = window.FindDeep("RewardParent");
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < chips; ++i) {
      GameObject& chip = templates.Instantiate("ui/level_reward/reward_row", *row);
      chip.FindDeep("RewardText")->GetComponent<engine::UiText>()->SetText("+1500");
    }
    LayoutRenderer renderer;
    engine::DrawScene(scene, renderer);
    EXPECT_EQ(composition::LayoutProblems(scene), std::vector<std::string>{}) << chips << " chips";
  }
}

// The windows shown with the top counters (coins, stars, lives) stand below them: the
// counters a reward flies to stay in sight, and no counter lies under a window's ribbon
// title or frame, with room for the window's opening bounce.
TEST(TopCounters, TallWindowsStandBelowThem) {
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  templates.SetSortingLayers(ui::SortingLayers::Table());
  const auto features = composition::GameFeatures();
  composition::RegisterGameComponents(templates, features);
  // The events' views, which their installers register when their scenes are composed.
  events::RegisterCompetitionWidgetComponents(templates);
  events::RegisterCompetitionLeaderboardComponents(templates);
  events::RegisterDuckComponents(templates);
  events::RegisterStoryProgressComponents(templates);
  const char* const windows[] = {"meta/ui/journal/journal_window", "ui/battle_pass/main_window",
                                 "ui/competition/leaderboards_window", "ui/duck/window", "ui/story_progress/window"};
  // The opening bounce grows a window by about 3% about the screen's middle.
  constexpr float kBounce = 1.03f;
  for (const char* name : windows) {
    engine::FrameClock clock;
    engine::Scene scene(clock);
    scene.SetDefaultView({Vec2{1080, 1920}});
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    std::vector<GameObject*> counters;
    for (const char* counter : {"ui/panels/coins_panel", "ui/panels/stars_panel", "ui/panels/lives_panel"})
      counters.push_back(&templates.Instantiate(counter, canvas));
    GameObject& window = templates.Instantiate(name, canvas);
    LayoutRenderer renderer;
    engine::DrawScene(scene, renderer);
    const auto box = [](const GameObject& o) {
      const engine::Canvas& root = engine::FindCanvas(o)->RootCanvas();
      return engine::ScreenBounds(root.ObjectToScreen(o), o.GetComponent<engine::RectTransform>()->GetRect());
    };
    float countersBottom = 0.0f;
    for (const GameObject* counter : counters) countersBottom = std::max(countersBottom, box(*counter).y1);
    for (const char* part : {"Ribbon", "ButtonClose", "Panel"}) {
      const GameObject* object = window.FindDeep(part);
      ASSERT_NE(object, nullptr) << name << " " << part;
      const float top = 960.0f - (960.0f - box(*object).y0) * kBounce;
      EXPECT_GE(top, countersBottom) << name << " " << part;
    }
  }
}

}  // namespace
