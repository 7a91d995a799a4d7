// The goals panel on its shipped template: where each goal's slot sits in the flights'
// world, what a slot shows as its goal changes, the moves counter's shake, the layout
// per difficulty, and the builder that fills any list of goal slots.
#include "board/goals/presentation/goals_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/fakes/goal_panel_fakes.h"
#include "board/goals/level_goals.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/goals/presentation/goal_movement_effects.h"
#include "board/goals/presentation/goal_panel_view.h"
#include "board/goals/presentation/goal_presentation_installer.h"
#include "board/model/content_kinds.h"
#include "board/model/level_model.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "ui/animations/animation_components.h"
#include "ui/canvas/ui_camera.h"
#include "ui/sorting_layers.h"

namespace {

using namespace board;

// The name differs from the number on purpose of the checks: for 41 it is "QZ_41", while the
// panel's label must read "41". The number has to be set before the level starts, when the panel
// fills its label.
struct FakeLevelContext : ILevelContextProvider {
  ECoreType CoreType() const override { return ECoreType{}; }
  std::int32_t GetLevelNumber() override { return number; }
  std::string GetLevelName() override { return "QZ_" + std::to_string(number); }
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }
  std::int32_t number = 12;
};

struct FakeAttach : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

// The panel gets the stub's address and asks Source for the camera, which is null until MakeView
// has filled it in.
struct CameraStub : ui::IUICamera {
  engine::Camera* Source() override { return camera; }
  engine::Camera* camera = nullptr;
};

// Answers when the test says so, as an atlas that loads in a later frame.
struct LateIcons : IGoalIconProvider {
  // Nothing is answered here. Requests queue up in the order they were made, so a test picks one
  // by its index and can answer late or out of order.
  void GetSpriteAsync(EGoalType goal, SpriteCallback callback) override {
    pending.emplace_back(goal, std::move(callback));
  }
  std::vector<std::pair<EGoalType, SpriteCallback>> pending;
};

// The order of the list is kept, and it decides which slot a goal gets.
std::vector<GoalData> Goals(std::initializer_list<std::pair<EGoalType, std::int32_t>> goals) {
  std::vector<GoalData> out;
  for (const auto& [type, amount] : goals) out.push_back({type, amount});
  return out;
}

// The real panel, view, models and builder work together here; only the level context, attach
// settings and camera source are faked. StartLevel fills the models and tells the panel, which
// fills the view. After that the tests change the goal model and read the result off the slots.
class GoalsPanelTest : public ::testing::Test {
 protected:
  // The panel is made in the body, when the members it refers to exist, the view among them.
  GoalsPanelTest() {
    panel = std::make_unique<CoreLevelGoalsPanel>(*view, level, context, goals, builder, moves, animations, attach,
                                                  &camera);
  }

  // A 1080 x 1920 screen at the reference size, a board camera showing 16 world units
  // of height around (3, 4), and the panel on the canvas.
  CoreLevelGoalsPanelView* MakeView() {
    board::testing::RegisterGoalPresentationTemplates(templates);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::RectTransform>();
    // With the reference size equal to the screen, one canvas unit is one pixel, which keeps the
    // expected sizes easy to work out.
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    // Gives the canvas its size without a frame being drawn. The test for a canvas not drawn yet
    // leaves this call out.
    canvas.SetScreenSize(1080, 1920);
    auto& camObject = app.GetScene().CreateObject("BoardCamera");
    camera.camera = &camObject.AddComponent<engine::Camera>();
    camera.camera->SetOrthographicSize(8.0f);
    // Off the origin, so that a conversion which forgot the camera's position would miss the slots
    // by 3 and 4 units.
    camObject.GetTransform().localPosition = {3.0f, 4.0f, -10.0f};
    auto& made =
        ui::InstantiateTemplateView<CoreLevelGoalsPanelView>(templates, "board/goals/goals_panel", canvasObject);
    made.Owner().SetActive(true);
    return &made;
  }

