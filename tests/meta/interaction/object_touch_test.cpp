// The road of one tap: the ray through the home camera, the views it finds and the
// dispatcher that runs their interactions.
#include "meta/interaction/object_touch.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/collision_layers.h"
#include "engine/app/application.h"
#include "engine/world/colliders.h"
#include "engine/world/world_camera.h"
#include "fakes/log_capture.h"
#include "meta/interaction/interaction_fakes.h"

namespace {

using interaction_test::FakeExecutor;
using interaction_test::FakeView;
using meta::EObjectInteractionType;
using Type = meta::EObjectInteractionType;

constexpr engine::Vec3 kTapMiddle{320, 240, 0};  // the ground point (0, 0) under the fake camera

// Joins the real storage and controller to a fake camera and touch source. The controller is built
// from the members declared above it, so those must stay above it.
struct ObjectTouch : ::testing::Test {
  ObjectTouch() { camera.position = {0, 10, 0}; }

  // A box standing at (x, 0, z), 2 m wide, and its tappable view.
  FakeView& Box(const std::string& name, std::vector<Type> models, float height = 2.0f) {
    auto& object = app.GetScene().CreateObject(name);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({2, height, 2});
    // Lifting the centre by half the height puts the underside on the ground and the top at the
    // given height. Seen from above, a taller box is therefore hit before a lower one at the same
    // place.
    box.SetCenter({0, height / 2, 0});
    return View(object, box, std::move(models));
  }
  // A flat sprite-like shape facing the camera at the ground point (0, 0).
  FakeView& Flat(const std::string& name, std::vector<Type> models) {
    auto& object = app.GetScene().CreateObject(name);
    auto& circle = object.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(1.0f);
    return View(object, circle, std::move(models));
  }
  // The collider list is filled before AddView because the storage maps colliders to views at that
  // moment. A collider added later needs a second AddView.
  FakeView& View(engine::GameObject& object, engine::Component& collider, std::vector<Type> models) {
    auto& view = *views.emplace_back(std::make_unique<FakeView>(object));
    view.colliders.push_back(&collider);
    for (Type t : models) view.models.emplace_back(t);
    storage.AddView(view);
    return view;
  }
  // The zone is a bare collider on the MaskedZone layer and is never added to the storage, so only
  // its layer can make the controller take notice of it.
  engine::Collider& MaskedZone() {
    auto& object = app.GetScene().CreateObject("LockedZone");
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({6, 3, 6});
    box.SetLayer(*app::CollisionLayers().ByName("MaskedZone"));
    return box;
  }
  // Keeps the order in which Raycast reports its hits, so a comparison with a list checks order as
  // well as content.
  std::vector<std::string> Names(engine::Vec3 at = kTapMiddle) const {
    std::vector<std::pair<engine::GameObject*, meta::IInteractableObjectView*>> found;
    controller.Raycast(at, found);
    std::vector<std::string> out;
    for (auto& [object, view] : found) out.push_back(object->Name());
    return out;
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  meta_camera_test::FakeCameraView camera;
  interaction_test::FakeTouch touch;
  meta::InteractableObjectViewStorage storage;
  meta::ObjectTouchController controller{storage, touch, camera, app.GetScene()};
  std::vector<std::unique_ptr<FakeView>> views;
};

TEST_F(ObjectTouch, RayListsEachEnabledObjectOnce3DBefore2D) {
  // Created first yet expected last, so the order cannot come from creation or registration.
  Flat("Sign", {Type::OpenWindow});
  auto& counter = Box("Counter", {Type::BuildingDesign});
  // A second collider of the counter, under the same ray: the counter is listed once.
  auto& top = counter.object->AddComponent<engine::BoxCollider>();
  top.SetSize({1, 1, 1});
  top.SetCenter({0, 3, 0});
  counter.colliders.push_back(&top);
  // Adding the same view again maps the new collider as well; the ray then meets two colliders
  // that lead to one object.
  storage.AddView(counter);
  Box("Stool", {Type::BuildingDesign}, 1.0f);
  // The counter's colliders top out at 3.5 m and 2 m and the stool at 1 m, so from the camera at
  // 10 m the counter comes first. The flat sign follows the boxes.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Counter", "Stool", "Sign"}));

  counter.enabled = false;  // a disabled view lets the objects behind it be reached
  EXPECT_EQ(Names(), (std::vector<std::string>{"Stool", "Sign"}));
  EXPECT_TRUE(Names({100, 20, 0}).empty()) << "nothing under a tap beside them";
}

TEST_F(ObjectTouch, MaskedZoneHidesEverythingBehindItAndNothingRunsOrSounds) {
  Box("Counter", {Type::LockedArea});
  Flat("Sign", {Type::LockedArea});
  MaskedZone();
  std::vector<std::string> runs;
  FakeExecutor executor(Type::LockedArea, runs);
  // The executor would succeed on both objects, so an empty run list can only mean that it was not
  // asked.
  executor.succeedOn = {"Counter", "Sign"};
  interaction_test::FakeCommonAudio audio;
  meta::ObjectTouchHandler handler({&executor}, {{Type::LockedArea}, {}}, controller, audio);
  int touches = 0;
  // Starts at a value no touch here can give, so the zero checked below must have been written by
  // the callback.
  std::size_t found = 99;
  auto sub = controller.OnTouch.Subscribe([&](bool, const meta::InteractionObjectTouchInfo& info) {
    ++touches;
    found = info.TouchObjects.size();
  });
  // One raise drives the whole chain: the controller casts the ray and raises OnTouch, which
  // reaches both the handler and the subscription above.
  touch.OnQuickTouch.Raise(kTapMiddle);
  EXPECT_EQ(touches, 1) << "the touch is still reported";
  EXPECT_EQ(found, 0u);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(ObjectTouch, SharedColliderMapsToTheLastViewAndRemovingEitherUnmapsIt) {
  auto& first = Box("Booth", {Type::BuildingDesign});
  auto& secondObject = app.GetScene().CreateObject("BoothCushion");
  // Registers the booth's collider a second time under another view, and the later registration
  // replaces the earlier one.
  auto& second = View(secondObject, *first.colliders[0], {Type::BuildingDesign});
  EXPECT_EQ(storage.GetView(first.colliders[0]), &second);
  storage.RemoveView(first);
  // The collider led to the second view, yet removing the first clears the entry. The second view
  // is then out of reach through this collider until it is added again.
  EXPECT_EQ(storage.GetView(first.colliders[0]), nullptr);

  fakes::ErrorLog errors;
  auto& object = app.GetScene().CreateObject("Clutter");
  // A component that is no collider stands at index 0, ahead of a valid one, to show that the
  // storage reports it by object name and index and goes on with the list.
  auto& notACollider = object.AddComponent<engine::WorldCamera>();
  auto& box = object.AddComponent<engine::BoxCollider>();
  FakeView broken(object);
  broken.colliders = {&notACollider, &box};
  storage.AddView(broken);
  EXPECT_TRUE(errors.OneLineWith({"'Clutter'", "index (0)"})) << errors.All();
  EXPECT_EQ(storage.GetView(&box), &broken) << "the valid colliders still register";
}

// succeedOn names the objects on which the executors report success. expectedRuns lists each call
// in order as the number of the interaction type, "@" and the object name.
struct DispatchCase {
  const char* what;
  bool quick;
  std::vector<std::string> succeedOn;
  std::vector<std::string> expectedRuns;
  bool sound;
};

TEST_F(ObjectTouch, DispatcherRunsAllowedInteractionsAndStopsAtTheFirstObjectThatActed) {
  // Under the tap, in hit order: the counter (two interactions), the stool, the sign.
  Box("Counter", {Type::LockedArea, Type::BuildingDesign, Type::OpenWindow});
  Box("Stool", {Type::LockedArea}, 1.0f);
  Flat("Sign", {Type::OpenWindow, Type::Trigger});
  // The number in front of "@" is the enum value of the interaction type, so a renumbered enum
  // would break these strings.
  const std::string locked = "2@", design = "1@", window = "8@";
  const DispatchCase cases[] = {
      {"the first object acts: later ones are not asked; both its quick interactions run and one sound plays",
       true,
       {"Counter"},
       {locked + "Counter", window + "Counter"},
       true},
      {"the first declines: the second acts",
       true,
       {"Stool"},
       {locked + "Counter", window + "Counter", locked + "Stool"},
       true},
      {"only the flat object acts, after every 3D one declined",
       true,
       {"Sign"},
       {locked + "Counter", window + "Counter", locked + "Stool", window + "Sign"},
       true},
      {"nothing acts: no sound",
       true,
       {},
       {locked + "Counter", window + "Counter", locked + "Stool", window + "Sign"},
       false},
      {"a long touch runs only the long list and plays no sound", false, {"Counter"}, {design + "Counter"}, false},
  };
  // In the first case the counter's second quick interaction runs although its first has already
  // succeeded: the dispatcher stops between objects, not within one. The counter's BuildingDesign
  // never shows up in a quick case because only the long list allows it.
  for (const auto& c : cases) {
    // Shared by the three executors, so the calls are recorded in one sequence across all types.
    std::vector<std::string> runs;
    FakeExecutor lockedArea(Type::LockedArea, runs), building(Type::BuildingDesign, runs),
        opener(Type::OpenWindow, runs);
    for (auto* e : {&lockedArea, &building, &opener}) e->succeedOn = c.succeedOn;
    interaction_test::FakeCommonAudio audio;
    // Trigger is allowed but has no executor: skipped without harm.
    meta::ObjectTouchHandler handler({&lockedArea, &building, &opener},
                                     {{Type::LockedArea, Type::OpenWindow, Type::Trigger}, {Type::BuildingDesign}},
                                     controller, audio);
    (c.quick ? touch.OnQuickTouch : touch.OnLongTouch).Raise(kTapMiddle);
    EXPECT_EQ(runs, c.expectedRuns) << c.what;
    EXPECT_EQ(audio.played.size(), c.sound ? 1u : 0u) << c.what;
    // The controller lives through all cases while each case makes its own handler. One that was
    // still listening would answer the next case's touch as well.
    handler.Dispose();
  }
}

TEST(ObjectTouchHandlerConfig, ReadsInteractionNames) {
  auto config = meta::ReadObjectTouchHandlerConfig(R"({"QuickTouchActions": ["LockedArea", "OpenWindow"],
                                                       "LongTouchActions": ["BuildingDesign"]})");
  ASSERT_TRUE(config) << config.Error().Text();
  EXPECT_EQ(config->QuickTouchActions, (std::vector<Type>{Type::LockedArea, Type::OpenWindow}));
  EXPECT_EQ(config->LongTouchActions, (std::vector<Type>{Type::BuildingDesign}));
  // A boolean is neither a name nor a number, so the read fails, and the error gives the list and
  // the index of the bad entry.
  auto bad = meta::ReadObjectTouchHandlerConfig(R"({"QuickTouchActions": [true], "LongTouchActions": []})");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.Error().Text().find("QuickTouchActions[0]"), std::string::npos) << bad.Error().Text();
}

// A missing list reads as empty, and an unknown name such as "Dance" is dropped while its
// neighbours stay. Numbers are taken as raw enum values: 3 becomes RedorevTalk, and 0 and 12 are
// kept just as they are.
TEST(ObjectTouchHandlerConfig, ActionListsAreReadAsWritten) {
  const struct {
    const char* text;
    std::vector<Type> quick, longTouch;
  } cases[] = {
      {R"({"LongTouchActions": ["BuildingDesign"]})", {}, {Type::BuildingDesign}},
      {R"({"QuickTouchActions": ["Trigger"]})", {Type::Trigger}, {}},
      {R"({"QuickTouchActions": ["Dance", "Trigger"], "LongTouchActions": []})", {Type::Trigger}, {}},
      {R"({"QuickTouchActions": [3, 0, 12], "LongTouchActions": [1]})",
       {Type::RedorevTalk, static_cast<Type>(0), static_cast<Type>(12)},
       {Type::BuildingDesign}},
  };
  for (const auto& c : cases) {
    auto config = meta::ReadObjectTouchHandlerConfig(c.text);
    ASSERT_TRUE(config) << c.text << " " << config.Error().Text();
    EXPECT_EQ(config->QuickTouchActions, c.quick) << c.text;
    EXPECT_EQ(config->LongTouchActions, c.longTouch) << c.text;
  }
}

}  // namespace
