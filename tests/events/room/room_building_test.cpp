// The room's items as the player changes them: which items a press opens and a hold
// rings (read from the saved room, also while a cutscene's overlay shows), the room's
// design window on its shipped template, a design confirmed in the forced window of a
// cutscene saved only at the cutscene's end, and the build effect of a first edit.

#include "events/room/scene/room_building.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/frame_clock.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/world/world_camera.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_cutscene_storage.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_scene_controller.h"
#include "fakes/texts.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_effects.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/interaction/presentation/interactable_object_view.h"
#include "meta/interaction/touch_controller.h"
#include "room_settings_double.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_controller.h"
#include "ui/windows/windows_installer.h"

namespace room_building_test {

using meta::EBuildingId;
using ui::EWindowType;

// ---- presses and the ring ----

class CountingUi : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  // Both ways of opening go into one list, so the test checks which window opens and not by which
  // call.
  void OpenEnqueue(ui::EWindowType w) override { opened.push_back(w); }
  void OpenSingle(ui::EWindowType w) override { opened.push_back(w); }
  void BackOnce() override {}
  std::vector<ui::EWindowType> opened;
};

// Notes which item the window was given and whether the edit was forced. The first-edit test also
// uses it as the source of OnBuildingEditedFirstTime.
class EditedItems : public meta::IBuildingWindow {
 public:
  bool ForcedEditMode() const override { return false; }
  engine::Vec3 ConfirmButtonPosition() const override { return {}; }
  std::vector<engine::Vec3> GetSlotPositions() const override { return {}; }
  void SetData(EBuildingId id, bool forced) override { set.emplace_back(id, forced); }
  std::vector<std::pair<EBuildingId, bool>> set;
};

// The finger rests at (10, 20, 0) throughout; a test moves the hold along by writing progress and
// raises the touch events itself.
class HeldFinger : public meta::ITouchController {
 public:
  float LongTouchProgress() const override { return progress; }
  engine::Vec3 LastTouchPosition() const override { return {10, 20, 0}; }
  bool IsEnabled() const override { return true; }
  float progress = 0.0f;
};

// Returns its views whatever the point, so a test picks the item by assignment. The screen's y
// becomes the world's z: the finger at (10, 20, 0) maps to (10, 0, 20).
class ItemUnderFinger : public meta::IBuildingIconPicker {
 public:
  std::vector<meta::IInteractableObjectView*> ViewsAt(engine::Vec3) override { return views; }
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) override { return {screen.x, 0, screen.y}; }
  std::vector<meta::IInteractableObjectView*> views;
};

class Ring : public meta::IBuildingIconView {
 public:
  void SetVisible(bool isVisible) override { visible = isVisible; }
  void SetParent(engine::GameObject*) override {}
  void SetPosition(engine::Vec3 position) override { at = position; }
  void SetProgress(float value) override { progress = value; }
  bool visible = false;
  engine::Vec3 at;
  float progress = 0.0f;
};

// The Parlor with a one-design wall and a two-design sofa, both visible, and a two-design
// clock that is hidden.
void SeedParlor(events::EventRoomStorage& rooms) {
  // The room has to be current and present before the rest: the defaults name "Parlor", but the
  // unlock calls take no room and rely on the one set here.
  rooms.SetIsStarted(true);
  rooms.SetEventRoomId("Parlor");
  rooms.TryAddRoom("Parlor");
  rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{EBuildingId::ROOM_WALL, 0, 0, true});
  rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{EBuildingId::ROOM_SOFA, 0, 0, true});
  rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{EBuildingId::ROOM_CLOCK, 0, 0, false});
  // Leaves the wall with design 0 and gives the sofa and the clock designs 0 and 1. Two designs
  // are the least that leave the player a choice, so the wall is the item a press must not open.
  rooms.UnlockBuildingVariant(EBuildingId::ROOM_WALL, 0, 0);
  for (EBuildingId id : {EBuildingId::ROOM_SOFA, EBuildingId::ROOM_CLOCK}) {
    rooms.UnlockBuildingVariant(id, 0, 0);
    rooms.UnlockBuildingVariant(id, 1, 0);
  }
  rooms.SetBuildingVariant(EBuildingId::ROOM_SOFA, 0, true, false);
}