  // Both models must be filled before OnLevelLoadingEnd, when the panel takes its layout, moves
  // and goals from them. It may be called again within a test, and the slots are then refilled.
  void StartLevel(ELevelDifficulty difficulty, std::vector<GoalData> list, std::int32_t movesLeft = 25) {
    LevelData data;
    data.Difficulty = difficulty;
    data.Moves = movesLeft;
    data.Goals = std::move(list);
    data.Frame = {{0, 0}};
    level.InitializeLevel(data);
    goals.InitializeLevel(data);
    panel->OnLevelLoadingEnd();
  }

  // Looks up the current layout on each call, so after a change of difficulty the same index means
  // a slot of the new layout. The index isn't checked.
  GoalView& Slot(std::size_t i) const { return *view->CurrentVariant().Goals()[i]; }
  bool Reacting(std::size_t i, const char* clip) const { return Slot(i).Reactions().IsPlaying(clip); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>(1080, 1920)};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& canvasObject = app.GetScene().CreateObject("UICanvas");
  CameraStub camera;
  // MakeView runs while the members are being initialised and uses app, templates, canvasObject
  // and camera. These have to stay declared above this line.
  CoreLevelGoalsPanelView* view = MakeView();
  LevelModel level;
  LevelGoalModel goals;
  FakeLevelContext context;
  BuiltinGoalIconProvider icons;
  LevelRemainingGoalsViewBuilder builder{icons, goals};
  // Box has a reaction of its own; the other kinds fall back to the first name.
  GoalPanelAnimationsDatabaseAsset animations{"GoalReaction", {{EGoalType::Box, "GoalReactionHeavy"}}};
  // The 3 is the highest count of moves that still shakes the plate.
  CoreLevelGoalsPanelViewMovesAnimator moves{*view, GoalPanelMovesAnimationConfig{3}};
  FakeAttach attach;
  // Declared last so that it is destroyed first, while the view, models and builder it refers to
  // are still there.
  std::unique_ptr<CoreLevelGoalsPanel> panel;
};

// The target is checked by two independent routes to screen pixels: the icon's rectangle through
// the canvas, and the panel's world point through the board camera. They agree only if the panel
// undoes the camera's transform correctly.
TEST_F(GoalsPanelTest, EachGoalAimsAtItsOwnSlotInTheFlightsWorld) {
  StartLevel(ELevelDifficulty::HARD, Goals({{EGoalType::ChipRed, 10}, {EGoalType::Box, 5}, {EGoalType::Jelly, 3}}));
  ASSERT_EQ(view->CurrentVariantIndex(), 1);
  const engine::Affine2 worldToScreen = engine::ViewMatrix(app.GetScene(), camera.camera, 1080, 1920);
  const struct {
    EGoalType goal;
    std::int32_t index;
  } cases[] = {{EGoalType::ChipRed, 0}, {EGoalType::Box, 1}, {EGoalType::Jelly, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.goal));
    EXPECT_EQ(panel->GetGoalIndex(c.goal), c.index);
    // The world point the icons fly to is drawn exactly over the slot's icon.
    const engine::Vec3 center = panel->GetGoalCenter(c.goal);
    auto* icon = Slot(static_cast<std::size_t>(c.index)).Owner().FindDeep("Icon");
    const auto* rect = icon->GetComponent<engine::RectTransform>();
    // No frame has been stepped, so the layout exists only because GetGoalCenter was asked above.
    // Moving that call below this check would break it.
    ASSERT_TRUE(rect->HasLayout()) << "asked before the first frame, the slot lays itself out";
    const engine::Vec2 onScreen =
        canvasObject.GetComponent<engine::Canvas>()->ObjectToScreen(*icon).Apply(rect->GetRect().Center());
    const engine::Vec2 drawn = worldToScreen.Apply({center.x, center.y});
    EXPECT_NEAR(drawn.x, onScreen.x, 0.01f);
    EXPECT_NEAR(drawn.y, onScreen.y, 0.01f);
    // 100 canvas units on a 1920 px screen that shows 16 world units.
    const engine::Vec3 size = panel->GetGoalWorldSize(c.goal);
    // 1920 px over 16 world units is 120 px a unit, so an icon of 100 canvas units measures 100 /
    // 120, about 0.83 units.
    EXPECT_NEAR(size.x, 100.0f / 120.0f, 1e-4f);
    EXPECT_NEAR(size.y, 100.0f / 120.0f, 1e-4f);
    EXPECT_EQ(size.z, 1.0f);
  }
  // Slots are distinct and in display order.
  EXPECT_LT(panel->GetGoalCenter(EGoalType::ChipRed).x, panel->GetGoalCenter(EGoalType::Box).x);
  EXPECT_LT(panel->GetGoalCenter(EGoalType::Box).x, panel->GetGoalCenter(EGoalType::Jelly).x);
  // A kind the level does not ask for counts past the goals and lands on the moves.
  EXPECT_EQ(panel->GetGoalIndex(EGoalType::Ice), 3);
  // With three goals in slots 0 to 2, a kind that isn't asked for gets index 3. It still gets a
  // usable point, that of the moves counter, but a width of 0 because it has no icon to measure.
  const engine::Vec3 stray = panel->GetGoalCenter(EGoalType::Ice);
  const engine::Vec3 movesAt = panel->MovesPosition();
  EXPECT_EQ(stray.x, movesAt.x);
  EXPECT_EQ(stray.y, movesAt.y);
  EXPECT_EQ(panel->GetGoalWorldSize(EGoalType::Ice).x, 0.0f);
}

