// The home camera's data, default positions by quest progress, items hidden by zoom, and
// the zoom by screen aspect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "board/input/presentation/game_camera.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "meta/buildings/presentation/location_objects.h"
#include "meta/camera/camera_data.h"
#include "meta/camera/camera_fakes.h"
#include "meta/camera/camera_zooming.h"
#include "meta/camera/default_camera.h"
#include "meta/camera/zoom_hiding.h"
#include "meta/quest_test_bases.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"

namespace {

using engine::Vec3;

// Two shipped JSON files go through the readers first, then a small inline record that is valid.
// Each refusal case damages one spot of that valid text, so the error's field can only come from
// that spot.
TEST(MetaCameraData, TheGameFilesLoadAndBadRecordsNameTheirField) {
  auto camera =
      engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/camera/meta_camera.json", meta::ReadMetaCameraData);
  ASSERT_TRUE(camera) << camera.Error().Text();
  // Three corners are the fewest that enclose an area, and the last refusal case below shows the
  // reader turning down a record with two.
  EXPECT_GE(camera->_cameraMoveLimits.size(), 3u);
  auto zooming = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/camera/camera_zooming.json",
                                  meta::ReadCameraZoomingConfig);
  ASSERT_TRUE(zooming) << zooming.Error().Text();

  // Vectors may leave components out: _speed gives z alone and _positionOffset is an empty object,
  // yet the record must read. The values also agree with one another, as the default zoom 8 lies
  // inside 4..12 and there are three corners.
  const std::string good = R"({"_speed": {"z": 2}, "_defaultZoom": 8, "_minimumMaximumZoom": {"x": 4, "y": 12},
    "_defaultPosition": {"y": 10}, "_positionOffsetIndexQuest": [{"_positionOffset": {}, "_beforeIndexQuest": 3}],
    "_cameraMoveLimits": [{"x": 0}, {"x": 1}, {"z": 1}]})";
  auto read = meta::ReadMetaCameraData(good);
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_EQ(read->_speed.z, 2.0f);
  EXPECT_EQ(read->_defaultPosition.y, 10.0f);
  // A fragment of the good record, what replaces it, and the field path the error must carry. The
  // fragment has to match the good text character for character, spaces included.
  struct Bad {
    std::string from, to, field;
  };
  // In order: a default zoom of 20 above the largest 12; a largest zoom of 2 below the smallest 4;
  // text where a number belongs, reported down to the component; an empty offset list; a second
  // threshold of 1 after 3, which breaks the rising order and is reported with its index; and two
  // corners in place of three.
  for (const Bad& bad : {
           Bad{"\"_defaultZoom\": 8", "\"_defaultZoom\": 20", "_defaultZoom"},
           Bad{"\"y\": 12}", "\"y\": 2}", "_minimumMaximumZoom"},
           Bad{"\"_speed\": {\"z\": 2}", "\"_speed\": {\"z\": \"fast\"}", "_speed.z"},
           Bad{"[{\"_positionOffset\": {}, \"_beforeIndexQuest\": 3}]", "[]", "_positionOffsetIndexQuest"},
           Bad{"\"_beforeIndexQuest\": 3}]",
               "\"_beforeIndexQuest\": 3}, {\"_positionOffset\": {}, "
               "\"_beforeIndexQuest\": 1}]",
               "_positionOffsetIndexQuest[1]._beforeIndexQuest"},
           Bad{", {\"z\": 1}]", "]", "_cameraMoveLimits"},
       }) {
    // A fresh copy for every case keeps the damage of one from leaking into the next.
    std::string text = good;
    const auto at = text.find(bad.from);
    // Stops the test with the fragment's text when an edit of the good record has made a case
    // stale; replacing at npos would throw instead.
    ASSERT_NE(at, std::string::npos) << bad.from;
    text.replace(at, bad.from.size(), bad.to);
    auto refused = meta::ReadMetaCameraData(text);
    ASSERT_FALSE(refused) << bad.to;
    EXPECT_EQ(refused.Error().field, bad.field) << refused.Error().Text();
  }
  // Text that is not complete JSON must come back as an error too, with no field to compare. An
  // aspect of 0 in the zoom table is refused in the same way.
  EXPECT_FALSE(meta::ReadMetaCameraData("{"));
  EXPECT_FALSE(meta::ReadCameraZoomingConfig(R"({"_defaultZoom": 7, "_zoomConfig": [{"_aspect": 0, "_zoom": 9}]})"));
}