TEST(EventRoomBuildingPress, OnlyAVisibleItemWithTwoSavedDesignsOpensTheWindowAndRingsEvenUnderACutscenesOverlay) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  events::EventRoomStorage rooms;
  SeedParlor(rooms);
  auto& saved = rooms;
  meta::TemporaryBuildingStateStorage overlay(saved);
  meta::ProxyBuildingStateStorage proxy(saved);
  EditedItems window;
  CountingUi ui;
  HeldFinger finger;
  ItemUnderFinger picker;
  Ring ring;
  // The press and the ring are given the saved room and not the proxy. That is why what a cutscene
  // writes to its overlay cannot change their answer.
  events::EventRoomBuildDesignInteractionExecutor press(window, ui, saved);
  events::EventRoomBuildingIconController icon(ring, saved, finger, picker, nullptr);

  struct Case {
    EBuildingId item;
    bool overlay;
    bool opens;
    bool rings;
  };
  // The press goes by the number of saved designs, so the clock opens although it is hidden; the
  // ring also needs the item to be visible in the save. The overlay cases come last because the
  // proxy is not switched back after them.
  for (const Case& c :
       {Case{EBuildingId::ROOM_WALL, false, false, false}, Case{EBuildingId::ROOM_SOFA, false, true, true},
        Case{EBuildingId::ROOM_CLOCK, false, true, false},
        // The cutscene shows the clock and adds a wall design in its overlay:
        // neither counts before it is saved.
        Case{EBuildingId::ROOM_CLOCK, true, true, false}, Case{EBuildingId::ROOM_WALL, true, false, false}}) {
    const std::string name = meta::EBuildingIdName(c.item) + std::string(c.overlay ? " under the overlay" : "");
    // From here the proxy leads to the overlay, so these two changes land there: the clock becomes
    // visible and the wall gets design 1. In the save the clock stays hidden and the wall keeps
    // one design.
    if (c.overlay) {
      proxy.SetCurrentBuildingStorage(overlay);
      proxy.Current().SetBuildingVisible(EBuildingId::ROOM_CLOCK, true);
      proxy.Current().AddBuildingVariant(EBuildingId::ROOM_WALL, 1, 0);
    }
    engine::GameObject& object = scene.CreateObject(name);
    auto& view = object.AddComponent<meta::InteractableObjectView>();
    auto& model = object.AddComponent<meta::BuildingInteractionModel>();
    model.SetBuildingType(c.item);
    // The doubles are shared by the cases, so what the last press left has to go before the next
    // one is counted.
    window.set.clear();
    ui.opened.clear();

    EXPECT_EQ(press.TryExecute(model, {}, object), c.opens) << name;
    EXPECT_EQ(window.set.size(), c.opens ? 1u : 0u) << name;
    if (c.opens) {
      EXPECT_EQ(window.set[0], std::make_pair(c.item, false)) << name << ": a press never forces the edit";
      EXPECT_EQ(ui.opened, std::vector<EWindowType>{EWindowType::Building}) << name;
    }

    // The item must be under the finger before the touch starts. The long touch then decides
    // whether the ring shows, before there is any progress.
    picker.views = {&view};
    finger.OnTouchStart.Raise({});
    finger.OnLongTouchStart.Raise({});
    EXPECT_EQ(ring.visible, c.rings) << name;
    // No event tells of progress, so the icon has to read it in its late update: 0.5 on the finger
    // becomes 0.5 on the ring. Visibility is checked again afterwards, as the update must not
    // bring up a ring that the long touch kept hidden.
    finger.progress = 0.5f;
    icon.CustomLateUpdate(0.1f);
    EXPECT_EQ(ring.visible, c.rings) << name;
    if (c.rings) {
      EXPECT_FLOAT_EQ(ring.progress, 0.5f) << name;
      EXPECT_FLOAT_EQ(ring.at.x, 10.0f) << name << ": over the finger";
    }
    // Lifting the finger hides the ring without waiting for another update. The progress is put
    // back because the next case uses the same finger.
    finger.OnTouchEnd.Raise({});
    finger.progress = 0.0f;
    EXPECT_FALSE(ring.visible) << name;
  }
  // Asks the storage directly, since the proxy still leads to the overlay, where the clock was
  // made visible.
  EXPECT_FALSE(rooms.GetBuildingVisible("Parlor", EBuildingId::ROOM_CLOCK)) << "the overlay never reached the save";
  icon.Dispose();
}

// ---- the window ----