// Headless, or before the first frame, no canvas has been drawn: the window's size
// stands in, so the icons aim where they will in the window.
TEST_F(GoalsPanelTest, ACanvasNotDrawnYetAimsAsTheDrawnOne) {
  auto& undrawn = app.GetScene().CreateObject("UndrawnCanvas");
  // No SetScreenSize here: the canvas knows its reference size but not the screen's. The platform
  // handed to SetScreen below supplies the same 1080 x 1920.
  undrawn.AddComponent<engine::Canvas>().SetReferenceResolution({1080.0f, 1920.0f});
  undrawn.AddComponent<engine::RectTransform>();
  auto& other = ui::InstantiateTemplateView<CoreLevelGoalsPanelView>(templates, "board/goals/goals_panel", undrawn);
  other.Owner().SetActive(true);
  other.SetScreen(&app.Platform());
  // Shares the models and the builder with the fixture's panel, so both show the same level and
  // differ only in their canvas.
  CoreLevelGoalsPanel second(other, level, context, goals, builder, moves, animations, attach, &camera);
  StartLevel(ELevelDifficulty::NORMAL, Goals({{EGoalType::Box, 5}, {EGoalType::Ice, 2}}));
  // StartLevel notifies only the fixture's panel; the second one needs its own call to pick a
  // layout and fill its slots.
  second.OnLevelLoadingEnd();
  for (EGoalType goal : {EGoalType::Box, EGoalType::Ice}) {
    EXPECT_NEAR(second.GetGoalCenter(goal).x, panel->GetGoalCenter(goal).x, 1e-4f);
    EXPECT_NEAR(second.GetGoalCenter(goal).y, panel->GetGoalCenter(goal).y, 1e-4f);
    EXPECT_NEAR(second.GetGoalWorldSize(goal).x, panel->GetGoalWorldSize(goal).x, 1e-4f);
  }
  EXPECT_NEAR(second.MovesPosition().y, panel->MovesPosition().y, 1e-4f);
}