// A quest reduced to the two values these tests set: the id that the day's open list refers to,
// and the number that is compared with the camera's thresholds.
struct CameraQuest : quest_test_bases::QuestBase {
  std::int32_t id = 0, number = 0;
  std::int32_t Id() const override { return id; }
  std::int32_t Number() const override { return number; }
};

// Quests in the order they were added. The pointers Get returns lead into the vector, so adding or
// removing a quest can leave an earlier one dangling; fetch it again after a change.
struct CameraQuests : quest_test_bases::QuestDatabaseBase {
  std::vector<CameraQuest> quests;
  // A linear search that returns the first match, or null for an unknown id, which is how a test
  // makes an open quest that the database does not know. The cast is needed because the interface
  // hands out a mutable quest from a const method.
  meta::IQuest* Get(std::int32_t id) const override {
    for (const CameraQuest& q : quests)
      if (q.id == id) return const_cast<CameraQuest*>(&q);
    return nullptr;
  }
};

// The lookups never call their callbacks. Tests use this builder only for its events, which they
// raise by hand.
struct CameraQuestBuilder : quest_test_bases::QuestBuilderBase {
  void GetQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
  void FindQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
};

// Reports the same settable scene as current and next, and Activate does nothing. A switch
// therefore happens only when a test sets next and raises OnAlmostSwitch itself.
struct CameraSceneSwitcher : app::IContextSwitcherController {
  app::ESceneType next = app::ESceneType::MetaStory;
  app::ESceneType PreviousScene() const override { return app::ESceneType::Preloader; }
  app::ESceneType CurrentScene() const override { return next; }
  app::ESceneType NextScene() const override { return next; }
  void Activate(app::ESceneType) override {}
};

// Three offsets with x of 1, 2 and 3 under thresholds 10, 20 and 30, so the camera's x tells which
// entry was chosen: x is the index plus one. The limits reach 100 each way, far enough that
// bounding never alters these points.
struct DefaultCamera : ::testing::Test {
  DefaultCamera() {
    data._defaultZoom = 8;
    data._minimumMaximumZoom = {4, 12};
    data._positionOffsetIndexQuest = {{{1, 0, 0}, 10}, {{2, 0, 0}, 20}, {{3, 0, 0}, 30}};
    data._cameraMoveLimits = {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
  }
  // Adds the quest to the database and to the day's open list together. A pop_back on the database
  // afterwards leaves an open quest whose id can't be found. The order of calls matters to the
  // code that looks at the last open quest.
  void Open(std::int32_t id, std::int32_t number) {
    CameraQuest quest;
    quest.id = id;
    quest.number = number;
    quests.quests.push_back(quest);
    day.OpenQuests().push_back({id, 0});
  }
  meta::MetaCameraData data;
  CameraQuests quests;
  meta::DayStateStorage day;
  CameraQuestBuilder builder;
  CameraSceneSwitcher switcher;
};

// The chosen entry is the first whose threshold lies above the highest quest number, and the last
// entry when none does. So 9 gives 0, 10 already gives 1, 29 gives 2, and 30 or 500 stay at 2
// instead of running past the list.
TEST_F(DefaultCamera, TheHighestOpenQuestPicksThePoint) {
  struct Case {
    std::int32_t highest;
    int index;
  };
  for (const Case& c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{29, 2}, Case{30, 2}, Case{500, 2}})
    EXPECT_EQ(meta::DefaultCameraPointIndex(data, c.highest), c.index) << c.highest;
  // The thresholds are now 0, 20 and 30. Zero is not below the first, so the search goes on to 20
  // and picks index 1.
  data._positionOffsetIndexQuest[0]._beforeIndexQuest = 0;
  EXPECT_EQ(meta::DefaultCameraPointIndex(data, 0), 1) << "a first threshold of 0 is passed at once";
}

