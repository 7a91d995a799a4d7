// Quest-locked zones: set from quest progress at the start, faded on request, blocking
// taps while locked and answering them with the tooltip.
#include "meta/interaction/presentation/masked_zones.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/collision_layers.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/render/sprite_renderer.h"
#include "fakes/log_capture.h"
#include "fakes/texts.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/interaction/interaction_fakes.h"
#include "meta/quest_test_bases.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_services.h"

namespace {

// Looked up once while the program starts, before any test runs, so all three names have to exist
// in the collision layer table.
const int kMasked = *app::CollisionLayers().ByName("MaskedZone");
const int kDefault = *app::CollisionLayers().ByName("Default");
const int kAnalytics = *app::CollisionLayers().ByName("AnalyticsTapZone");

// Quest progress reduced to three numbers that a test sets directly. The controller gets a pointer
// to it, so a change made after the controller is built still counts at the next question.
class PassedUpTo : public quest_test_bases::QuestComplitedProviderBase {
 public:
  // Inclusive here and strict in the next method: with passed = 4, quest 4 is completed but not
  // completed previously, while quest 3 is both.
  bool IsQuestComplited(std::int32_t n) const override { return n <= passed; }
  bool IsQuestCompletedPreviously(std::int32_t n) const override { return n < passed; }
  // Passed today, or the open quest lies beyond it (a quest of an earlier day).
  bool IsQuestComplitedInAnyDays(std::int32_t n, std::int32_t task) const override {
    // With passed = 0 and openQuest = 4, quest 3 is done because 3 < 4, and quest 5 is not. Quest
    // 4 itself depends on the task: with openTask = 2, tasks 0 and 1 are done and task 2 is not.
    // With all three numbers at zero, quests 3 and 5 both stay undone.
    return n <= passed || n < openQuest || (n == openQuest && openTask > task);
  }
  std::int32_t passed = 0;
  std::int32_t openQuest = 0;
  std::int32_t openTask = 0;
};

// The tests use the builder only for its OnInitialQuestsBuild event. Neither lookup calls its
// callback, so code that waits for a quest id would get no answer here.
class ZoneQuestBuilder : public quest_test_bases::QuestBuilderBase {
 public:
  void GetQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
  void FindQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
};

struct KeyLocalization : fakes::Texts {
  // Each key is answered with "text of " in front of it, so a test can tell which key was asked
  // without loading real texts.
  KeyLocalization() : Texts(fakes::EchoKeys{}, "text of ") {}
};

// Holds everything a zone needs except the controller, which each test builds for itself once its
// zones exist. The order of the members matters: the application is declared before the views and
// so outlives them, which keeps the colliders and sprites they point to alive.
struct MaskedZones : ::testing::Test {
  MaskedZones() { camera.position = {0, 10, 0}; }