TEST_F(GoalsPanelTest, ALevelStartShowsItsLayoutNumberMovesAndGoals) {
  const struct {
    ELevelDifficulty difficulty;
    // The layout's index. The fixture's view is reused, so each row has to switch away from the
    // layout of the row before, and the last one leaves index 0 for the check after the loop.
    std::int32_t variant;
  } cases[] = {{ELevelDifficulty::HARD, 1}, {ELevelDifficulty::EXPERT, 2}, {ELevelDifficulty::NORMAL, 0}};
  for (const auto& c : cases) {
    // Level number and moves differ per row, 41 and 22 for HARD against 42 and 23 for EXPERT, so a
    // text left over from an earlier start is noticed.
    context.number = 40 + c.variant;
    StartLevel(c.difficulty, Goals({{EGoalType::ChipBlue, 18}, {EGoalType::Ticket, 4}}), 21 + c.variant);
    EXPECT_EQ(view->CurrentVariantIndex(), c.variant);
    // Exactly one layout may be active; two at once would be drawn over each other.
    for (std::size_t i = 0; i < view->Variants().size(); ++i)
      EXPECT_EQ(view->Variants()[i]->Owner().ActiveSelf(), static_cast<std::int32_t>(i) == c.variant);
    EXPECT_EQ(view->CurrentVariant().LevelText().Text(), std::to_string(40 + c.variant));
    EXPECT_EQ(view->CurrentVariant().MovesText().Text(), std::to_string(21 + c.variant));
    EXPECT_EQ(Slot(0).Sprite(), BuiltinGoalSprite(EGoalType::ChipBlue));
    EXPECT_EQ(Slot(0).AmountText(), "18");
    EXPECT_EQ(Slot(1).Sprite(), BuiltinGoalSprite(EGoalType::Ticket));
    EXPECT_EQ(Slot(1).AmountText(), "4");
    EXPECT_FALSE(Slot(1).CompletedShown());
    // Two goals leave slots 2 and 3 over, and these must be hidden rather than keep what the
    // template shows.
    EXPECT_FALSE(Slot(2).Visible());
    EXPECT_FALSE(Slot(3).Visible());
  }
  // A layout number the panel has none for keeps the one shown.
  view->SetVariant(3);
  EXPECT_EQ(view->CurrentVariantIndex(), 0);
  EXPECT_TRUE(view->Variants()[0]->Owner().ActiveSelf());
}

// After the start the test touches only the goal model, so each change seen in a slot has come
// through the model's events and the panel.
TEST_F(GoalsPanelTest, ASlotShowsEveryChangeReactsToDecreasesAndTicksWhenDone) {
  StartLevel(ELevelDifficulty::NORMAL, Goals({{EGoalType::ChipRed, 3}, {EGoalType::Box, 2}, {EGoalType::Jam, 4}}));
  goals.TryModifyGoalAmount(EGoalType::ChipRed, -1);
  EXPECT_EQ(Slot(0).AmountText(), "2");
  EXPECT_TRUE(Reacting(0, "GoalReaction"));
  goals.TryModifyGoalAmount(EGoalType::Box, -1);
  EXPECT_TRUE(Reacting(1, "GoalReactionHeavy")) << "the kind's own reaction";
  // Jam that grows only shows its new amount.
  goals.TryModifyGoalAmount(EGoalType::Jam, 2);
  EXPECT_EQ(Slot(2).AmountText(), "6");
  EXPECT_FALSE(Slot(2).Reactions().IsPlaying());
  // Met: the number goes, the tick pops in.
  goals.TryModifyGoalAmount(EGoalType::ChipRed, -5);
  EXPECT_FALSE(Slot(0).AmountShown());
  EXPECT_TRUE(Slot(0).CompletedShown());
  EXPECT_TRUE(Slot(0).Completion().IsPlaying());
  EXPECT_TRUE(Slot(1).AmountShown());
  EXPECT_FALSE(Slot(1).CompletedShown());
  // A new set of goals (the completion's coins) refills the slots.
  goals.SetGoals(Goals({{EGoalType::Coin, 30}}));
  EXPECT_EQ(Slot(0).Sprite(), BuiltinGoalSprite(EGoalType::Coin));
  EXPECT_TRUE(Slot(0).AmountShown());
  EXPECT_FALSE(Slot(0).CompletedShown());
  EXPECT_FALSE(Slot(1).Visible());
  // Gone with the scene: the model's events reach the panel no more.
  panel->Dispose();
  goals.TryModifyGoalAmount(EGoalType::Coin, 5);
  EXPECT_EQ(Slot(0).AmountText(), "30");
}