class WindowSprites : public contracts::IFetchablesAtlasedController {
 public:
  // Holds the answer back until the test delivers it, so icons can arrive in an order of the
  // test's choosing. Atlas "events" with sprite "icon_0" answers "sprites/events/icon_0".
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    const std::string sprite = "sprites/" + reference.AtlasName + "/" + reference.SpriteName;
    pending.push_back([onLoaded, sprite] { onLoaded(sprite); });
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override {}
  // The predicate gets an answer's place in the present queue. Answers not chosen keep their order
  // and are renumbered from 0 for the next call: with 1 and 2 delivered out of twelve, the old 3
  // becomes 1.
  void DeliverWhere(const std::function<bool(std::size_t)>& which) {
    std::vector<std::function<void()>> later;
    auto answers = std::move(pending);
    pending.clear();
    for (std::size_t i = 0; i < answers.size(); ++i) {
      if (which(i))
        answers[i]();
      else
        later.push_back(std::move(answers[i]));
    }
    pending = std::move(later);
  }
  std::vector<std::function<void()>> pending;
};

class WindowAudio : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio) override {}
};

// Starting a cutscene does nothing here; the tests raise OnStart and OnBeforeFinish themselves and
// so decide what happens between the two.
class StartAndEnd : public contracts::ICutscenesController {
 public:
  void StartCutscene(contracts::CutsceneDataPtr, bool) override {}
};

// Every design of a room item has an icon, a season badge and a name, but the design
// `nameless`.
meta::BuildingDataAsset RoomItem(EBuildingId id, int designs, int nameless = -1) {
  // The default of -1 equals no design index, so all designs get a name. RoomItem(ROOM_WALL, 2, 1)
  // gives designs 0 and 1, both with icon and badge, where design 1 has no localization key.
  meta::BuildingDataAsset asset;
  asset.BuildingId = id;
  for (int v = 0; v < designs; ++v) {
    meta::BuildingVariantDataEXP stage;
    stage.AtlasedSprite = {"events", "icon_" + std::to_string(v)};
    if (v != nameless) stage.LocalizationKey = "design_" + std::to_string(v);
    stage.SeasonIcon = meta::EBuildingSeasonIconType::NewYear2022;
    asset.BuildingVariants.push_back({{stage}});
  }
  return asset;
}

class EventRoomBuildingWindowTest : public ::testing::Test {
 protected:
  // The components have to be registered before the window's template is instantiated from the
  // library. The lazy view makes this possible, as it builds the template on demand and not while
  // the members are set up.
  EventRoomBuildingWindowTest() {
    engine::RegisterRenderComponents(library);
    engine::RegisterUiComponents(library);
    ui::RegisterWindowComponents(library);
    meta::RegisterBuildingsComponents(library);
    SeedParlor(rooms);
    stack.Initialize();
  }
  // The app is the first member and would otherwise be destroyed last. Resetting it here takes
  // down the scene while the window, the storages and the sprites that its objects may refer to
  // still exist.
  ~EventRoomBuildingWindowTest() override { app.reset(); }

  // Windows open and close over several steps, so the tests call this before they look at what a
  // click or an open has led to.
  void Settle() { app->Step(30); }
  meta::BuildingWindowView& View() { return *view.TryGet(); }
  // Raises the button's event directly, without a pointer. The object must carry a Button, as the
  // result of GetComponent is used unchecked.
  void Click(engine::GameObject& object) { object.GetComponent<engine::Button>()->OnClick.Raise(); }
  // Writes the storage out as a record and reads it back, so it tells what a restart would find
  // and not what is in memory. Nothing comes back when the record does not read, holds no rooms or
  // has no sofa. It looks at the first room, which is the Parlor, the one room these tests add.
  std::optional<std::int32_t> SavedSofa() const {
    events::EventRoomStorageData record;
    if (!events::ReadRecord(rooms.WriteRecord(), record) || !record.Rooms) return std::nullopt;
    for (const auto& building : record.Rooms->front().RoomItems.Buildings)
      if (building.Type == EBuildingId::ROOM_SOFA) return building.Variant;
    return std::nullopt;
  }