// The default camera takes the location objects, so the container makes them first.
TEST_F(DefaultCamera, TheContainerMakesTheLocationObjectsBeforeTheDefaultCamera) {
  // Sets the caller's flag in its constructor, which makes the moment of construction visible from
  // outside the container.
  struct MadeLocationObjects : meta::ILocationObjectsController {
    explicit MadeLocationObjects(bool* made) { *made = true; }
  };
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  meta_camera_test::FakeCameraView view;
  meta_camera_test::FakePointer pointer;
  meta::MetaCameraDataProvider provider(data);
  meta::MetaCameraController camera{view, provider, fibers, pointer, app.Clock()};
  bool made = false;
  // The scope is declared after the instances bound into it and so is destroyed before them; those
  // objects live on the test's stack and the scope must not outlast them.
  engine::di::Scope scope("Home");
  scope.BindInstance(provider).As<meta::IMetaCameraDataProvider>();
  scope.BindInstance(builder).As<meta::IQuestBuilder>();
  scope.BindInstance(quests).As<meta::IQuestDatabase>();
  scope.BindInstance(day).As<meta::IDayStateStorage>();
  scope.BindInstance(camera).As<meta::IMetaCameraController>();
  scope.BindInstance(switcher).As<app::IContextSwitcherController>();
  // A factory is used because the constructor needs the address of the local flag, which the
  // container has no binding for.
  scope.Bind<MadeLocationObjects>().As<meta::ILocationObjectsController>().FromFactory(
      [&made](engine::di::Scope&) { return std::make_unique<MadeLocationObjects>(&made); });
  scope.Bind<meta::MetaDefaultCameraController>().As<meta::IMetaDefaultCameraController>();
  scope.Build();
  // Build alone must not create the objects. Otherwise the flag would be set already and the check
  // after Resolve would prove nothing about the default camera's dependency.
  EXPECT_FALSE(made);
  scope.Resolve<meta::IMetaDefaultCameraController>();
  EXPECT_TRUE(made);
}

// Drives the default camera only through events: OnAlmostSwitch places it on the way into the home
// scene, and OnInitialQuestsBuild places it once more because the open quests may have changed by
// then.
TEST_F(DefaultCamera, EnteringHomePlacesTheCameraAndAgainAfterTheFirstQuestBuild) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  meta_camera_test::FakeCameraView view;
  meta_camera_test::FakePointer pointer;
  meta::MetaCameraDataProvider provider(data);
  meta::MetaCameraController camera{view, provider, fibers, pointer, app.Clock()};
  meta::MetaDefaultCameraController defaults(provider, builder, quests, day, camera, switcher, nullptr);

  // The numbers 7, 12 and 99 are opened, then 99 is dropped from the database. The highest known
  // number is 12, which is past 10 but under 20, so entry 1 with x = 2 is used. Had 99 counted, x
  // would be 3.
  Open(1, 7);
  Open(2, 12);
  Open(3, 99);
  quests.quests.pop_back();  // an open quest the day does not know is passed over
  switcher.OnAlmostSwitch.Raise();
  EXPECT_EQ(view.position.x, 2.0f) << "quest 12 is under the threshold 20";

  // Number 25 is past 20 and under 30, which moves the choice to entry 2 with x = 3.
  Open(4, 25);
  builder.OnInitialQuestsBuild.Raise();
  EXPECT_EQ(view.position.x, 3.0f) << "placed again once the day's quests are built";

  // A focus running keeps the camera where it takes it.
  camera.SetEnabled(true);
  camera.FocusCamera(1.0f, {-5, 0, 0});
  // The switch asks for a default placement while the focus is pending. The single update that
  // follows is the focus's first, which stands at its start, so x is still 3 and not yet on its
  // way to -5.
  switcher.OnAlmostSwitch.Raise();
  camera.CustomUpdate(0);
  EXPECT_EQ(view.position.x, 3.0f) << "the focus starts from where it was";

  // Entering another scene moves nothing, and the quest build that follows is ignored.
  view.position = {};
  // The view was just reset to zero, so a placement by either event would show up as x = 3.
  switcher.next = app::ESceneType::CoreStory;
  switcher.OnAlmostSwitch.Raise();
  builder.OnInitialQuestsBuild.Raise();
  EXPECT_EQ(view.position.x, 0.0f);
  defaults.Dispose();
}