// The steps build on each other. "Bought back above" comes right after a shaking step and so
// proves that a count above 3 stops the shake; "switched off" has 2 moves, which would shake if
// the animator were active.
TEST_F(GoalsPanelTest, TheMovesCounterShakesAtTheThresholdAndBelowWhileActive) {
  StartLevel(ELevelDifficulty::NORMAL, Goals({{EGoalType::ChipRed, 3}}), 5);
  auto& plate = view->CurrentVariant().MovesTransform();
  const struct {
    const char* step;
    bool active;
    std::int32_t moves;
    bool shakes;
  } steps[] = {{"above the threshold", true, 4, false}, {"at it", true, 3, true},          {"below it", true, 1, true},
               {"bought back above", true, 8, false},   {"switched off", false, 2, false}, {"on again", true, 1, true}};
  for (const auto& s : steps) {
    // Set before the moves change, since it is the change of moves that starts or stops the shake.
    moves.SetActive(s.active);
    goals.SetMoves(s.moves);
    app.Step(7);
    EXPECT_EQ(view->CurrentVariant().MovesText().Text(), std::to_string(s.moves)) << s.step;
    EXPECT_EQ(view->CurrentVariant().IsShaking(), s.shakes) << s.step;
    // Stopped, the plate stands as it did before the shake.
    if (!s.shakes) {
      // An exact 0: the shake has to put the angle back itself, or the plate would stay tilted
      // wherever the last frame left it.
      EXPECT_EQ(plate.GetTransform().localEulerAngles.z, 0.0f) << s.step;
    }
  }
  // Switching off does not stop a running shake by itself.
  moves.SetActive(false);
  app.Step(3);
  EXPECT_TRUE(view->CurrentVariant().IsShaking());
}