  // Has to stay ahead of the canvas below, which is created in its scene; members are initialised
  // in the order of their declaration.
  std::unique_ptr<engine::Application> app =
      std::make_unique<engine::Application>(std::make_unique<engine::HeadlessPlatform>());
  engine::TemplateLibrary library{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app->GetScene().CreateObject("Canvas");
  events::EventRoomStorage rooms;
  meta::IBuildingsStateStorage& saved = rooms;
  meta::TemporaryBuildingStateStorage overlay{saved};
  // Starts on the saved room. The window reads and writes through this proxy, so redirecting it is
  // enough to send the window's changes to the overlay.
  meta::ProxyBuildingStateStorage proxy{saved};
  WindowSprites sprites;
  // The sofa has six designs, the wall two with design 1 unnamed. The season entry makes a
  // NewYear2022 badge load as "sprites/meta/ny".
  meta::BuildingDataProvider data{{{RoomItem(EBuildingId::ROOM_SOFA, 6), RoomItem(EBuildingId::ROOM_WALL, 2, 1)}},
                                  {{{meta::EBuildingSeasonIconType::NewYear2022, {"meta", "ny"}}}},
                                  sprites,
                                  saved};
  // Echoes the key between "T(" and ")", so a looked-up text can be told from a bare key and from
  // blank.
  fakes::Texts localization{fakes::EchoKeys{}, "T(", ")"};
  WindowAudio audio;
  ui::LazyView<meta::BuildingWindowView> view{[this]() -> meta::BuildingWindowView& {
    return ui::InstantiateTemplateView<meta::BuildingWindowView>(library, "meta/ui/building_window", root);
  }};
  events::EventRoomBuildingWindow window{view, data, proxy, localization, audio};
  ui::EmptyWindow mainWindow;
  ui::UiController facade;
  ui::test::FakeOpenSettings settings;
  ui::WindowsStorage storage{{&mainWindow, &window}};
  ui::WindowsController stack{storage, facade, settings};
};

TEST_F(EventRoomBuildingWindowTest, SlotsKeepTheRoomsUnlockOrderEachEndsWithBothIconsAndThePositionsCountEveryDesign) {
  // Unlocked in the order 0, 1, 5, 3, 2, 4: six designs, more than the view's four slots.
  for (std::int32_t v : {5, 3, 2, 4}) rooms.UnlockBuildingVariant(EBuildingId::ROOM_SOFA, v, 0);
  // The room's order is now 0, 1, 5, 3, 2, 4, so design 5 sits at index 2. Sorted, it would come
  // last, at index 5, and the slot checks below would fail.
  rooms.SetBuildingVariant(EBuildingId::ROOM_SOFA, 5, false, false);
  window.SetData(EBuildingId::ROOM_SOFA, false);
  stack.OpenSingle(EWindowType::Building);
  Settle();
  ASSERT_EQ(stack.Current(), EWindowType::Building);
  ASSERT_EQ(View().Slots().size(), 4u);
  EXPECT_EQ(View().Slots()[2]->Text(), "T(Quest_items/design_5)") << "the stored order, not sorted";
  EXPECT_EQ(window.CurrentSlot(), 2) << "the present design's slot";

  // Each slot asked for its icon, then its badge. Badges first for the first slot, icons
  // first for the second.
  ASSERT_EQ(sprites.pending.size(), 12u);
  // The queue runs icon, badge, icon, badge, so 1 is the first slot's badge and 2 the second
  // slot's icon. The next call brings the rest: the first slot's icon after its badge, the
  // second's badge after its icon. Neither may overwrite or drop the other.
  sprites.DeliverWhere([](std::size_t i) { return i == 1 || i == 2; });
  sprites.DeliverWhere([](std::size_t) { return true; });
  for (std::size_t slot : {0u, 1u, 2u}) {
    // Finding the prefix at 0 means the path starts with it. A missing icon becomes an empty
    // string and fails the check instead of throwing.
    EXPECT_EQ(View().Slots()[slot]->Icon().value_or("").rfind("sprites/events/icon_", 0), 0u) << slot;
    EXPECT_EQ(View().Slots()[slot]->SeasonIcon(), "sprites/meta/ny") << slot;
  }
  const std::vector<engine::Vec3> positions = window.GetSlotPositions();
  ASSERT_EQ(positions.size(), 6u);
  // The sixth design has no slot of its own among the four. It still gets an entry, zero in x and
  // y, so an index into the positions keeps meaning a place in the unlock order.
  EXPECT_EQ(positions[5].x, 0.0f);
  EXPECT_EQ(positions[5].y, 0.0f);
  stack.BackOnce();
  Settle();
}

TEST_F(EventRoomBuildingWindowTest, ADesignWithoutANameShowsBlankAndSelectedWithoutTheHint) {
  // The seeded wall has design 0 alone; this adds the unnamed design 1 as the second slot.
  rooms.UnlockBuildingVariant(EBuildingId::ROOM_WALL, 1, 0);
  window.SetData(EBuildingId::ROOM_WALL, false);
  stack.OpenSingle(EWindowType::Building);
  Settle();
  ASSERT_GE(View().Slots().size(), 2u);
  EXPECT_EQ(View().Slots()[0]->Text(), "T(Quest_items/design_0)");
  EXPECT_EQ(View().Slots()[1]->Text(), "") << "not the bare prefix";
  struct Pick {
    std::size_t slot;
    bool hint;
  };
  // The present design first, then the nameless one picked, then back.
  for (const Pick& pick : {Pick{0, true}, Pick{1, false}, Pick{0, true}}) {
    SCOPED_TRACE(pick.slot);
    // Clicks only when the slot is not already the current one. The first pass therefore checks
    // the state the window opened with, and the later passes check slots picked by a click.
    if (window.CurrentSlot() != static_cast<std::int32_t>(pick.slot)) Click(View().Slots()[pick.slot]->Owner());
    EXPECT_TRUE(View().Slots()[pick.slot]->IsSelectedShown());
    EXPECT_EQ(View().Slots()[pick.slot]->IsHintShown(), pick.hint);
  }
  stack.BackOnce();
  Settle();
}

TEST_F(EventRoomBuildingWindowTest, ADesignConfirmedInTheForcedWindowOfACutsceneIsSavedOnlyWhenTheCutsceneEnds) {
  StartAndEnd cutscenes;
  // The cutscene's events reach the proxy in three steps: the trigger listens to the cutscenes,
  // the mediator passes its signal on, and the switcher moves the proxy between the saved room and
  // the overlay.
  events::EventRoomCutsceneStorageSwitch trigger(cutscenes, nullptr);
  meta::BuildingStorageSwitchMediator mediator({&trigger});
  meta::BuildingProxyStorageSwitcher switcher(proxy, saved, overlay, mediator, nullptr);
  std::vector<EBuildingId> edited;
  // The build effect and the room's analytics hang on this same event, so a confirmed forced edit
  // has to raise it once, with the item's id.
  auto onEdited = window.OnBuildingEditedFirstTime.Subscribe([&edited](EBuildingId id) { edited.push_back(id); });
  contracts::CutsceneDataPtr cutscene = std::make_shared<contracts::CutsceneData>("room", contracts::CutsceneSteps{});

  // Must come before the window gets its data: the proxy has to be on the overlay already, or the
  // confirmed design would go straight into the save.
  cutscenes.OnStart.Raise(cutscene);
  window.SetData(EBuildingId::ROOM_SOFA, true);
  stack.OpenSingle(EWindowType::Building);
  Settle();
  EXPECT_FALSE(View().ButtonCancel().ActiveSelf()) << "no way back from a forced edit";
  // The seeded sofa has designs 0 and 1 in that order, so slot 1 is design 1. Picking alone does
  // not finish the edit; the confirm button does.
  Click(View().Slots()[1]->Owner());
  Click(View().ButtonConfirm());
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);
  EXPECT_EQ(edited, std::vector<EBuildingId>{EBuildingId::ROOM_SOFA});
  EXPECT_EQ(proxy.Current().GetBuildingVariant(EBuildingId::ROOM_SOFA), 1) << "the room shows the choice";
  EXPECT_EQ(SavedSofa(), 0) << "a kill now keeps the design from before the cutscene";