  // A zone at ground x with a tint sprite on its mask material and a blocking box.
  meta::MaskedZoneView& Zone(const std::string& id, float x, const std::string& material) {
    // The id serves as object name and as zone id, so the object name in a ray hit also tells
    // which zone was hit.
    auto& object = app.GetScene().CreateObject(id);
    object.GetTransform().localPosition = {x, 0, 0};
    auto& box = object.AddComponent<engine::BoxCollider>();
    // On the ground the box reaches 1 m to each side of its object: a zone at x = 5 covers 4 to 6.
    box.SetSize({2, 2, 2});
    // boxes, tints and views grow together, so index i means the i-th zone created in the test.
    boxes.push_back(&box);
    auto& tint = object.AddComponent<engine::SpriteRenderer>();
    tints.push_back(&tint);
    meta::MaskedZoneViewSettings s;
    s._id = id;
    // The masked and normal tints differ only in alpha, 200 against 0, so the alpha of a tint
    // sprite shows how far its zone is locked.
    s._maskedColor = {0, 0, 0, 200};
    s._normalColor = {0, 0, 0, 0};
    s._shadowColor = {0, 0, 0, 100};
    // The lookup inserts an empty pointer for a new name, which the next line fills. Zones that
    // give the same material name therefore share one material object.
    auto& m = materials[material];
    if (!m) m = std::make_shared<meta::MaskedMaterial>(material);
    // From here on the sprite shows the material's colour, which is why the tests can read a
    // zone's state from tints.
    m->AddRenderer(tint);
    // Each view lives on the heap, so the returned reference and the pointers from ViewList stay
    // valid when the vector grows. The second material list is left empty; only the mask material
    // is tested here.
    auto& view = *views.emplace_back(std::make_unique<meta::MaskedZoneView>(
        s, std::vector<std::shared_ptr<meta::MaskedMaterial>>{m}, std::vector<std::shared_ptr<meta::MaskedMaterial>>{},
        std::vector<engine::Collider*>{&box}));
    return view;
  }
  // Pointers without ownership, taken at the moment of the call: a zone created afterwards is not
  // in the list, so create all zones before building a controller or provider.
  std::vector<meta::IMaskedZoneView*> ViewList() {
    std::vector<meta::IMaskedZoneView*> out;
    for (auto& v : views) out.push_back(v.get());
    return out;
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  meta_camera_test::FakeCameraView camera;
  PassedUpTo quests;
  ZoneQuestBuilder builder;
  // The terrace opens with quest 3 and the kitchen with quest 5. No other id has a record, which
  // the first test uses for its attic.
  meta::MaskedZoneIdDatabase database{{{"Terrace", 3}, {"Kitchen", 5}}};
  std::map<std::string, std::shared_ptr<meta::MaskedMaterial>> materials;
  std::vector<std::unique_ptr<meta::MaskedZoneView>> views;
  std::vector<engine::BoxCollider*> boxes;
  std::vector<engine::SpriteRenderer*> tints;
};

TEST_F(MaskedZones, StartSetsEachZoneFromQuestProgressAndAZoneWithoutRecordStaysLocked) {
  Zone("Terrace", 0, "TerraceMask");
  Zone("Kitchen", 5, "KitchenMask");
  Zone("Attic", 10, "AtticMask");
  meta::MaskedZoneController controller(ViewList(), &quests, &builder, database);
  // Set after the controller is built and before the event: the zones must take the progress as it
  // stands when the event is raised.
  quests.passed = 4;
  // Created before the event so that it is already listening when the missing record is reported.
  fakes::ErrorLog errors;
  builder.OnInitialQuestsBuild.Raise();
  EXPECT_EQ(boxes[0]->Layer(), kDefault) << "quest 3 passed: the terrace is open";
  EXPECT_EQ(tints[0]->GetColor().a, 0);
  // With passed = 4, quest 5 fails each check: it is above 4, and openQuest is still 0.
  EXPECT_EQ(boxes[1]->Layer(), kMasked) << "quest 5 not yet";
  EXPECT_EQ(tints[1]->GetColor().a, 200);
  // A zone without a record has no quest that could open it. It stays locked, and one error line
  // names it.
  EXPECT_EQ(boxes[2]->Layer(), kMasked);
  EXPECT_TRUE(errors.OneLineWith({"'Attic'"})) << errors.All();
}

// Only the question about any day can open the terrace here: today's check 3 <= 0 fails, while 3 <
// openQuest = 4 holds. A controller that asked about today alone would lock every zone again each
// morning.
TEST_F(MaskedZones, AZoneOpenedOnAnEarlierDayIsOpenAtTheNextDaysStart) {
  Zone("Terrace", 0, "TerraceMask");
  Zone("Kitchen", 5, "KitchenMask");
  meta::MaskedZoneController controller(ViewList(), &quests, &builder, database);
  quests.passed = 0;  // a new day: nothing passed today yet
  quests.openQuest = 4;
  builder.OnInitialQuestsBuild.Raise();
  EXPECT_EQ(boxes[0]->Layer(), kDefault) << "quest 3 was passed on an earlier day";
  EXPECT_EQ(tints[0]->GetColor().a, 0);
  EXPECT_EQ(boxes[1]->Layer(), kMasked) << "quest 5 lies ahead";
}

TEST_F(MaskedZones, APointIsInALockedZoneOnlyOnTheGroundOfAZoneLockedNow) {
  Zone("Terrace", 0, "TerraceMask");  // open: quest 3 passed
  Zone("Kitchen", 5, "KitchenMask");  // locked until quest 5
  meta::MaskedZoneController controller(ViewList(), &quests, &builder, database);
  quests.passed = 4;
  struct Case {
    engine::Vec3 point;
    bool locked;
  };
  // Asked before the start has set the zones: each counts as its quest sets it.
  const Case beforeStart[] = {
      {{5, 0, 0}, true},         // the kitchen's middle
      {{5.9f, 0, -0.9f}, true},  // its corner
      {{5, 2.5f, 0}, true},      // above it: the ground counts, not the height
      {{6.5f, 0, 0}, false},     // beside it
      {{0, 0, 0}, false},        // the open terrace
  };
  // No event has been raised yet, so the answers have to come from quest progress: 3 <= 4 opens
  // the terrace and 5 <= 4 fails for the kitchen.
  for (const auto& c : beforeStart)
    EXPECT_EQ(controller.IsInLockedZone(c.point), c.locked) << c.point.x << "," << c.point.y << "," << c.point.z;
  builder.OnInitialQuestsBuild.Raise();
  EXPECT_TRUE(controller.IsInLockedZone({5, 0, 0}));
  // No CustomUpdate follows, so the fade has not moved at all, and still the zone counts as open
  // at once. The collider is slower: it keeps blocking taps until the fade ends, as the next test
  // shows.
  controller.SwitchState("Kitchen", true);
  EXPECT_FALSE(controller.IsInLockedZone({5, 0, 0})) << "a zone fading open counts as open";
  // Quest 3 is still passed, so the explicit switch outranks quest progress once the start has set
  // the zones.
  controller.SwitchState("Terrace", false);
  EXPECT_TRUE(controller.IsInLockedZone({0, 0, 0})) << "a zone locked again by a step";
}

TEST_F(MaskedZones, QuestCompletionFadesTheZoneOpenOverASecondAndOnlyThenLetsTapsThrough) {
  Zone("Kitchen", 0, "KitchenMask");
  meta::MaskedZoneController controller(ViewList(), &quests, &builder, database);
  builder.OnInitialQuestsBuild.Raise();
  ASSERT_EQ(boxes[0]->Layer(), kMasked);
  int done = 0;
  // The callback must wait for the end of the fade, since a caller may use it to go on with its
  // next step.
  controller.SwitchState("Kitchen", true, [&] { ++done; });
  EXPECT_EQ(tints[0]->GetColor().a, 200) << "the fade starts from locked";
  // 24 steps of 0.02 s make 0.48 s of the one-second fade, so the alpha should be near 200 * 0.52
  // = 104. The tolerance of 1 covers rounding to a whole channel value.
  for (int i = 0; i < 24; ++i) controller.CustomUpdate(0.02f);
  EXPECT_NEAR(tints[0]->GetColor().a, 200 * (1.0f - 0.48f), 1.0f);
  EXPECT_EQ(boxes[0]->Layer(), kMasked) << "still blocking during the fade";
  EXPECT_EQ(done, 0);
  // 30 more steps bring the total to 1.08 s. The surplus keeps float rounding from leaving the
  // fade just short of its end, and shows that updates after the end do not call back again.
  for (int i = 0; i < 30; ++i) controller.CustomUpdate(0.02f);
  EXPECT_EQ(boxes[0]->Layer(), kDefault);
  EXPECT_EQ(tints[0]->GetColor().a, 0);
  EXPECT_EQ(done, 1);

  // No update runs between this call and the check, so the callback has to come from inside
  // SwitchState. A caller waiting on a misspelt zone would otherwise hang.
  controller.SwitchState("Nowhere", false, [&] { ++done; });
  EXPECT_EQ(done, 2) << "an unknown zone answers at once";
}

TEST_F(MaskedZones, TapOnALockedZoneShowsTheTooltipAndOutranksAnAnalyticsZone) {
  Zone("Kitchen", 0, "KitchenMask");
  meta::MaskedZoneController controller(ViewList(), &quests, &builder, database);
  builder.OnInitialQuestsBuild.Raise();
  auto& analyticsObject = app.GetScene().CreateObject("Jukebox");
  auto& analytics = analyticsObject.AddComponent<engine::BoxCollider>();
  // The slab reaches 15 m to each side and so lies under both tap points. The first two taps meet
  // both boxes, and only the masked event may come out.
  analytics.SetSize({30, 1, 30});
  analytics.SetLayer(kAnalytics);

  interaction_test::FakeTouch touch;
  interaction_test::FakeText text;
  KeyLocalization localization;
  // Subscribes to the touch source through its constructor arguments; from here on, raising a
  // touch is enough to drive it.
  meta::MaskedZoneInputController input(camera, touch, &text, localization, app.GetScene());
  std::vector<std::pair<std::string, bool>> events;
  // Both handlers write to one list, so the comparison below checks the order of events and also
  // that no tap raised both.
  auto a = input.OnMaskedZoneTouch.Subscribe([&](const std::vector<engine::RayHit>& hits, bool quick) {
    events.push_back({"masked:" + hits.front().Object().Name(), quick});
  });
  auto b = input.OnNotMaskedZoneTouch.Subscribe([&](const std::vector<engine::RayHit>& hits, bool quick) {
    events.push_back({"analytics:" + hits.front().Object().Name(), quick});
  });
  touch.OnQuickTouch.Raise({320, 240, 0});
  touch.OnLongTouch.Raise({320, 240, 0});
  touch.OnQuickTouch.Raise({420, 240, 0});  // 10 m to the right: only the analytics zone
  EXPECT_EQ(events, (std::vector<std::pair<std::string, bool>>{
                        {"masked:Kitchen", true}, {"masked:Kitchen", false}, {"analytics:Jukebox", true}}));
  // Two tooltips for three taps: the quick and the long tap on the kitchen each show one, and the
  // tap on the analytics zone shows none.
  ASSERT_EQ(text.shown.size(), 2u);
  EXPECT_EQ(text.shown[0].second, "text of UI/MASKED_ZONE_TOOLTIP");
  // The tooltip is given the touch's own screen position.
  EXPECT_EQ(text.shown[0].first.x, 320.0f);

  quests.passed = 5;
  // Raising the event a second time sets the zones anew: 5 <= 5 now holds, so the kitchen opens at
  // once, without a fade.
  builder.OnInitialQuestsBuild.Raise();
  touch.OnQuickTouch.Raise({320, 240, 0});
  EXPECT_EQ(text.shown.size(), 2u) << "an open zone shows nothing";
}

TEST_F(MaskedZones, ProviderSharesTheFirstMaterialOfAName) {
  Zone("Terrace", 0, "Shared");
  auto& second = Zone("Kitchen", 5, "Other");
  meta::MaskedMaterialProvider provider(ViewList());
  // Compares addresses, not names: the provider must hand out the very material the view tints,
  // because a copy would not follow the fade.
  EXPECT_EQ(provider.GetMaterial("Shared"), views[0]->GetMaskMaterials()[0].get());
  EXPECT_EQ(provider.GetMaterial("Other"), second.GetMaskMaterials()[0].get());
  // An unknown name gives null, so callers have to check before they use the result.
  EXPECT_EQ(provider.GetMaterial("Missing"), nullptr);
}

TEST_F(MaskedZones, ArtInAZoneIsShadedOnItsOwnOutlineKeepsItsOpacityAndClearsWhenTheZoneOpens) {
  Zone("Kitchen", 0, "KitchenMask");
  meta::MaskedZoneController controller(ViewList(), &quests, &builder, database);
  // Built before the zones are set. It refers to the same material objects as the views, so the
  // locked tint set by the event below reaches whatever it hands out.
  meta::MaskedMaterialProvider provider(ViewList());
  builder.OnInitialQuestsBuild.Raise();

  // A stove standing in the zone (half faded in by its build effect) and a design
  // attached under a slot later: both take the shade; a target naming no zone does nothing.
  auto& stove = app.GetScene().CreateObject("Stove");
  // The sprite sits on a child while the target sits on the parent, so Apply has to search below
  // the object it is given.
  auto& stoveSprite = stove.CreateChild("Picture").AddComponent<engine::SpriteRenderer>();
  stoveSprite.SetColor({255, 255, 255, 128});
  auto& target = stove.AddComponent<meta::MaskedMaterialTarget>();
  target.SetMaterial("KitchenMask");
  target.Apply(provider, stove);
  // Black at alpha 200 leaves a white sprite 255 - 200 = 55 in each channel. The second argument
  // is the sprite's own alpha.
  const engine::Color locked = meta::MaskedMaterial::ArtShade({0, 0, 0, 200}, 128);
  EXPECT_EQ(locked.r, 55);
  EXPECT_EQ(stoveSprite.GetColor().r, locked.r);
  EXPECT_EQ(stoveSprite.GetColor().a, 128) << "the shade leaves the sprite's own opacity";

  // A design's listed sprites: the one drawn with the zone's material (its own copy,
  // " (Instance)") takes it, one drawn with a material no zone has and one not listed
  // keep their colours.
  auto& design = app.GetScene().CreateObject("Design");
  auto& variant = design.AddComponent<meta::BuildingVariantView>();
  auto& designSprite = design.CreateChild("Picture").AddComponent<engine::SpriteRenderer>();
  auto& ownSprite = design.CreateChild("Sign").AddComponent<engine::SpriteRenderer>();
  auto& unlisted = design.CreateChild("Lamp").AddComponent<engine::SpriteRenderer>();
  // The list names children by object name. "Gone" has no such child, and that row must be passed
  // over without disturbing the others.
  variant.SetOverrideMaterialList(
      {{"Picture", "KitchenMask (Instance)"}, {"Sign", "SignPaint"}, {"Gone", "KitchenMask"}});
  // The colours are checked straight after this call, so handing over the provider has to apply
  // the list that was set before it.
  variant.SetMaterialProvider(provider);
  EXPECT_EQ(designSprite.GetColor().r, locked.r);
  EXPECT_EQ(designSprite.GetColor().a, 255);
  EXPECT_EQ(ownSprite.GetColor().r, 255);
  EXPECT_EQ(unlisted.GetColor().r, 255);

  auto& elsewhere = app.GetScene().CreateObject("Elsewhere");
  auto& elsewhereSprite = elsewhere.AddComponent<engine::SpriteRenderer>();
  meta::MaskedMaterialTarget unknown;
  unknown.SetMaterial("AtticMask");
  unknown.Apply(provider, elsewhere);
  EXPECT_EQ(elsewhereSprite.GetColor().r, 255);

  // Both sprites joined the material after the zone was locked, so this checks that late arrivals
  // follow the fade too. 60 steps make 1.2 s, past the end of the fade.
  controller.SwitchState("Kitchen", true, [] {});
  for (int i = 0; i < 60; ++i) controller.CustomUpdate(0.02f);
  EXPECT_EQ(stoveSprite.GetColor().r, 255) << "open: the art shows its own colours";
  EXPECT_EQ(designSprite.GetColor().g, 255);
  EXPECT_EQ(stoveSprite.GetColor().a, 128);
}

TEST(MaskedZonesContent, ReadsZonesAndRefusesAColourOfTheWrongShape) {
  auto good = meta::ReadMaskedZonesContent(R"({"_zonesData": [{"Id": "Terrace", "QuestNumber": 3}],
      "_zoneViews": [{"_id": "Terrace", "_maskedColor": [1, 2, 3, 4], "_normalColor": [0, 0, 0, 0],
                      "_shadowColor": [0, 0, 0, 9], "_materialsForMask": ["T"]}]})");
  ASSERT_TRUE(good) << good.Error().Text();
  EXPECT_EQ(good->zones[0].QuestNumber, 3);
  // The fourth number is alpha, so colours are written in the order red, green, blue, alpha.
  EXPECT_EQ(good->views[0]._maskedColor.a, 4);
  EXPECT_EQ(good->views[0]._materialsForMask, (std::vector<std::string>{"T"}));
  // A colour with three numbers fails the whole read, and the error names the field. A missing
  // colour is accepted, as the tests below show.
  auto colour = meta::ReadMaskedZonesContent(R"({"_zonesData": [], "_zoneViews": [{"_id": "A",
      "_maskedColor": [1, 2, 3], "_normalColor": [0, 0, 0, 0], "_shadowColor": [0, 0, 0, 0]}]})");
  ASSERT_FALSE(colour);
  EXPECT_NE(colour.Error().Text().find("_maskedColor"), std::string::npos) << colour.Error().Text();
}