// Unlike the default camera, this controller goes by the last open quest that the database knows,
// and it raises its event only when the resulting index differs from the one announced before.
TEST_F(DefaultCamera, TheAnnouncedPointFollowsTheLastKnownOpenQuestAtEveryBuildAndOnlyOnAChange) {
  meta::MetaCameraDataProvider provider(data);
  meta::MetaDefaultPositionCameraController positions(provider, day, quests, builder);
  std::vector<int> announced;
  auto heard = positions.OnChangeDefaultPosition.Subscribe([&](int index) { announced.push_back(index); });
  builder.OnQuestsBuild.Raise();
  EXPECT_EQ(announced, std::vector<int>{0}) << "no open quest: the first point";
  // The higher number is opened first on purpose. The last one, 12, gives index 1, while the
  // highest, 25, would give index 2, so the result tells the two rules apart.
  Open(2, 25);
  Open(1, 12);  // the last open one, not the highest, decides
  builder.OnQuestsBuild.Raise();
  EXPECT_EQ(announced, (std::vector<int>{0, 1}));
  builder.OnQuestsBuild.Raise();
  // The last open quest is now unknown, so the search falls back to 12 and index 1 stands. Taking
  // 99 would have announced index 2.
  Open(3, 99);
  quests.quests.pop_back();  // unknown to the database: passed over
  builder.OnQuestsBuild.Raise();
  EXPECT_EQ(announced, (std::vector<int>{0, 1})) << "an unchanged point is not announced again";
  // With the open list emptied the point would go back to index 0, which is a change worth
  // announcing. The count staying at 2 shows that the disposed controller no longer listens.
  positions.Dispose();
  day.OpenQuests().clear();
  builder.OnQuestsBuild.Raise();
  EXPECT_EQ(announced.size(), 2u);
}

// An item whose fade the test watches.
struct ZoomItem : meta::IHideItemRelativeToZoomView {
  // startHidden changes only the settings. The recorded alpha and enabled flag still begin at
  // their shown values, so check them only after the controller has written them.
  explicit ZoomItem(meta::ECompareZoom side, bool startHidden = false) {
    settings.compareZoom = side;
    settings.startStateHide = startHidden;
    settings.timeAnimation = 0.1f;
  }
  const meta::HideItemRelativeToZoomSettings& ZoomSettings() const override { return settings; }
  bool IsActiveAndEnabled() const override { return active; }
  void SetAlpha(float a) override { alpha = a; }
  void SetEnabled(bool enable) override { enabled = enable; }
  meta::HideItemRelativeToZoomSettings settings;
  // What the item answers when asked whether it is active. It is separate from enabled below,
  // which records the last SetEnabled call and does not feed back into this answer.
  bool active = true;
  float alpha = 1.0f;
  bool enabled = true;
};