  // The finish carries the overlay's design into the save, so the saved sofa goes from 0 to 1. The
  // proxy still answers 1 afterwards, so the room on screen does not fall back to the old design.
  cutscenes.OnBeforeFinish.Raise(cutscene);
  EXPECT_EQ(SavedSofa(), 1);
  EXPECT_EQ(proxy.Current().GetBuildingVariant(EBuildingId::ROOM_SOFA), 1);
  // Both are disposed while the cutscenes and the storages they were given are still alive.
  trigger.Dispose();
  switcher.Dispose();
}

// Every cutscene's finish commits, also one that is not the cutscene that began.
TEST_F(EventRoomBuildingWindowTest, AnyCutscenesFinishCommitsTheRoomsChanges) {
  StartAndEnd cutscenes;
  events::EventRoomCutsceneStorageSwitch trigger(cutscenes, nullptr);
  meta::BuildingStorageSwitchMediator mediator({&trigger});
  meta::BuildingProxyStorageSwitcher switcher(proxy, saved, overlay, mediator, nullptr);
  cutscenes.OnStart.Raise(std::make_shared<contracts::CutsceneData>("room", contracts::CutsceneSteps{}));
  window.SetData(EBuildingId::ROOM_SOFA, true);
  stack.OpenSingle(EWindowType::Building);
  Settle();
  Click(View().Slots()[1]->Owner());
  Click(View().ButtonConfirm());
  Settle();
  EXPECT_EQ(SavedSofa(), 0);
  // Another cutscene object under another name than the one that started, and the saved sofa still
  // goes from 0 to 1: the commit does not compare the two.
  cutscenes.OnBeforeFinish.Raise(std::make_shared<contracts::CutsceneData>("other", contracts::CutsceneSteps{}));
  EXPECT_EQ(SavedSofa(), 1);
  trigger.Dispose();
  switcher.Dispose();
}