// A tint end beyond 0..255 is read as written: it counts in the fade, and the material
// shows its channel at the scale's nearest end.
TEST(MaskedZonesContent, ATintBeyondTheColourScaleIsReadAsWrittenAndDrawnAtItsEnd) {
  struct Case {
    const char* masked;
    float value;
    std::uint8_t r, a;
  };
  // Halfway, 300 gives 150 and 510 gives 255. Had the ends been cut to 255 on reading, both would
  // come out near 127. On the low side -100 shows as 0, while its alpha of 100 still halves to 50.
  for (const Case& c : {Case{"[300, 0, 0, 510]", 1.0f, 255, 255}, Case{"[300, 0, 0, 510]", 0.5f, 150, 255},
                        Case{"[-100, 0, 0, 100]", 1.0f, 0, 100}, Case{"[-100, 0, 0, 100]", 0.5f, 0, 50}}) {
    auto read = meta::ReadMaskedZonesContent(std::string(R"({"_zoneViews": [{"_id": "A", "_maskedColor": )") +
                                             c.masked + R"(, "_normalColor": [0, 0, 0, 0]}]})");
    ASSERT_TRUE(read) << c.masked << " " << read.Error().Text();
    auto material = std::make_shared<meta::MaskedMaterial>("A");
    meta::MaskedZoneView view(read->views[0], {material}, {}, {});
    // 1 is the masked colour and 0 the normal one. The view has no colliders or second materials,
    // so only the blend is tested.
    view.SetNormalizedMaskedColor(c.value);
    EXPECT_EQ(material->GetColor().r, c.r) << c.masked << " at " << c.value;
    EXPECT_EQ(material->GetColor().a, c.a) << c.masked << " at " << c.value;
  }
}