// Builds the panel's part of a level scope as the game would, with the services it depends on
// bound to the fixture's objects, then checks bindings, one level start, the factory's choice and
// the clean-up.
TEST_F(GoalsPanelTest, TheInstallerBindsThePanelItsViewThePoolsAndTheFactory) {
  board::testing::RecordingEffectsController effects;
  engine::di::Scope scope{"CoreLevel"};
  scope.BindInstance(templates);
  scope.BindInstance(effects).As<IVisualEffectsController>();
  scope.BindInstance(icons).As<IGoalIconProvider>();
  scope.BindInstance(goals).As<ILevelGoalModel>();
  scope.BindInstance(level).As<ILevelModel>();
  scope.BindInstance(context).As<ILevelContextProvider>();
  scope.BindInstance(attach).As<ui::IPanelAttachSettingsProvider>();
  scope.BindInstance(camera).As<ui::IUICamera>();
  CoreGoalPresentationInstaller(scope, canvasObject, DINER_CONTENT_DIR);
  scope.Build();
  // Build alone doesn't run the initialisers; this loop stands in for whoever starts the scope.
  for (auto* init : scope.ResolveAll<app::IOrderedInitializable>()) init->Initialize();

  const auto panels = scope.ResolveAll<ui::IPanel>();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]->Type(), ui::EPanelType::Goals);
  auto& goalPanel = scope.Resolve<ILevelGoalPanel>();
  // Both interfaces must lead to one and the same panel. Two separate instances would each fill
  // the view and answer for it.
  EXPECT_EQ(&static_cast<IGoalPanel&>(goalPanel), &scope.Resolve<IGoalPanel>());
  EXPECT_EQ(scope.ResolveAll<ILevelLoadingEnd>().size(), 1u);
  auto& made = scope.Resolve<CoreLevelGoalsPanelView>();
  // A weak handle, taken while the view lives: after Dispose the reference made must not be used,
  // but the handle can still be asked.
  const auto madeObject = made.Owner().Weak();
  // Both sides are cast to the same base, because pointers to different interfaces of one object
  // may differ in value.
  EXPECT_EQ(static_cast<ui::IPanelView*>(&scope.Resolve<ICoreLevelGoalsPanelView>()),
            static_cast<ui::IPanelView*>(static_cast<ICoreLevelGoalsPanelView*>(&made)));
  // The panel answers for the view the scene made, filled at the level's start.
  LevelData data;
  data.Goals = Goals({{EGoalType::Cup, 6}});
  data.Frame = {{0, 0}};
  level.InitializeLevel(data);
  goals.InitializeLevel(data);
  scope.Resolve<ILevelLoadingEnd>().OnLevelLoadingEnd();
  EXPECT_EQ(made.CurrentVariant().Goals()[0]->AmountText(), "6");
  scope.Resolve<ICoreLevelGoalsPanelViewMovesAnimator>().AnimateMovesChange(2);
  EXPECT_TRUE(made.CurrentVariant().IsShaking()) << "the shipped threshold is above 2";

  auto& factory = scope.Resolve<IGoalVisualEffectsFactory>();
  // The kind of view depends on the shipped effects file: ChipGreen needs a custom effect there
  // and Cup a path, whether by its own row or by default. Editing those entries can fail this
  // test.
  EXPECT_NE(dynamic_cast<GoalCustomMovementEffect*>(factory.CreateMovement(EGoalType::ChipGreen)), nullptr);
  EXPECT_NE(dynamic_cast<GoalPathMovementEffect*>(factory.CreateMovement(EGoalType::Cup)), nullptr);
  EXPECT_EQ(effects.registered.size(), 2u);
  ASSERT_NE(canvasObject.FindDeep("GoalPool"), nullptr);

  scope.Dispose();
  // One frame is stepped before looking, so that the objects given up by Dispose have left the
  // scene.
  app.Step(1);
  EXPECT_EQ(canvasObject.FindDeep("GoalPool"), nullptr);
  EXPECT_FALSE(madeObject.Alive()) << "the view goes with the scope";
}

// Starts out visible and with an amount of -1, so a slot counts as hidden only if the builder
// really called SetVisible(false), and a missing SetAmount shows up.
struct RecordingGoalView : IPlayLevelGoalView {
  void SetAmount(std::int32_t value) override { amount = value; }
  void SetIcon(const std::string& value) override { sprite = value; }
  void SetVisible(bool value) override { visible = value; }
  std::int32_t amount = -1;
  std::string sprite;
  bool visible = true;
};