// ---- the first edit ----

class Effect : public meta::IBuildingEffectView {
 public:
  // Refers to an object that the scene owns. Dispose just counts, so the object stays and the test
  // can tell how often the controller disposed of the effect.
  explicit Effect(engine::GameObject& object) : _object(object) {}
  engine::GameObject& EffectObject() override { return _object; }
  void Dispose() override { ++disposed; }
  int disposed = 0;

 private:
  engine::GameObject& _object;
};

// Makes designs at once; answers an effect request twice, as a local effect and a
// downloaded one would.
class EffectMaker : public meta::IBuildingFactory {
 public:
  explicit EffectMaker(engine::Scene& scene) : _scene(scene) {}
  void CreateBuildingVariant(meta::BuildingView& view, std::int32_t, std::int32_t, VariantCallback callback) override {
    callback(&view.Owner().CreateChild("design").AddComponent<meta::BuildingVariantView>(), view);
  }
  void CreateBuildingPreviewVariant(meta::BuildingView& view, std::int32_t v, std::int32_t p,
                                    VariantCallback callback) override {
    CreateBuildingVariant(view, v, p, std::move(callback));
  }
  void CreateBuildingEffect(EBuildingId id, std::int32_t variant, std::int32_t, EffectCallback callback) override {
    // Notes item and design together, as in "ROOM_SOFA/1", so a request for the wrong design is
    // caught too.
    asked.push_back(std::string(meta::EBuildingIdName(id)) + "/" + std::to_string(variant));
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& object = _scene.CreateObject("effect");
      object.GetTransform().localPosition = {2, 1, 3};  // where the item's effect template stands it
      // The effects are held by pointer, so the address given to the callback stays valid when the
      // vector grows for the second one.
      effects.push_back(std::make_unique<Effect>(object));
      callback(effects.back().get());
    }
  }
  std::vector<std::string> asked;
  std::vector<std::unique_ptr<Effect>> effects;

 private:
  engine::Scene& _scene;
};

