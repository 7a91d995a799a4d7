/*
 * Drives the front blocker cards in a headless application, using the templates and settings under
 * DINER_CONTENT_DIR. The fixture registers layers and component types, instantiates the canvas,
 * and then sets up a factory that makes a card from an id and a builder that parents the card to
 * the canvas and writes its title. Tests pass cards from one to the other and advance animation
 * with explicit Step calls. Two tests stand outside the fixture: one binds a card built by hand,
 * the other feeds JSON to the settings reader.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/localization/localization.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_animator.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "fakes/game_view.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/front_blockers/front_screen_blockers.h"
#include "ui/ui_installers.h"
#include "ui/windows/template_view.h"

namespace {

using namespace ui;

struct FakeLocalization : contracts::ILocalization {
  std::string Get(std::string_view key) const override {
    auto it = texts.find(std::string(key));
    // A missing key comes back marked rather than failing: "FrontBlocker_NewDay" gives
    // "#FrontBlocker_NewDay#" once the map is empty, so a failed lookup shows up in the title.
    return it == texts.end() ? "#" + std::string(key) + "#" : it->second;
  }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string& l) override { language = l; }
  std::map<std::string, std::string> texts{{"FrontBlocker_NewDay", "A Brand New Day"}};
  std::string language = "en";
};

struct ScreenBlockerMatch : ICanvasMatch {
  float GetCanvasScalerMatch(ECanvasType type) const override {
    return type == ECanvasType::ScreenBlocker ? 0.9f : 0.1f;
  }
};

// The shipped canvas and cards.
struct FrontBlockersFixture : ::testing::Test {
  // Members are destroyed in reverse order, so the builder and factory go before the scene,
  // templates, localization and match they were constructed with. The canvas is a raw pointer to a
  // view living in the scene.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  FakeLocalization localization;
  ScreenBlockerMatch match;
  FrontBlockerCanvasView* canvas = nullptr;
  std::unique_ptr<FrontScreenBlockerViewFactory> factory;
  std::unique_ptr<FrontScreenBlockerViewBuilder> builder;

  void SetUp() override {
    // Layers and component types are registered first, because the canvas template is instantiated
    // right after them.
    fakes::UseGameLayers(templates);
    engine::RegisterUiComponents(templates);
    engine::RegisterAnimComponents(templates);
    RegisterCommonUIComponents(templates);
    canvas = &InstantiateTemplateView<FrontBlockerCanvasView>(templates, "ui/front_blockers/canvas", app.GetScene(),
                                                              nullptr);
    factory = std::make_unique<FrontScreenBlockerViewFactory>(
        templates, app.GetScene(),
        std::vector<FrontScreenBlockerViewData>{
            {"ui/front_blockers/new_day", EFrontScreenBlockerId::NewDay},
            {"ui/front_blockers/some_time_later", EFrontScreenBlockerId::SomeTimeLater}});
    // SomeTimeLater gets a template above but no title key here, which sets up the case where
    // Build keeps the template's own text.
    builder = std::make_unique<FrontScreenBlockerViewBuilder>(
        std::vector<FrontScreenBlockerLocalizationData>{{"FrontBlocker_NewDay", EFrontScreenBlockerId::NewDay}},
        localization, *canvas, match);
  }
  // Each call makes a new card, so two calls with the same id give two separate objects.
  FrontScreenBlockerView& Card(EFrontScreenBlockerId id) {
    auto* view = factory->CreateView(id);
    EXPECT_NE(view, nullptr);
    return *dynamic_cast<FrontScreenBlockerView*>(view);
  }
};

TEST_F(FrontBlockersFixture, BuildPlacesTheCardAndWritesItsLocalizedTitle) {
  builder->Initialize();
  EXPECT_FLOAT_EQ(canvas->Canvas()->MatchWidthOrHeight(), 0.9f) << "the screen-blocker kind's weight";

  auto& newDay = Card(EFrontScreenBlockerId::NewDay);
  builder->Build(newDay, EFrontScreenBlockerId::NewDay);
  EXPECT_EQ(newDay.Owner().Parent(), canvas->AttachPoint());
  // The title comes letter by letter, laid out whole from the first frame.
  ASSERT_NE(newDay.TitleAnimator(), nullptr);
  EXPECT_TRUE(newDay.TitleAnimator()->IsPlaying());
  // During the reveal the raw text carries markup around the title, so it differs from the plain
  // string while its stripped form already matches.
  EXPECT_NE(newDay.TitleText()->Text(), "A Brand New Day");
  EXPECT_EQ(engine::StripRichText(newDay.TitleText()->Text()), "A Brand New Day");
  // 120 steps of 0.02 are 2.4 seconds, enough for the reveal to end and leave the text free of
  // markup.
  app.Step(120, 0.02f);
  EXPECT_EQ(newDay.TitleText()->Text(), "A Brand New Day");

  auto& later = Card(EFrontScreenBlockerId::SomeTimeLater);
  // Copied before Build, so the later comparison is against what the template held.
  const std::string templateText = later.TitleText()->Text();
  builder->Build(later, EFrontScreenBlockerId::SomeTimeLater);
  EXPECT_EQ(later.Owner().Parent(), canvas->AttachPoint());
  EXPECT_EQ(later.TitleText()->Text(), templateText) << "an id without a key keeps the template's text";

  // The builder already exists when the map is emptied, so the marked key in the title shows that
  // the text is looked up during Build.
  localization.texts.clear();
  auto& unknown = Card(EFrontScreenBlockerId::NewDay);
  builder->Build(unknown, EFrontScreenBlockerId::NewDay);
  // Finish ends the reveal at once, so no frames need to be stepped before reading the plain text.
  unknown.TitleAnimator()->Finish();
  EXPECT_EQ(unknown.TitleText()->Text(), "#FrontBlocker_NewDay#");
}

TEST_F(FrontBlockersFixture, CardsShowAndHideWithTheirClipsAndGoOneByOne) {
  auto& first = Card(EFrontScreenBlockerId::NewDay);
  builder->Build(first, EFrontScreenBlockerId::NewDay);
  auto* group = first.Owner().GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "invisible until shown";
  first.PlayShow();
  EXPECT_TRUE(first.IsAnimationPlaying());
  // 60 steps of 0.02 are 1.2 seconds, longer than the show clip; the same span covers the hide
  // clip below.
  app.Step(60, 0.02f);
  EXPECT_FALSE(first.IsAnimationPlaying());
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

  // A second show without a hide leaves the first card in place; hiding the last one
  // removes only it.
  auto& second = Card(EFrontScreenBlockerId::NewDay);
  builder->Build(second, EFrontScreenBlockerId::NewDay);
  second.PlayShow();
  app.Step(60, 0.02f);
  second.PlayHide();
  EXPECT_TRUE(second.IsAnimationPlaying());
  app.Step(60, 0.02f);
  EXPECT_FALSE(second.IsAnimationPlaying());
  second.DestroyView();
  // Children are counted a frame after DestroyView, so the test does not require the removal to be
  // immediate.
  app.Step(1);
  ASSERT_EQ(canvas->AttachPoint()->ChildCount(), 1u);
  EXPECT_EQ(canvas->AttachPoint()->Child(0), &first.Owner());

  // The first card is still attached here, so an empty root list means the whole tree went.
  // Neither the canvas pointer nor the first card may be used afterwards.
  builder->Dispose();
  app.Step(1);
  EXPECT_TRUE(app.GetScene().Roots().empty()) << "the canvas goes with its cards";
}

TEST_F(FrontBlockersFixture, AnIdWithoutATemplateOrWithABrokenOneMakesNoCard) {
  FrontScreenBlockerViewFactory partial(templates, app.GetScene(),
                                        {{"ui/front_blockers/new_day", EFrontScreenBlockerId::NewDay}});
  EXPECT_EQ(partial.CreateView(EFrontScreenBlockerId::SomeTimeLater), nullptr);

  // Declared before the subscription, whose lambda captures it by reference, so it outlives the
  // handle.
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& message) {
    if (level == engine::LogLevel::Error) errors.push_back(message);
  });
  // Keeps the expected error off stderr; the subscriber still receives it, as the count of one
  // below shows.
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  // The canvas template has no card view on its root.
  FrontScreenBlockerViewFactory broken(templates, app.GetScene(),
                                       {{"ui/front_blockers/canvas", EFrontScreenBlockerId::NewDay}});
  EXPECT_EQ(broken.CreateView(EFrontScreenBlockerId::NewDay), nullptr);
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ui/front_blockers/canvas"), std::string::npos) << errors[0];
}

TEST(FrontBlockerCards, ACardWithoutItsClipOrTitleIsAClearTemplateError) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& card = app.GetScene().CreateObject("Card");
  // The player has no clips and the card has no title either. The expected message names the clip,
  // so BindView has to check clips before the title.
  card.AddComponent<engine::ClipPlayer>();
  auto& view = card.AddComponent<FrontScreenBlockerView>();
  try {
    view.BindView("ui/card");
    ADD_FAILURE() << "no error";
  } catch (const engine::TemplateError& e) {
    EXPECT_EQ(e.TemplateName(), "ui/card");
    EXPECT_NE(std::string(e.what()).find("no clip 'Show'"), std::string::npos) << e.what();
  }
}

TEST(FrontBlockerSettings, ReaderRefusesBadIdsAndReadsTheShippedFile) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Each text breaks one rule, and the expected problem is matched as a substring of the error.
  // The last id, 4294967297, is 2^32 + 1: cut to 32 bits it would become 1, the id used in other
  // cases, so the range must be checked before narrowing.
  for (const Case& c : std::vector<Case>{
           {R"({"_frontScreenBlockerViews": [{"_screenBlockerView": "a", "_screenBlockerId": 0}]})",
            "_frontScreenBlockerViews[0]._screenBlockerId: 0 names no front blocker"},
           {R"({"_frontScreenBlockerLocalizations": [{"_titleLocalizationKey": "a", "_screenBlockerId": 1},
                {"_titleLocalizationKey": "b", "_screenBlockerId": 1}]})",
            "listed twice"},
           {R"({"_frontScreenBlockerViews": [{"_screenBlockerId": 1}]})",
            "_frontScreenBlockerViews[0]._screenBlockerView: missing"},
           {R"({"_frontScreenBlockerViews": [{"_screenBlockerView": "a", "_screenBlockerId": 4294967297}]})",
            "_frontScreenBlockerViews[0]._screenBlockerId: number out of range"},
       }) {
    const auto read = ReadFrontScreenBlockerSettings(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.Error().Text().find(c.problem), std::string::npos) << read.Error().Text();
  }
  const auto shipped = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/ui/front_screen_blockers.json",
                                        ReadFrontScreenBlockerSettings);
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  // Adding or removing a card in the shipped JSON means changing this count.
  EXPECT_EQ(shipped->_frontScreenBlockerViews.size(), 2u);
}

}  // namespace