// The builder pairs goals and slots by position. Goals beyond the last slot are left out without
// an error, and slots beyond the last goal are hidden.
TEST(LevelRemainingGoalsViewBuilder, FillsOneViewPerGoalInOrderAndHidesTheRest) {
  const struct {
    const char* name;
    std::vector<GoalData> goals;
    std::size_t views;
    std::vector<std::int32_t> amounts;  // -1: hidden
  } cases[] = {
      {"two goals in four slots", Goals({{EGoalType::Box, 5}, {EGoalType::ChipRed, 9}}), 4, {5, 9, -1, -1}},
      // A met goal keeps its slot (with its tick), so the slots stay where the icons aim.
      {"a met goal", Goals({{EGoalType::Box, 0}, {EGoalType::Ice, 2}}), 3, {0, 2, -1}},
      {"more goals than slots", Goals({{EGoalType::Box, 1}, {EGoalType::Ice, 2}, {EGoalType::Cup, 3}}), 2, {1, 2}},
      {"no goals", {}, 2, {-1, -1}},
  };
  for (const auto& c : cases) {
    LevelGoalModel model;
    model.SetGoals(c.goals);
    BuiltinGoalIconProvider icons;
    LevelRemainingGoalsViewBuilder builder(icons, model);
    // Sized once and not grown afterwards, which keeps the pointers collected in list valid.
    std::vector<RecordingGoalView> views(c.views);
    std::vector<IPlayLevelGoalView*> list;
    for (auto& v : views) list.push_back(&v);
    builder.Build(list);
    for (std::size_t i = 0; i < views.size(); ++i) {
      SCOPED_TRACE(std::string(c.name) + " slot " + std::to_string(i));
      EXPECT_EQ(views[i].visible, c.amounts[i] >= 0);
      // Also guards the lookup below: a hidden slot lies past the end of c.goals. Amount and icon
      // of a hidden slot are left open.
      if (c.amounts[i] < 0) continue;
      EXPECT_EQ(views[i].amount, c.amounts[i]);
      EXPECT_EQ(views[i].sprite, BuiltinGoalSprite(c.goals[i].Type));
    }
  }
}

// Two builds of two slots leave four requests: 0 and 1 from the first build (Box, Ice), 2 and 3
// from the second (Cup, Ice).
TEST_F(GoalsPanelTest, ALateIconIsShownOnlyOnAStillLiveSlotOfItsNewestBuild) {
  LateIcons late;
  LevelRemainingGoalsViewBuilder lateBuilder(late, goals);
  goals.SetGoals(Goals({{EGoalType::Box, 2}, {EGoalType::Ice, 1}}));
  std::vector<IPlayLevelGoalView*> list{&Slot(0), &Slot(1)};
  lateBuilder.Build(list);
  goals.SetGoals(Goals({{EGoalType::Cup, 2}, {EGoalType::Ice, 1}}));
  lateBuilder.Build(list);
  ASSERT_EQ(late.pending.size(), 4u);
  // The newer request is answered first. The older answer that follows must be ignored, or slot 0
  // would show Box beside the amount for Cup.
  late.pending[2].second(BuiltinGoalSprite(EGoalType::Cup));
  late.pending[0].second(BuiltinGoalSprite(EGoalType::Box));  // the first build's answer, late
  EXPECT_EQ(Slot(0).Sprite(), BuiltinGoalSprite(EGoalType::Cup));
  // A slot that went with its window before its icon came is left alone.
  Slot(1).Owner().Destroy();
  app.Step(1);
  late.pending[3].second(BuiltinGoalSprite(EGoalType::Ice));
  // There is no slot left to inspect; the test is passed by getting here without a crash.
  SUCCEED();
}

