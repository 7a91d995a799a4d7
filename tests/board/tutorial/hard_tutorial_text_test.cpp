// The tutorial's text box on the shipped template: a canvas of its own, fitted as the
// tutorial-text canvases are.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/tutorial/presentation/hard_tutorial_views.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_templates.h"
#include "fakes/game_view.h"
#include "fakes/texts.h"
#include "ui/animations/animation_components.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/front_blockers/front_screen_blockers.h"
#include "ui/windows/windows_installer.h"

namespace {

// Shows one tutorial line through a lazily built view, then checks that the box keeps its own
// canvas under the scene root and takes the match of its own canvas type. Two stubs feed the text
// object. One answers 0.25 for HardTutorialText and 0.75 for other types, so a canvas fitted as
// another type fails the last check; the other has no placements to give.
struct TextCanvasMatch : ui::ICanvasMatch {
  float GetCanvasScalerMatch(ui::ECanvasType type) const override {
    return type == ui::ECanvasType::HardTutorialText ? 0.25f : 0.75f;
  }
};

// Both lookups answer null, so the position passed to Show is the only one the test supplies.
struct NoPlacements : board::IHardTutorialSettings {
  const board::IHardTutorialSettingsData* GetOffsetForLevel(contracts::EHardTutorialType, int) const override {
    return nullptr;
  }
  const board::IHardTutorialSettingsData* GetOffsetForLevel(const std::string&, int) const override { return nullptr; }
};

TEST(HardTutorialText, TheTextBoxStandsOnACanvasOfItsOwnWithTheTutorialTextsMatch) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  fakes::UseGameLayers(templates);
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  ui::RegisterUiAnimationComponents(templates);
  ui::RegisterFrontScreenBlockerComponents(templates);
  board::RegisterHardTutorialComponents(templates);
  auto& root = app.GetScene().CreateObject("Scene");
  // The factory holds templates and root by reference; both are declared earlier and so outlive
  // the lazy view.
  ui::LazyView<board::HardTutorialTextView> lazy([&]() -> board::HardTutorialTextView& {
    return ui::InstantiateTemplateView<board::HardTutorialTextView>(templates, board::kHardTutorialTextTemplate, root);
  });
  TextCanvasMatch match;
  NoPlacements placements;
  fakes::Texts texts;
  board::HardTutorialText text(lazy, match, placements, texts);
  text.Show("Swap to match three", {0.5f, 0.5f}, false);
  app.Step(30);
  // The result is dereferenced unchecked, so the view must have been built by now, during Show or
  // the frames after it.
  auto& view = *lazy.TryGet();
  EXPECT_TRUE(view.IsShown());
  EXPECT_EQ(view.Text(), "Swap to match three");
  EXPECT_EQ(&view.Canvas(), view.Owner().GetComponent<engine::Canvas>()) << "the box's own canvas";
  EXPECT_EQ(view.Owner().Parent(), &root) << "not moved under another canvas";
  EXPECT_FLOAT_EQ(view.Canvas().MatchWidthOrHeight(), 0.25f);
  text.Dispose();
}

}  // namespace