// Absent fields and empty names keep their zero values; the zone lookups match them by name.
TEST(MaskedZonesContent, RowsAreReadAsWritten) {
  struct Case {
    const char* text;
    std::size_t zones, views;
  };
  // Rows are counted, not judged: empty ids, missing ids and repeated ids each keep their row, and
  // an empty object gives two empty lists.
  for (const Case& c :
       {Case{R"({})", 0, 0}, Case{R"({"_zonesData": [{"Id": ""}, {"Id": "Terrace"}]})", 2, 0},
        Case{R"({"_zoneViews": [{"_id": "", "_materialsForMask": [""]}]})", 0, 1},
        Case{R"({"_zoneViews": [{"_maskedColor": [1, 2, 3, 4]}]})", 0, 1},
        Case{R"({"_zonesData": [{"Id": "A", "QuestNumber": 1}, {"Id": "A", "QuestNumber": 2}]})", 2, 0}}) {
    auto read = meta::ReadMaskedZonesContent(c.text);
    ASSERT_TRUE(read) << c.text << " " << read.Error().Text();
    EXPECT_EQ(read->zones.size(), c.zones) << c.text;
    EXPECT_EQ(read->views.size(), c.views) << c.text;
  }
  // An id listed twice: the zone's first row is the one asked.
  auto twice =
      meta::ReadMaskedZonesContent(R"({"_zonesData": [{"Id": "A", "QuestNumber": 1}, {"Id": "A", "QuestNumber": 2}]})");
  ASSERT_TRUE(twice);
  const meta::MaskedZoneIdDatabase database(twice->zones);
  ASSERT_NE(database.Find("A"), nullptr);
  // Reading keeps both rows, so the choice is made in Find, and the order of the rows in the
  // content decides it.
  EXPECT_EQ(database.Find("A")->QuestNumber, 1);
  auto view = meta::ReadMaskedZonesContent(R"({"_zoneViews": [{"_id": "Terrace"}]})");
  ASSERT_TRUE(view);
  // Compared with a default-built settings object rather than a number, so the check holds if the
  // default changes.
  EXPECT_EQ(view->views[0]._shadowColor.a, meta::MaskedZoneViewSettings{}._shadowColor.a);
  EXPECT_TRUE(view->views[0]._materialsForMask.empty());
}

}  // namespace