TEST(EventRoomFirstEdit, TheItemHidesWhileEachOfItsEffectsPlaysBesideItAndShowsAgainWhenTheyEnd) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& root = scene.CreateObject("SceneView");
  engine::GameObject& location = root.CreateChild("Parlor");
  auto& room = location.AddComponent<events::EventRoomLocationView>();
  engine::GameObject& items = location.CreateChild("Buildings");
  // The sofa stands in "Buildings" below the room, so an effect beside it must get "Buildings" as
  // its parent, not the sofa, which is hidden while the effect plays.
  auto& sofa = items.CreateChild("Sofa").AddComponent<meta::BuildingView>();
  sofa.SetBuildingType(EBuildingId::ROOM_SOFA);
  sofa.Owner().GetTransform().localPosition = {2, 0, 3};

  events::EventRoomStorage rooms;
  SeedParlor(rooms);
  auto& saved = rooms;
  meta::ProxyBuildingStateStorage proxy(saved);
  room_testing::RoomSettingsDouble provider;
  provider.room = &room;
  EffectMaker factory(scene);
  EditedItems window;
  events::EventRoomSceneController controller(root.AddComponent<events::EventRoomSceneView>(), provider, factory, rooms,
                                              proxy, nullptr, &window);
  controller.Initialize();
  // Moves the sofa from the seeded design 0 to 1 after the scene has started. The effect must be
  // asked for with the design current at the edit, not the one the scene began with.
  proxy.Current().SetBuildingVariant(EBuildingId::ROOM_SOFA, 1, false, true);

  // The wall is visible in the save, but the location has a BuildingView for the sofa alone, so
  // there is no item to hide or to play an effect beside.
  window.OnBuildingEditedFirstTime.Raise(EBuildingId::ROOM_WALL);
  EXPECT_TRUE(factory.asked.empty()) << "an item the room does not show plays nothing";
  window.OnBuildingEditedFirstTime.Raise(EBuildingId::ROOM_SOFA);
  EXPECT_EQ(factory.asked, std::vector<std::string>{"ROOM_SOFA/1"}) << "the design just chosen";
  ASSERT_EQ(factory.effects.size(), 2u);
  EXPECT_FALSE(sofa.Owner().ActiveSelf());
  for (const auto& effect : factory.effects) {
    EXPECT_EQ(effect->EffectObject().Parent(), &items);
    // Beside the item, keeping the place its template gives it.
    EXPECT_FLOAT_EQ(effect->EffectObject().GetTransform().localPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(effect->EffectObject().GetTransform().localPosition.y, 1.0f);
    EXPECT_FLOAT_EQ(effect->EffectObject().GetTransform().localPosition.z, 3.0f);
  }
  // The first of the two effects to finish is disposed of and already brings the sofa back; the
  // second has not finished at this point.
  factory.effects[0]->OnFinish.Raise();
  EXPECT_EQ(factory.effects[0]->disposed, 1);
  EXPECT_TRUE(sofa.Owner().ActiveSelf());
  // The window outlives the controller here and can still raise its event, so the number of effect
  // requests has to stay at 1.
  controller.Dispose();
  window.OnBuildingEditedFirstTime.Raise(EBuildingId::ROOM_SOFA);
  EXPECT_EQ(factory.asked.size(), 1u) << "nothing after the scene has gone";
}

}  // namespace room_building_test

namespace room_camera_test {

TEST(EventRoomCamera, OnlyTheZoomChangesTheViewAnnouncesItsWritesAndTheControllerNeverMoves) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& object = scene.CreateObject("Camera");
  auto& camera = object.AddComponent<engine::WorldCamera>();
  camera.SetOrthographicSize(4.0f);
  camera.SetPosition({1.0f, 2.0f, 3.0f});
  auto& view = object.AddComponent<events::EventRoomCameraView>();
  events::EventRoomCamera controller{view};
  std::vector<float> announced;
  auto onZoom = view.OnChangeZoom.Subscribe([&announced](float zoom) { announced.push_back(zoom); });

  // Read after the camera was placed at (1, 2, 3), so the checks below compare with a position
  // that is neither the origin nor the (9, 9, 9) of the calls.
  const engine::Vec3 before = controller.Position();
  // All four calls must leave the camera where it is. The last two take further figures besides
  // the position, so the size is checked to be still 4 as well.
  controller.SetPosition({9.0f, 9.0f, 9.0f});
  controller.SetDefaultPosition({9.0f, 9.0f, 9.0f});
  controller.FocusCamera(1.0f, {9.0f, 9.0f, 9.0f});
  controller.PlayMoveAnimation({9.0f, 9.0f, 9.0f}, 2.0f, 1.0f, {});
  EXPECT_FLOAT_EQ(controller.Position().x, before.x);
  EXPECT_FLOAT_EQ(controller.Position().y, before.y);
  EXPECT_FLOAT_EQ(controller.TargetPosition().y, before.y);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 4.0f);

  // Zoom does get through the controller, but silently: the list of announced zooms stays empty
  // after the change to 5.
  controller.SetZoom(5.0f);
  EXPECT_FLOAT_EQ(controller.Zoom(), 5.0f);
  EXPECT_TRUE(announced.empty()) << "the controller's zoom is not announced";
  // The same change made on the view sets the camera's size and is announced, once and with the
  // new value 7.
  view.SetZoom(7.0f);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 7.0f);
  EXPECT_EQ(announced, (std::vector<float>{7.0f}));
  // Unlike the controller, the view does move: its position is written through to the camera, so
  // both read 5 in y.
  view.SetPosition({0.0f, 5.0f, 0.0f});
  EXPECT_FLOAT_EQ(view.Position().y, 5.0f);
  EXPECT_FLOAT_EQ(camera.Position().y, 5.0f) << "the view's position is the camera's";
}

}  // namespace room_camera_test