// Holds what the controller needs to run fades: the app whose frames advance them, the fibers they
// run on, and the view whose zoom writes trigger the checks. Each test builds its own controller,
// because the zoom at construction matters.
struct ZoomHiding : ::testing::Test {
  // The write comes first because it starts the fades, and the frames after it carry them to their
  // end. Call SetZoom directly to look at a fade halfway.
  void Zoom(float z) {
    view.SetZoom(z);
    app.Step(10);  // longer than every fade
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  meta_camera_test::FakeCameraView view;
};

// The items keep their default threshold, which is the starting zoom of 6, so at first neither
// kind is past it. At 7 a More item hides and a Less item shows; at 5 it is the other way round.
TEST_F(ZoomHiding, ItemsFadeOutPastTheirThresholdAndBackAtIt) {
  view.SetZoom(6.0f);
  ZoomItem more(meta::ECompareZoom::More), less(meta::ECompareZoom::Less), wrongStart(meta::ECompareZoom::More, true);
  ZoomItem asleep(meta::ECompareZoom::More);
  asleep.active = false;
  // The null entry checks that the controller skips gaps in its list.
  meta::HideItemsRelativeToZoomController controller({&more, &less, &wrongStart, &asleep, nullptr}, fibers, view,
                                                     app.Clock());
  // These frames are needed for wrongStart: it is registered as hidden, and it counts as shown
  // only after its fade in has finished.
  app.Step(10);
  EXPECT_TRUE(controller.IsCountedShown(more)) << "shown at its threshold";
  EXPECT_TRUE(controller.IsCountedShown(less));
  EXPECT_TRUE(controller.IsCountedShown(wrongStart)) << "registered hidden, but the zoom shows it";
  EXPECT_TRUE(wrongStart.enabled);

  Zoom(7.0f);
  EXPECT_TRUE(controller.IsCountedHidden(more));
  EXPECT_EQ(more.alpha, 0.0f);
  // A finished fade out also disables the item, in addition to taking its alpha to 0.
  EXPECT_FALSE(more.enabled);
  EXPECT_TRUE(controller.IsCountedShown(less));
  EXPECT_TRUE(controller.IsCountedShown(asleep)) << "an inactive item is left alone";

  Zoom(5.0f);
  EXPECT_TRUE(controller.IsCountedShown(more));
  EXPECT_EQ(more.alpha, 1.0f);
  EXPECT_TRUE(controller.IsCountedHidden(less)) << "a Less item hides below its threshold";

  // A fade runs to its end: a zoom back across the threshold meanwhile waits for the next write.
  view.SetZoom(7.0f);
  // Two frames are too few to finish the fade, so the item is between states when the zoom goes
  // back to 5.
  app.Step(2);
  EXPECT_TRUE(controller.IsFading(more));
  view.SetZoom(5.0f);
  app.Step(10);
  EXPECT_TRUE(controller.IsCountedHidden(more));
  // The same value is written again. The check hangs on the write and not on a change of zoom, and
  // now that the fade is over the item can come back.
  Zoom(5.0f);
  EXPECT_TRUE(controller.IsCountedShown(more));
  controller.Dispose();
}

// An item added later gets the same check as a scene item, inside AddDynamicHideItem and without
// waiting for a zoom write.
TEST_F(ZoomHiding, AnItemMadeAtRunTimeIsCheckedAtOnceAndForgottenWhenDestroyed) {
  view.SetZoom(8.0f);
  meta::HideItemsRelativeToZoomController controller({}, fibers, view, app.Clock());
  // Declared after the controller, so the item is destroyed first; its OnDestroy event is what
  // tells the controller to let go of it.
  ZoomItem item(meta::ECompareZoom::More);
  controller.AddDynamicHideItem(item);
  EXPECT_TRUE(controller.IsFading(item)) << "shown but past its threshold: it starts fading out";
  app.Step(2);
  // Raised in the middle of the fade. Afterwards the item must be in none of the three states,
  // since a leftover entry would keep it within reach of later zoom writes.
  item.OnDestroy.Raise(item);
  EXPECT_FALSE(controller.IsFading(item));
  EXPECT_FALSE(controller.IsCountedShown(item));
  EXPECT_FALSE(controller.IsCountedHidden(item));
  // Taken after the event with the fade unfinished, so a fade that still ran would change the
  // value within the next ten frames.
  const float alpha = item.alpha;
  app.Step(10);
  EXPECT_EQ(item.alpha, alpha) << "its fade stopped";
  // Zoom 4 would bring a More item back into view. The unchanged alpha shows that the item is no
  // longer checked.
  view.SetZoom(4.0f);
  app.Step(10);
  EXPECT_EQ(item.alpha, alpha);
}

// Covers items passed to the constructor, which also has to subscribe to their OnDestroy. At zoom
// 8 the fade begins during construction, so no frame is needed before IsFading is true.
TEST_F(ZoomHiding, ASceneItemDestroyedWhileItFadesIsForgottenAndItsFadeStops) {
  view.SetZoom(8.0f);
  ZoomItem item(meta::ECompareZoom::More);
  meta::HideItemsRelativeToZoomController controller({&item}, fibers, view, app.Clock());
  EXPECT_TRUE(controller.IsFading(item));
  app.Step(2);
  item.OnDestroy.Raise(item);
  EXPECT_FALSE(controller.IsFading(item));
  EXPECT_FALSE(controller.IsCountedShown(item));
  EXPECT_FALSE(controller.IsCountedHidden(item));
  const float alpha = item.alpha;
  view.SetZoom(4.0f);
  app.Step(10);
  EXPECT_EQ(item.alpha, alpha) << "nothing touches the item once it is gone";
}

// A platform whose screen size a test can change between updates. The starting size of 540 x 960
// has an aspect of exactly 0.5625.
struct ZoomScreen : engine::HeadlessPlatform {
  int width = 540, height = 960;
  int ScreenWidth() const override { return width; }
  int ScreenHeight() const override { return height; }
};

// Keeps every zoom written and not just the last, so a needless repeat of the same value is
// caught.
struct ZoomedBoardCamera : board::IZoomableGameCamera {
  std::vector<float> zooms;
  void SetZoom(float zoom) override { zooms.push_back(zoom); }
};

// First the bare choice of zoom for an aspect, then the controller that applies it when the screen
// changes.
TEST(CameraZooming, TheSmallestAspectAtLeastTheScreensPicksTheZoom) {
  // The entries are out of order and 0.6 appears twice. For 0.56 the smallest aspect not below it
  // is 0.6, and the first of the pair wins with 8. An aspect of 0.3 takes the entry for 0.5.
  // Nothing reaches 0.8, so it gets the default 7.
  meta::CameraZoomingConfig config{7.0f, {{0.75f, 7.0f}, {0.5f, 9.0f}, {0.6f, 8.0f}, {0.6f, 6.5f}}};
  struct Case {
    float aspect, zoom;
  };
  for (const Case& c : {Case{0.56f, 8.0f}, Case{0.5f, 9.0f}, Case{0.3f, 9.0f}, Case{0.7f, 7.0f}, Case{0.8f, 7.0f}})
    EXPECT_EQ(meta::CameraZoomForAspect(config, c.aspect), c.zoom) << c.aspect;
  // An aspect of 2 is beyond every entry, so the default of 0.4 is used and then raised to 1.
  config._defaultZoom = 0.4f;
  EXPECT_EQ(meta::CameraZoomForAspect(config, 2.0f), 1.0f) << "never below 1";

  ZoomScreen screen;
  ZoomedBoardCamera camera;
  // The only entry equals the screen's aspect, which also checks that an exact match counts as at
  // least the screen's. The first update writes 8 and the second writes nothing.
  meta::CameraZoomingController controller({7.0f, {{0.5625f, 8.0f}}}, camera, screen);
  controller.CustomUpdate(0);
  controller.CustomUpdate(0);
  EXPECT_EQ(camera.zooms, (std::vector<float>{8.0f})) << "once at the start, then only on a change";
  // 960 / 540 is about 1.78, above the only entry, so the default 7 is written, once for the two
  // updates.
  screen.width = 960;
  screen.height = 540;
  controller.CustomUpdate(0);
  controller.CustomUpdate(0);
  EXPECT_EQ(camera.zooms, (std::vector<float>{8.0f, 7.0f}));
  controller.Unload();
  // Going back to the first size would call for 8 again, so a controller still at work would add a
  // third write.
  screen.width = 540;
  screen.height = 960;
  controller.CustomUpdate(0);
  EXPECT_EQ(camera.zooms.size(), 2u) << "after the unload the scene's camera is left alone";
}

}  // namespace