// The shipped checks pin real content: a trigger above 0 and the reaction names of two kinds.
// Renaming a clip in the settings file means changing it here as well.
TEST(GoalPanelSettings, TheShippedFileLoadsAndEveryFaultIsNamed) {
  const std::string path = std::string(DINER_CONTENT_DIR) + "/board/goal_panel.json";
  auto shipped = engine::LoadFile(path, [&](const std::string& text) { return ParseGoalPanelSettings(text, path); });
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_GT(shipped->moves.TriggerMoves(), 0);
  EXPECT_EQ(shipped->animations.GetAnimationName(EGoalType::ChipRed), "GoalReaction");
  EXPECT_EQ(shipped->animations.GetAnimationName(EGoalType::Box), "GoalReactionHeavy");

  // 4294967297 is 2^32 + 1 and would turn into a plausible 1 if cut to 32 bits, so it has to be
  // refused. Kind 16 is a gap in the goal numbers. For a kind listed twice the second row is
  // blamed, and text that isn't JSON has no field to name.
  const struct {
    const char* text;
    const char* field;
  } faults[] = {
      {R"({"_defaultAnimationName": "A"})", "_triggerMoves"},
      {R"({"_triggerMoves": 4294967297, "_defaultAnimationName": "A"})", "_triggerMoves"},
      {R"({"_triggerMoves": 3})", "_defaultAnimationName"},
      {R"({"_triggerMoves": 3, "_defaultAnimationName": "A", "_goalPanelAnimationsDatas": [{"GoalType": 16,
          "AnimationName": "B"}]})",
       "_goalPanelAnimationsDatas[0].GoalType"},
      {R"({"_triggerMoves": 3, "_defaultAnimationName": "A", "_goalPanelAnimationsDatas": [
          {"GoalType": 7, "AnimationName": "B"}, {"GoalType": 7, "AnimationName": "C"}]})",
       "_goalPanelAnimationsDatas[1].GoalType"},
      {R"({"_triggerMoves": 3, "_defaultAnimationName": "A", "_goalPanelAnimationsDatas": [{"GoalType": 7}]})",
       "_goalPanelAnimationsDatas[0].AnimationName"},
      {"not json", ""},
  };
  // A trigger below 0 never shakes the counter; an empty clip name plays nothing.
  auto odd = ParseGoalPanelSettings(R"({"_triggerMoves": -1, "_defaultAnimationName": ""})", "goal_panel.json");
  ASSERT_TRUE(odd) << odd.Error().Text();
  EXPECT_EQ(odd->moves.TriggerMoves(), -1);
  EXPECT_EQ(odd->animations.GetAnimationName(EGoalType::Box), "");
  for (const auto& f : faults) {
    auto read = ParseGoalPanelSettings(f.text, "goal_panel.json");
    ASSERT_FALSE(read) << f.text;
    EXPECT_EQ(read.Error().file, "goal_panel.json");
    EXPECT_EQ(read.Error().field, f.field) << read.Error().Text();
    EXPECT_FALSE(read.Error().reason.empty());
  }
}

TEST(GoalIcons, EveryGoalKindHasADrawnIcon) {
  // The drawn icons are looked up in the generated content folder, not beside the templates and
  // settings, so that content has to be produced before this test runs.
  const std::string generated = DINER_GENERATED_CONTENT_DIR;
  for (const auto& icon : kBuiltinGoalIcons) {
    const std::string file = generated + "/" + icon.sprite + ".png";
    EXPECT_TRUE(std::ifstream(file).good()) << file;
  }
  // Every number a level file may store for a goal has its icon; the gaps have none.
  for (std::int32_t value = -1; value <= 45; ++value) {
    // The loop starts and ends one number outside the kinds, at -1 and 45, so a range that is too
    // wide is caught as well as a gap that was filled.
    const bool gap = value == -1 || value == 16 || value == 19 || (value >= 22 && value <= 24) || value == 45;
    EXPECT_EQ(IsGoalType(value), !gap) << value;
  }
}

// Each accepted number is turned into its name and read back, so number, name and kind must agree
// in both directions.
TEST(GoalKinds, DesignerRowsTakeExactlyTheKindsThatHaveAnIconByNumberOrName) {
  // None has no icon: no live goal is of that kind, so a row for it could never apply.
  for (std::int32_t value = -1; value <= 45; ++value) {
    const auto read = codec::KindValue(nlohmann::json(value), GoalKinds());
    EXPECT_EQ(read.HasValue(), IsGoalType(value)) << value;
    if (!read) {
      EXPECT_EQ(read.Error().reason, "unknown goal kind " + std::to_string(value));
      // A failed read holds no kind, so the checks below, which dereference it, have to be
      // skipped.
      continue;
    }
    EXPECT_EQ(static_cast<std::int32_t>(*read), value);
    const auto byName = codec::KindValue(nlohmann::json(GoalTypeName(*read)), GoalKinds());
    ASSERT_TRUE(byName) << value;
    EXPECT_EQ(*byName, *read);
  }
  EXPECT_FALSE(codec::KindValue(nlohmann::json("None"), GoalKinds()));
}

}  // namespace
